#pragma once
// A figure, a 601 x 401 view at the default scale (x from -15 to 15, y from
// -10 to 10), standard options and a recording canvas, with helpers that put
// rows straight into the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/Figure.h"
#include "support/RecordingNotifier.h"
#include "view/RecordingCanvas.h"
#include "view/RenderOptions.h"

namespace vt {

using test::RecordingNotifier;

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() : canvas(601, 401) {
    InitFigure(fig, 30);
    SetScreen(view, 601, 401);
  }

  DrawContext Context(bool namesHideable = true) { return {canvas, view, options, notify, namesHideable}; }

  // Resizes the view to the canvas after a zoom of the test's own.
  void Rescale(double scale) {
    view.ViewScale = scale;
    SetScreen(view, 601, 401);
  }

  PointObj& AddPoint(double x, double y, i16 shape = ShapeDot, i16 color = 7, const char* name = nullptr) {
    const int row = ++fig.ObjCount[KindPoint];
    PointObj& p = fig.Points[static_cast<std::size_t>(row)];
    p.X = x, p.Y = y, p.Shape = shape, p.Color = color, p.chk = kChkExists;
    if (name != nullptr) p.Name = std::string_view(name);
    fig.PrevPoints[static_cast<std::size_t>(row)] = p;
    return p;
  }

  LineObj& AddLine(double x1, double y1, double x2, double y2, i16 kind, i16 color = 7) {
    const int row = ++fig.ObjCount[KindLine];
    LineObj& l = fig.Lines[static_cast<std::size_t>(row)];
    const double len = std::hypot(x2 - x1, y2 - y1);
    l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2, l.LineKind = kind, l.Color = color, l.chk = kChkExists;
    l.DX = len > 0 ? (x2 - x1) / len : 0;
    l.DY = len > 0 ? (y2 - y1) / len : 0;
    return l;
  }

  CircleObj& AddCircle(double x, double y, double r, i16 color = 7) {
    const int row = ++fig.ObjCount[KindCircle];
    CircleObj& c = fig.Circles[static_cast<std::size_t>(row)];
    c.X = x, c.Y = y, c.R = r, c.Color = color, c.chk = kChkExists;
    return c;
  }

  PixelPoint Pixel(double x, double y) const { return WorldToPixel(view, x, y); }

  Figure fig;
  ViewState view;
  RenderOptions options;
  RecordingNotifier notify;
  RecordingCanvas canvas;
};

inline void ExpectNear(PixelPoint actual, PixelPoint expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.X, expected.X, tolerance);
  EXPECT_NEAR(actual.Y, expected.Y, tolerance);
}

}  // namespace vt
