#pragma once
// Character-counted text helpers. Internal text is UTF-8; every fixed-width
// field and every 1-based position of the text routines counts code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

// Number of code points in s (a malformed byte counts as one character).
std::size_t CharCount(std::string_view s);

// Byte offset of the code point with 0-based character index `chars`,
// or s.size() when the text is shorter.
std::size_t ByteOffsetOfChar(std::string_view s, std::size_t chars);

// The first `chars` characters of s.
std::string_view LeftChars(std::string_view s, std::size_t chars);
// The last `chars` characters of s.
std::string_view RightChars(std::string_view s, std::size_t chars);
// Characters [start, start + count) (0-based).
std::string_view MidChars(std::string_view s, std::size_t start, std::size_t count);

std::string_view TrimTrailingBlanks(std::string_view s);
std::string_view TrimLeadingBlanks(std::string_view s);

}  // namespace vt
