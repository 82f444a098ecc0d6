// The number dialog's model: its rows, where it opens, how typed text is
// read and what an answer stands for.
#include <gtest/gtest.h>

#include "session/dialogs/NumberDialog.h"

namespace vt::test {
namespace {

// Three number rows: a name with surrounding blanks, an unnamed row and a negative value.
Figure WithNumbers() {
  Figure fig;
  InitFigure(fig, 30);
  fig.ObjCount[KindNumber] = 3;
  fig.Numbers[1].Value = 5.257;
  SetObjectName(fig, {KindNumber, 1}, " AB ");
  fig.Numbers[2].Value = 5;
  SetObjectName(fig, {KindNumber, 2}, "");
  fig.Numbers[3].Value = -0.5;
  SetObjectName(fig, {KindNumber, 3}, "x");
  return fig;
}

TEST(NumberDialog, RowsShowIndexNameAndValue) {
  const Figure fig = WithNumbers();
  // The value shown is cut, not rounded, to the given digits: 5.257 shows as 5.25. The blanks
  // around " AB " are gone.
  EXPECT_EQ(NumberRowText(fig, 1, 2), "1:AB = 5.25");
  EXPECT_EQ(NumberRowText(fig, 2, 2), "2: = 5");
  EXPECT_EQ(NumberRowText(fig, 3, 2), "3:x = -0.5");
  // RowNumbers maps each list position to its figure row, here 1, 2 and 3.
  const NumberDialogModel model = NumberInputDialog(fig, "PT1", 2);
  EXPECT_EQ(model.Rows.size(), 3u);
  EXPECT_EQ(model.RowNumbers, (std::vector<i16>{1, 2, 3}));
}

TEST(NumberDialog, OpensWhereTheCommandNeedsIt) {
  const Figure fig = WithNumbers();
  struct Case {
    std::string_view Code;
    bool NewNumber;
    std::string_view Text;
  };
  // The listed commands open on a new number, some with starting text; PT1 opens on the list of
  // existing numbers.
  for (const Case& c : {Case{"PNEQ", true, "2"}, Case{"LPGN", true, "3"}, Case{"LRGN", true, "3"},
                        Case{"LH2+", true, "3"}, Case{"PN", true, ""}, Case{"C1", true, ""},
                        Case{"PT1", false, ""}}) {
    const NumberDialogModel model = NumberInputDialog(fig, c.Code, 2);
    EXPECT_EQ(model.StartWithNewNumber, c.NewNumber) << c.Code;
    EXPECT_EQ(model.InitialText, c.Text) << c.Code;
  }
}

TEST(NumberDialog, SaysWhatTheNumberIsFor) {
  const Figure fig = WithNumbers();
  struct Case {
    std::string_view Code;
    int Slot;
    std::string_view Purpose;
  };
  for (const Case& c : {Case{"LPGN", 1, "「多角形」の頂点の数"}, Case{"LRGN", 1, "「正多角形(一辺とする2点)」の頂点の数"},
                        Case{"LH2+", 4, "「角のn等分」の等分する数"}, Case{"PN", 4, "「内分・外分」の比 n (m:n)"},
                        Case{"C1", 2, "「円（中心と半径）」の半径"}, Case{"PT1", 3, "「点の回転」の回転の角度"},
                        Case{"XXXX", 1, ""}}) {
    // The slot picks which input's purpose is described; an unknown code has no text.
    EXPECT_EQ(NumberInputDialog(fig, c.Code, 2, c.Slot).Purpose, c.Purpose) << c.Code;
  }
  // Choosing the number to vary is no command's input.
  EXPECT_EQ(IndependentNumberDialog(fig, 2).Purpose, "");
}

TEST(NumberDialog, TypedTextIsReadAsFarAsItIsANumber) {
  // Reading skips leading blanks and takes the longest numeric prefix, exponent included: " -2e1x"
  // reads -20. Text with no number reads 0.
  EXPECT_EQ(NumberReadingText("1.5cm"), "1.5");
  EXPECT_EQ(NumberReadingText("abc"), "0");
  EXPECT_EQ(NumberReadingText(""), "0");
  EXPECT_EQ(NumberReading(" -2e1x"), -20);
}

TEST(NumberDialog, AnswersStandForANumberOrNone) {
  Figure fig = WithNumbers();
  const NumberDialogModel model = NumberInputDialog(fig, "PT1", 2);
  using Choice = NumberDialogAnswer::Choice;
  // List position 2 maps through RowNumbers to row 3. No selection, or Cancel, answers 0 and
  // creates no number.
  EXPECT_EQ(AnsweredNumber(fig, model, {Choice::Existing, 2, {}}), 3);
  EXPECT_EQ(AnsweredNumber(fig, model, {Choice::Existing, -1, {}}), 0);  // nothing selected
  EXPECT_EQ(AnsweredNumber(fig, model, {Choice::Cancel, 0, "7"}), 0);
  EXPECT_EQ(fig.ObjCount[KindNumber], 3);
  // A new number is appended as row 4 with the value read from "7x", marked independent and given
  // a nonzero chk.
  const i16 made = AnsweredNumber(fig, model, {Choice::NewNumber, -1, "7x"});
  ASSERT_EQ(made, 4);
  EXPECT_EQ(fig.ObjCount[KindNumber], 4);
  EXPECT_EQ(fig.Numbers[4].Value, 7);
  EXPECT_EQ(fig.Numbers[4].Independent, kTrue);
  EXPECT_NE(fig.Numbers[4].chk, 0);
  // An empty list has nothing to choose: the command is cancelled.
  Figure empty;
  InitFigure(empty, 30);
  // An empty list has no row at position 0, so the answer is 0.
  EXPECT_EQ(AnsweredNumber(empty, NumberInputDialog(empty, "PT1", 2), {Choice::Existing, 0, {}}), 0);
}

}  // namespace
}  // namespace vt::test
