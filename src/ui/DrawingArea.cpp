/*
 * Turns Qt input on the drawing widget into the program's own button, modifier and key codes, and
 * emits them as signals. The middle button pans, and the wheel zooms. Drawing goes into a
 * BackBuffer, and paintEvent only copies that buffer to the screen. Over the copy it lays an
 * optional start hint at the top and a timed notice at the bottom. When the screen's pixel ratio
 * no longer matches the buffer, the widget resizes the buffer once and emits pictureLost so the
 * view can redraw.
 */
#include "ui/DrawingArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "session/Session.h"

namespace vt {
namespace {

// This factor is applied per full wheel notch.
constexpr double kWheelNotchFactor = 1.25;

}  // namespace

// Buttons other than left, right and middle add nothing to the mask.
int ButtonMask(Qt::MouseButtons buttons) {
  int mask = 0;
  if (buttons & Qt::LeftButton) mask |= ButtonLeft;
  if (buttons & Qt::RightButton) mask |= ButtonRight;
  if (buttons & Qt::MiddleButton) mask |= ButtonMiddle;
  return mask;
}

int ShiftMaskOf(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= ShiftMask;
  if (modifiers & Qt::ControlModifier) mask |= CtrlMask;
  if (modifiers & Qt::AltModifier) mask |= AltMask;
  return mask;
}

// Returns 0 for any key that has no code here, and callers pass such keys on unhandled.
int KeyCodeOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Escape: return KeyEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyEnter;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    default: break;
  }
  // Letters and digits have their upper-case character code.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  // The space key maps to the character code 32.
  if (qtKey == Qt::Key_Space) return 32;
  return 0;
}

DrawingArea::DrawingArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("drawingArea"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // The retained picture covers every pixel: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(40, 40);
}

void DrawingArea::Draw(const std::function<void(Canvas&)>& draw) {
  buffer_.Paint(draw);
  update();
}

void DrawingArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // pictureLostQueued_ keeps repeated paints from queueing more than one resize before the first
  // has run.
  if (buffer_.Image().devicePixelRatio() != devicePixelRatioF() && !pictureLostQueued_) {
    // Moved to a screen of another pixel ratio: show the old picture now and
    // draw a sharp one right after this paint.
    pictureLostQueued_ = true;
    // The zero-delay timer runs after this paint, so the stale picture is shown once before the
    // redraw.
    QTimer::singleShot(0, this, [this] {
      pictureLostQueued_ = false;
      buffer_.Resize(size(), devicePixelRatioF());
      emit pictureLost();
    });
  }
  // A null image is filled with the palette's button color instead of being drawn.
  if (buffer_.Image().isNull())
    painter.fillRect(rect(), palette().color(QPalette::Button));
  else
    painter.drawImage(QPoint(0, 0), buffer_.Image());
  if (!startHint_.isEmpty()) PaintBox(painter, startHint_, true);
  if (!notice_.isEmpty()) PaintBox(painter, notice_, false);
}

// Dark text on a pale, framed box, wrapped to the width of the area.
void DrawingArea::PaintBox(QPainter& painter, const QString& text, bool atTop) {
  constexpr int kMargin = 12, kPadding = 8;
  QFont font = painter.font();
  font.setPointSizeF(std::max(font.pointSizeF(), 11.0));
  painter.setFont(font);
  const int width = std::max(60, this->width() - 2 * kMargin);
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
  // The 10000-pixel height is only a bound for measuring the wrapped text; the width sets where
  // lines wrap.
  QRect box = painter.fontMetrics().boundingRect(QRect(0, 0, width - 2 * kPadding, 10000), flags, text);
  box.adjust(-kPadding, -kPadding, kPadding, kPadding);
  box.moveLeft(kMargin);
  // The hint sits at the top margin, and the notice sits at the bottom margin, measured from its
  // own height.
  box.moveTop(atTop ? kMargin : height() - kMargin - box.height());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(120, 120, 120));
  painter.setBrush(QColor(255, 255, 225, 235));
  painter.drawRoundedRect(box, 4, 4);
  painter.setPen(QColor(30, 30, 30));
  painter.drawText(box.adjusted(kPadding, kPadding, -kPadding, -kPadding), flags, text);
}

void DrawingArea::SetStartHint(const QString& text) {
  if (text == startHint_) return;
  startHint_ = text;
  update();
}

// A new notice replaces the old one and restarts the timer, so the last text stays for its full
// ms.
void DrawingArea::ShowNotice(const QString& text, int ms) {
  if (noticeTimer_ == nullptr) {
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    connect(noticeTimer_, &QTimer::timeout, this, [this] {
      notice_.clear();
      update();
    });
  }
  notice_ = text;
  noticeTimer_->start(ms);
  update();
}

// Resizes the buffer and emits resized; Resize drops the old picture whenever the size changes.
void DrawingArea::resizeEvent(QResizeEvent*) {
  buffer_.Resize(size(), devicePixelRatioF());
  emit resized(size());
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
  // A middle-button press starts a pan and is never forwarded as a press.
  if (event->button() == Qt::MiddleButton) {
    panning_ = true;
    panFrom_ = event->position();
    return;
  }
  emit mousePressed(ButtonMask(event->button()), ShiftMaskOf(event->modifiers()), event->position());
}

void DrawingArea::mouseMoveEvent(QMouseEvent* event) {
  // Each move emits only the step since the last event, so the view adds the steps up.
  if (panning_ && (event->buttons() & Qt::MiddleButton)) {
    const QPointF by = event->position() - panFrom_;
    panFrom_ = event->position();
    if (!by.isNull()) emit panned(by.x(), by.y());
    // A drag of other buttons at the same time goes on as before.
    if ((event->buttons() & ~Qt::MouseButtons(Qt::MiddleButton)) == Qt::NoButton) return;
  }
  // The middle button is masked out, so a drag with other buttons reports them alone.
  emit mouseMoved(ButtonMask(event->buttons() & ~Qt::MouseButtons(Qt::MiddleButton)), ShiftMaskOf(event->modifiers()),
                  event->position());
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    panning_ = false;
    return;
  }
  emit mouseReleased(ButtonMask(event->button()), ShiftMaskOf(event->modifiers()), event->position());
}

void DrawingArea::wheelEvent(QWheelEvent* event) {
  // One notch (120 eighths of a degree) zooms by kWheelNotchFactor; touchpads
  // send smaller steps that add up to the same.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) emit wheelZoomed(event->position(), std::pow(kWheelNotchFactor, notches));
  event->accept();
}

void DrawingArea::keyPressEvent(QKeyEvent* event) {
  const int code = KeyCodeOf(event->key());
  // Keys without a code go to QWidget, so focus changes and shortcuts still work.
  if (code == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  emit keyPressed(code, ShiftMaskOf(event->modifiers()));
}

}  // namespace vt
