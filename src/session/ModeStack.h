#pragma once
// The window's modes: small codes kept on a stack. A command pushes the mode
// it works in and pops it when it ends, so the mode below comes back. The
// code on top is the current mode; the status bar shows its name.
#include <array>
#include <span>
#include <string_view>

#include "model/Figure.h"

namespace vt {

// The codes that commands enter.
enum ModeCode : i16 {
  ModeStandard = 2,
  ModeDeform = 6,
  ModeLoading = 8,
  ModeSaving = 9,
  ModeSelectDragPoint = 13,
  ModeSelectInput = 15,
  ModeComputing = 16,
  ModeConstructSetup = 17,
  ModeExpressionInput = 21,
  ModeNumberChange = 22,
  ModeAddFreePoint = 28,
  ModeAddBoundPoint = 29,
  ModeSetPointPosition = 30,
  ModeSelectEdit = 40,
  ModeEditPoint = 42,
  ModeEditLine = 43,
  ModeEditCircle = 44,
  ModeBindPoint = 51,
  ModeSelectPointToBind = 52,
  ModeSelectBindTarget = 53,
  ModeChooseNumberToVary = 60,
  ModeMultiDeform = 61,
  ModeMultiSelect = 62,
  ModeScribble = 70,
  ModeSelectLocusNumber = 71,
};

// PushMode(-1) pops.
inline constexpr i16 kPopMode = -1;
// Levels 0..100; level 0 holds the standard mode and is never popped.
inline constexpr int kModeStackTop = 100;

// The levels are only changed through InitModeStack and PushMode, which
// keep ModeTop within 0..100.
class ModeStack {
 public:
  i16 ModeTop() const { return top_; }
  i16 Level(int level) const { return levels_[static_cast<std::size_t>(level)]; }

 private:
  friend void InitModeStack(ModeStack&);
  friend bool PushMode(ModeStack&, i16);
  friend std::span<const i16> ModeHistory(const ModeStack&);

  std::array<i16, kModeStackTop + 1> levels_{};
  i16 top_ = 0;
};

// The start-up state: every level 0, level 0 = standard, and the standard
// mode pushed once (so ModeTop is 1 and the current mode is 2).
void InitModeStack(ModeStack& stack);

// For code != -1 pushes it; for -1 pops one level, but never level 0.
// Nothing is redrawn or shown. A push onto a full stack is refused (the stack
// is unchanged) and gives false.
bool PushMode(ModeStack& stack, i16 code);

inline i16 CurrentMode(const ModeStack& stack) { return stack.Level(stack.ModeTop()); }

// The status-bar text of a mode code. Codes without a text (60, 70 and any
// unknown one) give "________"; the window sounds the beep for them
// (HasModeName tells which).
std::string_view ModeName(i16 code);
inline std::string_view ModeName(const ModeStack& stack) { return ModeName(CurrentMode(stack)); }
bool HasModeName(i16 code);

// Levels 1..ModeTop, bottom first: the modes the call history lists.
std::span<const i16> ModeHistory(const ModeStack& stack);

}  // namespace vt
