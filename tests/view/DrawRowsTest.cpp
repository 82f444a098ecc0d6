/*
 * Tests how figure rows become canvas operations in pixels. It covers which marks each point shape
 * draws, how large they are and in what colour, and the thousand-unit limit. It also covers how
 * each kind of line is extended and cut at the view, and when circles are skipped or drawn as
 * their visible arc. Every test draws through the fixture's Context onto its recording canvas and
 * reads back the ops, resetting the canvas between cases. The expected geometry is worked from the
 * 601 x 401 view spanning 30 x 20 units.
 */
#include "view/DrawRows.h"

#include <cmath>

#include "RenderFixture.h"

namespace vt {
namespace {

using DrawRows = RenderFixture;

// Pixels per world unit of the 601 x 401 view: 601 / 30 along x.
constexpr double kPpu = 601.0 / 30;
// The y scale is 401 over 20 units, a little above 601 over 30, so each axis keeps its own pixels
// per unit.
constexpr double kPpuY = 401.0 / 20;
// 5 × 0.05 = 0.25 units; times 601/30 ≈ 20.03 this is about 5.01 pixels, the half-size of the
// marks.
constexpr double kA = 5 * 0.05 * kPpu;  // a, five pixels of world units, in pixels
constexpr double kAy = 5 * 0.05 * kPpuY;

TEST_F(DrawRows, EveryShapeDrawsItsMark) {
  const PixelPoint c = Pixel(1, 2);
  struct Case { i16 shape; std::vector<CanvasOpKind> ops; };
  // Each shape lists its op kinds in drawing order; shapes 6, 9, 18, 19, 24 and -1 must draw
  // nothing at all.
  const Case cases[] = {
      {0, {CanvasOpKind::Dot}},
      {1, {CanvasOpKind::Line, CanvasOpKind::Line}},
      {2, {CanvasOpKind::Circle}},
      {3, {CanvasOpKind::Rectangle}},
      {4, {CanvasOpKind::Rectangle}},
      {5, {CanvasOpKind::Line, CanvasOpKind::Line, CanvasOpKind::Line}},
      {10, {CanvasOpKind::Dot}},
      {17, {CanvasOpKind::Dot}},
      {20, {CanvasOpKind::Circle, CanvasOpKind::Circle}},
      {21, {CanvasOpKind::Circle}},
      {22, {CanvasOpKind::Circle, CanvasOpKind::Line, CanvasOpKind::Line}},
      {23, {CanvasOpKind::Circle, CanvasOpKind::Line}},
      {6, {}}, {9, {}}, {18, {}}, {19, {}}, {24, {}}, {-1, {}},
  };
  for (const Case& k : cases) {
    canvas.Reset();
    PointObj p;
    p.X = 1, p.Y = 2, p.chk = kChkExists, p.Shape = k.shape;
    DrawPoint(Context(), p);
    std::vector<CanvasOpKind> kinds;
    for (const CanvasOp& op : canvas.Ops()) {
      kinds.push_back(op.Kind);
      // Only each op's first point is checked, and it must lie within 2a of the point's pixel,
      // enough for a cross end or a square corner.
      EXPECT_NEAR(std::hypot(op.Points[0].X - c.X, op.Points[0].Y - c.Y), 0, 2 * kA) << "shape " << k.shape;
    }
    EXPECT_EQ(kinds, k.ops) << "shape " << k.shape;
  }
}

TEST_F(DrawRows, MarkGeometryInPixels) {
  PointObj p;
  p.X = 1, p.Y = 2, p.chk = kChkExists, p.Color = 1;
  const PixelPoint c = Pixel(1, 2);
  auto draw = [&](i16 shape) {
    canvas.Reset();
    p.Shape = shape;
    DrawPoint(Context(), p);
    return canvas.Ops();
  };
  auto cross = draw(ShapeCross);
  // Pixel y grows downward, so the world offset +a in y shows as c.Y - kAy.
  ExpectNear(cross[0].Points[0], {c.X + kA, c.Y - kAy});  // (X+a, Y+a), y up
  ExpectNear(cross[0].Points[1], {c.X - kA, c.Y + kAy});
  EXPECT_EQ(cross[0].Color, (Rgb{255, 0, 0}));

  // 4 × 0.05 × 601/30 ≈ 4.007 pixels: the radius follows each axis's own scale.
  EXPECT_NEAR(draw(ShapeCircle)[0].RadiusX, 4 * 0.05 * kPpu, 1e-9);  // four pixels
  EXPECT_NEAR(draw(ShapeCircle)[0].RadiusY, 4 * 0.05 * kPpuY, 1e-9);

  auto square = draw(ShapeFilledSquare);
  EXPECT_TRUE(square[0].Filled);
  EXPECT_FALSE(draw(ShapeSquare)[0].Filled);
  ExpectNear(square[0].Points[0], {c.X + kA, c.Y - kAy});

  // The three ops are the triangle's sides, each starting at a vertex: the apex, then lower left,
  // then lower right.
  auto triangle = draw(ShapeTriangle);  // apex up: smaller pixel y
  ExpectNear(triangle[0].Points[0], {c.X, c.Y - kAy});
  ExpectNear(triangle[1].Points[0], {c.X - kA, c.Y + kAy});
  ExpectNear(triangle[2].Points[0], {c.X + kA, c.Y + kAy});

  // Shape 20 draws two circles, the first half the size of the second.
  auto dragged = draw(20);
  EXPECT_NEAR(dragged[0].RadiusX, kA / 2, 1e-9);
  EXPECT_NEAR(dragged[1].RadiusX, kA, 1e-9);

  // Shape 22 is a circle, then a vertical stroke from the top, then a horizontal stroke from the
  // left.
  auto positive = draw(22);
  ExpectNear(positive[1].Points[0], {c.X, c.Y - kAy});  // vertical stroke first
  ExpectNear(positive[2].Points[0], {c.X - kA, c.Y});

  // Dot marks are filled dots five pixels across at line width 1 (legible on
  // a projector), and stay wider than the lines as the width grows.
  for (const auto& [width, across] : {std::pair{1, 5.0}, {2, 7.0}, {5, 13.0}}) {
    SCOPED_TRACE(width);
    // The diameters 5, 7 and 13 for widths 1, 2 and 5 follow 3 + 2 × width, always two more than
    // twice the line width.
    options.DrawWidth = width;
    EXPECT_EQ(draw(ShapeDot)[0].Width, across);
    EXPECT_EQ(draw(12)[0].Width, across);
  }
}

TEST_F(DrawRows, MarksKeepTheirPixelSizeAtEveryZoom) {
  PointObj p;
  p.X = 0.001, p.chk = kChkExists, p.Shape = ShapeCircle;
  // The view zooms in 64 times, yet the expected radius is the same 4 × 601/600 pixels as at the
  // default scale.
  Rescale(0.05 / 64);
  DrawPoint(Context(), p);
  ASSERT_EQ(canvas.Ops().size(), 1u);
  EXPECT_NEAR(canvas.Ops()[0].RadiusX, 4.0 * 601 / 600, 1e-9);
}

TEST_F(DrawRows, DerivedDotColoursOfShapesTenToSeventeen) {
  struct Case { i16 shape; i16 color; Rgb expected; };
  const Case cases[] = {
      {10, 7, {255, 0, 0}},          // c = 0 equals shape - 10: moved on to 1
      {11, 0, {0, 255, 0}},          // uncoloured point gives 1, equal: 2
      {10, 0, {255, 0, 0}},          // uncoloured point gives 1
      {12, 3, kButtonFaceRgb},     // 0: the background
  };
  // The four cases together cover the colour being moved on when it matches, the uncoloured
  // fallback, and index 0 as the background.
  for (const Case& k : cases) {
    canvas.Reset();
    PointObj p;
    p.chk = kChkExists, p.Shape = k.shape, p.Color = k.color;
    DrawPoint(Context(), p);
    ASSERT_EQ(canvas.Ops().size(), 1u);
    EXPECT_EQ(canvas.Ops()[0].Color, k.expected) << "shape " << k.shape << " colour " << k.color;
  }
}

TEST_F(DrawRows, PointsBeyondAThousandUnitsGetNoMark) {
  // At 0.05 × 128 units a pixel the view spans about 3846 units, so only the limit can decide
  // whether a mark is drawn.
  Rescale(0.05 * 128);  // the view reaches beyond 1000
  // The limit includes 1000 itself in x and in y, while 1000.5 is already beyond it.
  for (const auto& [x, y, drawn] : {std::tuple{1000.0, 0.0, true}, {0.0, -1000.0, true}, {1000.5, 0.0, false},
                                    {0.0, -1000.5, false}}) {
    canvas.Reset();
    PointObj p;
    p.X = x, p.Y = y, p.chk = kChkExists;
    DrawPoint(Context(), p);
    EXPECT_EQ(canvas.Ops().size(), drawn ? 1u : 0u) << x << ", " << y;
  }
  canvas.Reset();
  // A default PointObj has chk 0, which counts as absent and draws nothing.
  PointObj missing;  // chk 0
  DrawPoint(Context(), missing);
  EXPECT_TRUE(canvas.Ops().empty());
}

TEST_F(DrawRows, LineKinds) {
  // Strokes are cut 4 + width pixels outside the area: here at y = +-(10 + m).
  const double m = (4 + 1) / (401.0 / 20);
  struct Case { i16 kind; WorldPoint from, to; };
  // Defining points (1, 1) and (4, 5); direction (0.6, 0.8), so x moves 0.75 per unit of y.
  const Case cases[] = {
      {LineFull, {1 - 0.75 * (11 + m), -10 - m}, {1 + 0.75 * (9 + m), 10 + m}},
      {LineSegment, {1, 1}, {4, 5}},
      {LineHalf, {1, 1}, {1 + 0.75 * (9 + m), 10 + m}},
      {LineHalfReversed, {4, 5}, {4 - 0.75 * (15 + m), -10 - m}},
  };
  for (const Case& k : cases) {
    canvas.Reset();
    // The line count goes back to zero so that every case's AddLine starts from the same empty
    // table.
    fig.ObjCount[KindLine] = 0;
    // Colour 2 is expected to come out as pure green.
    DrawLine(Context(), AddLine(1, 1, 4, 5, k.kind, 2));
    ASSERT_EQ(canvas.Ops().size(), 1u) << "kind " << k.kind;
    const CanvasOp& op = canvas.Ops()[0];
    ExpectNear(op.Points[0], Pixel(k.from.X, k.from.Y), 1e-6);
    ExpectNear(op.Points[1], Pixel(k.to.X, k.to.Y), 1e-6);
    EXPECT_EQ(op.Color, (Rgb{0, 255, 0}));
    EXPECT_EQ(op.Style, LineStyle::Solid);
  }
  canvas.Reset();
  // Kind 4, none of the four kinds above, draws nothing; neither does a full line marked missing.
  DrawLine(Context(), AddLine(1, 1, 4, 5, 4));
  LineObj missing = AddLine(1, 1, 4, 5, LineFull);
  missing.chk = kChkMissing;
  DrawLine(Context(), missing);
  EXPECT_TRUE(canvas.Ops().empty());
}

// The view's half width is 15 units. Defined at x = 195, the line reaches 15 × 15 = 225 units
// left, to x = -30, past the view. Defined at x = 255 it stops at x = 30 and draws nothing.
TEST_F(DrawRows, AFullLineReachesFifteenHalfWidthsFromItsDefiningPoint) {
  // A horizontal line through y = 1 defined far to the right of the view.
  DrawLine(Context(), AddLine(13 * 15, 1, 13 * 15 + 1, 1, LineFull));
  ASSERT_EQ(canvas.Ops().size(), 1u);
  EXPECT_LT(canvas.Ops()[0].Points[0].X, 0);
  EXPECT_GT(canvas.Ops()[0].Points[1].X, 601);
  canvas.Reset();
  DrawLine(Context(), AddLine(17 * 15, 1, 17 * 15 + 1, 1, LineFull));
  EXPECT_TRUE(canvas.Ops().empty());
}

TEST_F(DrawRows, SegmentWithAFarEndIsCutWhereItCrossesTheView) {
  // From (-1e300, 0) to (1e300, 2): crosses the view at y = 1.
  DrawLine(Context(), AddLine(-1e300, 0, 1e300, 2, LineSegment));
  ASSERT_EQ(canvas.Ops().size(), 1u);
  EXPECT_NEAR(canvas.Ops()[0].Points[0].Y, Pixel(0, 1).Y, 1e-6);
  EXPECT_NEAR(canvas.Ops()[0].Points[1].Y, Pixel(0, 1).Y, 1e-6);
  canvas.Reset();
  DrawLine(Context(), AddLine(1e300, 7, 0, 7, LineSegment));  // one end far, one inside
  ASSERT_EQ(canvas.Ops().size(), 1u);
  // With one end inside the view, that end is kept exactly as the second point.
  ExpectNear(canvas.Ops()[0].Points[1], Pixel(0, 7), 1e-6);
}

TEST_F(DrawRows, Circles) {
  DrawCircle(Context(), AddCircle(1, 2, 3, 4));
  ASSERT_EQ(canvas.Ops().size(), 1u);
  EXPECT_EQ(canvas.Ops()[0].Kind, CanvasOpKind::Circle);
  ExpectNear(canvas.Ops()[0].Points[0], Pixel(1, 2));
  EXPECT_NEAR(canvas.Ops()[0].RadiusX, 3 * kPpu, 1e-9);
  EXPECT_NEAR(canvas.Ops()[0].RadiusY, 3 * kPpuY, 1e-9);
  EXPECT_EQ(canvas.Ops()[0].Color, (Rgb{0, 0, 255}));
  canvas.Reset();
  DrawCircle(Context(), AddCircle(0, 0, 1000.5));   // too large
  DrawCircle(Context(), AddCircle(100, 0, 3));      // wholly outside the view
  DrawCircle(Context(), AddCircle(0, 0, 100));      // encloses the view
  EXPECT_TRUE(canvas.Ops().empty());
}

TEST_F(DrawRows, AHugeCircleAtHighZoomIsDrawnAsItsVisibleArc) {
  // At this scale the view is about 0.117 units across, so the circle of radius 1000 crosses it as
  // a nearly straight arc.
  Rescale(0.05 / 256);
  // Radius 1000 around (0, -1000.01): passes 0.01 below the origin, inside the view.
  DrawCircle(Context(), AddCircle(0, -1000.01, 1000));
  ASSERT_EQ(canvas.Ops().size(), 1u);
  const CanvasOp& arc = canvas.Ops()[0];
  ASSERT_EQ(arc.Kind, CanvasOpKind::Polyline);
  ASSERT_GE(arc.Points.size(), 2u);
  // The arc runs counter-clockwise, so it enters from beyond the right edge and leaves past the
  // left.
  EXPECT_GT(arc.Points.front().X, 601);  // counter-clockwise, from the right
  EXPECT_LT(arc.Points.back().X, 0);
  for (const PixelPoint& p : arc.Points) {
    const MousePoint w = PixelToWorld(view, p.X, p.Y);
    // Every vertex, mapped back to world units, stays within half a pixel of the true circle.
    EXPECT_NEAR(std::hypot(w.X, w.Y + 1000.01), 1000, 0.5 * view.ViewScale);
  }
  // The middle vertex sits at the circle's lowest point, 0.01 below the origin.
  EXPECT_NEAR(arc.Points[arc.Points.size() / 2].Y, Pixel(0, -0.01).Y, 0.5);
}

}  // namespace
}  // namespace vt
