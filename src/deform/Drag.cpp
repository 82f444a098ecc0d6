#include "deform/Drag.h"

#include <algorithm>
#include <cmath>

#include "deform/LocusStore.h"
#include "engine/EvaluationPlan.h"
#include "engine/Recompute.h"
#include "geometry/Angles.h"

namespace vt {
namespace {

constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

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

// The single-point step around a move of the working copy.
template <class Move>
void StepMovingPoint(Figure& fig, DeformState& state, Notifier& notify, Move&& move, const StepPainter& paint) {
  const int m = state.MovingPoint;
  if (!ValidPoint(fig, m)) {
    if (paint) paint();
    return;
  }
  PointObj& row = fig.Points[static_cast<std::size_t>(m)];
  const PointObj orig = row;
  row.Shape = kShapeDragged;
  PointObj work = row;
  row.chk = kChkExists;
  PropagateIfPending(fig, state, notify, {static_cast<i16>(m)});
  fig.Points[static_cast<std::size_t>(m)].chk = PointInCycle(fig, m) ? kChkMissing : kChkExists;
  TakeSnapshot(fig);
  if (state.Loci != nullptr) TraceMovingObjects(*state.Loci, fig);
  const PointObj before = fig.Points[static_cast<std::size_t>(m)];
  move(work);
  if (!FiniteRow(work)) {
    // Beyond the largest double there is no place: the point stays.
    notify.Beep();
    work = before;
  }
  fig.Points[static_cast<std::size_t>(m)] = work;
  RecomputeAll(fig, notify);
  PointObj& moved = fig.Points[static_cast<std::size_t>(m)];
  // The dragged point is traced at its new place, with the mark it shows.
  SetLocusMarker(fig, moved);
  if (state.Loci != nullptr) TraceRow(*state.Loci, moved);
  if (paint) paint();
  state.SavedShape = moved.Shape;
  state.SavedLocusColor = moved.LocusColor;
  moved.Color = orig.Color;
  moved.Shape = orig.Shape;
  moved.LocusColor = orig.LocusColor;
}

// The several-points step around a move of the working copies.
template <class Move>
void StepSelectedPoints(Figure& fig, DeformState& state, Notifier& notify, bool restoreColor, Move&& move,
                        const StepPainter& paint) {
  std::vector<i16> selection;
  for (i16 s : state.MultiSelection)
    if (ValidPoint(fig, s)) selection.push_back(s);
  if (selection.empty()) return;
  std::vector<PointObj> orig, work;
  for (i16 s : selection) {
    PointObj& row = fig.Points[static_cast<std::size_t>(s)];
    orig.push_back(row);
    row.Shape = kShapeMovedTogether;
    work.push_back(row);
    row.chk = kChkExists;
  }
  PropagateIfPending(fig, state, notify, selection);
  for (i16 s : selection) fig.Points[static_cast<std::size_t>(s)].chk = PointInCycle(fig, s) ? kChkMissing : kChkExists;
  TakeSnapshot(fig);
  if (state.Loci != nullptr) TraceMovingObjects(*state.Loci, fig);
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
  if (state.Loci != nullptr)
    for (i16 s : selection) TraceRow(*state.Loci, fig.Points[static_cast<std::size_t>(s)]);
  if (paint) paint();
  for (std::size_t i = 0; i < selection.size(); ++i) {
    PointObj& row = fig.Points[static_cast<std::size_t>(selection[i])];
    row.Shape = orig[i].Shape;
    row.LocusColor = orig[i].LocusColor;
    if (restoreColor) row.Color = orig[i].Color;
  }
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
  const bool forward = keyCode == kKeyUp || keyCode == kKeyRight;
  const bool backward = keyCode == kKeyDown || keyCode == kKeyLeft;
  if (!forward && !backward) return;
  if (p.BindKind != BindFree) {
    p.Param += forward ? step : -step;
    return;
  }
  switch (keyCode) {
    case kKeyUp: p.Y += step; break;
    case kKeyDown: p.Y -= step; break;
    case kKeyRight: p.X += step; break;
    case kKeyLeft: p.X -= step; break;
    default: break;
  }
}

void DragPoint(Figure& fig, DeformState& state, Notifier& notify, double x, double y, const StepPainter& paint) {
  StepMovingPoint(fig, state, notify, [&](PointObj& work) { PlacePointAt(fig, work, x, y); }, paint);
}

void KeyMovePoint(Figure& fig, DeformState& state, Notifier& notify, int keyCode, double step,
                  const StepPainter& paint) {
  const int m = state.MovingPoint;
  StepMovingPoint(
      fig, state, notify,
      [&](PointObj& work) {
        // Shifted in the table, where a bound point finds its parent.
        fig.Points[static_cast<std::size_t>(m)] = work;
        KeyShiftInFigure(fig, m, keyCode, step, notify);
        work = fig.Points[static_cast<std::size_t>(m)];
      },
      paint);
}

void DragPoints(Figure& fig, DeformState& state, Notifier& notify, double x, double y, const StepPainter& paint) {
  if (state.MultiSelection.empty() || !ValidPoint(fig, state.MultiSelection.front())) return;
  state.MovingPoint = state.MultiSelection.front();
  StepSelectedPoints(
      fig, state, notify, false,
      [&](std::vector<PointObj>& work, const std::vector<i16>&) {
        const double dx = x - work.front().X, dy = y - work.front().Y;
        for (PointObj& w : work) PlacePointAt(fig, w, w.X + dx, w.Y + dy);
      },
      paint);
}

void KeyMovePoints(Figure& fig, DeformState& state, Notifier& notify, int keyCode, double step,
                   const StepPainter& paint) {
  StepSelectedPoints(
      fig, state, notify, true,
      [&](std::vector<PointObj>& work, const std::vector<i16>& selection) {
        for (std::size_t i = 0; i < work.size(); ++i) {
          PointObj& row = fig.Points[static_cast<std::size_t>(selection[i])];
          row = work[i];
          KeyShiftInFigure(fig, selection[i], keyCode, step, notify);
          work[i] = row;
        }
      },
      paint);
}

}  // namespace vt
