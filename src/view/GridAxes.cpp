#include "view/GridAxes.h"

#include <cmath>

namespace vt {
namespace {

// Lines at every integer k from -floor(half) to floor(half) along one axis,
// or at every pixel when there would be more lines than pixels. `toPixel` maps
// k to its pixel coordinate; `draw` takes that coordinate.
template <class ToPixel, class DrawAt>
void ForEachGridLine(double half, int pixels, ToPixel toPixel, DrawAt draw) {
  const double last = std::floor(half);
  if (2 * last + 1 <= pixels) {
    const int n = static_cast<int>(last);
    for (int k = -n; k <= n; ++k) draw(toPixel(k));
  } else {
    for (int i = 0; i < pixels; ++i) draw(static_cast<double>(i));
  }
}

}  // namespace

void axis(const DrawContext& ctx) {
  const ViewState& view = ctx.view;
  const Rgb color = ctx.options.axissw != 0 ? ctx.options.AxisColor : ctx.options.BackColor;
  const double width = ctx.options.DrawWidth;
  Canvas& canvas = ctx.canvas;
  const PixelPoint topLeft = WorldToPixel(view, -view.ViewHalfWidth, view.ViewHalfHeight);
  const PixelPoint bottomRight = WorldToPixel(view, view.ViewHalfWidth, -view.ViewHalfHeight);
  const PixelPoint origin = WorldToPixel(view, 0, 0);

  ForEachGridLine(
      view.ViewHalfWidth, view.ClientWidth, [&](int k) { return WorldToPixel(view, k, 0).X; },
      [&](double x) { canvas.Line({x, topLeft.Y}, {x, bottomRight.Y}, color, width, LineStyle::Dotted); });
  ForEachGridLine(
      view.ViewHalfHeight, view.ClientHeight, [&](int k) { return WorldToPixel(view, 0, k).Y; },
      [&](double y) { canvas.Line({topLeft.X, y}, {bottomRight.X, y}, color, width, LineStyle::Dotted); });
  canvas.Line({origin.X, topLeft.Y}, {origin.X, bottomRight.Y}, color, width, LineStyle::Solid);
  canvas.Line({topLeft.X, origin.Y}, {bottomRight.X, origin.Y}, color, width, LineStyle::Solid);
}

}  // namespace vt
