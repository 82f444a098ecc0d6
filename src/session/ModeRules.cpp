#include "session/ModeRules.h"

namespace vt {
namespace {

using O = ModeOwner;

// Mode 53 is both the level of the binding command that waits for the
// target and the selection above it (the status bar and the call history
// show it twice): on top it is a selection; below a selection its owner,
// the binding controller, takes the result.
//
// Mode 30 keeps a copy: the point being placed along its line or circle is
// bound already, and each press moves it as a drag in mode 6 does, over
// tables that hold no half-built step. Its moves are not undone one by one:
// they belong to the binding or new-point command, which Ctrl+U takes back.
constexpr ModeRule kRules[] = {
    //  code                  owner               pick   copy   names  moves
    {ModeStandard,          O::None,             false, true,  true, true},
    {ModeDeform,            O::Deformation,      false, true,  true, true},
    {ModeLoading,           O::None,             false, false, false, false},
    {ModeSaving,            O::None,             false, false, false, false},
    {ModeSelectDragPoint,   O::None,             true,  false, false, false},
    {ModeSelectInput,       O::None,             true,  false, false, false},
    {ModeComputing,         O::None,             false, false, true, false},
    {ModeConstructSetup,    O::Construction,     false, false, false, false},
    {ModeExpressionInput,   O::None,             false, false, false, false},
    {ModeNumberChange,      O::Deformation,      false, true,  false, true},
    {ModeAddFreePoint,      O::FreeOrBoundPoint, false, false, false, false},
    {ModeAddBoundPoint,     O::FreeOrBoundPoint, false, false, false, false},
    {ModeSetPointPosition,  O::Deformation,      false, true,  false, false},
    {ModeSelectEdit,        O::None,             true,  false, false, false},
    {ModeEditPoint,         O::Editing,          false, false, false, false},
    {ModeEditLine,          O::Editing,          false, false, false, false},
    {ModeEditCircle,        O::Editing,          false, false, false, false},
    {ModeBindPoint,         O::Binding,          false, false, false, false},
    {ModeSelectPointToBind, O::None,             true,  false, false, false},
    {ModeSelectBindTarget,  O::Binding,          true,  false, false, false},
    {ModeChooseNumberToVary, O::None,            false, false, false, false},
    {ModeMultiDeform,       O::Deformation,      false, true,  false, true},
    {ModeMultiSelect,       O::None,             true,  false, false, false},
    {ModeScribble,          O::Scribble,         false, false, false, false},
    {ModeSelectLocusNumber, O::None,             false, false, false, false},
};

constexpr ModeRule kNoRule{};

}  // namespace

std::span<const ModeRule> ModeRules() { return kRules; }

const ModeRule& RuleOf(i16 mode) {
  for (const ModeRule& rule : kRules)
    if (rule.Code == mode) return rule;
  return kNoRule;
}

}  // namespace vt
