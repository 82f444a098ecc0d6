#pragma once
// Stored arithmetic expressions over numbers ("N3+N1*N2") and their
// evaluation with the program's fixed operator priority: "^", then "/", "*",
// "-", "+", each taken leftmost first. So N1*N2/N3 is a*(b/c), N1+N2-N3 is
// a+(b-c), and a divisor below 0.01 in magnitude gives 0.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Figure.h"

namespace vt {

inline constexpr std::string_view kOperatorChars = "+-*/^";
inline constexpr int kFormulaWidth = 70;

// The number read after the first character of a token ("N12+" gives 12),
// rounded to a whole number; 0 when there is none.
int OperandIndex(std::string_view token);
int CountOperators(std::string_view text);

// An expression as operand values and the operators between them
// (operators.size() == values.size() - 1).
struct Operations {
  std::vector<double> values;
  std::vector<char> operators;
};

// nullopt when the result is not a finite number (a power without a real
// result, an overflow).
std::optional<double> EvaluateOperations(Operations ops);

// A working expression over a value table: "x1+x2*x3" with table[1..3].
std::optional<double> EvaluateExpression(std::string_view work, const std::vector<double>& table);

// The operands of a stored expression, by number row, in order.
struct StoredExpression {
  std::vector<int> operandRows;
  std::vector<char> operators;
};
StoredExpression ParseStoredExpression(std::string_view formula);

// Evaluates the expression of a "CALC" step into its output number. The
// operands' existence is not consulted: a missing number gives its last
// value. A result that is not finite leaves the number missing (chk 0) with
// its previous value.
void EvaluateCalc(Figure& fig, const ConstructionStep& step);

}  // namespace vt
