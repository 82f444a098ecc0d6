/*
 * Evaluates flat arithmetic without parentheses. Text is split at every operator character into
 * operand tokens, each token's number selects a value, and EvaluateOperations folds the values and
 * operators pair by pair by priority. EvaluateExpression reads a working "x" expression against a
 * value table; EvaluateCalc reads a stored formula through ParseStoredExpression against the
 * figure's number rows and writes the result and its existence flag into the output number.
 */
#include "numbers/Expression.h"

#include <algorithm>
#include <cmath>

#include "model/NumberText.h"
#include "model/Utf8.h"

namespace vt {
namespace {

constexpr char kPriority[] = {'^', '/', '*', '-', '+'};

bool IsOperator(char c) { return kOperatorChars.find(c) != std::string_view::npos; }

double Apply(char op, double a, double b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    // Near-zero divisors give 0 instead of a huge or infinite quotient, so division alone never
    // makes the result non-finite.
    case '/': return std::fabs(b) < 0.01 ? 0 : a / b;
    default: return std::pow(a, b);
  }
}

}  // namespace

int OperandIndex(std::string_view token) {
  token = TrimLeadingBlanks(token);
  token = token.substr(ByteOffsetOfChar(token, 1));
  const double value = std::nearbyint(LeadingNumber(token));
  // The negated comparison also sends NaN to -1; a negative value within range is returned as is
  // and is rejected by the callers' row checks.
  if (!(std::fabs(value) <= kMaxRows)) return -1;  // names no row of any table
  return static_cast<int>(value);
}

int CountOperators(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), IsOperator));
}

std::optional<double> EvaluateOperations(Operations ops) {
  auto& values = ops.values;
  auto& operators = ops.operators;
  if (values.empty()) return 0.0;
  while (!operators.empty()) {
    std::size_t at = operators.size();
    for (char kind : kPriority) {
      const auto it = std::find(operators.begin(), operators.end(), kind);
      if (it != operators.end()) {
        at = static_cast<std::size_t>(it - operators.begin());
        break;
      }
    }
    // Folds the leftmost operator of the highest priority present: for a*b/c the '/' at index 1
    // goes first, giving values {a, b/c} and operators {'*'}. Erasing one value and one operator
    // keeps the operators one fewer than the values.
    values[at] = Apply(operators[at], values[at], values[at + 1]);
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    operators.erase(operators.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // A power such as (-8)^0.5 gives NaN and ends as nullopt.
  if (!std::isfinite(values.front())) return std::nullopt;
  return values.front();
}

std::optional<double> EvaluateExpression(std::string_view work, const std::vector<double>& table) {
  Operations ops;
  auto tableValue = [&](std::string_view token) {
    const int index = OperandIndex(token);
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : 0.0;
  };
  // Text without any 'x' is 0 and is not parsed.
  if (std::count(work.begin(), work.end(), 'x') == 0) return 0.0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < work.size(); ++i) {
    if (!IsOperator(work[i])) continue;
    ops.values.push_back(tableValue(work.substr(start, i - start)));
    ops.operators.push_back(work[i]);
    start = i + 1;
  }
  ops.values.push_back(tableValue(work.substr(start)));
  return EvaluateOperations(std::move(ops));
}

StoredExpression ParseStoredExpression(std::string_view formula) {
  StoredExpression parsed;
  std::size_t start = 0;
  for (std::size_t i = 0; i < formula.size(); ++i) {
    if (!IsOperator(formula[i])) continue;
    // The operand token keeps its trailing operator ("N3+"); OperandIndex reads only the number
    // after the first character.
    parsed.operandRows.push_back(OperandIndex(formula.substr(start, i + 1 - start)));
    parsed.operators.push_back(formula[i]);
    start = i + 1;
  }
  parsed.operandRows.push_back(OperandIndex(formula.substr(start)));
  return parsed;
}

void EvaluateCalc(Figure& fig, const ConstructionStep& step) {
  const int out = step.Out[1].Index;
  // Row 0 is never a result; an output slot outside the table leaves the figure untouched.
  if (out <= 0 || out >= static_cast<int>(fig.Numbers.size())) return;
  NumberObj& result = fig.Numbers[static_cast<std::size_t>(out)];
  const StoredExpression parsed = ParseStoredExpression(result.Formula.view());
  Operations ops;
  ops.operators = parsed.operators;
  ops.values.reserve(parsed.operandRows.size());
  for (int row : parsed.operandRows) {
    // An operand naming row 0 or no row counts as 0.
    const bool valid = row > 0 && row < static_cast<int>(fig.Numbers.size());
    ops.values.push_back(valid ? fig.Numbers[static_cast<std::size_t>(row)].Value : 0.0);
  }
  const auto value = EvaluateOperations(std::move(ops));
  if (!value) {
    result.chk = kChkMissing;
    return;
  }
  result.Value = *value;
  result.chk = kChkExists;
}

}  // namespace vt
