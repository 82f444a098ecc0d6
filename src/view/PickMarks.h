#pragma once
// The marks of picking drawn over the figure: a circle around every
// candidate, the highlighted candidate (a red cross and its name in blue) and
// the squares of the points already chosen for moving together.
#include <vector>

#include "view/Picking.h"
#include "view/RenderOptions.h"

namespace vt {

inline constexpr i16 kShapeKeep = -1;
inline constexpr i16 kColorKeep = -1;

struct ChosenPointMark {
  i16 Point = 0;
  i16 Color = 4;
};

// What the picture shows of a pick in progress.
struct PickMarks {
  bool CandidateCircles = false;  // a black circle around every candidate
  bool ShowHighlight = false;     // the current pick is highlighted
  std::vector<ChosenPointMark> Chosen;
  // The inputs a construction has accepted so far, and its pending free point.
  std::vector<ObjRef> AcceptedInputs;
  ObjRef PendingPoint;
};

// Draws the object from a copy of its row with Shape (points only) and Color
// replaced when the value is 0 or more; writes no name.
void DrawObjectWith(const DrawContext& ctx, const Figure& fig, ObjRef ref, i16 shape, i16 color);

// The highlight of a candidate: in the mode of adding points a black circle;
// otherwise a red cross and the name in blue.
void ShowCandidate(const DrawContext& ctx, const Figure& fig, ObjRef ref);

// An input the construction has accepted: a blue cross and the name in red.
void MarkChosenInput(const DrawContext& ctx, const Figure& fig, ObjRef ref);

void DrawPickMarks(const DrawContext& ctx, const Figure& fig, const PickState& pick, const PickMarks& marks);

}  // namespace vt
