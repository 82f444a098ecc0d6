// "図をコピー": the picture of the window on the clipboard as PNG and SVG.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "io/FigureFile.h"
#include "support/FigureBuilder.h"
#include "ui/DrawingArea.h"
#include "ui/MainWindow.h"

namespace vt {
namespace {

// The figure goes through a real file and Start, so the window shows it exactly as it would show a
// loaded figure.
TEST(FigureClipboard, CopyPutsTheVisiblePictureOnTheClipboardAsPngAndSvg) {
  QTemporaryDir dir;
  test::FigureBuilder b;
  const ObjRef a = b.Free(-3, -2), c = b.Free(4, -1);
  b.Free(0, 4);
  b.Make("L1", {a, c}, KindLine);
  b.Recompute();
  const QString path = dir.filePath(QStringLiteral("tri.qx4"));
  // The triangle's third point and the segment from (-3,-2) to (4,-1) are what the pixel checks
  // below look for.
  ASSERT_TRUE(FigFileIO(b.fig, path.toStdString(), "W", {}).ok());

  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.Start(path);
  // Clearing first means the formats checked later can only have come from the copy action.
  QGuiApplication::clipboard()->clear();

  QAction* copy = window.Action(kCopyFigureControl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), QStringLiteral("図をコピー"));
  EXPECT_EQ(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  copy->trigger();

  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
  ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));

  // The PNG has twice the pixels of the drawing area, and the figure in them.
  const ViewState& view = window.session().View();
  // The ratio is twice the device pixel ratio. On a ratio-1 screen, a 400 by 300 area gives an 800
  // by 600 PNG that records 192 / 0.0254, about 7559 dots per metre.
  const qreal ratio = 2 * window.devicePixelRatioF();
  QImage png;
  ASSERT_TRUE(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
  EXPECT_EQ(png.width(), qCeil(view.ClientWidth * ratio));
  EXPECT_EQ(png.height(), qCeil(view.ClientHeight * ratio));
  EXPECT_NEAR(png.dotsPerMeterX(), 96 * ratio / 0.0254, 2);
  const PixelPoint p = WorldToPixel(view, 0, 4);
  // Pixel (2,2) stands for the background, so the point at (0,4) must differ from it.
  EXPECT_NE(png.pixelColor(int(p.X * ratio), int(p.Y * ratio)), png.pixelColor(2, 2));
  // The segment's middle, and empty space beside it.
  const PixelPoint m = WorldToPixel(view, 0.5, -1.5);
  // A gray level below 128 counts as the dark stroke of the segment.
  EXPECT_LT(qGray(png.pixel(int(m.X * ratio), int(m.Y * ratio))), 128);

  const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
  EXPECT_TRUE(svg.contains("<svg"));
  // The viewBox uses the unscaled client size, so the SVG is measured in area pixels while the PNG
  // is doubled.
  EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(view.ClientWidth).arg(view.ClientHeight).toUtf8()));
  EXPECT_TRUE(svg.contains("</svg>"));
}

}  // namespace
}  // namespace vt
