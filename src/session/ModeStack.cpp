/*
 * Keeps the mode stack in a fixed array whose level 0 is a base below the history. One call both
 * pushes a code and, given kPopMode, pops. Status names come from a code table, with a placeholder
 * for unknown codes.
 */
#include "session/ModeStack.h"

#include <utility>

namespace vt {
namespace {

// The name returned for codes missing from the table; HasModeName tells such codes apart from
// named ones.
constexpr std::string_view kNoModeName = "________";

// Status texts, including those of codes no command enters. The texts are
// shown as they stand, unbalanced ")" of 30 and 51 included.
constexpr std::pair<i16, std::string_view> kModeNames[] = {
    {1, "スタート"},
    {2, "標準"},
    {3, "ｵﾌﾟｼｮﾝ"},
    {4, "補助"},
    {5, "ヘルプ"},
    {6, "変形"},
    {7, "ズーム"},
    {8, "例__読込"},
    {9, "保存中"},
    {10, "編集"},
    {11, "軌跡"},
    {12, "関数選択"},
    {13, "選択"},
    {14, "複数選択"},
    {15, "選択(作図中)"},
    {16, "計算中"},
    {17, "作図構成"},
    {18, "作図開始"},
    {19, "測定"},
    {20, "ﾌｧｲﾙ消去"},
    {21, "数式入力"},
    {22, "数値変化"},
    {23, "ｻﾌﾞﾒﾆｭｰ"},
    {24, "マクロ"},
    {25, "図形追加"},
    {26, "回転"},
    {27, "ﾌｧｲﾙ改名"},
    {28, "点の追加"},
    {29, "点の追加"},
    {30, "点の位置設定)"},
    {40, "選択(編集)"},
    {42, "編集"},
    {43, "編集"},
    {44, "編集"},
    {51, "点の動きの束縛)"},
    {52, "選択(束縛する点)"},
    {53, "選択(どこに束縛)"},
    {61, "複数点変形"},
    {62, "複数選択"},
    {71, "軌跡(変数)の選択"},
};

const std::string_view* FindName(i16 code) {
  for (const auto& [c, name] : kModeNames)
    if (c == code) return &name;
  return nullptr;
}

}  // namespace

void InitModeStack(ModeStack& stack) {
  // Level 0 holds ModeStandard as a base that ModeHistory skips. The push that follows puts
  // ModeStandard at level 1, so top_ is 1 after initialisation.
  stack.levels_.fill(0);
  stack.top_ = 0;
  stack.levels_[0] = ModeStandard;
  PushMode(stack, ModeStandard);
}

bool PushMode(ModeStack& stack, i16 code) {
  // Popping zeroes the vacated level. At top_ 0 nothing changes, yet the call still reports
  // success.
  if (code == kPopMode) {
    if (stack.top_ >= 1) {
      stack.levels_[static_cast<std::size_t>(stack.top_)] = 0;
      --stack.top_;
    }
    return true;
  }
  // A full stack leaves everything unchanged and returns false, so at most kModeStackTop levels
  // sit above the base.
  if (stack.top_ >= kModeStackTop) return false;
  ++stack.top_;
  stack.levels_[static_cast<std::size_t>(stack.top_)] = code;
  return true;
}

std::string_view ModeName(i16 code) {
  const std::string_view* name = FindName(code);
  return name ? *name : kNoModeName;
}

bool HasModeName(i16 code) { return FindName(code) != nullptr; }

std::span<const i16> ModeHistory(const ModeStack& stack) {
  // Levels 1..top_ in push order, without the base. Right after InitModeStack this is the single
  // entry ModeStandard.
  return std::span<const i16>(stack.levels_).subspan(1, static_cast<std::size_t>(stack.top_));
}

}  // namespace vt
