/*
 * Records each Canvas call as one CanvasOp appended to ops_ in call order. Every drawing method
 * packs its arguments into an op and passes it to Record, which also folds a finiteness check into
 * allFinite_. Tests read the ops in order through Ops, or filter them with OpsOfKind. Reset
 * empties the list but leaves allFinite_ as it was.
 */
#include "view/RecordingCanvas.h"

#include <algorithm>
#include <cmath>

namespace vt {

void RecordingCanvas::Record(CanvasOp op) {
  auto finite = [](double v) { return std::isfinite(v); };
  // Only widths, radii, font sizes and point coordinates are checked. Fields an op leaves at 0 are
  // finite, so they never fail the check.
  bool ok = finite(op.Width) && finite(op.RadiusX) && finite(op.RadiusY) && finite(op.FontSize);
  for (const PixelPoint& p : op.Points) ok = ok && finite(p.X) && finite(p.Y);
  // Once false, this stays false for the canvas's life, even across Reset.
  allFinite_ = allFinite_ && ok;
  ops_.push_back(std::move(op));
}

void RecordingCanvas::Clear(Rgb background) { Record({.Kind = CanvasOpKind::Clear, .Color = background}); }

void RecordingCanvas::Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) {
  Record({.Kind = CanvasOpKind::Line, .Points = {from, to}, .Color = color, .Width = width, .Style = style});
}

void RecordingCanvas::Polyline(std::span<const PixelPoint> points, Rgb color, double width) {
  Record({.Kind = CanvasOpKind::Polyline, .Points = {points.begin(), points.end()}, .Color = color, .Width = width});
}

void RecordingCanvas::Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) {
  Record({.Kind = CanvasOpKind::Rectangle, .Points = {corner1, corner2}, .Color = color, .Width = width,
          .Filled = filled});
}

void RecordingCanvas::Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) {
  Record({.Kind = CanvasOpKind::Circle, .Points = {centre}, .Color = color, .Width = width, .RadiusX = radiusX,
          .RadiusY = radiusY});
}

void RecordingCanvas::Dot(PixelPoint at, Rgb color, double width) {
  Record({.Kind = CanvasOpKind::Dot, .Points = {at}, .Color = color, .Width = width});
}

void RecordingCanvas::Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) {
  Record({.Kind = CanvasOpKind::Text, .Points = {topLeft}, .Color = color, .Text = std::string(text),
          .FontSize = fontSize});
}

void RecordingCanvas::Label(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize, Rgb halo) {
  // Stored with Kind Text and Haloed set, so OpsOfKind(Text) returns plain text and labels
  // together.
  Record({.Kind = CanvasOpKind::Text, .Points = {topLeft}, .Color = color, .Text = std::string(text),
          .FontSize = fontSize, .Haloed = true, .Halo = halo});
}

std::vector<CanvasOp> RecordingCanvas::OpsOfKind(CanvasOpKind kind) const {
  std::vector<CanvasOp> out;
  std::copy_if(ops_.begin(), ops_.end(), std::back_inserter(out), [&](const CanvasOp& op) { return op.Kind == kind; });
  return out;
}

}  // namespace vt
