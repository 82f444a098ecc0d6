#pragma once
// The recompute driver: evaluates the construction procedure step by step,
// propagates a change to the dependent steps and places bound points. Both
// go over the figure's evaluation plan (engine/EvaluationPlan.h) once, in an
// order in which every step and bound point comes after what it reads; the
// members of a dependency cycle are left missing with their values.
#include <span>

#include "engine/Notifier.h"
#include "model/Figure.h"

namespace vt {

void EvaluateStep(Figure& fig, int step, Notifier& notify);

// One pass over the plan (none when PassCount is 0): every step whose State
// is not 2, each bound point placed with the minimum rule as soon as what it
// hangs on is up to date. After a PropagateChanges with moved objects only
// the steps and points that depend on them are evaluated (the rest cannot
// change); after any other, all of them.
void RecomputeAll(Figure& fig, Notifier& notify);

// Computes the State of every step, the output marks and PassCount (1, or 0
// when there is nothing to evaluate) for a change of the objects in `moved`
// (read up to its first empty entry), and the dependency closure that the
// following drag updates evaluate. Makes the plan again first when the
// figure's steps or bindings have changed.
void PropagateChanges(Figure& fig, std::span<const ObjRef> moved, Notifier& notify);

i16 StepInputState(const Figure& fig, int step);
// Marks the outputs up to the first empty slot (row 0 is never written).
void MarkOutputs(Figure& fig, int step, i16 mark);
// Places a bound point on its parent. Returns false when the parent exists
// but offers no place (a segment without length, a circle of radius 0).
bool EvaluateBoundPoint(Figure& fig, int point, Notifier& notify);
// The point pass over all points in row order, with the minimum rule.
void UpdateFreeAndBoundPoints(Figure& fig, Notifier& notify);

// The computing part of the full redraw: every existing number and point
// gets chk -1, PropagateChanges with no moved object, RecomputeAll, and the
// snapshot of every object.
void FullRecompute(Figure& fig, Notifier& notify);

}  // namespace vt
