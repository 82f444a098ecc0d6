/*
 * Cuts text into fields and paths into folder and file name, counting positions in characters
 * through the Utf8 helpers so that no cut falls inside a code point; FileExists splits its path
 * with DirectoryPart and FileNamePart and then scans the folder listing.
 */
#include "model/TextHelpers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/Utf8.h"

namespace vt {
namespace {

// 1-based character position of the first occurrence of the character
// `needle` (one code point, as UTF-8) in `text`, 0 when absent.
std::size_t CharPosition(std::string_view text, std::string_view needle) {
  const std::size_t byte = text.find(needle);
  if (byte == std::string_view::npos) return 0;
  return CharCount(text.substr(0, byte)) + 1;
}

// Splits `set` into its single characters.
template <class F>
void ForEachChar(std::string_view set, F f) {
  std::size_t i = 0;
  while (i < set.size()) {
    // The byte offset of character index 1 is the length of the first character, at least one
    // byte, so the loop always advances, even over a malformed byte.
    const std::size_t next = ByteOffsetOfChar(set.substr(i), 1) + i;
    f(set.substr(i, next - i));
    i = next;
  }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Only ASCII letters are folded; every other byte must match exactly.
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

std::string GetField(std::string_view text, std::string_view delimiters, int n) {
  constexpr std::size_t kNotSeen = 100;
  while (true) {
    std::size_t pos = kNotSeen;
    ForEachChar(delimiters, [&](std::string_view c) {
      const std::size_t p = CharPosition(text, c);
      if (p > 0 && p < pos) pos = p;
    });
    if (pos == kNotSeen) pos = 0;
    // No delimiter is left: the rest is the wanted field only when n has counted down to 1, and a
    // field past the last one comes back empty.
    if (pos == 0) return n == 1 ? std::string(text) : std::string();
    if (n <= 1) return std::string(LeftChars(text, pos - 1));
    // For "a,b,c" and n = 2, pos is 2, the text becomes "b,c" and the next pass returns "b".
    text = text.substr(ByteOffsetOfChar(text, pos));
    --n;
  }
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string DirectoryPart(std::string_view path) {
  std::string_view s = path;
  while (true) {
    std::size_t p = 0;
    // Each pass cuts after the furthest of the separators' first occurrences until none remains (p
    // = 0 leaves the rest whole and ends the loop): "C:\dir\f.txt" becomes "dir\f.txt", then
    // "f.txt", giving "C:\dir\".
    for (std::string_view sep : {":", "\\", "/"}) p = std::max(p, CharPosition(s, sep));
    const std::string_view rest = s.substr(ByteOffsetOfChar(s, p));
    if (rest == s) break;
    s = rest;
  }
  return std::string(path.substr(0, path.size() - s.size()));
}

std::string FileNamePart(std::string_view path) {
  return std::string(path.substr(DirectoryPart(path).size()));
}

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string dir = DirectoryPart(path);
  const std::string name = FileNamePart(path);
  if (name.empty()) return false;
  // A path without a folder part is looked up in the current directory.
  const fs::path folder = dir.empty() ? fs::path(".") : fs::path(dir);
  // Errors go to ec instead of being thrown, so an unreadable folder ends the scan with false.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (EqualsIgnoringCase(it->path().filename().string(), name)) return true;
  }
  return false;
}

}  // namespace vt
