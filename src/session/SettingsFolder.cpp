/*
 * Picks the folder for the settings file: the program folder when it is a directory the process
 * may write and enter, else veltragon under an absolute XDG_CONFIG_HOME or HOME/.config, created
 * if missing; any failure falls back to the program folder.
 */
#include "session/SettingsFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vt {
namespace {

namespace fs = std::filesystem;

bool CanCreateFilesIn(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string ChooseSettingsFolder(std::string_view programFolder, const char* xdgConfigHome, const char* home) {
  const fs::path program{std::string(programFolder)};
  if (CanCreateFilesIn(program)) return program.string();

  fs::path config;
  if (xdgConfigHome != nullptr && fs::path(xdgConfigHome).is_absolute())
    config = fs::path(xdgConfigHome);
  else if (home != nullptr && fs::path(home).is_absolute())
    config = fs::path(home) / ".config";
  else
    return program.string();

  const fs::path folder = config / "veltragon";
  std::error_code ec;
  // Errors, including an existing folder, are ignored; the access check below decides.
  fs::create_directories(folder, ec);
  return CanCreateFilesIn(folder) ? folder.string() : program.string();
}

std::string ChooseSettingsFolder(std::string_view programFolder) {
  return ChooseSettingsFolder(programFolder, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace vt
