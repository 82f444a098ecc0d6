#pragma once
// What each mode of the stack means to the window, in one table: which
// controller receives its events, whether it is a selection mode, whether
// the recovery copy follows the changes made in it, what the drawing needs
// to know about it, and whether moves can be undone in it. The router, the
// pick test, the recovery rule and the undo of moves read this table and
// nothing else.
#include <span>

#include "session/ModeStack.h"

namespace vt {

// The controller that a mode's events (or, under a selection mode, the
// selection's result) go to.
enum class ModeOwner { None, FreeOrBoundPoint, Construction, Deformation, Editing, Binding, Scribble };

struct ModeRule {
  i16 Code = 0;
  // The controller of the command the mode belongs to; None for the modes
  // that only wait (the standard mode, a modal dialog, a computing step).
  ModeOwner Owner = ModeOwner::None;
  // A selection mode: clicks, keys and hovering go to picking, and the pick's
  // result to the owner of the level below.
  bool Pick = false;
  // The tables hold no half-built step in this mode, so the recovery copy
  // follows every change made in it.
  bool KeepsCopy = false;
  // The drawing hides point names in this mode when the settings ask so.
  bool NamesHideable = false;
  // The undo and redo of moves (Ctrl+Z, Ctrl+Y) work in this mode.
  bool UndoesMoves = false;
};

// The rule of every code a command enters; codes not in the table (the
// status texts no command uses) own nothing and keep no copy.
std::span<const ModeRule> ModeRules();
const ModeRule& RuleOf(i16 mode);

}  // namespace vt
