#include "ui/FileDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStyle>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <memory>

namespace vt {

NameOnlyIconProvider::NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

// Without an icon theme the base class has no icons at all, and the dialog
// then scales empty pixmaps (with a warning each time): the style's own
// icons stand in.
QIcon NameOnlyIconProvider::icon(IconType type) const {
  QIcon themed = QAbstractFileIconProvider::icon(type);
  if (!themed.isNull()) return themed;
  QStyle::StandardPixmap pixmap = QStyle::SP_FileIcon;
  switch (type) {
    case Computer: pixmap = QStyle::SP_ComputerIcon; break;
    case Desktop: pixmap = QStyle::SP_DesktopIcon; break;
    case Trashcan: pixmap = QStyle::SP_TrashIcon; break;
    case Network: pixmap = QStyle::SP_DriveNetIcon; break;
    case Drive: pixmap = QStyle::SP_DriveHDIcon; break;
    case Folder: pixmap = QStyle::SP_DirIcon; break;
    case File: pixmap = QStyle::SP_FileIcon; break;
  }
  return QApplication::style()->standardIcon(pixmap);
}

// QFileInfo's kind comes from the stat data the listing has already read.
QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(Drive);
  return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
  if (info.isRoot()) return QStringLiteral("ドライブ");
  if (info.isDir()) return QStringLiteral("フォルダ");
  if (!info.isFile()) return info.isSymLink() ? QStringLiteral("リンク") : QStringLiteral("特殊なファイル");
  static const QMimeDatabase mimeTypes;
  const QList<QMimeType> byName = mimeTypes.mimeTypesForFileName(info.fileName());
  if (!byName.isEmpty() && !byName.front().comment().isEmpty()) return byName.front().comment();
  const QString suffix = info.suffix();
  return suffix.isEmpty() ? QStringLiteral("ファイル") : suffix.toUpper() + QStringLiteral(" ファイル");
}

void SetUpNameOnlyListing(QFileDialog& dialog) {
  // One provider for every dialog; it holds no state of its own.
  static NameOnlyIconProvider provider;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
  dialog.setIconProvider(&provider);
}

namespace {

// "*.*" means every file where the filters were written, but only names
// with a dot to Qt; as the pattern of its own entry it becomes "*".
QString EveryFileAsStar(QString filter) {
  filter.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
  return filter;
}

}  // namespace

QFileDialog* MakeFileDialog(QWidget* parent, const FileDialogSetup& setup) {
  auto* dialog = new QFileDialog(parent);
  SetUpNameOnlyListing(*dialog);
  dialog->setWindowTitle(setup.title);
  dialog->setAcceptMode(setup.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(setup.save || !setup.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !setup.confirmOverwrite);
  QStringList filters;
  for (const QString& filter : setup.filters) filters << EveryFileAsStar(filter);
  dialog->setNameFilters(filters);
  if (!setup.selectedFilter.isEmpty()) dialog->selectNameFilter(EveryFileAsStar(setup.selectedFilter));
  // Pipes and devices are listed too (opening one is then refused with a
  // message); listing never opens them.
  dialog->setFilter(dialog->filter() | QDir::System);
  if (!setup.folder.isEmpty()) dialog->setDirectory(setup.folder);
  if (setup.save && !setup.fileName.isEmpty()) dialog->selectFile(setup.fileName);
  return dialog;
}

QString AskForFile(QWidget* parent, const FileDialogSetup& setup, int* chosenFilter) {
  const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(parent, setup));
  if (dialog->exec() != QDialog::Accepted) return {};
  if (chosenFilter != nullptr) *chosenFilter = static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter()));
  const QStringList chosen = dialog->selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.front();
}

}  // namespace vt
