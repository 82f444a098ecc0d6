#pragma once
// A canvas that keeps every drawing call in order, for tests and for
// checking what a drawing would produce without a window.
#include <string>
#include <vector>

#include "view/Canvas.h"

namespace vt {

enum class CanvasOpKind { Clear, Line, Polyline, Rectangle, Circle, Dot, Text };

struct CanvasOp {
  CanvasOpKind Kind = CanvasOpKind::Clear;
  // Line and Rectangle: two points; Circle, Dot and Text: one; Polyline: all.
  std::vector<PixelPoint> Points{};
  Rgb Color{};
  double Width = 0;
  LineStyle Style = LineStyle::Solid;
  bool Filled = false;
  double RadiusX = 0, RadiusY = 0;
  std::string Text{};
  double FontSize = 0;
  // Text written by Label: its outline colour.
  bool Haloed = false;
  Rgb Halo{};
};

class RecordingCanvas final : public Canvas {
 public:
  RecordingCanvas(int width, int height) : size_{width, height} {}

  PixelSize Size() const override { return size_; }
  void Clear(Rgb background) override;
  void Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) override;
  void Polyline(std::span<const PixelPoint> points, Rgb color, double width) override;
  void Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) override;
  void Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) override;
  void Dot(PixelPoint at, Rgb color, double width) override;
  void Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) override;
  // Recorded as a Text operation with its outline colour.
  void Label(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize, Rgb halo) override;

  const std::vector<CanvasOp>& Ops() const { return ops_; }
  std::vector<CanvasOp> OpsOfKind(CanvasOpKind kind) const;
  void Reset() { ops_.clear(); }
  // True when every coordinate, radius, width and font size ever recorded
  // was a finite number.
  bool AllFinite() const { return allFinite_; }

 private:
  void Record(CanvasOp op);

  PixelSize size_;
  std::vector<CanvasOp> ops_;
  bool allFinite_ = true;
};

}  // namespace vt
