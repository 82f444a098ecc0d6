#pragma once
// Text that may go into an XML 1.0 document: valid UTF-8 holding only the
// characters XML allows (tab, line feed, carriage return, U+0020..U+D7FF,
// U+E000..U+FFFD, U+10000..U+10FFFF). Names of a figure may hold anything a
// file gave them; whatever writes XML passes them through here first.
#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

// The code point that starts at `pos`, moving `pos` past it. A malformed or
// overlong sequence, or an encoded surrogate, reads as U+FFFD and moves on by
// one byte. `pos` must lie before the end.
char32_t ReadCodePoint(std::string_view text, std::size_t& pos);

// True for the characters XML 1.0 allows in a document.
constexpr bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The text with every character XML forbids left out and every malformed
// UTF-8 byte replaced by U+FFFD. Text that is already fit comes back as is.
std::string XmlSafeText(std::string_view text);

// True when `text` is valid UTF-8 made of XML characters only.
bool IsXmlSafeText(std::string_view text);

}  // namespace vt
