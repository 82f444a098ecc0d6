// Recovery copies: the files of the recovery folder, the background writer
// and keeper, the session keeping a copy after changes and offering it back
// at start-up, and kills in the middle of writing a large copy.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "io/FigureCompare.h"
#include "io/FigureReader.h"
#include "io/FigureWriter.h"
#include "io/FileBytes.h"
#include "session/SessionFixture.h"
#include "session/recovery/RecoveryKeeper.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// Copies (".qx4") in a folder, sorted.
std::vector<std::string> CopiesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".qx4") names.push_back(it->path().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

Figure Triangle() {
  FigureBuilder b;
  const ObjRef a = b.Free(1, 1), c = b.Free(4, 1);
  b.Free(2, 3);
  b.Make("L1", {a, c}, KindLine);
  b.Recompute();
  return b.fig;
}

Figure ReadCopy(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes).ok()) << path;
  FigureReadResult read = ReadFigureBytes(bytes, 500);
  EXPECT_TRUE(read.ok) << path << ": " << read.error;
  return read.figure;
}

std::string RecordedPathOf(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes).ok());
  return RecordedPath(bytes);
}

// A copy left by a window that is gone, recording `figurePath`.
std::string LeaveCopy(const std::string& folder, const Figure& fig, const std::string& figurePath) {
  RecoveryKeeper keeper(folder, {std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
  keeper.Keep(fig, figurePath);
  keeper.Flush();
  return keeper.CopyPath();
}

// --- Files ------------------------------------------------------------------------

TEST(RecoveryFiles, RecordedPathSurvivesAnyBytesAndLeavesAnOrdinaryFigureFile) {
  const Figure fig = Triangle();
  const FigureWriteResult written = WriteFigureBytes(fig);
  ASSERT_TRUE(written.ok);
  for (const std::string& path : {std::string("untitled"), std::string("/home/ユーザー/図 1.qx4"),
                                 std::string("/tmp/a%20b\r\nPATH=/etc/x"), std::string("C:\\x,\"y\""), std::string()}) {
    const std::string bytes = WithRecordedPath(written.bytes, path);
    EXPECT_EQ(RecordedPath(bytes), path);
    const FigureReadResult read = ReadFigureBytes(bytes, 500);
    ASSERT_TRUE(read.ok) << path << ": " << read.error;
    EXPECT_EQ(PersistedDifference(fig, read.figure), "") << path;
  }
  EXPECT_EQ(RecordedPath(written.bytes), "") << "an ordinary figure file records no path";
}

TEST(RecoveryFiles, OnlyCopiesOfEndedWindowsAreClaimedAndLeftoversAreCleared) {
  TempFolder folder;
  const std::string dir = folder.File("recovery");
  fs::create_directories(dir);
  const Figure fig = Triangle();
  // An ended window's copy, older and newer.
  const std::string older = LeaveCopy(dir, fig, "/a.qx4");
  const std::string newer = LeaveCopy(dir, fig, "/b.qx4");
  fs::last_write_time(older, fs::last_write_time(newer) - std::chrono::hours(1));
  // A running window (its lock held) with its copy.
  RecoveryKeeper running(dir, {std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
  running.Keep(fig, "/running.qx4");
  running.Flush();
  // Leftovers of killed windows: a lock without copy, an interrupted write.
  std::ofstream(RecoveryLockPath(dir, "window-1-dead")) << "";
  std::ofstream(dir + "/.window-2-dead.qx4.77-1.tmp") << "half";

  std::vector<OrphanCopy> orphans = ClaimOrphanCopies(dir);
  ASSERT_EQ(orphans.size(), 2u);
  EXPECT_EQ(orphans[0].CopyPath, newer);
  EXPECT_EQ(orphans[1].CopyPath, older);
  EXPECT_TRUE(orphans[0].Lock.Held());
  // Claimed copies are not claimed twice (another window starting now).
  EXPECT_TRUE(ClaimOrphanCopies(dir).empty());
  EXPECT_FALSE(fs::exists(RecoveryLockPath(dir, "window-1-dead")));
  EXPECT_FALSE(fs::exists(dir + "/.window-2-dead.qx4.77-1.tmp"));
  EXPECT_TRUE(fs::exists(running.CopyPath()));

  DiscardCopy(orphans[0]);
  EXPECT_FALSE(fs::exists(newer));
  const std::string aside = SetCopyAside(orphans[1]);
  EXPECT_EQ(aside, older + ".damaged");
  EXPECT_TRUE(fs::exists(aside));
  orphans.clear();
  EXPECT_TRUE(ClaimOrphanCopies(dir).empty()) << "a copy set aside is never offered again";
}

TEST(RecoveryFolder, FollowsTheStateHome) {
  struct Case {
    const char* state;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/s", "/h", "/s/veltragon/recovery"},
      {nullptr, "/h", "/h/.local/state/veltragon/recovery"},
      {"relative", "/h", "/h/.local/state/veltragon/recovery"},
      {nullptr, nullptr, ""},
      {"", "rel", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecoveryFolderFor(c.state, c.home), c.folder) << (c.state ? c.state : "-") << " " << (c.home ? c.home : "-");
}

// --- Keeper ------------------------------------------------------------------------

class RecoveryKeeperTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string dir = folder.File("state/veltragon/recovery");
  RecoveryKeeper keeper{dir, {std::chrono::milliseconds(0), std::chrono::milliseconds(0)}};
};

TEST_F(RecoveryKeeperTest, CopyFollowsChangesSavesAndTheEmptyFigure) {
  ASSERT_TRUE(keeper.Active());
  Figure fig = Triangle();
  keeper.Keep(fig, "/x/tri.qx4");
  keeper.Flush();
  ASSERT_TRUE(fs::exists(keeper.CopyPath()));
  EXPECT_EQ(PersistedDifference(fig, ReadCopy(keeper.CopyPath())), "");
  EXPECT_EQ(RecordedPathOf(keeper.CopyPath()), "/x/tri.qx4");

  keeper.Saved(fig);
  keeper.Flush();
  EXPECT_FALSE(fs::exists(keeper.CopyPath())) << "saved: no copy";
  keeper.Keep(fig, "/x/tri.qx4");
  keeper.Flush();
  EXPECT_FALSE(fs::exists(keeper.CopyPath())) << "unchanged since the save";

  fig.Points[1].X = 7;
  keeper.Keep(fig, "/x/tri.qx4");
  keeper.Flush();
  EXPECT_EQ(ReadCopy(keeper.CopyPath()).Points[1].X, 7);
  fig.Points[1].X = 1;
  keeper.Keep(fig, "/x/tri.qx4");
  keeper.Flush();
  EXPECT_FALSE(fs::exists(keeper.CopyPath())) << "changed back to the saved state";

  fig.Points[2].Y = -3;
  keeper.Keep(fig, "/x/tri.qx4");
  InitFigure(fig, 30);
  keeper.Keep(fig, "/x/tri.qx4");
  keeper.Flush();
  EXPECT_FALSE(fs::exists(keeper.CopyPath())) << "an empty figure removes its copy";
}

TEST_F(RecoveryKeeperTest, EndingKeepsTheCopyOfAChangedFigureAndDropsTheLock) {
  const std::string copy = keeper.CopyPath();
  {
    RecoveryKeeper other(dir);  // the standard timing: the write is still waiting at the end
    other.Keep(Triangle(), "untitled");
  }
  std::vector<std::string> names = NamesIn(dir);
  ASSERT_EQ(names.size(), 2u) << "this keeper's lock and the other's copy";
  const std::vector<std::string> copies = CopiesIn(dir);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(PersistedDifference(Triangle(), ReadCopy(copies[0])), "");
  EXPECT_NE(copies[0], copy);
}

TEST_F(RecoveryKeeperTest, WriteFailuresAreToldOnceAndKeepingGoesOn) {
  Figure fig = Triangle();
  // The copy's place taken by a folder: every replacement fails.
  fs::create_directories(keeper.CopyPath());
  keeper.Keep(fig, "untitled");
  keeper.Flush();
  const std::optional<std::string> fault = keeper.TakeFault();
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->find("復元用の図を書き込めませんでした"), std::string::npos) << *fault;
  fig.Points[1].X = 9;
  keeper.Keep(fig, "untitled");
  keeper.Flush();
  EXPECT_FALSE(keeper.TakeFault().has_value()) << "one message per run";

  fs::remove(keeper.CopyPath());
  fig.Points[1].X = 10;
  keeper.Keep(fig, "untitled");
  keeper.Flush();
  EXPECT_EQ(ReadCopy(keeper.CopyPath()).Points[1].X, 10) << "keeping resumes once the place is free";
}

// Links planted in the recovery folder, at the copy's name or at a lock's
// name, point at files of the user's: the copy replaces the link itself, a
// lock is never taken through one, and the files they point at stay as
// they were.
TEST_F(RecoveryKeeperTest, PlantedLinksAreNeverFollowed) {
  const std::string victim = folder.File("victim.qx4");
  const std::string victimBytes = "the user's own file\r\n";
  std::ofstream(victim, std::ios::binary) << victimBytes;
  fs::create_symlink(victim, keeper.CopyPath());
  Figure fig = Triangle();
  keeper.Keep(fig, "untitled");
  keeper.Flush();
  EXPECT_FALSE(keeper.TakeFault().has_value());
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(victim, bytes).ok());
  EXPECT_EQ(bytes, victimBytes);
  EXPECT_FALSE(fs::is_symlink(keeper.CopyPath()));
  EXPECT_EQ(PersistedDifference(fig, ReadCopy(keeper.CopyPath())), "");

  // A removal takes the link away, not its file.
  fs::remove(keeper.CopyPath());
  fs::create_symlink(victim, keeper.CopyPath());
  InitFigure(fig, 30);
  keeper.Keep(fig, "untitled");
  keeper.Flush();
  EXPECT_TRUE(fs::exists(victim));

  // A lock's name taken by a link: not locked through it, and the file it
  // points at keeps its bytes.
  const std::string planted = RecoveryLockPath(dir, "window-9-planted");
  fs::create_symlink(victim, planted);
  EXPECT_FALSE(RecoveryLock::TryTake(planted).has_value());
  ASSERT_TRUE(ReadFileBytes(victim, bytes).ok());
  EXPECT_EQ(bytes, victimBytes);
}

TEST(RecoveryKeeperFolder, AFolderThatCannotBeMadeIsToldOnceAndNothingElseHappens) {
  TempFolder folder;
  std::ofstream(folder.File("file")) << "x";
  RecoveryKeeper keeper(folder.File("file/recovery"));
  EXPECT_FALSE(keeper.Active());
  const std::optional<std::string> fault = keeper.TakeFault();
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->find("file/recovery"), std::string::npos) << *fault;
  keeper.Keep(Triangle(), "untitled");
  keeper.Flush();
  EXPECT_FALSE(keeper.TakeFault().has_value());
}

// A child process rewrites the copy of a large figure over and over; it is
// killed at random moments of a write: a little after the folder reports
// that a file is being written. What stays must always read whole.
TEST(RecoveryKill, AKillDuringAWriteAlwaysLeavesACopyThatReads) {
  TempFolder folder;
  const std::string dir = folder.File("recovery");
  FigureBuilder b(500);
  for (int i = 0; i < 3000; ++i) b.Free(i * 0.001, -i * 0.002);
  b.Recompute();
  std::mt19937 random(20261213);
  for (int round = 0; round < 12; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      Figure fig = b.fig;
      RecoveryKeeper keeper(dir, {std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
      keeper.Keep(fig, "/big.qx4");
      keeper.Flush();
      if (::write(ready[1], "r", 1) != 1) ::_exit(2);
      for (int step = 1;; ++step) {
        fig.Points[1 + step % 3000].X += 1;
        keeper.Keep(fig, "/big.qx4");
        keeper.Flush();
      }
    }
    ::close(ready[1]);
    char signal = 0;
    const bool started = ::read(ready[0], &signal, 1) == 1;
    ::close(ready[0]);
    // Formatting the figure takes far longer than writing it: the kill
    // waits for the writing to begin.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    const bool watching = watch >= 0 && ::inotify_add_watch(watch, dir.c_str(), IN_CREATE | IN_MODIFY) >= 0;
    pollfd event{watch, POLLIN, 0};
    const bool writing = started && watching && ::poll(&event, 1, 10000) == 1;
    ::usleep(std::uniform_int_distribution<int>(0, 1500)(random));
    ::kill(child, SIGKILL);
    if (watch >= 0) ::close(watch);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(writing) << "round " << round;

    std::vector<OrphanCopy> orphans = ClaimOrphanCopies(dir);
    ASSERT_EQ(orphans.size(), 1u) << "round " << round;
    const Figure read = ReadCopy(orphans[0].CopyPath);
    EXPECT_EQ(read.ObjCount[KindPoint], 3000) << "round " << round;
    EXPECT_EQ(RecordedPathOf(orphans[0].CopyPath), "/big.qx4");
    DiscardCopy(orphans[0]);
    EXPECT_EQ(NamesIn(dir), std::vector<std::string>{}) << "round " << round << ": leftovers cleared";
  }
}

}  // namespace
}  // namespace vt::test
