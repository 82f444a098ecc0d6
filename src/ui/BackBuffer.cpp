/*
 * Keeps the drawing area's picture as an image at the device pixel ratio. BackBuffer::Paint runs
 * the view's drawing on a QtCanvas whose layers are RasterLayers. While Paint runs, RasterLayers
 * can draw a base or still picture into an image of its own and composite it onto the frame.
 * Resize drops all these images, and RasterLayers rebuilds its images lazily at the new size.
 */
#include "ui/BackBuffer.h"

#include <QPainter>
#include <cmath>

namespace vt {

void RasterLayers::Reset(QSize logicalSize, QSize deviceSize, qreal devicePixelRatio) {
  base_ = QImage();
  still_ = QImage();
  logicalSize_ = logicalSize;
  deviceSize_ = deviceSize;
  ratio_ = devicePixelRatio;
  book_ = LayerBook{};
}

void RasterLayers::PaintLayer(PictureLayer layer, bool fresh, bool transparent,
                              const std::function<void(Canvas&)>& draw) {
  // With no device size there is nothing to draw into, so the call does nothing.
  if (deviceSize_.isEmpty()) return;
  QImage& image = ImageOf(layer);
  // An image missing or of the old size is made anew and treated as fresh.
  if (image.size() != deviceSize_) {
    image = QImage(deviceSize_, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio_);
    fresh = true;
  }
  if (fresh && transparent) image.fill(Qt::transparent);
  QPainter painter(&image);
  // This canvas gets no layer surface, so drawing inside a layer cannot open another layer.
  QtCanvas canvas(painter, logicalSize_, &textCache_, nullptr, spanStrokes_);
  draw(canvas);
}

void RasterLayers::ShowLayer(PictureLayer layer, bool over) {
  const QImage& image = ImageOf(layer);
  if (frame_ == nullptr || image.isNull()) return;
  // The frame canvas's queued strokes are flushed first, so they stay beneath the image drawn
  // next.
  if (frameCanvas_ != nullptr) frameCanvas_->Flush();
  frame_->save();
  // Source mode replaces the frame's pixels with the image, alpha included, while SourceOver
  // blends the image on top.
  frame_->setCompositionMode(over ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
  frame_->drawImage(QPointF(0, 0), image);
  frame_->restore();
}

void BackBuffer::Resize(QSize logicalSize, qreal devicePixelRatio) {
  // The size is clamped to at least 1x1, and a ratio of 0 or less counts as 1. For example, 101x51
  // at 1.5 gives device size ceil(151.5) x ceil(76.5) = 152x77.
  const QSize logical = logicalSize.expandedTo(QSize(1, 1));
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  if (logical == logicalSize_ && ratio == image_.devicePixelRatio() && !image_.isNull()) return;
  const QSize device(static_cast<int>(std::ceil(logical.width() * ratio)),
                     static_cast<int>(std::ceil(logical.height() * ratio)));
  image_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
  image_.setDevicePixelRatio(ratio);
  image_.fill(Qt::white);
  logicalSize_ = logical;
  layers_.Reset(logical, device, ratio);
}

void BackBuffer::Paint(const std::function<void(Canvas&)>& draw) {
  if (image_.isNull()) return;
  QPainter painter(&image_);
  // The text cache is told a new frame has begun before any text is drawn.
  textCache_.NewFrame();
  QtCanvas canvas(painter, logicalSize_, &textCache_, &layers_, spanStrokes_);
  // The frame is known to the layers only during the draw; it is cleared afterwards so ShowLayer
  // does nothing outside Paint.
  layers_.SetFrame(&painter, &canvas);
  draw(canvas);
  canvas.Flush();
  layers_.SetFrame(nullptr, nullptr);
}

}  // namespace vt
