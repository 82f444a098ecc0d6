#pragma once
// One fetch of an address for the figure test: asynchronous, capped in size
// and in time, held in memory only. A web address is fetched over the
// network, a "file:" address is read afresh on a worker thread; nothing
// fetched is ever run or written anywhere. The size cap counts the bytes as
// they arrive, whatever the server announces, and the network read buffer is
// bounded, so a fetch never holds more than the cap and one read buffer.
#include <QByteArray>
#include <QFutureWatcher>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "io/FigureLink.h"
#include "io/FileBytes.h"

class QNetworkAccessManager;

namespace vt {

class FigureFetch final : public QObject {
  Q_OBJECT

 public:
  // The most the network layer keeps for this fetch before it is read.
  static constexpr qint64 kReadBufferBytes = 64 * 1024;

  FigureFetch(QNetworkAccessManager& network, QUrl url, qint64 maxBytes, int timeoutMs, QObject* parent = nullptr);
  ~FigureFetch() override;

  void Start();
  const QUrl& Url() const { return url_; }
  FetchOutcome Outcome() const { return outcome_; }
  // The whole text of a figure file; empty for every other outcome.
  const QByteArray& Bytes() const { return bytes_; }
  // Whether the address or the start of what arrived showed that a figure
  // file was meant (MeantAsFigure).
  bool MeantAsFigure() const { return meantAsFigure_; }

 signals:
  void finished();

 private:
  struct FileRead {
    FileFault fault = FileFault::None;
    QByteArray bytes;
  };

  void StartNetwork();
  void StartFile();
  void ReadAvailable();
  void Decide(FetchEnd end);
  void Finish(FetchOutcome outcome);
  void DropReply();

  QNetworkAccessManager& network_;
  QUrl url_;
  qint64 maxBytes_;
  int timeoutMs_;
  QPointer<QNetworkReply> reply_;
  QFutureWatcher<FileRead>* fileRead_ = nullptr;
  QTimer deadline_;
  QByteArray bytes_;
  qint64 arrived_ = 0;
  qint64 announced_ = -1;
  FetchOutcome outcome_ = FetchOutcome::NotFigure;
  bool meantAsFigure_ = false;
  bool done_ = false;
};

}  // namespace vt
