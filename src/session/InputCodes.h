#pragma once
// The mouse buttons, shift keys and key codes the window hands to the
// session.
#include "model/KeyCodes.h"

namespace vt {

// Mouse buttons and shift keys as bit sets.
enum MouseButton : int { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };
enum ShiftKey : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

}  // namespace vt
