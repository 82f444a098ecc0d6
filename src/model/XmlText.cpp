/*
 * Decodes UTF-8 strictly with ReadCodePoint and re-encodes with AppendUtf8. IsXmlSafeText checks a
 * text in one pass, and XmlSafeText rebuilds the text only when that check fails, dropping the
 * characters XML does not allow. A malformed sequence decodes as U+FFFD and is skipped one byte at
 * a time, so each bad byte becomes one replacement character.
 */
#include "model/XmlText.h"

namespace vt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// True when the bytes at `pos` are the well-formed UTF-8 sequence of `c`.
bool Encodes(std::string_view text, std::size_t pos, char32_t c) {
  std::string expected;
  // Comparing with the shortest encoding rejects overlong forms: E0 80 80 decodes to 0, whose
  // encoding is a single byte, so the bytes do not match.
  AppendUtf8(expected, c);
  return text.substr(pos, expected.size()) == expected;
}

}  // namespace

char32_t ReadCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07;
  } else {
    ++pos;
    return kReplacement;
  }
  // A sequence cut off by the end of the text fails here, before any byte past the end is read.
  if (pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF do not encode c.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF || !Encodes(text, pos, c)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return c;
}

std::string XmlSafeText(std::string_view text) {
  if (IsXmlSafeText(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = ReadCodePoint(text, pos);
    // U+FFFD is an XML character, so replacements for bad bytes are kept, while forbidden
    // characters such as U+0001 are dropped.
    if (IsXmlChar(c)) AppendUtf8(out, c);
  }
  return out;
}

bool IsXmlSafeText(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = ReadCodePoint(text, pos);
    if (!IsXmlChar(c)) return false;
    // A replacement character that the text does not spell out stands for a bad byte.
    if (c == kReplacement && !Encodes(text, start, c)) return false;
  }
  return true;
}

}  // namespace vt
