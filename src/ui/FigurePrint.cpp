/*
 * Both entry points go through PrintScaled, which opens a painter on the printer, centres the
 * picture in the page's paintable rectangle and scales it. The scale either fits the page or comes
 * from PrintScene's centimetres per unit.
 */
#include "ui/FigurePrint.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "ui/QtCanvas.h"

namespace vt {
namespace {

// `scale` device pixels per drawing pixel; 0 fits the page.
bool PrintScaled(QPrinter& printer, QSize size, const std::function<void(Canvas&)>& draw, double scale) {
  if (size.width() < 1 || size.height() < 1) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  // Fitting takes the smaller of the two ratios, e.g. page 4800×6600 and picture 800×600 give
  // min(6, 11) = 6.
  if (!(scale > 0)) scale = std::min(page.width() / size.width(), page.height() / size.height());
  // When a fixed scale makes the picture larger than the page, the offset goes negative, so the
  // middle is printed and the edges are cut off.
  painter.translate((page.width() - size.width() * scale) / 2, (page.height() - size.height() * scale) / 2);
  painter.scale(scale, scale);
  painter.setClipRect(QRect(QPoint(0, 0), size));
  QtCanvas canvas(painter, size);
  draw(canvas);
  return painter.end();
}

}  // namespace

bool PrintPicture(QPrinter& printer, QSize size, const std::function<void(Canvas&)>& draw) {
  return PrintScaled(printer, size, draw, 0);
}

bool PrintScene(QPrinter& printer, const ScenePicture& picture, PictureFit fit, double cmPerUnit) {
  // A negative, NaN or infinite scale is refused before the printer is opened.
  if (picture.figure == nullptr || picture.notify == nullptr || !std::isfinite(cmPerUnit) || cmPerUnit < 0) return false;
  const PictureFrame frame = FramePicture(picture, fit);
  const double devicePerCm = printer.resolution() / 2.54;
  // For example, at 600 dpi one centimetre is about 236.2 device pixels, so 2 cm per unit at 40
  // pixels per unit gives a scale of about 11.8.
  const double scale = cmPerUnit > 0 ? cmPerUnit * devicePerCm / MappingOf(frame).PixelsPerUnitX : 0;
  return PrintScaled(printer, QSize(frame.size.Width, frame.size.Height),
                     [&](Canvas& canvas) { DrawFramed(canvas, picture, frame); }, scale);
}

}  // namespace vt
