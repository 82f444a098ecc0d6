// New, Open, Save, the start-up file, print and export through the session.
#include <filesystem>

#include "session/SessionFixture.h"
#include "session/dialogs/NewConstchk.h"

namespace vt::test {
namespace {

using SessionFiles = SessionFixture;

TEST_F(SessionFiles, OpenLoadsTheFigureAndShowsItsName) {
  const std::string path = WriteTriangleFile("tri.qx4");
  Start();
  // The answer carries spaces around the path; FigurePath below equals the bare path, so Open
  // trims them.
  host.openAnswers.push_back("  " + path + " ");
  session.MenuCommand("mnuLoad");

  ASSERT_EQ(host.openRequests.size(), 1u);
  const FileDialogRequest& request = host.openRequests[0];
  EXPECT_TRUE(request.MustExist);
  ASSERT_EQ(request.Filters.size(), 2u);
  EXPECT_EQ(request.Filters[0].Description, "すべてのファイル (*.*)");
  EXPECT_EQ(request.Filters[1].Description, "QX4形式 (*.qx4)");
  EXPECT_EQ(request.Filters[1].Pattern, "*.qx4");
  EXPECT_EQ(request.SelectedFilter, 1);
  // The host records the mode label current while the dialog is open: Open shows its reading mode
  // during the dialog, and panel 1 is back at 標準 afterwards.
  EXPECT_EQ(host.modeDuringDialog, std::vector<std::string>{"例__読込"});

  EXPECT_EQ(session.FigurePath(), path);
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 3);
  EXPECT_EQ(session.figure().ObjCount[KindLine], 1);
  EXPECT_EQ(session.figure().Capacity, 500);
  EXPECT_EQ(host.caption, "[tri.qx4] Veltragon / Win 1.0.6");
  EXPECT_EQ(host.panels[2], "tri.qx4");
  EXPECT_EQ(host.panels[1], "標準");
  // One level stays on the mode stack after Open, where a figure given at start-up leaves zero.
  EXPECT_EQ(session.Modes().ModeTop(), 1);
  EXPECT_TRUE(host.messages.empty());
  // The loaded figure was recomputed and drawn: its segment is on the canvas.
  EXPECT_FALSE(host.canvas.OpsOfKind(CanvasOpKind::Line).empty());
}

TEST_F(SessionFiles, FailedOpenKeepsTheCurrentFigureAndSaysWhy) {
  const std::string good = WriteTriangleFile("tri.qx4");
  const std::string bad = WriteTextFile("bad.qx4", "2\r\n\"PNEW\"\r\nnot a number\r\n");
  Start();
  host.openAnswers.push_back(good);
  session.MenuCommand("mnuLoad");
  // The second Open reads a file whose third line is no number; the read fails, so the first
  // figure, its path and caption stay, and one message naming bad.qx4 comes with a beep.
  host.openAnswers.push_back(bad);
  session.MenuCommand("mnuLoad");

  EXPECT_EQ(session.FigurePath(), good);
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 3);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("bad.qx4"), std::string::npos) << host.messages[0];
  EXPECT_GE(host.beeps, 1);
  EXPECT_EQ(host.caption, "[tri.qx4] Veltragon / Win 1.0.6");
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
  EXPECT_EQ(session.Modes().ModeTop(), 1);
}

TEST_F(SessionFiles, CancelledOrBlankOpenChangesNothing) {
  Start();
  session.MenuCommand("mnuLoad");  // the empty queue cancels
  // A name of only spaces counts as a cancel: no message and no change of figure or mode.
  host.openAnswers.push_back("   ");
  session.MenuCommand("mnuLoad");
  EXPECT_EQ(session.FigurePath(), "untitled");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(session.Modes().ModeTop(), 1);
  EXPECT_EQ(host.panels[1], "標準");
}

TEST_F(SessionFiles, SaveWritesTheFileAndMakesItTheCurrentOne) {
  const std::string source = WriteTriangleFile("tri.qx4");
  Start(source);
  const std::string target = folder.File("copy.qx4");
  host.saveAnswers.push_back(target);
  session.MenuCommand("mnuSave");

  ASSERT_EQ(host.saveRequests.size(), 1u);
  EXPECT_TRUE(host.saveRequests[0].ConfirmOverwrite);
  EXPECT_EQ(host.modeDuringDialog, std::vector<std::string>{"保存中"});
  // A successful save binds the figure to the new name, as the caption shows.
  EXPECT_EQ(session.FigurePath(), target);
  EXPECT_EQ(host.caption, "[copy.qx4] Veltragon / Win 1.0.6");

  // A fresh figure of capacity 500 reads the saved file back; equal object and step counts show
  // what the save wrote.
  Figure reread;
  InitFigure(reread, 500);
  ASSERT_TRUE(FigFileIO(reread, target, "R", {}).ok());
  EXPECT_EQ(reread.ObjCount, session.figure().ObjCount);
  EXPECT_EQ(reread.StepCount, session.figure().StepCount);
}

TEST_F(SessionFiles, FailedSaveKeepsTheFigureBoundToItsFile) {
  const std::string source = WriteTriangleFile("tri.qx4");
  Start(source);
  // The target lies in a folder that does not exist; the save fails with one message, keeps the
  // old path and creates no folder.
  host.saveAnswers.push_back(folder.File("no-such-folder/copy.qx4"));
  session.MenuCommand("mnuSave");
  EXPECT_EQ(session.FigurePath(), source);
  EXPECT_EQ(host.caption, "[tri.qx4] Veltragon / Win 1.0.6");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder.File("no-such-folder")));
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
}

TEST_F(SessionFiles, StartUpFileMayBeQuotedAndPopsOneLevel) {
  const std::string path = WriteTriangleFile("tri angle.qx4");
  // The path holds a space, so it is given quoted and padded; the start-up name is trimmed and
  // unquoted before the figure is read.
  Start("  \"" + path + "\"  ");
  EXPECT_EQ(session.FigurePath(), path);
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 3);
  EXPECT_EQ(host.caption, "[tri angle.qx4] Veltragon / Win 1.0.6");
  // One level below what Open leaves, because loading the start-up file pops one mode level.
  EXPECT_EQ(session.Modes().ModeTop(), 0);
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
}

TEST_F(SessionFiles, StartUpFileThatCannotBeReadLeavesAnEmptyFigure) {
  const std::string bad = WriteTextFile("bad.qx4", "garbage\r\n");
  // An unreadable start-up file is reported once and leaves the empty untitled figure.
  Start(bad);
  EXPECT_EQ(session.FigurePath(), "untitled");
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 0);
  EXPECT_EQ(host.messages.size(), 1u);
  Start(folder.File("missing.qx4"));  // a name that is no file is ignored
  // Still one message: the name that is no file added none.
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(SessionFiles, NewOnAnEmptyFigureStartsAFreePointAtOnce) {
  Start();
  int started = 0;
  // The hook replaces starting a free point; New on a figure with no points calls it at once,
  // without the confirmation dialog.
  session.SetStartFreePoint([&] { ++started; });
  session.MenuCommand("mnuNew");
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(host.shownDialogs.empty());
}

TEST_F(SessionFiles, NewWithPointsAsksFirst) {
  const std::string path = WriteTriangleFile("tri.qx4");
  Start(path);
  int started = 0;
  session.SetStartFreePoint([&] { ++started; });

  const DialogModel& dialog = NewConstchkDialog();
  EXPECT_EQ(dialog.Caption, "新規作図の確認");
  EXPECT_EQ(dialog.Text, "現在の図は失われますが,新しい図を作図しますか。");
  ASSERT_EQ(dialog.Buttons.size(), 3u);
  EXPECT_EQ(dialog.Buttons[0].Caption, "はい");
  EXPECT_EQ(dialog.Buttons[1].Caption, "保存しておく");
  EXPECT_EQ(dialog.Buttons[2].Caption, "キャンセル");
  EXPECT_EQ(dialog.FocusControl, "CommandSave");
  EXPECT_EQ(dialog.DefaultControl, "CommandCancel");

  // Both answers keep the figure: no save answer is queued, so the save dialog is cancelled, and
  // path, points and file stay; each round shows and hides the question once.
  for (std::string_view keep : {"CommandSave", "CommandCancel"}) {
    session.MenuCommand("mnuNew");
    session.DialogCommand(kNewConstchk, keep);
    EXPECT_EQ(session.figure().ObjCount[KindPoint], 3) << keep;
    EXPECT_EQ(session.FigurePath(), path) << keep;
  }
  EXPECT_EQ(host.shownDialogs.size(), 2u);
  EXPECT_EQ(host.hiddenDialogs.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(started, 0);

  session.MenuCommand("mnuNew");
  // Yes replaces the figure with an empty one of capacity 30 named untitled, hides the question,
  // and starts a free point once.
  session.DialogCommand(kNewConstchk, "CommandYes");
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 0);
  EXPECT_EQ(session.figure().Capacity, 30);
  EXPECT_EQ(session.FigurePath(), "untitled");
  EXPECT_EQ(host.caption, "[untitled] Veltragon / Win 1.0.6");
  EXPECT_EQ(host.hiddenDialogs.size(), 3u);
  EXPECT_EQ(started, 1);
}

TEST_F(SessionFiles, NewStartsPlacingFreePoints) {
  Start(WriteTriangleFile("tri.qx4"));
  session.MenuCommand("mnuNew");
  // Without the hook, Yes runs the real free-point start, which adds the first point and a step
  // ahead of its click.
  session.DialogCommand(kNewConstchk, "CommandYes");
  // The first point of the new figure waits for its click.
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 1);
  EXPECT_EQ(session.figure().StepCount, 1);
  EXPECT_EQ(CurrentMode(session.Modes()), ModeAddFreePoint);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SessionFiles, YesWhileACommandRunsKeepsTheFigure) {
  Start(WriteTriangleFile("tri.qx4"));
  session.MenuCommand("mnuNew");
  // A command pushed after the question makes Yes refuse with only a beep: the figure stays and
  // the dialog is not hidden.
  session.PushMode(ModeSelectInput);
  session.DialogCommand(kNewConstchk, "CommandYes");
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 3);
  EXPECT_TRUE(host.hiddenDialogs.empty());
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(SessionFiles, PrintFailureIsReportedOnceAndTheFigureStaysDrawn) {
  Start(WriteTriangleFile("tri.qx4"));
  host.printOutcome = PrintOutcome::Failed;
  // The canvas is emptied before printing, so the lines found afterwards show that the figure is
  // redrawn after a failed print.
  host.canvas.Reset();
  session.MenuCommand("mnuFprint");
  EXPECT_EQ(host.prints, 1);
  EXPECT_EQ(host.messages, std::vector<std::string>{std::string(kPrintFailedMessage)});
  EXPECT_FALSE(host.canvas.OpsOfKind(CanvasOpKind::Line).empty());

  host.messages.clear();
  // A cancelled print is no failure and shows no message.
  host.printOutcome = PrintOutcome::Cancelled;
  session.MenuCommand("mnuFprint");
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SessionFiles, ExportWritesThroughTheHostAndReportsFailure) {
  Start();
  host.saveAnswers.push_back(folder.File("pic.svg"));
  session.MenuCommand("mnuFExport");
  EXPECT_EQ(host.exports, std::vector<std::string>{folder.File("pic.svg")});
  EXPECT_TRUE(host.messages.empty());
  // Exporting does not bind the figure to the picture: its path stays untitled.
  EXPECT_EQ(session.FigurePath(), "untitled");

  // The host's failure text is shown unchanged as the message.
  host.exportFailure = "書けません";
  host.saveAnswers.push_back(folder.File("pic.png"));
  session.MenuCommand("mnuFExport");
  EXPECT_EQ(host.messages, std::vector<std::string>{"書けません"});
}

// A name without an extension takes the one of the filter chosen with it;
// a name with one keeps it whatever the filter.
TEST_F(SessionFiles, ExportAddsTheChosenFiltersExtension) {
  Start();
  struct Case {
    std::string typed;
    int filter;
    std::string written;
  };
  // Filters 0, 1 and 2 give png, svg and pdf; "pic.svg" keeps svg under filter 0, and in
  // "v1.2/pic" the dot belongs to the folder, so ".svg" is appended.
  const Case cases[] = {
      {"pic", 0, "pic.png"},
      {"pic", 1, "pic.svg"},
      {"pic", 2, "pic.pdf"},
      {"pic.svg", 0, "pic.svg"},
      {"v1.2/pic", 1, "v1.2/pic.svg"},
  };
  for (const Case& c : cases) {
    // Cleared each round so that the check sees only this case's export.
    host.exports.clear();
    host.saveAnswers.push_back(folder.File(c.typed));
    host.saveFilter = c.filter;
    session.MenuCommand("mnuFExport");
    EXPECT_EQ(host.exports, std::vector<std::string>{folder.File(c.written)}) << c.typed << " " << c.filter;
  }
  EXPECT_TRUE(host.messages.empty());
}

// "保存しておく" saves the figure under the chosen name and leaves it as it is.
TEST_F(SessionFiles, SaveFirstInTheNewFigureQuestionSaves) {
  Start(WriteTriangleFile("tri.qx4"));
  int started = 0;
  session.SetStartFreePoint([&] { ++started; });
  const std::string copy = folder.File("copy.qx4");
  host.saveAnswers.push_back(copy);
  // The queued answer goes to the save dialog that the save button of the question opens, which is
  // the only save request.
  session.MenuCommand("mnuNew");
  session.DialogCommand(kNewConstchk, "CommandSave");
  EXPECT_EQ(host.saveRequests.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(copy));
  // The figure is now bound to the copy and keeps its three points; no free point starts, the
  // question is hidden once, and the mode is standard again.
  EXPECT_EQ(session.FigurePath(), copy);
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 3);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(host.hiddenDialogs, std::vector<std::string>{std::string(kNewConstchk)});
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
}

}  // namespace
}  // namespace vt::test
