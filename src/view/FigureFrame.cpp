/*
 * Chooses and draws the frame of a picture: either the window's own view, or a view fitted around
 * the figure's objects, its stored traces and the number list. FramePicture gives a drawing view,
 * the pixel offset of the frame within it and a list view of the frame's size. DrawFramed draws
 * the scene through ShiftedCanvas, so that the drawing view's pixel at the offset lands at the
 * canvas's top left, while the number list goes unshifted to the canvas in the list view.
 * MappingOf expresses a frame as its origin and scales in frame pixels.
 */
#include "view/FigureFrame.h"

#include <algorithm>
#include <cmath>

#include "view/FigureBounds.h"
#include "view/RecordingCanvas.h"

namespace vt {
namespace {

// Room around the figure's box, in pixels.
constexpr double kFigureMarginPixels = 12;

// Hands every call on to `inner` with the pixel coordinates moved by -offset,
// while the drawing code sees a surface of `size` pixels.
class ShiftedCanvas final : public Canvas {
 public:
  ShiftedCanvas(Canvas& inner, PixelPoint offset, PixelSize size) : inner_(inner), offset_(offset), size_(size) {}

  // DrawRows tests mark visibility and whole circles against this size, so drawing behaves as on
  // the full drawing view.
  PixelSize Size() const override { return size_; }
  // Clear has no coordinates, so it fills all of inner.
  void Clear(Rgb background) override { inner_.Clear(background); }
  void Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) override {
    inner_.Line(Move(from), Move(to), color, width, style);
  }
  void Polyline(std::span<const PixelPoint> points, Rgb color, double width) override {
    std::vector<PixelPoint> moved(points.begin(), points.end());
    for (PixelPoint& p : moved) p = Move(p);
    inner_.Polyline(moved, color, width);
  }
  void Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) override {
    inner_.Rectangle(Move(corner1), Move(corner2), color, width, filled);
  }
  void Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) override {
    // Radii are lengths, so only the centre moves.
    inner_.Circle(Move(centre), radiusX, radiusY, color, width);
  }
  void Dot(PixelPoint at, Rgb color, double width) override { inner_.Dot(Move(at), color, width); }
  // Label and TextWidth are not overridden: the base Label calls this Text, so names arrive
  // shifted but without a halo.
  void Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) override {
    inner_.Text(Move(topLeft), text, color, fontSize);
  }

 private:
  // A point at the offset in the drawing view maps to (0, 0) of inner.
  PixelPoint Move(PixelPoint p) const { return {p.X - offset_.X, p.Y - offset_.Y}; }

  Canvas& inner_;
  PixelPoint offset_;
  PixelSize size_;
};

// The pixels the number list takes up above the lower left corner of a view
// of the window's size, found by drawing it on a recording canvas.
PixelSize NumberListExtent(const ScenePicture& picture) {
  // No list drawer or no notifier: zero extent, so the frame gets no room for a list.
  if (!picture.overlays.NumberList || picture.notify == nullptr) return {};
  const ViewState& view = picture.view;
  RecordingCanvas recorder(view.ClientWidth, view.ClientHeight);
  picture.overlays.NumberList(DrawContext{recorder, view, picture.options, *picture.notify});
  // top starts at the bottom edge and rises to the highest text's top; with texts starting at y
  // 560 in a 600-pixel view the height is 40.
  double right = 0, top = view.ClientHeight;
  for (const CanvasOp& op : recorder.OpsOfKind(CanvasOpKind::Text)) {
    if (op.Points.empty()) continue;
    right = std::max(right, op.Points[0].X + EstimatedTextWidth(op.Text, op.FontSize));
    top = std::min(top, op.Points[0].Y);
  }
  return {static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(view.ClientHeight - top))};
}

// The box around the stored traces, found by drawing them on a recording
// canvas whose view reaches the drawing limit. Strokes cut at that canvas's
// edges (traces of whole lines) have no end of their own and add nothing.
std::optional<WorldBox> TraceBounds(const ScenePicture& picture) {
  if (!picture.overlays.Loci || picture.notify == nullptr) return std::nullopt;
  ViewState view = picture.view;
  // Enough pixels for the view to span twice the limit: ViewScale 0.01 gives 200001; a scale
  // needing 1e7 or more gives no trace box.
  const double pixels = std::ceil(2 * kBoundsLimit / view.ViewScale) + 1;
  if (!(pixels < 1e7)) return std::nullopt;
  SetScreen(view, static_cast<int>(pixels), static_cast<int>(pixels));
  RecordingCanvas recorder(view.ClientWidth, view.ClientHeight);
  picture.overlays.Loci(DrawContext{recorder, view, picture.options, *picture.notify});
  std::optional<WorldBox> box;
  const auto add = [&](PixelPoint p) {
    // Points off this canvas, such as ends cut at its edges, are skipped.
    if (!(p.X >= 0 && p.Y >= 0 && p.X <= view.ClientWidth && p.Y <= view.ClientHeight)) return;
    const MousePoint w = PixelToWorld(view, p.X, p.Y);
    if (!box) box = WorldBox{w.X, w.Y, w.X, w.Y};
    box->MinX = std::min<double>(box->MinX, w.X);
    box->MinY = std::min<double>(box->MinY, w.Y);
    box->MaxX = std::max<double>(box->MaxX, w.X);
    box->MaxY = std::max<double>(box->MaxY, w.Y);
  };
  for (const CanvasOp& op : recorder.Ops()) {
    // A circle adds its bounding corners; one in the background colour adds nothing.
    if (op.Kind == CanvasOpKind::Circle && !op.Points.empty() && op.Color != picture.options.BackColor) {
      add({op.Points[0].X - op.RadiusX, op.Points[0].Y - op.RadiusY});
      add({op.Points[0].X + op.RadiusX, op.Points[0].Y + op.RadiusY});
      continue;
    }
    // Polylines, Clear and anything else in the background colour add no points.
    if (op.Kind == CanvasOpKind::Polyline || op.Kind == CanvasOpKind::Clear) continue;
    if (op.Color == picture.options.BackColor) continue;
    for (const PixelPoint& p : op.Points) add(p);
  }
  return box;
}

WorldBox Union(const WorldBox& a, const WorldBox& b) {
  return {std::min(a.MinX, b.MinX), std::min(a.MinY, b.MinY), std::max(a.MaxX, b.MaxX), std::max(a.MaxY, b.MaxY)};
}

// The offset stays zero and both views are the window's own.
PictureFrame ViewFrame(const ViewState& view) {
  PictureFrame frame;
  frame.drawView = view;
  frame.listView = view;
  frame.size = {view.ClientWidth, view.ClientHeight};
  frame.box = {-view.ViewHalfWidth, -view.ViewHalfHeight, view.ViewHalfWidth, view.ViewHalfHeight};
  return frame;
}

}  // namespace

PictureFrame FramePicture(const ScenePicture& picture, PictureFit fit) {
  // The window's own view also when there is no figure to fit.
  if (fit == PictureFit::View || picture.figure == nullptr) return ViewFrame(picture.view);
  std::optional<WorldBox> bounds = FigureBounds(*picture.figure, picture.view, picture.options);
  if (const std::optional<WorldBox> traces = TraceBounds(picture)) bounds = bounds ? Union(*bounds, *traces) : *traces;
  // Nothing shown and no traces: the window's view.
  if (!bounds) return ViewFrame(picture.view);
  const PixelSize list = NumberListExtent(picture);

  ViewState view = picture.view;
  // Each pass tries the current ViewScale; a frame too large doubles it, halving the pixels the
  // world part needs, e.g. 12000 pixels wide becomes 6000 plus the fixed-pixel margin and list.
  for (;;) {
    const double unit = view.ViewScale;
    const double margin = kFigureMarginPixels * unit;
    WorldBox box{bounds->MinX - margin, bounds->MinY - margin, bounds->MaxX + margin, bounds->MaxY + margin};
    // The number list keeps to the lower left corner of the frame: the frame
    // reaches below the figure's box by the list's height, so the list stands
    // under the figure, never over it.
    box.MaxX = std::max(box.MaxX, box.MinX + list.Width * unit);
    box.MinY -= list.Height * unit;
    // Frame pixels: a box 10 units wide at ViewScale 0.01 is 1000 wide.
    const double width = std::ceil((box.MaxX - box.MinX) / unit);
    const double height = std::ceil((box.MaxY - box.MinY) / unit);
    // A view centred on the origin that holds the whole box.
    const double halfX = std::max(std::fabs(box.MinX), std::fabs(box.MaxX));
    const double halfY = std::max(std::fabs(box.MinY), std::fabs(box.MaxY));
    const double drawWidth = std::ceil(2 * halfX / unit) + 3;
    const double drawHeight = std::ceil(2 * halfY / unit) + 3;
    // The drawing view must reach from the origin to the box's far side, so it may exceed the
    // frame's own limit fourfold.
    if (std::max(width, height) > kMaxFramePixels || std::max(drawWidth, drawHeight) > 4.0 * kMaxFramePixels) {
      view.ViewScale *= 2;
      continue;
    }
    PictureFrame frame;
    frame.drawView = view;
    SetScreen(frame.drawView, static_cast<int>(drawWidth), static_cast<int>(drawHeight));
    // At least one pixel each way.
    frame.size = {std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
    const PixelPoint topLeft = WorldToPixel(frame.drawView, box.MinX, box.MaxY);
    // The box's top-left corner is (MinX, MaxY) because world y points up; rounding keeps frame
    // pixels on drawing-view pixels.
    frame.offset = {std::round(topLeft.X), std::round(topLeft.Y)};
    frame.listView = view;
    // Sized to the frame, so the number list keeps to the frame's lower left corner.
    SetScreen(frame.listView, frame.size.Width, frame.size.Height);
    const FrameMapping mapping = MappingOf(frame);
    // The world extent of the frame's pixels: OriginX 50 with 10 pixels per unit and width 300
    // gives x from -5 to 25.
    frame.box = {-mapping.OriginX / mapping.PixelsPerUnitX,
                 (mapping.OriginY - frame.size.Height) / mapping.PixelsPerUnitY,
                 (frame.size.Width - mapping.OriginX) / mapping.PixelsPerUnitX,
                 mapping.OriginY / mapping.PixelsPerUnitY};
    return frame;
  }
}

FrameMapping MappingOf(const PictureFrame& frame) {
  // The world origin's pixel in the drawing view, moved into frame pixels by the offset.
  const PixelPoint origin = WorldToPixel(frame.drawView, 0, 0);
  return {origin.X - frame.offset.X, origin.Y - frame.offset.Y, frame.drawView.PixelsPerUnitX,
          frame.drawView.PixelsPerUnitY};
}

void DrawFramed(Canvas& canvas, const ScenePicture& picture, const PictureFrame& frame) {
  // Without a figure or notifier nothing is drawn.
  if (picture.figure == nullptr || picture.notify == nullptr) return;
  ShiftedCanvas shifted(canvas, frame.offset, {frame.drawView.ClientWidth, frame.drawView.ClientHeight});
  OverlayLayers overlays = picture.overlays;
  // The number list keeps to the frame's corner, whatever the drawing view.
  if (picture.overlays.NumberList) {
    // The references stay valid because DrawScene runs before this function returns; the options
    // and flags come from the context DrawScene passes.
    overlays.NumberList = [&](const DrawContext& ctx) {
      picture.overlays.NumberList(
          DrawContext{canvas, frame.listView, ctx.options, ctx.notify, ctx.namesHideable, ctx.candidateAsRing});
    };
  }
  DrawScene(DrawContext{shifted, frame.drawView, picture.options, *picture.notify}, *picture.figure,
            overlays);
}

ScenePicture WithLook(ScenePicture picture, const PictureLook& look) {
  // Works on the copy taken by value; the caller's picture is untouched.
  if (look.whiteBackground) picture.options.BackColor = kWhiteRgb;
  if (!look.numberList) picture.overlays.NumberList = nullptr;
  return picture;
}

void DrawView(Canvas& canvas, const ScenePicture& picture) {
  // The frame of the window's view has offset zero, so ShiftedCanvas passes coordinates unchanged.
  DrawFramed(canvas, picture, FramePicture(picture, PictureFit::View));
}

}  // namespace vt
