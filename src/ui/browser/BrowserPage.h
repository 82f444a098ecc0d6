#pragma once
// The browser window's web page: every navigation of the main frame is put
// to the window before the web engine may start it.
#include <QWebEnginePage>
#include <functional>

namespace vt {

class BrowserPage final : public QWebEnginePage {
  Q_OBJECT

 public:
  // Answers whether the web engine may go on to `url` itself.
  using NavigationGate = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;

  BrowserPage(QWebEngineProfile* profile, NavigationGate gate, QObject* parent);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  NavigationGate gate_;
};

}  // namespace vt
