// The Qt main window over its session: the menu bar against the menu model,
// mouse and keys reaching the session, status panels, dialogs and viewer.
#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "io/FigureFile.h"
#include "session/dialogs/NewConstchk.h"
#include "support/FigureBuilder.h"
#include "ui/DrawingArea.h"
#include "ui/FigurePrint.h"
#include "ui/MainWindow.h"
#include "ui/ReportViewer.h"

namespace vt {
namespace {

// Builds the QString from the view's pointer and length, so a view with no terminating NUL
// converts correctly; the size is cast to Qt's signed size type.
QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Each test gets a fresh temporary folder and window; members are destroyed in reverse order, so
// the window goes before the folder it may have read from.
class MainWindowTest : public ::testing::Test {
 protected:
  // The window must be exposed before Start runs, so the first drawing has a real surface; Start
  // is given the command line as the program would receive it.
  void Show(const QString& commandLine = {}) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Start(commandLine);
  }
  // Menu shortcuts fire only in the active window, so keyboard tests wait for activation as well
  // as exposure.
  void ShowActive() {
    Show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Writes free points (-3,-2), (4,-1) and (0,4) and the line L1 through the first two, recomputed
  // before saving so the file holds computed positions. Uses EXPECT, not ASSERT, because gtest's
  // ASSERT cannot be used in a function that returns a value.
  QString WriteTriangle() {
    test::FigureBuilder b;
    const ObjRef a = b.Free(-3, -2), c = b.Free(4, -1);
    b.Free(0, 4);
    b.Make("L1", {a, c}, KindLine);
    b.Recompute();
    const QString path = dir.filePath(QStringLiteral("tri.qx4"));
    EXPECT_TRUE(FigFileIO(b.fig, path.toStdString(), "W", {}).ok());
    return path;
  }

  QTemporaryDir dir;
  MainWindow window;
};

// The actions of a menu against the nodes of the model, recursively.
void ExpectSameMenu(const QList<QAction*>& actions, std::span<const MenuNode> nodes, const std::string& where) {
  // Checked first so the indexing below stays inside the action list.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(nodes.size())) << where;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const QAction* action = actions[static_cast<qsizetype>(i)];
    const MenuNode& node = nodes[i];
    // The path grows at each level, for example "menu bar > ﾌｧｲﾙ > …", so a failure names the
    // exact item.
    const std::string here = where + " > " + std::string(node.Caption);
    EXPECT_EQ(action->objectName(), ToQ(node.Control)) << here;
    EXPECT_EQ(action->text(), ToQ(node.Caption)) << here;
    // The model's shortcut string is parsed as portable text, so "Ctrl+C" and Qt's own key
    // sequence compare equal; an empty string gives the empty sequence.
    EXPECT_EQ(action->shortcut(), QKeySequence(ToQ(node.Shortcut), QKeySequence::PortableText)) << here;
    EXPECT_EQ(action->isCheckable(), node.Checkable) << here;
    // Asserted so that action->menu() is never followed when it is null.
    ASSERT_EQ(action->menu() != nullptr, node.IsSubmenu()) << here;
    if (node.IsSubmenu()) ExpectSameMenu(action->menu()->actions(), node.Children, here);
  }
}

// Needs no Show: the menu bar exists as soon as the window is constructed.
TEST_F(MainWindowTest, MenuBarIsBuiltFromTheModel) {
  ExpectSameMenu(window.menuBar()->actions(), MainMenu(), "menu bar");
  // Spot checks against the literal texts, shortcuts in Qt's own terms.
  EXPECT_EQ(window.Action("mnuOdeformManual")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
  EXPECT_EQ(window.Action("mnuZoomOut")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
  EXPECT_EQ(window.Action("mnuPboundC")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  EXPECT_EQ(window.Action("mnuCMPpower")->text(), QStringLiteral("  ＾  （べき）"));
  EXPECT_EQ(window.menuBar()->actions().first()->text(), QStringLiteral("ﾌｧｲﾙ"));
}

TEST_F(MainWindowTest, StartUpShowsCaptionAndPanels) {
  Show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("[untitled] Veltragon / Win 1.0.6"));
  EXPECT_EQ(window.Panel(1)->text(), QStringLiteral("標準"));
  EXPECT_EQ(window.Panel(2)->text(), QStringLiteral("untitled"));
  EXPECT_EQ(window.Panel(3)->text(), QStringLiteral("×軌"));
  EXPECT_TRUE(window.Action("mnuOdeformStandard")->isChecked());
  EXPECT_TRUE(window.Action("mnuFile")->isEnabled());

  // The empty figure says how to begin.
  EXPECT_TRUE(window.drawingArea()->StartHint().startsWith(QStringLiteral("Ctrl+F で点を置く")));

  // Clicking panel 3 toggles the trace switch; its text loses the × and the menu item becomes
  // checked.
  QTest::mouseClick(window.Panel(3), Qt::LeftButton);
  EXPECT_EQ(window.Panel(3)->text(), QStringLiteral("軌"));
  EXPECT_TRUE(window.Action("mnuLocusSW")->isChecked());
  // Nothing has a trace colour: the canvas says so for a moment.
  EXPECT_TRUE(window.drawingArea()->Notice().contains(QStringLiteral("軌跡の色"))) << window.drawingArea()->Notice().toStdString();
}

// A message that comes with a beep is a warning, any other one information;
// both show their icon.
TEST_F(MainWindowTest, MessagesShowTheIconOfTheirKind) {
  Show();
  struct Case {
    bool beep;
    QMessageBox::Icon icon;
  };
  // Each case runs its own message box and timer in turn.
  for (const Case& c : {Case{true, QMessageBox::Warning}, Case{false, QMessageBox::Information}}) {
    QMessageBox::Icon seen = QMessageBox::NoIcon;
    bool pixmap = false;
    QPointer<QWidget> looked;
    QTimer timer;
    // ShowMessage blocks in the box's modal loop, so a polling timer inspects and accepts the box
    // from inside that loop.
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      if (looked != box) {  // answered on the second look, once its loop runs
        looked = box;
        return;
      }
      seen = box->icon();
      pixmap = !box->iconPixmap().isNull();
      box->accept();
    });
    // The timer polls every 20 ms until a visible box has been seen twice.
    timer.start(20);
    // Calls go through the Host interface, the same path the session uses.
    Host& host = window;
    if (c.beep) host.Beep();
    host.ShowMessage("ファイルを読み込めませんでした。");
    // When ShowMessage returns, the timer has already recorded and answered the box.
    EXPECT_EQ(seen, c.icon) << c.beep;
    EXPECT_TRUE(pixmap) << c.beep;
  }
}

TEST_F(MainWindowTest, FigureOnTheCommandLineIsLoadedAndDrawn) {
  const QString path = WriteTriangle();
  // The path is quoted as it would be on a command line, so Start must strip the quotes to find
  // the file.
  Show(QLatin1Char('"') + path + QLatin1Char('"'));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("[tri.qx4] Veltragon / Win 1.0.6"));
  EXPECT_EQ(window.session().figure().ObjCount[KindPoint], 3);
  EXPECT_TRUE(window.drawingArea()->StartHint().isEmpty());
  // Point (0, 4) is drawn: its pixel is no longer the background.
  const QImage& image = window.drawingArea()->Buffer().Image();
  // Converts the world point to logical pixels and scales by the device pixel ratio to get the
  // device pixel; pixel (2,2) stands for the background.
  const PixelPoint p = WorldToPixel(window.session().View(), 0, 4);
  const qreal r = image.devicePixelRatio();
  EXPECT_NE(image.pixelColor(int(p.X * r), int(p.Y * r)), image.pixelColor(2, 2));
}

TEST_F(MainWindowTest, ClickOnTheDrawingAreaReachesTheSessionInWorldCoordinates) {
  Show();
  // Enters scribble mode directly through the session, with no menu click.
  window.session().MenuCommand("mnuRakugaki");
  DrawingArea* area = window.drawingArea();
  const QPoint at(120, 70);
  QTest::mouseClick(area, Qt::LeftButton, {}, at);
  // The scribble dot lands where the click was, after the trip to world
  // coordinates and back.
  const MousePoint world = window.session().ToWorld(at.x(), at.y());
  const PixelPoint back = WorldToPixel(window.session().View(), world.X, world.Y);
  EXPECT_NEAR(back.X, at.x(), 1e-3);
  EXPECT_NEAR(back.Y, at.y(), 1e-3);
  const QImage& image = area->Buffer().Image();
  const qreal r = image.devicePixelRatio();
  EXPECT_EQ(image.pixelColor(int(at.x() * r), int(at.y() * r)), QColor(0, 0, 0));
  // Twenty pixels to the right is not black, so the dot is small and not a stroke.
  EXPECT_NE(image.pixelColor(int((at.x() + 20) * r), int(at.y() * r)), QColor(0, 0, 0));

  // A right click is Esc: the scribbles are gone.
  QTest::mouseClick(area, Qt::RightButton, {}, at);
  EXPECT_EQ(CurrentMode(window.session().Modes()), ModeStandard);
  EXPECT_NE(area->Buffer().Image().pixelColor(int(at.x() * r), int(at.y() * r)), QColor(0, 0, 0));
}

TEST_F(MainWindowTest, ShortcutsWorkOnTheActiveWindow) {
  ShowActive();
  QTest::keyClick(&window, Qt::Key_F3);
  // F3 takes the scale to 0.025, and Shift+F3 takes it back to 0.05.
  EXPECT_DOUBLE_EQ(window.session().View().ViewScale, 0.025);
  QTest::keyClick(&window, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(window.session().View().ViewScale, 0.05);

  QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
  // Ctrl+A turns the axis switch to -1 and checks its menu item.
  EXPECT_EQ(window.session().settings().axissw, -1);
  EXPECT_TRUE(window.Action("mnuOAxis")->isChecked());

  // Shift+F12 selects narrow deformation; the standard item is unchecked, as in a radio group.
  QTest::keyClick(&window, Qt::Key_F12, Qt::ShiftModifier);
  EXPECT_EQ(window.session().settings().delta, 1);
  EXPECT_TRUE(window.Action("mnuOdeformNarrow")->isChecked());
  EXPECT_FALSE(window.Action("mnuOdeformStandard")->isChecked());

  // F8 starts scribbling, which disables most menus, including Help.
  QTest::keyClick(&window, Qt::Key_F8);
  EXPECT_EQ(CurrentMode(window.session().Modes()), ModeScribble);
  EXPECT_FALSE(window.Action("mnuHelp")->isEnabled());
  QTest::keyClick(&window, Qt::Key_F3);  // the zoom menu is off while scribbling
  EXPECT_DOUBLE_EQ(window.session().View().ViewScale, 0.05);
  // Escape goes to the drawing area, because the menu shortcuts are off in this mode.
  QTest::keyClick(window.drawingArea(), Qt::Key_Escape);
  EXPECT_EQ(CurrentMode(window.session().Modes()), ModeStandard);
  EXPECT_TRUE(window.Action("mnuHelp")->isEnabled());
}

// A press on a point drags it in the same gesture; in the drag mode, whose
// menus are off, Ctrl+Z and Ctrl+Y still take the move back and bring it back.
TEST_F(MainWindowTest, PressDragAndTheUndoOfMovesInTheDragMode) {
  const QString path = WriteTriangle();
  Show(path);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  DrawingArea* area = window.drawingArea();
  const Session& session = window.session();
  // Rounds to the nearest whole pixel, so presses land as close as possible to the world point.
  auto pixel = [&](double x, double y) {
    const PixelPoint p = WorldToPixel(session.View(), x, y);
    return QPoint(static_cast<int>(std::lround(p.X)), static_cast<int>(std::lround(p.Y)));
  };
  // A reference into the session's point table, so the reads below see every move and undo.
  const PointObj& c = session.figure().Points[3];
  // The press alone enters deform mode; the moves and release in the same gesture drag the point.
  QTest::mousePress(area, Qt::LeftButton, {}, pixel(0, 4));
  ASSERT_EQ(CurrentMode(session.Modes()), ModeDeform);
  QTest::mouseMove(area, pixel(0.5, 4.5));
  QTest::mouseMove(area, pixel(1, 5));
  QTest::mouseRelease(area, Qt::LeftButton, {}, pixel(1, 5));
  // Tolerance of 0.05 allows for pixel rounding along the drag.
  EXPECT_NEAR(c.X, 1, 0.05);
  EXPECT_NEAR(c.Y, 5, 0.05);
  ASSERT_FALSE(window.Action("mnuDeform")->isEnabled());

  // The keys go to the drawing area, which has the focus.
  QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
  // Exact equality: undo restores the stored coordinates rather than recomputing them from pixels.
  EXPECT_EQ(c.X, 0);
  EXPECT_EQ(c.Y, 4);
  QTest::keyClick(area, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_NEAR(c.X, 1, 0.05);
  EXPECT_EQ(CurrentMode(session.Modes()), ModeDeform);

  QTest::keyClick(area, Qt::Key_Escape);
  // After Esc leaves the drag mode, the menu's undo item becomes enabled.
  ASSERT_TRUE(window.Action("mnuDeformUndo")->isEnabled());
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);  // the menu's own shortcut
  EXPECT_EQ(c.X, 0);
  EXPECT_FALSE(window.Action("mnuDeformUndo")->isEnabled());
}

TEST_F(MainWindowTest, IgnoredCommandsKeepTheirCheckMark) {
  Show();
  // Pushes the select-input mode and refreshes the status, so the menus reflect that mode.
  window.session().PushMode(ModeSelectInput);
  window.session().UpdateStatus();
  // Triggering a checkable action toggles its check by itself; the window must restore the check
  // when the command is ignored.
  window.Action("mnuOAxis")->trigger();  // the option menu is off: nothing happens
  EXPECT_EQ(window.session().settings().axissw, 0);
  EXPECT_FALSE(window.Action("mnuOAxis")->isChecked());
}

TEST_F(MainWindowTest, NewFigureDialogAnswersThroughTheSession) {
  Show(WriteTriangle());
  int started = 0;
  // Counts calls to the free-point start hook, which should run only after a new figure.
  window.session().SetStartFreePoint([&] { ++started; });
  window.session().MenuCommand("mnuNew");
  auto* dialog = window.findChild<QDialog*>(QStringLiteral("NewConstchk"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新規作図の確認"));
  auto* icon = dialog->findChild<QLabel*>(QStringLiteral("QuestionIcon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->pixmap().isNull());
  auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("CommandCancel"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
  // Cancel is the default button, so Enter keeps the figure.
  EXPECT_TRUE(cancel->isDefault());
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(window.session().figure().ObjCount[KindPoint], 3);

  window.session().MenuCommand("mnuNew");
  // The dialog found the first time is reused, so its Yes button is looked up on the same object.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CommandYes")), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(window.session().figure().ObjCount[KindPoint], 0);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("[untitled] Veltragon / Win 1.0.6"));
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(window.drawingArea()->StartHint().isEmpty());
}

TEST_F(MainWindowTest, ReportsAppearInTheTextViewer) {
  Show();
  window.session().MenuCommand("mnuEcallHis");
  ReportViewer* viewer = window.reportViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("呼び出し履歴 (モードの積み重ね)"));
  // The call history lists a single entry, the standard mode.
  EXPECT_EQ(viewer->Text(), QStringLiteral(" 2  標準\n"));
  EXPECT_EQ(viewer->TextBox()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(viewer->TextBox()->isReadOnly());
  // A second report reuses the same viewer, replacing both its text and its title.
  window.session().MenuCommand("mnuEditFigDataView");
  EXPECT_TRUE(viewer->Text().startsWith(QStringLiteral("FileName : untitled\n作図手続き数 :  0\n")));
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("作図データの分析"));
  // Esc closes the viewer.
  viewer->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
  QTest::keyClick(viewer->TextBox(), Qt::Key_Escape);
  EXPECT_FALSE(viewer->isVisible());
}

// In a narrow window the status fields give way, cutting their texts, and
// none is laid over another.
TEST_F(MainWindowTest, StatusFieldsNeverOverlapInANarrowWindow) {
  Show(WriteTriangle());
  window.session().MenuCommand("mnuCgaisetsu");  // panel 4 and the input hint show too
  ASSERT_FALSE(window.HintLabel()->isHidden());
  // Widths from roomy to narrow; each one is checked after the layout has settled.
  for (const int width : {900, 420, 300}) {
    window.resize(width, 300);
    // Gives the resize and the status bar's layout time to take effect.
    QTest::qWait(50);
    // A request below 330 may be held at a minimum width of up to 330.
    EXPECT_LE(window.width(), std::max(width, 330)) << width;
    std::vector<QWidget*> fields = {window.Panel(1), window.Panel(2), window.Panel(3), window.Panel(4), window.HintLabel()};
    // Neighbours are compared left to right: each field must end before the next begins and keep a
    // positive width.
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
      const QRect a = fields[i]->geometry(), b = fields[i + 1]->geometry();
      EXPECT_LT(a.right(), b.left()) << width << ": field " << i + 1 << " overlaps the next";
      EXPECT_GT(a.width(), 0) << width << ": field " << i + 1;
    }
  }
  // Ends the input mode started for the test before the fixture is torn down.
  window.session().KeyDown(KeyEscape, 0);
}

TEST(FigurePrint, PrintingToAPdfFileWritesAPage) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("print.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  int drawn = 0;
  // The callback must run exactly once for one page.
  EXPECT_TRUE(PrintPicture(printer, QSize(601, 401), [&](Canvas& canvas) {
    ++drawn;
    canvas.Clear({255, 255, 255});
    canvas.Line({0, 0}, {600, 400}, {0, 0, 0}, 1, LineStyle::Solid);
    canvas.Text({10, 10}, "点A", {0, 0, 0}, 9);
  }));
  EXPECT_EQ(drawn, 1);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file must start with the PDF signature.
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));
  // A zero-sized picture is refused, and PrintPicture returns false.
  EXPECT_FALSE(PrintPicture(printer, QSize(0, 0), [](Canvas&) {}));
}

}  // namespace
}  // namespace vt
