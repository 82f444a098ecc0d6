#pragma once
// Changing a free number step by step: every step changes its value by the
// step size, evaluates the construction again and returns what moved.
#include "deform/Drag.h"

namespace vt {

// One step of the number VariedNumber: Up adds `deltaVar`, Down subtracts it,
// other keys leave the value (the figure is still evaluated). Returns the
// step's closure; without a varied number nothing is evaluated and the
// frame has none.
DragFrame StepVariable(Figure& fig, DeformState& state, Notifier& notify, int keyCode, double deltaVar);

}  // namespace vt
