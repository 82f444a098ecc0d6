/*
 * Builds the world box of what a redraw shows by growing one BoxBuilder over the live point, line
 * and circle rows. Point marks are widened by their reach and their names by an estimated text
 * size, both converted from pixels to world units through the view.
 */
#include "view/FigureBounds.h"

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

// Marks reach five pixels from their point (a), plus the stroke.
constexpr double kMarkReachPixels = 6;

// Grows a box from nothing; Box stays empty until a first point within the limit arrives.
class BoxBuilder {
 public:
  void Add(double x, double y) {
    // One coordinate past the limit drops the whole point, not just that axis.
    if (!(std::fabs(x) <= kBoundsLimit && std::fabs(y) <= kBoundsLimit)) return;  // also NaN
    if (!box_) {
      box_ = WorldBox{x, y, x, y};
      return;
    }
    box_->MinX = std::min(box_->MinX, x);
    box_->MinY = std::min(box_->MinY, y);
    box_->MaxX = std::max(box_->MaxX, x);
    box_->MaxY = std::max(box_->MaxY, y);
  }
  void AddSegment(double x1, double y1, double x2, double y2) {
    const WorldBox limit{-kBoundsLimit, -kBoundsLimit, kBoundsLimit, kBoundsLimit};
    // Cutting first keeps a segment that runs towards a far point instead of losing it; a segment
    // wholly outside adds nothing.
    if (const auto cut = ClipSegment({x1, y1}, {x2, y2}, limit)) {
      Add(cut->A.X, cut->A.Y);
      Add(cut->B.X, cut->B.Y);
    }
  }
  const std::optional<WorldBox>& Box() const { return box_; }

 private:
  std::optional<WorldBox> box_;
};

bool Shown(i16 chk, i16 color) { return chk != kChkMissing && color != 0; }

}  // namespace

double EstimatedTextWidth(std::string_view utf8, double fontSize) {
  const double em = fontSize * 96.0 / 72.0;
  double width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the UTF-8 length, and a stray continuation byte counts as one narrow
    // character: at 12 pt the em is 16 px, so "aあ" gives 9.92 + 16 = 25.92.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    width += length >= 3 ? em : 0.62 * em;
    i += length;
  }
  return width;
}

double EstimatedTextHeight(double fontSize) { return 1.5 * fontSize * 96.0 / 72.0; }

std::optional<WorldBox> FigureBounds(const Figure& fig, const ViewState& view, const RenderOptions& options) {
  BoxBuilder builder;
  // World units per pixel; a view with no pixel scale yet falls back to ViewScale.
  const double ux = view.PixelsPerUnitX > 0 ? 1 / view.PixelsPerUnitX : view.ViewScale;
  const double uy = view.PixelsPerUnitY > 0 ? 1 / view.PixelsPerUnitY : view.ViewScale;
  const double reachX = (kMarkReachPixels + options.DrawWidth) * ux;
  const double reachY = (kMarkReachPixels + options.DrawWidth) * uy;

  for (int i = 1, n = LiveRowCount(fig, KindPoint); i <= n; ++i) {
    const PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    // Points of shape 10 and above are drawn whatever their colour.
    if (p.chk == kChkMissing || (p.Color == 0 && p.Shape < 10)) continue;
    if (!(std::fabs(p.X) <= kBoundsLimit && std::fabs(p.Y) <= kBoundsLimit)) continue;
    builder.Add(p.X - reachX, p.Y - reachY);
    builder.Add(p.X + reachX, p.Y + reachY);
    // The name hangs right and down from the point.
    if (!p.Name.empty() && options.NotChrDisp == 0) {
      // Only the far corner is added, since the near one, the point itself, is already inside the
      // mark's box.
      builder.Add(p.X + EstimatedTextWidth(p.Name.view(), options.FontSize) * ux,
                  p.Y - EstimatedTextHeight(options.FontSize) * uy);
    }
  }
  for (int i = 1, n = LiveRowCount(fig, KindLine); i <= n; ++i) {
    const LineObj& l = fig.Lines[static_cast<std::size_t>(i)];
    if (!Shown(l.chk, l.Color)) continue;
    if (l.LineKind < LineFull || l.LineKind > LineHalfReversed) continue;
    // For whole lines and half-lines this takes only the two defining points.
    builder.AddSegment(l.X1, l.Y1, l.X2, l.Y2);
  }
  for (int i = 1, n = LiveRowCount(fig, KindCircle); i <= n; ++i) {
    const CircleObj& c = fig.Circles[static_cast<std::size_t>(i)];
    // The negated tests also drop a NaN radius; each corner still passes Add's limit on its own.
    if (!Shown(c.chk, c.Color) || !(c.R <= kBoundsLimit) || !(c.R >= 0)) continue;
    builder.Add(c.X - c.R, c.Y - c.R);
    builder.Add(c.X + c.R, c.Y + c.R);
  }
  return builder.Box();
}

}  // namespace vt
