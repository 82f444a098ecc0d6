/*
 * Picks the folder where the settings file is read and the folders where saving it is tried. The
 * program's folder wins whenever a file can be created in it. Otherwise the user's configuration
 * folder is used, and it is created on the way. The overloads without environment arguments read
 * XDG_CONFIG_HOME and HOME.
 */
#include "session/recovery/SettingsFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace vt {
namespace {

namespace fs = std::filesystem;

bool CanCreateFilesIn(const fs::path& folder) {
  std::error_code ec;
  // Files can be created only in a directory that is both writable and searchable by this process.
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// `xdgConfigHome`/veltragon, or `home`/.config/veltragon when XDG_CONFIG_HOME
// is unset or not absolute; nothing without either. The folder is created.
std::optional<fs::path> UserConfigFolder(const char* xdgConfigHome, const char* home) {
  fs::path config;
  if (xdgConfigHome != nullptr && fs::path(xdgConfigHome).is_absolute())
    config = fs::path(xdgConfigHome);
  else if (home != nullptr && fs::path(home).is_absolute())
    config = fs::path(home) / ".config";
  else
    return std::nullopt;
  const fs::path folder = config / "veltragon";
  std::error_code ec;
  // A failure to create the folder is not reported here; the path is returned all the same.
  fs::create_directories(folder, ec);
  return folder;
}

}  // namespace

std::string ChooseSettingsFolder(std::string_view programFolder, const char* xdgConfigHome, const char* home) {
  const fs::path program{std::string(programFolder)};
  if (CanCreateFilesIn(program)) return program.string();
  const std::optional<fs::path> folder = UserConfigFolder(xdgConfigHome, home);
  // If the configuration folder cannot be written either, the choice falls back to the program's
  // folder.
  return folder && CanCreateFilesIn(*folder) ? folder->string() : program.string();
}

std::string ChooseSettingsFolder(std::string_view programFolder) {
  return ChooseSettingsFolder(programFolder, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::vector<std::string> SettingsSaveFolders(std::string_view programFolder, const char* xdgConfigHome,
                                             const char* home) {
  const fs::path program{std::string(programFolder)};
  std::vector<std::string> folders{program.string()};
  // When the program's folder is writable it is the only place tried. Otherwise both folders are
  // returned, the program's folder first, and the configuration folder is added without checking
  // that it can be written.
  if (CanCreateFilesIn(program)) return folders;
  if (const std::optional<fs::path> folder = UserConfigFolder(xdgConfigHome, home)) folders.push_back(folder->string());
  return folders;
}

std::vector<std::string> SettingsSaveFolders(std::string_view programFolder) {
  return SettingsSaveFolders(programFolder, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace vt
