/*
 * Checks the mode stack. InitModeStack fills the floor level 0 and level 1 with the standard mode,
 * and the history lists only levels above the floor. PushMode with kPopMode pops, clears the freed
 * level and never removes the floor. Pushing stops at level 100, and ModeName gives a status text
 * or underscores for codes without one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "session/ModeStack.h"

namespace vt {
namespace {

// Copies the history span into a vector so EXPECT_EQ can compare it with a literal list.
std::vector<i16> History(const ModeStack& stack) {
  const auto levels = ModeHistory(stack);
  return {levels.begin(), levels.end()};
}

TEST(ModeStack, StartUpHoldsTheStandardModeTwice) {
  ModeStack stack;
  InitModeStack(stack);
  EXPECT_EQ(stack.ModeTop(), 1);
  EXPECT_EQ(CurrentMode(stack), ModeStandard);
  EXPECT_EQ(ModeName(stack), "標準");
  EXPECT_EQ(History(stack), std::vector<i16>{2});
}

TEST(ModeStack, PushAndPopBringTheModeBelowBack) {
  ModeStack stack;
  InitModeStack(stack);
  PushMode(stack, ModeConstructSetup);
  PushMode(stack, ModeSelectInput);
  EXPECT_EQ(ModeName(stack), "選択(作図中)");
  EXPECT_EQ(History(stack), (std::vector<i16>{2, 17, 15}));

  PushMode(stack, kPopMode);
  EXPECT_EQ(ModeName(stack), "作図構成");
  // After the pop ModeTop is 2, and the freed level 3 reads 0 rather than its old code 15.
  EXPECT_EQ(stack.Level(3), 0);  // a popped level is cleared
}

TEST(ModeStack, PopsNeverRemoveTheFloor) {
  ModeStack stack;
  InitModeStack(stack);
  // The first pop lowers ModeTop from 1 to 0; the other two find only the floor and change
  // nothing.
  for (int i = 0; i < 3; ++i) PushMode(stack, kPopMode);
  EXPECT_EQ(stack.ModeTop(), 0);
  EXPECT_EQ(CurrentMode(stack), ModeStandard);
  EXPECT_TRUE(History(stack).empty());
}

TEST(ModeStack, PushBeyondLevel100IsRefused) {
  ModeStack stack;
  InitModeStack(stack);
  // Starting from ModeTop 1, each push from level 2 to kModeStackTop succeeds, so the stack ends
  // full at level 100.
  for (int level = 2; level <= kModeStackTop; ++level) ASSERT_TRUE(PushMode(stack, ModeDeform)) << level;
  EXPECT_EQ(stack.ModeTop(), 100);
  EXPECT_FALSE(PushMode(stack, ModeSaving));
  EXPECT_EQ(stack.ModeTop(), 100);
  EXPECT_EQ(CurrentMode(stack), ModeDeform);
  EXPECT_EQ(ModeHistory(stack).size(), 100u);
  PushMode(stack, kPopMode);
  EXPECT_TRUE(PushMode(stack, ModeSaving));
  EXPECT_EQ(CurrentMode(stack), ModeSaving);
}

TEST(ModeStack, StatusTexts) {
  const std::pair<i16, const char*> named[] = {
      {2, "標準"}, {3, "ｵﾌﾟｼｮﾝ"}, {8, "例__読込"}, {28, "点の追加"}, {29, "点の追加"},
      {30, "点の位置設定)"}, {43, "編集"}, {51, "点の動きの束縛)"}, {71, "軌跡(変数)の選択"},
  };
  for (auto [code, text] : named) {
    EXPECT_EQ(ModeName(code), text) << code;
    EXPECT_TRUE(HasModeName(code)) << code;
  }
  // Codes with no text, including negative and extreme values, show eight underscores.
  for (i16 code : {0, 41, 60, 70, 72, -5, 32767}) {
    EXPECT_EQ(ModeName(code), "________") << code;
    EXPECT_FALSE(HasModeName(code)) << code;
  }
}

}  // namespace
}  // namespace vt
