/*
 * Splits the lines of a figure file into items separated by commas or line ends, and converts each
 * item to an integer, count, real or quoted text. On any mismatch it throws FigureFormatError with
 * a Japanese message and the line the item came from. NextItem is the only thing that moves the
 * cursor: it steps column_ past the comma, or moves to the next line when no comma remains.
 * RemainingLines hands the unread text to the trailer reader.
 */
#include "io/FigureItemStream.h"

#include <charconv>

#include "model/NumberText.h"
#include "model/Utf8.h"

namespace vt {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The item as the user should see it in a message: short, in corner brackets.
std::string Shown(std::string_view text) {
  // At most 24 characters are shown, counted as characters rather than bytes, with an ellipsis
  // when the item is longer.
  constexpr std::size_t kShownChars = 24;
  std::string shown = "「";
  shown += LeftChars(text, kShownChars);
  if (CharCount(text) > kShownChars) shown += "…";
  shown += "」";
  return shown;
}

[[noreturn]] void Fail(int line, std::string message) {
  throw FigureFormatError{line, std::move(message), false};
}

}  // namespace

FigureItemStream::Item FigureItemStream::NextItem() {
  // Reading past the last line reports line count + 1 and sets endOfFile.
  if (AtEnd())
    throw FigureFormatError{static_cast<int>(lines_.size()) + 1, "ファイルが途中で終わっています。", true};
  const std::string_view rest = lines_[line_].substr(column_);
  Item item;
  item.line = LineNumber();

  std::size_t start = 0;
  while (start < rest.size() && IsBlank(rest[start])) ++start;
  std::size_t searchFrom = start;
  // A quoted item keeps its text as is, commas included; the comma search starts after the closing
  // quote, so anything between that quote and the comma is dropped.
  if (start < rest.size() && rest[start] == '"') {
    const std::size_t close = rest.find('"', start + 1);
    if (close == std::string_view::npos) Fail(item.line, "文字列を閉じる二重引用符 (\") がありません。");
    item.text = rest.substr(start + 1, close - start - 1);
    item.quoted = true;
    searchFrom = close + 1;
  }
  const std::size_t comma = rest.find(',', searchFrom);
  // An unquoted item runs to the comma, or to the end of the line when there is none, trimmed of
  // blanks.
  if (!item.quoted) item.text = TrimBlanks(rest.substr(start, comma == std::string_view::npos ? rest.npos : comma - start));
  if (comma == std::string_view::npos) {
    ++line_;
    column_ = 0;
  } else {
    // rest begins at column_, so the offset of the comma within rest is added to column_ to land
    // just past the comma.
    column_ += comma + 1;
  }
  return item;
}

i16 FigureItemStream::ReadInteger() {
  const Item item = NextItem();
  if (item.quoted) Fail(item.line, "整数のあるべき所に文字列 " + Shown(item.text) + " があります。");
  std::string_view digits = item.text;
  // from_chars rejects a leading '+', so one is stripped: "+12" reads as 12, while "++1" fails.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long long value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole item must be consumed; an out-of-range result is left to the range message below
  // instead of this one.
  if (digits.empty() || end != digits.data() + digits.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
    Fail(item.line, "整数のあるべき所に " + Shown(item.text) + " があります。");
  if (ec == std::errc::result_out_of_range || value < -32768 || value > 32767)
    Fail(item.line, "整数 " + Shown(item.text) + " が範囲 (-32768～32767) の外です。");
  return static_cast<i16>(value);
}

i16 FigureItemStream::ReadCount() {
  // The line is taken before the read, since ReadInteger may move on to the next line.
  const int line = LineNumber();
  const i16 value = ReadInteger();
  if (value < 0) Fail(line, "個数 " + Shown(std::to_string(value)) + " が負です。");
  return value;
}

double FigureItemStream::ReadReal() {
  const Item item = NextItem();
  if (item.quoted) Fail(item.line, "数値のあるべき所に文字列 " + Shown(item.text) + " があります。");
  const auto value = ParseNumber(item.text);
  if (!value) Fail(item.line, "数値のあるべき所に " + Shown(item.text) + " があります。");
  return *value;
}

std::string FigureItemStream::ReadText() {
  const Item item = NextItem();
  if (!item.quoted) Fail(item.line, "二重引用符で囲んだ文字列のあるべき所に " + Shown(item.text) + " があります。");
  return std::string(item.text);
}

std::vector<std::string_view> FigureItemStream::RemainingLines() const {
  std::vector<std::string_view> rest;
  if (AtEnd()) return rest;
  // What follows column_ on the current line comes first, then every later line.
  rest.push_back(lines_[line_].substr(column_));
  rest.insert(rest.end(), lines_.begin() + static_cast<std::ptrdiff_t>(line_) + 1, lines_.end());
  return rest;
}

}  // namespace vt
