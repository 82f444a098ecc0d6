/*
 * Records a frame as numbers and text. Each drawing call appends its BatchOp code and operands as
 * doubles to ops_. Text bytes go to text_, and the op holds their offset and length. StartFrame
 * empties both buffers. taken_, set by MarkTaken, tells the next StartFrame whether the page took
 * the last frame or the retained layers must be drawn afresh.
 */
#include "web/BatchCanvas.h"

namespace vt::web {

void BatchCanvas::StartFrame() {
  // taken_ starts true, so the first frame keeps its empty book.
  if (!taken_) DropLayers();
  ops_.clear();
  text_.clear();
  // Unless MarkTaken runs before the next StartFrame, the layers will be dropped.
  taken_ = false;
}

void BatchCanvas::PaintLayer(PictureLayer layer, bool fresh, bool transparent,
                             const std::function<void(vt::Canvas&)>& draw) {
  Put(BatchOp::Layer);
  ops_.insert(ops_.end(), {layer == PictureLayer::Still ? 1.0 : 0.0, fresh ? 1.0 : 0.0, transparent ? 1.0 : 0.0});
  // The layer's drawing is recorded into this same buffer, between Layer and LayerEnd.
  draw(*this);
  Put(BatchOp::LayerEnd);
}

void BatchCanvas::ShowLayer(PictureLayer layer, bool over) {
  Put(BatchOp::ShowLayer);
  ops_.insert(ops_.end(), {layer == PictureLayer::Still ? 1.0 : 0.0, over ? 1.0 : 0.0});
}

void BatchCanvas::Clear(Rgb background) {
  Put(BatchOp::Clear);
  ops_.push_back(PackedColor(background));
}

void BatchCanvas::Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) {
  Put(BatchOp::Line);
  ops_.insert(ops_.end(), {from.X, from.Y, to.X, to.Y, PackedColor(color), width, style == LineStyle::Dotted ? 1.0 : 0.0});
}

void BatchCanvas::Polyline(std::span<const PixelPoint> points, Rgb color, double width) {
  // Fewer than two points records nothing, so the page never receives a polyline with n below 2.
  if (points.size() < 2) return;
  Put(BatchOp::Polyline);
  ops_.insert(ops_.end(), {PackedColor(color), width, static_cast<double>(points.size())});
  for (const PixelPoint& p : points) ops_.insert(ops_.end(), {p.X, p.Y});
}

void BatchCanvas::Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) {
  Put(BatchOp::Rectangle);
  ops_.insert(ops_.end(), {corner1.X, corner1.Y, corner2.X, corner2.Y, PackedColor(color), width, filled ? 1.0 : 0.0});
}

void BatchCanvas::Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) {
  Put(BatchOp::Circle);
  ops_.insert(ops_.end(), {centre.X, centre.Y, radiusX, radiusY, PackedColor(color), width});
}

void BatchCanvas::Dot(PixelPoint at, Rgb color, double width) {
  Put(BatchOp::Dot);
  ops_.insert(ops_.end(), {at.X, at.Y, PackedColor(color), width});
}

void BatchCanvas::PutText(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize, double halo) {
  // An empty text or a font size outside (0, 1000), NaN included, records nothing.
  if (text.empty() || !(fontSize > 0 && fontSize < 1000)) return;
  Put(BatchOp::Text);
  // The offset is the buffer size before the append. For example, "AB" then "C" give offset 0
  // length 2, then offset 2 length 1.
  ops_.insert(ops_.end(), {topLeft.X, topLeft.Y, PackedColor(color), fontSize, static_cast<double>(text_.size()),
                           static_cast<double>(text.size()), halo});
  text_.append(text);
}

void BatchCanvas::Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) {
  // -1 means no halo; a packed colour is never negative.
  PutText(topLeft, text, color, fontSize, -1);
}

void BatchCanvas::Label(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize, Rgb halo) {
  PutText(topLeft, text, color, fontSize, PackedColor(halo));
}

double BatchCanvas::TextWidth(std::string_view text, double fontSize) const {
  if (measure_) {
    const double width = measure_(text, fontSize);
    // A negative width from the page's measure falls back to the base estimate.
    if (width >= 0) return width;
  }
  return Canvas::TextWidth(text, fontSize);
}

}  // namespace vt::web
