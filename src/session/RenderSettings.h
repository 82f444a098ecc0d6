#pragma once
// The drawing options as the option settings give them.
#include "model/Settings.h"
#include "view/RenderOptions.h"

namespace vt {

// The RGB of a stored colour; the button-face system colour becomes
// `buttonFace`, the colour the window system uses for it.
Rgb ColorOfValue(ColorValue value, Rgb buttonFace);

// The stored value of a colour chosen in the colour dialog.
inline ColorValue ColorValueOf(Rgb color) { return RgbColor(color.R, color.G, color.B); }

RenderOptions RenderOptionsFrom(const Settings& settings, Rgb buttonFace);

}  // namespace vt
