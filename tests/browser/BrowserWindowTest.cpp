// The browser window end to end: pages served on 127.0.0.1 link figure
// files sent as text, as a download, too large, never ending and endless,
// and ordinary downloads; scripts of the pages try to open figures and
// downloads on their own. Following a link loads the figure into the main
// window as Open does while the view stays on the page; what the user did
// not ask for is refused, nothing is written to the disk, and going back
// loads nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "ui/MainWindow.h"

namespace vt {
namespace {

QByteArray ExampleFigure() {
  QFile file(QStringLiteral(VT_EXAMPLES_DIR "/triangle-centres.qx4"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// A page of links, one in each row of 50 pixels.
QByteArray LinkPage(const char* title, std::initializer_list<const char*> links, const char* script = "") {
  QByteArray page = "<html><head><title>" + QByteArray(title) +
                    "</title><style>a{position:absolute;left:0;width:300px;height:40px;display:block}</style>"
                    "</head><body>";
  int row = 0;
  for (const char* link : links)
    page += "<a style='top:" + QByteArray::number(50 * row++) + "px' href='" + QByteArray(link) + "'>" + link + "</a>";
  return page + "<script>" + QByteArray(script) + "</script></body></html>";
}

// Answers each request by its path. "/slow.qx4" sends the start of a figure
// file and then keeps the connection open without another byte;
// "/endless.qx4" sends a figure file's step lines without end, as fast as
// the client takes them, without announcing a length.
class LinkServer : public QObject {
 public:
  LinkServer() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
      }
    });
  }
  QString Url(const char* path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QLatin1String(path));
  }
  QByteArray figure = ExampleFigure();
  qint64 endlessSent = 0;
  bool endlessClosed = false;

 private:
  void Answer(QTcpSocket* socket) {
    QByteArray& request = requests_[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n")) return;
    const QByteArray path = request.split(' ').value(1);
    request.clear();
    if (path == "/") {
      Send(socket, "text/html; charset=utf-8",
           LinkPage("図のリンク", {"/figs/euler.qx4", "/dl/nine.qx4", "/big.qx4", "/slow.qx4", "/endless.qx4",
                                    "/dl/data.bin", "/two"}));
    } else if (path == "/two") {
      Send(socket, "text/html; charset=utf-8", LinkPage("二つ目", {"/figs/two.qx4"}));
    } else if (path == "/auto") {
      Send(socket, "text/html; charset=utf-8",
           LinkPage("自動", {}, "setTimeout(function(){location.href='/figs/auto.qx4'},100)"));
    } else if (path == "/autodl") {
      Send(socket, "text/html; charset=utf-8",
           LinkPage("自動ダウンロード", {}, "setTimeout(function(){location.href='/dl/data.bin'},100)"));
    } else if (path.startsWith("/figs/")) {
      Send(socket, "text/plain", figure);
    } else if (path == "/dl/nine.qx4") {
      Send(socket, "application/octet-stream", figure, "attachment; filename=nine.qx4");
    } else if (path == "/dl/data.bin") {
      Send(socket, "application/octet-stream", QByteArray("PK\x03\x04", 4) + QByteArray(1000, 'z'),
           "attachment; filename=data.bin");
    } else if (path == "/big.qx4") {
      Send(socket, "text/plain", figure.left(figure.indexOf("0,0")) + QByteArray(256 * 1024, 'x'));
    } else if (path == "/slow.qx4") {
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n19\r\n\"PNEW\"\r\n");
    } else if (path == "/endless.qx4") {
      SendEndless(socket);
    } else {
      socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      socket->disconnectFromHost();
    }
  }
  static void Send(QTcpSocket* socket, const char* type, const QByteArray& body, const char* disposition = nullptr) {
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + QByteArray(type) + "\r\nConnection: close\r\n";
    if (disposition) head += "Content-Disposition: " + QByteArray(disposition) + "\r\n";
    socket->write(head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
  }
  void SendEndless(QTcpSocket* socket) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n");
    QByteArray lines = "1000000\r\n";
    while (lines.size() < 64 * 1024) lines += "\"PNEW\"\r\n";
    const QByteArray chunk = QByteArray::number(lines.size(), 16) + "\r\n" + lines + "\r\n";
    auto more = [this, socket, chunk] {
      while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024) {
        socket->write(chunk);
        endlessSent += chunk.size();
      }
    };
    connect(socket, &QTcpSocket::bytesWritten, this, more);
    connect(socket, &QTcpSocket::disconnected, this, [this] { endlessClosed = true; });
    connect(socket, &QTcpSocket::errorOccurred, this, [this] { endlessClosed = true; });
    more();
  }

  QTcpServer server_;
  QMap<QTcpSocket*, QByteArray> requests_;
};

class BrowserWindowTest : public ::testing::Test {
 protected:
  BrowserWindowTest() {
    qputenv("TMPDIR", temp.path().toUtf8());
    // The main window's message boxes are modal: read and close them (a
    // question is answered with neither yes nor no).
    QObject::connect(&closer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messages << box->text();
        box->accept();
      }
    });
    closer.start(20);
    main.show();
    main.Start(QStringLiteral(VT_EXAMPLES_DIR "/triangle-centres.qx4"));
  }

  QWidget* OpenBrowser() {
    main.ShowBrowser("");
    QWidget* browser = main.browserWindow();
    if (!browser) return nullptr;
    browser->setProperty("fetchMaxBytes", 64 * 1024);
    browser->setProperty("fetchTimeoutMs", 1500);
    view = browser->findChild<QWebEngineView*>(QStringLiteral("brwWebBrowser"));
    tested = std::make_unique<QSignalSpy>(browser, SIGNAL(figureLinkTested(QUrl, bool)));
    // Every download the page asks for, to see what became of it.
    QObject::connect(view->page()->profile(), &QWebEngineProfile::downloadRequested,
                     [this](QWebEngineDownloadRequest* download) { downloads << download; });
    downloadFolder = view->page()->profile()->downloadPath();
    filesBefore = QDir(downloadFolder).entryList(QDir::Files);
    return browser;
  }

  void ShowPage(QWidget* browser, const char* path, const QString& title) {
    QMetaObject::invokeMethod(browser, "openAddress", Q_ARG(QString, server.Url(path)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser->windowTitle() == title; }, 30000)) << path;
  }

  // The outcome of the test of the address `path`, once it came.
  std::optional<bool> TestOf(const char* path) const {
    for (const QList<QVariant>& call : *tested)
      if (call.at(0).toUrl().path() == QLatin1String(path)) return call.at(1).toBool();
    return std::nullopt;
  }

  // Clicks the link in the given row as a user would and waits until the
  // browser has tested the address it leads to.
  std::optional<bool> Follow(int row, const char* path) {
    tested->clear();
    // The page may not take input at once after it is shown: click again
    // until the link was followed.
    for (int attempt = 0; attempt < 6 && !TestOf(path); ++attempt) {
      QWidget* target = view->focusProxy() ? view->focusProxy() : view;
      QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(100, 20 + 50 * row));
      (void)QTest::qWaitFor([&] { return TestOf(path).has_value(); }, 5000);  // checked by the caller
    }
    return TestOf(path);
  }

  QStringList NewDownloadedFiles() const {
    QStringList files = QDir(downloadFolder).entryList(QDir::Files);
    for (const QString& old : filesBefore) files.removeAll(old);
    return files;
  }

  QTemporaryDir temp;
  QTimer closer;
  QStringList messages;
  LinkServer server;
  MainWindow main;
  QWebEngineView* view = nullptr;
  std::unique_ptr<QSignalSpy> tested;
  QList<QPointer<QWebEngineDownloadRequest>> downloads;
  QString downloadFolder;
  QStringList filesBefore;
};

TEST_F(BrowserWindowTest, LinkedFiguresLoadIntoTheMainWindowAndRefusedOnesKeepTheFigure) {
  QWidget* browser = OpenBrowser();
  ASSERT_NE(browser, nullptr);
  ShowPage(browser, "/", QStringLiteral("図のリンク"));
  EXPECT_EQ(browser->objectName(), QStringLiteral("frmBrowser"));
  EXPECT_EQ(main.session().FigurePath(), VT_EXAMPLES_DIR "/triangle-centres.qx4");
  const QUrl page(server.Url("/"));

  // A figure file sent as text: loaded and named; the view never left the page.
  EXPECT_EQ(Follow(0, "/figs/euler.qx4"), true);
  EXPECT_EQ(main.session().FigurePath(), "euler.qx4");
  EXPECT_EQ(main.Panel(2)->text(), QStringLiteral("euler.qx4"));
  EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("[euler.qx4]")));
  EXPECT_GT(main.session().figure().ObjCount[KindPoint], 0);
  EXPECT_EQ(view->url(), page);
  auto* addresses = browser->findChild<QComboBox*>(QStringLiteral("cboAddress"));
  ASSERT_NE(addresses, nullptr);
  // The most recent page first, each address once.
  EXPECT_EQ(addresses->findText(server.Url("/")), 0);
  EXPECT_EQ(addresses->count(), 2);
  EXPECT_EQ(addresses->findText(server.Url("/figs/euler.qx4")), 1);

  // The same file sent as a download takes the same way.
  EXPECT_EQ(Follow(1, "/dl/nine.qx4"), true);
  EXPECT_EQ(main.session().FigurePath(), "nine.qx4");
  EXPECT_EQ(view->url(), page);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  // Too large, never ending and endless: refused with a reason, the figure
  // kept, the view still on the page. The endless one stops at the cap,
  // long before its time is up.
  EXPECT_EQ(Follow(2, "/big.qx4"), false);
  EXPECT_EQ(Follow(3, "/slow.qx4"), false);
  EXPECT_EQ(Follow(4, "/endless.qx4"), false);
  EXPECT_EQ(main.session().FigurePath(), "nine.qx4");
  EXPECT_EQ(view->url(), page);
  ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() >= 3; }, 5000));
  EXPECT_TRUE(messages[0].contains(QStringLiteral("大きすぎる"))) << messages[0].toStdString();
  EXPECT_TRUE(messages[1].contains(QStringLiteral("終わらなかった"))) << messages[1].toStdString();
  EXPECT_TRUE(messages[2].contains(QStringLiteral("「endless.qx4」は図形ファイルとしては大きすぎる")))
      << messages[2].toStdString();
  // The fetch hung up: the server stops within what the sockets buffer.
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.endlessClosed; }, 5000));
  EXPECT_LT(server.endlessSent, 32 * 1024 * 1024);

  // An ordinary download the user clicked is saved only after a question,
  // here not answered yes: nothing is written.
  messages.clear();
  EXPECT_EQ(Follow(5, "/dl/data.bin"), false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 10000));
  EXPECT_EQ(messages[0], QStringLiteral("「data.bin」をダウンロードして保存しますか?"));
  ASSERT_EQ(downloads.size(), 1);
  EXPECT_TRUE(!downloads[0] || downloads[0]->state() == QWebEngineDownloadRequest::DownloadCancelled);
  EXPECT_TRUE(NewDownloadedFiles().isEmpty()) << NewDownloadedFiles().join(' ').toStdString();
  EXPECT_EQ(view->url(), page);

  // Nothing fetched went through a file.
  EXPECT_TRUE(QDir(temp.path()).entryList({QStringLiteral("*.qx4"), QStringLiteral("veltragon-fetch*")}, QDir::Files).isEmpty());

  // The close button unloads the window; the next use makes a new one.
  browser->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.browserWindow() == nullptr; }, 5000));
}

// A page's script that goes to a figure or a download without the user's
// click gets neither loaded nor saved; the browser says so in its status bar.
TEST_F(BrowserWindowTest, WhatAPageOpensOnItsOwnIsRefused) {
  QWidget* browser = OpenBrowser();
  ASSERT_NE(browser, nullptr);
  auto* status = browser->findChild<QStatusBar*>();

  ShowPage(browser, "/auto", QStringLiteral("自動"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return TestOf("/figs/auto.qx4").has_value(); }, 10000));
  EXPECT_EQ(TestOf("/figs/auto.qx4"), false);
  EXPECT_EQ(main.session().FigurePath(), VT_EXAMPLES_DIR "/triangle-centres.qx4");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->currentMessage().contains(QStringLiteral("「auto.qx4」"))) << status->currentMessage().toStdString();
  EXPECT_EQ(view->url(), QUrl(server.Url("/auto")));

  ShowPage(browser, "/autodl", QStringLiteral("自動ダウンロード"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !downloads.isEmpty(); }, 10000));
  EXPECT_TRUE(!downloads[0] || downloads[0]->state() == QWebEngineDownloadRequest::DownloadCancelled);
  EXPECT_TRUE(status->currentMessage().contains(QStringLiteral("「data.bin」は,保存しませんでした")))
      << status->currentMessage().toStdString();
  EXPECT_TRUE(NewDownloadedFiles().isEmpty()) << NewDownloadedFiles().join(' ').toStdString();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Going back returns to the earlier page and loads nothing; a link the main
// window refuses in the middle of a command leaves the view on its page.
TEST_F(BrowserWindowTest, GoingBackAndRefusedLinksLoadNothing) {
  QWidget* browser = OpenBrowser();
  ASSERT_NE(browser, nullptr);
  ShowPage(browser, "/", QStringLiteral("図のリンク"));
  EXPECT_EQ(Follow(6, "/two"), false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return browser->windowTitle() == QStringLiteral("二つ目"); }, 10000));
  EXPECT_EQ(Follow(0, "/figs/two.qx4"), true);
  EXPECT_EQ(main.session().FigurePath(), "two.qx4");
  EXPECT_EQ(view->url(), QUrl(server.Url("/two")));

  tested->clear();
  QAction* back = browser->findChild<QAction*>(QStringLiteral("Back"));
  ASSERT_NE(back, nullptr);
  back->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return browser->windowTitle() == QStringLiteral("図のリンク"); }, 10000));
  QTest::qWait(300);
  EXPECT_TRUE(tested->isEmpty());
  EXPECT_EQ(main.session().FigurePath(), "two.qx4");
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  // In the middle of a command the main window refuses the figure.
  main.session().PushMode(ModeSelectInput);
  EXPECT_EQ(Follow(0, "/figs/euler.qx4"), false);
  EXPECT_EQ(main.session().FigurePath(), "two.qx4");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 5000));
  EXPECT_TRUE(messages[0].contains(QStringLiteral("途中"))) << messages[0].toStdString();
  EXPECT_EQ(view->url(), QUrl(server.Url("/")));
  main.session().PushMode(kPopMode);
}

}  // namespace
}  // namespace vt

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
