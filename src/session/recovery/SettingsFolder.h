#pragma once
// Where the settings file lives: beside the program when that folder can be
// written, otherwise in the user's configuration folder.
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// `programFolder` when a file can be created in it; else
// `xdgConfigHome`/veltragon, or `home`/.config/veltragon when
// XDG_CONFIG_HOME is unset or not absolute (the folder is created). Falls
// back to `programFolder` when neither can be made.
std::string ChooseSettingsFolder(std::string_view programFolder, const char* xdgConfigHome, const char* home);

// The same with the process environment.
std::string ChooseSettingsFolder(std::string_view programFolder);

// Where saving the settings file is tried, in order: `programFolder` alone
// when a file can be created in it; else `programFolder` and then the
// user's configuration folder as above, so that the file lands where
// ChooseSettingsFolder will look for it and a failure can name both.
std::vector<std::string> SettingsSaveFolders(std::string_view programFolder, const char* xdgConfigHome,
                                             const char* home);
std::vector<std::string> SettingsSaveFolders(std::string_view programFolder);

}  // namespace vt
