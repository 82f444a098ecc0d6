// The browser and manual commands, and figures fetched by the browser
// loaded into the session.
#include "session/SessionFixture.h"

namespace vt::test {
namespace {

using SessionFetchedFigure = SessionFixture;

std::string Contents(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes).ok()) << path;
  return bytes;
}

TEST_F(SessionFetchedFigure, BrowserAndManualCommandsOpenTheBrowser) {
  Start();
  session.MenuCommand("mnuFBrowser");
  session.MenuCommand("mnuHmanual");
  // The browser command asks for the empty page name and the manual asks for "index.htm", in that
  // order; neither shows a message nor leaves the standard mode.
  EXPECT_EQ(host.browserPages, (std::vector<std::string>{"", "index.htm"}));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
}

TEST_F(SessionFetchedFigure, LoadsLikeOpenAndShowsTheFetchedName) {
  const std::string fetched = Contents(WriteTriangleFile("fetched.qx4"));
  Start();
  // The fetched name becomes the figure's path, so the caption and panel 2 show it although no
  // file of that name exists.
  EXPECT_EQ(session.LoadFetchedFigure("euler.qx4", fetched), Session::LinkLoad::Loaded);
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 3);
  // Capacity is 500, as after Open from a file, not the 30 that New gives an empty figure.
  EXPECT_EQ(session.figure().Capacity, 500);
  EXPECT_EQ(session.FigurePath(), "euler.qx4");
  EXPECT_EQ(host.caption, "[euler.qx4] Veltragon / Win 1.0.6");
  EXPECT_EQ(host.panels[2], "euler.qx4");
  EXPECT_EQ(host.panels[1], "標準");
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(host.canvas.OpsOfKind(CanvasOpKind::Line).empty());
}

TEST_F(SessionFetchedFigure, FailedOrUntimelyLoadKeepsTheCurrentFigure) {
  const std::string good = WriteTriangleFile("tri.qx4");
  // Contents whose third line is no number, so reading fails and the figure loaded by Open must
  // stay.
  const std::string bad = "2\r\n\"PNEW\"\r\nnot a number\r\n";
  Start();
  host.openAnswers.push_back(good);
  session.MenuCommand("mnuLoad");

  // The message names the fetched name, since there is no file path to show.
  EXPECT_EQ(session.LoadFetchedFigure("broken.qx4", bad), Session::LinkLoad::Refused);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("broken.qx4"), std::string::npos) << host.messages[0];
  EXPECT_EQ(session.FigurePath(), good);
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 3);
  EXPECT_EQ(host.caption, "[tri.qx4] Veltragon / Win 1.0.6");
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);

  // In the middle of a command the figure is not replaced either.
  session.PushMode(ModeSelectInput);
  // Valid contents are refused too while a selection mode is pushed; the refusal adds a second
  // message and leaves that mode on top.
  EXPECT_EQ(session.LoadFetchedFigure("other.qx4", Contents(good)), Session::LinkLoad::Refused);
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(session.FigurePath(), good);
  EXPECT_EQ(CurrentMode(session.Modes()), ModeSelectInput);
}

}  // namespace
}  // namespace vt::test
