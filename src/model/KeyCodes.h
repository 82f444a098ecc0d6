#pragma once
// The key codes of the keys the program reacts to, as the window hands them
// over: one definition for the session, the drag steps, the number steps
// and the benchmark.

namespace vt {

enum KeyCode : int { KeyEnter = 13, KeyEscape = 27, KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40 };

}  // namespace vt
