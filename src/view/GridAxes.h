#pragma once
// The coordinate grid (a thin dotted line at every integer coordinate of the
// visible area) and the two solid axes through the origin.
#include "view/RenderOptions.h"

namespace vt {

// Grid lines are never drawn closer together than this many pixels.
inline constexpr double kMinGridSpacingPixels = 4;

// Draws grid and axes in AxisColor when axissw is on, or the very same lines
// in the background colour when it is off, which erases them. The grid is
// drawn one pixel thin whatever the line width (the axes take the line
// width). Zoomed out until the lines would come closer than
// kMinGridSpacingPixels, only those at multiples of 2, 5, 10, 20, ... units
// are drawn, so the grid never turns into a wash and the work stays bounded
// by the size of the drawing area.
void axis(const DrawContext& ctx);

}  // namespace vt
