/*
 * Turns the current mode and settings into plain data for the window: which top-level menus are
 * usable, which items carry check marks, and the locus text of status panel 3.
 */
#include "session/MenuState.h"

#include "session/MenuModel.h"
#include "session/ModeStack.h"

namespace vt {
namespace {

bool IsDragMode(i16 mode) {
  return mode == ModeDeform || mode == ModeComputing || mode == ModeNumberChange || mode == ModeMultiDeform;
}

}  // namespace

// The order of tests decides the result. Scribbling disables even zoom and help, and the drag
// modes add option and locus to zoom and help. For example, ModeDeform with "mnuFile" gives false.
bool TopLevelMenuEnabled(std::string_view menu, i16 mode) {
  if (mode == ModeStandard) return true;
  if (mode == ModeScribble) return false;
  if (menu == "mnuZom" || menu == "mnuHelp") return true;
  if (IsDragMode(mode)) return menu == "mnuOption" || menu == "mnuLocus";
  return false;
}

// Each step setting is classified once, and its four items compare that one value, so at most one
// item per group is checked.
std::vector<MenuCheck> MenuChecks(const Settings& settings, i16 locusSW) {
  const StepMenuItem deform = DeformStepItem(settings.delta);
  const StepMenuItem number = NumberStepItem(settings.DeltaVar);
  return {
      {"mnuLocusSW", locusSW != 0},
      {"mnuOchrDisp", NamesShownChecked(settings.NotChrDisp)},
      {"mnuOAxis", settings.axissw != 0},
      {kCopyWhiteControl, settings.CopyWhite != 0},
      {"mnuOdeformNarrow", deform == StepMenuItem::Narrow},
      {"mnuOdeformStandard", deform == StepMenuItem::Standard},
      {"mnuOdeformWide", deform == StepMenuItem::Wide},
      {"mnuOdeformManual", deform == StepMenuItem::Manual},
      {"mnuOdeformVarNarrow", number == StepMenuItem::Narrow},
      {"mnuOdeformVarStandard", number == StepMenuItem::Standard},
      {"mnuOdeformVarWide", number == StepMenuItem::Wide},
      {"mnuOdeformVarManual", number == StepMenuItem::Manual},
  };
}

std::string_view LocusPanelText(i16 locusSW) { return locusSW != 0 ? "軌" : "×軌"; }

}  // namespace vt
