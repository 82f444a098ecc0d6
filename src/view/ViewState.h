#pragma once
// The one mapping between world coordinates (y upwards; the origin at the
// centre of the drawing area until the view is panned) and the pixels of the
// drawing area, and the zoom and pan commands that change it.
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
  // The world point at the centre of the drawing area; only the wheel zoom
  // and the pan move it away from the origin.
  double CentreX = 0, CentreY = 0;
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
// client size; the caller redraws afterwards. ZoomDefault also brings the
// origin back to the centre.
void ZoomDefault(ViewState& view);
// Returns true when the zoom-in limit was reached: the caller shows
// kZoomLimitMessage; the view is already back at the default scale.
bool ZoomIn(ViewState& view);
void ZoomOut(ViewState& view);

// The wheel zoom: the scale divided by `factor` (above 1 zooms in), the
// world point under pixel (pixelX, pixelY) staying under it. The scale stays
// within kMinViewScale and the largest scale ZoomOut reaches; a factor that
// is not a positive number changes nothing.
void ZoomAt(ViewState& view, double pixelX, double pixelY, double factor);
// The view moves with the pointer by (dx, dy) pixels: what was under the
// pointer stays under it. The centre stays within kMaxPanDistance of the origin.
void Pan(ViewState& view, double dx, double dy);
inline constexpr double kMaxPanDistance = 1e6;

}  // namespace vt
