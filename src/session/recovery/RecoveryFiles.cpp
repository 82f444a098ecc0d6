/*
 * Names, locks and scans the recovery folder, where a window is alive exactly when flock on its
 * "<id>.lock" cannot be taken without waiting. ClaimOrphanCopies lists the folder once and removes
 * the leftover temporaries and copyless locks of dead windows. It then claims their copies newest
 * first, each OrphanCopy carrying the held lock until DiscardCopy or SetCopyAside deals with it.
 * WithRecordedPath and RecordedPath write and read the percent-encoded path line at a copy's end.
 */
#include "session/recovery/RecoveryFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace vt {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCopyExtension = ".qx4";
constexpr std::string_view kLockExtension = ".lock";
constexpr std::string_view kAsideExtension = ".damaged";
// The trailer keyword of the recorded path.
constexpr std::string_view kPathKey = "PATH=";

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Bytes kept as they are in the recorded path; every other byte, including space, '%' and any
// non-ASCII byte, is written as %XX.
bool IsPlainPathByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
         c == '_' || c == '-' || c == '~';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a symbolic link is never taken for a copy, lock or
  // temporary.
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

std::int64_t ModifiedNs(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// The window id of a temporary file ".<id>.qx4.<pid>-<n>.tmp" left by an
// interrupted replacement of a copy; empty for any other name.
std::string TemporaryOwner(std::string_view name) {
  // Example: ".window-12-ab.qx4.345-2.tmp" gives "window-12-ab".
  if (name.size() < 2 || name.front() != '.' || !EndsWith(name, ".tmp")) return {};
  // The search starts after the leading dot; an id of zero length gives empty.
  const std::size_t at = name.find(".qx4.", 1);
  if (at == std::string_view::npos || at <= 1) return {};
  return std::string(name.substr(1, at - 1));
}

}  // namespace

// --- Lock --------------------------------------------------------------------

RecoveryLock::RecoveryLock(RecoveryLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

RecoveryLock& RecoveryLock::operator=(RecoveryLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

RecoveryLock::~RecoveryLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<RecoveryLock> RecoveryLock::TryTake(const std::string& path) {
  // O_NOFOLLOW refuses a symbolic link at the lock path; a missing file is created readable and
  // writable by the owner only.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::nullopt;
  // Only an interrupted call is retried; a held lock fails at once because of LOCK_NB.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // errno is saved across close so the caller sees why flock failed.
    const int error = errno;
    ::close(fd);
    errno = error;
    return std::nullopt;
  }
  RecoveryLock lock;
  lock.fd_ = fd;
  lock.path_ = path;
  return lock;
}

// The name is unlinked while the flock is still held, so no other process can take a lock on that
// name between release and removal; a second call does nothing.
void RecoveryLock::RemoveAndRelease() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

// --- Names and the recorded path ---------------------------------------------------

std::string RecoveryCopyPath(const std::string& folder, std::string_view id) {
  return (fs::path(folder) / (std::string(id) + std::string(kCopyExtension))).string();
}

std::string RecoveryLockPath(const std::string& folder, std::string_view id) {
  return (fs::path(folder) / (std::string(id) + std::string(kLockExtension))).string();
}

std::string NewRecoveryId() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  char text[64];
  // Example: pid 345 gives "window-345-" followed by the current time in nanoseconds as lower-case
  // hex.
  std::snprintf(text, sizeof text, "window-%ld-%llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(ns));
  return text;
}

std::string WithRecordedPath(std::string figureBytes, std::string_view figurePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The trailer starts on a line of its own: CRLF is added unless the bytes already end in a line
  // feed, and empty bytes get none.
  if (!figureBytes.empty() && figureBytes.back() != '\n') figureBytes += "\r\n";
  figureBytes += kPathKey;
  for (const char ch : figurePath) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsPlainPathByte(c)) {
      figureBytes += ch;
    } else {
      figureBytes += '%';
      figureBytes += kHex[c >> 4];
      figureBytes += kHex[c & 15];
    }
  }
  figureBytes += "\r\n";
  return figureBytes;
}

std::string RecordedPath(std::string_view fileBytes) {
  while (!fileBytes.empty() && (fileBytes.back() == '\n' || fileBytes.back() == '\r')) fileBytes.remove_suffix(1);
  // Trailing line ends were trimmed, so this is the last non-empty line; only a line starting
  // exactly with PATH= counts.
  const std::size_t lineStart = fileBytes.find_last_of('\n');
  std::string_view line = lineStart == std::string_view::npos ? fileBytes : fileBytes.substr(lineStart + 1);
  if (line.substr(0, kPathKey.size()) != kPathKey) return {};
  line.remove_prefix(kPathKey.size());
  std::string path;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A '%' not followed by two hex digits is kept literally; hex digits may be upper or lower
    // case.
    if (line[i] == '%' && i + 2 < line.size() && HexDigit(line[i + 1]) >= 0 && HexDigit(line[i + 2]) >= 0) {
      path += static_cast<char>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
      i += 2;
    } else {
      path += line[i];
    }
  }
  return path;
}

// --- The folder --------------------------------------------------------------------

std::vector<OrphanCopy> ClaimOrphanCopies(const std::string& folder, std::size_t most, std::size_t* older) {
  if (older != nullptr) *older = 0;
  std::vector<std::string> copies, locks, temporaries;
  std::error_code ec;
  // A folder that cannot be listed, or an error partway through, ends the scan with what was
  // gathered so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsRegularFile(it->path())) continue;
    if (!TemporaryOwner(name).empty())
      temporaries.push_back(name);
    else if (EndsWith(name, kCopyExtension) && name.size() > kCopyExtension.size())
      copies.push_back(name.substr(0, name.size() - kCopyExtension.size()));
    else if (EndsWith(name, kLockExtension) && name.size() > kLockExtension.size())
      locks.push_back(name.substr(0, name.size() - kLockExtension.size()));
  }

  // What an interrupted write left behind; the copy it was replacing is whole.
  for (const std::string& name : temporaries) {
    // A temporary goes only when its owner's lock can be taken; that lock is let go at the end of
    // the statement.
    const std::string owner = TemporaryOwner(name);
    if (std::optional<RecoveryLock> lock = RecoveryLock::TryTake(RecoveryLockPath(folder, owner)))
      ::unlink((fs::path(folder) / name).c_str());
  }
  // Windows that ended without a copy, or were killed before writing one.
  std::sort(copies.begin(), copies.end());
  for (const std::string& id : locks) {
    if (std::binary_search(copies.begin(), copies.end(), id)) continue;
    if (std::optional<RecoveryLock> lock = RecoveryLock::TryTake(RecoveryLockPath(folder, id)))
      lock->RemoveAndRelease();
  }

  // Newest first, by the times alone: a copy is opened (its lock) only when
  // it is one of those claimed, and the lock of one left for later is let go
  // at once.
  std::vector<std::pair<std::int64_t, std::string>> byAge;
  byAge.reserve(copies.size());
  for (const std::string& id : copies) byAge.push_back({ModifiedNs(RecoveryCopyPath(folder, id)), id});
  // Newest modification time first; equal times fall back to ascending id, so the order is fixed.
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::vector<OrphanCopy> orphans;
  for (const auto& [modified, id] : byAge) {
    std::optional<RecoveryLock> lock = RecoveryLock::TryTake(RecoveryLockPath(folder, id));
    if (!lock) continue;  // its window runs
    // Past `most`, ended windows are only counted; their lock drops at the end of the iteration,
    // so at most one extra descriptor is open.
    if (orphans.size() >= most) {
      if (older != nullptr) ++*older;
      continue;
    }
    orphans.push_back(OrphanCopy{RecoveryCopyPath(folder, id), std::move(*lock), modified});
  }
  return orphans;
}

void DiscardCopy(OrphanCopy& orphan) {
  ::unlink(orphan.CopyPath.c_str());
  orphan.Lock.RemoveAndRelease();
}

std::string SetCopyAside(OrphanCopy& orphan) {
  const std::string aside = orphan.CopyPath + std::string(kAsideExtension);
  // On a failed rename the lock stays held in the orphan and the copy keeps its name.
  if (::rename(orphan.CopyPath.c_str(), aside.c_str()) != 0) return {};
  orphan.Lock.RemoveAndRelease();
  return aside;
}

}  // namespace vt
