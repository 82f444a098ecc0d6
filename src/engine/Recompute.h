#pragma once
// The recompute driver: evaluates the construction procedure step by step,
// propagates a change to the dependent steps and places bound points.
#include <span>

#include "engine/Notifier.h"
#include "model/Figure.h"

namespace vt {

void EvaluateStep(Figure& fig, int step, Notifier& notify);

// PassCount sweeps over all steps whose State is not 2, each followed by the
// point pass with the minimum rule.
void RecomputeAll(Figure& fig, Notifier& notify);

// Computes the State of every step, the output marks and PassCount for a
// change of the objects in `moved` (read up to its first empty entry).
void PropagateChanges(Figure& fig, std::span<const ObjRef> moved, Notifier& notify);

i16 StepInputState(const Figure& fig, int step);
void MarkOutputs(Figure& fig, int step, i16 mark);
// Places a bound point on its parent. Returns false when the parent exists
// but offers no place (a segment without length, a circle of radius 0).
bool EvaluateBoundPoint(Figure& fig, int point, Notifier& notify);
void UpdateFreeAndBoundPoints(Figure& fig, Notifier& notify);

// The computing part of the full redraw: every existing number and point
// gets chk -1, PropagateChanges with no moved object, RecomputeAll, and the
// snapshot of every object.
void FullRecompute(Figure& fig, Notifier& notify);

}  // namespace vt
