/*
 * Checks the settings file in three layers. SettingsFileText turns Settings into CRLF lines of
 * "key = value". ReadSettingsText parses such text into a Settings, setting only the keys it
 * accepts and returning problems with line numbers. WriteSettingsFile and ReadSettingsFile store
 * and load that text in code page 932, as a config_qxwin.txt file in a folder. The SettingsFolder
 * fixture gives each file test its own temporary folder, and counts the folder's entries to show
 * that no temporary file is left after a save.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "io/SettingsFile.h"
#include "io/ShiftJis.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Program name and version written into each settings file by these tests.
const ProgramInfo kProgram{"veltragon", 1, 0};

// Returns the file's bytes unchanged, with no line-end translation.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Each test gets a fresh, uniquely named folder from mkdtemp, removed afterwards.
class SettingsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vt-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The settings file's fixed name inside the folder.
  fs::path File() const { return folder_ / "config_qxwin.txt"; }
  int EntriesInFolder() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  fs::path folder_;
};

// Every field set here differs from the standard value shown in StandardValuesGiveTheseLines. A
// round trip that drops any of these keys therefore fails the equality check.
Settings Unusual() {
  Settings s;
  s.delta = 7;
  s.DeltaVar = 0.25;
  s.ColorStrength = 128;
  s.NotChrDisp = kTrue;
  s.axissw = kTrue;
  s.AxisColor = RgbColor(10, 20, 30);
  s.DrawWidth = 3;
  s.FontSize = 10.25f;
  s.KetaDecimal = 5;
  s.BackColor = kWhiteColor;
  s.PrintWhite = kFalse;
  s.PdfWhite = kFalse;
  s.ImageWhite = kTrue;
  s.CopyWhite = kTrue;
  s.PictureList = kFalse;
  return s;
}

TEST(SettingsFileText, StandardValuesGiveTheseLines) {
  // Each value has a space after '=' and after the number, but a negative number follows '='
  // directly. 0.5 is written as ".5", and the App line has no space after '='.
  EXPECT_EQ(SettingsFileText(Settings{}, kProgram),
            "App =veltragon\r\n"
            "AppMajor = 1 \r\n"
            "AppMinor = 0 \r\n"
            "delta = 10 \r\n"
            "deltavar = .5 \r\n"
            "ColorStrength = 255 \r\n"
            "NotChrDisp = 0 \r\n"
            "axissw = 0 \r\n"
            "AxisColor = 11184810 \r\n"
            "QXwin.DrawWidth = 1 \r\n"
            "QXwin.FontSize = 9 \r\n"
            "KetaDecimal = 2 \r\n"
            "QXwin.BackColor =-2147483633 \r\n"
            "Picture.PrintWhite =-1 \r\n"
            "Picture.PdfWhite =-1 \r\n"
            "Picture.ImageWhite = 0 \r\n"
            "Picture.CopyWhite = 0 \r\n"
            "Picture.NumberList =-1 \r\n");
}

TEST(SettingsFileText, NumbersInPrintForm) {
  Settings s = Unusual();
  s.FontSize = 10.1f;  // 7 digits: the float's own value, not 10.1000003814697
  const std::string text = SettingsFileText(s, kProgram);
  // Each line is sought with CRLF on both sides, so only a whole line matches. AxisColor for
  // RgbColor(10, 20, 30) is 10 + 20·256 + 30·65536 = 1971210.
  for (const char* line : {"\r\ndeltavar = .25 \r\n", "\r\nNotChrDisp =-1 \r\n", "\r\nQXwin.FontSize = 10.1 \r\n",
                           "\r\nQXwin.BackColor = 16777215 \r\n", "\r\nAxisColor = 1971210 \r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(SettingsFileText, ProgramNameCannotStartALine) {
  // The CR and LF in the name are dropped, so "delta = 60" stays inside the App line.
  const std::string text = SettingsFileText(Settings{}, {"evil\r\ndelta = 60", 1, 0});
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "App =evildelta = 60");
  Settings read;
  EXPECT_TRUE(ReadSettingsText(*Utf8ToCp932(text), read).problems.empty());
  // delta keeps its standard 10, so no injected key took effect.
  EXPECT_EQ(read.delta, 10);
}

TEST(ReadSettingsText, KeysIgnoreCaseAndBlanks) {
  Settings s;
  // Key case and blanks around keys do not matter, tabs included. An unknown key and an empty line
  // give no problem.
  const auto result = ReadSettingsText(
      "App =whatever\r\nAppMajor = 9\r\nDELTAVAR= 0.25\r\n  Delta   =  7\r\nqxwin.fontsize=12\r\n"
      "\taxisSW\t= -1\r\nUnknown = 5\r\n\r\nQXWIN.BACKCOLOR = 16777215\r\n",
      s);
  EXPECT_EQ(result.outcome, SettingsReadResult::Outcome::Read);
  EXPECT_TRUE(result.problems.empty());
  EXPECT_EQ(s.DeltaVar, 0.25);
  EXPECT_EQ(s.delta, 7);
  EXPECT_EQ(s.FontSize, 12.0f);
  EXPECT_EQ(s.axissw, -1);
  EXPECT_EQ(s.BackColor, kWhiteColor);
}

TEST(ReadSettingsText, IntegersAreRoundedToTheNearest) {
  // Halves go to the even neighbour: 6.5 gives 6, 7.5 gives 8. Blanks are trimmed and an exponent
  // is accepted.
  const std::pair<const char*, int> cases[] = {{"7.4", 7}, {"7.6", 8}, {"6.5", 6}, {"7.5", 8}, {" 1E1 ", 10}};
  for (auto [text, expected] : cases) {
    Settings s;
    ReadSettingsText(std::string("delta =") + text + "\r\n", s);
    EXPECT_EQ(s.delta, expected) << text;
  }
}

TEST(ReadSettingsText, BadValuesKeepTheSettingAndAreReported) {
  // Each line has an unparseable value, a missing or doubled value, or a number outside what its
  // key takes.
  const char* lines[] = {
      "delta = abc",           "delta",                     "delta = 1 2",
      "delta = 61",            "delta = -1",                "delta = 99999",
      "deltavar = -0.5",       "deltavar = 1E+400",         "deltavar = 100.5",
      "ColorStrength = 256",   "NotChrDisp = 40000",        "AxisColor = 16777216",
      "AxisColor = -1",        "QXwin.BackColor = -2147483632", "QXwin.BackColor = 2147483663",
      "QXwin.DrawWidth = 0",   "QXwin.DrawWidth = 11",      "QXwin.FontSize = 5",
      "QXwin.FontSize = nan",  "KetaDecimal = 21",          "KetaDecimal = -1",
  };
  for (const char* line : lines) {
    Settings s;
    const auto result = ReadSettingsText(std::string(line) + "\r\n", s);
    // A refused value leaves every field at its standard value.
    EXPECT_EQ(s, Settings{}) << line;
    ASSERT_EQ(result.problems.size(), 1u) << line;
    EXPECT_EQ(result.problems[0].line, 1) << line;
    EXPECT_NE(result.problems[0].message.find("1 行目"), std::string::npos) << result.problems[0].message;
  }
}

TEST(ReadSettingsText, ReadsTheGoodLinesAroundBadOnes) {
  Settings s;
  // LF and lone CR line ends as well; an undecodable byte pair on line 3.
  const auto result = ReadSettingsText("delta = 20\nKetaDecimal = x\rApp =\x81\nColorStrength = 100", s);
  EXPECT_EQ(s.delta, 20);
  EXPECT_EQ(s.ColorStrength, 100);
  // The refused KetaDecimal keeps its standard 2.
  EXPECT_EQ(s.KetaDecimal, 2);
  ASSERT_EQ(result.problems.size(), 2u);
  EXPECT_EQ(result.problems[0].line, 2);
  EXPECT_EQ(result.problems[1].line, 3);
}

TEST(ReadSettingsText, EmptyFileChangesNothing) {
  Settings s = Unusual();
  const auto result = ReadSettingsText("", s);
  EXPECT_EQ(s, Unusual());
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].line, 0);
}

TEST(ReadSettingsText, LongValueIsQuotedShortened) {
  Settings s;
  const auto result = ReadSettingsText("delta = " + std::string(5000, 'x'), s);
  ASSERT_EQ(result.problems.size(), 1u);
  // The 5000-character value is shortened in the message, which stays under 300 bytes.
  EXPECT_LT(result.problems[0].message.size(), 300u);
}

TEST_F(SettingsFolder, SavingAndReadingBackRestoresEverySetting) {
  ASSERT_TRUE(WriteSettingsFile(folder_.string(), Unusual(), kProgram).ok);
  // The saved bytes are exactly the text converted to code page 932.
  EXPECT_EQ(ReadBytes(File()), *Utf8ToCp932(SettingsFileText(Unusual(), kProgram)));
  // Starting from start-up values shows that every field comes from the file.
  Settings read = StartUpSettings();
  const auto result = ReadSettingsFile(folder_.string(), read);
  EXPECT_EQ(result.outcome, SettingsReadResult::Outcome::Read);
  EXPECT_TRUE(result.problems.empty());
  EXPECT_EQ(read, Unusual());
}

TEST_F(SettingsFolder, StartUpZerosReadBack) {
  // A file without keys leaves the start-up zeros; saving them must not
  // make a file the reader refuses.
  ASSERT_TRUE(WriteSettingsFile(folder_.string(), StartUpSettings(), kProgram).ok);
  Settings read;
  EXPECT_TRUE(ReadSettingsFile(folder_.string(), read).problems.empty());
  EXPECT_EQ(read, StartUpSettings());
}

TEST_F(SettingsFolder, JapaneseProgramNameIsWrittenInCodePage932) {
  ASSERT_TRUE(WriteSettingsFile(folder_.string(), Settings{}, {"作図", 1, 0}).ok);
  const std::string bytes = ReadBytes(File());
  // "App =" followed by the name's four code page 932 bytes, with no UTF-8.
  EXPECT_EQ(bytes.substr(0, 9), "App =\x8D\xEC\x90\x7D");
  Settings read = StartUpSettings();
  EXPECT_TRUE(ReadSettingsFile(folder_.string(), read).problems.empty());
  // The program name does not land in Settings, so the result equals the standard values.
  EXPECT_EQ(read, Settings{});
}

TEST_F(SettingsFolder, MissingFileGivesTheStandardValues) {
  Settings s = StartUpSettings();
  // A missing file is not a problem: the outcome is Missing and all fields take the standard
  // values.
  const auto result = ReadSettingsFile(folder_.string(), s);
  EXPECT_EQ(result.outcome, SettingsReadResult::Outcome::Missing);
  EXPECT_TRUE(result.problems.empty());
  EXPECT_EQ(s, Settings{});
}

TEST_F(SettingsFolder, MissingKeysKeepTheirValues) {
  WriteBytes(File(), "delta = 5\r\n");
  Settings s = StartUpSettings();
  // Unlike a missing file, a file that is present changes only the keys it holds.
  ReadSettingsFile(folder_.string(), s);
  Settings expected = StartUpSettings();
  expected.delta = 5;
  EXPECT_EQ(s, expected);
}

TEST_F(SettingsFolder, UnreadableFileChangesNothing) {
  // A folder where the file should be makes it unreadable.
  fs::create_directory(File());
  Settings s = Unusual();
  const auto result = ReadSettingsFile(folder_.string(), s);
  EXPECT_EQ(result.outcome, SettingsReadResult::Outcome::Unreadable);
  ASSERT_EQ(result.problems.size(), 1u);
  // An unreadable file gives one problem and keeps every value from before.
  EXPECT_EQ(s, Unusual());
}

TEST_F(SettingsFolder, SaveReplacesTheOldFileAndKeepsItsPermissions) {
  WriteBytes(File(), "old content that is longer than nothing\r\n");
  ::chmod(File().c_str(), 0640);
  ASSERT_TRUE(WriteSettingsFile(folder_.string(), Settings{}, kProgram).ok);
  // The text is all ASCII, so the UTF-8 text equals the saved bytes.
  EXPECT_EQ(ReadBytes(File()), SettingsFileText(Settings{}, kProgram));
  // The old file's 0640 mode carries over to the new file.
  EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntriesInFolder(), 1);  // no temporary file left behind
}

TEST_F(SettingsFolder, FailedSaveLeavesTheOldFileByteIdentical) {
  ASSERT_TRUE(WriteSettingsFile(folder_.string(), Settings{}, kProgram).ok);
  const std::string before = ReadBytes(File());

  // Make every write beyond 16 bytes fail, as a full disk would.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit tiny = old;
  tiny.rlim_cur = 16;
  // SIGXFSZ is ignored before the limit is set, so an oversized write fails with an error instead
  // of ending the test process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const SettingsWriteResult result = WriteSettingsFile(folder_.string(), Unusual(), kProgram);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(result.ok);
  // The failure message names the settings file.
  EXPECT_NE(result.message.find("config_qxwin.txt"), std::string::npos) << result.message;
  // The old file keeps its exact bytes, so the new text did not overwrite it in place.
  EXPECT_EQ(ReadBytes(File()), before);
  EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(SettingsFolder, ReadOnlyFileIsNotReplaced) {
  WriteBytes(File(), "delta = 5\r\n");
  ::chmod(File().c_str(), 0444);
  // A 0444 file is refused with a read-only message, and its content stays as it was.
  const SettingsWriteResult result = WriteSettingsFile(folder_.string(), Settings{}, kProgram);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("読み取り専用"), std::string::npos) << result.message;
  EXPECT_EQ(ReadBytes(File()), "delta = 5\r\n");
  EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(SettingsFolder, SaveOverAFolderFailsAndCleansUp) {
  fs::create_directory(File());
  const SettingsWriteResult result = WriteSettingsFile(folder_.string(), Settings{}, kProgram);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.message.empty());
  // The folder in the file's place survives, and no other entry is left beside it.
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(SettingsFolder, SaveIntoAMissingFolderFails) {
  const SettingsWriteResult result = WriteSettingsFile((folder_ / "nowhere").string(), Settings{}, kProgram);
  EXPECT_FALSE(result.ok);
  // The message names the folder that does not exist.
  EXPECT_NE(result.message.find("nowhere"), std::string::npos) << result.message;
}

}  // namespace
}  // namespace vt
