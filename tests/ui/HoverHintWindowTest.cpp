// The window's side of picking help: a move of the pointer with no button
// reaches the session and the candidate under it is marked in the picture;
// the input hint shows at the right of the status bar while a command waits.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "io/FigureFile.h"
#include "support/FigureBuilder.h"
#include "ui/DrawingArea.h"
#include "ui/MainWindow.h"

namespace vt {
namespace {

TEST(HoverHintWindow, MarkUnderThePointerAndHintInTheStatusBar) {
  QTemporaryDir dir;
  test::FigureBuilder b;
  b.Free(-3, -2);
  b.Free(4, -1);
  b.Free(0, 4);
  b.Recompute();
  const QString path = dir.filePath(QStringLiteral("tri.qx4"));
  ASSERT_TRUE(FigFileIO(b.fig, path.toStdString(), "W", {}).ok());

  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.Start(path);
  Session& session = window.session();
  QLabel* hint = window.HintLabel();
  EXPECT_TRUE(hint->isHidden());

  window.Action("mnuCgaisetsu")->trigger();
  ASSERT_EQ(CurrentMode(session.Modes()), ModeSelectInput);
  EXPECT_FALSE(hint->isHidden());
  EXPECT_EQ(hint->text(), QStringLiteral("点 1/3 (円周上の点)"));
  EXPECT_EQ(window.Panel(4)->text(), QStringLiteral("点A"));
  EXPECT_GE(hint->geometry().left(), window.Panel(4)->geometry().right());

  // The pointer over B, no button held.
  DrawingArea* area = window.drawingArea();
  const PixelPoint at = WorldToPixel(session.View(), 4, -1);
  QTest::mouseMove(area, QPoint(int(at.X), int(at.Y)));
  EXPECT_EQ(session.Marks().Hover, (ObjRef{KindPoint, 2}));
  // A magenta ring round B, clear of the point itself.
  const QImage& image = area->Buffer().Image();
  const qreal r = image.devicePixelRatio();
  bool ring = false;
  for (int dx = 6; dx <= 12; ++dx)
    ring = ring || image.pixelColor(int((at.X + dx) * r), int(at.Y * r)) == QColor(255, 0, 255);
  EXPECT_TRUE(ring);

  QTest::keyClick(area, Qt::Key_Escape);
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
  EXPECT_TRUE(hint->isHidden());
  EXPECT_EQ(session.Marks().Hover, ObjRef{});
}

}  // namespace
}  // namespace vt
