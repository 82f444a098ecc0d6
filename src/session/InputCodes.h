#pragma once
// The mouse buttons, shift keys and key codes the window hands to the
// session.

namespace vt {

// Mouse buttons and shift keys as bit sets.
enum MouseButton : int { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };
enum ShiftKey : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };
// Key codes of the keys the window reacts to.
enum KeyCode : int { KeyEnter = 13, KeyEscape = 27, KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40 };

}  // namespace vt
