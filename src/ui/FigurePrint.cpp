#include "ui/FigurePrint.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "ui/QtCanvas.h"

namespace vt {

bool PrintPicture(QPrinter& printer, QSize size, const std::function<void(Canvas&)>& draw) {
  if (size.width() < 1 || size.height() < 1) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const qreal scale = std::min(page.width() / size.width(), page.height() / size.height());
  painter.translate((page.width() - size.width() * scale) / 2, (page.height() - size.height() * scale) / 2);
  painter.scale(scale, scale);
  painter.setClipRect(QRect(QPoint(0, 0), size));
  QtCanvas canvas(painter, size);
  draw(canvas);
  return painter.end();
}

}  // namespace vt
