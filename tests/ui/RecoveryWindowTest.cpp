// The recovery copy end to end, as a user meets it: the main window is
// started in a child process with a state folder of its own, a figure is
// built through the window's menus, mouse and keys, the process is killed
// (or ended with Ctrl+Q or the close button), and a second window started on the same state
// folder is answered "はい": its tables are those before the end.
//
// The children are this test program run again with VT_RECOVERY_CHILD set;
// without it their test bodies do nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "io/FigureCompare.h"
#include "io/FigureFile.h"
#include "io/FigureReader.h"
#include "io/FileBytes.h"
#include "session/recovery/RecoveryKeeper.h"
#include "ui/DrawingArea.h"
#include "ui/MainWindow.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

const char* const kRoleVariable = "VT_RECOVERY_CHILD";
const char* const kOutVariable = "VT_RECOVERY_OUT";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

QString ToQ(const std::string& text) { return QString::fromStdString(text); }

// True when some copy in the recovery folder holds `fig`.
bool CopyHolds(const Figure& fig) {
  std::error_code ec;
  for (fs::directory_iterator it(RecoveryFolderFromEnvironment(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".qx4") continue;
    std::string bytes;
    if (!ReadFileBytes(it->path().string(), bytes).ok()) continue;
    const FigureReadResult read = ReadFigureBytes(bytes, 500);
    if (read.ok && PersistedDifference(read.figure, fig, RealMatch::AsWritten).empty()) return true;
  }
  return false;
}

void WriteTables(const Figure& fig, const std::string& path) {
  Figure copy = fig;
  ASSERT_TRUE(FigFileRW(copy, path, "W").ok());
}

class WindowChild : public ::testing::Test {
 protected:
  void SetUp() override {
    role = Env(kRoleVariable);
    if (role.empty()) GTEST_SKIP() << "runs as a child of RecoveryWindow tests only";
    window.KeepRecoveryIn(RecoveryFolderFromEnvironment());
  }
  void ShowActive() {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void Click(int x, int y) { QTest::mouseClick(window.drawingArea(), Qt::LeftButton, {}, QPoint(x, y)); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(window.drawingArea(), key, modifiers); }

  std::string role;
  MainWindow window;
};

// Builds three points by clicks, moves one by the mouse and one step by a
// key, then ends as the role says.
TEST_F(WindowChild, Build) {
  if (role != "kill" && role != "quit" && role != "close") GTEST_SKIP();
  ShowActive();
  window.Start({});
  window.Action("mnuPnewFreeP")->trigger();
  Click(200, 300);
  Click(420, 310);
  Click(300, 120);
  Key(Qt::Key_Escape);
  ASSERT_EQ(window.session().figure().ObjCount[KindPoint], 3);
  // Dragging the point at (420, 310): the press starts the choice, a press
  // highlights the point, one more confirms it.
  for (int i = 0; i < 3; ++i) Click(420, 310);
  ASSERT_EQ(CurrentMode(window.session().Modes()), ModeDeform);
  QTest::mousePress(window.drawingArea(), Qt::LeftButton, {}, QPoint(420, 310));
  QTest::mouseMove(window.drawingArea(), QPoint(460, 280));
  QTest::mouseRelease(window.drawingArea(), Qt::LeftButton, {}, QPoint(460, 280));
  Key(Qt::Key_Left);
  const std::string out = Env(kOutVariable);

  if (role == "kill") {
    for (int waited = 0; waited < 200 && !CopyHolds(window.session().figure()); ++waited) QTest::qWait(50);
    ASSERT_TRUE(CopyHolds(window.session().figure()));
    WriteTables(window.session().figure(), out);
    std::fputs("READY\n", stdout);
    std::fflush(stdout);
    QTest::qWait(60000);  // killed meanwhile
    FAIL() << "not killed";
  }
  // Ctrl+Q or the window's close button right after the last change (one
  // more point): the program ends at once, and the change must still reach
  // the copy.
  Key(Qt::Key_Escape);
  window.Action("mnuPnewFreeP")->trigger();
  Click(100, 100);
  Key(Qt::Key_Escape);
  ASSERT_EQ(window.session().figure().ObjCount[KindPoint], 4);
  WriteTables(window.session().figure(), out);
  QTimer::singleShot(0, &window, [this] {
    if (role == "quit")
      QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    else
      window.close();
  });
  QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(3); });
  ASSERT_EQ(QApplication::exec(), 0);
}

// Starts, answers the question "はい" by its button, and writes what the
// window shows and holds.
TEST_F(WindowChild, Restore) {
  if (role != "restore") GTEST_SKIP();
  QString question;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible()) continue;
      question = box->windowTitle() + QLatin1Char('|') + box->text();
      for (QAbstractButton* button : box->buttons())
        if (button->text() == QStringLiteral("はい")) button->click();
    }
  });
  answer.start(20);
  ShowActive();
  window.Start({});
  answer.stop();
  const std::string out = Env(kOutVariable);
  WriteTables(window.session().figure(), out);
  QFile shown(ToQ(out + ".shown"));
  ASSERT_TRUE(shown.open(QIODevice::WriteOnly));
  shown.write((question + QLatin1Char('\n') + window.windowTitle() + QLatin1Char('\n') + window.Panel(2)->text())
                  .toUtf8());
}

// --- The parent ------------------------------------------------------------------

struct ChildRun {
  QProcess process;
  void Launch(const QString& test, const QString& role, const QString& state, const QString& out) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), state);
    env.insert(QString::fromLatin1(kRoleVariable), role);
    env.insert(QString::fromLatin1(kOutVariable), out);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=WindowChild.") + test});
    ASSERT_TRUE(process.waitForStarted(10000));
  }
  std::string Output() { return (process.readAllStandardOutput() + process.readAllStandardError()).toStdString(); }
};

Figure ReadTables(const QString& path) {
  Figure fig;
  InitFigure(fig, 500);
  const FigureFileResult read = FigFileRW(fig, path.toStdString(), "R");
  EXPECT_TRUE(read.ok()) << read.message;
  return fig;
}

TEST(RecoveryWindow, FigureComesBackAfterAKillCtrlQOrTheCloseButton) {
  for (const QString& ending : {QStringLiteral("kill"), QStringLiteral("quit"), QStringLiteral("close")}) {
    SCOPED_TRACE(ending.toStdString());
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    const QString before = state.filePath(QStringLiteral("before.qx4"));
    const QString after = state.filePath(QStringLiteral("after.qx4"));

    ChildRun build;
    build.Launch(QStringLiteral("Build"), ending, state.path(), before);
    if (ending == QStringLiteral("kill")) {
      QByteArray seen;
      while (!seen.contains("READY") && build.process.waitForReadyRead(30000)) seen += build.process.readAllStandardOutput();
      ASSERT_TRUE(seen.contains("READY")) << seen.toStdString() << build.Output();
      build.process.kill();  // SIGKILL
      ASSERT_TRUE(build.process.waitForFinished(10000));
      EXPECT_EQ(build.process.exitStatus(), QProcess::CrashExit);
    } else {
      ASSERT_TRUE(build.process.waitForFinished(30000)) << build.Output();
      ASSERT_EQ(build.process.exitCode(), 0) << build.Output();
    }

    ChildRun restore;
    restore.Launch(QStringLiteral("Restore"), QStringLiteral("restore"), state.path(), after);
    ASSERT_TRUE(restore.process.waitForFinished(30000)) << restore.Output();
    ASSERT_EQ(restore.process.exitCode(), 0) << restore.Output();

    const Figure expected = ReadTables(before);
    ASSERT_GE(expected.ObjCount[KindPoint], 3);
    EXPECT_EQ(PersistedDifference(ReadTables(after), expected, RealMatch::AsWritten), "");
    QFile shown(after + QStringLiteral(".shown"));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(shown.readAll()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("図の復元|前回保存されなかった図があります。復元しますか。"));
    EXPECT_EQ(lines[1], QStringLiteral("[untitled] Veltragon / Win 1.0.6"));
    EXPECT_EQ(lines[2], QStringLiteral("untitled"));
  }
}

}  // namespace
}  // namespace vt
