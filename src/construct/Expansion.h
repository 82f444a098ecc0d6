#pragma once
// Compound commands: "PNEQ", "LH2+", "LRGN", "L3+" and "LPGN". The step that
// holds such a command (K) creates nothing itself; when its inputs are
// complete it is expanded into ordinary steps appended after it, followed by
// a closing step with K's code and empty slots, which Redo repeats and Undo
// removes first. A polygon ("LPGN") first waits for its vertices.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Figure.h"

namespace vt {

inline constexpr std::string_view kPolygonVertexShortageMessage =
    "頂点の数が足りないので,この多角形は作れません。この作業はキャンセルします。";
inline constexpr std::string_view kDivisionCountMessage =
    "等分する数は 2 以上 32767 以下にしてください。この作業はキャンセルします。";
inline constexpr std::string_view kVertexCountMessage =
    "頂点の数は 3 以上 32767 以下の整数にしてください。この作業はキャンセルします。";
inline constexpr std::string_view kIncompleteInputsMessage =
    "作図の入力がそろっていないので,この作業はキャンセルします。";
inline constexpr std::string_view kDuplicateVertexMessage = "この点はすでに頂点に選ばれています。";
inline constexpr std::string_view kInvalidVertexMessage = "この点は頂点に選べません。";

// The polygon being built: its size n and the vertices chosen so far.
struct PolygonState {
  i16 PolygonSize = 0;
  i16 PolygonVertexNo = 0;            // the vertex asked for next, from 1
  std::vector<i16> PolygonVertices;   // point rows, entries 1..PolygonSize; entry 0 unused
};

enum class ExpandOutcome {
  Expanded,            // generated steps and the closing step appended
  Refused,             // Message says why; step K given up, the figure as before the command
  WaitingForVertices,  // "LPGN": an "LPG+" row appended and the polygon state ready
};

struct ExpandResult {
  ExpandOutcome Outcome = ExpandOutcome::Refused;
  std::string Message;
};

// Expands the compound command of step `step`, which must be the last step
// with all its inputs chosen. Counts out of range, a figure with too few
// points for the polygon and full tables refuse the command; whatever was
// appended before a refusal is taken back. A call for a step that is not the
// last one or holds no compound command is refused without any change.
ExpandResult ExpandCommand(Figure& fig, int step, PolygonState& polygon);

enum class VertexOutcome {
  NextVertex,   // more vertices to choose; the last step is an "LPG+" row
  PolygonDone,  // all edges, the closing edge and the closing "LPGN" step appended
  Refused,      // Message says why; nothing changed
};

struct VertexResult {
  VertexOutcome Outcome = VertexOutcome::Refused;
  std::string Message;
};

// Takes point `point` as the next polygon vertex V(k): from the second vertex
// on, the waiting "LPG+" row becomes the edge V(k-1)V(k), a segment; the last
// vertex also adds the closing edge V(n)V(1) and the closing "LPGN" step.
VertexResult AddPolygonVertex(Figure& fig, PolygonState& polygon, i16 point);

// Adds all remaining vertices at once; `vertices` must hold exactly the ones
// still missing. Either the polygon is finished or nothing changes.
VertexResult FinishPolygon(Figure& fig, PolygonState& polygon, std::span<const i16> vertices);

// Rounds half to even (2.5 gives 2, 3.5 gives 4), whatever the floating-point
// environment says.
double RoundHalfEven(double value);

}  // namespace vt
