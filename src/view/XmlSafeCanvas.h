#pragma once
// A surface that hands every call on to another one, with each text passed
// through XmlSafeText first: what draws into an XML document (SVG) through
// it never writes a character that XML forbids.
#include <string>

#include "model/XmlText.h"
#include "view/Canvas.h"

namespace vt {

class XmlSafeCanvas final : public Canvas {
 public:
  explicit XmlSafeCanvas(Canvas& inner) : inner_(inner) {}

  PixelSize Size() const override { return inner_.Size(); }
  void Clear(Rgb background) override { inner_.Clear(background); }
  void Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) override {
    inner_.Line(from, to, color, width, style);
  }
  void Polyline(std::span<const PixelPoint> points, Rgb color, double width) override {
    inner_.Polyline(points, color, width);
  }
  void Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) override {
    inner_.Rectangle(corner1, corner2, color, width, filled);
  }
  void Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) override {
    inner_.Circle(centre, radiusX, radiusY, color, width);
  }
  void Dot(PixelPoint at, Rgb color, double width) override { inner_.Dot(at, color, width); }
  void Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) override {
    inner_.Text(topLeft, XmlSafeText(text), color, fontSize);
  }
  void Label(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize, Rgb halo) override {
    inner_.Label(topLeft, XmlSafeText(text), color, fontSize, halo);
  }
  double TextWidth(std::string_view text, double fontSize) const override {
    return inner_.TextWidth(XmlSafeText(text), fontSize);
  }

 private:
  Canvas& inner_;
};

}  // namespace vt
