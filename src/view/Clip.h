#pragma once
// Cutting world geometry down to the visible area before it reaches the
// canvas: drawing stays fast, and huge or far-away coordinates never reach a
// rasteriser.
#include <optional>
#include <vector>

#include "view/ViewState.h"

namespace vt {

struct WorldBox {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

struct WorldSegment {
  WorldPoint A, B;
};

// The visible world rectangle grown by `marginPixels` on every side, so that
// line ends and caps cut at the box stay outside the drawing area.
WorldBox VisibleBox(const ViewState& view, double marginPixels);

// The part of segment a-b inside the box, or nothing when no part lies inside
// or a coordinate is not finite. An end cut at a side lies exactly on it; the
// other coordinate is computed from the nearer original end, so a segment
// with one end at 1e300 still lands where it should.
std::optional<WorldSegment> ClipSegment(WorldPoint a, WorldPoint b, const WorldBox& box);

// True when the outline of the circle passes through the box (neither wholly
// outside it nor enclosing it).
bool CircleCrossesBox(double cx, double cy, double r, const WorldBox& box);

// Points along the part of the circle that lies within `discRadius` of the
// origin, spaced so that the chords stay within `tolerance` (world units) of
// the arc. Empty when the circle misses the disc. Used for circles far too
// large to hand to the canvas as a whole.
std::vector<WorldPoint> ArcWithinDisc(double cx, double cy, double r, double discRadius, double tolerance);

}  // namespace vt
