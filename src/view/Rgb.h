#pragma once
// An opaque RGB colour and its 32-bit platform value (red + 256 * green +
// 65536 * blue), the form in which settings store colours.
#include <cstdint>

namespace vt {

struct Rgb {
  std::uint8_t R = 0, G = 0, B = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb RgbFromValue(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
          static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

constexpr std::uint32_t RgbValue(Rgb c) {
  return static_cast<std::uint32_t>(c.R) | (static_cast<std::uint32_t>(c.G) << 8) |
         (static_cast<std::uint32_t>(c.B) << 16);
}

}  // namespace vt
