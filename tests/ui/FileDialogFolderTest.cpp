// Where the main window's file dialogs start: in the folder of the current
// figure file, which a failed save does not change.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "io/FigureFile.h"
#include "support/FigureBuilder.h"
#include "ui/DataFolders.h"
#include "ui/MainWindow.h"

namespace vt {
namespace {

// Answers the modal dialogs the window opens while `run` runs: each file
// dialog through `answerFile`, each message box with OK (its text kept).
class ModalAnswerer {
 public:
  std::function<void(QFileDialog&)> answerFile;
  QStringList messages;

  void During(const std::function<void()>& run) {
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [this] {
      // A dialog is answered on the second look only: an answer given
      // while exec() is still showing it, before its loop runs, is lost.
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible() || modal != seen_) {
        seen_ = modal;
        return;
      }
      seen_ = nullptr;
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        answerFile(*dialog);
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages << box->text();
        box->accept();
      }
    });
    timer.start(20);
    run();
  }

 private:
  QPointer<QWidget> seen_;
};

// Types `path` into the name box and presses the dialog's accept button, as
// a user would.
void TypeName(QFileDialog& dialog, const QString& path) {
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->setText(path);
  QMetaObject::invokeMethod(&dialog, "accept");  // protected in QFileDialog, a slot all the same
}

TEST(FileDialogFolder, FailedSaveDoesNotMoveWhereTheDialogsStart) {
  QTemporaryDir dir;
  test::FigureBuilder b;
  b.Free(1, 2);
  b.Recompute();
  const QString figure = dir.filePath(QStringLiteral("tri.qx4"));
  ASSERT_TRUE(FigFileIO(b.fig, figure.toStdString(), "W", {}).ok());

  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.Start(figure);

  // No file can be made in /proc, not even by root.
  ModalAnswerer answers;
  answers.answerFile = [](QFileDialog& dialog) {
    TypeName(dialog, QStringLiteral("/proc/a.qx4"));
  };
  answers.During([&] { window.Action("mnuSave")->trigger(); });
  ASSERT_EQ(answers.messages.size(), 1) << "the failed save is reported";

  QString openedIn;
  answers.answerFile = [&](QFileDialog& dialog) {
    openedIn = dialog.directory().absolutePath();
    dialog.reject();
  };
  answers.During([&] { window.Action("mnuLoad")->trigger(); });
  EXPECT_EQ(openedIn, QDir(dir.path()).absolutePath());

  // A save that succeeds moves it.
  QTemporaryDir other;
  answers.answerFile = [&](QFileDialog& dialog) {
    TypeName(dialog, other.filePath(QStringLiteral("saved.qx4")));
  };
  answers.During([&] { window.Action("mnuSave")->trigger(); });
  answers.answerFile = [&](QFileDialog& dialog) {
    openedIn = dialog.directory().absolutePath();
    dialog.reject();
  };
  answers.During([&] { window.Action("mnuLoad")->trigger(); });
  EXPECT_EQ(openedIn, QDir(other.path()).absolutePath());
}

// Save As starts next to the figure with its name filled in; a figure from
// the examples (read-only when installed) or none at all saves into the
// user's documents folder.
TEST(FileDialogFolder, SaveStartsNextToTheFigureButNeverAmongTheExamples) {
  QTemporaryDir home;
  ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
  const QString documents = QDir(home.filePath(QStringLiteral("Documents"))).absolutePath();

  QTemporaryDir dir;
  test::FigureBuilder b;
  b.Free(1, 2);
  b.Recompute();
  const QString own = dir.filePath(QStringLiteral("tri.qx4"));
  ASSERT_TRUE(FigFileIO(b.fig, own.toStdString(), "W", {}).ok());

  struct Case {
    const char* what;
    QString figure;  // opened at the start; empty: none
    QString folder;
    QString name;
  };
  const Case cases[] = {
      {"own figure", own, QDir(dir.path()).absolutePath(), QStringLiteral("tri.qx4")},
      {"an example", ExamplesFolder() + QStringLiteral("/euler-line.qx4"), documents,
       QStringLiteral("euler-line.qx4")},
      {"no figure", QString(), documents, QString()},
  };
  for (const Case& c : cases) {
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Start(c.figure);
    QString folder, name;
    ModalAnswerer answers;
    answers.answerFile = [&](QFileDialog& dialog) {
      folder = dialog.directory().absolutePath();
      name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      dialog.reject();
    };
    answers.During([&] { window.Action("mnuSave")->trigger(); });
    EXPECT_EQ(folder, c.folder) << c.what;
    EXPECT_EQ(name, c.name) << c.what;
  }
  qputenv("HOME", oldHome);
  if (oldConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME"); else qputenv("XDG_CONFIG_HOME", oldConfig);
}

}  // namespace
}  // namespace vt
