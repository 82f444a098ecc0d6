#pragma once
// Which top-level menus a mode enables (MenuEnabledSet) and which items carry
// check marks for the current settings (MenuCheckSet), as plain data that the
// session hands to the window.
#include <array>
#include <string_view>
#include <vector>

#include "model/Settings.h"

namespace vt {

// The nine top-level menus in the order MenuEnabledSet sets them.
inline constexpr std::array<std::string_view, 9> kTopLevelMenus = {
    "mnuFile", "mnuDeform", "mnuConstruction", "mnuMeasure", "mnuEdit",
    "mnuOption", "mnuLocus", "mnuZom", "mnuHelp"};

// Whether top-level menu `menu` is usable in `mode`. Standard mode: all;
// the drag modes: option, locus, zoom and help; scribbling: none; any other
// mode (a command in progress): zoom and help.
bool TopLevelMenuEnabled(std::string_view menu, i16 mode);

struct MenuCheck {
  std::string_view Control;
  bool Checked = false;
};

// Every check mark, in the order MenuCheckSet sets them.
std::vector<MenuCheck> MenuChecks(const Settings& settings, i16 locusSW);

// Status panel 3: "軌" while traces are recorded, "×軌" otherwise.
std::string_view LocusPanelText(i16 locusSW);

}  // namespace vt
