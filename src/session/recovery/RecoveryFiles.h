#pragma once
// The files of the recovery folder: one copy per running window, an
// ordinary figure file named "<id>.qx4" whose last trailer line records the
// figure's own file path, and beside it "<id>.lock", held with flock for as
// long as the window runs. A copy whose lock nobody holds belongs to a
// window that is gone: it is offered back at the next start.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// An open lock file with an exclusive flock on it; released (and the file
// descriptor closed) when destroyed.
class RecoveryLock {
 public:
  RecoveryLock() = default;
  RecoveryLock(RecoveryLock&& other) noexcept;
  RecoveryLock& operator=(RecoveryLock&& other) noexcept;
  RecoveryLock(const RecoveryLock&) = delete;
  RecoveryLock& operator=(const RecoveryLock&) = delete;
  ~RecoveryLock();

  // Opens (creating it) the lock file at `path` and locks it without
  // waiting; nullopt when another process holds it or it cannot be opened
  // (errno tells which).
  static std::optional<RecoveryLock> TryTake(const std::string& path);

  bool Held() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  // Removes the lock file while still holding it, then lets go.
  void RemoveAndRelease();

 private:
  int fd_ = -1;
  std::string path_;
};

// A copy left by a window that no longer runs, locked by this process while
// it decides what to do with it.
struct OrphanCopy {
  std::string CopyPath;
  RecoveryLock Lock;
  std::int64_t ModifiedNs = 0;
};

// "<folder>/<id>.qx4" and "<folder>/<id>.lock".
std::string RecoveryCopyPath(const std::string& folder, std::string_view id);
std::string RecoveryLockPath(const std::string& folder, std::string_view id);
// An id that no other window on this machine uses: the process id and the
// start time.
std::string NewRecoveryId();

// The bytes of a figure file with one more trailer line recording
// `figurePath` (percent-encoded, so any path fits on one line). Readers of
// figure files skip the line as an unknown keyword.
std::string WithRecordedPath(std::string figureBytes, std::string_view figurePath);
// The path that line records; empty when the file has none.
std::string RecordedPath(std::string_view fileBytes);

// The most copies claimed at one start: each holds its lock (an open file)
// until it is dealt with.
inline constexpr std::size_t kMostClaimedCopies = 20;

// Locks and returns the copies of windows that are gone, newest first, at
// most `most` of them; `older`, when given, receives the number of further
// copies of ended windows that were left where they are for a later start.
// On the way it removes lock files without a copy and temporary files of
// interrupted writes, when their window is gone. Copies of running windows
// (their lock is held) are left alone. No more than `most` files stay open.
std::vector<OrphanCopy> ClaimOrphanCopies(const std::string& folder, std::size_t most = kMostClaimedCopies,
                                          std::size_t* older = nullptr);

// Removes a copy and its lock file.
void DiscardCopy(OrphanCopy& orphan);
// Renames a copy that cannot be read to "<id>.qx4.damaged" (never offered
// again, kept for inspection) and removes its lock; returns the new path,
// or "" when the rename failed (the copy then stays where it was).
std::string SetCopyAside(OrphanCopy& orphan);

}  // namespace vt
