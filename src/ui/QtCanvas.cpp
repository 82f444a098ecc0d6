#include "ui/QtCanvas.h"

#include "ui/StrokeBands.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt {
namespace {

QColor ToQColor(Rgb c) { return QColor(c.R, c.G, c.B); }

// The drawing area counts text sizes in points of a 96-dpi screen.
constexpr double kScreenDpi = 96;
// The outline around names: a pen this wide reaches a pixel beyond the glyphs.
constexpr double kHaloPenWidth = 2;
// Circles of strokes wider than a device pixel are drawn as chords: at most
// this far from the curve, in device pixels, and this many at least and at most.
constexpr double kChordTolerance = 0.05;
constexpr int kMinChords = 16;
constexpr int kMaxChords = 8192;
// Smaller circles, in device pixels of radius, keep the painter's curve.
constexpr double kLeastChordedRadius = 16;
// Dots up to this many device pixels across are written into a raster directly.
constexpr double kMostSpanDotDiameter = 64;

}  // namespace

void TextCache::UseFont(const QFont& font) {
  if (font == font_) return;
  Clear();
  font_ = font;
}

const TextCache::LabelImage& TextCache::Label(const QString& text, const QFont& font, QRgb color, QRgb halo,
                                              QPaintDevice* device) {
  UseFont(font);
  const qreal ratio = device->devicePixelRatio();
  if (ratio != labelRatio_) {
    labels_.Clear();
    labelRatio_ = ratio;
  }
  const QString key = QString::number(color, 16) + QLatin1Char(':') + QString::number(halo, 16) + QLatin1Char(':') + text;
  if (const LabelImage* found = labels_.Find(key)) return *found;
  const QFontMetricsF metrics(font, device);
  const qreal margin = std::ceil(kHaloPenWidth);
  const QSizeF logical(std::ceil(metrics.horizontalAdvance(text)) + 2 * margin, std::ceil(metrics.height()) + 2 * margin);
  LabelImage label;
  label.Image = QImage((logical * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  label.Image.setDevicePixelRatio(ratio);
  label.Image.fill(Qt::transparent);
  label.Offset = QPointF(-margin, -margin);
  {
    QPainter painter(&label.Image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QPointF baseline(margin, margin + metrics.ascent());
    painter.strokePath(Outline(text, font).translated(baseline),
                       QPen(QColor::fromRgb(halo), kHaloPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(color));
    painter.drawText(baseline, text);
  }
  return labels_.Add(key, std::move(label));
}

double TextCache::Width(const QString& text, double points, QPaintDevice* device, const std::function<QFont()>& font) {
  const QString key = QString::number(points, 'g', 17) + QLatin1Char(':') + QString::number(device->logicalDpiY()) +
                      QLatin1Char(':') + text;
  if (const double* found = widths_.Find(key)) return *found;
  return widths_.Add(key, QFontMetricsF(font(), device).horizontalAdvance(text));
}

const QPainterPath& TextCache::Outline(const QString& text, const QFont& font) {
  UseFont(font);
  if (const QPainterPath* found = outlines_.Find(text)) return *found;
  QPainterPath path;
  path.addText(QPointF(0, 0), font, text);
  return outlines_.Add(text, std::move(path));
}

const QStaticText& TextCache::Get(const QString& text, const QFont& font) {
  UseFont(font);
  if (const QStaticText* found = entries_.Find(text)) return *found;
  // Values of the number list change at every drag step: those not shown
  // again go at the next sweep.
  QStaticText prepared(text);
  prepared.setTextFormat(Qt::PlainText);
  prepared.setPerformanceHint(QStaticText::AggressiveCaching);
  return entries_.Add(text, std::move(prepared));
}

QtCanvas::QtCanvas(QPainter& painter, QSize size, TextCache* textCache, LayerSurface* layers, bool spanStrokes)
    : painter_(painter), size_(size), devicePixelRatio_(painter.device()->devicePixelRatio()),
      textCache_(textCache), layers_(layers) {
  QPaintDevice* device = painter_.device();
  if (spanStrokes && device != nullptr && device->devType() == QInternal::Image) {
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if ((format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32) && !image->isNull()) {
      // The painter has the picture to itself: asking for its pixels copies nothing.
      span_ = {reinterpret_cast<std::uint32_t*>(image->bits()), image->bytesPerLine() / 4, image->width(),
               image->height()};
    }
  }
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setBrush(Qt::NoBrush);
  font_.setFamily(QString::fromUtf8(kDrawingFontFamily));
  font_.setStyleHint(QFont::SansSerif);
}

void QtCanvas::UsePen(Rgb color, double width, Qt::PenStyle style) {
  const QColor c = ToQColor(color);
  if (penSet_ && pen_.color() == c && pen_.widthF() == width && pen_.style() == style) return;
  pen_ = QPen(c, width, style, Qt::FlatCap, Qt::MiterJoin);
  painter_.setPen(pen_);
  penSet_ = true;
}

void QtCanvas::UseBrush(const QBrush& brush) {
  if (painter_.brush() != brush) painter_.setBrush(brush);
}

qreal QtCanvas::StrokeCentre(double c, double width, bool snap) const {
  if (!snap) return c + 0.5;  // pixel i spans [i, i + 1)
  // Centred on the pixel that holds c, then on whole device pixels: a stroke
  // of an odd number of device pixels sits on a pixel centre, an even one on
  // a pixel edge.
  const double device = (std::floor(c) + 0.5) * devicePixelRatio_;
  const double deviceWidth = std::max(1.0, std::round(width * devicePixelRatio_));
  const bool odd = std::fmod(deviceWidth, 2) == 1;
  const double snapped = odd ? std::floor(device) + 0.5 : std::round(device);
  return snapped / devicePixelRatio_;
}

void QtCanvas::Flush() {
  if (batch_.Empty()) return;
  SharedStrokeBands().Draw(batch_, span_);
  batch_.Clear();
}

const PixelTarget* QtCanvas::SpanTarget(double width, double most) {
  if (span_.Bits == nullptr) return nullptr;
  const QTransform transform = painter_.deviceTransform();
  if (transform.type() > QTransform::TxScale || !(transform.m11() > 0 && transform.m22() > 0)) return nullptr;
  const double deviceWidth = width * std::max(transform.m11(), transform.m22());
  if (!(deviceWidth > 0 && deviceWidth <= most)) return nullptr;
  if (painter_.hasClipping() || painter_.opacity() != 1 ||
      painter_.compositionMode() != QPainter::CompositionMode_SourceOver)
    return nullptr;
  deviceScaleX_ = transform.m11();
  deviceScaleY_ = transform.m22();
  deviceDx_ = transform.dx();
  deviceDy_ = transform.dy();
  return &span_;
}

void QtCanvas::Clear(Rgb background) {
  if (SpanTarget(1) != nullptr && deviceDx_ == 0 && deviceDy_ == 0 &&
      size_.width() * deviceScaleX_ == span_.Width && size_.height() * deviceScaleY_ == span_.Height) {
    // The whole picture, on whole pixels: filled band by band with the strokes over it.
    batch_.Fill(ToQColor(background).rgba());
    return;
  }
  Flush();
  painter_.fillRect(QRectF(0, 0, size_.width(), size_.height()), ToQColor(background));
}

void QtCanvas::Line(PixelPoint from, PixelPoint to, Rgb color, double width, LineStyle style) {
  const bool vertical = from.X == to.X;
  const bool horizontal = from.Y == to.Y;
  const QLineF line(StrokeCentre(from.X, width, vertical), StrokeCentre(from.Y, width, horizontal),
                    StrokeCentre(to.X, width, vertical), StrokeCentre(to.Y, width, horizontal));
  if (vertical || horizontal) {
    Flush();
    UsePen(color, width, style == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    // Snapped onto whole pixels, these need no anti-aliasing, which is much
    // slower for the dotted grid.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.drawLine(line);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    return;
  }
  if (style == LineStyle::Solid) {
    if (SpanTarget(width) != nullptr) {
      batch_.Segment(ToDevice(line.x1(), line.y1()), ToDevice(line.x2(), line.y2()), width * deviceScaleX_,
                     ToQColor(color).rgba());
      return;
    }
  }
  Flush();
  UsePen(color, width, style == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  painter_.drawLine(line);
}

void QtCanvas::Polyline(std::span<const PixelPoint> points, Rgb color, double width) {
  if (SpanTarget(width) != nullptr) {
    QVarLengthArray<StrokePoint, 64> device;
    for (const PixelPoint& p : points) device.append(ToDevice(p.X + 0.5, p.Y + 0.5));
    batch_.Polyline(std::span<const StrokePoint>(device.data(), static_cast<std::size_t>(device.size())),
                    width * deviceScaleX_, ToQColor(color).rgba());
    return;
  }
  Flush();
  UsePen(color, width, Qt::SolidLine);
  if (width * devicePixelRatio_ > 1 && points.size() > 2) {
    // As a circle's chords: the painter's direct line path instead of its stroker.
    chords_.resize(static_cast<qsizetype>(points.size() - 1));
    for (std::size_t i = 1; i < points.size(); ++i)
      chords_[static_cast<qsizetype>(i - 1)] = QLineF(points[i - 1].X + 0.5, points[i - 1].Y + 0.5,
                                                       points[i].X + 0.5, points[i].Y + 0.5);
    painter_.drawLines(chords_.constData(), static_cast<int>(chords_.size()));
    return;
  }
  QVarLengthArray<QPointF, 64> path;
  for (const PixelPoint& p : points) path.append(QPointF(p.X + 0.5, p.Y + 0.5));
  painter_.drawPolyline(path.data(), static_cast<int>(path.size()));
}

void QtCanvas::Rectangle(PixelPoint corner1, PixelPoint corner2, Rgb color, double width, bool filled) {
  Flush();
  UsePen(color, width, Qt::SolidLine);
  UseBrush(filled ? QBrush(ToQColor(color)) : QBrush(Qt::NoBrush));
  const QPointF a(StrokeCentre(corner1.X, width, true), StrokeCentre(corner1.Y, width, true));
  const QPointF b(StrokeCentre(corner2.X, width, true), StrokeCentre(corner2.Y, width, true));
  painter_.drawRect(QRectF(a, b).normalized());
  if (filled) UseBrush(QBrush(Qt::NoBrush));
}

void QtCanvas::Circle(PixelPoint centre, double radiusX, double radiusY, Rgb color, double width) {
  const QPointF c(centre.X + 0.5, centre.Y + 0.5);
  if (SpanTarget(width) != nullptr) {
    batch_.Ring(ToDevice(c.x(), c.y()), radiusX * deviceScaleX_, radiusY * deviceScaleY_, width * deviceScaleX_,
                ToQColor(color).rgba());
    return;
  }
  Flush();
  UsePen(color, width, Qt::SolidLine);
  const double deviceRadius = std::max(radiusX, radiusY) * devicePixelRatio_;
  if (width * devicePixelRatio_ <= 1 || deviceRadius < kLeastChordedRadius) {
    // A stroke of one device pixel takes the painter's fast path for thin
    // pens; a small ring costs little either way.
    painter_.drawEllipse(c, radiusX, radiusY);
    return;
  }
  // A wider stroke of a curve goes through the painter's stroker, which costs
  // many times more than the same curve as short straight lines: those the
  // painter draws straight into the picture. The chords stay within
  // kChordTolerance device pixels of the curve, and turn so little from one
  // to the next that their flat ends meet without a visible seam.
  const double step = deviceRadius > kChordTolerance ? 2 * std::acos(1 - kChordTolerance / deviceRadius) : 1.0;
  const int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi / step)), kMinChords, kMaxChords);
  chords_.resize(static_cast<qsizetype>(n));
  QPointF from(c.x() + radiusX, c.y());
  for (int i = 1; i <= n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    const QPointF to = i == n ? QPointF(c.x() + radiusX, c.y())
                              : QPointF(c.x() + radiusX * std::cos(a), c.y() + radiusY * std::sin(a));
    chords_[i - 1] = QLineF(from, to);
    from = to;
  }
  painter_.drawLines(chords_.constData(), n);
}

void QtCanvas::Dot(PixelPoint at, Rgb color, double width) {
  // A plotted pixel, as wide as the pen, on whole pixels like a plotted dot.
  const double half = std::max(width, 1.0) / 2;
  const QPointF c(StrokeCentre(at.X, width, true), StrokeCentre(at.Y, width, true));
  if (width <= 1) {
    Flush();
    painter_.fillRect(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half), ToQColor(color));
    return;
  }
  if (SpanTarget(width, kMostSpanDotDiameter) != nullptr) {
    batch_.Dot(ToDevice(c.x(), c.y()), width * deviceScaleX_, ToQColor(color).rgba());
    return;
  }
  Flush();
  painter_.save();
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(ToQColor(color));
  painter_.drawEllipse(c, half, half);
  painter_.restore();
}

QFont QtCanvas::FontOfSizeFor(double points) const {
  QFont font = font_;
  // Point size of the device that gives the pixel size of a 96-dpi screen.
  const int deviceDpi = painter_.device()->logicalDpiY();
  font.setPointSizeF(points * kScreenDpi / (deviceDpi > 0 ? deviceDpi : kScreenDpi));
  return font;
}

const QFont& QtCanvas::FontOfSize(double points) {
  if (points != fontPoints_) {
    font_ = FontOfSizeFor(points);
    fontPoints_ = points;
  }
  return font_;
}

double QtCanvas::TextWidth(std::string_view text, double fontSize) const {
  if (text.empty() || !(fontSize > 0 && fontSize < 1000)) return 0;
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const auto font = [&] { return FontOfSizeFor(fontSize); };
  if (textCache_ != nullptr) return textCache_->Width(s, fontSize, painter_.device(), font);
  return QFontMetricsF(font(), painter_.device()).horizontalAdvance(s);
}

void QtCanvas::Label(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize, Rgb halo) {
  if (text.empty() || !(fontSize > 0 && fontSize < 1000)) return;
  Flush();
  const QFont& font = FontOfSize(fontSize);
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QPointF at(std::round(topLeft.X), std::round(topLeft.Y));
  if (textCache_ != nullptr && painter_.device()->devType() == QInternal::Image) {
    // On a raster picture: a prepared copy, as outlining the glyphs each time costs much more.
    const TextCache::LabelImage& label =
        textCache_->Label(s, font, ToQColor(color).rgb(), ToQColor(halo).rgb(), painter_.device());
    painter_.drawImage(at + label.Offset, label.Image);
    return;
  }
  const QPointF baseline(at.x(), at.y() + QFontMetricsF(font, painter_.device()).ascent());
  // The outline: the glyphs stroked in the halo colour, then the text itself.
  QPainterPath outline;
  if (textCache_ != nullptr) {
    outline = textCache_->Outline(s, font).translated(baseline);
  } else {
    outline.addText(baseline, font, s);
  }
  painter_.strokePath(outline, QPen(ToQColor(halo), kHaloPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  penSet_ = false;
  Text(topLeft, text, color, fontSize);
}

void QtCanvas::Text(PixelPoint topLeft, std::string_view text, Rgb color, double fontSize) {
  if (text.empty() || !(fontSize > 0 && fontSize < 1000)) return;
  Flush();
  const bool newSize = fontSize != fontPoints_;
  const QFont& font = FontOfSize(fontSize);
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (newSize || !fontSet_) painter_.setFont(font);
  fontSet_ = true;
  UsePen(color, 1, Qt::SolidLine);
  const QPointF at(std::round(topLeft.X), std::round(topLeft.Y));
  if (textCache_ != nullptr) {
    painter_.drawStaticText(at, textCache_->Get(s, font));
  } else {
    painter_.drawText(QRectF(at, QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
  }
}

}  // namespace vt
