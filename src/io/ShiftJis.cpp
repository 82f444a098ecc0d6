#include "io/ShiftJis.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace vt {
namespace {

// The mapping of GNU libc's CP932 converter, built into the program so that
// every build reads and writes the same bytes: the browser build's C library
// knows no code page 932 (its Shift-JIS puts a wave dash at 0x8160 and lacks
// the NEC signs such as the circled numbers).
#include "io/Cp932Table.inc"

constexpr std::uint16_t kNoSingle = 0xFFFF;
constexpr std::uint8_t kNoRow = 0xFF;

// The next code point of strict UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF), or nullopt for a malformed or cut-off sequence.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0F, least = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (s.size() - i < length) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i += length;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsDropped(char32_t cp) {
  return std::any_of(std::begin(kCp932Dropped), std::end(kCp932Dropped),
                     [cp](const std::uint32_t(&range)[2]) { return cp >= range[0] && cp <= range[1]; });
}

}  // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> cp = NextCodePoint(utf8, i);
    if (!cp) return std::nullopt;
    if (*cp > 0xFFFF) {
      if (IsDropped(*cp)) continue;
      return std::nullopt;
    }
    const std::uint32_t key = static_cast<std::uint32_t>(*cp) << 16;
    const auto* it = std::lower_bound(std::begin(kCp932Encode), std::end(kCp932Encode), key);
    if (it == std::end(kCp932Encode) || (*it >> 16) != *cp) return std::nullopt;
    const unsigned code = *it & 0xFFFF;
    if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
  }
  return out;
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  out.reserve(cp932.size() + cp932.size() / 2);
  for (std::size_t i = 0; i < cp932.size();) {
    const unsigned char b = static_cast<unsigned char>(cp932[i]);
    if (kCp932Single[b] != kNoSingle) {
      AppendUtf8(out, kCp932Single[b]);
      ++i;
      continue;
    }
    const std::uint8_t row = kCp932LeadRow[b];
    if (row == kNoRow || i + 1 >= cp932.size()) return std::nullopt;
    const unsigned trail = static_cast<unsigned char>(cp932[i + 1]);
    if (trail < kCp932TrailFirst || trail - kCp932TrailFirst >= kCp932TrailCount) return std::nullopt;
    const std::uint16_t cp = kCp932Double[row][trail - kCp932TrailFirst];
    if (cp == 0) return std::nullopt;
    AppendUtf8(out, cp);
    i += 2;
  }
  return out;
}

}  // namespace vt
