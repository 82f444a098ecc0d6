#include "ui/browser/BrowserWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QTemporaryFile>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "io/FigureLink.h"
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
  view_->setPage(new QWebEnginePage(profile_, view_));
  layout->addWidget(view_, 1);
  setCentralWidget(central);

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

  const QString index = QDir(documentFolder_).absoluteFilePath(QStringLiteral("index.htm"));
  if (!documentFolder_.isEmpty() && QFileInfo(index).isFile()) startingAddress_ = QUrl::fromLocalFile(index).toString();
}

BrowserWindow::~BrowserWindow() {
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
      else if (key == "Stop") {
        view_->stop();
        loading_ = false;
        UpdateCaption();
      }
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

void BrowserWindow::UpdateCaption() {
  if (loading_) {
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
  UpdateCaption();
  const QUrl url = view_->url();
  if (!ok || url.isEmpty()) return;
  RememberAddress(url.toString());
  TestAddress(url, false);
}

void BrowserWindow::TestAddress(const QUrl& url, bool fromDownload) {
  // A newer navigation makes the test of the previous one pointless.
  if (fetch_) fetch_->deleteLater();
  auto* fetch = new FigureFetch(network_, url, maxBytes_, timeoutMs_, this);
  fetch_ = fetch;
  connect(fetch, &FigureFetch::finished, this, [this, fetch, fromDownload] { FetchDone(fetch, fromDownload); });
  fetch->Start();
}

void BrowserWindow::FetchDone(FigureFetch* fetch, bool fromDownload) {
  fetch->deleteLater();
  if (fetch_ == fetch) fetch_ = nullptr;
  const QUrl url = fetch->Url();
  const QString name = QString::fromStdString(FetchedFileName(url.toString().toStdString()));
  // Refusals are told about when the address or the start of the text
  // shows that a figure file was meant.
  const bool meantAsFigure = fromDownload || fetch->LookedLikeFigure() || IsFigureName(url.fileName());
  bool loaded = false;
  switch (fetch->Outcome()) {
    case FetchOutcome::Figure:
      loaded = LoadFigureBytes(fetch->Bytes(), url);
      break;
    case FetchOutcome::TooLarge:
      if (meantAsFigure)
        owner_.ShowLinkProblem(QStringLiteral("「%1」は図形ファイルとしては大きすぎる (%2 MB を超える) ので,読み込みませんでした。")
                                   .arg(name)
                                   .arg(maxBytes_ / (1024 * 1024)));
      break;
    case FetchOutcome::TimedOut:
      if (meantAsFigure)
        owner_.ShowLinkProblem(QStringLiteral("「%1」の受信が %2 秒で終わらなかったので,読み込みませんでした。")
                                   .arg(name)
                                   .arg(timeoutMs_ / 1000.0));
      break;
    case FetchOutcome::Failed:
      if (fromDownload)
        owner_.ShowLinkProblem(QStringLiteral("「%1」を受信できませんでした。%2").arg(name, fetch->ErrorText()));
      break;
    case FetchOutcome::NotFigure:
      if (fromDownload)
        owner_.ShowLinkProblem(QStringLiteral("「%1」は図形ファイルではないので,読み込みませんでした。").arg(name));
      break;
  }
  // The figure is in the main window: the view goes back to the linking page.
  if (loaded && view_->url() == url && view_->history()->canGoBack()) view_->back();
  emit figureLinkTested(url, loaded);
}

bool BrowserWindow::LoadFigureBytes(const QByteArray& bytes, const QUrl& url) {
  // A file of a unique name, created exclusively and readable only by the
  // user, removed when this function returns whatever happened.
  QTemporaryFile temp(QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("veltragon-fetch-XXXXXX.qx4")));
  if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush()) {
    owner_.ShowLinkProblem(QStringLiteral("一時ファイルを作れないので,図を読み込めませんでした。") +
                           temp.errorString());
    return false;
  }
  temp.close();
  const QString name = QString::fromStdString(FetchedFileName(url.toString().toStdString()));
  const bool loaded = owner_.LoadFetchedFigure(temp.fileName(), name);
  if (loaded) owner_.ActivateMainWindow();
  return loaded;
}

void BrowserWindow::DownloadRequested(QWebEngineDownloadRequest* download) {
  const QUrl url = download->url();
  if (IsFigureName(download->downloadFileName()) || IsFigureName(url.fileName())) {
    // Fetched and tested like any figure link, not saved to the downloads.
    download->cancel();
    TestAddress(url, true);
    return;
  }
  download->accept();
}

void BrowserWindow::SearchInPage() {
  bool ok = false;
  const QString text = QInputDialog::getText(this, QStringLiteral("検索"), QStringLiteral("ページの中で探す言葉:"),
                                             QLineEdit::Normal, QString(), &ok);
  if (ok) view_->findText(text);
}

}  // namespace vt
