/*
 * Fetches one address, from a local file on a pool thread or over the network, under a byte cap
 * and a deadline. Each event (headers, progress, data, end, deadline) adds to the bytes and
 * counts, then asks the shared decision whether the fetch is settled. The first settled outcome
 * finishes the fetch: done_ shuts out every later event, and finished is emitted at most once.
 * Start() must follow construction; the bytes survive only when the outcome is a figure.
 */
#include "ui/browser/FigureFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <string>

namespace vt {

FigureFetch::FigureFetch(QNetworkAccessManager& network, QUrl url, qint64 maxBytes, int timeoutMs, QObject* parent)
    : QObject(parent), network_(network), url_(std::move(url)), maxBytes_(maxBytes), timeoutMs_(timeoutMs) {
  deadline_.setSingleShot(true);
  // The deadline takes the same path as any other event, so a timeout is judged against the bytes
  // that have arrived so far.
  connect(&deadline_, &QTimer::timeout, this, [this] { Decide(FetchEnd::TimedOut); });
}

// A reply still running is cut off and aborted, so none of its signals reaches a destroyed fetch.
FigureFetch::~FigureFetch() { DropReply(); }

void FigureFetch::Start() {
  // An address outside the tested kinds is never read at all.
  if (!IsTestedAddress(url_.toString().toStdString())) {
    // Finished later, so that every caller sees the signal after Start().
    QTimer::singleShot(0, this, [this] { Finish(FetchOutcome::NotFigure); });
    return;
  }
  // Started before either kind of read, so it bounds a slow file read as well as a network one.
  deadline_.start(timeoutMs_);
  if (url_.isLocalFile())
    StartFile();
  else
    StartNetwork();
}

void FigureFetch::StartNetwork() {
  QNetworkRequest request(url_);
  // The network layer follows redirects itself, except from HTTPS down to HTTP.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(timeoutMs_);
  reply_ = network_.get(request);
  // The network layer stops reading from the server while this much waits
  // unread, so the cap below is what bounds the memory.
  reply_->setReadBufferSize(kReadBufferBytes);
  connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // A Content-Length, when the server sends one, lets the decision judge the size before the
    // body arrives.
    if (length.isValid()) announced_ = length.toLongLong();
    Decide(FetchEnd::Running);
  });
  connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
    // Progress can run ahead of the bytes read, which stop at the cap; the larger count is kept.
    arrived_ = std::max(arrived_, received);
    Decide(FetchEnd::Running);
  });
  connect(reply_, &QNetworkReply::readyRead, this, [this] {
    ReadAvailable();
    Decide(FetchEnd::Running);
  });
  connect(reply_, &QNetworkReply::finished, this, [this] {
    if (done_) return;
    ReadAvailable();
    // A transfer timeout ends the reply as cancelled.
    const QNetworkReply::NetworkError error = reply_->error();
    Decide(error == QNetworkReply::NoError                    ? FetchEnd::Complete
           : error == QNetworkReply::OperationCanceledError ? FetchEnd::TimedOut
                                                              : FetchEnd::Failed);
  });
}

void FigureFetch::ReadAvailable() {
  if (done_ || !reply_) return;
  // Never more than one byte beyond the cap: that byte already decides.
  while (reply_->bytesAvailable() > 0 && bytes_.size() <= maxBytes_) {
    // With maxBytes_ 100, 90 bytes held and 50 available, this reads min(50, 11) = 11, reaching
    // 101 bytes and ending the loop.
    const QByteArray chunk = reply_->read(std::min(reply_->bytesAvailable(), maxBytes_ + 1 - bytes_.size()));
    if (chunk.isEmpty()) break;
    bytes_ += chunk;
  }
  arrived_ = std::max(arrived_, static_cast<qint64>(bytes_.size()));
}

void FigureFetch::StartFile() {
  const std::string path = url_.toLocalFile().toStdString();
  const std::size_t cap = static_cast<std::size_t>(maxBytes_);
  fileRead_ = new QFutureWatcher<FileRead>(this);
  connect(fileRead_, &QFutureWatcher<FileRead>::finished, this, [this] {
    // A read that completes after the deadline has already finished the fetch is ignored.
    if (done_) return;
    FileRead read = fileRead_->result();
    // A file over the cap is finished directly, without going through the decision.
    if (read.fault == FileFault::TooLarge) {
      Finish(FetchOutcome::TooLarge);
      return;
    }
    bytes_ = std::move(read.bytes);
    arrived_ = bytes_.size();
    Decide(read.fault == FileFault::None ? FetchEnd::Complete : FetchEnd::Failed);
  });
  // The task captures only the path and the cap, so the pool thread touches no member of the
  // fetch.
  fileRead_->setFuture(QtConcurrent::run([path, cap] {
    std::string bytes;
    const FileStatus status = ReadFileBytes(path, bytes, cap);
    return FileRead{status.fault, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))};
  }));
}

void FigureFetch::Decide(FetchEnd end) {
  if (done_) return;
  const FetchState state{std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size())),
                         static_cast<std::uint64_t>(arrived_), announced_, end};
  // An empty answer leaves the fetch running until a later event.
  if (const std::optional<FetchOutcome> outcome = FetchOutcomeOf(state, static_cast<std::size_t>(maxBytes_)))
    Finish(*outcome);
}

void FigureFetch::Finish(FetchOutcome outcome) {
  if (done_) return;
  // Set first, so a signal emitted during finishing cannot finish the fetch a second time.
  done_ = true;
  deadline_.stop();
  outcome_ = outcome;
  // Judged before the bytes are cleared, since it needs what was read.
  meantAsFigure_ = vt::MeantAsFigure(url_.toString().toStdString(),
                                     std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size())));
  if (outcome != FetchOutcome::Figure) bytes_ = QByteArray();
  DropReply();
  emit finished();
}

void FigureFetch::DropReply() {
  if (!reply_) return;
  // Disconnected before the abort, so the reply's closing signals never reach Decide.
  reply_->disconnect(this);
  reply_->abort();
  reply_->deleteLater();
  reply_ = nullptr;
}

}  // namespace vt
