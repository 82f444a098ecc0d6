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
// tables that hold no half-built step.
constexpr ModeRule kRules[] = {
    //  code                  owner               pick   copy   names
    {ModeStandard,          O::None,             false, true,  true},
    {ModeDeform,            O::Deformation,      false, true,  true},
    {ModeLoading,           O::None,             false, false, false},
    {ModeSaving,            O::None,             false, false, false},
    {ModeSelectDragPoint,   O::None,             true,  false, false},
    {ModeSelectInput,       O::None,             true,  false, false},
    {ModeComputing,         O::None,             false, false, true},
    {ModeConstructSetup,    O::Construction,     false, false, false},
    {ModeExpressionInput,   O::None,             false, false, false},
    {ModeNumberChange,      O::Deformation,      false, true,  false},
    {ModeAddFreePoint,      O::FreeOrBoundPoint, false, false, false},
    {ModeAddBoundPoint,     O::FreeOrBoundPoint, false, false, false},
    {ModeSetPointPosition,  O::Deformation,      false, true,  false},
    {ModeSelectEdit,        O::None,             true,  false, false},
    {ModeEditPoint,         O::Editing,          false, false, false},
    {ModeEditLine,          O::Editing,          false, false, false},
    {ModeEditCircle,        O::Editing,          false, false, false},
    {ModeBindPoint,         O::Binding,          false, false, false},
    {ModeSelectPointToBind, O::None,             true,  false, false},
    {ModeSelectBindTarget,  O::Binding,          true,  false, false},
    {ModeChooseNumberToVary, O::None,            false, false, false},
    {ModeMultiDeform,       O::Deformation,      false, true,  false},
    {ModeMultiSelect,       O::None,             true,  false, false},
    {ModeScribble,          O::Scribble,         false, false, false},
    {ModeSelectLocusNumber, O::None,             false, false, false},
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
