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
#include <unordered_map>

#include "view/Canvas.h"

namespace vt {

// The family of every text drawn on the figure: kanji get Japanese shapes.
inline constexpr const char* kDrawingFontFamily = "Noto Sans CJK JP";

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
  void Clear() {
    entries_.clear();
    outlines_.clear();
    labels_.clear();
  }

 private:
  void UseFont(const QFont& font);

  static constexpr std::size_t kMaxEntries = 2048;
  std::unordered_map<QString, QStaticText> entries_;
  std::unordered_map<QString, QPainterPath> outlines_;
  std::unordered_map<QString, LabelImage> labels_;  // by colours and text
  qreal labelRatio_ = 0;
  QFont font_;
};

class QtCanvas final : public Canvas {
 public:
  // Draws with `painter`, already begun on its device, over an area of
  // `size` device-independent pixels. The painter's device pixel ratio is
  // used to keep horizontal and vertical strokes on whole device pixels.
  // `layers`, when given, are the retained pictures of the surface.
  QtCanvas(QPainter& painter, QSize size, TextCache* textCache = nullptr, LayerSurface* layers = nullptr);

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
  const QFont& FontOfSize(double points);
  QFont FontOfSizeFor(double points) const;

  QPainter& painter_;
  QSize size_;
  qreal devicePixelRatio_;
  TextCache* textCache_;
  LayerSurface* layers_;
  QPen pen_;
  QList<QLineF> chords_;  // of the last circle or arc, kept to spare an allocation for each
  bool penSet_ = false;
  QFont font_;
  double fontPoints_ = -1;
  bool fontSet_ = false;
};

}  // namespace vt
