// The session's recovery copy: written after changes (construction, Undo,
// a drag when the button is released), not needed after a save, an open, or
// once the figure is empty, and offered back at the next start.
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "io/FigureCompare.h"
#include "io/FigureReader.h"
#include "io/FigureWriter.h"
#include "io/FileBytes.h"
#include "numbers/Labels.h"
#include "session/SessionFixture.h"
#include "session/recovery/RecoveryKeeper.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// The question the host is expected to get at start when a copy of an ended window is found.
constexpr std::string_view kQuestion = "図の復元: 前回保存されなかった図があります。復元しますか。";

// A window's session over a scripted host that keeps recovery copies.
class Rig {
 public:
  // The host works in a temporary folder and keeps copies in state/recovery under it, so each Rig
  // has its own recovery folder unless a test points two hosts at one.
  Rig() : host(folder.Path()), session(host) { host.recoveryFolder = folder.File("state/recovery"); }

  // The window area is 601 by 401; a non-empty command line names a file to open.
  void Start(std::string_view commandLine = {}) { session.Start(601, 401, commandLine); }

  std::string WriteTriangleFile(std::string_view name) {
    const std::string path = folder.File(name);
    Figure fig = Triangle();
    EXPECT_TRUE(FigFileIO(fig, path, "W", {}).ok());
    return path;
  }

  i16 Mode() const { return CurrentMode(session.Modes()); }
  void Press(double x, double y) { session.MouseDown(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }

  // Enters the free point mode, presses once per position, then Escape returns to the standard
  // mode; both mode changes are asserted.
  void PlacePoints(std::initializer_list<std::pair<double, double>> at) {
    session.MenuCommand("mnuPnewFreeP");
    ASSERT_EQ(Mode(), ModeAddFreePoint);
    for (auto [x, y] : at) Press(x, y);
    session.KeyDown(KeyEscape, 0);
    ASSERT_EQ(Mode(), ModeStandard);
  }

  // FlushRecovery first puts any pending copy on disk; only .qx4 files are listed, so .damaged
  // files are left out, and a folder that does not exist gives an empty list through the error
  // code instead of throwing.
  std::vector<std::string> Copies() {
    session.FlushRecovery();
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(host.recoveryFolder, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".qx4") names.push_back(it->path().string());
    return names;
  }

  // The one copy there is, read; fails the test when there is not exactly one.
  Figure OnlyCopy(std::string* recordedPath = nullptr) {
    const std::vector<std::string> copies = Copies();
    EXPECT_EQ(copies.size(), 1u);
    // After the failed EXPECT an empty Figure is returned so the caller's checks fail instead of
    // reading a missing file.
    if (copies.size() != 1) return {};
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(copies[0], bytes).ok());
    if (recordedPath) *recordedPath = RecordedPath(bytes);
    FigureReadResult read = ReadFigureBytes(bytes, 500);
    EXPECT_TRUE(read.ok) << read.error;
    return read.figure;
  }

  // A copy left by an ended window.
  std::string LeaveCopy(const Figure& fig, const std::string& figurePath) {
    // Zero delays make Keep and Flush write at once; the copy stays on disk after the keeper goes,
    // as the tests that offer it at start rely on.
    RecoveryKeeper keeper(host.recoveryFolder, {std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
    keeper.Keep(fig, figurePath);
    keeper.Flush();
    return keeper.CopyPath();
  }

  // Three free points at (1, 1), (4, 1) and (2, 3) and the line through the first two.
  static Figure Triangle() {
    FigureBuilder b;
    const ObjRef a = b.Free(1, 1), c = b.Free(4, 1);
    b.Free(2, 3);
    b.Make("L1", {a, c}, KindLine);
    b.Recompute();
    BuildLabels(b.fig);
    return b.fig;
  }

  TempFolder folder;
  ScriptedHost host;
  Session session;
};

// Tests reach Rig's members directly; the looping tests still build a Rig per case for a fresh
// folder.
class SessionRecovery : public ::testing::Test, public Rig {};

TEST_F(SessionRecovery, CopyFollowsConstructionUndoAndDrags) {
  Start();
  EXPECT_TRUE(Copies().empty()) << "nothing to keep yet";
  PlacePoints({{1, 1}, {4, 1}, {2, 3}});
  std::string path;
  EXPECT_EQ(PersistedDifference(OnlyCopy(&path), session.figure()), "");
  EXPECT_EQ(path, "untitled");

  // Undo takes back the third point, so the copy is rewritten with two points.
  session.MenuCommand("mnuCundo");
  EXPECT_EQ(OnlyCopy().ObjCount[KindPoint], 2);

  // A drag is kept when the button is released.
  Press(4, 1);
  Press(4, 1);
  Press(4, 1);
  ASSERT_EQ(Mode(), ModeDeform);
  session.MouseMove(ButtonLeft, 0, {6, 5});
  session.MouseUp(ButtonLeft, 0, {6, 5});
  // The copy holds the position (6, 5) where the button was released.
  const Figure dragged = OnlyCopy();
  EXPECT_FLOAT_EQ(dragged.Points[2].X, 6);
  EXPECT_FLOAT_EQ(dragged.Points[2].Y, 5);
  // ... and a step by a key at once.
  session.KeyDown(KeyRight, 0);
  // After one arrow key the copy already equals the session's figure, with no release needed.
  EXPECT_EQ(PersistedDifference(OnlyCopy(), session.figure()), "");
  EXPECT_TRUE(host.messages.empty());
}

// Each case starts with two points and one copy; after a save, or after undoing both points, no
// copy may remain and no message be shown.
TEST_F(SessionRecovery, NoCopyOnceTheFigureIsOnFileOrEmpty) {
  struct Case {
    const char* name;
    std::function<void(Rig&)> act;
  };
  const Case cases[] = {
      {"saved",
       [](Rig& t) {
         t.host.saveAnswers.push_back(t.folder.File("saved.qx4"));
         t.session.MenuCommand("mnuSave");
         t.session.KeyDown(KeyEscape, 0);  // a redraw finds nothing new
       }},
      {"undone to nothing",
       [](Rig& t) {
         for (int i = 0; i < 2; ++i) t.session.MenuCommand("mnuCundo");
       }},
  };
  // A new Rig per case keeps one case's copies out of the next one's folder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig t;
    t.Start();
    t.PlacePoints({{1, 1}, {4, 1}});
    ASSERT_EQ(t.Copies().size(), 1u);
    c.act(t);
    EXPECT_TRUE(t.Copies().empty());
    EXPECT_TRUE(t.host.messages.empty());
  }
}

// Placing a new point along its line (mode 30) moves it over a figure with
// no half-built step, as a drag does: the copy follows each press.
TEST_F(SessionRecovery, CopyFollowsPlacingABoundPoint) {
  // The figure comes from a file, so there is no copy until a press places the new point; Enter
  // takes the line y = 1, and the press at (2.5, 4) lands the point at (2.5, 1), which the copy
  // holds as its fourth point.
  Start(WriteTriangleFile("tri.qx4"));
  EXPECT_TRUE(Copies().empty());
  session.MenuCommand("mnuPboundL");
  session.KeyDown(KeyEnter, 0);  // the only line, y = 1
  ASSERT_EQ(Mode(), ModeSetPointPosition);
  Press(2.5, 4);
  session.MouseUp(ButtonLeft, 0, {2.5, 4});
  ASSERT_EQ(Mode(), ModeSetPointPosition);
  const Figure copy = OnlyCopy();
  ASSERT_EQ(copy.ObjCount[KindPoint], 4);
  EXPECT_NEAR(copy.Points[4].X, 2.5, 1e-6);
  EXPECT_NEAR(copy.Points[4].Y, 1, 1e-6);
}

// After a save the next change is kept with the saved path recorded in the copy, while the file
// itself, read back, still has one point.
TEST_F(SessionRecovery, ChangeAfterASaveIsKeptWithTheSavedPath) {
  Start();
  PlacePoints({{1, 1}});
  const std::string saved = folder.File("one.qx4");
  host.saveAnswers.push_back(saved);
  session.MenuCommand("mnuSave");
  PlacePoints({{2, 2}});
  std::string path;
  EXPECT_EQ(OnlyCopy(&path).ObjCount[KindPoint], 2);
  EXPECT_EQ(path, saved);
  Figure onFile;
  InitFigure(onFile, 500);
  ASSERT_TRUE(FigFileRW(onFile, saved, "R").ok());
  EXPECT_EQ(onFile.ObjCount[KindPoint], 1) << "the copy never goes into the user's file";
}

// Yes loads the triangle under its recorded path, writes a fresh copy and removes the old one; no
// starts empty and removes the old copy; closing without an answer starts empty and leaves the old
// copy for a later start.
TEST_F(SessionRecovery, CopyOfAnEndedWindowIsOfferedAtStart) {
  struct Case {
    const char* name;
    std::optional<bool> answer;
    std::string recordedPath;
  };
  const Case cases[] = {
      {"yes", true, "/x/tri.qx4"},
      {"yes, untitled", true, "untitled"},
      {"no", false, "/x/tri.qx4"},
      {"closed without an answer", std::nullopt, "/x/tri.qx4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig t;
    const std::string old = t.LeaveCopy(Triangle(), c.recordedPath);
    t.host.yesNoAnswers.push_back(c.answer);
    t.Start();
    EXPECT_EQ(t.host.questions, std::vector<std::string>{std::string(kQuestion)});
    EXPECT_EQ(CurrentMode(t.session.Modes()), ModeStandard);
    // Comparing the optional with true holds only when an answer exists and is yes.
    if (c.answer == true) {
      EXPECT_EQ(PersistedDifference(t.session.figure(), Triangle(), RealMatch::AsWritten), "");
      // The caption and the panel show only the file name, so /x/tri.qx4 appears as tri.qx4.
      const std::string name = c.recordedPath == "untitled" ? "untitled" : "tri.qx4";
      EXPECT_EQ(t.session.FigurePath(), c.recordedPath);
      EXPECT_EQ(t.host.caption, "[" + name + "] Veltragon / Win 1.0.6");
      EXPECT_EQ(t.host.panels[2], name);
      // Still unsaved: the window keeps a copy of its own, the old one goes.
      std::string path;
      EXPECT_EQ(PersistedDifference(t.OnlyCopy(&path), Triangle(), RealMatch::AsWritten), "");
      EXPECT_EQ(path, c.recordedPath);
      EXPECT_FALSE(fs::exists(old));
    } else {
      EXPECT_EQ(t.session.figure().StepCount, 0);
      EXPECT_EQ(t.host.caption, "[untitled] Veltragon / Win 1.0.6");
      EXPECT_EQ(fs::exists(old), !c.answer.has_value());
    }
    EXPECT_TRUE(t.host.messages.empty());
  }
}

// A file on the command line skips the offer and leaves the ended window's copy in place; a second
// window started without a file asks once, and its answer no removes only that copy, not the one
// of the keeper still alive in this scope.
TEST_F(SessionRecovery, NotOfferedWithAFileOnTheCommandLineOrWhileItsWindowRuns) {
  const std::string old = LeaveCopy(Triangle(), "/x/tri.qx4");
  RecoveryKeeper running(host.recoveryFolder, {std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
  running.Keep(Triangle(), "/x/running.qx4");
  running.Flush();

  const std::string file = WriteTriangleFile("named.qx4");
  Start(file);
  EXPECT_TRUE(host.questions.empty());
  EXPECT_EQ(session.FigurePath(), file);
  EXPECT_TRUE(fs::exists(old));

  Rig second;
  second.host.recoveryFolder = host.recoveryFolder;
  second.host.yesNoAnswers.push_back(false);
  second.Start();
  EXPECT_EQ(second.host.questions.size(), 1u) << "only the ended window's copy";
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(running.CopyPath()));
}

// A copy the reader rejects is renamed with .damaged appended, the message names the new path, no
// question is asked and nothing of it is loaded.
TEST_F(SessionRecovery, UnreadableCopyIsSetAsideWithAMessage) {
  fs::create_directories(host.recoveryFolder);
  const std::string bad = host.recoveryFolder + "/window-1-dead.qx4";
  std::ofstream(bad, std::ios::binary) << "2\r\n\"PNEW\"\r\n";
  Start();
  EXPECT_TRUE(host.questions.empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find(bad + ".damaged"), std::string::npos) << host.messages[0];
  EXPECT_TRUE(fs::exists(bad + ".damaged"));
  EXPECT_FALSE(fs::exists(bad));
  EXPECT_EQ(session.figure().StepCount, 0) << "nothing of it is loaded";
}

// Many copies of ended windows, with few file handles to spare: the newest
// is offered and loads, the copies beyond the newest few stay where they
// are with a message, and none is taken for damaged.
TEST_F(SessionRecovery, ManyCopiesOfferTheNewestAndKeepTheRest) {
  // Lowers the soft limit on open files for its lifetime, never above the current one, and
  // restores the saved limit when destroyed.
  struct HandleLimit {
    explicit HandleLimit(rlim_t most) {
      ::getrlimit(RLIMIT_NOFILE, &saved);
      rlimit lower = saved;
      lower.rlim_cur = std::min<rlim_t>(most, saved.rlim_cur);
      ::setrlimit(RLIMIT_NOFILE, &lower);
    }
    ~HandleLimit() { ::setrlimit(RLIMIT_NOFILE, &saved); }
    rlimit saved{};
  };
  // All copies hold the triangle; only the one at index 550 records /x/newest.qx4 and is dated
  // now, the others are 1 + i minutes older, so the newest is found by date and not by name or
  // order.
  constexpr int kCopies = 1100;
  fs::create_directories(host.recoveryFolder);
  const FigureWriteResult written = WriteFigureBytes(Triangle());
  ASSERT_TRUE(written.ok);
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < kCopies; ++i) {
    const bool newest = i == kCopies / 2;
    const std::string path = host.recoveryFolder + "/window-" + std::to_string(10000 + i) + "-1.qx4";
    std::ofstream(path, std::ios::binary) << WithRecordedPath(written.bytes, newest ? "/x/newest.qx4" : "/x/older.qx4");
    fs::last_write_time(path, now - std::chrono::minutes(newest ? 0 : 1 + i));
  }
  host.yesNoAnswers.push_back(true);
  {
    // The limit holds only while Start scans the folder; the block ends before the checks.
    const HandleLimit limit(128);
    Start();
  }
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(session.FigurePath(), "/x/newest.qx4");
  EXPECT_EQ(PersistedDifference(session.figure(), Triangle(), RealMatch::AsWritten), "");
  ASSERT_EQ(host.messages.size(), 1u);
  // The message counts the copies left where they are: kCopies minus kMostClaimedCopies.
  EXPECT_NE(host.messages[0].find(std::to_string(kCopies - kMostClaimedCopies) + " 個"), std::string::npos)
      << host.messages[0];
  int copies = 0, damaged = 0;
  for (const auto& entry : fs::directory_iterator(host.recoveryFolder)) {
    copies += entry.path().extension() == ".qx4";
    damaged += entry.path().extension() == ".damaged";
  }
  EXPECT_EQ(damaged, 0);
  session.FlushRecovery();
  // The files were counted before the flush; at least kCopies - 1 .qx4 files remain, so at most
  // one old copy was removed.
  EXPECT_GE(copies, kCopies - 1);
}

// A plain file stands where a folder in the path must be, so copies can't be written: one message
// at start, and placing and undoing points then work without another message.
TEST_F(SessionRecovery, FolderThatCannotBeWrittenIsToldOnceAndWorkGoesOn) {
  std::ofstream(folder.File("file")) << "x";
  host.recoveryFolder = folder.File("file/recovery");
  Start();
  EXPECT_EQ(host.messages.size(), 1u);
  PlacePoints({{1, 1}, {4, 1}});
  session.MenuCommand("mnuCundo");
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 1);
  EXPECT_EQ(host.messages.size(), 1u);
}

}  // namespace
}  // namespace vt::test
