/*
 * Builds the models the number dialog shows and turns the host's answer into a figure number. Both
 * builders list numbers by figure index and keep RowNumbers parallel to Rows, so a list row maps
 * back to its number even when rows are skipped. AnsweredNumber relies on that mapping.
 */
#include "session/dialogs/NumberDialog.h"

#include <algorithm>

#include "construct/Catalogue.h"
#include "model/FigureEdit.h"
#include "model/NumberText.h"
#include "numbers/Labels.h"

namespace vt {

// Example: index 3, name " AB " and a value formatted as "5.25 " give "3:AB = 5.25".
std::string NumberRowText(const Figure& fig, int index, int ketaDecimal) {
  const NumberObj& n = fig.Numbers[static_cast<std::size_t>(index)];
  std::string_view name = n.Name.view();
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  std::string text = FormatNumber(PlainNumber(n.Value), ketaDecimal);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return std::to_string(index) + ":" + std::string(name) + " = " + text;
}

NumberDialogModel NumberInputDialog(const Figure& fig, std::string_view code, int ketaDecimal, int slot) {
  NumberDialogModel model;
  if (const CatalogueEntry* entry = FindCatalogueEntry(code)) {
    // A code without a name of its own is called by its menu item.
    std::string_view name = entry->Name;
    // When the entry has no name, the last non-empty caption of its first menu item is taken.
    if (name.empty() && !MenuItems(*entry).empty())
      for (std::string_view caption : MenuItems(*entry).front().Caption)
        if (!caption.empty()) name = caption;
    const std::string_view role = InputRole(*entry, slot);
    // Without a role for the slot, the purpose ends in the generic word "数値".
    if (!name.empty()) model.Purpose = "「" + std::string(name) + "」の" + std::string(role.empty() ? "数値" : role);
  }
  const int rows = LiveRowCount(fig, KindNumber);
  for (int i = 1; i <= rows; ++i) {
    model.Rows.push_back(NumberRowText(fig, i, ketaDecimal));
    model.RowNumbers.push_back(static_cast<i16>(i));
  }
  // These codes open on the new-number box: PNEQ with "2" already typed, LPGN, LH2+ and LRGN with
  // "3", and PN and C1 with an empty box.
  if (code == "PNEQ") {
    model.StartWithNewNumber = true;
    model.InitialText = "2";
  } else if (code == "LPGN" || code == "LH2+" || code == "LRGN") {
    model.StartWithNewNumber = true;
    model.InitialText = "3";
  } else if (code == "PN" || code == "C1") {
    model.StartWithNewNumber = true;
  }
  return model;
}

NumberDialogModel IndependentNumberDialog(const Figure& fig, int ketaDecimal) {
  NumberDialogModel model;
  model.ListOnly = true;
  const int rows = LiveRowCount(fig, KindNumber);
  for (int i = 1; i <= rows; ++i) {
    if (fig.Numbers[static_cast<std::size_t>(i)].Independent == 0) continue;
    model.Rows.push_back(NumberRowText(fig, i, ketaDecimal));
    model.RowNumbers.push_back(static_cast<i16>(i));
  }
  return model;
}

double NumberReading(std::string_view text) { return LeadingNumber(text); }

std::string NumberReadingText(std::string_view text) { return PlainNumber(NumberReading(text)); }

i16 AnsweredNumber(Figure& fig, const NumberDialogModel& model, const NumberDialogAnswer& answer, std::string* error) {
  switch (answer.Chosen) {
    case NumberDialogAnswer::Choice::Cancel: return 0;
    case NumberDialogAnswer::Choice::Existing:
      // Row -1 (nothing selected) or any row past the list gives 0; otherwise the figure index of
      // that row is returned, not the row itself.
      if (answer.Row < 0 || answer.Row >= static_cast<int>(model.RowNumbers.size())) return 0;
      return model.RowNumbers[static_cast<std::size_t>(answer.Row)];
    case NumberDialogAnswer::Choice::NewNumber: {
      // A list-only dialog never makes a number, even if the host reports a typed one.
      if (model.ListOnly) return 0;
      const i16 row = AppendObject(fig, KindNumber, error);
      if (row == 0) return 0;
      NumberObj& n = fig.Numbers[static_cast<std::size_t>(row)];
      n.Value = NumberReading(answer.Text);
      n.Independent = kTrue;
      n.chk = kChkExists;
      return row;
    }
  }
  return 0;
}

}  // namespace vt
