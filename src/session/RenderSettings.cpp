/*
 * Turns stored option settings into drawing options, resolving each stored colour to RGB against
 * the window system's button-face colour.
 */
#include "session/RenderSettings.h"

namespace vt {

Rgb ColorOfValue(ColorValue value, Rgb buttonFace) {
  if (value == kButtonFaceColor) return buttonFace;
  // Any other value keeps only its low 24 bits, so higher flag bits never reach the RGB.
  return RgbFromValue(static_cast<std::uint32_t>(value) & 0xFFFFFFu);
}

RenderOptions RenderOptionsFrom(const Settings& settings, Rgb buttonFace) {
  RenderOptions options;
  options.ColorStrength = settings.ColorStrength;
  options.NotChrDisp = settings.NotChrDisp;
  options.axissw = settings.axissw;
  options.AxisColor = ColorOfValue(settings.AxisColor, buttonFace);
  options.BackColor = ColorOfValue(settings.BackColor, buttonFace);
  options.DrawWidth = settings.DrawWidth;
  options.FontSize = settings.FontSize;
  return options;
}

}  // namespace vt
