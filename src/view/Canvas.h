#pragma once
// The drawing surface the view draws on, in pixel coordinates of the drawing
// area: x to the right, y downwards, (0, 0) the top-left pixel. A coordinate
// names a pixel (pixel i spans [i, i + 1)); implementations centre strokes on
// it. Callers never pass a non-finite coordinate and clip long lines to the
// visible area first, so an implementation needs no guards of its own.
#include <span>
#include <string_view>

#include "view/Rgb.h"

namespace vt {

class LayerSurface;

struct PixelPoint {
  double X = 0, Y = 0;
  friend constexpr bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelSize {
  int Width = 0, Height = 0;
};

enum class LineStyle { Solid, Dotted };

// Line widths are in pixels; a width applies to lines, outlines and dots.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual PixelSize Size() const = 0;
  virtual void Clear(Rgb background) = 0;
  virtual void Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) = 0;
  // Connected strokes through every point in order (a flattened arc).
  virtual void Polyline(std::span<const PixelPoint> points, Rgb color, double width) = 0;
  // Axis-aligned rectangle given by two opposite corners.
  virtual void Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) = 0;
  // A circle of the world: its radii along x and y differ by the slight
  // difference of the two axes' pixel scales.
  virtual void Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) = 0;
  virtual void Dot(PixelPoint at, Rgb color, double width) = 0;
  // UTF-8 text whose top-left corner is at `topLeft`; the font size is in points.
  virtual void Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) = 0;

  // A name on the figure: Text with a thin outline in `halo` around its
  // glyphs, so that lines under it cannot hide it. A surface without outlines
  // writes the plain text.
  virtual void Label(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize, Rgb /*halo*/) {
    Text(topLeft, text, color, fontSize);
  }
  // The advance width in pixels of `text` written with Text at `fontSize`.
  // Surfaces without fonts answer an estimate: a full-width character is as
  // wide as the font's pixel size, any other about half of it.
  virtual double TextWidth(std::string_view text, double fontSize) const;
  // The retained layers of a raster surface that keeps pictures between
  // frames; none for every other surface.
  virtual LayerSurface* Layers() { return nullptr; }
};

// Pixels per point of the drawing area's 96-dpi text sizes.
inline constexpr double kPixelsPerPoint = 96.0 / 72.0;

}  // namespace vt
