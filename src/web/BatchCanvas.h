#pragma once
// A canvas that records a frame's drawing calls into one buffer of numbers
// and one of UTF-8 text, which the page then paints in a single pass. The
// buffers stay valid until the next frame starts.
//
// It also keeps two retained pictures on the page's side (a canvas each):
// the drag frames of the view's layered drawing are recorded as "paint this
// layer", "show that layer" and the few rows that move. Only the page holds
// the pixels, so the canvas must know that every recorded frame was painted:
// a frame that was never taken may have held a layer's drawing, and the
// layers are then drawn afresh.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "view/Canvas.h"
#include "view/LayerSurface.h"

namespace vt::web {

// The operation codes of the number buffer. Every operation is its code
// followed by its operands; colours are 0xRRGGBB, text is an offset and a
// length in bytes into the text buffer.
enum class BatchOp : int {
  Clear = 1,      // colour
  Line = 2,       // x1 y1 x2 y2 colour width dotted
  Polyline = 3,   // colour width n, then n pairs x y
  Rectangle = 4,  // x1 y1 x2 y2 colour width filled
  Circle = 5,     // cx cy rx ry colour width
  Dot = 6,        // x y colour width
  Text = 7,       // x y colour fontSize textOffset textLength halo (-1: none)
  Layer = 8,      // layer fresh transparent: what follows, up to LayerEnd, paints the retained layer
  LayerEnd = 9,   // (no operands) back to the frame
  ShowLayer = 10, // layer over: the layer replaces every pixel of the frame, or is laid over it
};

class BatchCanvas final : public Canvas, private LayerSurface {
 public:
  // Measures text in pixels; without one the canvas estimates.
  using TextMeasure = std::function<double(std::string_view text, double fontSize)>;

  // The page sizes its layers afresh at every resize (the pixel ratio may
  // have changed with the same size): none is reused.
  void SetSize(int width, int height) {
    size_ = {width, height};
    DropLayers();
  }
  void SetTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }
  // Starts recording a frame. The layers are forgotten when the page did not
  // take the last frame.
  void StartFrame();
  // The page has the recorded frame and paints all of it.
  void MarkTaken() { taken_ = true; }

  PixelSize Size() const override { return size_; }
  void Clear(Rgb background) override;
  void Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) override;
  void Polyline(std::span<const PixelPoint> points, Rgb color, double width) override;
  void Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) override;
  void Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) override;
  void Dot(PixelPoint at, Rgb color, double width) override;
  void Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) override;
  void Label(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize, Rgb halo) override;
  double TextWidth(std::string_view text, double fontSize) const override;
  LayerSurface* Layers() override { return this; }

  const std::vector<double>& Ops() const { return ops_; }
  const std::string& TextBytes() const { return text_; }

 private:
  void Put(BatchOp op) { ops_.push_back(static_cast<double>(op)); }
  void PutText(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize, double halo);

  // The page's layers are gone (or never were): none is reused.
  void DropLayers() { book_ = LayerBook{}; }
  void PaintLayer(PictureLayer layer, bool fresh, bool transparent, const std::function<void(vt::Canvas&)>& draw) override;
  void ShowLayer(PictureLayer layer, bool over) override;
  LayerBook& Book() override { return book_; }

  PixelSize size_;
  LayerBook book_;
  bool taken_ = true;
  std::vector<double> ops_;
  std::string text_;
  TextMeasure measure_;
};

// 0xRRGGBB of a colour.
inline double PackedColor(Rgb c) { return static_cast<double>((c.R << 16) | (c.G << 8) | c.B); }

}  // namespace vt::web
