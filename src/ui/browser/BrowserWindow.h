#pragma once
// The browser window "簡易ブラウザ(QX/Win)": pages and the local manual in a
// web view, and figure files linked from pages loaded into the main window.
// After every completed navigation the address is fetched once more, within
// a size and a time cap, and tested; a figure file goes to the main window
// and the view returns to the linking page. Figure files that the server
// sends as downloads take the same way instead of the downloads folder.
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>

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

 private:
  void CreateMenus();
  void CreateToolBar();
  void ShowAndRaise();
  void NavigateTo(const QString& address);
  void NavigateFromAddressBox();
  void NavigationCompleted(bool ok);
  void RememberAddress(const QString& address);
  void UpdateCaption();
  void TestAddress(const QUrl& url, bool fromDownload);
  void FetchDone(FigureFetch* fetch, bool fromDownload);
  bool LoadFigureBytes(const QByteArray& bytes, const QUrl& url);
  void DownloadRequested(QWebEngineDownloadRequest* download);
  void SearchInPage();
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
  bool loading_ = false;
  bool updatingList_ = false;
  qlonglong maxBytes_;
  int timeoutMs_;
};

}  // namespace vt
