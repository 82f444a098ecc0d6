#include "ui/FigureExport.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <QSvgGenerator>

#include "io/FileBytes.h"
#include "ui/QtCanvas.h"

namespace vt {
namespace {

// Vector output counts one drawing pixel as one pixel of a 96-dpi screen.
constexpr int kExportDpi = 96;

enum class Format { Png, Svg, Pdf, Unknown };

Format FormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return Format::Png;
  if (suffix == QLatin1String("svg")) return Format::Svg;
  if (suffix == QLatin1String("pdf")) return Format::Pdf;
  return Format::Unknown;
}

ExportResult Failure(const QString& message) { return {false, message}; }

QString CannotWrite(const QString& path, const QString& reason) {
  return QStringLiteral("ファイルに書き込めません: %1\n%2").arg(path, reason);
}

bool PaintOn(QPaintDevice& device, QSize size, const std::function<void(Canvas&)>& draw) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  QtCanvas canvas(painter, size);
  draw(canvas);
  return painter.end();
}

bool WritePng(QBuffer& file, QSize size, const std::function<void(Canvas&)>& draw) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  image.setDotsPerMeterX(static_cast<int>(kExportDpi / 0.0254 + 0.5));
  image.setDotsPerMeterY(static_cast<int>(kExportDpi / 0.0254 + 0.5));
  if (!PaintOn(image, size, draw)) return false;
  return image.convertToFormat(QImage::Format_RGB32).save(&file, "PNG");
}

bool WriteSvg(QBuffer& file, QSize size, const std::function<void(Canvas&)>& draw) {
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(kExportDpi);
  svg.setTitle(QStringLiteral("Veltragon"));
  return PaintOn(svg, size, draw);
}

bool WritePdf(QBuffer& file, QSize size, const std::function<void(Canvas&)>& draw) {
  QPdfWriter pdf(&file);
  pdf.setResolution(kExportDpi);
  pdf.setCreator(QStringLiteral("Veltragon"));
  const QSizeF points(size.width() * 72.0 / kExportDpi, size.height() * 72.0 / kExportDpi);
  pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  return PaintOn(pdf, size, draw);
}

}  // namespace

ExportResult ExportPicture(const QString& path, QSize size, const std::function<void(Canvas&)>& draw) {
  const Format format = FormatOf(path);
  if (format == Format::Unknown)
    return Failure(QStringLiteral("書き出せない形式です(拡張子は png, svg, pdf のどれかにしてください): %1").arg(path));
  if (size.width() < 1 || size.height() < 1) return Failure(QStringLiteral("書き出す図の大きさが 0 です"));
  // Drawn into memory first; the file is then replaced as every file the
  // program writes is, so a failure leaves an earlier file as it was and
  // its reason reads in Japanese.
  QBuffer file;
  file.open(QIODevice::WriteOnly);
  bool written = false;
  switch (format) {
    case Format::Png: written = WritePng(file, size, draw); break;
    case Format::Svg: written = WriteSvg(file, size, draw); break;
    case Format::Pdf: written = WritePdf(file, size, draw); break;
    case Format::Unknown: break;
  }
  if (!written) return Failure(CannotWrite(path, QStringLiteral("描画に失敗しました")));
  const QByteArray& bytes = file.buffer();
  const FileStatus saved =
      ReplaceFileAtomically(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!saved.ok()) return Failure(CannotWrite(path, QString::fromStdString(saved.message)));
  return {true, {}};
}

ExportResult ExportFigure(const QString& path, const Figure& fig, const ViewState& view,
                          const RenderOptions& options, Notifier& notify, const OverlayLayers& overlays) {
  return ExportPicture(path, QSize(view.ClientWidth, view.ClientHeight), [&](Canvas& canvas) {
    DrawScene(DrawContext{canvas, view, options, notify, kModeStandard}, fig, overlays);
  });
}

}  // namespace vt
