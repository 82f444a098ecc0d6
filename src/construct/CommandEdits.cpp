/*
 * Runs the interactive commands' edits on the figure, always on the last step row,
 * fig.Steps[fig.StepCount]. BeginCommandStep or BeginPointStep appends that row and lays out its
 * slots from the catalogue. CheckPrerequisites then counts what its inputs need, NextOpenSlot and
 * FillNextInput fill the inputs in slot order, and CreateOutputs appends the outputs. The step
 * begun must stay last until then, or these calls act on another row.
 */
#include "construct/CommandEdits.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "model/FigureEdit.h"

namespace vt {
namespace {

constexpr std::string_view kShortageHead = "「";
constexpr std::string_view kShortageTail = "」の元にするものが足りません。まず,それを作ってください。";

// Trims spaces only, not tabs, and upper-cases byte by byte, so " pnew " becomes "PNEW". The cast
// to unsigned char keeps toupper defined for bytes above 127.
std::string NormalizedCode(std::string_view code) {
  while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  std::string text(code);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Leaves out 0 and the markers 100 and 200, which lie above KindCircle.
bool IsObjectKind(int kind) { return kind >= KindNumber && kind <= KindCircle; }

// The line kinds 0..2 of the rows up to the line count.
std::array<int, 3> LinesOfEachKind(const Figure& fig) {
  std::array<int, 3> lines{};
  const int lineRows = LiveRowCount(fig, KindLine);
  for (int i = 1; i <= lineRows; ++i) {
    const i16 kind = fig.Lines[i].LineKind;
    if (kind >= 0 && kind <= 2) ++lines[kind];
  }
  return lines;
}

}  // namespace

EditResult BeginCommandStep(Figure& fig, std::string_view code, bool keepOptions, const MenuItem* item) {
  const int row = fig.StepCount + 1;
  // The row is ensured before StepCount is raised, so a refusal leaves the count as it was.
  if (!EnsureStepRow(fig, row)) return {false, StepTableFullMessage()};
  fig.StepCount = static_cast<i16>(row);
  fig.Steps[row].Code = NormalizedCode(code);
  if (!keepOptions) ResetCommandOptions(fig.Options);
  SetCommandSlots(fig, row);
  // Applied after SetCommandSlots, so the menu item's option overrides the layout's.
  if (item != nullptr) ApplyMenuOption(fig.Options, *item);
  return {};
}

EditResult CheckPrerequisites(const Figure& fig, std::string_view code) {
  const ConstructionStep& step = fig.Steps[fig.StepCount];
  std::array<int, 4> needed{};
  std::array<int, 3> neededLineKind{};
  for (int slot = 1; slot <= kSlots; ++slot) {
    // The number marker 100 and the trigger marker 200 both reduce to 0 here, so they are never
    // counted. The required line kinds come from Options, where SetCommandSlots wrote them.
    // Example: two slots requiring kind 1 need at least two lines of kind 1.
    const int kind = step.In[slot].Kind % 100;
    if (kind >= KindPoint && kind <= KindCircle) ++needed[kind];
    const i16 lineKind = fig.Options.RequiredLineKind[slot];
    if (lineKind >= 0 && lineKind <= 2) ++neededLineKind[lineKind];
  }
  bool enough = true;
  for (int kind = KindPoint; kind <= KindCircle; ++kind)
    if (fig.ObjCount[kind] < needed[kind]) enough = false;
  const std::array<int, 3> lines = LinesOfEachKind(fig);
  for (int kind = 0; kind <= 2; ++kind)
    if (lines[kind] < neededLineKind[kind]) enough = false;
  if (enough) return {};
  return {false, std::string(kShortageHead) + CodeName(code) + std::string(kShortageTail)};
}

int NextOpenSlot(const Figure& fig) {
  const ConstructionStep& step = fig.Steps[fig.StepCount];
  for (int slot = 1; slot <= kSlots; ++slot)
    if (step.In[slot].Kind != 0 && step.In[slot].Index == 0) return slot;
  return 0;
}

void FillNextInput(Figure& fig, ObjRef ref) {
  ConstructionStep& step = fig.Steps[fig.StepCount];
  for (int slot = 1; slot <= kSlots; ++slot) {
    ObjRef& in = step.In[slot];
    if (in.Kind == 0 || in.Index != 0) continue;
    in.Index = ref.Index;
    // The marker is replaced, so the filled slot no longer reads as a pending number. With no open
    // slot, nothing is written.
    if (in.Kind == kSlotNumber) in.Kind = KindNumber;
    return;
  }
}

bool HasTriggerSlot(const Figure& fig) {
  const ConstructionStep& step = fig.Steps[fig.StepCount];
  return std::any_of(step.In.begin() + 1, step.In.end(), [](ObjRef in) { return in.Kind == kSlotTrigger; });
}

EditResult CreateOutputs(Figure& fig) {
  ConstructionStep& step = fig.Steps[fig.StepCount];
  for (int slot = 1; slot <= kSlots; ++slot) {
    ObjRef& out = step.Out[slot];
    if (out.Kind == 0) continue;
    // Any kind that is not an object kind gives row 0 and a refusal with an empty message.
    const i16 kind = out.Kind == kPendingNumberMarker ? i16{KindNumber} : out.Kind;
    std::string error;
    const i16 row = IsObjectKind(kind) ? AppendObject(fig, static_cast<ObjKind>(kind), &error) : 0;
    if (row == 0) {
      // Made in slot order, so the ones made so far are the last rows.
      for (int made = slot - 1; made >= 1; --made)
        if (step.Out[made].Index != 0) RemoveLastObject(fig, static_cast<ObjKind>(step.Out[made].Kind));
      return {false, error};
    }
    out = {kind, row};
    // A row that last held a free point must not stay draggable.
    if (kind == KindPoint) fig.Points[row].Independent = 0;
  }
  return {};
}

void GiveUpLastStep(Figure& fig) { RemoveLastStep(fig); }

PointStepResult BeginPointStep(Figure& fig, std::string_view code) {
  const int row = fig.StepCount + 1;
  // Preset to the steps-table message for when EnsureStepRow fails; AppendObject replaces it when
  // it is the point table that is full.
  std::string error = StepTableFullMessage();
  const i16 point = EnsureStepRow(fig, row) ? AppendObject(fig, KindPoint, &error) : 0;
  if (point == 0) return {0, error};
  fig.StepCount = static_cast<i16>(row);
  fig.Steps[row].Code = code;
  ResetCommandOptions(fig.Options);
  SetCommandSlots(fig, row);
  // Overrides whatever form SetCommandSlots gave output 1.
  fig.Options.OutputForm[1] = ShapeDot;
  return {point, {}};
}

void TakeBackPendingPoint(Figure& fig, i16 point) {
  if (point > 0 && point < TableRows(fig, KindPoint)) {
    PointObj& p = fig.Points[point];
    p.Independent = 0;
    p.chk = kChkMissing;
    p.Shape = ShapeDot;
  }
  GiveUpLastStep(fig);
  DropLastObject(fig, KindPoint);
}

void TakeBackBoundPoint(Figure& fig, ObjRef point) {
  // A ref that is not a point in range is left alone, but the step is given up either way.
  if (point.Kind == KindPoint && point.Index > 0 && point.Index < TableRows(fig, KindPoint)) {
    ClearObject(fig, point);
    PointObj& p = fig.Points[point.Index];
    p.Independent = 0;
    p.Shape = ShapeDot;
    p.BindIndex = 0;
    DropLastObject(fig, KindPoint);
  }
  GiveUpLastStep(fig);
}

}  // namespace vt
