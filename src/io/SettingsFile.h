#pragma once
// The settings file "config_qxwin.txt": one "key = value" line per setting,
// code page 932 with CR LF line ends. The folder it lives in is the caller's
// choice (the program's folder for the window).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Settings.h"

namespace vt {

inline constexpr std::string_view kSettingsFileName = "config_qxwin.txt";

// What the first three lines say about the program; the reader ignores them.
struct ProgramInfo {
  std::string Name;  // the program file's name without extension
  int Major = 1;
  int Minor = 0;
};

// One line the reader skipped, or (line 0) a problem with the whole file.
struct SettingsProblem {
  int line = 0;
  std::string message;
};

struct SettingsReadResult {
  enum class Outcome {
    Read,        // the file was read; lines listed in `problems` were skipped
    Missing,     // no file: the standard values were applied
    Unreadable,  // the file could not be read: nothing changed
  };
  Outcome outcome = Outcome::Read;
  std::vector<SettingsProblem> problems;
};

struct SettingsWriteResult {
  bool ok = true;
  std::string message;  // the message for the user when !ok
};

// The file's text, UTF-8 with CR LF line ends (before the code page
// conversion).
std::string SettingsFileText(const Settings& settings, const ProgramInfo& program);

// Reads settings from the bytes of a settings file (code page 932). Each line
// whose key is one of the settings stores its value; other lines are
// skipped. A value that does not convert, or lies outside what the options
// can set, leaves the setting as it was and is listed as a problem.
SettingsReadResult ReadSettingsText(std::string_view cp932Bytes, Settings& settings);

// mnuOFileLoad: reads `folder`/config_qxwin.txt; without the file the
// standard values are applied.
SettingsReadResult ReadSettingsFile(std::string_view folder, Settings& settings);

// mnuOFileSave: replaces `folder`/config_qxwin.txt. On failure the earlier
// file is left exactly as it was.
SettingsWriteResult WriteSettingsFile(std::string_view folder, const Settings& settings,
                                      const ProgramInfo& program);

// The same over a list of folders, best first: the file goes into the first
// folder that takes it. When none does, the message names every folder
// tried, each once, with its reason.
SettingsWriteResult WriteSettingsFile(std::span<const std::string> folders, const Settings& settings,
                                      const ProgramInfo& program);

std::string SettingsFilePath(std::string_view folder);

}  // namespace vt
