#pragma once
// The evaluators of the construction codes, one per code family.
#include "engine/Notifier.h"
#include "engine/StepSlots.h"

namespace vt {

void EvaluatePointStep(StepSlots& rows, Notifier& notify);
void EvaluateLineStep(StepSlots& rows, Notifier& notify);
void EvaluateCircleStep(StepSlots& rows, Notifier& notify);
void EvaluateNumberStep(StepSlots& rows, Notifier& notify);

// The continuity rule of the two-solution intersections: the outputs keep
// the positions they had at the last snapshot, flipping the step's Swap when
// the raw solutions have changed places.
void KeepSolutionOrder(Figure& fig, ConstructionStep& step, PointObj& out1, PointObj& out2, Vec2 n1, Vec2 n2);

}  // namespace vt
