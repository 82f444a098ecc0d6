#pragma once
// The drawing surface on top of a QPainter: the window's back buffer, SVG
// and PDF files and the printer all draw through it, so every output shows
// the same picture.
#include <QFont>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStaticText>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "view/Canvas.h"
#include "view/SpanStrokes.h"

namespace vt {

// The family of every text drawn on the figure: kanji get Japanese shapes.
inline constexpr const char* kDrawingFontFamily = "Noto Sans CJK JP";

// Entries by text that keep what the last frames used: when the cache is
// full, the entries that neither this frame nor the one before asked for
// are dropped. A frame that asks for more texts than the cache holds (a
// figure of thousands of named points) makes it grow to that frame, instead
// of dropping everything and making each text again at every frame.
template <class Value>
class WorkingSetCache {
 public:
  Value* Find(const QString& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.frame = frame_;
    return &it->second.value;
  }
  Value& Add(const QString& key, Value value) {
    if (entries_.size() >= limit_) Sweep();
    return entries_.insert_or_assign(key, Entry{std::move(value), frame_}).first->second.value;
  }
  void NewFrame() { ++frame_; }
  void Clear() {
    entries_.clear();
    limit_ = kLeastLimit;
  }
  std::size_t Size() const { return entries_.size(); }

 private:
  static constexpr std::size_t kLeastLimit = 2048;
  static constexpr std::size_t kMostLimit = std::size_t{1} << 17;
  struct Entry {
    Value value;
    std::uint64_t frame = 0;  // the last frame that asked for it
  };
  void Sweep() {
    std::erase_if(entries_, [this](const auto& entry) { return entry.second.frame + 1 < frame_; });
    if (entries_.size() >= kMostLimit) entries_.clear();
    // What is left is what the last two frames show: room for as much again.
    limit_ = std::clamp(2 * entries_.size(), kLeastLimit, kMostLimit);
  }
  std::unordered_map<QString, Entry> entries_;
  std::size_t limit_ = kLeastLimit;
  std::uint64_t frame_ = 0;
};

// Prepared texts (point names repeat from frame to frame), kept by whoever
// outlives a single painting.
class TextCache {
 public:
  const QStaticText& Get(const QString& text, const QFont& font);
  // The glyph outlines of `text` with its baseline start at the origin.
  const QPainterPath& Outline(const QString& text, const QFont& font);
  // `text` outlined in `halo` and written in `color`, ready to be copied onto
  // a raster picture of the given pixel ratio with its top-left corner at
  // the text's top-left corner plus `Offset`.
  struct LabelImage {
    QImage Image;
    QPointF Offset;
  };
  const LabelImage& Label(const QString& text, const QFont& font, QRgb color, QRgb halo, QPaintDevice* device);
  // The advance width of `text` at `points` on `device`, in its logical
  // pixels, measured with `font` (of that size) the first time: placing the
  // names measures them at every frame.
  double Width(const QString& text, double points, QPaintDevice* device, const std::function<QFont()>& font);
  void Clear() {
    entries_.Clear();
    outlines_.Clear();
    labels_.Clear();
    widths_.Clear();
  }
  // Called at the start of every frame painted with this cache.
  void NewFrame() {
    entries_.NewFrame();
    outlines_.NewFrame();
    labels_.NewFrame();
    widths_.NewFrame();
  }

 private:
  void UseFont(const QFont& font);

  WorkingSetCache<QStaticText> entries_;
  WorkingSetCache<QPainterPath> outlines_;
  WorkingSetCache<LabelImage> labels_;  // by colours and text
  WorkingSetCache<double> widths_;      // by size, device resolution and text
  qreal labelRatio_ = 0;
  QFont font_;
};

class QtCanvas final : public Canvas {
 public:
  // Draws with `painter`, already begun on its device, over an area of
  // `size` device-independent pixels. The painter's device pixel ratio is
  // used to keep horizontal and vertical strokes on whole device pixels.
  // `layers`, when given, are the retained pictures of the surface. With
  // `spanStrokes`, thin solid lines, curves and dots on a raster picture of
  // 32-bit pixels are written into it directly (SpanStrokes) instead of
  // through the painter; every other stroke and output is the painter's.
  QtCanvas(QPainter& painter, QSize size, TextCache* textCache = nullptr, LayerSurface* layers = nullptr,
           bool spanStrokes = false);
  // Draws the span strokes still held back (see Flush).
  ~QtCanvas() override { Flush(); }
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // Span strokes are gathered and drawn together, in bands on several
  // threads, before anything the painter draws: at any call that uses the
  // painter, here, and when the canvas ends. Whoever paints on the same
  // picture with the painter directly calls this first.
  void Flush();

  PixelSize Size() const override { return {size_.width(), size_.height()}; }
  void Clear(Rgb background) override;
  void Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) override;
  void Polyline(std::span<const PixelPoint> points, Rgb color, double width) override;
  void Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) override;
  void Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) override;
  void Dot(PixelPoint at, Rgb color, double width) override;
  void Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) override;
  void Label(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize, Rgb halo) override;
  double TextWidth(std::string_view text, double fontSize) const override;
  LayerSurface* Layers() override { return layers_; }

 private:
  void UsePen(Rgb color, double width, Qt::PenStyle style);
  void UseBrush(const QBrush& brush);
  // The centre of a stroke on pixel coordinate c; `snap` moves it onto whole
  // device pixels so that horizontal and vertical strokes stay crisp.
  qreal StrokeCentre(double c, double width, bool snap) const;
  // The raster to write a stroke of `width` pixels into directly, or null
  // when the painter draws it: no raster, a stroke too wide, or a painter
  // state (clip, blending, transform) that the direct strokes do not follow.
  const PixelTarget* SpanTarget(double width, double most = kMostSpanStrokeWidth);
  StrokePoint ToDevice(double x, double y) const {
    return {x * deviceScaleX_ + deviceDx_, y * deviceScaleY_ + deviceDy_};
  }
  const QFont& FontOfSize(double points);
  QFont FontOfSizeFor(double points) const;

  QPainter& painter_;
  QSize size_;
  qreal devicePixelRatio_;
  TextCache* textCache_;
  LayerSurface* layers_;
  PixelTarget span_;  // Bits null: no direct strokes
  SpanBatch batch_;   // span strokes not yet drawn
  qreal deviceScaleX_ = 1, deviceScaleY_ = 1, deviceDx_ = 0, deviceDy_ = 0;
  QPen pen_;
  QList<QLineF> chords_;  // of the last circle or arc, kept to spare an allocation for each
  bool penSet_ = false;
  QFont font_;
  double fontPoints_ = -1;
  bool fontSet_ = false;
};

}  // namespace vt
