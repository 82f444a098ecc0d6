#include "view/DrawRows.h"

#include <algorithm>
#include <cmath>

#include "view/Clip.h"
#include "view/ColorOf.h"

namespace vt {
namespace {

// Strokes cut at the visible box end this many pixels (plus the line width)
// outside the drawing area.
constexpr double kClipMarginPixels = 4;
// Circles with a larger radius in pixels are drawn as their visible arc.
constexpr double kLargestWholeCircleFactor = 4;
// Chord tolerance of such an arc, in pixels.
constexpr double kArcTolerancePixels = 0.1;

// The mark colour of shapes 10..17: 0, or 1 when the point itself is
// uncoloured, moved on by one when it equals the shape's own number.
int DerivedDotColor(const PointObj& row) {
  int c = row.Color == 0 ? 1 : 0;
  if (row.Shape - 10 == c) ++c;
  return c;
}

class MarkPainter {
 public:
  MarkPainter(const DrawContext& ctx, const PointObj& row, Rgb color)
      : ctx_(ctx), color_(color), width_(ctx.options.DrawWidth),
        centre_(WorldToPixel(ctx.view, row.X, row.Y)),
        ax_(5 * ctx.view.ViewScale * ctx.view.PixelsPerUnitX),
        ay_(5 * ctx.view.ViewScale * ctx.view.PixelsPerUnitY) {}

  // Marks reach at most a (and a stroke width) from the point.
  bool Visible() const {
    const double reach = 2 * (ax_ + ay_) + width_;
    const PixelSize size = ctx_.canvas.Size();
    return centre_.X > -reach && centre_.Y > -reach && centre_.X < size.Width + reach &&
           centre_.Y < size.Height + reach;
  }

  // Offsets in world-unit multiples of a, y upwards.
  PixelPoint At(double dx, double dy) const { return {centre_.X + dx * ax_, centre_.Y - dy * ay_}; }
  void Stroke(PixelPoint from, PixelPoint to) const {
    ctx_.canvas.Line(from, to, color_, width_, LineStyle::Solid);
  }
  void Ring(double radiusInA) const { ctx_.canvas.Circle(centre_, radiusInA * ax_, radiusInA * ay_, color_, width_); }
  // A round dot that shows on a projector: DotMarkDiameter pixels across.
  void FilledDot(Rgb color) const { ctx_.canvas.Dot(centre_, color, DotMarkDiameter(width_)); }
  void Square(bool filled) const { ctx_.canvas.Rectangle(At(1, 1), At(-1, -1), color_, width_, filled); }

 private:
  const DrawContext& ctx_;
  Rgb color_;
  double width_;
  PixelPoint centre_;
  double ax_, ay_;  // a in pixels along x and y
};

bool IsMarkedShape(int shape) { return (shape >= 0 && shape <= 5) || (shape >= 10 && shape <= 17) || (shape >= 20 && shape <= 23); }

}  // namespace

void DrawPoint(const DrawContext& ctx, const PointObj& row) {
  if (row.chk == 0) return;
  if (!(std::fabs(row.X) <= kDrawLimit && std::fabs(row.Y) <= kDrawLimit)) return;  // also NaN
  if (!IsMarkedShape(row.Shape)) return;
  const bool derivedDot = row.Shape >= 10 && row.Shape <= 17;
  const Rgb color = ColorOf(derivedDot ? DerivedDotColor(row) : row.Color, ctx);
  const MarkPainter mark(ctx, row, color);
  if (!mark.Visible()) return;
  switch (row.Shape) {
    case ShapeDot: mark.FilledDot(color); break;
    case ShapeCross:
      mark.Stroke(mark.At(1, 1), mark.At(-1, -1));
      mark.Stroke(mark.At(1, -1), mark.At(-1, 1));
      break;
    case ShapeCircle: mark.Ring(0.8); break;  // four pixels
    case ShapeSquare: mark.Square(false); break;
    case ShapeFilledSquare: mark.Square(true); break;
    case ShapeTriangle:
      mark.Stroke(mark.At(0, 1), mark.At(-1, -1));
      mark.Stroke(mark.At(-1, -1), mark.At(1, -1));
      mark.Stroke(mark.At(1, -1), mark.At(0, 1));
      break;
    case 20:  // the point being dragged
      mark.Ring(0.5);
      mark.Ring(1);
      break;
    case 21: mark.Ring(0.5); break;
    case 22:  // locus variable positive
      mark.Ring(1);
      mark.Stroke(mark.At(0, 1), mark.At(0, -1));
      mark.Stroke(mark.At(-1, 0), mark.At(1, 0));
      break;
    case 23:  // locus variable negative
      mark.Ring(1);
      mark.Stroke(mark.At(-1, 0), mark.At(1, 0));
      break;
    default: mark.FilledDot(color); break;  // 10..17
  }
}

void DrawLine(const DrawContext& ctx, const LineObj& row) {
  if (row.chk == 0) return;
  // Panned away from the origin, the reach grows by the centre's distance.
  const double L = 15 * ctx.view.ViewHalfWidth + std::hypot(ctx.view.CentreX, ctx.view.CentreY);
  WorldPoint from, to;
  switch (row.LineKind) {
    case LineFull:
      from = {row.X1 - L * row.DX, row.Y1 - L * row.DY};
      to = {row.X1 + L * row.DX, row.Y1 + L * row.DY};
      break;
    case LineSegment:
      from = {row.X1, row.Y1};
      to = {row.X2, row.Y2};
      break;
    case LineHalf:
      from = {row.X1, row.Y1};
      to = {row.X1 + L * row.DX, row.Y1 + L * row.DY};
      break;
    case LineHalfReversed:
      from = {row.X2, row.Y2};
      to = {row.X2 - L * row.DX, row.Y2 - L * row.DY};
      break;
    default: return;
  }
  const Rgb color = ColorOf(row.Color, ctx);
  const auto visible = ClipSegment(from, to, VisibleBox(ctx.view, kClipMarginPixels + ctx.options.DrawWidth));
  if (!visible) return;
  ctx.canvas.Line(WorldToPixel(ctx.view, visible->A.X, visible->A.Y),
                  WorldToPixel(ctx.view, visible->B.X, visible->B.Y), color, ctx.options.DrawWidth,
                  LineStyle::Solid);
}

void DrawCircle(const DrawContext& ctx, const CircleObj& row) {
  if (row.chk == 0 || row.R > kDrawLimit) return;
  const Rgb color = ColorOf(row.Color, ctx);
  const double margin = kClipMarginPixels + ctx.options.DrawWidth;
  if (!CircleCrossesBox(row.X, row.Y, row.R, VisibleBox(ctx.view, margin))) return;
  const ViewState& view = ctx.view;
  const double radius = row.R * view.PixelsPerUnitX;
  const PixelSize size = ctx.canvas.Size();
  if (radius <= kLargestWholeCircleFactor * (size.Width + size.Height + 1)) {
    ctx.canvas.Circle(WorldToPixel(view, row.X, row.Y), radius, row.R * view.PixelsPerUnitY, color,
                      ctx.options.DrawWidth);
    return;
  }
  const double disc = std::hypot(view.ViewHalfWidth, view.ViewHalfHeight) + margin * view.ViewScale * 2;
  // The disc lies around the view's centre.
  const auto arc = ArcWithinDisc(row.X - view.CentreX, row.Y - view.CentreY, row.R, disc,
                                 kArcTolerancePixels / view.PixelsPerUnitX);
  if (arc.size() < 2) return;
  std::vector<PixelPoint> pixels;
  pixels.reserve(arc.size());
  for (const WorldPoint& p : arc) pixels.push_back(WorldToPixel(view, p.X + view.CentreX, p.Y + view.CentreY));
  ctx.canvas.Polyline(pixels, color, ctx.options.DrawWidth);
}

}  // namespace vt
