#pragma once
// Field cutting and path splitting shared by expressions, labels, files and
// settings. Positions count characters, not bytes.
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The n-th field (n >= 1) of `text` cut at any of the characters in
// `delimiters`. Only delimiters within the first 99 characters of the rest of
// the text are seen, so a later cut is missed.
std::string GetField(std::string_view text, std::string_view delimiters, int n);

// The lines of a text cut at CR LF, LF or a lone CR; a final line end does
// not start another line.
std::vector<std::string_view> SplitLines(std::string_view text);

// The folder part of a path with its final separator (":", "\" or "/"), or "".
std::string DirectoryPart(std::string_view path);
// The rest of the path after DirectoryPart.
std::string FileNamePart(std::string_view path);
// True when `path` names an existing regular file (the name compared without
// regard to case, as a directory listing would match it).
bool FileExists(std::string_view path);

}  // namespace vt
