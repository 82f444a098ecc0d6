#include "view/Canvas.h"

namespace vt {

double Canvas::TextWidth(std::string_view text, double fontSize) const {
  const double em = fontSize * kPixelsPerPoint;
  double width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Characters of three or more UTF-8 bytes are the wide ones (kana, kanji,
    // full-width forms); ASCII and the Latin and Greek letters are narrow.
    const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    width += bytes >= 3 ? em : em / 2;
    i += bytes;
  }
  return width;
}

}  // namespace vt
