#pragma once
// A drawing surface that writes TikZ code: the picture of the figure as a
// tikzpicture environment of its own, ready to be \input into a LaTeX
// document that loads tikz. Coordinates are the figure's own units; the
// environment's x and y vectors set the centimetres per unit.
#include <map>
#include <string>
#include <vector>

#include "view/Canvas.h"
#include "view/FigureFrame.h"

namespace vt {

inline constexpr double kDefaultCmPerUnit = 1;

class TikzCanvas final : public Canvas {
 public:
  // A surface of `size` pixels; `mapping` turns its pixels into figure units.
  TikzCanvas(PixelSize size, FrameMapping mapping, double cmPerUnit = kDefaultCmPerUnit);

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
  const std::string& ColorName(Rgb color);
  std::string DrawOptions(Rgb color, double width);
  // Drawing in the background colour on a cleared surface shows nothing.
  bool Invisible(Rgb color) const { return cleared_ && color == background_; }

  PixelSize size_;
  FrameMapping mapping_;
  double cmPerUnit_;
  int decimals_;
  Rgb background_{};
  bool cleared_ = false;
  bool nonAscii_ = false;
  std::map<std::uint32_t, std::string> colorNames_;
  std::vector<std::string> colorDefinitions_;
  std::string body_;
};

// The scene in the frame as a tikzpicture.
std::string TikzPicture(const ScenePicture& picture, const PictureFrame& frame, double cmPerUnit = kDefaultCmPerUnit);

}  // namespace vt
