#pragma once
// The attribute dialogs of points, lines and circles: name, colour, locus
// colour, mark or line form and, for free points, whether they may be picked
// for dragging. The model is filled from the object's row, the host shows it
// and lets the user change its values, and "設定" stores them into the row.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Figure.h"

namespace vt {

inline constexpr std::string_view kPtAttribute = "PtAttribute";
inline constexpr std::string_view kLineAttribute = "LineAttribute";
inline constexpr std::string_view kCircleAttribute = "CircleAttribute";

inline constexpr std::string_view kAttributeNameLabel = "名前";
inline constexpr std::string_view kAttributeOkCaption = "設定";
inline constexpr std::string_view kAttributeCancelCaption = "キャンセル";
// The text box takes this many characters; the row keeps the first ten.
inline constexpr int kAttributeNameInputChars = 20;

// One drop-down list of a dialog; the position of an entry is the value it
// stores.
struct AttributeCombo {
  std::string_view Control;  // "ComboClr"
  std::string_view Label;    // "色"
  std::span<const std::string_view> Entries;
  int Selected = -1;  // -1: no entry (the row's value has none), kept on store
  bool Visible = true;
};

class AttributeDialog {
 public:
  // The dialog for the object `target` (a point, line or circle row of
  // `fig`), filled from its row.
  AttributeDialog(const Figure& fig, ObjRef target);

  std::string_view Name() const;     // "PtAttribute"
  std::string_view Caption() const;  // "点の属性の設定"
  ObjRef Target() const { return target_; }

  // The text box "名前".
  const std::string& NameText() const { return nameText_; }
  // Typing: keeps at most the first 20 characters.
  void SetNameText(std::string_view text);

  // The lists from top to bottom: "色", "軌跡の色", then "表示形式" for
  // points and lines, then "変形時の選択" for points (hidden for a point
  // made by a construction step).
  const std::vector<AttributeCombo>& Combos() const { return combos_; }
  // Chooses entry `position` of the list `control`; false, changing nothing,
  // for an unknown or hidden list or a position outside it.
  bool Select(std::string_view control, int position);
  int Selected(std::string_view control) const;

  // "設定": writes the values into the target row. Lists without a selection
  // leave their field as it was.
  void Store(Figure& fig) const;

 private:
  AttributeCombo* Find(std::string_view control);
  const AttributeCombo* Find(std::string_view control) const;

  ObjRef target_;
  std::string nameText_;
  std::vector<AttributeCombo> combos_;
};

}  // namespace vt
