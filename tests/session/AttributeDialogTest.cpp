// The attribute dialog model: what it shows for a row, and what "設定"
// writes back, including rows whose values the lists have no entry for.
#include "session/dialogs/AttributeDialog.h"

#include <gtest/gtest.h>

#include "support/FigureBuilder.h"

namespace vt::test {
namespace {

// Fixture with two free points a and c, then a line and a circle both built on them, so each test
// has one row of each kind (point, line, circle) to open the dialog on.
class AttributeDialogTest : public ::testing::Test {
 protected:
  AttributeDialogTest() {
    a = b.Free(1, 1);
    c = b.Free(4, 1);
    line = b.Make("L1", {a, c}, KindLine);
    circle = b.Make("C2", {a, c}, KindCircle);
  }
  // Returns point a's row by reference, so a test can set its fields before opening a dialog and
  // read them again after Store.
  PointObj& P() { return b.fig.Points[a.Index]; }

  FigureBuilder b;
  ObjRef a, c, line, circle;
};

// Takes each combo's control name in the order the dialog lists them, so a single vector
// comparison checks both which lists a kind shows and their order.
std::vector<std::string_view> Controls(const AttributeDialog& d) {
  std::vector<std::string_view> controls;
  for (const AttributeCombo& combo : d.Combos()) controls.push_back(combo.Control);
  return controls;
}

TEST_F(AttributeDialogTest, EachKindShowsItsListsWithTheRowsValues) {
  P().Color = 2;
  P().LocusColor = 5;
  P().Shape = ShapeSquare;
  b.fig.Lines[line.Index].LineKind = LineHalfReversed;
  const AttributeDialog point(b.fig, a), ln(b.fig, line), ci(b.fig, circle);

  EXPECT_EQ(point.Caption(), "点の属性の設定");
  EXPECT_EQ(Controls(point), (std::vector<std::string_view>{"ComboClr", "ComboLocus", "ComboKind", "ComboIndependent"}));
  EXPECT_EQ(point.Selected("ComboClr"), 2);
  EXPECT_EQ(point.Selected("ComboLocus"), 5);
  EXPECT_EQ(point.Selected("ComboKind"), ShapeSquare);
  // Index 2 is ComboKind by the order checked above, and its entry at index ShapeSquare is that
  // shape's label, so list positions equal the stored shape values.
  EXPECT_EQ(point.Combos()[2].Entries[ShapeSquare], "□");
  EXPECT_TRUE(point.Combos()[3].Visible);
  // Independent is left at the fixture's default, which the dialog shows as entry 0.
  EXPECT_EQ(point.Selected("ComboIndependent"), 0);  // "可能"

  EXPECT_EQ(ln.Name(), kLineAttribute);
  EXPECT_EQ(Controls(ln), (std::vector<std::string_view>{"ComboClr", "ComboLocus", "ComboKind"}));
  EXPECT_EQ(ln.Selected("ComboKind"), LineHalfReversed);
  EXPECT_EQ(ln.Combos()[2].Entries[LineHalfReversed], "半直線(逆)");

  EXPECT_EQ(ci.Name(), kCircleAttribute);
  EXPECT_EQ(ci.Caption(), "円の属性の設定");
  EXPECT_EQ(Controls(ci), (std::vector<std::string_view>{"ComboClr", "ComboLocus"}));
  // The colour list is indexed by the stored colour value itself: value 0 is entry 0 and value 7
  // is entry 7.
  EXPECT_EQ(ci.Combos()[0].Entries[0], "書かない");
  EXPECT_EQ(ci.Combos()[0].Entries[7], "黒");
}

// Store trims the typed name and cuts it to ten characters, counting characters rather than bytes:
// the full-width case keeps 10 characters, about 28 bytes, and blanks alone store an empty name.
TEST_F(AttributeDialogTest, NamesAreTrimmedAndCutToTheRowsTenCharacters) {
  const struct {
    std::string_view typed, stored;
  } cases[] = {
      {"  P1  ", "P1"},
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJ"},
      {"点ＡＢＣＤＥＦＧＨＩＪＫ", "点ＡＢＣＤＥＦＧＨＩ"},
      {"   ", ""},
  };
  for (const auto& test : cases) {
    AttributeDialog d(b.fig, a);
    d.SetNameText(test.typed);
    d.Store(b.fig);
    EXPECT_EQ(P().Name.view(), test.stored) << test.typed;
  }
  // The text box itself is limited to twenty characters: 24 typed digits are cut to 20 before any
  // Store.
  AttributeDialog d(b.fig, a);
  d.SetNameText("123456789012345678901234");
  EXPECT_EQ(d.NameText(), "12345678901234567890");
}

// Values with no list entry (colour 12, shape 9, line kind 7) select -1. Select refuses an index
// past the list, index -1, and a control the kind does not have, since a line has no
// ComboIndependent.
TEST_F(AttributeDialogTest, ValuesWithoutAnEntryShowNoSelectionAndAreKept) {
  P().Color = 12;
  P().Shape = 9;
  P().Independent = 3;  // neither -1 nor 0: shown as "不可能"
  b.fig.Lines[line.Index].LineKind = 7;
  AttributeDialog point(b.fig, a), ln(b.fig, line);
  EXPECT_EQ(point.Selected("ComboClr"), -1);
  EXPECT_EQ(point.Selected("ComboKind"), -1);
  EXPECT_EQ(point.Selected("ComboIndependent"), 1);
  EXPECT_EQ(ln.Selected("ComboKind"), -1);
  EXPECT_FALSE(point.Select("ComboClr", 8));
  EXPECT_FALSE(point.Select("ComboKind", -1));
  EXPECT_FALSE(ln.Select("ComboIndependent", 0));

  point.Store(b.fig);
  ln.Store(b.fig);
  EXPECT_EQ(P().Color, 12);
  EXPECT_EQ(P().Shape, 9);
  // Unlike colour and shape, Independent 3 had a selection (entry 1), so Store writes that entry's
  // value 1 in place of 3.
  EXPECT_EQ(P().Independent, 1);
  EXPECT_EQ(b.fig.Lines[line.Index].LineKind, 7);
}

// Each Select is asserted before Store, so a refused choice stops the test rather than producing a
// misleading mismatch; the circle offers only the colour and locus lists.
TEST_F(AttributeDialogTest, StoreWritesEveryChosenValue) {
  AttributeDialog point(b.fig, a);
  ASSERT_TRUE(point.Select("ComboClr", 0));
  ASSERT_TRUE(point.Select("ComboLocus", 6));
  ASSERT_TRUE(point.Select("ComboKind", ShapeFilledSquare));
  ASSERT_TRUE(point.Select("ComboIndependent", 1));
  point.Store(b.fig);
  EXPECT_EQ(P().Color, 0);
  EXPECT_EQ(P().LocusColor, 6);
  EXPECT_EQ(P().Shape, ShapeFilledSquare);
  EXPECT_EQ(P().Independent, 1);

  AttributeDialog ci(b.fig, circle);
  ASSERT_TRUE(ci.Select("ComboLocus", 1));
  ci.Store(b.fig);
  EXPECT_EQ(b.fig.Circles[circle.Index].LocusColor, 1);
}

// The whole figure is copied first so that counts and a neighbouring row can be compared after
// Store on point row 40, for which the dialog shows no lists.
TEST_F(AttributeDialogTest, ARowOutsideTheTableIsNeitherReadNorWritten) {
  const Figure before = b.fig;
  AttributeDialog d(b.fig, {KindPoint, 40});
  EXPECT_TRUE(d.Combos().empty());
  d.SetNameText("X");
  d.Store(b.fig);
  EXPECT_EQ(b.fig.ObjCount, before.ObjCount);
  EXPECT_EQ(b.fig.Points[2].Name.view(), before.Points[2].Name.view());
}

}  // namespace
}  // namespace vt::test
