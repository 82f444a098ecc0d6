/*
 * Keeps the one world-to-pixel mapping of the drawing area. SetScreen derives the half extents and
 * pixels per unit from ViewScale and the client size, and WorldToPixel and PixelToWorldExact
 * invert each other through those derived fields. Each zoom command changes ViewScale, and ZoomAt
 * also changes the centre, then reruns SetScreen so the derived fields match again. Pan only moves
 * the centre.
 */
#include "view/ViewState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt {

void SetScreen(ViewState& view, int width, int height) {
  const int w = std::max(width, 2);
  const int h = std::max(height, 2);
  view.ClientWidth = w;
  view.ClientHeight = h;
  // For example, a width of 801 at scale 0.05 gives a half width of 0.05 * 800 / 2 = 20.
  view.ViewHalfWidth = view.ViewScale * (w - 1) / 2;
  view.ViewHalfHeight = view.ViewScale * (h - 1) / 2;
  // The visible rectangle, 2 * half extent wide, spans the whole client width.
  view.PixelsPerUnitX = w / (2 * view.ViewHalfWidth);
  view.PixelsPerUnitY = h / (2 * view.ViewHalfHeight);
}

PixelPoint WorldToPixel(const ViewState& view, double x, double y) {
  // The world x CentreX - ViewHalfWidth lands on pixel 0. The y axis is flipped because pixel y
  // grows downwards.
  return {(x - view.CentreX + view.ViewHalfWidth) * view.PixelsPerUnitX,
          (view.ViewHalfHeight - (y - view.CentreY)) * view.PixelsPerUnitY};
}

namespace {

WorldPoint PixelToWorldExact(const ViewState& view, double pixelX, double pixelY) {
  return {view.CentreX - view.ViewHalfWidth + pixelX / view.PixelsPerUnitX,
          view.CentreY + view.ViewHalfHeight - pixelY / view.PixelsPerUnitY};
}

double LargestScale(const ViewState& view) {
  const int extent = std::max({view.ClientWidth, view.ClientHeight, 2});
  // Keeps a factor of 64 in hand, so ViewScale times the client extent, and the half extents
  // derived from it, stay finite.
  return std::numeric_limits<double>::max() / (extent * 64.0);
}

}  // namespace

MousePoint PixelToWorld(const ViewState& view, double pixelX, double pixelY) {
  const WorldPoint w = PixelToWorldExact(view, pixelX, pixelY);
  return {static_cast<float>(w.X), static_cast<float>(w.Y)};
}

bool InsideVisibleArea(const ViewState& view, double x, double y) {
  // Written as "within" so that a NaN coordinate counts as outside.
  return std::fabs(static_cast<float>(x - view.CentreX)) <= static_cast<float>(view.ViewHalfWidth) &&
         std::fabs(static_cast<float>(y - view.CentreY)) <= static_cast<float>(view.ViewHalfHeight);
}

void ZoomAt(ViewState& view, double pixelX, double pixelY, double factor) {
  if (!(factor > 0) || !std::isfinite(factor) || !std::isfinite(pixelX) || !std::isfinite(pixelY)) return;
  // The world point under the pixel is taken at the old scale, before SetScreen changes the
  // mapping.
  const WorldPoint fixed = PixelToWorldExact(view, pixelX, pixelY);
  view.ViewScale = std::clamp(view.ViewScale / factor, kMinViewScale, LargestScale(view));
  SetScreen(view, view.ClientWidth, view.ClientHeight);
  // Solves fixed.X = CentreX - ViewHalfWidth + pixelX / PixelsPerUnitX for CentreX at the new
  // scale. Near the pan limit the clamp can move the point away from the pixel.
  view.CentreX = std::clamp(fixed.X + view.ViewHalfWidth - pixelX / view.PixelsPerUnitX, -kMaxPanDistance, kMaxPanDistance);
  view.CentreY = std::clamp(fixed.Y - view.ViewHalfHeight + pixelY / view.PixelsPerUnitY, -kMaxPanDistance, kMaxPanDistance);
}

void Pan(ViewState& view, double dx, double dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  // Dragging right (dx > 0) moves the centre left, so the content follows the pointer. The sign is
  // reversed for y because pixel y points down.
  view.CentreX = std::clamp(view.CentreX - dx / view.PixelsPerUnitX, -kMaxPanDistance, kMaxPanDistance);
  view.CentreY = std::clamp(view.CentreY + dy / view.PixelsPerUnitY, -kMaxPanDistance, kMaxPanDistance);
}

void ZoomDefault(ViewState& view) {
  view.CentreX = view.CentreY = 0;
  view.ViewScale = kDefaultViewScale;
  SetScreen(view, view.ClientWidth, view.ClientHeight);
}

bool ZoomIn(ViewState& view) {
  view.ViewScale /= 2;
  const bool limit = view.ViewScale < kMinViewScale;
  // A reset rather than a clamp: 0.0001 halves to 0.00005, which is below the limit, so the scale
  // becomes 0.05 again. The centre is left where it is.
  if (limit) view.ViewScale = kDefaultViewScale;
  SetScreen(view, view.ClientWidth, view.ClientHeight);
  return limit;
}

void ZoomOut(ViewState& view) {
  // No limit as such, but a scale whose visible extent would overflow to
  // infinity is kept where it is: the mapping must stay finite.
  const double doubled = view.ViewScale * 2;
  const int extent = std::max({view.ClientWidth, view.ClientHeight, 2});
  // Otherwise the scale stays unchanged, though SetScreen still runs.
  if (std::isfinite(doubled * extent * 16)) view.ViewScale = doubled;
  SetScreen(view, view.ClientWidth, view.ClientHeight);
}

}  // namespace vt
