// The span strokes against the painter's anti-aliased strokes of the same
// geometry, pixel by pixel, over a table of cases.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ui/QtCanvas.h"
#include "ui/StrokeBands.h"
#include "view/SpanStrokes.h"

namespace vt {
namespace {

enum class Shape { Segment, Ring, Dot, Polyline };

struct StrokeCase {
  const char* name;
  Shape shape;
  std::vector<StrokePoint> points;  // ends; the centre of a ring or dot
  double width;                     // device pixels; a dot's diameter
  double rx = 0, ry = 0;            // a ring's radii
  QRgb color = 0xff1030c0;
  QRgb background = 0xffffffff;
};

constexpr int kSize = 64;

PixelTarget TargetOf(QImage& image) {
  return {reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4, image.width(), image.height()};
}

QImage Blank(QRgb background) {
  QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgba(background));
  return image;
}

QImage Painted(const StrokeCase& c) {
  QImage image = Blank(c.background);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QColor color = QColor::fromRgba(c.color);
  if (c.shape == Shape::Dot) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(c.points[0].X, c.points[0].Y), c.width / 2, c.width / 2);
    return image;
  }
  painter.setPen(QPen(color, c.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  switch (c.shape) {
    case Shape::Segment:
      painter.drawLine(QPointF(c.points[0].X, c.points[0].Y), QPointF(c.points[1].X, c.points[1].Y));
      break;
    case Shape::Ring: painter.drawEllipse(QPointF(c.points[0].X, c.points[0].Y), c.rx, c.ry); break;
    case Shape::Polyline: {
      // As the window's canvas draws them: wider strokes as separate chords.
      std::vector<QPointF> path;
      for (const StrokePoint& p : c.points) path.emplace_back(p.X, p.Y);
      if (c.width > 1) {
        for (std::size_t i = 1; i < path.size(); ++i) painter.drawLine(path[i - 1], path[i]);
      } else {
        painter.drawPolyline(path.data(), static_cast<int>(path.size()));
      }
      break;
    }
    case Shape::Dot: break;
  }
  return image;
}

QImage Spanned(const StrokeCase& c) {
  QImage image = Blank(c.background);
  const PixelTarget target = TargetOf(image);
  switch (c.shape) {
    case Shape::Segment: StrokeSegment(target, c.points[0], c.points[1], c.width, c.color); break;
    case Shape::Ring: StrokeRing(target, c.points[0], c.rx, c.ry, c.width, c.color); break;
    case Shape::Dot: FillDot(target, c.points[0], c.width, c.color); break;
    case Shape::Polyline: StrokePolyline(target, c.points, c.width, c.color); break;
  }
  return image;
}

struct Difference {
  int largest = 0;     // colour steps, any channel
  double inkRatio = 1; // ink of the span stroke / ink of the painter's
};

// Per pixel the two may differ by the coverage models' difference: the
// distance to the stroke's middle stands for the covered area, which it
// matches exactly for axis-parallel edges and within about 0.05 of a pixel
// at any other angle (13 steps); the painter's thin curves are short chords
// up to about a quarter of a pixel inside the curve (up to 60 steps at a
// few pixels), where these follow the curve itself.
constexpr int kLooseSteps = 64;

Difference Compare(const QImage& a, const QImage& b, QRgb background) {
  Difference d;
  double inkA = 0, inkB = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
      const int diff = std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                 std::abs(qBlue(pa) - qBlue(pb)), std::abs(qAlpha(pa) - qAlpha(pb))});
      d.largest = std::max(d.largest, diff);
      inkA += std::abs(qRed(pa) - qRed(background)) + std::abs(qGreen(pa) - qGreen(background)) +
              std::abs(qBlue(pa) - qBlue(background));
      inkB += std::abs(qRed(pb) - qRed(background)) + std::abs(qGreen(pb) - qGreen(background)) +
              std::abs(qBlue(pb) - qBlue(background));
    }
  d.inkRatio = inkB > 0 ? inkA / inkB : (inkA > 0 ? 99 : 1);
  return d;
}

// A flattened arc of a large circle, as the view draws one: 4 degrees a chord.
std::vector<StrokePoint> ArcPoints() {
  std::vector<StrokePoint> points;
  for (int i = 0; i <= 16; ++i) {
    const double a = (70 + 4 * i) * std::numbers::pi / 180;
    points.push_back({30.3 + 90 * std::cos(a), 95.7 - 90 * std::sin(a)});
  }
  return points;
}

const std::vector<StrokeCase>& Cases() {
  static const std::vector<StrokeCase> cases = {
      {"horizontal_w1", Shape::Segment, {{5, 20.5}, {50, 20.5}}, 1},
      {"horizontal_w2_between", Shape::Segment, {{5, 20}, {50, 20}}, 2},
      {"vertical_w3", Shape::Segment, {{30.5, 4}, {30.5, 60}}, 3},
      {"vertical_w1_offset", Shape::Segment, {{30.25, 4}, {30.25, 60}}, 1},
      {"diagonal_w1", Shape::Segment, {{4.5, 4.5}, {58.5, 50.5}}, 1},
      {"diagonal_w2", Shape::Segment, {{4.3, 6.7}, {58.1, 50.2}}, 2},
      {"diagonal_w3", Shape::Segment, {{50.2, 3.1}, {7.7, 60.4}}, 3},
      {"steep_w1", Shape::Segment, {{20.2, 2.5}, {31.7, 61.5}}, 1},
      {"shallow_w2", Shape::Segment, {{2.2, 40.1}, {61.7, 30.6}}, 2},
      {"subpixel_ends_w1.5", Shape::Segment, {{10.37, 11.81}, {40.62, 33.14}}, 1.5},
      {"short_w2", Shape::Segment, {{30.3, 30.2}, {32.1, 31.5}}, 2},
      {"clipped_left_top", Shape::Segment, {{-40, -25}, {40, 45}}, 2},
      {"clipped_both_w1", Shape::Segment, {{-10, 70}, {80, -5}}, 1},
      {"far_ends_w2", Shape::Segment, {{-1e7, -0.7e7}, {1e7, 0.7e7 + 64}}, 2},
      {"far_ends_steep_w1", Shape::Segment, {{-0.3e7, -1e7}, {0.3e7 + 50, 1e7}}, 1},
      {"steep_far_outside", Shape::Segment, {{3e9, -10}, {3e9 + 20, 80}}, 2},
      {"zero_length", Shape::Segment, {{20.5, 20.5}, {20.5, 20.5}}, 2},
      {"red_on_grey", Shape::Segment, {{3, 50}, {60, 13}}, 2, 0, 0, 0xffe01010, 0xfff0f0f0},
      // A layer laid over others later starts transparent.
      {"on_transparent_w2", Shape::Segment, {{3, 10}, {60, 47}}, 2, 0, 0, 0xff20a040, 0x00000000},
      {"ring_on_transparent", Shape::Ring, {{30, 30}}, 3, 17, 17, 0xff20a040, 0x00000000},
      {"ring_w1", Shape::Ring, {{32, 32}}, 1, 22, 22},
      {"ring_w2", Shape::Ring, {{32.5, 31.5}, }, 2, 20, 20.2},
      {"ring_w3_small", Shape::Ring, {{30.2, 33.7}}, 3, 6, 6},
      {"ring_w1_small", Shape::Ring, {{20.5, 20.5}}, 1, 4, 4},
      {"ring_clipped", Shape::Ring, {{60, 8}}, 2, 30, 30},
      {"dot_5", Shape::Dot, {{20.5, 20.5}}, 5},
      {"dot_10", Shape::Dot, {{32, 32}}, 10},
      {"dot_7_offset", Shape::Dot, {{40.2, 12.9}}, 7},
      {"dot_clipped", Shape::Dot, {{1, 62.5}}, 9},
      {"polyline_arc_w2", Shape::Polyline, ArcPoints(), 2},
      {"polyline_arc_w1", Shape::Polyline, ArcPoints(), 1},
      {"polyline_arc_w3", Shape::Polyline, ArcPoints(), 3},
  };
  return cases;
}

class SpanStrokes : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(SpanStrokes, MatchThePaintersStrokes) {
  const StrokeCase& c = GetParam();
  const QImage painted = Painted(c), spanned = Spanned(c);
  const Difference d = Compare(spanned, painted, c.background);
  EXPECT_LE(d.largest, kLooseSteps) << c.name;
  // As much ink in all: a stroke too wide or too faint, an end or a
  // half-row lost, shows here even where no pixel is far off.
  EXPECT_NEAR(d.inkRatio, 1, 0.1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SpanStrokes, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StrokeCase>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// Bands drawn on several threads at once give the picture of one thread.
TEST(StrokeBandsOnThreads, DrawWhatOneThreadDraws) {
  SpanBatch batch;
  for (int i = 0; i < 200; ++i) {
    const double a = 0.37 * i;
    const std::uint32_t color = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    batch.Segment({200 + 190 * std::cos(a), 150 + 140 * std::sin(a)}, {200 - 190 * std::cos(a), 150 - 140 * std::sin(a)},
                  1 + i % 4, color);
    batch.Ring({200.0 + i % 50, 150.0 - i % 30}, 10 + i % 90, 10 + i % 90, 1 + i % 3, color);
  }
  QImage one(400, 300, QImage::Format_ARGB32_Premultiplied), four = one;
  one.fill(Qt::white);
  four.fill(Qt::white);
  StrokeBands single(1), several(4);
  EXPECT_EQ(several.Threads(), 4);
  for (int round = 0; round < 3; ++round) {
    single.Draw(batch, TargetOf(one));
    several.Draw(batch, TargetOf(four));
  }
  const Difference d = Compare(one, four, 0xffffffff);
  EXPECT_LE(d.largest, 1);
}

// The canvas hands strokes to the span strokes only where they draw what the
// painter would: not through a clip, and always before what the painter
// draws over them.
TEST(CanvasSpanStrokes, KeepThePaintersClipAndOrder) {
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  const Rgb red{255, 0, 0}, blue{0, 0, 255};
  for (const bool clipped : {false, true}) {
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      if (clipped) painter.setClipRect(0, 0, 50, 100);
      QtCanvas canvas(painter, image.size(), nullptr, nullptr, true);
      canvas.Line({0, 0}, {99, 79}, red, 2, LineStyle::Solid);
      // Drawn by the painter, over the line's middle.
      canvas.Rectangle({20, 10}, {30, 30}, blue, 1, true);
    }
    EXPECT_EQ(image.pixel(25, 20), qRgb(0, 0, 255)) << "clipped " << clipped;
    EXPECT_EQ(image.pixel(10, 8), qRgb(255, 0, 0)) << "clipped " << clipped;
    EXPECT_EQ(image.pixel(80, 64), clipped ? qRgb(255, 255, 255) : qRgb(255, 0, 0)) << "clipped " << clipped;
  }
}

}  // namespace
}  // namespace vt
