#include "deform/VaryNumber.h"

#include <cmath>

#include "deform/LocusStore.h"
#include "engine/EvaluationPlan.h"
#include "engine/Recompute.h"
#include "model/KeyCodes.h"

namespace vt {

DragFrame StepVariable(Figure& fig, DeformState& state, Notifier& notify, int keyCode, double deltaVar) {
  const ObjRef v = state.VariedNumber;
  if (v.Kind != KindNumber || v.Index < 1 || v.Index > LiveRowCount(fig, KindNumber)) return {};
  NumberObj& row = fig.Numbers[static_cast<std::size_t>(v.Index)];
  NumberObj work = row;
  row.chk = kChkExists;
  // A number that the last marking did not reach (another number chosen
  // since, or a drag in between) is marked afresh, as a dragged point is.
  const DependencyClosure* closure = CurrentDragClosure(fig);
  const bool reached = closure != nullptr && closure->Moves(v);
  if (state.FirstStepPending || !reached) {
    const ObjRef list[] = {v, {}};
    PropagateChanges(fig, list, notify);
    state.FirstStepPending = false;
  }
  fig.Numbers[static_cast<std::size_t>(v.Index)].chk = kChkExists;
  TakeSnapshot(fig);
  if (state.Loci != nullptr) TraceMovingObjects(*state.Loci, fig);
  if (keyCode == KeyUp) work.Value += deltaVar;
  if (keyCode == KeyDown) work.Value -= deltaVar;
  if (!std::isfinite(work.Value)) {
    notify.Beep();  // beyond the largest double: the number keeps its value
    work.Value = row.Value;
  }
  fig.Numbers[static_cast<std::size_t>(v.Index)] = work;
  RecomputeAll(fig, notify);
  return DragFrame{CurrentDragClosure(fig), {}};
}

}  // namespace vt
