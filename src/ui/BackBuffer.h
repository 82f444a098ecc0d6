#pragma once
// The retained picture of the drawing area: an image at the screen's device
// pixel ratio that the view draws into and the window shows on repaint.
#include <QImage>
#include <functional>

#include "ui/QtCanvas.h"

namespace vt {

class BackBuffer {
 public:
  // Sizes the buffer to `logicalSize` device-independent pixels at the
  // given ratio; the old picture is dropped when the size changes.
  void Resize(QSize logicalSize, qreal devicePixelRatio);
  QSize LogicalSize() const { return logicalSize_; }
  const QImage& Image() const { return image_; }

  // Runs `draw` on a canvas over the buffer; the painter ends with the call.
  void Paint(const std::function<void(Canvas&)>& draw);

 private:
  QImage image_;
  QSize logicalSize_;
  TextCache textCache_;
};

}  // namespace vt
