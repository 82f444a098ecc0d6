#include "view/GridAxes.h"

#include <cmath>

namespace vt {
namespace {

// The grid pen: one pixel, whatever the figure's line width.
constexpr double kGridPenWidth = 1;

// The spacing in world units of the drawn grid lines: one unit, or the
// smallest of 2, 5, 10, 20, 50, ... units that keeps neighbouring lines
// kMinGridSpacingPixels apart.
double GridStep(double pixelsPerUnit) {
  double step = 1;
  for (int k = 0; step * pixelsPerUnit < kMinGridSpacingPixels && k < 4000; ++k)
    step *= (k % 3 == 1) ? 2.5 : 2;  // 1, 2, 5, 10, 20, 50, ...
  return step;
}

// Lines at every multiple of `step` within [-half, half] along one axis;
// `toPixel` maps a world coordinate to its pixel coordinate, `draw` takes
// that coordinate.
template <class ToPixel, class DrawAt>
void ForEachGridLine(double centre, double half, double step, ToPixel toPixel, DrawAt draw) {
  const double first = std::ceil((centre - half) / step), last = std::floor((centre + half) / step);
  if (!std::isfinite(first) || !std::isfinite(last)) return;
  for (double k = first; k <= last; ++k) draw(toPixel(k * step));
}

}  // namespace

void axis(const DrawContext& ctx) {
  const ViewState& view = ctx.view;
  const Rgb color = ctx.options.axissw != 0 ? ctx.options.AxisColor : ctx.options.BackColor;
  const double width = ctx.options.DrawWidth;
  Canvas& canvas = ctx.canvas;
  const PixelPoint topLeft = WorldToPixel(view, view.CentreX - view.ViewHalfWidth, view.CentreY + view.ViewHalfHeight);
  const PixelPoint bottomRight = WorldToPixel(view, view.CentreX + view.ViewHalfWidth, view.CentreY - view.ViewHalfHeight);
  const PixelPoint origin = WorldToPixel(view, 0, 0);

  ForEachGridLine(
      view.CentreX, view.ViewHalfWidth, GridStep(view.PixelsPerUnitX), [&](double x) { return WorldToPixel(view, x, 0).X; },
      [&](double x) { canvas.Line({x, topLeft.Y}, {x, bottomRight.Y}, color, kGridPenWidth, LineStyle::Dotted); });
  ForEachGridLine(
      view.CentreY, view.ViewHalfHeight, GridStep(view.PixelsPerUnitY), [&](double y) { return WorldToPixel(view, 0, y).Y; },
      [&](double y) { canvas.Line({topLeft.X, y}, {bottomRight.X, y}, color, kGridPenWidth, LineStyle::Dotted); });
  canvas.Line({origin.X, topLeft.Y}, {origin.X, bottomRight.Y}, color, width, LineStyle::Solid);
  canvas.Line({topLeft.X, origin.Y}, {bottomRight.X, origin.Y}, color, width, LineStyle::Solid);
}

}  // namespace vt
