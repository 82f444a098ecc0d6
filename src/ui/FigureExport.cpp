/*
 * Chooses the output format from the path's lower-cased extension and writes the picture through
 * QtCanvas, the same drawing code the window uses. ExportPicture takes any drawing callback but
 * only PNG, SVG or PDF. ExportScene first checks the scale and the figure, then writes an HTML
 * page that carries the player script, or frames the scene and writes TikZ code or a raster or
 * vector picture. Except for HTML, each file is first produced in a QBuffer and then handed to
 * ReplaceFileAtomically. FigureMimeData builds clipboard data holding PNG and SVG.
 */
#include "ui/FigureExport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "io/FigurePage.h"
#include "io/FileBytes.h"
#include "ui/QtCanvas.h"
#include "view/TikzCanvas.h"

namespace vt {
namespace {

// Vector output counts one drawing pixel as one pixel of a 96-dpi screen.
constexpr int kExportDpi = 96;
// At a fixed scale, vector output works in tenths of a millimetre.
constexpr int kFixedScaleDpi = 254;
// 254 / 2.54 = 100 device units per centimetre, so one unit is 0.1 mm.
constexpr double kDevicePerCm = kFixedScaleDpi / 2.54;

enum class Format { Png, Svg, Pdf, Tex, Html, Unknown };

// The suffix is the part after the last dot, so "a.tar.SVG" gives Svg and "page.htm" gives Html.
Format FormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return Format::Png;
  if (suffix == QLatin1String("svg")) return Format::Svg;
  if (suffix == QLatin1String("pdf")) return Format::Pdf;
  if (suffix == QLatin1String("tex")) return Format::Tex;
  if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return Format::Html;
  return Format::Unknown;
}

ExportResult Failure(const QString& message) { return {false, message}; }

QString CannotWrite(const QString& path, const QString& reason) {
  return QStringLiteral("ファイルに書き込めません: %1\n%2").arg(path, reason);
}

using Draw = std::function<void(Canvas&)>;

// `scale` device units per drawing pixel.
bool PaintOn(QPaintDevice& device, QSize size, const Draw& draw, double scale = 1) {
  // The scale is applied before the clip, so the clip rectangle and the canvas both stay in
  // drawing pixels whatever the device resolution. False if the painter cannot begin or end on the
  // device.
  QPainter painter;
  if (!painter.begin(&device)) return false;
  if (scale != 1) painter.scale(scale, scale);
  painter.setClipRect(QRect(QPoint(0, 0), size));
  QtCanvas canvas(painter, size);
  draw(canvas);
  return painter.end();
}

// 0.0254 metres per inch: 96 dpi gives 96 / 0.0254 ≈ 3779.5, rounded to 3780.
int DotsPerMeter(double dotsPerInch) { return static_cast<int>(std::lround(dotsPerInch / 0.0254)); }

// The image gets ceil(size × ratio) pixels, and the device pixel ratio lets the drawing still work
// in drawing pixels. For example, 301×200 at ratio 1.5 gives 452×300. The white fill is the
// background, and the result is converted to RGB32, which has no alpha. A painting failure yields
// a null image.
QImage PaintImage(QSize size, const Draw& draw, qreal ratio, double dotsPerInch) {
  QImage image(QSize(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio))),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  image.setDotsPerMeterX(DotsPerMeter(dotsPerInch * ratio));
  image.setDotsPerMeterY(DotsPerMeter(dotsPerInch * ratio));
  if (!PaintOn(image, size, draw)) return {};
  return image.convertToFormat(QImage::Format_RGB32);
}

// `cmPerPixel` 0: one drawing pixel is one 96-dpi pixel.
bool WritePng(QIODevice& file, QSize size, const Draw& draw, double cmPerPixel) {
  // The density only sets the dpi recorded in the file, not its pixel count. For example, 0.05 cm
  // per pixel records 2.54 / 0.05 = 50.8 dpi.
  const double dpi = cmPerPixel > 0 ? 2.54 / cmPerPixel : kExportDpi;
  const QImage image = PaintImage(size, draw, 1, dpi);
  return !image.isNull() && image.save(&file, "PNG");
}

bool WriteSvg(QIODevice& file, QSize size, const Draw& draw, double cmPerPixel) {
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setTitle(QStringLiteral("Veltragon"));
  if (cmPerPixel <= 0) {
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kExportDpi);
    return PaintOn(svg, size, draw);
  }
  // For example, 0.05 cm per pixel gives 5 device units per pixel, so 200×100 pixels become a
  // 1000×500 document at 254 dpi, which is 10 cm × 5 cm.
  const double scale = cmPerPixel * kDevicePerCm;
  const QSize device(static_cast<int>(std::ceil(size.width() * scale)), static_cast<int>(std::ceil(size.height() * scale)));
  svg.setSize(device);
  svg.setViewBox(QRect(QPoint(0, 0), device));
  svg.setResolution(kFixedScaleDpi);
  return PaintOn(svg, size, draw, scale);
}

bool WritePdf(QIODevice& file, QSize size, const Draw& draw, double cmPerPixel) {
  QPdfWriter pdf(&file);
  pdf.setCreator(QStringLiteral("Veltragon"));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  if (cmPerPixel <= 0) {
    // The page is sized in points, 72 per inch, so 960×480 drawing pixels give 720×360 pt. With
    // zero margins the drawing's origin is the page corner.
    pdf.setResolution(kExportDpi);
    const QSizeF points(size.width() * 72.0 / kExportDpi, size.height() * 72.0 / kExportDpi);
    pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    return PaintOn(pdf, size, draw);
  }
  pdf.setResolution(kFixedScaleDpi);
  // For example, 200 pixels at 0.05 cm per pixel make a page 200 × 0.05 × 10 = 100 mm wide.
  const QSizeF millimetres(size.width() * cmPerPixel * 10, size.height() * cmPerPixel * 10);
  pdf.setPageSize(QPageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
  return PaintOn(pdf, size, draw, cmPerPixel * kDevicePerCm);
}

bool WriteTex(QIODevice& file, const ScenePicture& picture, const PictureFrame& frame, double cmPerUnit) {
  // A scale of 0 falls back to kDefaultCmPerUnit. The write counts as done only if every byte was
  // accepted.
  const std::string code = TikzPicture(picture, frame, cmPerUnit > 0 ? cmPerUnit : kDefaultCmPerUnit);
  return file.write(code.data(), static_cast<qint64>(code.size())) == static_cast<qint64>(code.size());
}

// Draws into memory with `write`, then replaces the file as every file the
// program writes is, so a failure leaves an earlier file as it was and its
// reason reads in Japanese.
ExportResult WriteAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
  // The buffer lives in memory, so a failed drawing returns before ReplaceFileAtomically is
  // reached and the existing file is never touched.
  QBuffer file;
  file.open(QIODevice::WriteOnly);
  if (!write(file)) return Failure(CannotWrite(path, QStringLiteral("描画に失敗しました")));
  const QByteArray& bytes = file.buffer();
  const FileStatus saved =
      ReplaceFileAtomically(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!saved.ok()) return Failure(CannotWrite(path, QString::fromStdString(saved.message)));
  return {true, {}};
}

QString UnknownFormat(const QString& path) {
  return QStringLiteral("書き出せない形式です(拡張子は png, svg, pdf, tex, html のどれかにしてください): %1").arg(path);
}

// Returns false for Tex, Html and Unknown; both callers have already handled those formats before
// they get here.
bool WritePicture(Format format, QIODevice& file, QSize size, const Draw& draw, double cmPerPixel) {
  switch (format) {
    case Format::Png: return WritePng(file, size, draw, cmPerPixel);
    case Format::Svg: return WriteSvg(file, size, draw, cmPerPixel);
    case Format::Pdf: return WritePdf(file, size, draw, cmPerPixel);
    default: return false;
  }
}

}  // namespace

QString CheckCmPerUnit(double cmPerUnit) {
  // Zero passes and means no fixed scale. NaN and infinities fail isfinite. The empty string
  // signals that the scale is usable.
  if (std::isfinite(cmPerUnit) && cmPerUnit >= 0 && cmPerUnit <= kMaxCmPerUnit) return {};
  return QStringLiteral("縮尺は 1 単位あたり 0 より大きく %1 cm 以下にしてください").arg(kMaxCmPerUnit);
}

ExportResult ExportPicture(const QString& path, QSize size, const Draw& draw) {
  const Format format = FormatOf(path);
  // TikZ and HTML need a scene rather than a drawing callback, so here they are refused with the
  // same message as an unknown extension.
  if (format == Format::Unknown || format == Format::Tex || format == Format::Html) return Failure(UnknownFormat(path));
  if (size.width() < 1 || size.height() < 1) return Failure(QStringLiteral("書き出す図の大きさが 0 です"));
  return WriteAtomically(path, [&](QIODevice& file) { return WritePicture(format, file, size, draw, 0); });
}

ExportResult ExportScene(const QString& path, const ScenePicture& picture, const ExportSettings& settings) {
  const Format format = FormatOf(path);
  if (format == Format::Unknown) return Failure(UnknownFormat(path));
  // The checks run in this order: format, scale, then a figure and notifier present. Each returns
  // its own message before any file is touched.
  if (const QString problem = CheckCmPerUnit(settings.cmPerUnit); !problem.isEmpty()) return Failure(problem);
  if (picture.figure == nullptr || picture.notify == nullptr) return Failure(QStringLiteral("書き出す図がありません"));
  // The HTML page needs no frame or size, so it leaves before FramePicture.
  if (format == Format::Html) {
    // A web page that shows the figure with the player, which it carries inside.
    std::string player;
    // The player script is looked up relative to the program's own folder.
    const FileStatus found = ReadPlayerScript(QCoreApplication::applicationDirPath().toStdString(), player);
    if (!found.ok()) return Failure(QString::fromStdString(found.message));
    const FileStatus written = WriteFigurePage(*picture.figure, path.toStdString(), player);
    if (!written.ok()) return Failure(QString::fromStdString(written.message));
    return {true, {}};
  }
  const PictureFrame frame = FramePicture(picture, settings.fit);
  const QSize size(frame.size.Width, frame.size.Height);
  if (size.width() < 1 || size.height() < 1) return Failure(QStringLiteral("書き出す図の大きさが 0 です"));
  if (format == Format::Tex)
    return WriteAtomically(path, [&](QIODevice& file) { return WriteTex(file, picture, frame, settings.cmPerUnit); });
  // Only the horizontal mapping is used. For example, 2 cm per unit at 40 pixels per unit gives
  // 0.05 cm per pixel.
  const double cmPerPixel = settings.cmPerUnit > 0 ? settings.cmPerUnit / MappingOf(frame).PixelsPerUnitX : 0;
  // Captures picture and frame by reference; it is used only while WriteAtomically runs within
  // this call.
  const Draw draw = [&](Canvas& canvas) { DrawFramed(canvas, picture, frame); };
  return WriteAtomically(path, [&](QIODevice& file) { return WritePicture(format, file, size, draw, cmPerPixel); });
}

ExportResult ExportFigure(const QString& path, const Figure& fig, const ViewState& view,
                          const RenderOptions& options, Notifier& notify, const OverlayLayers& overlays) {
  // Settings are left at their defaults: PictureFit::View and no fixed scale.
  const ScenePicture picture{&fig, view, options, &notify, overlays};
  return ExportScene(path, picture);
}

QMimeData* FigureMimeData(const ScenePicture& picture, qreal screenRatio) {
  auto* data = new QMimeData;
  // Without a figure or notifier the data is still returned, but empty.
  if (picture.figure == nullptr || picture.notify == nullptr) return data;
  const PictureFrame frame = FramePicture(picture, PictureFit::View);
  const QSize size(frame.size.Width, frame.size.Height);
  const Draw draw = [&](Canvas& canvas) { DrawFramed(canvas, picture, frame); };
  // A non-positive screen ratio counts as 1, then the ratio is doubled. For example, screen ratio
  // 1.25 gives 2.5, so an 800×600 frame becomes a 2000×1500 image.
  const qreal ratio = 2 * (screenRatio > 0 ? screenRatio : 1);
  const QImage image = PaintImage(size, draw, ratio, kExportDpi);
  QByteArray png;
  QBuffer pngBuffer(&png);
  // The PNG and SVG are added independently, so a failure of one leaves the other on the
  // clipboard.
  if (!image.isNull() && pngBuffer.open(QIODevice::WriteOnly) && image.save(&pngBuffer, "PNG")) {
    data->setData(QStringLiteral("image/png"), png);
    data->setImageData(image);
  }
  QByteArray svg;
  QBuffer svgBuffer(&svg);
  if (svgBuffer.open(QIODevice::WriteOnly) && WriteSvg(svgBuffer, size, draw, 0))
    data->setData(QStringLiteral("image/svg+xml"), svg);
  return data;
}

}  // namespace vt
