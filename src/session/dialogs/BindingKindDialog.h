#pragma once
// The dialog "種類の選択" of the binding command: on which kind of object an
// existing point is to be taken. Its list positions are the BindKind values
// (0 free, 1 another point, 2 a line, 3 a circle).
#include <array>
#include <optional>
#include <string_view>

#include "model/Figure.h"

namespace vt {

inline constexpr std::string_view kBindingKindDialog = "SelGeoKindBounded";

struct BindingKindDialogModel {
  std::string_view Caption = "種類の選択";
  std::string_view Text = "どの種類の幾何的対象の上に点を取りますか";
  std::array<std::string_view, 4> Items{"フリーにする", "他の点と一致させる", "直線上に取る", "円上に取る"};
  std::string_view OkCaption = "ＯＫ";
  std::string_view CancelCaption = "キャンセル";
  int Selected = 0;  // the list row selected when the dialog opens
};

// The dialog for a point whose binding is `currentKind`: that row selected
// (row 0 for a value outside the list).
BindingKindDialogModel BindingKindDialogFor(i16 currentKind);

// The kind an answer of the host stands for: nullopt for Cancel or a row
// outside the list.
std::optional<i16> BindingKindOf(std::optional<int> answer);

}  // namespace vt
