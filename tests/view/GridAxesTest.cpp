#include "view/GridAxes.h"

#include <algorithm>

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
  // A thick line width leaves the grid thin: only the axes take it.
  for (const CanvasOp& op : lines) {
    EXPECT_EQ(op.Color, kStandardAxisColor);
    EXPECT_EQ(op.Width, op.Style == LineStyle::Solid ? 2 : 1);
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

// Zoomed out, neighbouring grid lines never come closer than a few pixels:
// only multiples of a round step are drawn, always including the origin.
TEST_F(GridAxes, ZoomedOutTheGridThinsToRoundStepsAFewPixelsApart) {
  struct Case {
    double scale;      // world units per pixel
    double step;       // expected spacing in world units
  };
  const Case cases[] = {{0.2, 1}, {0.3, 2}, {0.5, 2}, {0.6, 5}, {1.5, 10}, {0.05 * (1 << 20), 5e5}};
  for (const Case& c : cases) {
    canvas.Reset();
    options.axissw = kTrue;
    Rescale(c.scale);
    axis(Context());
    std::vector<double> xs;
    for (const CanvasOp& op : canvas.OpsOfKind(CanvasOpKind::Line))
      if (op.Style == LineStyle::Dotted && op.Points[0].X == op.Points[1].X) xs.push_back(op.Points[0].X);
    ASSERT_GE(xs.size(), 1u) << c.scale;
    EXPECT_LE(xs.size(), 601u / static_cast<std::size_t>(kMinGridSpacingPixels) + 1) << c.scale;
    for (std::size_t i = 1; i < xs.size(); ++i) {
      EXPECT_GE(xs[i] - xs[i - 1], kMinGridSpacingPixels - 1e-9) << c.scale;
      EXPECT_NEAR((xs[i] - xs[i - 1]) / view.PixelsPerUnitX, c.step, 1e-6 * c.step) << c.scale;
    }
    EXPECT_NE(std::find_if(xs.begin(), xs.end(), [&](double x) { return std::fabs(x - Pixel(0, 0).X) < 1e-6; }),
              xs.end())
        << c.scale;
    EXPECT_EQ(CountGrid(canvas).solid, 2);
    EXPECT_TRUE(canvas.AllFinite());
  }
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Panned away from the origin, the grid still stands at whole world units
// across the whole visible width, and the axes follow the origin.
TEST_F(GridAxes, APannedViewKeepsItsGridOnWholeUnits) {
  options.axissw = kTrue;
  Pan(view, 130.5, -47);
  axis(Context());
  std::vector<double> xs;
  for (const CanvasOp& op : canvas.OpsOfKind(CanvasOpKind::Line))
    if (op.Style == LineStyle::Dotted && op.Points[0].X == op.Points[1].X) xs.push_back(op.Points[0].X);
  ASSERT_GE(xs.size(), 30u);  // thirty units wide
  for (double x : xs) {
    const double world = view.CentreX - view.ViewHalfWidth + x / view.PixelsPerUnitX;
    EXPECT_NEAR(world, std::round(world), 1e-9);
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 601);
  }
  const auto solid = canvas.OpsOfKind(CanvasOpKind::Line);
  ExpectNear(solid[solid.size() - 2].Points[0], {Pixel(0, 0).X, 0}, 1e-9);
}

}  // namespace
}  // namespace vt
