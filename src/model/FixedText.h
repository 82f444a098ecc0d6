#pragma once
// A fixed-width text field of a table row (names, formulas, codes).
//
// The field holds at most Width characters; a longer text is cut. It is kept
// without its trailing blanks, which is how every reader of a blank-padded
// field sees it. The storage is inline so that rows stay trivially copyable
// and a snapshot of a table is a plain memory copy.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Utf8.h"

namespace vt {

template <int Width>
class FixedText {
 public:
  static constexpr int kWidth = Width;

  constexpr FixedText() = default;
  FixedText(std::string_view text) { assign(text); }  // NOLINT: implicit by design
  FixedText(const char* text) { assign(text); }       // NOLINT: implicit by design

  void assign(std::string_view text) {
    const std::string_view kept = TrimTrailingBlanks(LeftChars(text, Width));
    size_ = static_cast<std::uint16_t>(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) bytes_[i] = kept[i];
  }
  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  FixedText& operator=(const char* text) {
    assign(text);
    return *this;
  }

  std::string_view view() const { return {bytes_.data(), size_}; }
  std::string str() const { return std::string(view()); }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

 private:
  // A code point takes at most four bytes in UTF-8.
  std::array<char, static_cast<std::size_t>(Width) * 4> bytes_{};
  std::uint16_t size_ = 0;
};

}  // namespace vt
