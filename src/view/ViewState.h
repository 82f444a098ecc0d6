#pragma once
// The one mapping between world coordinates (origin at the centre of the
// drawing area, y upwards) and the pixels of the drawing area, and the zoom
// commands that change it. There is no panning: only the scale changes.
#include <string_view>

#include "view/Canvas.h"

namespace vt {

inline constexpr double kDefaultViewScale = 0.05;
// Zooming in below this many world units per pixel sends the view back to the default.
inline constexpr double kMinViewScale = 0.0001;
inline constexpr std::string_view kZoomLimitMessage = "そろそろ限界ですので,元の画面に戻します";

struct ViewState {
  double ViewScale = kDefaultViewScale;  // world units per pixel
  double ViewHalfWidth = 0;              // derived by SetScreen
  double ViewHalfHeight = 0;
  // The drawing area's size as SetScreen last saw it.
  int ClientWidth = 0;
  int ClientHeight = 0;
  // Pixels per world unit along each axis, derived by SetScreen.
  double PixelsPerUnitX = 0;
  double PixelsPerUnitY = 0;
};

struct WorldPoint {
  double X = 0, Y = 0;
};

// A mouse position in world coordinates, handed on in single precision.
struct MousePoint {
  float X = 0, Y = 0;
};

// Recomputes the half extents and the mapping for a drawing area of
// width x height pixels. A size below 2 pixels (a minimised window) is taken
// as 2 so that the mapping stays finite.
void SetScreen(ViewState& view, int width, int height);

PixelPoint WorldToPixel(const ViewState& view, double x, double y);
MousePoint PixelToWorld(const ViewState& view, double pixelX, double pixelY);

// True when (x, y) lies in the visible world rectangle, compared in single
// precision as the label test does.
bool InsideVisibleArea(const ViewState& view, double x, double y);

// The zoom commands. Each sets the scale and runs SetScreen with the last
// client size; the caller redraws afterwards.
void ZoomDefault(ViewState& view);
// Returns true when the zoom-in limit was reached: the caller shows
// kZoomLimitMessage; the view is already back at the default scale.
bool ZoomIn(ViewState& view);
void ZoomOut(ViewState& view);

}  // namespace vt
