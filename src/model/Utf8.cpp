/*
 * Walks UTF-8 text one code point at a time through CharLength, which every other routine here
 * builds on; a byte that cannot start a complete sequence counts as a one-byte character, so
 * counts and offsets always advance and stay within the text.
 */
#include "model/Utf8.h"

namespace vt {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length in bytes of the code point starting at s[i]; a stray continuation
// byte or a truncated sequence counts as a one-byte character.
std::size_t CharLength(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t n = 1;
  if (lead >= 0xF0) n = 4;
  else if (lead >= 0xE0) n = 3;
  else if (lead >= 0xC0) n = 2;
  // A lead byte whose sequence runs past the end, or is followed by a byte that is not a
  // continuation, counts alone; for the bytes C3 A9 the length is 2.
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 1;
  return n;
}

}  // namespace

std::size_t CharCount(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) ++count;
  return count;
}

std::size_t ByteOffsetOfChar(std::string_view s, std::size_t chars) {
  std::size_t i = 0;
  while (chars > 0 && i < s.size()) {
    i += CharLength(s, i);
    --chars;
  }
  return i;
}

std::string_view LeftChars(std::string_view s, std::size_t chars) {
  return s.substr(0, ByteOffsetOfChar(s, chars));
}

std::string_view RightChars(std::string_view s, std::size_t chars) {
  const std::size_t total = CharCount(s);
  if (chars >= total) return s;
  return s.substr(ByteOffsetOfChar(s, total - chars));
}

std::string_view MidChars(std::string_view s, std::size_t start, std::size_t count) {
  const std::size_t from = ByteOffsetOfChar(s, start);
  const std::string_view rest = s.substr(from);
  return rest.substr(0, ByteOffsetOfChar(rest, count));
}

std::string_view TrimTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view TrimLeadingBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

}  // namespace vt
