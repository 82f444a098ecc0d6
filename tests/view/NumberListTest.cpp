// The on-screen list of numbers: which rows, the line text and the layout.
#include "view/NumberList.h"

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
    const auto texts = canvas.OpsOfKind(CanvasOpKind::Text);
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
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, " 1:t = 0.5 ");
  EXPECT_EQ(texts[0].Color, kVariedNumberColor);
  EXPECT_NEAR(401 - texts[0].Points[0].Y, (41 + 1.2 * 9) * view.ViewScale * view.PixelsPerUnitY, 1e-9);
}

}  // namespace
}  // namespace vt
