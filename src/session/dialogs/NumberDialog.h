#pragma once
// The number dialog of a construction: a number input is answered either by
// one of the figure's numbers, chosen from a list, or by a new number typed
// by the user, which becomes a free number of the figure. The model says what
// the dialog shows; the host shows it and hands back the user's answer.
#include <string>
#include <string_view>
#include <vector>

#include "model/Figure.h"

namespace vt {

inline constexpr std::string_view kNumberDialogCaption = "数値の選択";
inline constexpr std::string_view kChooseExistingCaption = "既存の変数から選択する";
inline constexpr std::string_view kEnterNewCaption = "新しい変数を追加する";
inline constexpr std::string_view kReadingCaption = "確認 :";
inline constexpr std::string_view kOkCaption = "OK";
inline constexpr std::string_view kCancelCaption = "キャンセル";

struct NumberDialogModel {
  std::string Purpose;               // what the number is for; empty: not said
  std::vector<std::string> Rows;     // "3:AB = 5.25"
  std::vector<i16> RowNumbers;       // the number each row stands for
  bool StartWithNewNumber = false;   // open on the new-number part, else on the list
  std::string InitialText;           // the new number's text box
  bool ListOnly = false;             // no new number: the switch buttons disabled
};

struct NumberDialogAnswer {
  enum class Choice { Cancel, Existing, NewNumber };
  Choice Chosen = Choice::Cancel;
  int Row = -1;       // Existing: 0-based row of the list; -1 nothing selected
  std::string Text;   // NewNumber: the text typed
};

// A list row: index, ":", the name without surrounding blanks, " = " and the
// value with `ketaDecimal` decimals.
std::string NumberRowText(const Figure& fig, int index, int ketaDecimal);

// What the dialog offers for a number input of the step with `code`: every
// number of the figure; counts and ratios open on a new number, with the
// usual count already typed for divisions and polygons. The purpose names
// the command and the role of input slot `slot` ("「多角形」の頂点の数").
NumberDialogModel NumberInputDialog(const Figure& fig, std::string_view code, int ketaDecimal, int slot = 0);

// What the dialog offers when the number to vary is chosen: only the free
// numbers, and no new one.
NumberDialogModel IndependentNumberDialog(const Figure& fig, int ketaDecimal);

// How a typed text is read: its longest leading number, 0 for none.
double NumberReading(std::string_view text);
// The reading as the dialog shows it next to the text box.
std::string NumberReadingText(std::string_view text);

// The number an answer stands for: an existing one, or a new free number
// appended to the figure; 0 for a cancel, nothing selected or a full table
// (`error` then says why).
i16 AnsweredNumber(Figure& fig, const NumberDialogModel& model, const NumberDialogAnswer& answer,
                   std::string* error = nullptr);

}  // namespace vt
