// The file dialogs list folders without opening the files in them: a folder
// of named pipes and /proc (whose kmsg blocks a reader, as root) are listed
// while the event loop keeps running.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "ui/FileDialogs.h"

namespace vt {
namespace {

// A window thread stuck in a read cannot report anything itself: this
// second thread ends the run with a message when the dialog never comes
// back. It is a hang detector, not a time limit on the listing.
class FreezeGuard {
 public:
  explicit FreezeGuard(const char* what) : what_(what), thread_([this] { Watch(); }) {}
  ~FreezeGuard() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, std::chrono::minutes(2), [this] { return done_; })) return;
    std::fprintf(stderr, "FreezeGuard: the window thread froze while %s\n", what_);
    std::_Exit(1);
  }

  const char* what_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

// Runs the event loop until `ready` holds; false when it never did.
bool ProcessEventsUntil(const std::function<bool()>& ready) {
  for (int i = 0; i < 1000 && !ready(); ++i) QTest::qWait(10);
  return ready();
}

bool Lists(const QFileSystemModel& model, const QString& folder, const QString& name) {
  const QModelIndex parent = model.index(folder);
  for (int row = 0; row < model.rowCount(parent); ++row)
    if (model.index(row, 0, parent).data().toString() == name) return true;
  return false;
}

// Asks for everything a view shows of each row: name, size, type, date, icon.
void AskForEveryColumn(const QFileSystemModel& model, const QString& folder) {
  const QModelIndex parent = model.index(folder);
  for (int row = 0; row < model.rowCount(parent); ++row) {
    for (int column = 0; column < model.columnCount(parent); ++column) {
      (void)model.index(row, column, parent).data(Qt::DisplayRole);
      (void)model.index(row, column, parent).data(Qt::DecorationRole);
    }
  }
}

TEST(FileDialogs, ListFoldersOfPipesAndKernelFilesWithoutReadingThem) {
  QTemporaryDir pipes;
  ASSERT_TRUE(pipes.isValid());
  for (const char* name : {"pipe", "figure.qx4", "settings.txt"})
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipes.filePath(QString::fromUtf8(name))).constData(), 0600), 0);

  struct Case {
    QString folder;
    QString listed;  // one entry the listing must show
  };
  std::vector<Case> cases{{pipes.path(), QStringLiteral("pipe")}};
  if (::access("/proc/kmsg", R_OK) == 0)
    cases.push_back({QStringLiteral("/proc"), QStringLiteral("kmsg")});
  else
    ADD_FAILURE() << "not root: /proc/kmsg, the file that froze the dialogs, is not tried";  // CI runs as root

  FreezeGuard guard("a file dialog listed pipes and /proc");
  for (const Case& c : cases) {
    for (const bool save : {false, true}) {
      SCOPED_TRACE(c.folder.toStdString() + (save ? " (save)" : " (open)"));
      const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(
          nullptr, {.title = QStringLiteral("保存"),
                    .folder = c.folder,
                    .filters = {QStringLiteral("すべてのファイル (*.*)"), QStringLiteral("QX4形式 (*.qx4)")},
                    .selectedFilter = QStringLiteral("すべてのファイル (*.*)"),
                    .save = save}));
      dialog->setViewMode(QFileDialog::Detail);
      dialog->open();
      auto* model = dialog->findChild<QFileSystemModel*>();
      ASSERT_NE(model, nullptr);
      EXPECT_TRUE(ProcessEventsUntil([&] { return Lists(*model, c.folder, c.listed); }));
      AskForEveryColumn(*model, c.folder);

      // Typing a name makes the completer look the folder's entries up.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      QTest::keyClicks(name, c.folder + QStringLiteral("/") + c.listed.left(1));
      (void)model->index(c.folder + QStringLiteral("/") + c.listed).data(Qt::DecorationRole);

      bool timerFired = false;
      QTimer::singleShot(20, [&] { timerFired = true; });
      EXPECT_TRUE(ProcessEventsUntil([&] { return timerFired; }));
      dialog->reject();
    }
  }
}

TEST(FileDialogs, StartWhereAskedWithTheChosenFilter) {
  QTemporaryDir folder;
  const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(
      nullptr, {.title = QStringLiteral("例の読み込み"),
                .folder = folder.path(),
                .filters = {QStringLiteral("すべてのファイル (*.*)"), QStringLiteral("QX4形式 (*.qx4)")},
                .selectedFilter = QStringLiteral("QX4形式 (*.qx4)"),
                .mustExist = true}));
  EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
  EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("QX4形式 (*.qx4)"));
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_NE(dynamic_cast<NameOnlyIconProvider*>(dialog->iconProvider()), nullptr);
}

// Shown without an icon theme, the dialog finds an icon for every kind of
// entry and warns of no empty picture.
TEST(FileDialogs, ShowEveryEntryWithAnIcon) {
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.contains(QStringLiteral("null pixmap"))) warnings << text;
  });
  const NameOnlyIconProvider provider;
  for (auto type : {QAbstractFileIconProvider::Computer, QAbstractFileIconProvider::Desktop,
                    QAbstractFileIconProvider::Trashcan, QAbstractFileIconProvider::Network,
                    QAbstractFileIconProvider::Drive, QAbstractFileIconProvider::Folder,
                    QAbstractFileIconProvider::File})
    EXPECT_FALSE(provider.icon(type).isNull()) << type;
  QTemporaryDir folder;
  const std::unique_ptr<QFileDialog> dialog(
      MakeFileDialog(nullptr, {.title = QStringLiteral("保存"), .folder = folder.path(), .save = true}));
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  QTest::qWait(200);
  dialog->reject();
  qInstallMessageHandler(previous);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

}  // namespace
}  // namespace vt
