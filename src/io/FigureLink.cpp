#include "io/FigureLink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

namespace vt {
namespace {

// The line at the start of `text` and the position just after its line end
// (CR LF, LF or CR); npos when the line has no end yet.
struct Line {
  std::string_view text;
  std::size_t next = std::string_view::npos;
};

Line FirstLine(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return {text};
  std::size_t next = end + 1;
  if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
  return {text.substr(0, end), next};
}

// The number at the start of a line (blanks before it allowed); 0 when the
// line does not start with digits.
long LeadingCount(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  long value = 0;
  bool any = false;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
    value = std::min(value * 10 + (line[i] - '0'), 1000000L);
    any = true;
    ++i;
  }
  return any ? value : 0;
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                    [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) ==
                                                std::toupper(static_cast<unsigned char>(b)); });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool IsPictureAddress(std::string_view address) {
  return EndsWithNoCase(address, "GIF") || EndsWithNoCase(address, "JPG") || EndsWithNoCase(address, "BMP");
}

bool checkIsQX4File(std::string_view text) {
  Line line = FirstLine(text);
  if (line.next == std::string_view::npos) return false;
  const long steps = LeadingCount(line.text);
  if (steps <= 0) return false;
  std::string_view rest = text.substr(line.next);
  for (long i = 0; i < steps; ++i) {
    line = FirstLine(rest);
    if (line.text.find('"') == std::string_view::npos) return false;
    // The step codes are followed by the rest of the file, never by its end.
    if (line.next == std::string_view::npos || line.next >= rest.size()) return false;
    rest.remove_prefix(line.next);
  }
  return true;
}

bool CannotBeFigureFile(std::string_view prefix) {
  const Line line = FirstLine(prefix);
  return line.next != std::string_view::npos && LeadingCount(line.text) <= 0;
}

std::string FetchedFileName(std::string_view address) {
  std::string_view path = address.substr(0, address.find_first_of("?#"));
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  std::string name;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 && HexValue(path[i + 2]) >= 0) {
      name += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
      i += 2;
    } else {
      name += path[i];
    }
  }
  // A decoded name must still be a plain file name.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
      name.find('\0') != std::string::npos)
    return "figure.qx4";
  return name;
}

CappedReadResult ReadFileCapped(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  // Opened without waiting, so that a named pipe cannot hold the read up
  // before the regular-file check turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return CappedReadResult::Failed;
  struct stat info{};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return CappedReadResult::Failed;
  }
  std::unique_ptr<std::FILE, FileCloser> file(fdopen(fd, "rb"));
  if (!file) {
    ::close(fd);
    return CappedReadResult::Failed;
  }
  if (static_cast<std::size_t>(info.st_size) > maxBytes) return CappedReadResult::TooLarge;
  std::string read;
  char buffer[16384];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    read.append(buffer, got);
    // The file may grow while it is read.
    if (read.size() > maxBytes) return CappedReadResult::TooLarge;
  }
  if (std::ferror(file.get())) return CappedReadResult::Failed;
  bytes = std::move(read);
  return CappedReadResult::Ok;
}

}  // namespace vt
