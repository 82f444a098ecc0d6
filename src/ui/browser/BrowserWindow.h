#pragma once
// The browser window "簡易ブラウザ(QX/Win)": pages and the local manual in a
// web view, and figure files linked from pages loaded into the main window.
//
// Every navigation of the main frame is held before the web engine starts
// it, and its address is fetched once, within a size and a time cap, and
// tested. A figure file goes to the main window when the user started the
// navigation (a click or a key in the page, the address box, a menu or
// button) and is refused with a message when the page started it on its
// own; the view stays on the linking page either way, so it never has to
// return and never shows the figure's text. Any other address is handed to
// the web engine, which then shows it as usual. Going back, forward and
// reloading are never tested. Downloads are never saved unasked: a figure
// file offered as a download takes the way of a link (in memory, under the
// same cap), any other download is saved only where the user chooses after
// a question, and one the page started on its own is refused.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>

#include "io/FigureLink.h"

#include "ui/BrowserOwner.h"

class QComboBox;
class QLabel;
class QToolBar;
class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWebEngineView;

namespace vt {

class FigureFetch;

class BrowserWindow final : public QMainWindow {
  Q_OBJECT
  // The caps of one fetch; tests lower them.
  Q_PROPERTY(qlonglong fetchMaxBytes MEMBER maxBytes_)
  Q_PROPERTY(int fetchTimeoutMs MEMBER timeoutMs_)

 public:
  BrowserWindow(BrowserOwner& owner, const QString& documentFolder);
  ~BrowserWindow() override;

  Q_INVOKABLE void showStartPage();
  Q_INVOKABLE void openAddress(const QString& address);

 signals:
  // A fetched address was tested (for tests and the curious).
  void figureLinkTested(const QUrl& url, bool loaded);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenus();
  void CreateToolBar();
  void ShowAndRaise();
  void NavigateTo(const QString& address);
  void NavigateFromAddressBox();
  void NavigationCompleted(bool ok);
  void RememberAddress(const QString& address);
  void UpdateCaption();
  bool AllowNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame);
  bool TakeUserGesture();
  void TestAddress(const QUrl& url, LinkOrigin origin, bool download);
  void FetchDone(FigureFetch* fetch, LinkOrigin origin, bool download);
  void ShowRefusal(const QString& message, LinkOrigin origin);
  void DownloadRequested(QWebEngineDownloadRequest* download);
  void SearchInPage();
  void StopAll();
  void DropFetch();
  QString ManualAddress(const QString& page) const;

  BrowserOwner& owner_;
  QString documentFolder_;
  QString startingAddress_;
  bool started_ = false;
  QToolBar* toolBar_ = nullptr;
  QLabel* addressLabel_ = nullptr;
  QComboBox* address_ = nullptr;
  QWebEngineProfile* profile_ = nullptr;
  QWebEngineView* view_ = nullptr;
  QNetworkAccessManager network_;
  QPointer<FigureFetch> fetch_;
  // The next navigation to this address was tested already and goes ahead.
  QUrl passThrough_;
  // The view is on its way to an address that was tested and handed on.
  bool passedOn_ = false;
  // The user's last press or key in the page, until a navigation takes it.
  QElapsedTimer gesture_;
  // The last navigation of the user's that went on to the web engine; a
  // download that follows it soon was asked for by the user.
  QElapsedTimer userNavigation_;
  bool loading_ = false;
  bool updatingList_ = false;
  qlonglong maxBytes_;
  int timeoutMs_;
};

}  // namespace vt
