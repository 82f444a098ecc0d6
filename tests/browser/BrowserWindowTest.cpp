// The browser window end to end: a page served on 127.0.0.1 links figure
// files sent as text, as a download, too large and never ending; following
// a link loads the figure into the main window as Open does and the view
// returns to the page, and a refused link keeps the current figure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "ui/MainWindow.h"

namespace vt {
namespace {

QByteArray ExampleFigure() {
  QFile file(QStringLiteral(VT_EXAMPLES_DIR "/triangle-centres.qx4"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Answers each request by its path; "/slow.qx4" sends the start of a figure
// file and then keeps the connection open without another byte.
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

 private:
  void Answer(QTcpSocket* socket) {
    QByteArray& request = requests_[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n")) return;
    const QByteArray path = request.split(' ').value(1);
    if (path == "/") {
      Send(socket, "text/html; charset=utf-8",
           "<html><head><title>図のリンク</title><style>a{position:absolute;left:0;width:300px;height:40px;"
           "display:block}</style></head><body>"
           "<a style='top:0' href='/figs/euler.qx4'>text</a><a style='top:50px' href='/dl/nine.qx4'>download</a>"
           "<a style='top:100px' href='/big.qx4'>big</a><a style='top:150px' href='/slow.qx4'>slow</a>"
           "</body></html>");
    } else if (path == "/figs/euler.qx4") {
      Send(socket, "text/plain", figure);
    } else if (path == "/dl/nine.qx4") {
      Send(socket, "application/octet-stream", figure);
    } else if (path == "/big.qx4") {
      Send(socket, "text/plain", figure.left(figure.indexOf("0,0")) + QByteArray(256 * 1024, 'x'));
    } else if (path == "/slow.qx4") {
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n19\r\n\"PNEW\"\r\n");
    } else {
      socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      socket->disconnectFromHost();
    }
  }
  static void Send(QTcpSocket* socket, const char* type, const QByteArray& body) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + QByteArray(type) +
                  "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QMap<QTcpSocket*, QByteArray> requests_;
};

class BrowserWindowTest : public ::testing::Test {
 protected:
  BrowserWindowTest() {
    qputenv("TMPDIR", temp.path().toUtf8());
    // The main window's message boxes are modal: read and close them.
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

  QWidget* OpenPage() {
    main.ShowBrowser("");
    QWidget* browser = main.browserWindow();
    if (!browser) return nullptr;
    browser->setProperty("fetchMaxBytes", 64 * 1024);
    browser->setProperty("fetchTimeoutMs", 1500);
    view = browser->findChild<QWebEngineView*>(QStringLiteral("brwWebBrowser"));
    ShowPage(browser);
    return browser;
  }

  void ShowPage(QWidget* browser) {
    QMetaObject::invokeMethod(browser, "openAddress", Q_ARG(QString, server.Url("/")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser->windowTitle() == QStringLiteral("図のリンク"); }, 30000));
  }

  // Clicks the link in the given row as a user would (a navigation without
  // a user's gesture is skipped by the history) and waits until the browser
  // has tested what it led to.
  bool Follow(QWidget* browser, int row) {
    QSignalSpy tested(browser, SIGNAL(figureLinkTested(QUrl, bool)));
    // The page may not take input at once after it is shown: click again
    // until the link was followed.
    const auto linkTest = [&]() -> const QList<QVariant>* {
      for (const QList<QVariant>& call : tested)  // the page itself is tested too
        if (call.at(0).toUrl().path() != QStringLiteral("/")) return &call;
      return nullptr;
    };
    for (int attempt = 0; attempt < 6 && !linkTest(); ++attempt) {
      QWidget* target = view->focusProxy() ? view->focusProxy() : view;
      QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(100, 20 + 50 * row));
      (void)QTest::qWaitFor([&] { return linkTest() != nullptr; }, 5000);  // checked below
    }
    EXPECT_NE(linkTest(), nullptr) << row;
    const QList<QVariant>* call = linkTest();
    return call && call->at(1).toBool();
  }

  QTemporaryDir temp;
  QTimer closer;
  QStringList messages;
  LinkServer server;
  MainWindow main;
  QWebEngineView* view = nullptr;
};

TEST_F(BrowserWindowTest, LinkedFiguresLoadIntoTheMainWindowAndRefusedOnesKeepTheFigure) {
  QWidget* browser = OpenPage();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->objectName(), QStringLiteral("frmBrowser"));
  EXPECT_EQ(main.session().FigurePath(), VT_EXAMPLES_DIR "/triangle-centres.qx4");

  // A figure file sent as text: loaded, named, and the view is back on the page.
  EXPECT_TRUE(Follow(browser, 0));
  EXPECT_EQ(main.session().FigurePath(), "euler.qx4");
  EXPECT_EQ(main.Panel(2)->text(), QStringLiteral("euler.qx4"));
  EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("[euler.qx4]")));
  EXPECT_GT(main.session().figure().ObjCount[KindPoint], 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->url() == QUrl(server.Url("/")); }, 30000)) << view->url().toString().toStdString();
  auto* addresses = browser->findChild<QComboBox*>(QStringLiteral("cboAddress"));
  ASSERT_NE(addresses, nullptr);
  // The most recent first, each address once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return addresses->findText(server.Url("/")) == 0; }, 30000));
  EXPECT_EQ(addresses->count(), 2);
  EXPECT_EQ(addresses->findText(server.Url("/figs/euler.qx4")), 1);

  // The same file sent as a download takes the same way.
  EXPECT_TRUE(Follow(browser, 1));
  EXPECT_EQ(main.session().FigurePath(), "nine.qx4");
  EXPECT_EQ(view->url(), QUrl(server.Url("/")));
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  // Too large and never ending: refused with a reason, the figure kept.
  EXPECT_FALSE(Follow(browser, 2));
  ShowPage(browser);  // the refused text stays in view
  EXPECT_FALSE(Follow(browser, 3));
  EXPECT_EQ(main.session().FigurePath(), "nine.qx4");
  ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() >= 2; }, 5000));
  EXPECT_TRUE(messages[0].contains(QStringLiteral("大きすぎる"))) << messages[0].toStdString();
  EXPECT_TRUE(messages[1].contains(QStringLiteral("終わらなかった"))) << messages[1].toStdString();

  // Every temporary file is gone.
  EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).filter("veltragon-fetch").isEmpty());

  // The close button unloads the window; the next use makes a new one.
  browser->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.browserWindow() == nullptr; }, 5000));
}

}  // namespace
}  // namespace vt

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
