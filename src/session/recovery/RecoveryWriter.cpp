/*
 * A background thread writes a window's recovery copy from the latest job posted to it. Write and
 * Remove put a Job into a single pending slot under mutex_, replacing any earlier one. Run waits
 * for that job, holds it while changes keep coming, and then runs Do with the lock released. After
 * a successful job it discards the orphan copies adopted so far. Flush and the destructor cut the
 * wait short, and a failure is reported only once, through TakeFault.
 */
#include "session/recovery/RecoveryWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "io/FigureWriter.h"
#include "io/FileBytes.h"

namespace vt {
namespace {

std::string FaultMessage(std::string_view reason) {
  return "復元用の図を書き込めませんでした。作図はこのまま続けられますが,終える前に保存してください。\n" +
         std::string(reason);
}

}  // namespace

RecoveryWriter::RecoveryWriter(std::string copyPath, RecoveryTiming timing)
    : copyPath_(std::move(copyPath)), timing_(timing), thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void RecoveryWriter::Write(std::shared_ptr<const Figure> figure, std::string figurePath) {
  Post(Job{std::move(figure), std::move(figurePath)});
}

void RecoveryWriter::Remove() { Post(Job{}); }

void RecoveryWriter::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    // firstPosted_ is set only when the slot was empty, so a burst keeps its first time. Posts at
    // 0, 150, 300 and 450 ms, with Settle 200 and LongestWait 900, are due at min(650, 900) = 650.
    if (!pending_) firstPosted_ = now;
    lastPosted_ = now;
    pending_ = std::move(job);
  }
  wake_.notify_all();
}

void RecoveryWriter::RemoveAfterNextJob(OrphanCopy orphan) {
  std::lock_guard lock(mutex_);
  adopted_.push_back(std::move(orphan));
}

void RecoveryWriter::Flush() {
  std::unique_lock lock(mutex_);
  // The settling wait is cut short: whoever flushes wants the copy now.
  firstPosted_ = Clock::time_point{};
  wake_.notify_all();
  // Run signals idle_ once a job ends with nothing new pending, so later posts extend the wait.
  idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

std::optional<std::string> RecoveryWriter::TakeFault() {
  std::lock_guard lock(mutex_);
  // The fault is handed out once. faultTold_ stays set, so NoteFault drops every later message.
  return std::exchange(fault_, std::nullopt);
}

void RecoveryWriter::NoteFault(std::string message) {
  std::lock_guard lock(mutex_);
  if (faultTold_) return;
  faultTold_ = true;
  fault_ = std::move(message);
}

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    // On stopping, a job that is still pending is done before this break, because the wait returns
    // as soon as pending_ is set.
    if (!pending_) break;  // stopping with nothing to do
    // Let a burst of changes settle, within the longest wait.
    while (!stopping_) {
      const Clock::time_point due = std::min(lastPosted_ + timing_.Settle, firstPosted_ + timing_.LongestWait);
      if (Clock::now() >= due) break;
      wake_.wait_until(lock, due);
    }
    // The slot is emptied before unlocking, so a post made during the write starts a new burst.
    // busy_ keeps Flush waiting meanwhile.
    Job job = std::move(*pending_);
    pending_.reset();
    busy_ = true;
    lock.unlock();
    const bool done = Do(job);
    lock.lock();
    // Orphans are discarded only after a success and stay for a later job on failure. The swap
    // sends orphans added during the discard to the following job.
    if (done) {
      std::vector<OrphanCopy> adopted;
      adopted.swap(adopted_);
      lock.unlock();
      for (OrphanCopy& orphan : adopted) DiscardCopy(orphan);
      lock.lock();
    }
    busy_ = false;
    if (!pending_) idle_.notify_all();
  }
  idle_.notify_all();
}

bool RecoveryWriter::Do(const Job& job) {
  if (!job.figure) {
    // A copy that is already missing counts as removed.
    if (::unlink(copyPath_.c_str()) == 0 || errno == ENOENT) return true;
    NoteFault(FaultMessage(std::strerror(errno)));
    return false;
  }
  const FigureWriteResult written = WriteFigureBytes(*job.figure);
  if (!written.ok) {
    NoteFault(FaultMessage(written.error));
    return false;
  }
  const FileStatus status = ReplaceFileAtomically(copyPath_, WithRecordedPath(written.bytes, job.figurePath), LinkAtPath::Replace);
  if (!status.ok()) {
    NoteFault(FaultMessage(status.message));
    return false;
  }
  return true;
}

}  // namespace vt
