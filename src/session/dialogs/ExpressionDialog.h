#pragma once
// The expression dialog "数式の入力": an arithmetic expression over the
// figure's numbers is built by choosing a number and an operator in turn; new
// numbers typed on the way become free numbers of the figure. When the user
// finishes, the expression becomes a "CALC" step with its own number.
#include <string>
#include <string_view>
#include <vector>

#include "model/Figure.h"

namespace vt {

inline constexpr std::string_view kExpressionDialogCaption = "数式の入力";
inline constexpr std::string_view kExpressionInstruction =
    "数式を作るには,上段(数値)と下段(演算)を交互に選択してください。";

enum class ExpressionPhase {
  Number,     // a number is expected: chosen from the list or typed
  NewNumber,  // the text box for a new number is open
  Operator,   // an operator, or the end, is expected
};

class ExpressionBuilder {
 public:
  ExpressionBuilder(Figure& fig, int ketaDecimal);

  ExpressionPhase Phase() const { return phase_; }
  // The list rows ("3:AB = 5.25"), one per number of the figure.
  const std::vector<std::string>& Rows() const { return rows_; }
  // The stored form ("N2*N1+N5") and the form shown with names ("AB*CD+4").
  const std::string& Text() const { return text_; }
  std::string Shown() const;

  // Each step returns false and changes nothing when it does not fit the
  // phase, names no number, or would make the expression longer than a
  // stored formula may be.
  bool ChooseRow(int row);  // 0-based row of the list
  bool StartNewNumber();
  bool AddNewNumber(std::string_view typed, std::string* error = nullptr);
  bool AddOperator(char op);
  // Starts the expression again; numbers made so far stay.
  void Restart();
  bool CanFinish() const { return phase_ == ExpressionPhase::Operator; }
  // Cancels the text box of a new number.
  void CancelNewNumber();

 private:
  bool Append(const std::string& piece);
  void RefreshRows();

  Figure& fig_;
  int ketaDecimal_;
  ExpressionPhase phase_ = ExpressionPhase::Number;
  std::string text_;
  std::vector<std::string> rows_;
};

// An expression as shown to the user: each operand "N<index>" by the number's
// name, or by its value when it has none, each operator after its operand.
std::string Num2Name(const Figure& fig, std::string_view text);

// Appends the "CALC" step of a finished expression with a new number as its
// output, holding the expression and named after it. Returns the step, or 0
// with `error` set when a table is full.
i16 AppendCalcStep(Figure& fig, std::string_view text, std::string* error = nullptr);

}  // namespace vt
