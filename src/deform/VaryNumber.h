#pragma once
// Changing a free number step by step: every step changes its value by the
// step size, evaluates the construction again and draws the picture.
#include "deform/Drag.h"

namespace vt {

// One step of the number VariedNumber: Up adds `deltaVar`, Down subtracts it,
// other keys leave the value (the figure is still evaluated and drawn).
// Without a varied number only `paint` runs.
void StepVariable(Figure& fig, DeformState& state, Notifier& notify, int keyCode, double deltaVar,
                  const StepPainter& paint);

}  // namespace vt
