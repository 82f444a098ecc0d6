#include "ui/browser/BrowserWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "ui/browser/BrowserPage.h"
#include "ui/browser/FigureFetch.h"

namespace vt {
namespace {

const QString kCaption = QStringLiteral("簡易ブラウザ(QX/Win)");
const QString kBusyCaption = QStringLiteral("作業中...");

// The manual's pages behind the "マニュアル(DOS)" menu.
struct ManualPage {
  const char* control;
  const char* caption;
  const char* path;
};
constexpr ManualPage kManualPages[] = {
    {"mnuM1", "初級編", "qx-man01.htm"},
    {"mnuM2", "作図の手引き", "construction/index.htm"},
    {"mnuM3", "中級編(ﾘﾌｧﾚﾝｽ)", "man03-i.htm"},
    {"mnuM4", "上級編", "man04-i.htm"},
    {"mnuM10", "コンピュータ編", "man10-i.htm"},
};

bool IsFigureName(const QString& name) { return name.endsWith(QStringLiteral(".qx4"), Qt::CaseInsensitive); }

// How long a press or key in the page lets a navigation count as the
// user's (as long as a web engine lets a page act on a user's gesture).
constexpr qint64 kGestureMs = 5000;

QString ShownName(const QUrl& url) { return QString::fromStdString(FetchedFileName(url.toString().toStdString())); }

bool Fresh(const QElapsedTimer& timer, qint64 ms) { return timer.isValid() && timer.elapsed() <= ms; }

}  // namespace

BrowserWindow::BrowserWindow(BrowserOwner& owner, const QString& documentFolder)
    : owner_(owner),
      documentFolder_(documentFolder),
      maxBytes_(static_cast<qlonglong>(kFigureLinkMaxBytes)),
      timeoutMs_(kFigureLinkTimeoutMs) {
  setObjectName(QStringLiteral("frmBrowser"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kCaption);
  resize(900, 700);

  CreateMenus();
  CreateToolBar();

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 2, 4, 4);
  auto* strip = new QWidget(central);
  strip->setObjectName(QStringLiteral("picAddress"));
  auto* stripLayout = new QVBoxLayout(strip);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  addressLabel_ = new QLabel(QStringLiteral("ｱﾄﾞﾚｽ(&A):"), strip);
  addressLabel_->setObjectName(QStringLiteral("lblAddress"));
  address_ = new QComboBox(strip);
  address_->setObjectName(QStringLiteral("cboAddress"));
  address_->setEditable(true);
  address_->setInsertPolicy(QComboBox::NoInsert);
  address_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  addressLabel_->setBuddy(address_);
  stripLayout->addWidget(addressLabel_);
  stripLayout->addWidget(address_);
  layout->addWidget(strip);

  // A profile of its own that keeps nothing on the disk.
  profile_ = new QWebEngineProfile(this);
  view_ = new QWebEngineView(central);
  view_->setObjectName(QStringLiteral("brwWebBrowser"));
  view_->setPage(new BrowserPage(
      profile_,
      [this](const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        return AllowNavigation(url, type, isMainFrame);
      },
      view_));
  layout->addWidget(view_, 1);
  setCentralWidget(central);
  // Where the browser tells what it refused a page on its own.
  statusBar()->setObjectName(QStringLiteral("sbStatus"));

  connect(address_, &QComboBox::activated, this, [this] {
    if (!updatingList_) NavigateFromAddressBox();
  });
  connect(address_->lineEdit(), &QLineEdit::returnPressed, this, [this] { NavigateFromAddressBox(); });
  connect(view_, &QWebEngineView::loadStarted, this, [this] {
    loading_ = true;
    UpdateCaption();
  });
  connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) { NavigationCompleted(ok); });
  connect(view_, &QWebEngineView::titleChanged, this, [this] { UpdateCaption(); });
  connect(profile_, &QWebEngineProfile::downloadRequested, this, &BrowserWindow::DownloadRequested);
  // The user's presses and keys in the page, whichever inner widget of the
  // view takes them.
  qApp->installEventFilter(this);

  const QString index = QDir(documentFolder_).absoluteFilePath(QStringLiteral("index.htm"));
  if (!documentFolder_.isEmpty() && QFileInfo(index).isFile()) startingAddress_ = QUrl::fromLocalFile(index).toString();
}

BrowserWindow::~BrowserWindow() {
  qApp->removeEventFilter(this);
  // The page must go before the profile it was made with.
  delete view_;
  view_ = nullptr;
}

void BrowserWindow::CreateMenus() {
  QAction* end = menuBar()->addAction(QStringLiteral("終了"));
  end->setObjectName(QStringLiteral("mnuEnd"));
  connect(end, &QAction::triggered, this, &QWidget::hide);
  QMenu* manual = menuBar()->addMenu(QStringLiteral("マニュアル(DOS)"));
  manual->menuAction()->setObjectName(QStringLiteral("mnuM"));
  for (const ManualPage& page : kManualPages) {
    QAction* item = manual->addAction(QString::fromUtf8(page.caption));
    item->setObjectName(QString::fromUtf8(page.control));
    const QString path = QString::fromUtf8(page.path);
    connect(item, &QAction::triggered, this, [this, path] { openAddress(ManualAddress(path)); });
  }
}

void BrowserWindow::CreateToolBar() {
  toolBar_ = addToolBar(QStringLiteral("tbToolBar"));
  toolBar_->setObjectName(QStringLiteral("tbToolBar"));
  toolBar_->setMovable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  struct Button {
    const char* key;
    const char* text;
    QStyle::StandardPixmap icon;
    void (BrowserWindow::*run)();
  };
  const Button buttons[] = {
      {"Back", "戻る", QStyle::SP_ArrowBack, nullptr},
      {"Forward", "進む", QStyle::SP_ArrowForward, nullptr},
      {"Stop", "中止", QStyle::SP_BrowserStop, nullptr},
      {"Refresh", "更新", QStyle::SP_BrowserReload, nullptr},
      {"Home", "ホーム", QStyle::SP_DirHomeIcon, nullptr},
      {"Search", "検索", QStyle::SP_FileDialogContentsView, &BrowserWindow::SearchInPage},
  };
  for (const Button& b : buttons) {
    QAction* action = toolBar_->addAction(style()->standardIcon(b.icon), QString::fromUtf8(b.text));
    action->setObjectName(QString::fromUtf8(b.key));
    const QString key = QString::fromUtf8(b.key);
    connect(action, &QAction::triggered, this, [this, key] {
      if (key == "Back") view_->back();
      else if (key == "Forward") view_->forward();
      else if (key == "Refresh") view_->reload();
      else if (key == "Home") {
        if (!startingAddress_.isEmpty()) NavigateTo(startingAddress_);
      } else if (key == "Search") SearchInPage();
      else if (key == "Stop") StopAll();
    });
  }
}

QString BrowserWindow::ManualAddress(const QString& page) const {
  return QUrl::fromLocalFile(QDir(documentFolder_).absoluteFilePath(page)).toString();
}

void BrowserWindow::ShowAndRaise() {
  show();
  raise();
  activateWindow();
}

void BrowserWindow::showStartPage() {
  ShowAndRaise();
  if (started_) return;
  started_ = true;
  if (startingAddress_.isEmpty()) return;
  address_->setEditText(startingAddress_);
  NavigateTo(startingAddress_);
}

void BrowserWindow::openAddress(const QString& address) {
  started_ = true;
  ShowAndRaise();
  address_->setEditText(address);
  NavigateTo(address);
}

void BrowserWindow::NavigateFromAddressBox() {
  const QString text = address_->currentText().trimmed();
  if (!text.isEmpty()) NavigateTo(text);
}

void BrowserWindow::NavigateTo(const QString& address) {
  // A bare path is a local file; anything else is taken as the user typed it.
  QUrl url = QUrl::fromUserInput(address, QDir::currentPath(), QUrl::AssumeLocalFile);
  if (!url.isValid()) return;
  view_->setUrl(url);
}

void BrowserWindow::DropFetch() {
  if (!fetch_) return;
  // Its answer, should it come before the deletion, is no longer wanted.
  fetch_->disconnect(this);
  fetch_->deleteLater();
  fetch_ = nullptr;
}

void BrowserWindow::StopAll() {
  DropFetch();
  view_->stop();
  loading_ = false;
  UpdateCaption();
}

void BrowserWindow::UpdateCaption() {
  if (loading_ || fetch_) {
    setWindowTitle(kBusyCaption);
    return;
  }
  const QString title = view_->title();
  setWindowTitle(title.isEmpty() ? kCaption : title);
}

void BrowserWindow::RememberAddress(const QString& address) {
  if (address.isEmpty()) return;
  updatingList_ = true;
  const int old = address_->findText(address);
  if (old >= 0) address_->removeItem(old);
  address_->insertItem(0, address);
  address_->setCurrentIndex(0);
  updatingList_ = false;
}

void BrowserWindow::NavigationCompleted(bool ok) {
  loading_ = false;
  passedOn_ = false;
  UpdateCaption();
  const QUrl url = view_->url();
  if (!ok || url.isEmpty()) return;
  // A page is shown: a download from now on is the page's doing.
  userNavigation_.invalidate();
  RememberAddress(url.toString());
}

bool BrowserWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::TouchBegin ||
      type == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && view_ && (widget == view_ || view_->isAncestorOf(widget))) {
      if (type != QEvent::KeyPress) {
        gesture_.start();
      } else {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) gesture_.start();
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool BrowserWindow::TakeUserGesture() {
  const bool fresh = Fresh(gesture_, kGestureMs);
  gesture_.invalidate();
  return fresh;
}

bool BrowserWindow::AllowNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
  // Frames inside a page are the page's business: they are shown, never loaded.
  if (!isMainFrame) return true;
  // Going back and forward and reloading return to what was already shown.
  if (type == QWebEnginePage::NavigationTypeBackForward || type == QWebEnginePage::NavigationTypeReload) return true;
  // Any other navigation takes the gesture that may have started it.
  const bool gesture = TakeUserGesture();
  if (!passThrough_.isEmpty() && type == QWebEnginePage::NavigationTypeTyped) {
    const bool tested = url.adjusted(QUrl::StripTrailingSlash) == passThrough_.adjusted(QUrl::StripTrailingSlash);
    passThrough_.clear();
    passedOn_ = tested;
    if (tested) return true;
  }
  // The server's redirects of an address just tested were followed by the
  // test already.
  if (passedOn_ && type == QWebEnginePage::NavigationTypeRedirect) return true;
  passedOn_ = false;
  // What follows is not the user's navigation handed on, nor part of it.
  userNavigation_.invalidate();
  // A jump within the page shown.
  if (url.hasFragment() && url.adjusted(QUrl::RemoveFragment) == view_->url().adjusted(QUrl::RemoveFragment))
    return true;
  // A form's answer cannot be asked for twice; it is shown, never loaded.
  if (type == QWebEnginePage::NavigationTypeFormSubmitted) return true;
  if (!IsTestedAddress(url.toString().toStdString())) return true;
  // Only the window itself starts typed navigations (address box, menus,
  // buttons); a redirect is never the user's.
  const bool byUser = type == QWebEnginePage::NavigationTypeTyped ||
                      (gesture && type != QWebEnginePage::NavigationTypeRedirect);
  TestAddress(url, byUser ? LinkOrigin::User : LinkOrigin::Page, false);
  return false;
}

void BrowserWindow::TestAddress(const QUrl& url, LinkOrigin origin, bool download) {
  // A newer navigation makes the test of the previous one pointless.
  DropFetch();
  auto* fetch = new FigureFetch(network_, url, maxBytes_, timeoutMs_, this);
  fetch_ = fetch;
  connect(fetch, &FigureFetch::finished, this, [this, fetch, origin, download] { FetchDone(fetch, origin, download); });
  fetch->Start();
  UpdateCaption();
}

void BrowserWindow::FetchDone(FigureFetch* fetch, LinkOrigin origin, bool download) {
  fetch->deleteLater();
  if (fetch_ != fetch) return;
  fetch_ = nullptr;
  UpdateCaption();
  const QUrl url = fetch->Url();
  const LinkDecision decision = DecideTestedLink({fetch->Outcome(), origin, download, fetch->MeantAsFigure()});
  bool loaded = false;
  switch (decision.step) {
    case LinkStep::LoadFigure:
      // The view never left the linking page: there is nothing to return from.
      loaded = owner_.LoadFetchedFigure(fetch->Bytes(), ShownName(url));
      if (loaded) {
        owner_.ActivateMainWindow();
        RememberAddress(url.toString());
        if (!view_->url().isEmpty()) RememberAddress(view_->url().toString());
      }
      break;
    case LinkStep::ShowPage:
      if (origin == LinkOrigin::User) userNavigation_.start();
      passThrough_ = url;
      view_->setUrl(url);
      break;
    case LinkStep::Refuse:
      ShowRefusal(QString::fromStdString(LinkRefusalMessage(decision.reason, ShownName(url).toStdString(),
                                                            static_cast<std::size_t>(maxBytes_), timeoutMs_)),
                  origin);
      break;
  }
  emit figureLinkTested(url, loaded);
}

// The user is told in the main window; what a page tried on its own is
// told in the browser's status bar, so that a page cannot pile up message
// boxes.
void BrowserWindow::ShowRefusal(const QString& message, LinkOrigin origin) {
  if (origin == LinkOrigin::User) {
    owner_.ShowLinkProblem(message);
    return;
  }
  QApplication::beep();
  statusBar()->showMessage(message);
}

void BrowserWindow::DownloadRequested(QWebEngineDownloadRequest* download) {
  const QUrl url = download->url();
  const QString name = download->downloadFileName().isEmpty() ? ShownName(url) : download->downloadFileName();
  const bool byUser = TakeUserGesture() || Fresh(userNavigation_, timeoutMs_);
  userNavigation_.invalidate();
  const LinkOrigin origin = byUser ? LinkOrigin::User : LinkOrigin::Page;
  if (IsFigureName(name) || IsFigureName(url.fileName())) {
    // Fetched into memory and tested like a link, never saved.
    download->cancel();
    if (IsTestedAddress(url.toString().toStdString())) {
      TestAddress(url, origin, true);
    } else {
      ShowRefusal(QString::fromStdString(LinkRefusalMessage(LinkRefusal::Unreadable, name.toStdString(), 0, 0)),
                  origin);
      emit figureLinkTested(url, false);
    }
    return;
  }
  if (origin == LinkOrigin::Page) {
    download->cancel();
    ShowRefusal(QStringLiteral("ページが自分で始めたダウンロード「%1」は,保存しませんでした。").arg(name), origin);
    return;
  }
  // Nothing is written until the user has said where; the request waits
  // for the answer.
  const QMessageBox::StandardButton answer =
      QMessageBox::question(this, kCaption, QStringLiteral("「%1」をダウンロードして保存しますか?").arg(name),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  const QString path =
      answer != QMessageBox::Yes
          ? QString()
          : QFileDialog::getSaveFileName(this, QStringLiteral("保存"),
                                         QDir(download->downloadDirectory()).absoluteFilePath(name));
  if (path.isEmpty()) {
    download->cancel();
    return;
  }
  const QFileInfo file(path);
  download->setDownloadDirectory(file.absolutePath());
  download->setDownloadFileName(file.fileName());
  download->accept();
}

void BrowserWindow::SearchInPage() {
  bool ok = false;
  const QString text = QInputDialog::getText(this, QStringLiteral("検索"), QStringLiteral("ページの中で探す言葉:"),
                                             QLineEdit::Normal, QString(), &ok);
  if (ok) view_->findText(text);
}

}  // namespace vt
