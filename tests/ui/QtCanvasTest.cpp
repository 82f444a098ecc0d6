#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Notifier.h"
#include "ui/BackBuffer.h"
#include "ui/QtCanvas.h"
#include "view/DrawRows.h"
#include "view/GridAxes.h"
#include "view/Render.h"

namespace vt {
namespace {

// A 601 x 401 drawing area at the default scale: x from -15 to 15, y from -10 to 10.
class QtDrawing : public ::testing::Test {
 protected:
  QtDrawing() {
    InitFigure(fig, 30);
    options.BackColor = {255, 255, 255};
    SetScreen(view, 601, 401);
    buffer.Resize(QSize(601, 401), 1);
  }

  void Draw(const std::function<void(const DrawContext&)>& draw) {
    buffer.Paint([&](Canvas& canvas) {
      const DrawContext ctx{canvas, view, options, notify};
      canvas.Clear(options.BackColor);
      draw(ctx);
    });
  }

  // The colour of the device pixel that world point (x, y) falls in.
  QColor At(double x, double y) const {
    const PixelPoint p = WorldToPixel(view, x, y);
    const qreal r = buffer.Image().devicePixelRatio();
    return buffer.Image().pixelColor(static_cast<int>(p.X * r), static_cast<int>(p.Y * r));
  }

  Figure fig;
  ViewState view;
  RenderOptions options;
  SilentNotifier notify;
  BackBuffer buffer;
};

const QColor kWhite(255, 255, 255);

TEST_F(QtDrawing, FilledSquareMarkCoversItsPoint) {
  PointObj p;
  p.X = 2, p.Y = 3, p.chk = kChkExists, p.Shape = ShapeFilledSquare, p.Color = 1;
  Draw([&](const DrawContext& ctx) { DrawPoint(ctx, p); });
  EXPECT_EQ(At(2, 3), QColor(255, 0, 0));
  EXPECT_EQ(At(2 + 0.2, 3 - 0.2), QColor(255, 0, 0));  // four pixels off, still inside
  EXPECT_EQ(At(2 + 0.5, 3), kWhite);                   // ten pixels off
}

// The dot form is a small filled dot, not a lone pixel: five pixels
// across at ratio 1, as many device pixels more at higher ratios.
TEST_F(QtDrawing, DotMarkIsASmallFilledDotAtEveryPixelRatio) {
  PointObj p;
  p.X = 1.01, p.Y = -2.02, p.chk = kChkExists, p.Shape = ShapeDot, p.Color = 4;
  for (const qreal ratio : {1.0, 2.0}) {
    buffer.Resize(QSize(601, 401), ratio);
    Draw([&](const DrawContext& ctx) { DrawPoint(ctx, p); });
    EXPECT_EQ(At(1.01, -2.02), QColor(0, 0, 255)) << ratio;
    const QImage& image = buffer.Image();
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c == kWhite) continue;
        EXPECT_GT(c.blue(), c.red()) << "only the dot is drawn";
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    const int across = static_cast<int>(kDotMarkDiameter * ratio);
    EXPECT_GE(right - left + 1, across) << ratio;
    EXPECT_LE(right - left + 1, across + 2) << ratio;
    EXPECT_GE(bottom - top + 1, across) << ratio;
    EXPECT_LE(bottom - top + 1, across + 2) << ratio;
  }
}

TEST_F(QtDrawing, ColourStrengthScalesTheMarkColour) {
  options.ColorStrength = 128;
  PointObj p;
  p.chk = kChkExists, p.Shape = ShapeFilledSquare, p.Color = 1;
  Draw([&](const DrawContext& ctx) { DrawPoint(ctx, p); });
  EXPECT_EQ(At(0, 0), QColor(128, 0, 0));
}

TEST_F(QtDrawing, LineKindsRunWhereTheyShould) {
  auto line = [](double x1, double y1, double x2, double y2, i16 kind) {
    LineObj l;
    l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2, l.LineKind = kind, l.chk = kChkExists, l.Color = 4;
    const double len = std::hypot(x2 - x1, y2 - y1);
    l.DX = (x2 - x1) / len, l.DY = (y2 - y1) / len;
    return l;
  };
  const QColor blue(0, 0, 255);
  Draw([&](const DrawContext& ctx) {
    DrawLine(ctx, line(-5, 1, 5, 1, LineSegment));
    DrawLine(ctx, line(0, -2, 1, -2, LineHalf));
    DrawLine(ctx, line(0, -4, 4, -4, LineHalfReversed));
    DrawLine(ctx, line(-7, 0, -7, 1, LineFull));
  });
  // Horizontal and vertical strokes land on whole pixels: full colour.
  EXPECT_EQ(At(0, 1), blue);
  EXPECT_EQ(At(7, 1), kWhite);
  EXPECT_EQ(At(10, -2), blue);
  EXPECT_EQ(At(-3, -2), kWhite);
  EXPECT_EQ(At(-10, -4), blue);
  EXPECT_EQ(At(3, -4), blue);
  EXPECT_EQ(At(8, -4), kWhite);
  EXPECT_EQ(At(-7, 9.9), blue);
  EXPECT_EQ(At(-7, -9.9), blue);
}

TEST_F(QtDrawing, AxesSolidGridDotted) {
  options.axissw = kTrue;
  options.AxisColor = {10, 10, 10};
  Draw([&](const DrawContext& ctx) { axis(ctx); });
  const QColor axisColor(10, 10, 10);
  int onAxis = 0, onGrid = 0;
  for (double y = -9.5; y < 9.5; y += 0.05) {
    onAxis += At(0, y) == axisColor;
    onGrid += At(3, y) == axisColor;
  }
  EXPECT_EQ(onAxis, 380);                 // solid
  EXPECT_GT(onGrid, 50);                  // dotted: some pixels
  EXPECT_LT(onGrid, 330);                 // but not all
  EXPECT_EQ(At(3.5, 0.5), kWhite);        // between grid lines
}

TEST_F(QtDrawing, JapaneseNameIsWrittenBelowRightOfThePoint) {
  PointObj& p = fig.Points[1];
  p.X = -2, p.Y = 2, p.chk = kChkExists, p.Shape = 99, p.Name = std::string_view("点Ａ");
  fig.ObjCount[KindPoint] = 1;
  Draw([&](const DrawContext& ctx) { DrawObject(ctx, fig, {KindPoint, 1}, kDrawOwnColor); });
  const PixelPoint at = WorldToPixel(view, -2, 2);
  QRect ink;
  const QImage& image = buffer.Image();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).value() < 128) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), static_cast<int>(at.X));
  EXPECT_GE(ink.top(), static_cast<int>(at.Y));
  EXPECT_LT(ink.left(), at.X + 4);
  // Two full-width glyphs of a 9-point font (12 pixels on a 96-dpi screen).
  EXPECT_GE(ink.width(), 18);
  EXPECT_LE(ink.width(), 26);
  EXPECT_GE(ink.height(), 9);
  EXPECT_LE(ink.height(), 14);
}

TEST_F(QtDrawing, HighDpiBufferKeepsTheLayoutInLogicalPixels) {
  buffer.Resize(QSize(601, 401), 2);
  EXPECT_EQ(buffer.Image().size(), QSize(1202, 802));
  PointObj p;
  p.X = -6, p.Y = 4, p.chk = kChkExists, p.Shape = ShapeFilledSquare, p.Color = 2;
  LineObj l;
  l.X1 = -5, l.Y1 = 1, l.X2 = 5, l.Y2 = 1, l.DX = 1, l.LineKind = LineSegment, l.chk = kChkExists, l.Color = 4;
  Draw([&](const DrawContext& ctx) {
    DrawPoint(ctx, p);
    DrawLine(ctx, l);
  });
  EXPECT_EQ(At(-6, 4), QColor(0, 255, 0));
  EXPECT_EQ(At(-6.5, 4), kWhite);
  // A one-pixel stroke covers both device rows of its logical pixel, in full colour.
  const int row = static_cast<int>(WorldToPixel(view, 0, 1).Y) * 2;
  const int column = static_cast<int>(WorldToPixel(view, 0, 1).X) * 2;
  EXPECT_EQ(buffer.Image().pixelColor(column, row), QColor(0, 0, 255));
  EXPECT_EQ(buffer.Image().pixelColor(column, row + 1), QColor(0, 0, 255));
  EXPECT_EQ(buffer.Image().pixelColor(column, row + 2), kWhite);
  EXPECT_EQ(buffer.Image().pixelColor(column, row - 1), kWhite);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// A name lies over the lines, outlined in the background colour: no pixel of
// a thick line touches a pixel of its glyphs.
TEST_F(QtDrawing, NamesStayClearOfThickLinesThroughThem) {
  options.DrawWidth = 3;
  options.FontSize = 12;
  const int row = ++fig.ObjCount[KindPoint];
  PointObj& p = fig.Points[static_cast<std::size_t>(row)];
  p.X = 0, p.Y = 0, p.chk = kChkExists, p.Shape = ShapeDot, p.Color = 7, p.Name = std::string_view("C");
  const int line = ++fig.ObjCount[KindLine];
  LineObj& l = fig.Lines[static_cast<std::size_t>(line)];
  // Through the middle of the name, which hangs below and right of the point.
  l.X1 = -5, l.Y1 = -0.4, l.X2 = 5, l.Y2 = -0.4, l.DX = 1, l.DY = 0, l.LineKind = LineFull, l.chk = kChkExists;
  l.Color = 1;
  Draw([&](const DrawContext& ctx) { DrawAllObjects(ctx, fig); });
  const QImage& image = buffer.Image();
  const PixelPoint at = WorldToPixel(view, 0, 0);
  int glyph = 0, touching = 0;
  for (int y = static_cast<int>(at.Y) + 2; y < static_cast<int>(at.Y) + 20; ++y)
    for (int x = static_cast<int>(at.X) + 1; x < static_cast<int>(at.X) + 14; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (!(c.red() < 90 && c.green() < 90 && c.blue() < 90)) continue;
      ++glyph;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const QColor n = image.pixelColor(x + dx, y + dy);
          touching += n.red() > 200 && n.green() < 80 && n.blue() < 80;
        }
    }
  EXPECT_GT(glyph, 5) << "the name is written";
  EXPECT_EQ(touching, 0);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// A circle or an arc is the painter's own anti-aliased stroke, whichever way
// the canvas draws it: the same ink at every pixel ratio, width and size
// (from a point mark's ring to a circle larger than the area).
// Frames with more names than the text cache first holds, or twice that (a
// chain of thousands of named points): the later frames find every name's
// picture made, instead of making them all again at every frame.
TEST(TextCache, KeepsAFrameLargerThanItsFirstSize) {
  QImage device(QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
  TextCache cache;
  QFont font(QString::fromUtf8(kDrawingFontFamily));
  font.setPixelSize(12);
  constexpr int kNames = 4200;
  std::vector<qint64> made(kNames);
  for (int frame = 0; frame < 3; ++frame) {
    cache.NewFrame();
    for (int i = 0; i < kNames; ++i) {
      const QImage& image = cache.Label(QStringLiteral("P%1").arg(i), font, 0xff000000, 0xffffffff, &device).Image;
      if (frame == 0)
        made[static_cast<std::size_t>(i)] = image.cacheKey();
      else
        ASSERT_EQ(image.cacheKey(), made[static_cast<std::size_t>(i)]) << "frame " << frame << ", name " << i;
    }
  }
}

// Widths come from the text cache after the first measure: the same as
// measured afresh for every text, size and resolution, asked in any order.
TEST(TextCache, WidthsAreThoseMeasuredAfresh) {
  QImage screen(QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
  QImage printed(QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
  printed.setDotsPerMeterX(11811);  // 300 dpi
  printed.setDotsPerMeterY(11811);
  TextCache cache;
  const char* texts[] = {"A", "AB", "点P", "1:OG = 0.91", ""};
  for (int round = 0; round < 2; ++round) {
    cache.NewFrame();
    for (QImage* device : {&screen, &printed}) {
      for (const double points : {9.0, 12.0, 9.0}) {
        for (const char* text : texts) {
          QPainter painter(device);
          QtCanvas cached(painter, device->size(), &cache), fresh(painter, device->size());
          EXPECT_EQ(cached.TextWidth(text, points), fresh.TextWidth(text, points))
              << text << " at " << points << " points, " << device->logicalDpiY() << " dpi, round " << round;
        }
      }
    }
  }
}

TEST(QtCanvasCircle, MatchesThePaintersStroke) {
  struct Case {
    qreal ratio;
    double radius, width;
    bool arc;  // a flattened half circle through Polyline
  };
  const Case cases[] = {{1, 4, 1, false},    {1, 150, 1, false}, {1, 60, 3, false},   {2, 4, 1, false},
                        {2, 37.3, 1, false}, {2, 150, 1, false}, {2, 150, 2, false},  {2, 230, 1, false},
                        {1.5, 80, 1, false}, {3, 120, 1, false}, {1, 150, 1, true},   {2, 150, 1, true},
                        {2, 230, 2, true}};
  const QSize area(400, 300);
  for (const Case& c : cases) {
    const QSize device((area.toSizeF() * c.ratio).toSize());
    auto blank = [&] {
      QImage image(device, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(c.ratio);
      image.fill(Qt::white);
      return image;
    };
    const PixelPoint centre{200.3, 140.6};
    std::vector<PixelPoint> arc;
    std::vector<QPointF> arcCentred;
    for (int i = 0; i <= 240; ++i) {
      const double a = std::numbers::pi * i / 240;
      arc.push_back({centre.X + c.radius * std::cos(a), centre.Y + c.radius * std::sin(a)});
      arcCentred.emplace_back(arc.back().X + 0.5, arc.back().Y + 0.5);
    }
    QImage drawn = blank();
    {
      QPainter painter(&drawn);
      QtCanvas canvas(painter, area);
      if (c.arc)
        canvas.Polyline(arc, {0, 0, 200}, c.width);
      else
        canvas.Circle(centre, c.radius, c.radius * 1.01, {0, 0, 200}, c.width);
    }
    QImage expected = blank();
    {
      QPainter painter(&expected);
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setPen(QPen(QColor(0, 0, 200), c.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
      if (c.arc)
        painter.drawPolyline(arcCentred.data(), static_cast<int>(arcCentred.size()));
      else
        painter.drawEllipse(QPointF(centre.X + 0.5, centre.Y + 0.5), c.radius, c.radius * 1.01);
    }
    // Ink is the missing red of a white background under a blue stroke.
    long long inkDrawn = 0, inkExpected = 0;
    int worst = 0;
    for (int y = 0; y < device.height(); ++y)
      for (int x = 0; x < device.width(); ++x) {
        const int a = 255 - qRed(drawn.pixel(x, y)), b = 255 - qRed(expected.pixel(x, y));
        inkDrawn += a, inkExpected += b;
        worst = std::max(worst, std::abs(a - b));
      }
    const std::string label = "ratio " + std::to_string(c.ratio) + " radius " + std::to_string(c.radius) +
                              " width " + std::to_string(c.width) + (c.arc ? " arc" : "");
    ASSERT_GT(inkExpected, 0) << label;
    EXPECT_NEAR(static_cast<double>(inkDrawn) / static_cast<double>(inkExpected), 1.0, 0.06) << label;
    // Anti-aliased edges may differ a little, a misplaced stroke by a full pixel.
    EXPECT_LE(worst, 110) << label;
  }
}

}  // namespace
}  // namespace vt
