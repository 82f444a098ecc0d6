#include <gtest/gtest.h>

#include <cmath>

#include "view/ViewState.h"

namespace vt {
namespace {

ViewState ViewOf(int width, int height, double scale = kDefaultViewScale) {
  ViewState view;
  view.ViewScale = scale;
  SetScreen(view, width, height);
  return view;
}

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

TEST(ViewState, DegenerateAreaKeepsTheMappingFinite) {
  for (const auto& [w, h] : {std::pair{0, 0}, {1, 1}, {-5, 300}}) {
    const ViewState view = ViewOf(w, h);
    const PixelPoint p = WorldToPixel(view, 1, 1);
    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << w << "x" << h;
    const MousePoint m = PixelToWorld(view, 1, 1);
    EXPECT_TRUE(std::isfinite(m.X) && std::isfinite(m.Y)) << w << "x" << h;
  }
}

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
  EXPECT_TRUE(InsideVisibleArea(view, 15.0000001, 0));  // equal as floats
  EXPECT_FALSE(InsideVisibleArea(view, 15.01, 0));
  EXPECT_FALSE(InsideVisibleArea(view, 0, std::nan("")));
}

}  // namespace
}  // namespace vt
