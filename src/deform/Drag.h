#pragma once
// Moving points by the mouse and the arrow keys. Each movement is one step:
// the point goes to its new place (onto its line or circle when it is bound
// there), the construction is evaluated again, and the step returns what
// changed (a DragFrame) for the caller to draw. The dependency marking runs
// once, at the first step after a deformation command; later steps reuse
// its step states and sweep count.
#include <vector>

#include "engine/Notifier.h"
#include "model/Figure.h"
#include "view/DragFrame.h"

namespace vt {

struct LocusStore;

// The mark of the point being dragged, and of points moved together.
inline constexpr i16 kShapeDragged = 20;
inline constexpr i16 kShapeMovedTogether = ShapeCircle;

struct DeformState {
  i16 MovingPoint = 0;          // the point being dragged; 0 none
  ObjRef VariedNumber;          // the number being varied; Index 0 none
  std::vector<i16> MultiSelection;  // points moved together, first chosen first
  bool FirstStepPending = false;    // the next step runs the dependency marking
  LocusStore* Loci = nullptr;       // where steps record traces; none while recording is off
};

// Puts `p` (a copy of a point row) at (x, y): a free point there, a point on
// a line at the foot on the whole line, a point on a circle where the ray
// from the centre through (x, y) meets it; the last two get the matching
// Param. A bound point whose line or circle does not exist, or a pointer on
// the circle's centre, leaves the row as it was.
void PlacePointAt(const Figure& fig, PointObj& p, double x, double y);

// Param of a point already moved onto its line or circle: the signed distance
// from the line's first point, or the arc length from the positive x
// direction. A point at a circle's centre gets chk 0.
void SetParamFromPosition(const Figure& fig, PointObj& p);

// One arrow key's move by `step` world units: a bound point along its line or
// circle (Up and Right forward), a free point in the key's direction.
void KeyShiftPoint(PointObj& p, int keyCode, double step);

// One step of the single point MovingPoint: to (x, y), or by an arrow key.
// Returns the step's closure and the point's mark: the drag mark, or the
// mark of the locus variable's sign when the figure has one. With no moving
// point nothing moves and the frame has no closure.
DragFrame DragPoint(Figure& fig, DeformState& state, Notifier& notify, double x, double y);
DragFrame KeyMovePoint(Figure& fig, DeformState& state, Notifier& notify, int keyCode, double step);

// One step of the points in MultiSelection: the first one to (x, y) with the
// others keeping their offsets to it, or all by an arrow key; each shows the
// mark of points moved together. Nothing happens without a selection.
DragFrame DragPoints(Figure& fig, DeformState& state, Notifier& notify, double x, double y);
DragFrame KeyMovePoints(Figure& fig, DeformState& state, Notifier& notify, int keyCode, double step);

}  // namespace vt
