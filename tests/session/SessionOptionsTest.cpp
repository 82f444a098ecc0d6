// The option menu through the session: input boxes with their corrections,
// check marks, colours, and the settings file commands.
#include <filesystem>

#include "session/MenuModel.h"
#include "session/SessionFixture.h"

namespace vt::test {
namespace {

using SessionOptions = SessionFixture;

// The scripted host records each input request, so the test checks the prompt, the title and the
// current width "1" offered as the default, then that the answer 3 reaches both the stored
// settings and the options used for drawing.
TEST_F(SessionOptions, InputBoxesAskWithPromptTitleAndCurrentValue) {
  Start();
  host.inputAnswers.push_back("3");
  session.MenuCommand("mnuWidth");
  ASSERT_EQ(host.inputRequests.size(), 1u);
  EXPECT_EQ(host.inputRequests[0].prompt, "1から10までの数値を入力してください");
  EXPECT_EQ(host.inputRequests[0].title, "線の太さの設定");
  EXPECT_EQ(host.inputRequests[0].defaultAnswer, "1");
  EXPECT_EQ(session.settings().DrawWidth, 3);
  EXPECT_EQ(session.CurrentRenderOptions().DrawWidth, 3);
}

// Each case queues one answer, sends one menu item and reads the resulting setting; a typed value
// is corrected into range, so "75" for the step gives 60, "7.9" gives 7, "0.25abc" keeps its
// leading 0.25, "250" gives 100, "-3" for the width gives 1 and "25" digits give 20, while a
// Cancel gives the value in the table.
TEST_F(SessionOptions, AnswersAreCorrectedIntoRange) {
  struct Case {
    std::string_view control;
    std::optional<std::string> answer;  // nullopt: Cancel
    double expected;
    // Exactly one of the two member pointers is set per case; the loop reads the real one when it
    // is non-null and otherwise widens the integer one to double, so both kinds go through one
    // EXPECT_DOUBLE_EQ.
    double Settings::*realMember = nullptr;
    i16 Settings::*intMember = nullptr;
  };
  // The cases run in order on one session, so each starts from the settings the previous case
  // left.
  const Case cases[] = {
      {"mnuOdeformManual", std::nullopt, 10, nullptr, &Settings::delta},
      {"mnuOdeformManual", "75", 60, nullptr, &Settings::delta},
      {"mnuOdeformManual", "7.9", 7, nullptr, &Settings::delta},
      {"mnuOdeformVarManual", std::nullopt, 0.5, &Settings::DeltaVar},
      {"mnuOdeformVarManual", "0.25abc", 0.25, &Settings::DeltaVar},
      {"mnuOdeformVarManual", "250", 100, &Settings::DeltaVar},
      {"mnuWidth", "-3", 1, nullptr, &Settings::DrawWidth},
      {"mnuKeta", "25", 20, nullptr, &Settings::KetaDecimal},
      {"mnuKeta", std::nullopt, 0, nullptr, &Settings::KetaDecimal},
      {"mnuOColorStrength", std::nullopt, 255, nullptr, &Settings::ColorStrength},
      {"mnuOColorStrength", "128", 128, nullptr, &Settings::ColorStrength},
  };
  Start();
  for (const Case& c : cases) {
    // The answer is queued before the command because the scripted host replies to the input box
    // from this queue.
    host.inputAnswers.push_back(c.answer);
    session.MenuCommand(c.control);
    const double actual = c.realMember ? session.settings().*c.realMember : session.settings().*c.intMember;
    EXPECT_DOUBLE_EQ(actual, c.expected) << c.control << " " << c.answer.value_or("<cancel>");
  }
  // A cancelled font box must leave FontSize at 6 and show no message.
  host.inputAnswers.push_back(std::nullopt);
  session.MenuCommand("mnuFont");
  EXPECT_EQ(session.settings().FontSize, 6);
  EXPECT_TRUE(host.messages.empty());
}

// Typing 7 for the step moves the check mark from the standard item to the manual one; a fixed
// wide item then sets delta to 20 and takes the mark over, so only one step item is marked at a
// time.
TEST_F(SessionOptions, StepItemsCarryTheCheckMark) {
  Start();
  host.inputAnswers.push_back("7");
  session.MenuCommand("mnuOdeformManual");
  EXPECT_TRUE(host.IsChecked("mnuOdeformManual"));
  EXPECT_FALSE(host.IsChecked("mnuOdeformStandard"));
  session.MenuCommand("mnuOdeformWide");
  EXPECT_EQ(session.settings().delta, 20);
  EXPECT_TRUE(host.IsChecked("mnuOdeformWide"));
  EXPECT_FALSE(host.IsChecked("mnuOdeformManual"));

  session.MenuCommand("mnuOdeformVarNarrow");
  EXPECT_TRUE(host.IsChecked("mnuOdeformVarNarrow"));
  host.inputAnswers.push_back("0.1");
  session.MenuCommand("mnuOdeformVarManual");
  EXPECT_TRUE(host.IsChecked("mnuOdeformVarNarrow")) << "0.1 typed in is the fine step";
  session.MenuCommand("mnuOdeformVarWide");
  EXPECT_DOUBLE_EQ(session.settings().DeltaVar, 1);
  EXPECT_TRUE(host.IsChecked("mnuOdeformVarWide"));
}

// The second press of each item reverses the first one's check mark.
TEST_F(SessionOptions, NamesAndAxesToggle) {
  Start();
  session.MenuCommand("mnuOchrDisp");
  EXPECT_EQ(session.settings().NotChrDisp, -1);
  EXPECT_FALSE(host.IsChecked("mnuOchrDisp"));
  session.MenuCommand("mnuOchrDisp");
  EXPECT_TRUE(host.IsChecked("mnuOchrDisp"));

  // The canvas is cleared first so that the count below sees only what is drawn after the axes are
  // switched on.
  host.canvas.Reset();
  session.MenuCommand("mnuOAxis");
  EXPECT_EQ(session.settings().axissw, -1);
  EXPECT_TRUE(host.IsChecked("mnuOAxis"));
  // Counts the line operations on the canvas drawn with the dotted style.
  const auto dotted = [&] {
    int n = 0;
    for (const CanvasOp& op : host.canvas.OpsOfKind(CanvasOpKind::Line)) n += op.Style == LineStyle::Dotted;
    return n;
  };
  EXPECT_EQ(dotted(), 31 + 21) << "the grid of a 601 x 401 area";
  session.MenuCommand("mnuOAxis");
  EXPECT_FALSE(host.IsChecked("mnuOAxis"));
}

// With no answer queued the second dialog counts as cancelled, so the background stays at the
// button face colour; each dialog opens on the last colour chosen, first black, then the 10, 20,
// 30 just picked.
TEST_F(SessionOptions, ColourDialogsStartOnTheLastColourAndCancelChangesNothing) {
  Start();
  host.colorAnswers.push_back(Rgb{10, 20, 30});
  session.MenuCommand("mnuOAxisColorManual");
  EXPECT_EQ(session.settings().AxisColor, RgbColor(10, 20, 30));
  session.MenuCommand("mnuOBackCmanual");  // cancelled
  EXPECT_EQ(session.settings().BackColor, kButtonFaceColor);
  ASSERT_EQ(host.colorRequests.size(), 2u);
  EXPECT_EQ(host.colorRequests[0], (Rgb{0, 0, 0}));
  EXPECT_EQ(host.colorRequests[1], (Rgb{10, 20, 30}));

  host.colorAnswers.push_back(Rgb{1, 2, 3});
  session.MenuCommand("mnuOBackCmanual");
  EXPECT_EQ(session.CurrentRenderOptions().BackColor, (Rgb{1, 2, 3}));
  session.MenuCommand("mnuOBackCWhite");
  EXPECT_EQ(session.settings().BackColor, kWhiteColor);
  session.MenuCommand("mnuOBackCStandard");
  EXPECT_EQ(session.CurrentRenderOptions().BackColor, (Rgb{240, 240, 240}));
  // The fixed axis colour items are sent out of order, so each must set its own colour rather than
  // follow the previous one.
  for (auto [control, color] : {std::pair{"mnuOAxisColor2", kAxisColorMedium}, {"mnuOAxisColor3", kAxisColorDark},
                                {"mnuOAxisColor1", kAxisColorLight}}) {
    session.MenuCommand(control);
    EXPECT_EQ(session.settings().AxisColor, color) << control;
  }
}

// Save writes config_qxwin.txt into the host's folder; the init item brings back default Settings
// without touching the check marks, and load restores exactly the saved values.
TEST_F(SessionOptions, SettingsFileSaveLoadAndStandardValues) {
  Start();
  session.MenuCommand("mnuOdeformWide");
  host.inputAnswers.push_back("4");
  session.MenuCommand("mnuKeta");
  session.MenuCommand("mnuOAxis");
  session.MenuCommand("mnuOFileSave");
  ASSERT_TRUE(std::filesystem::exists(folder.File("config_qxwin.txt")));
  const Settings saved = session.settings();

  session.MenuCommand("mnuOFileInit");
  EXPECT_EQ(session.settings(), Settings{});
  EXPECT_TRUE(host.IsChecked("mnuOdeformWide")) << "the old marks stay until the next status update";
  session.MenuCommand("mnuOFileLoad");
  EXPECT_EQ(session.settings(), saved);
  EXPECT_TRUE(host.messages.empty());
}

// The host's folder is a plain file, so the settings file can't be written: one message is shown,
// and the narrow step chosen before (delta 1) stays in force.
TEST_F(SessionOptions, SettingsThatCannotBeSavedAreReportedAndKept) {
  const std::string notAFolder = WriteTextFile("plain-file", "x");
  ScriptedHost blocked(notAFolder);
  Session other(blocked);
  other.Start(601, 401, {});
  other.MenuCommand("mnuOdeformNarrow");
  other.MenuCommand("mnuOFileSave");
  ASSERT_EQ(blocked.messages.size(), 1u);
  EXPECT_NE(blocked.messages[0].find("保存できません"), std::string::npos) << blocked.messages[0];
  EXPECT_EQ(other.settings().delta, 1);
}

// With the standard background the copy matches the screen and includes the number list; after the
// white copy item and SetPictureSettings with PictureList false, the copy is white and has no
// list.
TEST_F(SessionOptions, CopyTakesTheWhiteBackgroundAndListChoices) {
  Start();
  session.MenuCommand("mnuOBackCStandard");
  // Standard: the copy looks like the screen, with the number list.
  EXPECT_FALSE(host.checked[std::string(kCopyWhiteControl)]);
  session.MenuCommand(kCopyFigureControl);
  ASSERT_EQ(host.copies.size(), 1u);
  EXPECT_EQ(host.copies.back().options.BackColor, (Rgb{240, 240, 240}));
  EXPECT_TRUE(static_cast<bool>(host.copies.back().overlays.NumberList));

  session.MenuCommand(kCopyWhiteControl);
  EXPECT_TRUE(host.checked[std::string(kCopyWhiteControl)]);
  Settings chosen = session.settings();
  chosen.PictureList = kFalse;
  chosen.delta = 33;  // only the picture choices are taken
  session.SetPictureSettings(chosen);
  EXPECT_EQ(session.settings().delta, 10);
  session.MenuCommand(kCopyFigureControl);
  ASSERT_EQ(host.copies.size(), 2u);
  EXPECT_EQ(host.copies.back().options.BackColor, kWhiteRgb);
  EXPECT_FALSE(static_cast<bool>(host.copies.back().overlays.NumberList));
  // The window itself keeps its background.
  EXPECT_EQ(session.CurrentRenderOptions().BackColor, (Rgb{240, 240, 240}));
}

}  // namespace
}  // namespace vt::test
