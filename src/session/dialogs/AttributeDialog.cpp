/*
 * Builds the model of a point, line or circle attribute dialog from the object's row and writes
 * the chosen values back. The constructor copies the name and fills the lists in display order,
 * each selection taken from the row's value when that value lies in range. The host changes values
 * through SetNameText and Select. Store then trims the name and writes back only the lists that
 * have a selection. The constructor and Store both check the row with RowExists first, so a bad
 * target gives an empty dialog and a store that does nothing. Lists are looked up by their control
 * name.
 */
#include "session/dialogs/AttributeDialog.h"

#include <algorithm>
#include <array>

#include "model/Utf8.h"

namespace vt {
namespace {

// The colour positions are the colour indexes of the drawing.
constexpr std::array<std::string_view, 8> kColorEntries = {"書かない", "赤", "緑", "黄", "青", "紫", "水色", "黒"};
// Positions are the point's Shape values.
constexpr std::array<std::string_view, 6> kMarkEntries = {"・", "×", "○", "□", "■", "Δ"};
// Positions are the line's LineKind values.
constexpr std::array<std::string_view, 4> kFormEntries = {"直線", "線分", "半直線", "半直線(逆)"};
constexpr std::array<std::string_view, 2> kDragEntries = {"可能", "不可能"};
// Positions in the drag list. Store writes kTrue for position 0 and kNotDraggable for position 1.
constexpr int kDragPossible = 0;
constexpr int kDragNotPossible = 1;
constexpr i16 kNotDraggable = 1;

constexpr std::string_view kComboClr = "ComboClr";
constexpr std::string_view kComboLocus = "ComboLocus";
constexpr std::string_view kComboKind = "ComboKind";
constexpr std::string_view kComboIndependent = "ComboIndependent";

// The list position of a stored value, -1 when the list has no such entry.
int PositionOf(i16 value, std::span<const std::string_view> entries) {
  // A colour of 7 gives position 7. A value of 8 or -1 gives -1, so the list shows no selection
  // and Store keeps the field.
  return value >= 0 && value < static_cast<int>(entries.size()) ? value : -1;
}

AttributeCombo Combo(std::string_view control, std::string_view label, std::span<const std::string_view> entries,
                     i16 value) {
  return AttributeCombo{control, label, entries, PositionOf(value, entries), true};
}

bool RowExists(const Figure& fig, ObjRef ref) {
  // Only point, line and circle rows can be edited here.
  if (ref.Kind != KindPoint && ref.Kind != KindLine && ref.Kind != KindCircle) return false;
  // Row 0 never counts. The index must also lie within both the object count and the table size.
  return ref.Index >= 1 && ref.Index <= fig.ObjCount[ref.Kind] &&
         ref.Index < TableRows(fig, static_cast<ObjKind>(ref.Kind));
}

template <typename Combos>
auto FindCombo(Combos& combos, std::string_view control) -> decltype(&combos.front()) {
  const auto it = std::find_if(combos.begin(), combos.end(), [&](const AttributeCombo& c) { return c.Control == control; });
  return it == combos.end() ? nullptr : &*it;
}

std::string_view TrimBlanks(std::string_view text) { return TrimTrailingBlanks(TrimLeadingBlanks(text)); }

template <typename Row>
void StoreColors(Row& row, int color, int locus) {
  // -1 means no selection, and the field keeps its old value.
  if (color >= 0) row.Color = static_cast<i16>(color);
  if (locus >= 0) row.LocusColor = static_cast<i16>(locus);
}

}  // namespace

AttributeDialog::AttributeDialog(const Figure& fig, ObjRef target) : target_(target) {
  // For a missing row the dialog stays empty: no lists, so Select fails and Store returns at once.
  if (!RowExists(fig, target)) return;
  const i16 i = target.Index;
  switch (target.Kind) {
    case KindPoint: {
      const PointObj& p = fig.Points[i];
      nameText_ = std::string(p.Name.view());
      combos_ = {Combo(kComboClr, "色", kColorEntries, p.Color), Combo(kComboLocus, "軌跡の色", kColorEntries, p.LocusColor),
                 Combo(kComboKind, "表示形式", kMarkEntries, p.Shape)};
      // Only free points are offered for dragging; a constructed point has
      // nothing to choose.
      const int drag = p.Independent == kTrue ? kDragPossible : kDragNotPossible;
      // The list is visible only when Independent is nonzero. Any nonzero value other than kTrue
      // shows the second entry.
      combos_.push_back({kComboIndependent, "変形時の選択", kDragEntries, drag, p.Independent != 0});
      break;
    }
    case KindLine: {
      const LineObj& l = fig.Lines[i];
      nameText_ = std::string(l.Name.view());
      combos_ = {Combo(kComboClr, "色", kColorEntries, l.Color), Combo(kComboLocus, "軌跡の色", kColorEntries, l.LocusColor),
                 Combo(kComboKind, "表示形式", kFormEntries, l.LineKind)};
      break;
    }
    // This branch handles circles, because RowExists has already ruled out every other kind.
    default: {
      const CircleObj& c = fig.Circles[i];
      nameText_ = std::string(c.Name.view());
      combos_ = {Combo(kComboClr, "色", kColorEntries, c.Color), Combo(kComboLocus, "軌跡の色", kColorEntries, c.LocusColor)};
      break;
    }
  }
}

std::string_view AttributeDialog::Name() const {
  switch (target_.Kind) {
    case KindPoint: return kPtAttribute;
    case KindLine: return kLineAttribute;
    default: return kCircleAttribute;
  }
}

std::string_view AttributeDialog::Caption() const {
  switch (target_.Kind) {
    case KindPoint: return "点の属性の設定";
    case KindLine: return "直線の属性の設定";
    default: return "円の属性の設定";
  }
}

void AttributeDialog::SetNameText(std::string_view text) {
  // Keeps at most kAttributeNameInputChars (20) characters, as LeftChars counts them.
  nameText_ = std::string(LeftChars(text, kAttributeNameInputChars));
}

AttributeCombo* AttributeDialog::Find(std::string_view control) { return FindCombo(combos_, control); }
const AttributeCombo* AttributeDialog::Find(std::string_view control) const { return FindCombo(combos_, control); }

bool AttributeDialog::Select(std::string_view control, int position) {
  AttributeCombo* combo = Find(control);
  // Rejects an unknown list, a hidden list, and any position below 0 or past the last entry.
  if (combo == nullptr || !combo->Visible || position < 0 || position >= static_cast<int>(combo->Entries.size()))
    return false;
  combo->Selected = position;
  return true;
}

int AttributeDialog::Selected(std::string_view control) const {
  const AttributeCombo* combo = Find(control);
  // An unknown list reads as -1, the same as a list with no selection.
  return combo == nullptr ? -1 : combo->Selected;
}

void AttributeDialog::Store(Figure& fig) const {
  if (!RowExists(fig, target_)) return;
  // SetObjectName cuts the name to the ten characters of the row.
  SetObjectName(fig, target_, TrimBlanks(nameText_));
  // Circles have no kind list, so `kind` is -1 for them and is never used.
  const int color = Selected(kComboClr), locus = Selected(kComboLocus), kind = Selected(kComboKind);
  const i16 i = target_.Index;
  switch (target_.Kind) {
    case KindPoint: {
      PointObj& p = fig.Points[i];
      StoreColors(p, color, locus);
      if (kind >= 0) p.Shape = static_cast<i16>(kind);
      const AttributeCombo* drag = Find(kComboIndependent);
      if (drag != nullptr && drag->Visible && drag->Selected >= 0)
        p.Independent = drag->Selected == kDragPossible ? kTrue : kNotDraggable;
      break;
    }
    case KindLine: {
      LineObj& l = fig.Lines[i];
      StoreColors(l, color, locus);
      if (kind >= 0) l.LineKind = static_cast<i16>(kind);
      break;
    }
    default: StoreColors(fig.Circles[i], color, locus); break;
  }
}

}  // namespace vt
