#include "view/ViewState.h"

#include <algorithm>
#include <cmath>

namespace vt {

void SetScreen(ViewState& view, int width, int height) {
  const int w = std::max(width, 2);
  const int h = std::max(height, 2);
  view.ClientWidth = w;
  view.ClientHeight = h;
  view.ViewHalfWidth = view.ViewScale * (w - 1) / 2;
  view.ViewHalfHeight = view.ViewScale * (h - 1) / 2;
  // The visible rectangle, 2 * half extent wide, spans the whole client width.
  view.PixelsPerUnitX = w / (2 * view.ViewHalfWidth);
  view.PixelsPerUnitY = h / (2 * view.ViewHalfHeight);
}

PixelPoint WorldToPixel(const ViewState& view, double x, double y) {
  return {(x + view.ViewHalfWidth) * view.PixelsPerUnitX, (view.ViewHalfHeight - y) * view.PixelsPerUnitY};
}

MousePoint PixelToWorld(const ViewState& view, double pixelX, double pixelY) {
  const double x = -view.ViewHalfWidth + pixelX / view.PixelsPerUnitX;
  const double y = view.ViewHalfHeight - pixelY / view.PixelsPerUnitY;
  return {static_cast<float>(x), static_cast<float>(y)};
}

bool InsideVisibleArea(const ViewState& view, double x, double y) {
  // Written as "within" so that a NaN coordinate counts as outside.
  return std::fabs(static_cast<float>(x)) <= static_cast<float>(view.ViewHalfWidth) &&
         std::fabs(static_cast<float>(y)) <= static_cast<float>(view.ViewHalfHeight);
}

void ZoomDefault(ViewState& view) {
  view.ViewScale = kDefaultViewScale;
  SetScreen(view, view.ClientWidth, view.ClientHeight);
}

bool ZoomIn(ViewState& view) {
  view.ViewScale /= 2;
  const bool limit = view.ViewScale < kMinViewScale;
  if (limit) view.ViewScale = kDefaultViewScale;
  SetScreen(view, view.ClientWidth, view.ClientHeight);
  return limit;
}

void ZoomOut(ViewState& view) {
  // No limit as such, but a scale whose visible extent would overflow to
  // infinity is kept where it is: the mapping must stay finite.
  const double doubled = view.ViewScale * 2;
  const int extent = std::max({view.ClientWidth, view.ClientHeight, 2});
  if (std::isfinite(doubled * extent * 16)) view.ViewScale = doubled;
  SetScreen(view, view.ClientWidth, view.ClientHeight);
}

}  // namespace vt
