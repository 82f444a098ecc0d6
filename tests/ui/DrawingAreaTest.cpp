// The drawing area's wheel and middle-button events: zoom and pan signals,
// and the other buttons handed on as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include "session/Session.h"
#include "ui/DrawingArea.h"

namespace vt {
namespace {

// Sends synthetic wheel and mouse events straight to the widget and reads the emitted signals
// through spies.
TEST(DrawingAreaEvents, WheelZoomsAboutThePointerAndTheMiddleButtonPans) {
  DrawingArea area;
  area.resize(200, 150);
  QSignalSpy zoomed(&area, &DrawingArea::wheelZoomed);
  QSignalSpy panned(&area, &DrawingArea::panned);
  QSignalSpy pressed(&area, &DrawingArea::mousePressed);
  QSignalSpy moved(&area, &DrawingArea::mouseMoved);

  struct Notch {
    int delta;
    bool zoomsIn;
  };
  // A delta of 120 is one wheel notch. A positive delta must give a factor above 1 and a negative
  // one a factor below 1, whatever the number of notches.
  for (const Notch n : {Notch{120, true}, Notch{-120, false}, Notch{-360, false}}) {
    QWheelEvent wheel(QPointF(40, 30), QPointF(40, 30), QPoint(), QPoint(0, n.delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&area, &wheel);
    ASSERT_FALSE(zoomed.isEmpty());
    // takeLast removes the signal just checked, so the next notch has to emit its own.
    const QList<QVariant> args = zoomed.takeLast();
    EXPECT_EQ(args[0].toPointF(), QPointF(40, 30));
    EXPECT_EQ(args[1].toDouble() > 1, n.zoomsIn) << n.delta;
  }

  auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, at, button, held, Qt::NoModifier);
    QApplication::sendEvent(&area, &event);
  };
  // Each pan reports the move since the last position: from (50,50) to (60,45) gives (10,-5), and
  // from (60,45) to (61,47) gives (1,2). The release emits no third pan.
  mouse(QEvent::MouseButtonPress, {50, 50}, Qt::MiddleButton, Qt::MiddleButton);
  mouse(QEvent::MouseMove, {60, 45}, Qt::NoButton, Qt::MiddleButton);
  mouse(QEvent::MouseMove, {61, 47}, Qt::NoButton, Qt::MiddleButton);
  mouse(QEvent::MouseButtonRelease, {61, 47}, Qt::MiddleButton, Qt::NoButton);
  ASSERT_EQ(panned.size(), 2);
  EXPECT_EQ(panned[0][0].toDouble(), 10);
  EXPECT_EQ(panned[0][1].toDouble(), -5);
  EXPECT_EQ(panned[1][0].toDouble(), 1);
  EXPECT_EQ(panned[1][1].toDouble(), 2);
  EXPECT_TRUE(pressed.isEmpty()) << "the middle button is the pan's alone";
  EXPECT_TRUE(moved.isEmpty());

  // After the pan ends, a left press again reaches mousePressed with ButtonLeft.
  mouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  ASSERT_EQ(pressed.size(), 1);
  EXPECT_EQ(pressed[0][0].toInt(), ButtonLeft);
}

}  // namespace
}  // namespace vt
