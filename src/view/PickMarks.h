#pragma once
// The marks of picking drawn over the figure: a circle around every
// candidate, the highlighted candidate (a red cross and its name in blue),
// the squares of the points already chosen for moving together, and the
// object under the pointer that a click would take.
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
  // The candidate under the pointer; shown only while ShowHighlight is on.
  ObjRef Hover;
};

// How near, in pixels, the pointer must come to a candidate for it to be
// shown as the one a click would take.
inline constexpr double kHoverReachPixels = 10;

// The candidate a click at (x, y) would highlight (the nearest one that is
// not excluded, by the rule of FindNearest) when it lies within `reach` world
// units of (x, y); no object otherwise.
ObjRef HoverTarget(const PickState& pick, const Figure& fig, double x, double y, const PickExclusions& excluded,
                   double reach);

// The mark of the object under the pointer: a wide magenta band under a line
// or circle, which is drawn again over it, or a thick magenta ring round a
// point. Nothing for a row that is not in use or does not exist.
void DrawHoverMark(const DrawContext& ctx, const Figure& fig, ObjRef ref);

// Draws the object from a copy of its row with Shape (points only) and Color
// replaced when the value is 0 or more; writes no name.
void DrawObjectWith(const DrawContext& ctx, const Figure& fig, ObjRef ref, i16 shape, i16 color);

// The highlight of a candidate: a black circle where the context asks for a
// ring (adding points); otherwise a red cross and the name in blue.
void ShowCandidate(const DrawContext& ctx, const Figure& fig, ObjRef ref);

// An input the construction has accepted: a blue cross and the name in red.
void MarkChosenInput(const DrawContext& ctx, const Figure& fig, ObjRef ref);

void DrawPickMarks(const DrawContext& ctx, const Figure& fig, const PickState& pick, const PickMarks& marks);

}  // namespace vt
