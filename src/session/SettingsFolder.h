#pragma once
// Where the settings file lives: beside the program when that folder can be
// written, otherwise in the user's configuration folder.
#include <string>
#include <string_view>

namespace vt {

// `programFolder` when a file can be created in it; else
// `xdgConfigHome`/veltragon, or `home`/.config/veltragon when
// XDG_CONFIG_HOME is unset or not absolute (the folder is created). Falls
// back to `programFolder` when neither can be made.
std::string ChooseSettingsFolder(std::string_view programFolder, const char* xdgConfigHome, const char* home);

// The same with the process environment.
std::string ChooseSettingsFolder(std::string_view programFolder);

}  // namespace vt
