#include "deform/Drag.h"

#include <algorithm>
#include <cmath>

#include "deform/LocusStore.h"
#include "engine/EvaluationPlan.h"
#include "engine/Recompute.h"
#include "geometry/Angles.h"
#include "model/KeyCodes.h"

namespace vt {
namespace {

bool ValidPoint(const Figure& fig, int index) {
  return index >= 1 && index <= fig.ObjCount[KindPoint] && static_cast<std::size_t>(index) < fig.Points.size();
}

const LineObj* ParentLine(const Figure& fig, const PointObj& p) {
  if (p.BindIndex < 1 || static_cast<std::size_t>(p.BindIndex) >= fig.Lines.size()) return nullptr;
  const LineObj& line = fig.Lines[static_cast<std::size_t>(p.BindIndex)];
  return line.chk != 0 ? &line : nullptr;
}

const CircleObj* ParentCircle(const Figure& fig, const PointObj& p) {
  if (p.BindIndex < 1 || static_cast<std::size_t>(p.BindIndex) >= fig.Circles.size()) return nullptr;
  const CircleObj& circle = fig.Circles[static_cast<std::size_t>(p.BindIndex)];
  return circle.chk != 0 ? &circle : nullptr;
}

// The first step after a deformation command marks what depends on the
// points that move; the later steps evaluate only that. A point the marking
// did not reach (another point picked in the same command, a selection grown
// since, the benchmark's point 1 during a drag) is marked afresh.
void PropagateIfPending(Figure& fig, DeformState& state, Notifier& notify, const std::vector<i16>& moved) {
  const DependencyClosure* closure = CurrentDragClosure(fig);
  const bool reached = closure != nullptr && std::all_of(moved.begin(), moved.end(), [&](i16 point) {
                         return closure->Moves({KindPoint, point});
                       });
  if (!state.FirstStepPending && reached) return;
  std::vector<ObjRef> list;
  list.reserve(moved.size() + 1);
  for (i16 point : moved) list.push_back({KindPoint, point});
  list.push_back({});
  PropagateChanges(fig, list, notify);
  state.FirstStepPending = false;
}

bool FiniteRow(const PointObj& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Param); }

// The single-point step around a move of the working copy. The point's
// mark goes into the returned frame and into its trace, never into its row.
template <class Move>
DragFrame StepMovingPoint(Figure& fig, DeformState& state, Notifier& notify, Move&& move) {
  const int m = state.MovingPoint;
  if (!ValidPoint(fig, m)) return {};
  const PointMark dragged{static_cast<i16>(m), kShapeDragged, -1};
  PointObj& row = fig.Points[static_cast<std::size_t>(m)];
  PointObj work = row;
  row.chk = kChkExists;
  PropagateIfPending(fig, state, notify, {static_cast<i16>(m)});
  fig.Points[static_cast<std::size_t>(m)].chk = PointInCycle(fig, m) ? kChkMissing : kChkExists;
  TakeSnapshot(fig);
  if (state.Loci != nullptr) TraceMovingObjects(*state.Loci, fig, {&dragged, 1});
  const PointObj before = fig.Points[static_cast<std::size_t>(m)];
  move(work);
  if (!FiniteRow(work)) {
    // Beyond the largest double there is no place: the point stays.
    notify.Beep();
    work = before;
  }
  fig.Points[static_cast<std::size_t>(m)] = work;
  RecomputeAll(fig, notify);
  // The dragged point is traced at its new place, with the mark it shows.
  PointObj shown = fig.Points[static_cast<std::size_t>(m)];
  shown.Shape = kShapeDragged;
  SetLocusMarker(fig, shown);
  if (state.Loci != nullptr) TraceRow(*state.Loci, shown);
  return DragFrame{CurrentDragClosure(fig), {PointMark{static_cast<i16>(m), shown.Shape, shown.Color}}};
}

// The several-points step around a move of the working copies.
template <class Move>
DragFrame StepSelectedPoints(Figure& fig, DeformState& state, Notifier& notify, Move&& move) {
  std::vector<i16> selection;
  for (i16 s : state.MultiSelection)
    if (ValidPoint(fig, s)) selection.push_back(s);
  if (selection.empty()) return {};
  std::vector<PointMark> marks;
  std::vector<PointObj> work;
  for (i16 s : selection) {
    PointObj& row = fig.Points[static_cast<std::size_t>(s)];
    marks.push_back({s, kShapeMovedTogether, -1});
    work.push_back(row);
    row.chk = kChkExists;
  }
  PropagateIfPending(fig, state, notify, selection);
  for (i16 s : selection) fig.Points[static_cast<std::size_t>(s)].chk = PointInCycle(fig, s) ? kChkMissing : kChkExists;
  TakeSnapshot(fig);
  if (state.Loci != nullptr) TraceMovingObjects(*state.Loci, fig, marks);
  std::vector<PointObj> before;
  for (i16 s : selection) before.push_back(fig.Points[static_cast<std::size_t>(s)]);
  move(work, selection);
  if (!std::all_of(work.begin(), work.end(), FiniteRow)) {
    // One point beyond the largest double holds the whole selection back.
    notify.Beep();
    work = before;
  }
  for (std::size_t i = 0; i < selection.size(); ++i) fig.Points[static_cast<std::size_t>(selection[i])] = work[i];
  RecomputeAll(fig, notify);
  if (state.Loci != nullptr) {
    for (i16 s : selection) {
      PointObj shown = fig.Points[static_cast<std::size_t>(s)];
      shown.Shape = kShapeMovedTogether;
      TraceRow(*state.Loci, shown);
    }
  }
  return DragFrame{CurrentDragClosure(fig), std::move(marks)};
}

// A bound point shifted by a key is placed on its parent at once (with the
// beep of a segment's end), as the evaluation would place it.
void KeyShiftInFigure(Figure& fig, int index, int keyCode, double step, Notifier& notify) {
  PointObj& p = fig.Points[static_cast<std::size_t>(index)];
  KeyShiftPoint(p, keyCode, step);
  if (p.BindKind != BindFree) EvaluateBoundPoint(fig, index, notify);
}

}  // namespace

void SetParamFromPosition(const Figure& fig, PointObj& p) {
  if (p.BindKind == BindToLine) {
    const LineObj* line = ParentLine(fig, p);
    if (line == nullptr) return;
    const Vec2 u{p.X - line->X1, p.Y - line->Y1};
    p.Param = VecLength(u);
    if (Dot2(u, Vec2{line->X2 - line->X1, line->Y2 - line->Y1}) < 0) p.Param = -p.Param;
  } else if (p.BindKind == BindToCircle) {
    const CircleObj* circle = ParentCircle(fig, p);
    if (circle == nullptr) return;
    Vec2 v{p.X - circle->X, p.Y - circle->Y};
    const bool ok = NormalizeVec(v);
    p.chk = ok ? kChkExists : kChkMissing;
    if (ok) p.Param = circle->R * VectorAngle(v);
  }
}

void PlacePointAt(const Figure& fig, PointObj& p, double x, double y) {
  switch (p.BindKind) {
    case BindFree:
      p.X = x;
      p.Y = y;
      return;
    case BindToLine: {
      const LineObj* line = ParentLine(fig, p);
      if (line == nullptr) return;
      const Vec2 foot = FootOnLine(Line{{line->X1, line->Y1}, {line->X2, line->Y2}, {line->DX, line->DY}}, {x, y});
      p.X = foot.x;
      p.Y = foot.y;
      SetParamFromPosition(fig, p);
      return;
    }
    case BindToCircle: {
      const CircleObj* circle = ParentCircle(fig, p);
      if (circle == nullptr) return;
      const double d = std::hypot(x - circle->X, y - circle->Y);
      if (!(d > 0)) return;  // the centre gives no direction
      // Of the two points where the line from the centre through the pointer
      // meets the circle, the one on the pointer's side is the nearer.
      p.X = circle->X + circle->R * (x - circle->X) / d;
      p.Y = circle->Y + circle->R * (y - circle->Y) / d;
      SetParamFromPosition(fig, p);
      return;
    }
    default: return;
  }
}

void KeyShiftPoint(PointObj& p, int keyCode, double step) {
  const bool forward = keyCode == KeyUp || keyCode == KeyRight;
  const bool backward = keyCode == KeyDown || keyCode == KeyLeft;
  if (!forward && !backward) return;
  if (p.BindKind != BindFree) {
    p.Param += forward ? step : -step;
    return;
  }
  switch (keyCode) {
    case KeyUp: p.Y += step; break;
    case KeyDown: p.Y -= step; break;
    case KeyRight: p.X += step; break;
    case KeyLeft: p.X -= step; break;
    default: break;
  }
}

DragFrame DragPoint(Figure& fig, DeformState& state, Notifier& notify, double x, double y) {
  return StepMovingPoint(fig, state, notify, [&](PointObj& work) { PlacePointAt(fig, work, x, y); });
}

DragFrame KeyMovePoint(Figure& fig, DeformState& state, Notifier& notify, int keyCode, double step) {
  const int m = state.MovingPoint;
  return StepMovingPoint(fig, state, notify, [&](PointObj& work) {
    // Shifted in the table, where a bound point finds its parent.
    fig.Points[static_cast<std::size_t>(m)] = work;
    KeyShiftInFigure(fig, m, keyCode, step, notify);
    work = fig.Points[static_cast<std::size_t>(m)];
  });
}

DragFrame DragPoints(Figure& fig, DeformState& state, Notifier& notify, double x, double y) {
  if (state.MultiSelection.empty() || !ValidPoint(fig, state.MultiSelection.front())) return {};
  state.MovingPoint = state.MultiSelection.front();
  return StepSelectedPoints(fig, state, notify, [&](std::vector<PointObj>& work, const std::vector<i16>&) {
    const double dx = x - work.front().X, dy = y - work.front().Y;
    for (PointObj& w : work) PlacePointAt(fig, w, w.X + dx, w.Y + dy);
  });
}

DragFrame KeyMovePoints(Figure& fig, DeformState& state, Notifier& notify, int keyCode, double step) {
  return StepSelectedPoints(fig, state, notify, [&](std::vector<PointObj>& work, const std::vector<i16>& selection) {
    for (std::size_t i = 0; i < work.size(); ++i) {
      PointObj& row = fig.Points[static_cast<std::size_t>(selection[i])];
      row = work[i];
      KeyShiftInFigure(fig, selection[i], keyCode, step, notify);
      work[i] = row;
    }
  });
}

}  // namespace vt
