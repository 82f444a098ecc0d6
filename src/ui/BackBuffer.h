#pragma once
// The retained picture of the drawing area: an image at the screen's device
// pixel ratio that the view draws into and the window shows on repaint,
// with the pictures that the frames of a drag are put together from.
#include <QImage>
#include <functional>

#include "ui/QtCanvas.h"
#include "view/LayerSurface.h"

namespace vt {

// The base and still pictures of a drag, at the frame's size and pixel
// ratio; the frame being painted is the one they are shown on.
class RasterLayers final : public LayerSurface {
 public:
  explicit RasterLayers(TextCache& textCache) : textCache_(textCache) {}

  // Drops both pictures: they are made again at the new size when needed.
  void Reset(QSize logicalSize, QSize deviceSize, qreal devicePixelRatio);
  // The painter of the frame ShowLayer draws on, and the canvas over it
  // (whose strokes go first); null outside a painting.
  void SetFrame(QPainter* frame, QtCanvas* canvas) {
    frame_ = frame;
    frameCanvas_ = canvas;
  }
  void SetSpanStrokes(bool on) { spanStrokes_ = on; }

  void PaintLayer(PictureLayer layer, bool fresh, bool transparent, const std::function<void(Canvas&)>& draw) override;
  void ShowLayer(PictureLayer layer, bool over) override;
  LayerBook& Book() override { return book_; }

 private:
  QImage& ImageOf(PictureLayer layer) { return layer == PictureLayer::Base ? base_ : still_; }

  TextCache& textCache_;
  QImage base_, still_;
  QSize logicalSize_, deviceSize_;
  qreal ratio_ = 1;
  QPainter* frame_ = nullptr;
  QtCanvas* frameCanvas_ = nullptr;
  bool spanStrokes_ = true;
  LayerBook book_;
};

class BackBuffer {
 public:
  BackBuffer() : layers_(textCache_) {}
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // Sizes the buffer to `logicalSize` device-independent pixels at the
  // given ratio; the old picture and the drag's pictures are dropped when
  // the size changes.
  void Resize(QSize logicalSize, qreal devicePixelRatio);
  QSize LogicalSize() const { return logicalSize_; }
  const QImage& Image() const { return image_; }

  // Runs `draw` on a canvas over the buffer; the painter ends with the call.
  // The canvas offers the drag's retained pictures as its layers.
  void Paint(const std::function<void(Canvas&)>& draw);

  // Whether thin strokes are written into the pictures directly (the
  // default) or all drawn by the painter, as on every other output.
  void SetSpanStrokes(bool on) {
    spanStrokes_ = on;
    layers_.SetSpanStrokes(on);
  }

 private:
  QImage image_;
  QSize logicalSize_;
  TextCache textCache_;
  RasterLayers layers_;
  bool spanStrokes_ = true;
};

}  // namespace vt
