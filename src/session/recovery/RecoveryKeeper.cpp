/*
 * Decides when the window's recovery copy is written, left or removed, and hands the writing to
 * RecoveryWriter. Each change is compared with two snapshots of the persisted tables: saved_ for
 * the file state and kept_ for the last copy. Without a folder or lock there is no writer, and
 * Keep, Saved, Adopt and Flush then do nothing.
 */
#include "session/recovery/RecoveryKeeper.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "io/FigureCompare.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

template <typename Row>
std::vector<Row> LiveRows(const std::vector<Row>& rows, int count) {
  // Rows 0 through count are kept (count+1 rows), capped at the table's size; a negative count
  // keeps row 0 only.
  const std::size_t n = std::min(rows.size(), static_cast<std::size_t>(std::max(count, 0)) + 1);
  return std::vector<Row>(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(n));
}

bool Same(const Figure& fig, const std::shared_ptr<const Figure>& other) {
  // A null snapshot never matches, so with nothing saved or kept every figure differs.
  return other != nullptr && PersistedDifference(fig, *other).empty();
}

std::string FolderFault(const std::string& folder, std::string_view reason) {
  return "復元用のフォルダ「" + folder +
         "」を使えないので,図の復元用のコピーは作られません。作図はこのまま続けられますが,終える前に保存してください。(" +
         std::string(reason) + ")";
}

}  // namespace

std::string RecoveryFolderFor(const char* xdgStateHome, const char* home) {
  fs::path state;
  // Example: XDG_STATE_HOME "/s" gives "/s/veltragon/recovery"; a relative one falls back to HOME,
  // as "/h/.local/state/veltragon/recovery".
  if (xdgStateHome != nullptr && fs::path(xdgStateHome).is_absolute())
    state = fs::path(xdgStateHome);
  else if (home != nullptr && fs::path(home).is_absolute())
    state = fs::path(home) / ".local" / "state";
  else
    return {};
  return (state / "veltragon" / "recovery").string();
}

std::string RecoveryFolderFromEnvironment() {
  return RecoveryFolderFor(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

Figure PersistedSnapshot(const Figure& fig) {
  Figure snap;
  snap.Capacity = fig.Capacity;
  snap.ObjCount = fig.ObjCount;
  snap.StepCount = fig.StepCount;
  snap.Numbers = LiveRows(fig.Numbers, fig.ObjCount[KindNumber]);
  snap.Points = LiveRows(fig.Points, fig.ObjCount[KindPoint]);
  snap.Lines = LiveRows(fig.Lines, fig.ObjCount[KindLine]);
  snap.Circles = LiveRows(fig.Circles, fig.ObjCount[KindCircle]);
  snap.Steps = LiveRows(fig.Steps, fig.StepCount);
  return snap;
}

bool IsEmptyFigure(const Figure& fig) {
  return fig.StepCount <= 0 && std::all_of(fig.ObjCount.begin(), fig.ObjCount.end(), [](i16 n) { return n <= 0; });
}

RecoveryKeeper::RecoveryKeeper(const std::string& folder, RecoveryTiming timing) : folder_(folder), timing_(timing) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    startFault_ = FolderFault(folder_, ec.message());
    return;
  }
  // Private work: the folder is the user's own.
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
  StartCopy();
}

void RecoveryKeeper::StartCopy() {
  const std::string id = NewRecoveryId();
  std::optional<RecoveryLock> lock = RecoveryLock::TryTake(RecoveryLockPath(folder_, id));
  if (!lock) {
    // On failure the keeper stays without a writer, and the reason waits for TakeFault.
    startFault_ = FolderFault(folder_, std::strerror(errno));
    return;
  }
  lock_ = std::move(*lock);
  copyPath_ = RecoveryCopyPath(folder_, id);
  writer_ = std::make_unique<RecoveryWriter>(copyPath_, timing_);
}

RecoveryKeeper::~RecoveryKeeper() {
  writer_.reset();  // finishes the pending job
  lock_.RemoveAndRelease();
  for (LetGoCopy& copy : letGo_) {
    copy.writer.reset();
    copy.lock.RemoveAndRelease();
  }
}

void RecoveryKeeper::LetGo() {
  // Both snapshots are cleared so the next figure is compared afresh; when no copy may exist, the
  // current writer and lock serve the next figure.
  kept_.reset();
  keptPath_.clear();
  saved_.reset();
  if (!writer_ || !copyMayExist_) return;
  copyMayExist_ = false;
  // The writer finishes the copy's last change in its own time; a new
  // writer under a new name serves the next figure.
  letGo_.push_back(LetGoCopy{std::move(writer_), std::move(lock_)});
  copyPath_.clear();
  StartCopy();
}

void RecoveryKeeper::RemoveCopy() {
  kept_.reset();
  keptPath_.clear();
  // The flag avoids queueing a removal when nothing has been written since the last one.
  if (!copyMayExist_) return;
  writer_->Remove();
  copyMayExist_ = false;
}

void RecoveryKeeper::Keep(const Figure& fig, const std::string& figurePath) {
  if (!writer_) return;
  if (IsEmptyFigure(fig) || Same(fig, saved_)) {
    RemoveCopy();
    return;
  }
  // A change back to the copied state under the same path writes nothing.
  if (keptPath_ == figurePath && Same(fig, kept_)) return;
  // The snapshot is shared with the writer as const, so the window may keep editing while it is
  // written.
  kept_ = std::make_shared<const Figure>(PersistedSnapshot(fig));
  keptPath_ = figurePath;
  writer_->Write(kept_, figurePath);
  copyMayExist_ = true;
}

void RecoveryKeeper::Saved(const Figure& fig) {
  if (!writer_) return;
  saved_ = std::make_shared<const Figure>(PersistedSnapshot(fig));
  RemoveCopy();
}

void RecoveryKeeper::Adopt(OrphanCopy orphan) {
  if (writer_) writer_->RemoveAfterNextJob(std::move(orphan));
}

void RecoveryKeeper::Flush() {
  if (writer_) writer_->Flush();
  for (LetGoCopy& copy : letGo_) copy.writer->Flush();
}

std::optional<std::string> RecoveryKeeper::TakeFault() {
  // Sources are asked in order (start fault, current writer, then the replaced figures' writers),
  // stopping at the first fault found.
  std::optional<std::string> fault = std::exchange(startFault_, std::nullopt);
  if (!fault && writer_) fault = writer_->TakeFault();
  for (LetGoCopy& copy : letGo_)
    if (!fault) fault = copy.writer->TakeFault();
  // Once a fault has been told, any fault found later is dropped.
  if (!fault || faultTold_) return std::nullopt;
  faultTold_ = true;
  return fault;
}

}  // namespace vt
