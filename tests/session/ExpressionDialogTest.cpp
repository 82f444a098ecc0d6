// The expression dialog's builder: alternating numbers and operators, new
// numbers on the way, the form shown with names, and the "CALC" step.
#include <gtest/gtest.h>

#include "numbers/Expression.h"
#include "session/dialogs/ExpressionDialog.h"

namespace vt::test {
namespace {

// Numbers 1 "AB" = 2, 2 "CD" = 3, 3 unnamed = 7, 4 "x" = 1.
class ExpressionDialogTest : public ::testing::Test {
 protected:
  ExpressionDialogTest() {
    InitFigure(fig, 30);
    const std::pair<const char*, double> numbers[] = {{"AB", 2}, {"CD", 3}, {"", 7}, {"x", 1}};
    for (const auto& [name, value] : numbers) {
      const int row = ++fig.ObjCount[KindNumber];
      fig.Numbers[row].Value = value;
      fig.Numbers[row].chk = kChkExists;
      SetObjectName(fig, {KindNumber, static_cast<i16>(row)}, name);
    }
  }
  Figure fig;
};

TEST_F(ExpressionDialogTest, NumbersAndOperatorsAlternate) {
  ExpressionBuilder b(fig, 2);
  EXPECT_EQ(b.Rows().size(), 4u);
  EXPECT_FALSE(b.AddOperator('+'));  // a number comes first
  EXPECT_FALSE(b.CanFinish());
  ASSERT_TRUE(b.ChooseRow(1));
  EXPECT_FALSE(b.ChooseRow(0));  // now an operator
  ASSERT_TRUE(b.AddOperator('*'));
  ASSERT_TRUE(b.ChooseRow(0));
  ASSERT_TRUE(b.AddOperator('+'));
  EXPECT_EQ(b.Shown(), "CD*AB+");
  ASSERT_TRUE(b.StartNewNumber());
  ASSERT_TRUE(b.AddNewNumber("4"));
  EXPECT_EQ(b.Text(), "N2*N1+N5");
  EXPECT_EQ(b.Shown(), "CD*AB+4");
  EXPECT_EQ(b.Rows().size(), 5u);
  EXPECT_EQ(fig.Numbers[5].Independent, kTrue);
  EXPECT_TRUE(b.CanFinish());

  const i16 step = AppendCalcStep(fig, b.Text());
  ASSERT_EQ(step, 1);
  EXPECT_EQ(fig.Steps[1].Code, "CALC");
  const ObjRef out = fig.Steps[1].Out[1];
  EXPECT_EQ(out, (ObjRef{KindNumber, 6}));
  EXPECT_EQ(fig.Numbers[6].Formula.view(), "N2*N1+N5");
  EXPECT_EQ(fig.Numbers[6].Name.view(), "CD*AB+4");
  EvaluateCalc(fig, fig.Steps[1]);
  EXPECT_DOUBLE_EQ(fig.Numbers[6].Value, 10);
}

TEST_F(ExpressionDialogTest, RestartKeepsTheNumbersMade) {
  ExpressionBuilder b(fig, 2);
  ASSERT_TRUE(b.StartNewNumber());
  ASSERT_TRUE(b.AddNewNumber("abc"));  // not a number: reads 0
  EXPECT_EQ(fig.Numbers[5].Value, 0);
  b.Restart();
  EXPECT_TRUE(b.Text().empty());
  EXPECT_EQ(b.Rows().size(), 5u);
  EXPECT_EQ(b.Phase(), ExpressionPhase::Number);
}

TEST_F(ExpressionDialogTest, NothingToChooseAndNoRoomAreRefused) {
  Figure empty;
  InitFigure(empty, 30);
  ExpressionBuilder none(empty, 2);
  EXPECT_FALSE(none.ChooseRow(0));
  EXPECT_TRUE(none.Text().empty());

  // The stored formula holds 70 characters: "N1+" 23 times fills 69, and
  // neither a listed nor a new operand fits after that.
  ExpressionBuilder b(fig, 2);
  while (b.ChooseRow(0) && b.AddOperator('+')) {
  }
  EXPECT_EQ(b.Text().size(), 69u);
  EXPECT_EQ(b.Phase(), ExpressionPhase::Number);
  ASSERT_TRUE(b.StartNewNumber());
  EXPECT_FALSE(b.AddNewNumber("1"));
  EXPECT_EQ(fig.ObjCount[KindNumber], 4);
}

TEST(Num2NameTest, ShowsNamesValuesAndTrailingOperators) {
  Figure fig;
  InitFigure(fig, 30);
  fig.ObjCount[KindNumber] = 2;
  SetObjectName(fig, {KindNumber, 1}, "AB");
  SetObjectName(fig, {KindNumber, 2}, "");
  fig.Numbers[2].Value = 3;
  EXPECT_EQ(Num2Name(fig, "N1*N2+"), "AB*3+");
  EXPECT_EQ(Num2Name(fig, ""), "");
}

}  // namespace
}  // namespace vt::test
