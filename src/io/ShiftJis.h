#pragma once
// Conversion between internal UTF-8 and the Japanese ANSI code page
// (Shift-JIS, code page 932) of figure and settings files. All file text
// passes through here and nowhere else.
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// nullopt when the text holds a character that code page 932 cannot hold
// (or, for the reverse direction, bytes that are not valid code page 932).
std::optional<std::string> Utf8ToCp932(std::string_view utf8);
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

}  // namespace vt
