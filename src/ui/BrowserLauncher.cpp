#include "ui/BrowserLauncher.h"

#include <QDir>
#include <QUrl>

#include "ui/DataFolders.h"
#include "ui/MainWindow.h"

namespace vt {

BrowserLauncher::~BrowserLauncher() {
  // The window's code lives in the module: it goes first.
  delete window_.data();
}

QWidget* BrowserLauncher::EnsureWindow() {
  if (window_) return window_;
  if (!create_) {
    const QString path = BrowserModulePath();
    if (path.isEmpty()) {
      main_.ShowMessage("ブラウザの部品 (libveltragon_browser.so) が見つからないため,ブラウザを起動できません。");
      return nullptr;
    }
    module_.setFileName(path);
    create_ = reinterpret_cast<CreateBrowserFunction>(module_.resolve(kCreateBrowserSymbol));
    if (!create_) {
      main_.ShowMessage("ブラウザを起動できません: " + module_.errorString().toStdString());
      return nullptr;
    }
  }
  window_ = create_(this, DocumentFolder());
  return window_;
}

void BrowserLauncher::Show(std::string_view page) {
  QWidget* window = EnsureWindow();
  if (!window) return;
  if (page.empty()) {
    QMetaObject::invokeMethod(window, kShowStartPageMethod);
    return;
  }
  const QString folder = DocumentFolder();
  if (folder.isEmpty()) {
    main_.ShowMessage("マニュアルのフォルダ (document) が見つかりません。");
    QMetaObject::invokeMethod(window, kShowStartPageMethod);
    return;
  }
  const QString file = QDir(folder).absoluteFilePath(QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())));
  QMetaObject::invokeMethod(window, kOpenAddressMethod, Q_ARG(QString, QUrl::fromLocalFile(file).toString()));
}

bool BrowserLauncher::LoadFetchedFigure(const QString& tempPath, const QString& shownName) {
  return main_.session().LoadFetchedFigure(tempPath.toStdString(), shownName.toStdString());
}

void BrowserLauncher::ShowLinkProblem(const QString& message) {
  main_.Beep();
  main_.ShowMessage(message.toStdString());
}

void BrowserLauncher::ActivateMainWindow() {
  main_.raise();
  main_.activateWindow();
}

}  // namespace vt
