// The session's start-up, status bar, menu enabling, dispatch of menu
// commands, mouse and keys, scribbling and reports.
#include "session/SessionFixture.h"

#include "session/MenuState.h"

namespace vt::test {
namespace {

using Session_ = SessionFixture;

TEST_F(Session_, StartUpShowsTheStandardStateWithoutASettingsFile) {
  // With no config_qxwin.txt: a caption with the untitled name, the mode text in panel 1, the file
  // name in panel 2, the loci-off text in panel 3, and panel 4 empty. All top menus are on, the
  // mode stack holds one entry, and the settings are the defaults.
  Start();
  EXPECT_EQ(host.caption, "[untitled] Veltragon / Win 1.0.6");
  EXPECT_EQ(host.panels[1], "標準");
  EXPECT_EQ(host.panels[2], "untitled");
  EXPECT_EQ(host.panels[3], "×軌");
  EXPECT_EQ(host.panels[4], "");
  for (std::string_view menu : kTopLevelMenus) EXPECT_TRUE(host.IsEnabled(menu)) << menu;
  EXPECT_EQ(session.Modes().ModeTop(), 1);
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
  EXPECT_EQ(session.figure().Capacity, 500);
  EXPECT_EQ(session.settings(), Settings{});
  EXPECT_TRUE(host.IsChecked("mnuOdeformStandard"));
  EXPECT_TRUE(host.IsChecked("mnuOdeformVarStandard"));
  EXPECT_TRUE(host.IsChecked("mnuOchrDisp"));
  EXPECT_FALSE(host.IsChecked("mnuOAxis"));
  EXPECT_FALSE(host.IsChecked("mnuLocusSW"));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.beeps, 0);
}

TEST_F(Session_, StartUpReadsTheSettingsFileAndKeepsStartUpValuesForMissingKeys) {
  // Lines are "key = value" with CRLF endings. A key may carry the "QXwin." prefix, and the line
  // without '=' does not stop the rest from being read.
  WriteTextFile("config_qxwin.txt", "delta = 7 \r\naxissw =-1 \r\nQXwin.FontSize = 12 \r\nbogus line\r\n");
  Start();
  EXPECT_EQ(session.settings().delta, 7);
  EXPECT_EQ(session.settings().axissw, -1);
  EXPECT_EQ(session.settings().FontSize, 12);
  // Keys missing from the file keep the start-up values: 0 for the globals,
  // and the axes get the light grey of their first drawing.
  EXPECT_EQ(session.settings().DeltaVar, 0);
  EXPECT_EQ(session.settings().ColorStrength, 0);
  EXPECT_EQ(session.settings().AxisColor, kAxisColorLight);
  // The menu checks follow the values read: delta 7 checks the manual deform item, and axissw -1
  // checks the axes item.
  EXPECT_TRUE(host.IsChecked("mnuOdeformManual"));
  EXPECT_TRUE(host.IsChecked("mnuOdeformVarManual"));
  EXPECT_TRUE(host.IsChecked("mnuOAxis"));
}

TEST_F(Session_, BadSettingsLinesAreSkippedAndReported) {
  WriteTextFile("config_qxwin.txt", "delta = 500 \r\nKetaDecimal = 4 \r\nAxisColor = 0 \r\n");
  Start();
  EXPECT_EQ(session.settings().KetaDecimal, 4);
  EXPECT_EQ(session.settings().AxisColor, 0) << "black chosen earlier stays black";
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("1 行目"), std::string::npos) << host.messages[0];
}

// TopLevelMenuEnabled depends on the mode alone. initials[i] stands for kTopLevelMenus[i]. For
// example, mode 8 with "ZH" means only the last two menus are on, and mode 70 turns them all off.
TEST(MenuEnabledSet, FollowsTheModeTable) {
  struct Case {
    i16 mode;
    std::string_view enabledMenus;  // initials of the enabled menus: F D C M E O L Z H
  };
  const Case cases[] = {
      {2, "FDCMEOLZH"}, {6, "OLZH"}, {16, "OLZH"}, {22, "OLZH"}, {61, "OLZH"},
      {70, ""},         {8, "ZH"},   {15, "ZH"},   {60, "ZH"},   {13, "ZH"},
  };
  const std::string_view initials = "FDCMEOLZH";
  for (const Case& c : cases)
    for (std::size_t i = 0; i < kTopLevelMenus.size(); ++i)
      EXPECT_EQ(TopLevelMenuEnabled(kTopLevelMenus[i], c.mode), c.enabledMenus.find(initials[i]) != std::string_view::npos)
          << "mode " << c.mode << " menu " << kTopLevelMenus[i];
}

// A mode with no status text shows eight low lines in panel 1 and beeps once. Its menus still
// follow the mode table.
TEST_F(Session_, ModeWithoutStatusTextShowsLowLinesAndBeeps) {
  Start();
  session.PushMode(ModeChooseNumberToVary);
  session.UpdateStatus();
  EXPECT_EQ(host.panels[1], "________");
  EXPECT_EQ(host.beeps, 1);
  EXPECT_FALSE(host.IsEnabled("mnuFile"));
  EXPECT_TRUE(host.IsEnabled("mnuZom"));
}

TEST_F(Session_, CommandsOfDisabledMenusAreIgnored) {
  // In select-input mode the option menu is off, so mnuOdeformWide changes nothing and delta stays
  // at its default of 10, while zoom still halves the scale.
  Start();
  session.PushMode(ModeSelectInput);
  session.UpdateStatus();
  session.MenuCommand("mnuOdeformWide");  // option menu: off while constructing
  EXPECT_EQ(session.settings().delta, 10);
  session.MenuCommand("mnuZoomIn");  // zoom: still usable
  EXPECT_DOUBLE_EQ(session.View().ViewScale, kDefaultViewScale / 2);
  session.MenuCommand("mnuOdeform");  // a submenu heading is no command
  session.MenuCommand("noSuchControl");
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(Session_, CommandsWithoutActionSayNothing) {
  Start();
  session.MenuCommand("mnuEbasicNum");  // no action at all
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(Session_, ZoomInBeyondTheLimitGoesBackToTheStandardScale) {
  Start();
  // Each zoom-in halves the scale. Eight from the default reach 0.05/256, so the default is 0.05.
  // The ninth is refused with a message and resets the scale, and zoom-out then doubles it to 0.1.
  for (int i = 0; i < 8; ++i) session.MenuCommand("mnuZoomIn");
  EXPECT_DOUBLE_EQ(session.View().ViewScale, 0.05 / 256);
  EXPECT_TRUE(host.messages.empty());
  session.MenuCommand("mnuZoomIn");
  EXPECT_EQ(host.messages, std::vector<std::string>{std::string(kZoomLimitMessage)});
  EXPECT_DOUBLE_EQ(session.View().ViewScale, kDefaultViewScale);
  session.MenuCommand("mnuZoomOut");
  EXPECT_DOUBLE_EQ(session.View().ViewScale, 0.1);
  session.MenuCommand("mnuZoomDefault");
  EXPECT_DOUBLE_EQ(session.View().ViewScale, kDefaultViewScale);
}

TEST_F(Session_, StatusPanelsToggleLociAndOpen) {
  Start();
  // Panel 3 switches loci on and off just as the menu item does. Panel 2 asks for the open dialog
  // only in standard mode; otherwise it beeps.
  session.StatusPanelClick(3);
  EXPECT_EQ(host.panels[3], "軌");
  EXPECT_TRUE(host.IsChecked("mnuLocusSW"));
  session.MenuCommand("mnuLocusSW");
  EXPECT_EQ(host.panels[3], "×軌");
  EXPECT_FALSE(host.IsChecked("mnuLocusSW"));

  session.StatusPanelClick(2);
  EXPECT_EQ(host.openRequests.size(), 1u);
  // While a command runs the figure must stay: no open dialog.
  session.PushMode(ModeSelectInput);
  session.StatusPanelClick(2);
  EXPECT_EQ(host.openRequests.size(), 1u);
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(Session_, ScribbleDrawsStrokesUntilEscape) {
  // Scribble turns off every menu and leaves the status bar as it was. A press draws a dot, each
  // drag draws a black line, and a move without a button draws nothing.
  Start();
  session.MenuCommand("mnuRakugaki");
  EXPECT_EQ(CurrentMode(session.Modes()), ModeScribble);
  for (std::string_view menu : kTopLevelMenus) EXPECT_FALSE(host.IsEnabled(menu)) << menu;
  EXPECT_EQ(host.panels[1], "標準") << "the status bar is not updated";

  host.canvas.Reset();
  // Mouse positions come from whole pixels of the drawing area.
  auto at = [&](int x, int y) { return session.ToWorld(x, y); };
  session.MouseDown(ButtonLeft, 0, at(300, 200));
  session.MouseMove(ButtonLeft, 0, at(320, 200));
  session.MouseMove(ButtonLeft, 0, at(320, 180));
  session.MouseUp(ButtonLeft, 0, at(320, 180));
  session.MouseMove(0, 0, at(400, 100));  // no button: no line
  const auto& ops = host.canvas.Ops();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].Kind, CanvasOpKind::Dot);
  EXPECT_EQ(ops[0].Points[0], (PixelPoint{300, 200}));
  EXPECT_EQ(ops[1].Kind, CanvasOpKind::Line);
  EXPECT_EQ(ops[2].Points[0], (PixelPoint{320, 200}));
  EXPECT_EQ(ops[2].Points[1], (PixelPoint{320, 180}));
  EXPECT_EQ(ops[2].Color, (Rgb{0, 0, 0}));

  // With every menu off, New shows no question and no message.
  session.MenuCommand("mnuNew");  // every menu is off
  EXPECT_TRUE(host.shownDialogs.empty());
  EXPECT_TRUE(host.messages.empty());

  host.canvas.Reset();
  // Escape ends scribble, and the redraw that follows starts by clearing the canvas.
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
  EXPECT_TRUE(host.IsEnabled("mnuFile"));
  ASSERT_FALSE(host.canvas.Ops().empty());
  EXPECT_EQ(host.canvas.Ops()[0].Kind, CanvasOpKind::Clear) << "the redraw erases the scribbles";
}

TEST_F(Session_, RightButtonActsAsEscape) {
  Start();
  session.MenuCommand("mnuRakugaki");
  session.MouseDown(ButtonRight, 0, {0, 0});
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
}

TEST_F(Session_, ClickOnAnEmptyFigureOpensAFile) {
  Start();
  // A left click on an empty figure in standard mode asks for a file to open and stays in standard
  // mode.
  session.MouseDown(ButtonLeft, 0, {0, 0});
  EXPECT_EQ(host.openRequests.size(), 1u);
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
}

TEST_F(Session_, ScribblePushBeyondTheStackIsRefused) {
  Start();
  // Pushes until a push is refused, which leaves the stack full at kModeStackTop. Scribble is then
  // refused with one beep and the stack is unchanged.
  while (session.PushMode(ModeStandard)) {
  }
  EXPECT_EQ(session.Modes().ModeTop(), kModeStackTop);
  host.beeps = 0;  // the refused push that ended the filling beeped too
  session.MenuCommand("mnuRakugaki");
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
  EXPECT_EQ(session.Modes().ModeTop(), kModeStackTop);
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(Session_, ReportsReplaceTheViewerText) {
  Start();
  session.MenuCommand("mnuEcallHis");
  session.MenuCommand("mnuEditFigDataView");
  session.MenuCommand("mnuEditFigDataView");
  // Each report is recorded whole, so asking twice for the figure data gives the same text twice.
  ASSERT_EQ(host.reports.size(), 3u);
  EXPECT_EQ(host.reports[0], " 2  標準\r\n");
  EXPECT_TRUE(host.reports[1].starts_with("FileName : untitled\r\n作図手続き数 :  0\r\n")) << host.reports[1];
  EXPECT_EQ(host.reports[1], host.reports[2]);
}

TEST_F(Session_, VersionAndExit) {
  Start();
  // The about box gets the same name and version the caption shows.
  session.MenuCommand("mnuVersion");
  EXPECT_EQ(host.abouts, std::vector<std::string>{"Veltragon / Win 1.0.6"});
  session.MenuCommand("mnuExit");
  EXPECT_TRUE(host.quit);
}

TEST_F(Session_, ResizeKeepsTheScaleAndIgnoresMinimising) {
  Start();
  // The scale stays at 0.05: (801-1)·0.05/2 = 20 and (601-1)·0.05/2 = 15. A minimised 0×0 size
  // changes nothing.
  session.Resize(801, 601, false);
  EXPECT_DOUBLE_EQ(session.View().ViewHalfWidth, 20);
  EXPECT_DOUBLE_EQ(session.View().ViewHalfHeight, 15);
  session.Resize(0, 0, true);
  EXPECT_DOUBLE_EQ(session.View().ViewHalfWidth, 20);
}

}  // namespace
}  // namespace vt::test
