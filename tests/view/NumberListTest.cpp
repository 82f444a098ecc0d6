// The on-screen list of numbers: which rows, the line text and the layout.
#include "view/NumberList.h"

#include <algorithm>

#include "RenderFixture.h"

namespace vt {
namespace {


class NumberListRows : public RenderFixture {
 protected:
  void AddNumber(const char* name, double value, i16 independent = 0) {
    const int row = ++fig.ObjCount[KindNumber];
    NumberObj& n = fig.Numbers[static_cast<std::size_t>(row)];
    n.Name = std::string_view(name);
    n.Value = value;
    n.Independent = independent;
    n.chk = kChkExists;
  }
  // The first text of every line: index and name.
  std::vector<CanvasOp> Heads() const {
    std::vector<CanvasOp> heads;
    const auto texts = canvas.OpsOfKind(CanvasOpKind::Text);
    for (std::size_t i = 0; i < texts.size(); i += 2) heads.push_back(texts[i]);
    return heads;
  }
  std::vector<std::string> Texts(ObjRef varied = {}) {
    std::vector<std::string> texts;
    for (const NumberListLine& line : NumberListLines(fig, varied, 2)) texts.push_back(line.Text);
    return texts;
  }
};

TEST_F(NumberListRows, FreeNumbersAreLeftOutAndTheEqualsSignsStandInOneColumn) {
  AddNumber("AB", 3.14159);
  AddNumber("∠ABC", 45);
  AddNumber("長い名前の変数", 2.5, kTrue);  // the longest name sets the column even unlisted
  AddNumber("x", -0.999, 7);
  EXPECT_EQ(Texts(), (std::vector<std::string>{" 1:AB      = 3.14", " 2:∠ABC    = 45"}));
  // Varying the free number lists it too, in table order.
  const auto lines = NumberListLines(fig, {KindNumber, 3}, 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].Text, " 3:長い名前の変数 = 2.5 ");
  EXPECT_TRUE(lines[2].Varied);
  EXPECT_FALSE(lines[0].Varied);
}

TEST_F(NumberListRows, LayoutGrowsUpFromTheBottomAtFixedPixelSpacing) {
  AddNumber("a", 1);
  AddNumber("b", 2);
  AddNumber("c", 3);
  for (double scale : {0.05, 0.0125}) {
    Rescale(scale);
    canvas.Reset();
    DrawNumberList(Context(), fig, {}, 2);
    const auto texts = Heads();
    ASSERT_EQ(texts.size(), 3u);
    // The drawing area's pixels, as the mapping counts them.
    const double px = view.ViewScale * view.PixelsPerUnitY;
    EXPECT_NEAR(texts[1].Points[0].Y - texts[0].Points[0].Y, 13.5 * px, 1e-9);
    EXPECT_NEAR(401 - texts[2].Points[0].Y, 48.5 * px, 1e-9);
    EXPECT_NEAR(texts[2].Points[0].X, 0, 1e-9);
    EXPECT_EQ(texts[0].Color, (Rgb{0, 0, 0}));
  }
}

TEST_F(NumberListRows, AVariedNumberAloneIsListedInDarkRed) {
  AddNumber("t", 0.5, kTrue);
  DrawNumberList(Context(), fig, {}, 2);
  EXPECT_TRUE(canvas.Ops().empty());
  DrawNumberList(Context(), fig, {KindNumber, 1}, 2);
  const auto texts = canvas.OpsOfKind(CanvasOpKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text + texts[1].Text, " 1:t = 0.5 ");
  EXPECT_EQ(texts[0].Color, kVariedNumberColor);
  EXPECT_EQ(texts[1].Color, kVariedNumberColor);
  EXPECT_NEAR(401 - texts[0].Points[0].Y, (41 + 1.2 * 9) * view.ViewScale * view.PixelsPerUnitY, 1e-9);
}

// Values stand at one column measured from the widest head (not padded with
// spaces, which do not line up in a proportional font), on a panel in the
// background colour laid under every text of the list.
TEST_F(NumberListRows, ValuesStartAtOneMeasuredColumnOnABackgroundPanel) {
  AddNumber("AB", 3.14159);
  AddNumber("∠ABC", 45);
  AddNumber("x", 1);
  options.BackColor = Rgb{250, 240, 200};
  DrawNumberList(Context(), fig, {}, 2);
  ASSERT_FALSE(canvas.Ops().empty());
  const CanvasOp& panel = canvas.Ops()[0];
  ASSERT_EQ(panel.Kind, CanvasOpKind::Rectangle);
  EXPECT_TRUE(panel.Filled);
  EXPECT_EQ(panel.Color, options.BackColor);
  const auto texts = canvas.OpsOfKind(CanvasOpKind::Text);
  ASSERT_EQ(texts.size(), 6u);
  double column = 0;
  for (std::size_t i = 0; i < texts.size(); i += 2) column = std::max(column, canvas.TextWidth(texts[i].Text, 9));
  EXPECT_EQ(texts[0].Text, " 1:AB");
  EXPECT_EQ(texts[3].Text, " = 45");
  const double left = std::min(panel.Points[0].X, panel.Points[1].X);
  const double rightEdge = std::max(panel.Points[0].X, panel.Points[1].X);
  const double top = std::min(panel.Points[0].Y, panel.Points[1].Y);
  const double bottom = std::max(panel.Points[0].Y, panel.Points[1].Y);
  for (std::size_t i = 0; i < texts.size(); i += 2) {
    const CanvasOp& head = texts[i];
    const CanvasOp& value = texts[i + 1];
    EXPECT_NEAR(value.Points[0].X - head.Points[0].X, column, 1e-9) << head.Text;
    EXPECT_EQ(value.Points[0].Y, head.Points[0].Y);
    EXPECT_LE(left, head.Points[0].X);
    EXPECT_GE(rightEdge, value.Points[0].X + canvas.TextWidth(value.Text, 9)) << value.Text;
    EXPECT_LE(top, head.Points[0].Y);
    EXPECT_GE(bottom, head.Points[0].Y + 9 * kPixelsPerPoint);
  }
}

}  // namespace
}  // namespace vt
