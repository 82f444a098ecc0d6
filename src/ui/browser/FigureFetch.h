#pragma once
// One fetch of an address for the figure-file test: asynchronous, capped in
// size and in time. A web address is fetched over the network, a "file:"
// address is read afresh on a worker thread; nothing fetched is ever run.
#include <QByteArray>
#include <QFutureWatcher>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <string>

class QNetworkAccessManager;

namespace vt {

enum class FetchOutcome {
  Figure,     // the whole text arrived and is a figure file
  NotFigure,  // anything else that arrived, or an address not fetched at all
  TooLarge,   // refused at the size cap
  TimedOut,   // refused at the time cap
  Failed,     // the server or the file could not be read
};

class FigureFetch final : public QObject {
  Q_OBJECT

 public:
  FigureFetch(QNetworkAccessManager& network, QUrl url, qint64 maxBytes, int timeoutMs, QObject* parent = nullptr);
  ~FigureFetch() override;

  void Start();
  const QUrl& Url() const { return url_; }
  FetchOutcome Outcome() const { return outcome_; }
  const QByteArray& Bytes() const { return bytes_; }
  // Whether what arrived before a refusal began like a figure file, so that
  // the user is told about it.
  bool LookedLikeFigure() const { return lookedLikeFigure_; }
  QString ErrorText() const { return error_; }

 signals:
  void finished();

 private:
  void StartNetwork();
  void StartFile();
  void Take(const QByteArray& chunk);
  void Finish(FetchOutcome outcome);

  QNetworkAccessManager& network_;
  QUrl url_;
  qint64 maxBytes_;
  int timeoutMs_;
  QPointer<QNetworkReply> reply_;
  QFutureWatcher<std::string>* fileRead_ = nullptr;
  QTimer deadline_;
  QByteArray bytes_;
  FetchOutcome outcome_ = FetchOutcome::NotFigure;
  bool lookedLikeFigure_ = false;
  bool done_ = false;
  QString error_;
};

}  // namespace vt
