#include "engine/Recompute.h"

#include <algorithm>
#include <cmath>

#include "engine/Evaluators.h"
#include "numbers/Expression.h"

namespace vt {
namespace {

bool InTable(int index, std::size_t size) { return index > 0 && static_cast<std::size_t>(index) < size; }

// chk of the object a bound point hangs on; a parent outside its table does
// not exist.
i16 ParentChk(const Figure& fig, const PointObj& p) {
  switch (p.BindKind) {
    case BindToPoint: return InTable(p.BindIndex, fig.Points.size()) ? fig.Points[p.BindIndex].chk : kChkMissing;
    case BindToLine: return InTable(p.BindIndex, fig.Lines.size()) ? fig.Lines[p.BindIndex].chk : kChkMissing;
    case BindToCircle: return InTable(p.BindIndex, fig.Circles.size()) ? fig.Circles[p.BindIndex].chk : kChkMissing;
    default: return kChkMissing;
  }
}

int LivePoints(const Figure& fig) {
  return std::min<int>(fig.ObjCount[KindPoint], static_cast<int>(fig.Points.size()) - 1);
}

// Puts a bound point at (x, y); a position that is not finite leaves it
// missing where it was.
bool StorePlacedPoint(PointObj& p, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    p.chk = kChkMissing;
    return false;
  }
  p.X = x;
  p.Y = y;
  p.chk = kChkExists;
  return true;
}

bool PlaceOnLine(PointObj& p, const LineObj& line, Notifier& notify) {
  double t = p.Param;
  const double length = std::hypot(line.X2 - line.X1, line.Y2 - line.Y1);
  double x = p.X, y = p.Y;
  switch (line.LineKind) {
    case LineFull:
      x = line.X1 + t * line.DX;
      y = line.Y1 + t * line.DY;
      break;
    case LineSegment:
      if (length == 0) {  // a segment without length has no place for the point
        p.chk = kChkMissing;
        return false;
      }
      if (t > length) {
        t = length;
        notify.Beep();
      }
      if (t < 0) {
        t = 0;
        notify.Beep();
      }
      p.Param = t;
      x = ((length - t) * line.X1 + t * line.X2) / length;
      y = ((length - t) * line.Y1 + t * line.Y2) / length;
      break;
    case LineHalf:
      if (t < 0) {
        t = 0;
        notify.Beep();
      }
      p.Param = t;  // kept clamped so the next sweep does not beep again
      x = line.X1 + t * line.DX;
      y = line.Y1 + t * line.DY;
      break;
    case LineHalfReversed: {
      // The half-line starts at point 2 and runs against the direction; the
      // parameter still counts from point 1 along the direction.
      const double end = (line.X2 - line.X1) * line.DX + (line.Y2 - line.Y1) * line.DY;
      if (t > end) {
        t = end;
        notify.Beep();
      }
      p.Param = t;
      x = line.X1 + t * line.DX;
      y = line.Y1 + t * line.DY;
      break;
    }
    default: break;
  }
  return StorePlacedPoint(p, x, y);
}

bool PlaceOnCircle(PointObj& p, const CircleObj& circle) {
  const double circumference = 6.28318530717958 * circle.R;
  if (circumference == 0 || !std::isfinite(circumference)) {
    p.chk = kChkMissing;
    return false;
  }
  if (p.Param > circumference) p.Param -= circumference;
  if (p.Param < 0) p.Param += circumference;
  const double a = p.Param * 6.28318530717958 / circumference;
  const double x = circle.X + circle.R * std::cos(a);
  const double y = circle.Y + circle.R * std::sin(a);
  return StorePlacedPoint(p, x, y);
}

// The chk a free or bound point takes in the point pass: its own when free,
// otherwise its parent's after placing it there. A point that cannot be
// placed on an existing parent (a segment without length, a circle of radius
// 0) stays missing instead of showing at its old position.
i16 PlacedPointChk(Figure& fig, int index, Notifier& notify) {
  PointObj& p = fig.Points[static_cast<std::size_t>(index)];
  if (p.BindKind == BindFree) return p.chk;
  if (!EvaluateBoundPoint(fig, index, notify)) return kChkMissing;
  return ParentChk(fig, p);
}

// Phase 2 of the propagation and the mark of a step's outputs for a state.
i16 MarkFor(int step, i16 state) {
  if (state == 0) return kChkMissing;
  if (state == kChkUnaffected) return kChkUnaffected;
  return static_cast<i16>(-step);
}

int CountMoved(std::span<const ObjRef> moved) {
  int count = 0;
  for (const ObjRef& ref : moved) {
    if (ref.IsEmpty()) break;
    ++count;
  }
  return count;
}

void MarkMovedPoints(Figure& fig, std::span<const ObjRef> moved, int count) {
  for (int i = 0; i < count; ++i)
    if (moved[static_cast<std::size_t>(i)].Kind == KindPoint) SetChk(fig, moved[static_cast<std::size_t>(i)], kChkExists);
}

}  // namespace

void EvaluateStep(Figure& fig, int step, Notifier& notify) {
  if (!InTable(step, fig.Steps.size())) return;
  ConstructionStep& s = fig.Steps[static_cast<std::size_t>(step)];
  if (s.Code.id() == CodeId::CALC) EvaluateCalc(fig, s);
  fig.CurrentStep = static_cast<i16>(step);
  for (int i = 1; i <= kSlots; ++i) fig.CurrentOut[i] = s.Out[i].Index;
  StepSlots rows(fig, s);
  switch (s.Code.family()) {
    case CodeFamily::Number: return EvaluateNumberStep(rows, notify);
    case CodeFamily::Point: return EvaluatePointStep(rows, notify);
    case CodeFamily::Line: return EvaluateLineStep(rows, notify);
    case CodeFamily::Circle: return EvaluateCircleStep(rows, notify);
    case CodeFamily::None: return;
  }
}

void RecomputeAll(Figure& fig, Notifier& notify) {
  const int steps = std::min<int>(fig.StepCount, StepRows(fig) - 1);
  for (int pass = 0; pass < fig.PassCount; ++pass) {
    for (int s = 1; s <= steps; ++s)
      if (fig.Steps[static_cast<std::size_t>(s)].State != kChkUnaffected) EvaluateStep(fig, s, notify);
    UpdateFreeAndBoundPoints(fig, notify);
  }
}

i16 StepInputState(const Figure& fig, int step) {
  if (!InTable(step, fig.Steps.size())) return 0;
  const ConstructionStep& s = fig.Steps[static_cast<std::size_t>(step)];
  i16 acc = kChkUnaffected;
  for (int i = 1; i <= kSlots; ++i) {
    const ObjRef& in = s.In[i];
    if (in.Kind % 100 == 0 && in.Index == 0) {
      if (i == 1) acc = kChkExists;
      break;
    }
    const i16 v = GetChk(fig, in);
    if (v == 0) return 0;
    acc = std::min(acc, v);
  }
  return acc;
}

void MarkOutputs(Figure& fig, int step, i16 mark) {
  if (!InTable(step, fig.Steps.size())) return;
  const ConstructionStep& s = fig.Steps[static_cast<std::size_t>(step)];
  for (int i = 1; i <= kSlots; ++i) {
    if (s.Out[i].IsEmpty()) break;
    SetChk(fig, s.Out[i], mark);
  }
}

bool EvaluateBoundPoint(Figure& fig, int point, Notifier& notify) {
  if (!InTable(point, fig.Points.size())) return false;
  PointObj& p = fig.Points[static_cast<std::size_t>(point)];
  switch (p.BindKind) {
    case BindToPoint:
      if (InTable(p.BindIndex, fig.Points.size())) {
        const PointObj& parent = fig.Points[static_cast<std::size_t>(p.BindIndex)];
        p.X = parent.X;
        p.Y = parent.Y;
      }
      return true;
    case BindToLine: {
      if (!InTable(p.BindIndex, fig.Lines.size()) || fig.Lines[p.BindIndex].chk == 0) {
        p.chk = kChkMissing;
        return true;  // missing with its parent, not for want of a place
      }
      return PlaceOnLine(p, fig.Lines[static_cast<std::size_t>(p.BindIndex)], notify);
    }
    case BindToCircle: {
      if (!InTable(p.BindIndex, fig.Circles.size()) || fig.Circles[p.BindIndex].chk == 0) {
        p.chk = kChkMissing;
        return true;
      }
      return PlaceOnCircle(p, fig.Circles[static_cast<std::size_t>(p.BindIndex)]);
    }
    default: return true;
  }
}

void UpdateFreeAndBoundPoints(Figure& fig, Notifier& notify) {
  const int count = LivePoints(fig);
  for (int i = 1; i <= count; ++i) {
    PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    if (p.Independent == 0) continue;
    const i16 v = PlacedPointChk(fig, i, notify);
    if (p.chk > v) p.chk = v;
  }
}

void PropagateChanges(Figure& fig, std::span<const ObjRef> moved, Notifier& notify) {
  int iterations = -1;
  int hasBound = 0;
  const int movedCount = CountMoved(moved);
  MarkMovedPoints(fig, moved, movedCount);
  for (ConstructionStep& s : fig.Steps) s.State = 0;

  const int steps = std::min<int>(fig.StepCount, StepRows(fig) - 1);
  const int points = LivePoints(fig);
  bool changed = true;
  while (changed) {
    ++iterations;
    changed = false;
    for (int s = 1; s <= steps; ++s) {
      const i16 st = StepInputState(fig, s);
      ConstructionStep& step = fig.Steps[static_cast<std::size_t>(s)];
      if (st != step.State) changed = true;
      step.State = st;
      MarkOutputs(fig, s, MarkFor(s, st));
    }
    for (int i = 1; i <= points; ++i) {
      PointObj& p = fig.Points[static_cast<std::size_t>(i)];
      if (p.Independent == 0) continue;
      if (p.BindKind != BindFree) hasBound = 1;
      p.chk = PlacedPointChk(fig, i, notify);
    }
  }
  fig.PassCount = static_cast<i16>(std::min(iterations + hasBound, 32767));
  MarkMovedPoints(fig, moved, movedCount);

  for (int pass = 0; pass < fig.PassCount; ++pass) {
    for (int s = 1; s <= steps; ++s) {
      const i16 st = StepInputState(fig, s);
      ConstructionStep& step = fig.Steps[static_cast<std::size_t>(s)];
      step.State = st;
      if (st == 0) {
        MarkOutputs(fig, s, kChkMissing);
      } else if (st == kChkUnaffected) {
        MarkOutputs(fig, s, kChkUnaffected);
        // A bound point always counts as moving, while its step stays skipped.
        if (step.Code.view().substr(0, 4) == "PBND") MarkOutputs(fig, s, kChkExists);
      } else {
        MarkOutputs(fig, s, static_cast<i16>(-s));
      }
    }
    UpdateFreeAndBoundPoints(fig, notify);
  }
}

void FullRecompute(Figure& fig, Notifier& notify) {
  const int numbers = std::min<int>(fig.ObjCount[KindNumber], static_cast<int>(fig.Numbers.size()) - 1);
  for (int i = 1; i <= numbers; ++i)
    if (fig.Numbers[static_cast<std::size_t>(i)].chk != 0) fig.Numbers[static_cast<std::size_t>(i)].chk = kChkExists;
  const int points = LivePoints(fig);
  for (int i = 1; i <= points; ++i)
    if (fig.Points[static_cast<std::size_t>(i)].chk != 0) fig.Points[static_cast<std::size_t>(i)].chk = kChkExists;
  PropagateChanges(fig, {}, notify);
  RecomputeAll(fig, notify);
  TakeSnapshot(fig);
}

}  // namespace vt
