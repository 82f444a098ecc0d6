#pragma once
// The item stream of a figure file. Up to the trailer a figure file is read
// as a sequence of items, where a comma and a line end both separate items;
// the trailer after it is read line by line. Every typed read checks its item
// and throws FigureFormatError with the line it came from.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Figure.h"
#include "model/TextHelpers.h"

namespace vt {

struct FigureFormatError {
  int line = 0;            // 1-based; one past the last line at the end of the file
  std::string message;     // what is wrong, for the user (Japanese)
  bool endOfFile = false;  // the file ended before the item that was needed
};


class FigureItemStream {
 public:
  explicit FigureItemStream(std::span<const std::string_view> lines) : lines_(lines) {}

  // A decimal integer within the 16-bit range.
  i16 ReadInteger();
  // An integer 0..32767: a count of rows or steps.
  i16 ReadCount();
  // A decimal number with optional sign, point and exponent; finite.
  double ReadReal();
  // A text in double quotes; whatever follows the closing quote up to the
  // next comma is skipped, as older files may hold a quote inside a name.
  std::string ReadText();

  // True when every line has been consumed.
  bool AtEnd() const { return line_ >= lines_.size(); }
  // The 1-based line where the next item starts.
  int LineNumber() const { return static_cast<int>(line_) + 1; }
  // The lines after the last item read: the rest of the current line when
  // that item ended with a comma, then every later line.
  std::vector<std::string_view> RemainingLines() const;

 private:
  struct Item {
    std::string_view text;
    bool quoted = false;
    int line = 0;
  };
  Item NextItem();

  std::span<const std::string_view> lines_;
  std::size_t line_ = 0;    // index of the current line
  std::size_t column_ = 0;  // byte offset of the next item in the current line
};

}  // namespace vt
