#pragma once
// The figure: four object tables, the construction steps, their counters and
// the snapshot copies. Rows are numbered from 1; row 0 of every table exists
// and is never used (it reads as a number 0 / a non-existing object).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/FixedText.h"
#include "model/StepCode.h"

namespace vt {

using i16 = std::int16_t;

enum ObjKind : i16 { KindNumber = 0, KindPoint = 1, KindLine = 2, KindCircle = 3 };

// Markers on number slots while a step is being built by the command flow.
inline constexpr i16 kPendingNumberMarker = 100;
inline constexpr i16 kTriggerMarker = 200;

inline constexpr i16 kTrue = -1;
inline constexpr i16 kFalse = 0;

// chk values. Any non-zero value means "exists"; 2 and -(step row) are the
// marks of a change being propagated.
inline constexpr i16 kChkMissing = 0;
inline constexpr i16 kChkExists = -1;
inline constexpr i16 kChkUnaffected = 2;

// The 16-bit limit of every row number and counter.
inline constexpr int kMaxRows = 32767;
inline constexpr int kSlots = 5;

struct ObjRef {
  i16 Kind = 0;
  i16 Index = 0;
  constexpr bool IsEmpty() const { return Kind == 0 && Index == 0; }
  friend constexpr bool operator==(const ObjRef&, const ObjRef&) = default;
};

struct NumberObj {
  double Value = 0;
  i16 chk = 0;
  FixedText<40> Name;
  i16 Independent = 0;
  FixedText<70> Formula;
};

enum PointShape : i16 { ShapeDot = 0, ShapeCross = 1, ShapeCircle = 2, ShapeSquare = 3, ShapeFilledSquare = 4, ShapeTriangle = 5 };
enum BindKindValue : i16 { BindFree = 0, BindToPoint = 1, BindToLine = 2, BindToCircle = 3 };

struct PointObj {
  double X = 0, Y = 0;
  i16 Color = 7;
  i16 LocusColor = 0;
  i16 chk = 0;
  i16 Shape = 0;
  i16 Independent = 0;
  i16 BindKind = 0;
  i16 BindIndex = 0;
  double Param = 0;
  FixedText<10> Name;
};

enum LineKindValue : i16 { LineFull = 0, LineSegment = 1, LineHalf = 2, LineHalfReversed = 3 };

struct LineObj {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  i16 chk = 0;
  i16 LineKind = 0;
  double DX = 0, DY = 0;
  i16 Color = 7;
  i16 LocusColor = 0;
  FixedText<10> Name;
};

struct CircleObj {
  double X = 0, Y = 0, R = 0;
  i16 chk = 0;
  i16 Color = 7;
  i16 LocusColor = 0;
  FixedText<10> Name;
};

struct ConstructionStep {
  StepCode Code;
  std::array<ObjRef, kSlots + 1> In{};   // slots 1..5; slot 0 unused
  std::array<ObjRef, kSlots + 1> Out{};  // slots 1..5; slot 0 unused
  i16 State = 0;
  i16 Swap = 0;
};

// The options of the command being built: required line kinds of input
// slots and display forms of output slots, -1 meaning none.
struct CommandOptions {
  std::array<i16, kSlots + 1> RequiredLineKind{};
  std::array<i16, kSlots + 1> OutputForm{};
};

struct EvaluationPlan;  // engine/EvaluationPlan.h

// Where the recompute engine keeps the evaluation plan it derives from a
// figure's steps and bindings. The plan is not part of the figure's
// contents: a copy starts without one, and the engine makes it again.
class EvaluationPlanSlot {
 public:
  EvaluationPlanSlot() = default;
  EvaluationPlanSlot(const EvaluationPlanSlot&) {}
  EvaluationPlanSlot& operator=(const EvaluationPlanSlot&) {
    plan_.reset();
    return *this;
  }
  EvaluationPlanSlot(EvaluationPlanSlot&&) noexcept = default;
  EvaluationPlanSlot& operator=(EvaluationPlanSlot&&) noexcept = default;
  ~EvaluationPlanSlot() = default;

  std::shared_ptr<EvaluationPlan>& get() const { return plan_; }

 private:
  mutable std::shared_ptr<EvaluationPlan> plan_;
};

struct Figure {
  // Nominal rows per object table (500 at start-up, 30 for a new figure).
  // The tables start at this size and grow on demand up to kMaxRows.
  i16 Capacity = 0;

  std::vector<NumberObj> Numbers, PrevNumbers;
  std::vector<PointObj> Points, PrevPoints;
  std::vector<LineObj> Lines, PrevLines;
  std::vector<CircleObj> Circles, PrevCircles;
  std::vector<ConstructionStep> Steps;

  std::array<i16, 11> ObjCount{};
  i16 StepCount = 0;

  i16 PassCount = 0;
  i16 CurrentStep = 0;
  std::array<i16, kSlots + 1> CurrentOut{};

  // The number whose sign marks the trace of a dragged point (0: none).
  i16 LocusVariable = 0;
  CommandOptions Options;

  EvaluationPlanSlot Plan;
};

// Allocates every table for `capacity` rows (steps: twice that), discarding
// the old contents, and resets the figure (counters zero, default names).
void InitFigure(Figure& fig, int capacity);
void ResetFigure(Figure& fig);
void ResetCommandOptions(CommandOptions& options);

void ClearObject(Figure& fig, ObjRef ref);
void SetObjectName(Figure& fig, ObjRef ref, std::string_view text);
std::string DefaultName(ObjKind kind, int row);
// The word messages use for an object kind ("変数", "点", "直線", "円"; "?" otherwise).
const char* KindWord(int kind);

i16 GetChk(const Figure& fig, ObjRef ref);
void SetChk(Figure& fig, ObjRef ref, i16 value);

void TakeSnapshot(Figure& fig);
void SwapPointRecords(Figure& fig, int a, int b);
void SwapPositions(Figure& fig, int a, int b);

// Rows physically present in a table (row 0 included).
int TableRows(const Figure& fig, ObjKind kind);
inline int StepRows(const Figure& fig) { return static_cast<int>(fig.Steps.size()); }

// The rows in use: 1..ObjCount[kind] (1..StepCount), never past the table's
// end nor below 0, so that a count a damaged file set too high reads only
// rows that exist. Every loop over the live rows takes its bound from here.
int LiveRowCount(const Figure& fig, ObjKind kind);
int LiveStepCount(const Figure& fig);

// Grows the tables so that object row `row` of `kind` (or step row `row`)
// exists. Fails, writing nothing, when the row is beyond the 16-bit limit.
bool EnsureObjectRow(Figure& fig, ObjKind kind, int row);
bool EnsureStepRow(Figure& fig, int row);

}  // namespace vt
