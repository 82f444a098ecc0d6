#include "io/FileBytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "io/SystemErrorText.h"
#include "model/TextHelpers.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

FileStatus Failure(FileFault fault, std::string message, std::string reason) {
  return {fault, std::move(message), std::move(reason)};
}

std::string Quoted(std::string_view path) { return "「" + std::string(path) + "」"; }

// "4 MB" for whole megabytes, else the bytes.
std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMegabyte = 1024 * 1024;
  if (bytes >= kMegabyte && bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " バイト";
}

bool FolderExists(const std::string& path) {
  const std::string dir = DirectoryPart(path);
  std::error_code ec;
  return dir.empty() || fs::is_directory(fs::path(dir), ec);
}

// Closes a descriptor and removes the temporary file unless released.
class TemporaryFile {
 public:
  TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Closes the descriptor; false (with errno) when the close reports an error.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Release() { path_.clear(); }

 private:
  int fd_;
  std::string path_;
};

// Creates a new temporary file beside `target`. The name is unique within
// this process and O_EXCL keeps it from ever touching an existing file.
int CreateTemporary(const fs::path& target, std::string& tempPath) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(1, '.');
    name += target.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(++counter);
    name += ".tmp";
    tempPath = (target.parent_path() / name).string();
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Where a chain of symbolic links ends: `path` is replaced by the name the
// save has to write (the path itself when it is no link).
enum class LinkEnd { Found, Loop, Unreadable };

LinkEnd FollowLinks(fs::path& path) {
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return LinkEnd::Found;
    std::error_code ec;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return LinkEnd::Unreadable;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return LinkEnd::Loop;
}

// The names CreateTemporary gives: "." + file name + "." + process id + "-" +
// counter + ".tmp". Returns the process id, or 0 for any other name.
long TemporaryOwner(std::string_view name) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() < 8 || name.front() != '.' || !name.ends_with(kSuffix)) return 0;
  name.remove_suffix(kSuffix.size());
  const std::size_t dash = name.rfind('-');
  if (dash == std::string_view::npos || dash + 1 == name.size()) return 0;
  for (char c : name.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  const std::size_t dot = name.rfind('.', dash);
  if (dot == std::string_view::npos || dot < 2 || dot + 1 == dash) return 0;
  long pid = 0;
  for (char c : name.substr(dot + 1, dash - dot - 1)) {
    if (c < '0' || c > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// A temporary file of a save that never finished (the program was killed
// part-way, by the file-size limit for instance) is removed by the next save
// in its folder. Only names of our own form are touched, only regular files
// of this user, only when no process of that id runs any more, and only
// when the file has not changed for a while: a save from another computer
// into a shared folder is never taken for an abandoned one.
void RemoveAbandonedTemporaries(const fs::path& folder) {
  constexpr std::time_t kQuietSeconds = 120;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const long pid = TemporaryOwner(entry->d_name);
    if (pid <= 0) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || now - st.st_mtime < kQuietSeconds) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no
// reason to report the save as failed, the file is complete.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes) {
  bytes.clear();
  auto cannotOpen = [&](int error) {
    if (error == ENOENT || error == ENOTDIR) {
      if (!FolderExists(path)) return Failure(FileFault::NotFound, "フォルダ" + Quoted(DirectoryPart(path)) + "が見つかりません。",
                       "フォルダが見つかりません");
      return Failure(FileFault::NotFound, "ファイル" + Quoted(path) + "が見つかりません。", "ファイルが見つかりません");
    }
    return Failure(FileFault::Access, "ファイル" + Quoted(path) + "を開けません(" + SystemErrorText(error) + ")。",
                   SystemErrorText(error));
  };
  auto tooLarge = [&] {
    bytes.clear();
    bytes.shrink_to_fit();
    return Failure(FileFault::TooLarge,
                   "ファイル" + Quoted(path) + "は大きすぎる (" + SizeText(maxBytes) + " を超える) ので,読み込めません。",
                   "ファイルが大きすぎます");
  };
  auto notRegular = [&] {
    return Failure(FileFault::Access, Quoted(path) + "は普通のファイルではないので,読み込めません。",
                   "普通のファイルではありません");
  };
  // The type is looked at before the open, so that a device is never
  // opened at all, and again on the open descriptor, in case the name was
  // replaced in between. O_NONBLOCK keeps the open of a pipe from waiting
  // for a writer and makes a regular-looking file whose read would wait
  // (a kernel message queue, say) fail at once instead.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return cannotOpen(errno);
  if (!S_ISREG(st.st_mode)) return notRegular();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return cannotOpen(errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return notRegular();
  }
  if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return tooLarge();
  }
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      bytes.clear();
      return Failure(FileFault::Access, "ファイル" + Quoted(path) + "を読み込めません(" + SystemErrorText(error) + ")。",
                     SystemErrorText(error));
    }
    // The file may grow while it is read.
    if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
      ::close(fd);
      return tooLarge();
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {};
}

FileStatus ReplaceFileAtomically(const std::string& path, std::string_view bytes, LinkAtPath links) {
  if (path.empty()) return Failure(FileFault::NotFound, "ファイル名がありません。", "ファイル名がありません");
  fs::path target(path);
  switch (links == LinkAtPath::Follow ? FollowLinks(target) : LinkEnd::Found) {
    case LinkEnd::Found: break;
    case LinkEnd::Loop:
      return Failure(FileFault::Access, Quoted(path) + "のシンボリックリンクが循環しているので,保存できません。",
                     SystemErrorText(ELOOP));
    case LinkEnd::Unreadable:
      return Failure(FileFault::Access, "シンボリックリンク" + Quoted(path) + "を読めないので,保存できません。",
                     "シンボリックリンクを読めません");
  }
  std::error_code ec;
  if (target != fs::path(path) && !target.parent_path().empty() && !fs::is_directory(target.parent_path(), ec))
    return Failure(FileFault::NotFound, "シンボリックリンク" + Quoted(path) + "の指すフォルダ" +
                                            Quoted(target.parent_path().string()) +
                                            "が見つからないので,保存できません。リンクはそのままです。",
                   "リンクの指すフォルダが見つかりません");

  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (links == LinkAtPath::Replace) {
    // Whatever stands at the name other than a folder or a file of ours
    // (a link, a pipe) is replaced, never opened or followed.
    exists = ::lstat(target.c_str(), &old) == 0;
    if (exists && !S_ISDIR(old.st_mode) && !S_ISREG(old.st_mode)) exists = false;
  }
  if (exists && S_ISDIR(old.st_mode))
    return Failure(FileFault::Access, Quoted(path) + "はフォルダなので,保存できません。", "同じ名前のフォルダがあります");
  if (exists && !S_ISREG(old.st_mode))
    return Failure(FileFault::Access, Quoted(path) + "は普通のファイルではないので,保存できません。",
                   "同じ名前の,普通のファイルではないものがあります");
  // The permission bits decide, not access(): root may write anywhere, yet a
  // file marked read-only must still not be overwritten.
  if (exists && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0))
    return Failure(FileFault::ReadOnly, std::string(kReadOnlyMessage), "読み取り専用のファイルがあります");
  if (!FolderExists(target.string()))
    return Failure(FileFault::NotFound, "フォルダ" + Quoted(DirectoryPart(path)) + "が見つからないので,保存できません。",
                   "フォルダが見つかりません");

  const std::string keptNote = exists ? "前のファイルはそのまま残っています。" : "";
  auto failure = [&](int error) {
    return Failure(FileFault::Access, "ファイル" + Quoted(path) + "を保存できません(" + SystemErrorText(error) + ")。" + keptNote,
                   SystemErrorText(error));
  };

  RemoveAbandonedTemporaries(target.parent_path());
  std::string tempPath;
  const int fd = CreateTemporary(target, tempPath);
  if (fd < 0) return failure(errno);
  TemporaryFile temp(fd, tempPath);
  if (exists && ::fchmod(temp.fd(), old.st_mode & 07777) != 0) return failure(errno);
  if (!WriteAll(temp.fd(), bytes)) return failure(errno);
  if (::fsync(temp.fd()) != 0) return failure(errno);
  if (!temp.Close()) return failure(errno);
  if (::rename(temp.path().c_str(), target.c_str()) != 0) return failure(errno);
  temp.Release();
  SyncFolder(target.parent_path());
  return {};
}

}  // namespace vt
