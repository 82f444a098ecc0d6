// The frames of a drag drawn from the retained pictures against a whole
// redraw of the same tables, pixel by pixel, over random drags with traces.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>

#include "BenchFigure.h"
#include "deform/Drag.h"
#include "deform/LocusStore.h"
#include "engine/Notifier.h"
#include "model/FigureEdit.h"
#include "numbers/Labels.h"
#include "support/FigureBuilder.h"
#include "ui/BackBuffer.h"
#include "view/LayeredFrame.h"
#include "view/NumberList.h"
#include "view/Render.h"
#include "view/Scene.h"

namespace vt {
namespace {

constexpr int kWidth = 320, kHeight = 240;

// Draws what it is given thicker, and every text as the box it may cover: a
// mask of the pixels that moving objects can touch.
class FootprintCanvas final : public Canvas {
 public:
  explicit FootprintCanvas(Canvas& target) : target_(target) {}
  PixelSize Size() const override { return target_.Size(); }
  void Clear(Rgb) override {}
  void Line(PixelPoint a, PixelPoint b, Rgb, double w, LineStyle) override { target_.Line(a, b, kOn, w + kGrow, LineStyle::Solid); }
  void Polyline(std::span<const PixelPoint> p, Rgb, double w) override { target_.Polyline(p, kOn, w + kGrow); }
  void Rectangle(PixelPoint a, PixelPoint b, Rgb, double w, bool f) override { target_.Rectangle(a, b, kOn, w + kGrow, f); }
  void Circle(PixelPoint m, double rx, double ry, Rgb, double w) override { target_.Circle(m, rx, ry, kOn, w + kGrow); }
  void Dot(PixelPoint at, Rgb, double w) override { target_.Dot(at, kOn, w + kGrow); }
  void Text(PixelPoint at, std::string_view text, Rgb, double size) override {
    const double w = target_.TextWidth(text, size), h = 2 * size * kPixelsPerPoint;
    target_.Rectangle({at.X - kGrow, at.Y - kGrow}, {at.X + w + kGrow, at.Y + h + kGrow}, kOn, 1, true);
  }
  double TextWidth(std::string_view text, double size) const override { return target_.TextWidth(text, size); }

 private:
  static constexpr double kGrow = 4;
  static constexpr Rgb kOn{255, 255, 255};
  Canvas& target_;
};

struct DragScene {
  ViewState view;
  RenderOptions options;
  SilentNotifier quiet;
  LocusStore loci;
  OverlayLayers overlays;
  BackBuffer layered, whole, mask, painterWhole;

  explicit DragScene(const Figure& fig, qreal ratio) {
    SetScreen(view, kWidth, kHeight);
    options.axissw = kTrue;
    options.DrawWidth = 2;
    ClearLoci(loci);
    overlays.Traces = [this] { return TraceRowsOf(loci); };
    overlays.NumberList = [&fig](const DrawContext& ctx) { DrawNumberList(ctx, fig, ObjRef{}, 2); };
    for (BackBuffer* b : {&layered, &whole, &mask, &painterWhole}) b->Resize(QSize(kWidth, kHeight), ratio);
    // The reference: every stroke drawn by the painter, as on every other output.
    painterWhole.SetSpanStrokes(false);
  }
  // A frame drawn whole (no drag frame) or from a drag step's frame.
  void Draw(BackBuffer& buffer, const Figure& fig, const DragFrame* frame = nullptr) {
    buffer.Paint([&](Canvas& canvas) {
      const DrawContext ctx{canvas, view, options, quiet};
      if (frame != nullptr)
        DrawDragFrame(ctx, fig, overlays, *frame);
      else
        DrawScene(ctx, fig, overlays);
    });
  }
  // The whole redraw of the same tables, drawn on a surface without layers.
  void DrawWhole(const Figure& fig, const DragFrame& frame) {
    for (BackBuffer* b : {&whole, &painterWhole})
      b->Paint([&](Canvas& canvas) { DrawWholeScene(DrawContext{canvas, view, options, quiet}, fig, overlays, &frame); });
  }
  void DrawMask(const Figure& fig, const DragFrame& frame) {
    mask.Paint([&](Canvas& canvas) {
      canvas.Clear(Rgb{0, 0, 0});
      FootprintCanvas footprint(canvas);
      const DrawContext ctx{footprint, view, options, quiet};
      DrawObjectsPart(ctx, fig, &frame, RowPart::Moving);
    });
  }
};

// Colour steps by which a picture laid over another may differ from the
// same strokes painted straight onto it: the rounding of the blend, and the
// edge pixels of text smoothed on a transparent picture (up to about 40).
// A missing or stale object differs by far more in its inner pixels.
constexpr int kRoundingTolerance = 48;

// Pixels that differ by more than that and lie outside every moving
// object's footprint.
int StrayDifferences(const QImage& a, const QImage& b, const QImage& mask) {
  int stray = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    const auto* pm = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (pa[x] == pb[x] || (pm[x] & 0xFFFFFF) != 0) continue;
      const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                              std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
      if (d > kRoundingTolerance) ++stray;
    }
  }
  return stray;
}

// How far a frame of span strokes lies from the painter's own strokes of
// the same frame: the coverage models differ by up to 64 colour steps at
// single edge pixels (the painter's thin curves are chords a little inside
// the curve and its wider circles chords with flat ends; the span strokes
// follow the curve), by up to about 100 where two strokes cross at such
// pixels, which are at most a quarter of a percent of the frame (0.11 % in
// the worst frames here). A stroke missing, doubled or shifted by a pixel
// differs by far more at many more pixels.
struct PainterDifference {
  int largest = 0;
  int beyond = 0;  // pixels differing by more than kStrokeModelSteps
};
constexpr int kStrokeModelSteps = 64;
constexpr int kMostStrokeModelSteps = 128;

PainterDifference FromPainter(const QImage& a, const QImage& b) {
  PainterDifference d;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int diff = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                 std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
      d.largest = std::max(d.largest, diff);
      if (diff > kStrokeModelSteps) ++d.beyond;
    }
  }
  return d;
}

// A random figure: free points (some named), segments and lines through
// them, circles, their crossings and a point bound to a circle, and a number.
void RandomFigure(Figure& out, std::mt19937& random) {
  test::FigureBuilder b(60);
  std::uniform_real_distribution<double> coord(-6, 6);
  std::vector<ObjRef> points;
  for (int i = 0; i < 6; ++i) points.push_back(b.Free(coord(random), coord(random)));
  std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
  auto two = [&] {
    const std::size_t i = pick(random);
    std::size_t j = pick(random);
    if (j == i) j = (i + 1) % points.size();
    return std::pair{points[i], points[j]};
  };
  std::vector<ObjRef> lines, circles;
  for (int i = 0; i < 4; ++i) {
    const auto [p, q] = two();
    lines.push_back(b.Make("L1", {p, q}, KindLine));
  }
  for (int i = 0; i < 3; ++i) {
    const auto [p, q] = two();
    circles.push_back(b.Make("C2", {p, q}, KindCircle));
  }
  const AppendedStep crossing = b.Step("PC2", {lines[0], circles[0]}, {KindPoint, KindPoint});
  b.Make("P1", {points[0], points[1], points[2]}, KindPoint);
  b.Bound(circles[1], 1.0);
  b.Make("ND2P", {points[0], points[1]}, KindNumber);
  Figure& fig = b.fig;
  for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i) {
    PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    p.Shape = static_cast<i16>(i % 6);
    p.Color = static_cast<i16>(1 + i % 7);
  }
  for (int i = 1; i <= fig.ObjCount[KindLine]; ++i) fig.Lines[static_cast<std::size_t>(i)].Color = static_cast<i16>(1 + i % 7);
  for (int i = 1; i <= fig.ObjCount[KindCircle]; ++i) fig.Circles[static_cast<std::size_t>(i)].Color = static_cast<i16>(1 + i % 7);
  BuildLabels(fig);
  // Traces of the crossing and of every circle.
  if (crossing.Out[1].Index != 0) fig.Points[crossing.Out[1].Index].LocusColor = 3;
  for (const ObjRef c : circles) fig.Circles[c.Index].LocusColor = 5;
  b.Recompute();
  out = fig;
}

class LayeredFrames : public ::testing::TestWithParam<qreal> {};

TEST_P(LayeredFrames, MatchAWholeRedrawOverRandomDragsWithTraces) {
  std::mt19937 random(20261213);
  for (int figure = 0; figure < 4; ++figure) {
    Figure fig;
    if (figure == 3) {
      BuildIndependentBenchFigure(fig, 6);
      for (int i = 1; i <= fig.ObjCount[KindCircle]; i += 3) fig.Circles[static_cast<std::size_t>(i)].LocusColor = 5;
    } else {
      RandomFigure(fig, random);
    }
    DragScene scene(fig, GetParam());
    scene.Draw(scene.layered, fig);
    std::uniform_real_distribution<double> coord(-7, 7);
    for (int drag = 0; drag < 3; ++drag) {
      std::vector<i16> free;
      for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i)
        if (fig.Points[static_cast<std::size_t>(i)].Independent != 0 &&
            fig.Points[static_cast<std::size_t>(i)].BindKind == BindFree)
          free.push_back(static_cast<i16>(i));
      ASSERT_FALSE(free.empty());
      DeformState state;
      state.MovingPoint = free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(random)];
      state.FirstStepPending = true;
      state.Loci = &scene.loci;
      for (int step = 0; step < 5; ++step) {
        int stray = -1;
        const DragFrame frame = DragPoint(fig, state, scene.quiet, coord(random), coord(random));
        scene.Draw(scene.layered, fig, &frame);
        scene.DrawWhole(fig, frame);
        scene.DrawMask(fig, frame);
        stray = StrayDifferences(scene.layered.Image(), scene.whole.Image(), scene.mask.Image());
        EXPECT_EQ(stray, 0) << "figure " << figure << " drag " << drag << " step " << step << " point "
                            << state.MovingPoint;
        // The whole redraw in turn against the same with every stroke the
        // painter's (the layered frame lays moving rows over still names,
        // which the mask above leaves out).
        const PainterDifference painter = FromPainter(scene.whole.Image(), scene.painterWhole.Image());
        const QImage& image = scene.layered.Image();
        EXPECT_LE(painter.largest, kMostStrokeModelSteps) << "figure " << figure << " drag " << drag << " step " << step;
        EXPECT_LE(painter.beyond, image.width() * image.height() / 400)
            << "figure " << figure << " drag " << drag << " step " << step;
      }
      // The drag ends with a whole redraw; at times the traces are cleared.
      scene.Draw(scene.layered, fig);
      if (drag == 1) ClearLoci(scene.loci);
    }
    EXPECT_GT(scene.loci.Circles.size() + scene.loci.Points.size(), 0u) << "figure " << figure;
  }
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, LayeredFrames, ::testing::Values(1.0, 1.5, 2.0, 3.0));

// The still picture holds what cannot move: a drag of one unit of the
// independent figure moves only that unit's rows.
TEST(MovingRows, ADragMovesOnlyTheDependencyClosure) {
  Figure fig;
  BuildIndependentBenchFigure(fig, 4);
  SilentNotifier quiet;
  DeformState state;
  state.MovingPoint = 1;
  state.FirstStepPending = true;
  const DragFrame frame = DragPoint(fig, state, quiet, 1, 1);
  ASSERT_NE(frame.Moving, nullptr);
  const DependencyClosure& moving = *frame.Moving;
  const int unitPoints = fig.ObjCount[KindPoint] / 4, unitCircles = fig.ObjCount[KindCircle] / 4;
  for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i)
    EXPECT_EQ(moving.Moves({KindPoint, static_cast<i16>(i)}), i == 1 || (i > 3 && i <= unitPoints)) << "point " << i;
  for (int i = 1; i <= fig.ObjCount[KindCircle]; ++i)
    EXPECT_EQ(moving.Moves({KindCircle, static_cast<i16>(i)}), i <= unitCircles) << "circle " << i;
}

}  // namespace
}  // namespace vt
