#pragma once
// A drawing surface that writes TikZ code: the picture of the figure as a
// tikzpicture environment of its own, ready to be \input into a LaTeX
// document that loads tikz. Coordinates are the figure's own units; the
// environment's x and y vectors set the centimetres per unit. Whatever lies
// farther from the origin than TeX's dimensions reach at that scale is cut
// off, so every picture compiles.
#include <map>
#include <string>
#include <vector>

#include "view/Canvas.h"
#include "view/FigureFrame.h"
#include "view/TikzText.h"

namespace vt {

inline constexpr double kDefaultCmPerUnit = 1;
// A scale of 0 asks for the picture to fit the text of an A4 page: at most
// kTextWidthCm wide (the standard article class sets 12.1 cm of text on
// A4) and kTextHeightCm high.
inline constexpr double kFitTextWidth = 0;
inline constexpr double kTextWidthCm = 12;
inline constexpr double kTextHeightCm = 18;
// TeX's largest dimension is just below 16384 pt; coordinates stay within
// this many points of the origin once scaled, and the picture's width and
// height within this many points, with room for a name's width.
inline constexpr double kTexLimitPoints = 15000;
inline constexpr double kPointsPerCm = 72.27 / 2.54;

// The centimetres per unit that fit the frame into the A4 text block,
// rounded down to three significant digits.
double TextWidthCmPerUnit(const PictureFrame& frame);


class TikzCanvas final : public Canvas {
 public:
  // A surface of `size` pixels; `mapping` turns its pixels into figure units.
  TikzCanvas(PixelSize size, FrameMapping mapping, double cmPerUnit = kDefaultCmPerUnit);
  // With `cmPerUnit` kFitTextWidth the scale that fits the frame into the A4 text block.
  TikzCanvas(const PictureFrame& frame, double cmPerUnit);

  PixelSize Size() const override { return size_; }
  void Clear(Rgb background) override;
  void Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) override;
  void Polyline(std::span<const PixelPoint> points, Rgb color, double width) override;
  void Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) override;
  void Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) override;
  void Dot(PixelPoint at, Rgb color, double width) override;
  void Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) override;

  // The whole environment with the comments that say how to use it.
  std::string Picture() const;

 private:
  std::string X(double pixelX) const;
  std::string Y(double pixelY) const;
  std::string At(PixelPoint p) const;
  std::string Number(double value) const;
  // Within TeX's reach.
  bool Holds(PixelPoint p) const;
  void Stroke(PixelPoint from, PixelPoint to, const std::string& options);
  // The parts of the connected strokes that lie within the region, each as a path.
  void WriteRuns(std::span<const PixelPoint> points, const std::string& options);
  void Arc(PixelPoint centre, double radiusX, double radiusY, const std::string& options);
  const std::string& ColorName(Rgb color);
  std::string DrawOptions(Rgb color, double width);
  // Drawing in the background colour on a cleared surface shows nothing.
  bool Invisible(Rgb color) const { return cleared_ && color == background_; }

  PixelSize size_;
  FrameMapping mapping_;
  double cmPerUnit_;
  WorldBox reach_;   // what TeX can hold, in pixels of this surface (y downwards)
  WorldBox region_;  // the frame, cut to reach_
  int decimals_;
  Rgb background_{};
  bool cleared_ = false;
  bool nonAscii_ = false;
  bool fitted_ = false;  // the scale fits the A4 text block
  std::map<std::uint32_t, std::string> colorNames_;
  std::vector<std::string> colorDefinitions_;
  std::string body_;
};

// The scene in the frame as a tikzpicture.
std::string TikzPicture(const ScenePicture& picture, const PictureFrame& frame, double cmPerUnit = kFitTextWidth);

}  // namespace vt
