#include "ui/BrowserLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QUrl>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "session/Host.h"
#include "session/Session.h"
#include "ui/DataFolders.h"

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

bool WebEngineCanStart(unsigned uid, const char* disableSandbox, const char* chromiumFlags) {
  if (uid != 0) return true;
  if (disableSandbox != nullptr && *disableSandbox != '\0' && std::strcmp(disableSandbox, "0") != 0) return true;
  return chromiumFlags != nullptr && std::strstr(chromiumFlags, "--no-sandbox") != nullptr;
}

BrowserLauncher::~BrowserLauncher() {
  // The window's code lives in the module: it goes first.
  delete window_.data();
}

QWidget* BrowserLauncher::EnsureWindow() {
  if (window_) return window_;
  if (!create_) {
    if (!WebEngineCanStart(static_cast<unsigned>(::geteuid()), std::getenv("QTWEBENGINE_DISABLE_SANDBOX"),
                           std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"))) {
      host_.ShowMessage(
          "管理者 (root) として動いているため,ブラウザを起動できません。ふだんのユーザーで起動してください。");
      return nullptr;
    }
    const QString path = BrowserModulePath();
    if (path.isEmpty()) {
      host_.ShowMessage("ブラウザの部品 (libveltragon_browser.so) が見つからないため,ブラウザを起動できません。");
      return nullptr;
    }
    ShareOpenGLContexts();
    module_.setFileName(path);
    create_ = reinterpret_cast<CreateBrowserFunction>(module_.resolve(kCreateBrowserSymbol));
    if (!create_) {
      host_.ShowMessage("ブラウザを起動できません: " + module_.errorString().toStdString());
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
    host_.ShowMessage("マニュアルのフォルダ (document) が見つかりません。");
    QMetaObject::invokeMethod(window, kShowStartPageMethod);
    return;
  }
  const QString file = QDir(folder).absoluteFilePath(QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())));
  QMetaObject::invokeMethod(window, kOpenAddressMethod, Q_ARG(QString, QUrl::fromLocalFile(file).toString()));
}

bool BrowserLauncher::LoadFetchedFigure(const QByteArray& bytes, const QString& shownName) {
  // A question about the unsaved figure waits in the main window, which the
  // browser then brings to the front as it does for a loaded figure.
  return session_.LoadFetchedFigure(shownName.toStdString(),
                                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) !=
         Session::LinkLoad::Refused;
}

void BrowserLauncher::ShowLinkProblem(const QString& message) {
  host_.Beep();
  host_.ShowMessage(message.toStdString());
}

void BrowserLauncher::ActivateMainWindow() {
  mainWindow_.raise();
  mainWindow_.activateWindow();
}

}  // namespace vt
