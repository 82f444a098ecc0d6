/*
 * Checks the free functions that map between world coordinates and pixels for a ViewState.
 * SetScreen derives the half extents from the current scale and the area size. WorldToPixel and
 * PixelToWorld use those extents together with the pan centre. ZoomIn, ZoomOut, ZoomAt,
 * ZoomDefault and Pan change the scale or the centre. The tests pin exact values, check that the
 * two mappings invert each other, and check that the results stay finite under degenerate sizes,
 * endless zooming and invalid arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/ViewState.h"

namespace vt {
namespace {

// The scale is set before SetScreen because the half extents come from it. Calling SetScreen first
// would leave extents computed for the default scale.
ViewState ViewOf(int width, int height, double scale = kDefaultViewScale) {
  ViewState view;
  view.ViewScale = scale;
  SetScreen(view, width, height);
  return view;
}

// The half width is (601 − 1) / 2 × 0.05 = 15, and the half height is (401 − 1) / 2 × 0.05 = 10.
// The world rectangle from −15 to 15 spans the full 0 to 601 pixels, so the world origin lands at
// the area's centre, 300.5.
TEST(ViewState, VisibleRectangleOfA601By401Area) {
  const ViewState view = ViewOf(601, 401);
  EXPECT_DOUBLE_EQ(view.ViewHalfWidth, 15);
  EXPECT_DOUBLE_EQ(view.ViewHalfHeight, 10);
  const PixelPoint topLeft = WorldToPixel(view, -15, 10);
  EXPECT_DOUBLE_EQ(topLeft.X, 0);
  EXPECT_DOUBLE_EQ(topLeft.Y, 0);
  const PixelPoint bottomRight = WorldToPixel(view, 15, -10);
  EXPECT_DOUBLE_EQ(bottomRight.X, 601);
  EXPECT_DOUBLE_EQ(bottomRight.Y, 401);
  const PixelPoint origin = WorldToPixel(view, 0, 0);
  EXPECT_DOUBLE_EQ(origin.X, 300.5);
  EXPECT_DOUBLE_EQ(origin.Y, 200.5);
}

TEST(ViewState, PixelToWorldInvertsWorldToPixel) {
  // The 2×2 area at scale 3.2 is the smallest case here. The tolerance grows with the magnitude of
  // the coordinates so that large values get a relative check.
  for (const auto& [w, h, scale] : {std::tuple{601, 401, 0.05}, {1280, 800, 0.05 / 256}, {2, 2, 3.2}}) {
    const ViewState view = ViewOf(w, h, scale);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.25, -3.5}, {-view.ViewHalfWidth, view.ViewHalfHeight}}) {
      const PixelPoint p = WorldToPixel(view, x, y);
      const MousePoint back = PixelToWorld(view, p.X, p.Y);
      const double tolerance = 1e-6 * (1 + std::fabs(x) + std::fabs(y));
      EXPECT_NEAR(back.X, x, tolerance) << w << "x" << h << " scale " << scale;
      EXPECT_NEAR(back.Y, y, tolerance) << w << "x" << h << " scale " << scale;
    }
  }
}

TEST(ViewState, ResizeKeepsScaleAndOrigin) {
  ViewState view = ViewOf(601, 401);
  SetScreen(view, 801, 201);
  EXPECT_EQ(view.ViewScale, kDefaultViewScale);
  EXPECT_DOUBLE_EQ(view.ViewHalfWidth, 20);
  EXPECT_DOUBLE_EQ(view.ViewHalfHeight, 5);
  EXPECT_DOUBLE_EQ(WorldToPixel(view, 0, 0).X, 400.5);
}

// Zero, single-pixel and negative sizes need only give finite results. No exact value is asserted
// for them.
TEST(ViewState, DegenerateAreaKeepsTheMappingFinite) {
  for (const auto& [w, h] : {std::pair{0, 0}, {1, 1}, {-5, 300}}) {
    const ViewState view = ViewOf(w, h);
    const PixelPoint p = WorldToPixel(view, 1, 1);
    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << w << "x" << h;
    const MousePoint m = PixelToWorld(view, 1, 1);
    EXPECT_TRUE(std::isfinite(m.X) && std::isfinite(m.Y)) << w << "x" << h;
  }
}

// ZoomIn returns false while it accepts a halving, which gives scales from default/2 down to
// default/256. The ninth call returns true and resets to the default scale. Every zoom keeps the
// world origin at the same pixel.
TEST(Zoom, EightZoomInsAreAcceptedTheNinthGoesBackToTheDefault) {
  ViewState view = ViewOf(601, 401);
  const PixelPoint origin = WorldToPixel(view, 0, 0);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_FALSE(ZoomIn(view)) << "zoom-in " << i;
    EXPECT_DOUBLE_EQ(view.ViewScale, kDefaultViewScale / (1 << i));
    EXPECT_EQ(WorldToPixel(view, 0, 0), origin);
  }
  EXPECT_TRUE(ZoomIn(view));
  EXPECT_EQ(view.ViewScale, kDefaultViewScale);
  EXPECT_DOUBLE_EQ(view.ViewHalfWidth, 15);
  // The message text is compared verbatim, so any change to its wording breaks this test.
  EXPECT_EQ(kZoomLimitMessage, "そろそろ限界ですので,元の画面に戻します");
}

TEST(Zoom, OutDoublesAndDefaultRestores) {
  ViewState view = ViewOf(601, 401);
  ZoomOut(view);
  EXPECT_EQ(view.ViewScale, 0.1);
  EXPECT_DOUBLE_EQ(view.ViewHalfWidth, 30);
  EXPECT_EQ(WorldToPixel(view, 0, 0).X, 300.5);
  ZoomDefault(view);
  EXPECT_EQ(view.ViewScale, kDefaultViewScale);
  EXPECT_DOUBLE_EQ(view.ViewHalfWidth, 15);
}

// Doubling 2000 times would pass the largest double, so this test relies on ZoomOut bounding the
// scale.
TEST(Zoom, EndlessZoomOutStaysFinite) {
  ViewState view = ViewOf(1280, 800);
  for (int i = 0; i < 2000; ++i) ZoomOut(view);
  EXPECT_TRUE(std::isfinite(view.ViewScale));
  EXPECT_TRUE(std::isfinite(view.ViewHalfWidth * 15));
  const PixelPoint p = WorldToPixel(view, 1e300, -1e300);
  EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
}

TEST(ViewState, LabelVisibilityIsTestedInSinglePrecision) {
  const ViewState view = ViewOf(601, 401);
  EXPECT_TRUE(InsideVisibleArea(view, 15, -10));
  // 15.0000001 rounds to 15.0f, so it counts as inside the area. 15.01 stays distinct as a float
  // and falls outside.
  EXPECT_TRUE(InsideVisibleArea(view, 15.0000001, 0));  // equal as floats
  EXPECT_FALSE(InsideVisibleArea(view, 15.01, 0));
  EXPECT_FALSE(InsideVisibleArea(view, 0, std::nan("")));
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// The wheel zoom keeps the world point under the pointer where it was, and
// the pan moves what is under the pointer along with it; the default zoom
// brings the origin back to the centre.
TEST(ViewZoomAndPan, ThePointUnderThePointerStaysPut) {
  struct Case {
    double pixelX, pixelY, factor;
  };
  // The last case zooms at the area's centre by 1.25 cubed.
  const Case cases[] = {{100, 50, 1.25}, {0, 0, 0.8}, {600, 400, 2}, {300.5, 200.5, 1.25 * 1.25 * 1.25}};
  for (const Case& c : cases) {
    ViewState view;
    SetScreen(view, 601, 401);
    Pan(view, 37, -12);
    const MousePoint before = PixelToWorld(view, c.pixelX, c.pixelY);
    const double scale = view.ViewScale;
    ZoomAt(view, c.pixelX, c.pixelY, c.factor);
    EXPECT_NEAR(view.ViewScale, scale / c.factor, 1e-12);
    const PixelPoint after = WorldToPixel(view, before.X, before.Y);
    EXPECT_NEAR(after.X, c.pixelX, 1e-3) << c.factor;
    EXPECT_NEAR(after.Y, c.pixelY, 1e-3) << c.factor;
  }
  ViewState view;
  SetScreen(view, 601, 401);
  const PixelPoint origin = WorldToPixel(view, 0, 0);
  Pan(view, 40, -20);
  const PixelPoint moved = WorldToPixel(view, 0, 0);
  EXPECT_NEAR(moved.X, origin.X + 40, 1e-9);
  EXPECT_NEAR(moved.Y, origin.Y - 20, 1e-9);
  // Panning 40 pixels right shifts the visible world rectangle left by 40 × scale. The left edge
  // moves from −15 to −15 − 40·scale, and the right edge moves from 15 to 15 − 40·scale.
  EXPECT_TRUE(InsideVisibleArea(view, -15 - 40 * view.ViewScale + 0.01, 0));
  EXPECT_FALSE(InsideVisibleArea(view, 15 - 40 * view.ViewScale + 0.05, 0));
  ZoomDefault(view);
  EXPECT_EQ(view.CentreX, 0);
  EXPECT_EQ(view.CentreY, 0);
}

TEST(ViewZoomAndPan, LimitsAndBadInputKeepTheMappingFinite) {
  ViewState view;
  SetScreen(view, 601, 401);
  // Repeated doubling stops at kMinViewScale and never goes below it.
  for (int i = 0; i < 200; ++i) ZoomAt(view, 10, 10, 2);
  EXPECT_EQ(view.ViewScale, kMinViewScale);
  for (int i = 0; i < 3000; ++i) ZoomAt(view, 10, 10, 0.5);
  // Zero, negative, NaN and infinite factors, followed by huge and NaN pans, must leave the scale,
  // the centre and the mapping finite. The centre must also stay within kMaxPanDistance.
  for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) ZoomAt(view, 5, 5, bad);
  for (int i = 0; i < 100; ++i) Pan(view, 1e9, -1e9);
  Pan(view, std::nan(""), 1);
  EXPECT_LE(std::fabs(view.CentreX), kMaxPanDistance);
  EXPECT_TRUE(std::isfinite(view.ViewScale) && std::isfinite(view.CentreX) && std::isfinite(view.CentreY));
  const PixelPoint p = WorldToPixel(view, 1, 1);
  EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
}

}  // namespace
}  // namespace vt
