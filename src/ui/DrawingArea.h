#pragma once
// The drawing area of the main window: shows the retained picture and hands
// mouse, key and size events on as plain values (pixel positions in
// device-independent pixels, button and shift masks, key codes).
#include <QPointF>
#include <QString>
#include <QWidget>

#include "ui/BackBuffer.h"

class QPainter;
class QTimer;

namespace vt {

class DrawingArea final : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingArea(QWidget* parent = nullptr);

  BackBuffer& Buffer() { return buffer_; }
  // Draws into the retained picture and schedules a repaint.
  void Draw(const std::function<void(Canvas&)>& draw);

  // A line over the top of the picture that says how to begin (empty:
  // none), and a notice over its foot that goes after `ms` milliseconds.
  // Neither is part of the picture, so neither is exported or printed.
  void SetStartHint(const QString& text);
  QString StartHint() const { return startHint_; }
  void ShowNotice(const QString& text, int ms);
  QString Notice() const { return notice_; }

 signals:
  void mousePressed(int button, int shift, QPointF position);
  void mouseMoved(int buttons, int shift, QPointF position);
  void mouseReleased(int button, int shift, QPointF position);
  void keyPressed(int keyCode, int shift);
  // The wheel turned over `position` (zoom in for a factor above 1), and the
  // background dragged by the middle button by (dx, dy) pixels. The middle
  // button is the pan's alone: its presses are not handed on.
  void wheelZoomed(QPointF position, double factor);
  void panned(double dx, double dy);
  void pointerLeft();
  // The area has a new size, or the retained picture was lost (a screen of
  // another pixel ratio): the picture must be drawn again.
  void resized(QSize size);
  void pictureLost();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent*) override { emit pointerLeft(); }

 private:
  void PaintBox(QPainter& painter, const QString& text, bool atTop);

  BackBuffer buffer_;
  QString startHint_;
  QString notice_;
  QTimer* noticeTimer_ = nullptr;
  bool pictureLostQueued_ = false;
  bool panning_ = false;
  QPointF panFrom_;
};

// Qt's buttons, modifiers and keys as the session's masks and key codes.
int ButtonMask(Qt::MouseButtons buttons);
int ShiftMaskOf(Qt::KeyboardModifiers modifiers);
// 0 for a key the session has no code for.
int KeyCodeOf(int qtKey);

}  // namespace vt
