#pragma once
// Figure files linked from web pages: which addresses are worth fetching,
// whether a fetched text is a figure file, the name it is shown under, and a
// capped read of a local file. No toolkit and no network here; the browser
// window does the fetching and calls these on what arrived.
#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

// A figure file is small text; anything larger is refused unread.
inline constexpr std::size_t kFigureLinkMaxBytes = 4 * 1024 * 1024;
// How long one fetch may take altogether, in milliseconds.
inline constexpr int kFigureLinkTimeoutMs = 15000;

// Addresses ending in "gif", "jpg" or "bmp" (any case) are pictures and are
// never fetched for the test.
bool IsPictureAddress(std::string_view address);

// True when `text` is a figure file as far as its first lines show: the first
// line starts with a positive step count n and each of the next n lines holds
// a double quote and is followed by more text. Lines end in CR LF, LF or a
// lone CR.
bool checkIsQX4File(std::string_view text);

// What the start of a download already tells: true once the first line is
// complete and does not begin with a positive number, so the rest need not
// be fetched. An incomplete first line tells nothing yet (false).
bool CannotBeFigureFile(std::string_view prefix);

// The file name a fetched figure is shown under: the last part of the
// address's path, without query or fragment, with %XX escapes decoded.
// "figure.qx4" when the path names no file.
std::string FetchedFileName(std::string_view address);

enum class CappedReadResult { Ok, TooLarge, Failed };
// Reads the regular file at `path` into `bytes`, refusing files over
// `maxBytes`. On failure `bytes` is left empty.
CappedReadResult ReadFileCapped(const std::string& path, std::size_t maxBytes, std::string& bytes);

}  // namespace vt
