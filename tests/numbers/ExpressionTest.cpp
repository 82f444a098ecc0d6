/*
 * Tests the formula evaluator, both through CALC steps built with FigureBuilder and directly over
 * a table of values. An operand is a letter followed by a row number, read as a whole number. The
 * cases fix how operators group and show that a divisor of magnitude below 0.01 makes the quotient
 * 0.
 */
#include <gtest/gtest.h>

#include "numbers/Expression.h"
#include "support/FigureBuilder.h"

namespace vt {
namespace {

TEST(Expression, PrecedenceAndSmallDivisors) {
  struct Case { const char* formula; std::vector<double> values; double want; };
  // The operators group from the left: "N1^N2^N3" with 2, 3, 2 gives 64, that is (2^3)^2, not 2^9
  // = 512, and 6/3*2 gives 4. An empty formula gives 0 and still marks its output.
  const Case cases[] = {
      {"N5", {0, 0, 0, 0, 9}, 9},
      {"N1+N2*N3", {1, 2, 3}, 7},
      {"N1-N2+N3", {10, 4, 3}, 9},
      {"N1/N2*N3", {6, 3, 2}, 4},
      {"N2^N1", {10, 2}, 1024},
      {"N1-N2-N3", {10, 4, 3}, 3},
      {"N1^N2^N3", {2, 3, 2}, 64},
      {"N1*N2/N3", {2, 3, 4}, 1.5},   // a*(b/c)
      {"N1+N2-N3", {1, 2, 3}, 0},     // a+(b-c)
      {"N1/N2", {1, 0.01}, 100},      // 0.01 is not below the limit
      {"N1/N2", {1, -0.009}, 0},
      {"N1/N2", {1, 0.005}, 0},
      {"", {}, 0},
  };
  for (const Case& c : cases) {
    test::FigureBuilder b;
    for (double v : c.values) b.Number(v);
    // The formula is written into the output row after Make and before Recompute, so the
    // evaluation reads it.
    const ObjRef out = b.Make("CALC", {}, KindNumber);
    b.fig.Numbers[out.Index].Formula = c.formula;
    b.Recompute();
    EXPECT_DOUBLE_EQ(b.N(out).Value, c.want) << c.formula;
    EXPECT_EQ(b.N(out).chk, -1) << c.formula;
  }
}

TEST(Expression, OperandIndex) {
  // OperandIndex skips blanks and one letter and reads the digits after them. It gives 0 when no
  // digits follow and -1 when the number is too large. CountOperators counts +, * and ^ here, 3 in
  // all.
  EXPECT_EQ(OperandIndex("N12+"), 12);
  EXPECT_EQ(OperandIndex("  N3"), 3);
  EXPECT_EQ(OperandIndex("N"), 0);
  EXPECT_EQ(OperandIndex("x10"), 10);
  EXPECT_EQ(OperandIndex("N99999999"), -1);
  EXPECT_EQ(CountOperators("N1+N2*N3^N4"), 3);
}

TEST(Expression, WorkingExpressionOverATable) {
  const std::vector<double> table{0, 1, 2, 3};
  EXPECT_EQ(EvaluateExpression("x1+x2*x3", table), 7);
  EXPECT_EQ(EvaluateExpression("x3", table), 3);
  EXPECT_EQ(EvaluateExpression("", table), 0);
  EXPECT_EQ(EvaluateExpression("x9+x1", table), 1);  // beyond the table reads 0
}

TEST(Expression, TwoDigitOperandsAreReadWhole) {
  test::FigureBuilder b;
  // Numbers 1 to 11 hold 10 to 110, so N10 + N11 is 100 + 110 = 210. Reading only one digit, as N1
  // then 0, would give another sum.
  for (int i = 1; i <= 11; ++i) b.Number(i * 10);
  const ObjRef out = b.Make("CALC", {}, KindNumber);
  b.fig.Numbers[out.Index].Formula = "N10+N11";
  b.Recompute();
  EXPECT_EQ(b.N(out).Value, 210);
}

}  // namespace
}  // namespace vt
