#include "io/SafeReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace vt {
namespace {

std::string Failure(const char* step, int error) {
  return std::string(step) + ": " + std::strerror(error);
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

// Opens a new file next to the target under a name nobody else uses.
// O_EXCL keeps us from writing through a file or link that already exists;
// the mode 0666 is narrowed by the process's umask as for any new file.
int CreateTemporary(const std::filesystem::path& target, std::string& name) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 20; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%ld.%08x.tmp", static_cast<long>(::getpid()),
                  static_cast<unsigned>(random()));
    std::string leaf(1, '.');
    leaf += target.filename().string();
    leaf += suffix;
    const std::filesystem::path candidate = target.parent_path() / leaf;
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      name = candidate.string();
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
}

// Makes the rename itself durable; a folder that cannot be synced (some
// file systems refuse) does not make the write fail, the data is on disk.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileWriteResult ReplaceFileContents(const std::string& target, std::string_view bytes) {
  const std::filesystem::path path(target);
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  // Renaming needs no write permission on the file itself, so a file the
  // user made read-only would be replaced without this check.
  if (exists && S_ISREG(old.st_mode) && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return {false, "ファイルが読み取り専用です"};

  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return {false, Failure("一時ファイルを作れません", errno)};

  auto giveUp = [&](const char* step, int error) {
    ::unlink(temporary.c_str());
    return FileWriteResult{false, Failure(step, error)};
  };

  if (exists && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  if (!WriteAll(fd, bytes)) {
    const int error = errno;
    ::close(fd);
    return giveUp("書き込みに失敗しました", error);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return giveUp("ディスクへの書き出しに失敗しました", error);
  }
  if (::close(fd) != 0) return giveUp("ファイルを閉じられません", errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return giveUp("ファイルを置き換えられません", errno);
  SyncFolder(path.parent_path());
  return {};
}

}  // namespace vt
