#include "ui/BackBuffer.h"

#include <QPainter>
#include <cmath>

namespace vt {

void BackBuffer::Resize(QSize logicalSize, qreal devicePixelRatio) {
  const QSize logical = logicalSize.expandedTo(QSize(1, 1));
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  if (logical == logicalSize_ && ratio == image_.devicePixelRatio() && !image_.isNull()) return;
  const QSize device(static_cast<int>(std::ceil(logical.width() * ratio)),
                     static_cast<int>(std::ceil(logical.height() * ratio)));
  image_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
  image_.setDevicePixelRatio(ratio);
  image_.fill(Qt::white);
  logicalSize_ = logical;
}

void BackBuffer::Paint(const std::function<void(Canvas&)>& draw) {
  if (image_.isNull()) return;
  QPainter painter(&image_);
  QtCanvas canvas(painter, logicalSize_, &textCache_);
  draw(canvas);
}

}  // namespace vt
