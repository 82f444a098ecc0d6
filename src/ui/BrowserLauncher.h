#pragma once
// The main window's side of the browser window: loads the browser module at
// the first use, keeps the window while it is open, and loads the figures
// it fetches into the session. It speaks to the main window only as the
// session's host and as a window to raise, so the main window, which owns
// it, is the only side that knows the other.
#include <QLibrary>
#include <QPointer>
#include <QWidget>
#include <string_view>

#include "ui/BrowserOwner.h"

namespace vt {

class Host;
class Session;

// Whether the web engine can start for a user `uid` with these environment
// values (null when unset). As root it starts only with its sandbox off,
// which the program never does by itself; started anyway, it ends the whole
// process, figure and all.
bool WebEngineCanStart(unsigned uid, const char* disableSandbox, const char* chromiumFlags);

class BrowserLauncher final : public BrowserOwner {
 public:
  // `window` is the main window, raised when the browser hands a figure over.
  BrowserLauncher(QWidget& window, Host& host, Session& session)
      : mainWindow_(window), host_(host), session_(session) {}
  ~BrowserLauncher() override;

  // `page` empty: the browser with its start page; else that page of the
  // manual. Says so when the browser cannot be started.
  void Show(std::string_view page);
  // The open browser window, or nullptr.
  QWidget* Window() const { return window_; }

  bool LoadFetchedFigure(const QByteArray& bytes, const QString& shownName) override;
  void ShowLinkProblem(const QString& message) override;
  void ActivateMainWindow() override;

 private:
  QWidget* EnsureWindow();

  QWidget& mainWindow_;
  Host& host_;
  Session& session_;
  QLibrary module_;
  CreateBrowserFunction create_ = nullptr;
  QPointer<QWidget> window_;
};

}  // namespace vt
