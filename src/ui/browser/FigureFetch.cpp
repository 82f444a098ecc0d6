#include "ui/browser/FigureFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

#include "io/FigureLink.h"

namespace vt {
namespace {

bool BeginsLikeFigure(const QByteArray& bytes) {
  const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return text.find_first_of("\r\n") != std::string_view::npos && !CannotBeFigureFile(text);
}

// A file read on a worker thread hands back its outcome in the first byte.
constexpr char kReadOk = 'O', kReadTooLarge = 'L', kReadFailed = 'F';

}  // namespace

FigureFetch::FigureFetch(QNetworkAccessManager& network, QUrl url, qint64 maxBytes, int timeoutMs, QObject* parent)
    : QObject(parent), network_(network), url_(std::move(url)), maxBytes_(maxBytes), timeoutMs_(timeoutMs) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] { Finish(FetchOutcome::TimedOut); });
}

FigureFetch::~FigureFetch() {
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
  }
}

void FigureFetch::Start() {
  const std::string address = url_.toString().toStdString();
  const QString scheme = url_.scheme().toLower();
  if (IsPictureAddress(address) || !(scheme == "http" || scheme == "https" || scheme == "file")) {
    // Finished later, so that every caller sees the signal after Start().
    QTimer::singleShot(0, this, [this] { Finish(FetchOutcome::NotFigure); });
    return;
  }
  deadline_.start(timeoutMs_);
  if (scheme == "file")
    StartFile();
  else
    StartNetwork();
}

void FigureFetch::StartNetwork() {
  QNetworkRequest request(url_);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(timeoutMs_);
  reply_ = network_.get(request);
  connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxBytes_) Finish(FetchOutcome::TooLarge);
  });
  connect(reply_, &QNetworkReply::readyRead, this, [this] { Take(reply_->readAll()); });
  connect(reply_, &QNetworkReply::finished, this, [this] {
    if (done_) return;
    Take(reply_->readAll());
    if (done_) return;
    if (reply_->error() != QNetworkReply::NoError) {
      error_ = reply_->errorString();
      Finish(reply_->error() == QNetworkReply::OperationCanceledError ? FetchOutcome::TimedOut : FetchOutcome::Failed);
      return;
    }
    const std::string_view text(bytes_.constData(), static_cast<std::size_t>(bytes_.size()));
    Finish(checkIsQX4File(text) ? FetchOutcome::Figure : FetchOutcome::NotFigure);
  });
}

void FigureFetch::Take(const QByteArray& chunk) {
  if (done_) return;
  bytes_ += chunk;
  if (bytes_.size() > maxBytes_) {
    Finish(FetchOutcome::TooLarge);
    return;
  }
  // An ordinary page shows itself in its first line: the rest is not needed.
  const std::string_view text(bytes_.constData(), static_cast<std::size_t>(bytes_.size()));
  if (CannotBeFigureFile(text)) Finish(FetchOutcome::NotFigure);
}

void FigureFetch::StartFile() {
  const std::string path = url_.toLocalFile().toStdString();
  const std::size_t cap = static_cast<std::size_t>(maxBytes_);
  fileRead_ = new QFutureWatcher<std::string>(this);
  connect(fileRead_, &QFutureWatcher<std::string>::finished, this, [this] {
    if (done_) return;
    std::string result = fileRead_->result();
    const char status = result.empty() ? kReadFailed : result.front();
    if (status == kReadTooLarge) {
      lookedLikeFigure_ = true;
      Finish(FetchOutcome::TooLarge);
      return;
    }
    if (status != kReadOk) {
      error_ = QStringLiteral("ファイルを読めません。");
      Finish(FetchOutcome::Failed);
      return;
    }
    bytes_ = QByteArray(result.data() + 1, static_cast<qsizetype>(result.size() - 1));
    Finish(checkIsQX4File(std::string_view(result).substr(1)) ? FetchOutcome::Figure : FetchOutcome::NotFigure);
  });
  fileRead_->setFuture(QtConcurrent::run([path, cap] {
    std::string bytes;
    switch (ReadFileCapped(path, cap, bytes)) {
      case CappedReadResult::Ok: return kReadOk + bytes;
      case CappedReadResult::TooLarge: return std::string(1, kReadTooLarge);
      case CappedReadResult::Failed: break;
    }
    return std::string(1, kReadFailed);
  }));
}

void FigureFetch::Finish(FetchOutcome outcome) {
  if (done_) return;
  done_ = true;
  deadline_.stop();
  outcome_ = outcome;
  if (outcome == FetchOutcome::TooLarge || outcome == FetchOutcome::TimedOut) {
    lookedLikeFigure_ = lookedLikeFigure_ || BeginsLikeFigure(bytes_);
    bytes_.clear();
  }
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
    reply_ = nullptr;
  }
  emit finished();
}

}  // namespace vt
