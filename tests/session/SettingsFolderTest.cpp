// Where the settings file goes.
#include <gtest/gtest.h>

#include <filesystem>

#include "session/ScriptedHost.h"
#include "session/recovery/SettingsFolder.h"

namespace vt::test {
namespace {

TEST(SettingsFileLocation, ProgramFolderWhenWritableElseTheUserConfiguration) {
  TempFolder temp;
  const std::string program = temp.Path();
  EXPECT_EQ(ChooseSettingsFolder(program, nullptr, nullptr), program);

  // A program folder that cannot take files (here: one that does not exist).
  const std::string gone = temp.File("missing/bin");
  const std::string xdg = temp.File("xdg");
  EXPECT_EQ(ChooseSettingsFolder(gone, xdg.c_str(), "/nonexistent-home"), xdg + "/veltragon");
  EXPECT_TRUE(std::filesystem::is_directory(xdg + "/veltragon"));

  const std::string home = temp.File("home");
  EXPECT_EQ(ChooseSettingsFolder(gone, "relative/xdg", home.c_str()), home + "/.config/veltragon");
  EXPECT_EQ(ChooseSettingsFolder(gone, nullptr, nullptr), gone) << "nothing better: the program folder";
}

// Saving tries the program folder first and, when it cannot take files, the
// folder ChooseSettingsFolder reads from, so a failure can name both.
TEST(SettingsFileLocation, SavingTriesTheFolderTheReaderUsesLast) {
  TempFolder temp;
  const std::string program = temp.Path();
  const std::string gone = temp.File("missing/bin");
  const std::string xdg = temp.File("xdg");
  using Folders = std::vector<std::string>;
  EXPECT_EQ(SettingsSaveFolders(program, xdg.c_str(), nullptr), Folders{program});
  EXPECT_EQ(SettingsSaveFolders(gone, xdg.c_str(), nullptr), (Folders{gone, xdg + "/veltragon"}));
  EXPECT_EQ(SettingsSaveFolders(gone, xdg.c_str(), nullptr).back(), ChooseSettingsFolder(gone, xdg.c_str(), nullptr));
  EXPECT_EQ(SettingsSaveFolders(gone, nullptr, nullptr), Folders{gone});
}

}  // namespace
}  // namespace vt::test
