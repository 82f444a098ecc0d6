#include "engine/Recompute.h"

#include <algorithm>
#include <cmath>

#include "engine/EvaluationPlan.h"
#include "engine/Evaluators.h"
#include "engine/StepSlots.h"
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

int CountMoved(std::span<const ObjRef> moved) {
  int count = 0;
  for (const ObjRef& ref : moved) {
    if (ref.IsEmpty()) break;
    ++count;
  }
  return count;
}

void MarkMovedPoints(Figure& fig, std::span<const ObjRef> moved, int count) {
  for (int i = 0; i < count; ++i) {
    const ObjRef ref = moved[static_cast<std::size_t>(i)];
    if (ref.Kind == KindPoint && !PointInCycle(fig, ref.Index)) SetChk(fig, ref, kChkExists);
  }
}

// The one existence rule of the evaluation: an evaluated step whose inputs
// do not all exist makes all its outputs missing, keeping their values. (A
// slot without a row reads as a missing object.)
bool InputsExist(const PlannedStep& step, const StepAddresses& at) {
  for (std::size_t i = 0; i < step.inputs; ++i)
    if (*at.inChk[i] == kChkMissing) return false;
  return true;
}

void MarkEvaluatedOutputsMissing(Figure& fig, const PlannedStep& step) {
  for (std::size_t i = 1; i <= step.outputs; ++i)
    if (step.out[i] != 0) SetChk(fig, ObjRef{step.outKind[i], step.out[i]}, kChkMissing);
}

// The step being evaluated and the rows it names as outputs, which the
// two-solution intersections read.
void SetCurrentStep(Figure& fig, int row) {
  const ConstructionStep& s = fig.Steps[static_cast<std::size_t>(row)];
  fig.CurrentStep = static_cast<i16>(row);
  for (int i = 1; i <= kSlots; ++i) fig.CurrentOut[i] = s.Out[i].Index;
}

bool ReadsCurrentStep(const PlannedStep& planned) { return planned.code == CodeId::PC2 || planned.code == CodeId::PC3; }

// Evaluates one step; the caller has made it the current step if
// ReadsCurrentStep.
void EvaluatePlannedStep(Figure& fig, int row, const PlannedStep& planned, const StepAddresses& at, Notifier& notify) {
  if (!planned.evaluated) return;
  ConstructionStep& s = fig.Steps[static_cast<std::size_t>(row)];
  if (!InputsExist(planned, at)) return MarkEvaluatedOutputsMissing(fig, planned);
  StepSlots rows(fig, s, planned, at);
  switch (planned.family) {
    case CodeFamily::Number: return EvaluateNumberStep(rows, notify);
    case CodeFamily::Point: return EvaluatePointStep(rows, notify);
    case CodeFamily::Line: return EvaluateLineStep(rows, notify);
    case CodeFamily::Circle:
      if (planned.code == CodeId::CALC) return EvaluateCalc(fig, s);
      return EvaluateCircleStep(rows, notify);
    case CodeFamily::None: return;
  }
}

// The point pass of one bound point, with the minimum rule.
void PlaceBoundPoint(Figure& fig, int index, Notifier& notify) {
  PointObj& p = fig.Points[static_cast<std::size_t>(index)];
  const i16 v = PlacedPointChk(fig, index, notify);
  if (p.chk > v) p.chk = v;
}

// The marks of a step for its state: 0 missing, 2 unaffected (a bound point
// still counts as moving), otherwise minus the step's row.
void MarkForState(Figure& fig, int row, i16 state) {
  if (state == 0) return MarkOutputs(fig, row, kChkMissing);
  if (state != kChkUnaffected) return MarkOutputs(fig, row, static_cast<i16>(-row));
  MarkOutputs(fig, row, kChkUnaffected);
  if (fig.Steps[static_cast<std::size_t>(row)].Code.id() == CodeId::PBND) MarkOutputs(fig, row, kChkExists);
}

void Evaluate(Figure& fig, EvaluationPlan& plan, std::span<const PlanNode> nodes, Notifier& notify) {
  const std::vector<StepAddresses>& addresses = StepAddressesOf(plan, fig);
  int last = 0;  // the last step evaluated, which stays the current step
  for (const PlanNode& node : nodes) {
    const auto row = static_cast<std::size_t>(node.row);
    if (node.kind == PlanNode::Kind::Binding) {
      PlaceBoundPoint(fig, node.row, notify);
      continue;
    }
    if (fig.Steps[row].State == kChkUnaffected) continue;
    const PlannedStep& planned = plan.steps[row];
    last = node.row;
    if (ReadsCurrentStep(planned)) SetCurrentStep(fig, node.row);
    EvaluatePlannedStep(fig, node.row, planned, addresses[row], notify);
  }
  if (last != 0) SetCurrentStep(fig, last);
}

}  // namespace

void EvaluateStep(Figure& fig, int step, Notifier& notify) {
  if (!InTable(step, fig.Steps.size())) return;
  const PlannedStep planned = PlanStepRow(fig, step);
  SetCurrentStep(fig, step);
  EvaluatePlannedStep(fig, step, planned, AddressesOf(fig, planned), notify);
}

void RecomputeAll(Figure& fig, Notifier& notify) {
  if (fig.PassCount <= 0) return;
  EvaluationPlan* plan = FittingPlan(fig);
  if (plan == nullptr) {
    // The figure has changed since the last propagation: evaluate all of it.
    plan = &CurrentPlan(fig);
    plan->dragActive = false;
  }
  Evaluate(fig, *plan, plan->dragActive ? plan->drag.nodes : plan->evaluation, notify);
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
    if (s.Out[i].Index >= 1) SetChk(fig, s.Out[i], mark);  // row 0 is never written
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
  const int count = LiveRowCount(fig, KindPoint);
  for (int i = 1; i <= count; ++i)
    if (fig.Points[static_cast<std::size_t>(i)].Independent != 0) PlaceBoundPoint(fig, i, notify);
}

void PropagateChanges(Figure& fig, std::span<const ObjRef> moved, Notifier& notify) {
  EvaluationPlan& plan = CurrentPlan(fig);
  const int movedCount = CountMoved(moved);
  plan.dragActive = movedCount > 0;
  plan.drag = plan.dragActive ? ClosureIn(plan, fig, moved.first(static_cast<std::size_t>(movedCount)))
                              : DependencyClosure{};
  MarkMovedPoints(fig, moved, movedCount);
  for (ConstructionStep& s : fig.Steps) s.State = 0;

  // One pass in the plan's order: every step's state is made from inputs
  // already marked in this pass. Cycles are missing. With moved objects only
  // what depends on them is marked: the rest keeps what its last evaluation
  // gave it, as the drag updates will not evaluate it again.
  const DependencyClosure* scope = plan.dragActive ? &plan.drag : nullptr;
  bool anyToEvaluate = plan.boundPoints > 0;
  for (std::size_t i = 0; i < plan.order.size(); ++i) {
    const PlanNode node = plan.order[i];
    const auto row = static_cast<std::size_t>(node.row);
    const bool inCycle = plan.orderInCycle[i] != 0;
    if (node.kind == PlanNode::Kind::Binding) {
      if (inCycle)
        fig.Points[row].chk = kChkMissing;
      else if (scope == nullptr || scope->objects[KindPoint][row])
        PlaceBoundPoint(fig, node.row, notify);
      continue;
    }
    const i16 state = inCycle ? i16{0} : StepInputState(fig, node.row);
    fig.Steps[row].State = state;
    anyToEvaluate = anyToEvaluate || state != 0;
    if (inCycle) MarkEvaluatedOutputsMissing(fig, plan.steps[row]);
    if (inCycle || scope == nullptr || scope->steps[row]) MarkForState(fig, node.row, state);
  }
  fig.PassCount = anyToEvaluate ? 1 : 0;
  MarkMovedPoints(fig, moved, movedCount);
}

void FullRecompute(Figure& fig, Notifier& notify) {
  const int numbers = LiveRowCount(fig, KindNumber);
  for (int i = 1; i <= numbers; ++i)
    if (fig.Numbers[static_cast<std::size_t>(i)].chk != 0) fig.Numbers[static_cast<std::size_t>(i)].chk = kChkExists;
  const int points = LiveRowCount(fig, KindPoint);
  for (int i = 1; i <= points; ++i)
    if (fig.Points[static_cast<std::size_t>(i)].chk != 0) fig.Points[static_cast<std::size_t>(i)].chk = kChkExists;
  PropagateChanges(fig, {}, notify);
  RecomputeAll(fig, notify);
  TakeSnapshot(fig);
}

}  // namespace vt
