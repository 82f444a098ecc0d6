#include "ui/BrowserLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QUrl>

#include "ui/DataFolders.h"
#include "ui/MainWindow.h"

// QtGui's own setter behind Qt::AA_ShareOpenGLContexts (exported, not in a
// public header).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace vt {
namespace {

// The web engine draws with an OpenGL context shared with the application's.
// Asking for that at start-up would make every start pay for an OpenGL
// context; it is made here, just before the web engine is loaded.
void ShareOpenGLContexts() {
  if (QOpenGLContext::globalShareContext()) return;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  auto* context = new QOpenGLContext(QCoreApplication::instance());
  if (context->create())
    qt_gl_set_global_share_context(context);
  else
    delete context;  // no OpenGL (offscreen): the web engine draws in software
}

}  // namespace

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
    ShareOpenGLContexts();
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
