#include "io/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "model/TextHelpers.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) {
  switch (error) {
    case ENOSPC: return "ディスクの空きが足りません";
    case EDQUOT: return "使用できる容量の上限に達しました";
    case EACCES:
    case EPERM: return "許可されていません";
    case EROFS: return "読み取り専用の場所です";
    case EFBIG: return "ファイルが大きすぎます";
    case EIO: return "入出力エラーです";
    case ENAMETOOLONG: return "名前が長すぎます";
    default: return std::strerror(error);
  }
}

FileStatus Failure(FileFault fault, std::string message) { return {fault, std::move(message)}; }

std::string Quoted(std::string_view path) { return "「" + std::string(path) + "」"; }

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

FileStatus ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      if (!FolderExists(path)) return Failure(FileFault::NotFound, "フォルダ" + Quoted(DirectoryPart(path)) + "が見つかりません。");
      return Failure(FileFault::NotFound, "ファイル" + Quoted(path) + "が見つかりません。");
    }
    return Failure(FileFault::Access, "ファイル" + Quoted(path) + "を開けません(" + Reason(error) + ")。");
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Failure(FileFault::Access, Quoted(path) + "は普通のファイルではないので,読み込めません。");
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
      return Failure(FileFault::Access, "ファイル" + Quoted(path) + "を読み込めません(" + Reason(error) + ")。");
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {};
}

FileStatus ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return Failure(FileFault::NotFound, "ファイル名がありません。");
  fs::path target(path);
  std::error_code ec;
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode))
    return Failure(FileFault::Access, Quoted(path) + "はフォルダなので,保存できません。");
  if (exists && !S_ISREG(old.st_mode))
    return Failure(FileFault::Access, Quoted(path) + "は普通のファイルではないので,保存できません。");
  // The permission bits decide, not access(): root may write anywhere, yet a
  // file marked read-only must still not be overwritten.
  if (exists && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0))
    return Failure(FileFault::ReadOnly, std::string(kReadOnlyMessage));
  if (!FolderExists(target.string()))
    return Failure(FileFault::NotFound, "フォルダ" + Quoted(DirectoryPart(path)) + "が見つからないので,保存できません。");

  const std::string keptNote = exists ? "前のファイルはそのまま残っています。" : "";
  auto failure = [&](int error) {
    return Failure(FileFault::Access, "ファイル" + Quoted(path) + "を保存できません(" + Reason(error) + ")。" + keptNote);
  };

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
