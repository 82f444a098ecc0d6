// Reading any local file without ever waiting on it, the settings file
// among them, and the reasons of a failure in Japanese.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "io/FileBytes.h"
#include "io/SettingsFile.h"
#include "io/SystemErrorText.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

class FileBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vt-file-bytes-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// A pipe opened for reading waits for a writer, a device may never end:
// neither may be opened, let alone read, and the answer comes at once.
TEST_F(FileBytesTest, AnythingButARegularFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  fs::create_symlink(dir_ / "pipe", dir_ / "link-to-pipe");
  for (const fs::path& path : {dir_ / "pipe", dir_ / "folder", dir_ / "link-to-pipe", fs::path("/dev/zero")}) {
    std::string bytes = "stale";
    const FileStatus status = ReadFileBytes(path.string(), bytes);
    EXPECT_EQ(status.fault, FileFault::Access) << path;
    EXPECT_EQ(status.message, "「" + path.string() + "」は普通のファイルではないので,読み込めません。");
    EXPECT_TRUE(bytes.empty());
  }
}

// /proc/kmsg is a regular file whose read waits for the next kernel
// message once the queue is empty; only root may open it.
TEST_F(FileBytesTest, RegularFileWhoseReadWouldWaitFailsInstead) {
  if (::access("/proc/kmsg", R_OK) != 0) GTEST_SKIP() << "/proc/kmsg cannot be read here (not root)";
  std::string bytes;
  const FileStatus status = ReadFileBytes("/proc/kmsg", bytes);
  EXPECT_EQ(status.fault, FileFault::Access);
  EXPECT_NE(status.message.find(SystemErrorText(EAGAIN)), std::string::npos) << status.message;
}

// A capped read takes a file up to the cap and refuses a larger one with a
// reason, leaving nothing read behind.
TEST_F(FileBytesTest, CappedReadRefusesLargerFiles) {
  const std::string path = (dir_ / "small.qx4").string();
  std::ofstream(path, std::ios::binary) << "1\r\n\"PNEW\"\r\n0,0\r\n";
  struct Case {
    std::size_t cap;
    FileFault fault;
  };
  for (const Case& c : {Case{100, FileFault::None}, Case{16, FileFault::None}, Case{15, FileFault::TooLarge},
                        Case{0, FileFault::TooLarge}, Case{kAnySize, FileFault::None}}) {
    std::string bytes = "stale";
    const FileStatus status = ReadFileBytes(path, bytes, c.cap);
    EXPECT_EQ(status.fault, c.fault) << c.cap;
    EXPECT_EQ(bytes, c.fault == FileFault::None ? "1\r\n\"PNEW\"\r\n0,0\r\n" : "") << c.cap;
    if (c.fault == FileFault::TooLarge) EXPECT_NE(status.message.find("大きすぎる"), std::string::npos) << status.message;
  }
  std::ofstream(path, std::ios::binary) << std::string(3 * 1024 * 1024, 'x');
  std::string bytes;
  const FileStatus large = ReadFileBytes(path, bytes, 2 * 1024 * 1024);
  EXPECT_EQ(large.message, "ファイル「" + path + "」は大きすぎる (2 MB を超える) ので,読み込めません。");
  // Anything but a regular file is still refused before its size matters.
  EXPECT_EQ(ReadFileBytes(dir_.string(), bytes, 100).fault, FileFault::Access);
}

TEST_F(FileBytesTest, SettingsReaderRefusesAPipeAndChangesNothing) {
  ASSERT_EQ(::mkfifo(SettingsFilePath(dir_.string()).c_str(), 0600), 0);
  Settings settings;
  settings.delta = 7;
  const SettingsReadResult result = ReadSettingsFile(dir_.string(), settings);
  EXPECT_EQ(result.outcome, SettingsReadResult::Outcome::Unreadable);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].message.find("普通のファイルではない"), std::string::npos) << result.problems[0].message;
  EXPECT_EQ(settings.delta, 7);
}

TEST_F(FileBytesTest, FailedSettingsSaveNamesEachFolderTriedOnce) {
  const std::string missing = (dir_ / "missing").string();
  const std::string blocked = (dir_ / "blocked").string();
  fs::create_directories(fs::path(blocked) / "config_qxwin.txt");  // a folder in the file's place
  const std::string folders[] = {missing, blocked, missing};
  const SettingsWriteResult result = WriteSettingsFile(folders, Settings{}, {"veltragon", 1, 0});
  ASSERT_FALSE(result.ok);
  for (const std::string& folder : {missing, blocked}) {
    const std::size_t first = result.message.find("「" + folder + "」");
    EXPECT_NE(first, std::string::npos) << result.message;
    EXPECT_EQ(result.message.find("「" + folder + "」", first + 1), std::string::npos) << result.message;
  }

  const std::string usable = (dir_ / "usable").string();
  fs::create_directory(usable);
  const std::string withUsable[] = {missing, usable};
  EXPECT_TRUE(WriteSettingsFile(withUsable, Settings{}, {"veltragon", 1, 0}).ok);
  EXPECT_TRUE(fs::is_regular_file(SettingsFilePath(usable)));
}

TEST(SystemErrorText, CommonReasonsAreJapanese) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "ファイルまたはフォルダがありません"},
      {EACCES, "許可されていません"},
      {ENOSPC, "ディスクの空きが足りません"},
      {EROFS, "読み取り専用の場所です"},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(SystemErrorText(error), text) << error;
  EXPECT_NE(SystemErrorText(EPROTO).find(std::to_string(EPROTO)), std::string::npos) << "others keep their number";
}

}  // namespace
}  // namespace vt
