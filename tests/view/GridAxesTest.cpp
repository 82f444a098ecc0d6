#include "view/GridAxes.h"

#include "RenderFixture.h"

namespace vt {
namespace {

using GridAxes = RenderFixture;

struct GridCount {
  int verticalDotted = 0, horizontalDotted = 0, solid = 0;
};

GridCount CountGrid(const RecordingCanvas& canvas) {
  GridCount n;
  for (const CanvasOp& op : canvas.OpsOfKind(CanvasOpKind::Line)) {
    if (op.Style == LineStyle::Solid) ++n.solid;
    else if (op.Points[0].X == op.Points[1].X) ++n.verticalDotted;
    else if (op.Points[0].Y == op.Points[1].Y) ++n.horizontalDotted;
  }
  return n;
}

TEST_F(GridAxes, OneDottedLinePerIntegerAndTwoSolidAxes) {
  options.axissw = kTrue;
  options.DrawWidth = 2;
  axis(Context());
  const GridCount n = CountGrid(canvas);
  EXPECT_EQ(n.verticalDotted, 31);
  EXPECT_EQ(n.horizontalDotted, 21);
  EXPECT_EQ(n.solid, 2);
  const auto lines = canvas.OpsOfKind(CanvasOpKind::Line);
  ASSERT_EQ(lines.size(), 54u);
  // x = -15 first, along the whole height; the axes come last.
  ExpectNear(lines[0].Points[0], {0, 0});
  ExpectNear(lines[0].Points[1], {0, 401});
  ExpectNear(lines[31].Points[0], Pixel(-15, -10));  // y = -10 first
  ExpectNear(lines[52].Points[0], Pixel(0, 10));
  ExpectNear(lines[53].Points[0], Pixel(-15, 0));
  for (const CanvasOp& op : lines) {
    EXPECT_EQ(op.Color, kStandardAxisColor);
    EXPECT_EQ(op.Width, 2);
  }
}

TEST_F(GridAxes, SwitchedOffPaintsTheSameLinesInTheBackground) {
  options.axissw = kTrue;
  axis(Context());
  const auto shown = canvas.Ops();
  canvas.Reset();
  options.axissw = kFalse;
  axis(Context());
  ASSERT_EQ(canvas.Ops().size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(canvas.Ops()[i].Points, shown[i].Points);
    EXPECT_EQ(canvas.Ops()[i].Color, options.BackColor);
  }
}

TEST_F(GridAxes, GridSpacingStaysOneWorldUnitAtEveryZoom) {
  options.axissw = kTrue;
  Rescale(0.1);  // x from -30 to 30, y from -20 to 20
  axis(Context());
  const GridCount n = CountGrid(canvas);
  EXPECT_EQ(n.verticalDotted, 61);
  EXPECT_EQ(n.horizontalDotted, 41);
}

TEST_F(GridAxes, FarZoomedOutTheWorkIsBoundedByThePixels) {
  options.axissw = kTrue;
  Rescale(0.05 * (1 << 20));
  axis(Context());
  const GridCount n = CountGrid(canvas);
  EXPECT_EQ(n.verticalDotted, 601);
  EXPECT_EQ(n.horizontalDotted, 401);
  EXPECT_EQ(n.solid, 2);
  EXPECT_TRUE(canvas.AllFinite());
}

}  // namespace
}  // namespace vt
