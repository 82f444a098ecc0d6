// Replacing the whole figure: New, Open and a figure link ask before they
// replace unsaved work, the replaced figure's recovery copy survives every
// answer, and an opened figure is framed so that all of it is visible.
#include <filesystem>
#include <memory>

#include "io/FigureReader.h"
#include "io/FileBytes.h"
#include "model/TextHelpers.h"
#include "session/SessionFixture.h"
#include "session/ViewFraming.h"
#include "session/dialogs/NewConstchk.h"
#include "session/recovery/RecoveryFiles.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// One window over a recovery folder that outlives it.
class Window {
 public:
  // `restore`: the answer to the offer of a recovery copy at the start.
  explicit Window(const std::string& recoveryFolder, std::optional<bool> restore = std::nullopt)
      : host(folder.Path()), session(host) {
    host.recoveryFolder = recoveryFolder;
    host.yesNoAnswers.push_back(restore);
    session.Start(601, 401, {});
  }

  // The current mode is the entry on top of the session's mode stack.
  i16 Mode() const { return CurrentMode(session.Modes()); }

  // Enters free-point mode, clicks once per world position, then leaves with Escape. An ASSERT
  // failing here returns only from this helper, so the calling test goes on with whatever mode is
  // left.
  void PlacePoints(std::initializer_list<std::pair<float, float>> at) {
    session.MenuCommand("mnuPnewFreeP");
    ASSERT_EQ(Mode(), ModeAddFreePoint);
    for (auto [x, y] : at) session.MouseDown(ButtonLeft, 0, {x, y});
    session.KeyDown(KeyEscape, 0);
    ASSERT_EQ(Mode(), ModeStandard);
  }

  // Declaration order matters: folder is built first so host can take folder.Path() in the
  // initialiser list, and session is built last from host. Destruction runs in reverse, so the
  // session ends before its host and folder.
  TempFolder folder;
  ScriptedHost host;
  Session session;
};

// The figure files in a recovery folder, each read back.
std::vector<Figure> CopiesIn(const std::string& recoveryFolder) {
  // Reads every .qx4 file in the folder and skips any other file.
  std::vector<Figure> copies;
  std::error_code ec;
  // The error_code overloads make a folder that was never created give an empty list instead of
  // throwing. The default-constructed `end` is the end iterator.
  for (fs::directory_iterator it(recoveryFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".qx4") continue;
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(it->path().string(), bytes).ok());
    FigureReadResult read = ReadFigureBytes(bytes, 500);
    // Read failures are EXPECTs, so the loop still goes on to the remaining files.
    EXPECT_TRUE(read.ok) << read.error;
    copies.push_back(std::move(read.figure));
  }
  return copies;
}

// Writes a triangle with a line through its first two corners to tri.qx4 and returns the file's
// bytes. A second call in the same folder writes over that file. Example: the default corner (1,1)
// gives the points (1,1), (4,1) and (2,3).
std::string TriangleBytes(TempFolder& folder, double x0 = 1, double y0 = 1) {
  FigureBuilder b;
  const ObjRef a = b.Free(x0, y0), c = b.Free(x0 + 3, y0);
  b.Free(x0 + 1, y0 + 2);
  b.Make("L1", {a, c}, KindLine);
  b.Recompute();
  const std::string path = folder.File("tri.qx4");
  EXPECT_TRUE(FigFileIO(b.fig, path, "W", {}).ok());
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes).ok());
  return bytes;
}

// The three ways to replace the figure: the New command, the Open command, and loading fetched
// bytes as a figure link does.
enum class Way { New, Open, Link };

// Runs all nine pairs of way and answer, each with fresh folders and a fresh window, so nothing
// carries over from one run to the next.
TEST(SessionReplace, UnsavedFigureIsReplacedOnlyAfterTheQuestionAndItsCopySurvives) {
  // `replaces`: the pending New, Open or link goes ahead. `saves`: the unsaved figure is written
  // to the file the save dialog is answered with.
  struct Answer {
    const char* control;
    bool replaces;
    bool saves;
  };
  const Answer answers[] = {
      {"CommandYes", true, false},
      {"CommandSave", false, true},
      {"CommandCancel", false, false},
  };
  const std::pair<Way, const char*> ways[] = {{Way::New, "New"}, {Way::Open, "Open"}, {Way::Link, "link"}};
  for (const auto& [way, wayName] : ways)
    for (const Answer& answer : answers) {
      SCOPED_TRACE(std::string(wayName) + ", " + answer.control);
      TempFolder state;
      const std::string recovery = state.File("recovery");
      auto window = std::make_unique<Window>(recovery);
      // Two placed points leave unsaved work, so every way has to ask first.
      window->PlacePoints({{1, 1}, {4, 1}});
      const std::string other = state.File("other.qx4");
      {
        std::string bytes = TriangleBytes(state);
        // The triangle file is renamed to other.qx4 for Open. Link loads the same bytes under the
        // name linked.qx4, so the two ways differ only in the path they leave.
        fs::rename(state.File("tri.qx4"), other);
        switch (way) {
          case Way::New: window->session.MenuCommand("mnuNew"); break;
          case Way::Open:
            window->host.openAnswers.push_back(other);
            window->session.MenuCommand("mnuLoad");
            break;
          case Way::Link:
            EXPECT_EQ(window->session.LoadFetchedFigure("linked.qx4", bytes), Session::LinkLoad::Asked);
            break;
        }
      }
      // The question of New, and nothing replaced or opened before the answer.
      EXPECT_EQ(window->host.shownDialogs, std::vector<std::string>{std::string(kNewConstchk)});
      EXPECT_TRUE(window->host.openRequests.empty());
      EXPECT_EQ(window->session.figure().ObjCount[KindPoint], 2);

      // Queued before the answer, so that the save dialog Save brings up has a file name to take.
      if (answer.saves) window->host.saveAnswers.push_back(state.File("saved.qx4"));
      window->session.DialogCommand(kNewConstchk, answer.control);
      EXPECT_EQ(window->host.hiddenDialogs, std::vector<std::string>{std::string(kNewConstchk)});
      // Expected name: Save leaves saved.qx4. Yes on Open or Link leaves the new figure's name;
      // for example, Open with CommandYes gives other.qx4. Every other pair, Yes on New included,
      // leaves untitled.
      const char* pathAfter = "untitled";
      if (answer.saves) pathAfter = "saved.qx4";
      if (answer.replaces && way == Way::Open) pathAfter = "other.qx4";
      if (answer.replaces && way == Way::Link) pathAfter = "linked.qx4";
      EXPECT_EQ(FileNamePart(window->session.FigurePath()), pathAfter);
      // New goes on placing the first free point of the empty figure.
      EXPECT_EQ(window->session.figure().ObjCount[KindPoint], answer.replaces ? (way == Way::New ? 1 : 3) : 2);
      // Yes on Open or Link leaves the triangle's 3 points. Save and Cancel keep the 2 points in
      // standard mode, and the pending replacement does not follow Save.
      EXPECT_EQ(window->Mode(), way == Way::New && answer.replaces ? ModeAddFreePoint : ModeStandard);
      if (answer.saves) EXPECT_TRUE(fs::exists(state.File("saved.qx4")));

      // The two points live on: in the window, in the saved file, or in a copy.
      window->session.FlushRecovery();
      // Save leaves no copy because the points are on file. Yes and Cancel leave exactly one copy
      // holding the two points, even when Yes has replaced the figure in the window.
      const std::vector<Figure> copies = CopiesIn(recovery);
      if (answer.saves) {
        EXPECT_TRUE(copies.empty());
      } else {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].ObjCount[KindPoint], 2);
      }
      EXPECT_TRUE(window->host.messages.empty());

      // The window ends (Ctrl+Q); the next start offers the copy back.
      window->session.MenuCommand("mnuExit");
      window.reset();
      Window next(recovery, true);
      EXPECT_EQ(next.host.questions.size(), answer.saves ? 0u : 1u);
      EXPECT_EQ(next.session.figure().ObjCount[KindPoint], answer.saves ? 0 : 2);
    }
}

// A figure that matches its file is replaced by a link, by Open and by a second link, each loading
// at once, with no dialog, no unsaved changes and no recovery copy.
TEST(SessionReplace, FigureOnFileIsReplacedWithoutAQuestion) {
  TempFolder state;
  Window window(state.File("recovery"));
  const std::string bytes = TriangleBytes(state);
  EXPECT_EQ(window.session.LoadFetchedFigure("first.qx4", bytes), Session::LinkLoad::Loaded);
  window.host.openAnswers.push_back(state.File("tri.qx4"));
  window.session.MenuCommand("mnuLoad");
  EXPECT_EQ(window.session.FigurePath(), state.File("tri.qx4"));
  EXPECT_EQ(window.session.LoadFetchedFigure("second.qx4", bytes), Session::LinkLoad::Loaded);
  EXPECT_EQ(window.session.FigurePath(), "second.qx4");
  EXPECT_TRUE(window.host.shownDialogs.empty());
  EXPECT_FALSE(window.session.HasUnsavedChanges());
  window.session.FlushRecovery();
  EXPECT_TRUE(CopiesIn(state.File("recovery")).empty());
}

TEST(SessionReplace, LatestRequestWaitsForTheAnswerAndTheAnswerNeedsTheStandardMode) {
  TempFolder state;
  Window window(state.File("recovery"));
  window.PlacePoints({{1, 1}});
  const std::string bytes = TriangleBytes(state);
  window.session.MenuCommand("mnuNew");
  EXPECT_EQ(window.session.LoadFetchedFigure("linked.qx4", bytes), Session::LinkLoad::Asked);
  // An answer while a command works on the figure only beeps.
  window.session.MenuCommand("mnuPnewFreeP");
  // Beeps are counted from here, so earlier beeps do not matter.
  const int beeps = window.host.beeps;
  window.session.DialogCommand(kNewConstchk, "CommandYes");
  EXPECT_EQ(window.host.beeps, beeps + 1);
  EXPECT_EQ(window.session.FigurePath(), "untitled");
  window.session.KeyDown(KeyEscape, 0);
  window.session.DialogCommand(kNewConstchk, "CommandYes");
  EXPECT_EQ(window.session.FigurePath(), "linked.qx4");
  // The triangle's 3 points, with the one placed point gone.
  EXPECT_EQ(window.session.figure().ObjCount[KindPoint], 3);
  // The answer is spent: a second one does nothing.
  window.session.DialogCommand(kNewConstchk, "CommandYes");
  EXPECT_EQ(window.session.FigurePath(), "linked.qx4");
}

// --- Framing -------------------------------------------------------------------

bool AllPointsVisible(const Session& session) {
  const Figure& fig = session.figure();
  // Points are numbered from 1 to the count. Every point in that range is tested, whatever its
  // chk.
  for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i)
    if (!InsideVisibleArea(session.View(), fig.Points[i].X, fig.Points[i].Y)) return false;
  return true;
}

// Each figure is opened after the user zoomed in. The whole triangle must be visible. A triangle
// inside the standard view brings back the standard scale and centre; the others never get a
// closer scale.
TEST(SessionReplace, OpenedFigureIsFramedWhole) {
  struct Case {
    const char* name;
    double x0, y0;  // the triangle's first corner; it is 3 wide and 2 high
    // The corners are (x0,y0), (x0+3·scale, y0) and (x0+scale, y0+2·scale). The largest case gives
    // (-100,-80), (80,-80) and (-40,40).
    double scale;   // how much larger than the test triangle
    bool standardView;
  };
  const Case cases[] = {
      {"inside the standard view", 1, 1, 1, true},
      {"far from the origin", 200, -150, 1, false},
      {"larger than the window", -100, -80, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder state;
    Window window(state.File("recovery"));
    // The zoom comes first so the standard-view case shows that Open resets the view rather than
    // keeping the zoomed one.
    window.session.ZoomAt(10, 10, 4);  // a view the user zoomed before
    FigureBuilder b;
    const ObjRef a = b.Free(c.x0, c.y0), d = b.Free(c.x0 + 3 * c.scale, c.y0);
    b.Free(c.x0 + c.scale, c.y0 + 2 * c.scale);
    b.Make("L1", {a, d}, KindLine);
    b.Recompute();
    const std::string path = state.File("fig.qx4");
    ASSERT_TRUE(FigFileIO(b.fig, path, "W", {}).ok());
    window.host.openAnswers.push_back(path);
    window.session.MenuCommand("mnuLoad");
    ASSERT_EQ(window.session.figure().ObjCount[KindPoint], 3);
    EXPECT_TRUE(AllPointsVisible(window.session));
    const ViewState& view = window.session.View();
    if (c.standardView) {
      EXPECT_DOUBLE_EQ(view.ViewScale, kDefaultViewScale);
      EXPECT_EQ(view.CentreX, 0);
      EXPECT_EQ(view.CentreY, 0);
    } else {
      EXPECT_GE(view.ViewScale, kDefaultViewScale) << "never closer than the standard scale";
    }
  }
}

TEST(SessionReplace, StartUpFileAndRecoveredCopyAreFramedNewKeepsTheView) {
  TempFolder state;
  FigureBuilder b;
  b.Free(300, 300);
  b.Free(305, 302);
  b.Recompute();
  const std::string path = state.File("far.qx4");
  ASSERT_TRUE(FigFileIO(b.fig, path, "W", {}).ok());
  {
    // The block ends this session before the recovery part below starts.
    ScriptedHost host(state.Path());
    Session session(host);
    // A path as the third argument opens that file at start-up, and it is framed too.
    session.Start(601, 401, path);
    EXPECT_TRUE(AllPointsVisible(session));
    // New keeps the view in which the user works.
    const ViewState before = session.View();
    session.MenuCommand("mnuNew");
    session.DialogCommand(kNewConstchk, "CommandYes");
    EXPECT_EQ(session.View().CentreX, before.CentreX);
  }
  // A copy of an ended window, taken back.
  const std::string recovery = state.File("recovery");
  {
    // Loads the two far points by bytes and places a third at (0,0), then ends without saving,
    // leaving a copy in the shared recovery folder.
    Window ended(recovery);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes).ok());
    ended.session.LoadFetchedFigure("far.qx4", bytes);
    ended.PlacePoints({{0, 0}});
  }
  // A fresh settings folder, so this start reads nothing left by the sessions above.
  TempFolder settings;
  ScriptedHost host(settings.Path());
  host.recoveryFolder = recovery;
  host.yesNoAnswers.push_back(true);
  Session session(host);
  session.Start(601, 401, {});
  // The framed view must hold both (0,0) and the far points near (305,302).
  ASSERT_EQ(session.figure().ObjCount[KindPoint], 3);
  EXPECT_TRUE(AllPointsVisible(session));
}

// DrawnBox covers only objects whose chk is nonzero. With q and the line cleared, the box shrinks
// to p alone, so MinX = MaxX = -2. With no point left it returns nothing.
TEST(ViewFraming, BoxHoldsWhatExistsOnly) {
  FigureBuilder b;
  const ObjRef p = b.Free(-2, 1), q = b.Free(6, 1);
  b.Make("L1", {p, q}, KindLine);
  b.Recompute();
  b.fig.Points[2].chk = 0;  // q does not exist, nor does anything on it
  b.fig.Lines[1].chk = 0;
  const std::optional<WorldBox> box = DrawnBox(b.fig);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->MinX, -2);
  EXPECT_EQ(box->MaxX, -2);
  b.fig.Points[1].chk = 0;
  EXPECT_FALSE(DrawnBox(b.fig));
}

}  // namespace
}  // namespace vt::test
