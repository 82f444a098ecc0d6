/*
 * Tests the settings model: the standard and start-up values, how a typed answer for each setting
 * is read and corrected into range, the text of the input boxes, which menu item a step value
 * checks, and which colour values may be drawn. ValueOf maps each SettingInput to the field it
 * edits, so one table of cases covers every input box.
 */
#include <gtest/gtest.h>

#include "model/Settings.h"

namespace vt {
namespace {

TEST(Settings, StandardValues) {
  const Settings s;
  EXPECT_EQ(s.delta, 10);
  EXPECT_EQ(s.DeltaVar, 0.5);
  EXPECT_EQ(s.ColorStrength, 255);
  EXPECT_EQ(s.NotChrDisp, 0);
  EXPECT_EQ(s.axissw, 0);
  EXPECT_EQ(s.AxisColor, 11184810);
  EXPECT_EQ(s.DrawWidth, 1);
  EXPECT_EQ(s.FontSize, 9.0f);
  EXPECT_EQ(s.KetaDecimal, 2);
  EXPECT_EQ(s.BackColor, -2147483633);
  // Printed and PDF pictures are white by default, images and copies as the screen.
  EXPECT_EQ(s.PrintWhite, kTrue);
  EXPECT_EQ(s.PdfWhite, kTrue);
  EXPECT_EQ(s.ImageWhite, kFalse);
  EXPECT_EQ(s.CopyWhite, kFalse);
  EXPECT_EQ(s.PictureList, kTrue);
  EXPECT_EQ(StartUpSettings().PrintWhite, kTrue);  // a file without the key leaves the standard
  EXPECT_EQ(DeformStepItem(s.delta), StepMenuItem::Standard);
  EXPECT_EQ(NumberStepItem(s.DeltaVar), StepMenuItem::Standard);
  EXPECT_TRUE(NamesShownChecked(s.NotChrDisp));

  // StartUpSettings differs from the standard, for example delta 0 against 10. SetStandardSettings
  // must bring every field back to a default Settings, which is compared through operator== as a
  // whole.
  Settings changed = StartUpSettings();
  EXPECT_EQ(changed.delta, 0);
  EXPECT_EQ(changed.DrawWidth, 1);
  SetStandardSettings(changed);
  EXPECT_EQ(changed, Settings{});
}

// The -999 after the switch makes an input the switch does not handle fail its expectation instead
// of matching a case by chance.
double ValueOf(const Settings& s, SettingInput which) {
  switch (which) {
    case SettingInput::Delta: return s.delta;
    case SettingInput::DeltaVar: return s.DeltaVar;
    case SettingInput::DrawWidth: return s.DrawWidth;
    case SettingInput::FontSize: return s.FontSize;
    case SettingInput::KetaDecimal: return s.KetaDecimal;
    case SettingInput::ColorStrength: return s.ColorStrength;
  }
  return -999;
}

TEST(Settings, InputAnswersAreCorrectedIntoRange) {
  using enum SettingInput;
  struct Case { SettingInput which; const char* answer; double expected; };
  // Traced corrections: the leading number is read first, so "12abc" gives 12 and "abc" gives 0.
  // The whole part is taken, so "7.9" gives 7. Values above the top are cut down, so Delta "61"
  // gives 60 and "1E5" gives 60. Some values that come out as zero or below give the standard
  // value instead of the bottom of the range, for example Delta "0.5" gives 10 and ColorStrength
  // "-1" gives 255. DeltaVar keeps its fractions.
  const Case cases[] = {
      // An empty answer (or Cancel) counts as 0 before the corrections.
      {Delta, "", 10}, {DeltaVar, "", 0.5}, {DrawWidth, "", 1},
      {FontSize, "", 6}, {KetaDecimal, "", 0}, {ColorStrength, "", 255},

      {Delta, "7", 7}, {Delta, "7.9", 7}, {Delta, "60.5", 60}, {Delta, "61", 60},
      {Delta, "0.5", 10}, {Delta, "-3", 10}, {Delta, "abc", 10}, {Delta, "12abc", 12},
      {Delta, "  25 dots", 25}, {Delta, "1E5", 60},

      {DeltaVar, "0.25", 0.25}, {DeltaVar, "100", 100}, {DeltaVar, "100.1", 100},
      {DeltaVar, "0", 0.5}, {DeltaVar, "-1", 0.5}, {DeltaVar, "1E-9", 1e-9},

      {DrawWidth, "3.7", 3}, {DrawWidth, "11", 10}, {DrawWidth, "0.9", 1}, {DrawWidth, "-5", 1},

      // Font size: the range first, the whole part after it.
      {FontSize, "9.5", 9}, {FontSize, "5.9", 6}, {FontSize, "100.5", 100}, {FontSize, "12", 12},

      {KetaDecimal, "-0.5", 0}, {KetaDecimal, "3.99", 3}, {KetaDecimal, "21", 20}, {KetaDecimal, "20.5", 20},

      {ColorStrength, "0.5", 255}, {ColorStrength, "128.9", 128}, {ColorStrength, "256", 255},
      {ColorStrength, "1", 1}, {ColorStrength, "-1", 255},
  };
  for (const Case& c : cases) {
    // A fresh Settings for each case means no correction depends on an earlier answer.
    Settings s;
    ApplyInputAnswer(s, c.which, c.answer);
    EXPECT_EQ(ValueOf(s, c.which), c.expected) << InputTitle(c.which) << " answer \"" << c.answer << "\"";
  }
}

TEST(Settings, InputDefaultAnswerShowsTheCurrentValue) {
  Settings s;
  EXPECT_EQ(InputDefaultAnswer(s, SettingInput::Delta), "10");
  EXPECT_EQ(InputDefaultAnswer(s, SettingInput::DeltaVar), "0.5");
  EXPECT_EQ(InputDefaultAnswer(s, SettingInput::FontSize), "9");
  s.FontSize = 10.1f;  // shown with the float's own digits, not 10.1000003814697
  EXPECT_EQ(InputDefaultAnswer(s, SettingInput::FontSize), "10.1");
  // The prompt and the title are the Japanese texts the input box shows.
  EXPECT_EQ(InputPrompt(SettingInput::Delta), "1から60までの数を入力してください");
  EXPECT_EQ(InputTitle(SettingInput::ColorStrength), "色の濃さ");
}

TEST(Settings, CheckedMenuItems) {
  Settings s;
  // 7 matches no menu step, so Manual is checked. 20, 1 and the standard 10 have their own items,
  // and 0 falls to Manual.
  ApplyInputAnswer(s, SettingInput::Delta, "7");
  EXPECT_EQ(DeformStepItem(s.delta), StepMenuItem::Manual);
  s.delta = 20;
  EXPECT_EQ(DeformStepItem(s.delta), StepMenuItem::Wide);
  EXPECT_EQ(DeformStepItem(1), StepMenuItem::Narrow);
  EXPECT_EQ(DeformStepItem(0), StepMenuItem::Manual);

  // The step values are compared exactly, so only the double nearest to 0.1 checks Narrow.
  EXPECT_EQ(NumberStepItem(0.1), StepMenuItem::Narrow);
  EXPECT_EQ(NumberStepItem(0.3 - 0.2), StepMenuItem::Manual);  // not the double nearest to 0.1
  EXPECT_EQ(NumberStepItem(1), StepMenuItem::Wide);
  EXPECT_EQ(NumberStepItem(0.25), StepMenuItem::Manual);

  // -1 leaves the names item unchecked, while 1 checks it, and so does the standard 0.
  EXPECT_FALSE(NamesShownChecked(-1));
  EXPECT_TRUE(NamesShownChecked(1));
}

TEST(Settings, DrawableColors) {
  // The tested drawable values are 0, kWhiteColor and kButtonFaceColor, while -1 and the value
  // just past either end are refused. RgbColor puts red in the low byte, green times 256 and blue
  // times 65536.
  EXPECT_TRUE(IsDrawableColor(0));
  EXPECT_TRUE(IsDrawableColor(kWhiteColor));
  EXPECT_TRUE(IsDrawableColor(kButtonFaceColor));
  EXPECT_FALSE(IsDrawableColor(kWhiteColor + 1));
  EXPECT_FALSE(IsDrawableColor(-1));
  EXPECT_FALSE(IsDrawableColor(kButtonFaceColor + 1));
  EXPECT_EQ(RgbColor(10, 20, 30), 10 + 20 * 256 + 30 * 65536);
}

}  // namespace
}  // namespace vt
