// Figure files on disk: reading into a figure only when the whole file is
// good, saving through a temporary file, and the start-up file rule.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "io/FigureCompare.h"
#include "io/FigureFile.h"
#include "io/FigureWriter.h"
#include "model/FigureEdit.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Three free points, a line through points 1 and 2, and a number from points 2 and 3, in a figure
// of capacity 30. Points 2 and 3 sit at (4,0) and (0,3), so their distance is 5, which agrees with
// the stored number. Point 1's non-ASCII name puts text conversion into every round trip.
Figure TriangleFigure() {
  Figure fig;
  InitFigure(fig, 30);
  for (int i = 0; i < 3; ++i) AppendStep(fig, "PNEW", {}, {KindPoint});
  AppendStep(fig, "L1", {{KindPoint, 1}, {KindPoint, 2}}, {KindLine});
  AppendStep(fig, "ND2P", {{KindPoint, 2}, {KindPoint, 3}}, {KindNumber});
  fig.Points[1] = {.X = 0, .Y = 0, .chk = -1, .Shape = 2, .Independent = -1, .Name = "頂点"};
  fig.Points[2] = {.X = 4, .Y = 0, .chk = -1, .Shape = 2, .Independent = -1, .Name = "B"};
  fig.Points[3] = {.X = 0, .Y = 3, .chk = -1, .Shape = 2, .Independent = -1, .Name = "C"};
  fig.Numbers[1] = {.Value = 5, .chk = -1, .Name = "BC", .Independent = 0, .Formula = ""};
  return fig;
}

// Reads the whole file in binary mode, so CR LF line ends survive for a byte-for-byte comparison;
// a file that cannot be opened gives an empty string.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the bytes exactly, replacing any earlier contents; the unnamed stream is flushed and
// closed at the end of the statement, before the test goes on.
void Put(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class FigureFileTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes that run side by side apart, and
  // remove_all clears whatever an earlier run with the same id left.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vt-figure-file-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Owner rights are put back on the folder before it is removed, and the error_code forms keep a
  // failure here from throwing out of TearDown.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // Counts every entry directly in the folder, whether file, folder, link or pipe; tests use it to
  // prove that a save left no temporary file.
  int FilesInFolder() const { return static_cast<int>(std::distance(fs::directory_iterator(dir_), {})); }

  fs::path dir_;
};

// The reading figure has capacity 500 while the saved one has 30, so the read must keep the
// receiving figure's capacity; the file on disk must equal WriteFigureBytes output exactly.
TEST_F(FigureFileTest, SavedFigureOpensAgainKeepingTheCapacity) {
  Figure fig = TriangleFigure();
  const FigureFileResult saved = FigFileRW(fig, Path("tri.qx4"), "W");
  ASSERT_TRUE(saved.ok()) << saved.message;
  EXPECT_EQ(Contents(Path("tri.qx4")), WriteFigureBytes(fig).bytes);

  Figure opened;
  InitFigure(opened, 500);
  const FigureFileResult read = FigFileRW(opened, Path("tri.qx4"), "R");
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(PersistedDifference(fig, opened), "");
  EXPECT_EQ(opened.Capacity, 500);
  EXPECT_EQ(FilesInFolder(), 1);  // no temporary file left behind
}

// Sets up one kind of unreadable input per case: a file cut off after its first coordinate pair, a
// file that claims 99999 steps and holds nothing more, a folder, a named pipe and a device.
TEST_F(FigureFileTest, FailedReadsLeaveTheFigureAsItWas) {
  Put(Path("broken.qx4"), "1\r\n\"PNEW\"\r\n0,0\r\n");
  Put(Path("bad-count.qx4"), "99999\r\n");
  fs::create_directory(Path("folder.qx4"));
  ASSERT_EQ(::mkfifo(Path("pipe.qx4").c_str(), 0600), 0);  // opening it for reading would wait for a writer
  struct Case {
    const char* path;
    FileFault fault;
    const char* expected;  // a part of the message
  } cases[] = {
      {"missing.qx4", FileFault::NotFound, "missing.qx4"},
      {"no-such-folder/tri.qx4", FileFault::NotFound, "フォルダ"},
      {"folder.qx4", FileFault::Access, "folder.qx4"},
      {"pipe.qx4", FileFault::Access, "pipe.qx4」は普通のファイルではない"},
      {"/dev/null", FileFault::Access, "は普通のファイルではない"},
      {"broken.qx4", FileFault::Format, "broken.qx4"},
      {"bad-count.qx4", FileFault::Format, "1 行目"},
  };
  // Every case starts from a fresh copy of the same figure, so a failed read in one case cannot
  // hide damage done by another.
  const Figure before = TriangleFigure();
  for (const Case& c : cases) {
    Figure fig = before;
    // Absolute paths such as /dev/null are used as given; the rest name entries in the test
    // folder.
    const std::string path = c.path[0] == '/' ? std::string(c.path) : Path(c.path);
    const FigureFileResult read = FigFileRW(fig, path, "R");
    EXPECT_EQ(read.fault, c.fault) << c.path;
    EXPECT_NE(read.message.find(c.expected), std::string::npos) << c.path << ": " << read.message;
    // An empty difference means that nothing the file format keeps has changed in the figure.
    EXPECT_EQ(PersistedDifference(before, fig), "") << c.path;
    EXPECT_EQ(fig.Capacity, before.Capacity);
  }
}

// The file's mode keeps only read rights, so the save must stop with the ReadOnly fault and its
// fixed message, leaving the old bytes and no temporary file.
TEST_F(FigureFileTest, ReadOnlyFileIsNotOverwritten) {
  Put(Path("kept.qx4"), "old contents");
  fs::permissions(Path("kept.qx4"), fs::perms::owner_read | fs::perms::group_read);
  Figure fig = TriangleFigure();
  const FigureFileResult saved = FigFileRW(fig, Path("kept.qx4"), "W");
  EXPECT_EQ(saved.fault, FileFault::ReadOnly);
  EXPECT_EQ(saved.message, kReadOnlyMessage);
  EXPECT_EQ(Contents(Path("kept.qx4")), "old contents");
  EXPECT_EQ(FilesInFolder(), 1);
}

// A write that fails part-way (here: the file size limit) must not touch the
// previous file, and must not leave its temporary file behind.
TEST_F(FigureFileTest, SaveFailingPartWayKeepsThePreviousFileByteForByte) {
  const std::string previous = "previous figure\r\n";
  Put(Path("tri.qx4"), previous);
  Figure fig = TriangleFigure();

  // The current limit is kept so that it can be put back right after the save.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Ignoring SIGXFSZ makes a write beyond the limit fail with an error instead of ending the test
  // process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // 64 bytes is less than the triangle file needs, so the write stops part-way.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit and the handler are restored straight after this call, before any expectation, so
  // that later writes in the test run are not cut short.
  const FigureFileResult result = FigFileRW(fig, Path("tri.qx4"), "W");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.message.find("tri.qx4"), std::string::npos) << result.message;
  EXPECT_EQ(Contents(Path("tri.qx4")), previous);
  EXPECT_EQ(FilesInFolder(), 1);
}

// Three unusable targets: a path whose folder does not exist, an existing folder that must survive
// as a folder, and the empty path, which is reported as not found.
TEST_F(FigureFileTest, SaveReportsPathsItCannotUse) {
  fs::create_directory(Path("sub"));
  Figure fig = TriangleFigure();
  const FigureFileResult noFolder = FigFileRW(fig, Path("missing/tri.qx4"), "W");
  EXPECT_EQ(noFolder.fault, FileFault::NotFound);
  EXPECT_NE(noFolder.message.find("フォルダ"), std::string::npos);
  const FigureFileResult folder = FigFileRW(fig, Path("sub"), "W");
  EXPECT_EQ(folder.fault, FileFault::Access);
  EXPECT_TRUE(fs::is_directory(Path("sub")));
  EXPECT_EQ(FigFileRW(fig, "", "W").fault, FileFault::NotFound);
}

// Saving through the link must write the target, leave the link a link, and keep the target's mode
// of owner read-write and group read.
TEST_F(FigureFileTest, SaveKeepsPermissionsAndLinks) {
  Put(Path("real.qx4"), "old");
  fs::permissions(Path("real.qx4"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real.qx4", Path("link.qx4"));
  Figure fig = TriangleFigure();
  ASSERT_TRUE(FigFileRW(fig, Path("link.qx4"), "W").ok());
  EXPECT_TRUE(fs::is_symlink(Path("link.qx4")));
  EXPECT_EQ(Contents(Path("real.qx4")), WriteFigureBytes(fig).bytes);
  EXPECT_EQ(fs::status(Path("real.qx4")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// An infinite Y on point 3 has no file form, so the save is refused with a message naming the
// point, its name and the field, and the previous file stays as it was.
TEST_F(FigureFileTest, SaveOfARealWithoutFileFormKeepsThePreviousFile) {
  Put(Path("tri.qx4"), "previous figure\r\n");
  Figure fig = TriangleFigure();
  fig.Points[3].Y = std::numeric_limits<double>::infinity();
  const FigureFileResult saved = FigFileRW(fig, Path("tri.qx4"), "W");
  EXPECT_FALSE(saved.ok());
  EXPECT_NE(saved.message.find("点 3「C」の Y"), std::string::npos) << saved.message;
  EXPECT_EQ(Contents(Path("tri.qx4")), "previous figure\r\n");
  EXPECT_EQ(FilesInFolder(), 1);
}

// A save killed part-way leaves its temporary file; the next save in that
// folder removes it, and nothing that merely looks similar.
TEST_F(FigureFileTest, SaveRemovesTemporariesOfKilledSavesOnly) {
  // The child ends at once; after waitpid has reaped it, its id stands for a process that no
  // longer runs, like that of a killed save.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // from here on no process has this id
  const std::string dead = std::to_string(child);
  const std::string alive = std::to_string(::getpid());
  // The form of an abandoned temporary: a dot, the target's name, a dot, the id of the dead
  // process, a dash, a number and ".tmp".
  const std::string abandoned = ".tri.qx4." + dead + "-1.tmp";
  // Each kept name either departs from that form in one way or belongs to a live process, so none
  // may be removed.
  const std::string kept[] = {
      ".other.qx4." + dead + "-2.tmp.bak",  // not our form
      "tri.qx4." + dead + "-3.tmp",         // not hidden: not ours
      ".tri.qx4." + alive + "-4.tmp",       // its save may still be running
      ".tri.qx4." + dead + "-x.tmp",
      ".tri.qx4.-5.tmp",
      "notes.txt",
  };
  Put(Path(abandoned.c_str()), "half a figure");
  for (const std::string& name : kept) Put(Path(name.c_str()), "keep");
  // A link that has the temporary form must stay a link, and the file it points to must stay too.
  fs::create_symlink("notes.txt", Path((".link.qx4." + dead + "-6.tmp").c_str()));
  const std::string fresh = ".fresh.qx4." + dead + "-7.tmp";  // may be another computer's save in progress
  // Everything already made is dated one hour back, skipping links because last_write_time follows
  // them to their target. The fresh temporary is written afterwards and keeps the current time, so
  // it must survive even though its process id is dead.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& entry : fs::directory_iterator(dir_))
    if (!entry.is_symlink()) fs::last_write_time(entry.path(), old);
  Put(Path(fresh.c_str()), "being written");

  Figure fig = TriangleFigure();
  // This save of tri.qx4 is what clears the folder of abandoned temporaries.
  ASSERT_TRUE(FigFileRW(fig, Path("tri.qx4"), "W").ok());
  EXPECT_FALSE(fs::exists(Path(abandoned.c_str())));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(Path(name.c_str()))) << name;
  EXPECT_TRUE(fs::is_symlink(Path((".link.qx4." + dead + "-6.tmp").c_str())));
  EXPECT_TRUE(fs::exists(Path(fresh.c_str())));
}

// Two kinds of broken link: one into a folder that does not exist, and two links that point at
// each other.
TEST_F(FigureFileTest, SaveThroughALinkWhoseFolderIsMissingLeavesTheLink) {
  fs::create_symlink(dir_ / "gone" / "real.qx4", Path("dangling.qx4"));
  fs::create_symlink("loop-b.qx4", Path("loop-a.qx4"));
  fs::create_symlink("loop-a.qx4", Path("loop-b.qx4"));
  Figure fig = TriangleFigure();

  const FigureFileResult dangling = FigFileRW(fig, Path("dangling.qx4"), "W");
  EXPECT_EQ(dangling.fault, FileFault::NotFound);
  // The message names the missing folder the link leads to, not the link's own folder.
  EXPECT_NE(dangling.message.find((dir_ / "gone").string()), std::string::npos) << dangling.message;
  EXPECT_TRUE(fs::is_symlink(Path("dangling.qx4")));
  EXPECT_EQ(fs::read_symlink(Path("dangling.qx4")), dir_ / "gone" / "real.qx4");

  // The loop gives an Access fault, and a count of three shows that neither save left anything
  // besides the three links.
  EXPECT_EQ(FigFileRW(fig, Path("loop-a.qx4"), "W").fault, FileFault::Access);
  EXPECT_TRUE(fs::is_symlink(Path("loop-a.qx4")));
  EXPECT_EQ(FilesInFolder(), 3);

  // Once the folder is there, the save creates the file the link names.
  fs::create_directory(dir_ / "gone");
  // With the folder in place the same save succeeds, and the link still points where it did.
  ASSERT_TRUE(FigFileRW(fig, Path("dangling.qx4"), "W").ok());
  EXPECT_TRUE(fs::is_symlink(Path("dangling.qx4")));
  EXPECT_EQ(Contents(dir_ / "gone" / "real.qx4"), WriteFigureBytes(fig).bytes);
}

// "é" has no form in the file's code page, so it is replaced; the save still succeeds and reports
// one replaced character.
TEST_F(FigureFileTest, SaveReportsReplacedCharacters) {
  Figure fig = TriangleFigure();
  fig.Points[2].Name.assign("é");
  const FigureFileResult saved = FigFileRW(fig, Path("tri.qx4"), "W");
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.replacedCharacters, 1);
}

// Neither "X" nor the lowercase "r" is a mode, so both calls return success without touching the
// disk, and the folder stays empty.
TEST_F(FigureFileTest, OtherModesDoNothing) {
  Figure fig = TriangleFigure();
  EXPECT_TRUE(FigFileRW(fig, Path("tri.qx4"), "X").ok());
  EXPECT_TRUE(FigFileIO(fig, Path("tri.qx4"), "r", {}).ok());
  EXPECT_EQ(FilesInFolder(), 0);
}

// The labels function counts its calls and names number 1 after the count. The write sees call 1
// before the file is written, the read runs it again afterwards, and the failed read must not run
// it.
TEST_F(FigureFileTest, FigFileIORunsTheLabelsAroundTheFile) {
  int calls = 0;
  auto labels = [&](Figure& f) {
    ++calls;
    f.Numbers[1].Name.assign("label " + std::to_string(calls));
  };
  Figure fig = TriangleFigure();
  ASSERT_TRUE(FigFileIO(fig, Path("tri.qx4"), "W", labels).ok());
  // The number's text is saved as name, "@", formula; here the formula is empty.
  EXPECT_NE(Contents(Path("tri.qx4")).find("\"label 1@\""), std::string::npos);

  Figure opened;
  InitFigure(opened, 30);
  ASSERT_TRUE(FigFileIO(opened, Path("tri.qx4"), "R", labels).ok());
  EXPECT_EQ(opened.Numbers[1].Name.view(), "label 2");  // rebuilt after the read

  EXPECT_FALSE(FigFileIO(opened, Path("missing.qx4"), "R", labels).ok());
  EXPECT_EQ(calls, 2);  // not after a failed read
}

// Blanks and quotes around the path are dropped, even when only one side has a quote. The result
// is empty unless the path names an existing regular file, which the other name, the folder and
// the pipe do not.
TEST_F(FigureFileTest, StartupFileMayBeQuoted) {
  Put(Path("my figure.qx4"), "0");
  ASSERT_EQ(::mkfifo(Path("pipe.qx4").c_str(), 0600), 0);
  const std::string path = Path("my figure.qx4");
  const std::pair<std::string, std::string> cases[] = {
      {path, path},
      {"  \"" + path + "\"  ", path},
      {path + "\"", path},
      {"\"" + path, path},
      {"", ""},
      {"\"\"", ""},
      {Path("other.qx4"), ""},
      {dir_.string(), ""},
      {Path("pipe.qx4"), ""},
  };
  for (const auto& [commandLine, expected] : cases) EXPECT_EQ(StartupFigurePath(commandLine), expected) << commandLine;
}

}  // namespace
}  // namespace vt
