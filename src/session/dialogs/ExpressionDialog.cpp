/*
 * Builds an arithmetic expression against a live figure: ExpressionBuilder keeps the stored text
 * ("N2*N1") and a phase that admits numbers and operators only in turn. It refuses any step that
 * would pass kFormulaWidth. New numbers typed on the way are appended to the figure at once, so a
 * restart keeps them. Num2Name turns stored text into what the user sees, and AppendCalcStep
 * records a finished text as a CALC step.
 */
#include "session/dialogs/ExpressionDialog.h"

#include <algorithm>

#include "model/FigureEdit.h"
#include "model/NumberText.h"
#include "numbers/Expression.h"
#include "session/dialogs/NumberDialog.h"

namespace vt {
namespace {

bool IsOperator(char c) { return kOperatorChars.find(c) != std::string_view::npos; }

}  // namespace

ExpressionBuilder::ExpressionBuilder(Figure& fig, int ketaDecimal) : fig_(fig), ketaDecimal_(ketaDecimal) {
  RefreshRows();
}

void ExpressionBuilder::RefreshRows() {
  rows_.clear();
  const int count = LiveRowCount(fig_, KindNumber);
  for (int i = 1; i <= count; ++i) rows_.push_back(NumberRowText(fig_, i, ketaDecimal_));
}

std::string ExpressionBuilder::Shown() const { return Num2Name(fig_, text_); }

bool ExpressionBuilder::Append(const std::string& piece) {
  // Lengths are counted in bytes of the stored form, not of the shown names, so long number names
  // never make an expression too long.
  if (text_.size() + piece.size() > static_cast<std::size_t>(kFormulaWidth)) return false;
  text_ += piece;
  return true;
}

bool ExpressionBuilder::ChooseRow(int row) {
  // The list is 0-based while figure numbers start at 1, so row 0 appends "N1"; a failed append
  // leaves the phase at Number.
  if (phase_ != ExpressionPhase::Number || row < 0 || row >= static_cast<int>(rows_.size())) return false;
  if (!Append("N" + std::to_string(row + 1))) return false;
  phase_ = ExpressionPhase::Operator;
  return true;
}

bool ExpressionBuilder::StartNewNumber() {
  if (phase_ != ExpressionPhase::Number) return false;
  phase_ = ExpressionPhase::NewNumber;
  return true;
}

void ExpressionBuilder::CancelNewNumber() {
  if (phase_ == ExpressionPhase::NewNumber) phase_ = ExpressionPhase::Number;
}

bool ExpressionBuilder::AddNewNumber(std::string_view typed, std::string* error) {
  if (phase_ != ExpressionPhase::NewNumber) return false;
  // The operand must fit before the number is made.
  const std::string operand = "N" + std::to_string(fig_.ObjCount[KindNumber] + 1);
  if (text_.size() + operand.size() > static_cast<std::size_t>(kFormulaWidth)) return false;
  const i16 row = AppendObject(fig_, KindNumber, error);
  if (row == 0) return false;
  NumberObj& n = fig_.Numbers[static_cast<std::size_t>(row)];
  // The value is the reading of the typed text, so a text with no leading number gives 0, and the
  // number is marked free.
  n.Value = NumberReading(typed);
  n.chk = kChkExists;
  n.Independent = kTrue;
  RefreshRows();
  text_ += operand;
  phase_ = ExpressionPhase::Operator;
  return true;
}

bool ExpressionBuilder::AddOperator(char op) {
  if (phase_ != ExpressionPhase::Operator || !IsOperator(op)) return false;
  if (!Append(std::string(1, op))) return false;
  phase_ = ExpressionPhase::Number;
  return true;
}

void ExpressionBuilder::Restart() {
  text_.clear();
  phase_ = ExpressionPhase::Number;
  RefreshRows();
}

// Each operand runs up to the next operator character, and an index outside the numbers table
// shows as the value 0. Only trailing blanks are cut from a name. For "N2*N1" with number 2 named
// "AB" and number 1 unnamed, the result is "AB*" followed by the plain value of number 1.
std::string Num2Name(const Figure& fig, std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of(kOperatorChars);
    const std::string_view operand = text.substr(0, end);
    if (!operand.empty()) {
      const int row = OperandIndex(operand);
      if (row >= 1 && row < TableRows(fig, KindNumber)) {
        const NumberObj& n = fig.Numbers[static_cast<std::size_t>(row)];
        std::string_view name = n.Name.view();
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        shown += name.empty() ? PlainNumber(n.Value) : std::string(name);
      } else {
        shown += PlainNumber(0);
      }
    }
    if (end == std::string_view::npos) break;
    shown += text[end];
    text.remove_prefix(end + 1);
  }
  return shown;
}

// The step has no inputs and one number output, read from Out[1]; that number holds the stored
// formula and takes its shown form as name.
i16 AppendCalcStep(Figure& fig, std::string_view text, std::string* error) {
  const AppendedStep appended = AppendStep(fig, "CALC", {}, {KindNumber}, error);
  if (appended.step == 0) return 0;
  const ObjRef out = appended.Out[1];
  NumberObj& n = fig.Numbers[static_cast<std::size_t>(out.Index)];
  n.Formula = text;
  SetObjectName(fig, out, Num2Name(fig, text));
  return appended.step;
}

}  // namespace vt
