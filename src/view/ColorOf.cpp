/*
 * Turns a colour index into RGB: 1 to 6 are red, green, blue and their pairs at one strength from
 * the options, and 8 to 15 come from a fixed table.
 */
#include "view/ColorOf.h"

#include <array>
#include <string>

namespace vt {
namespace {

// The upper half of the 16-colour text-mode palette.
constexpr std::array<Rgb, 8> kBrightPalette = {{
    {128, 128, 128}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255},
    {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
}};

std::uint8_t Strength(i16 colorStrength) {
  // 0 and anything above 255 both mean full strength: 300 gives 255, -5 gives 0, and 128 stays
  // 128.
  if (colorStrength == 0 || colorStrength > 255) return 255;
  if (colorStrength < 0) return 0;
  return static_cast<std::uint8_t>(colorStrength);
}

}  // namespace

Rgb ColorOf(int index, const RenderOptions& options, Notifier& notify) {
  const std::uint8_t s = Strength(options.ColorStrength);
  switch (index) {
    case 0: return options.BackColor;
    case 1: return {s, 0, 0};
    case 2: return {0, s, 0};
    case 3: return {s, s, 0};
    case 4: return {0, 0, s};
    case 5: return {s, 0, s};
    case 6: return {0, s, s};
    case 7: return {0, 0, 0};
    default: break;
  }
  // index - 8 is 0..7 here, so index 12 reads entry 4, pure red.
  if (index >= 8 && index <= 15) return kBrightPalette[static_cast<std::size_t>(index - 8)];
  notify.Message(std::to_string(index));
  return {0, 0, 0};
}

}  // namespace vt
