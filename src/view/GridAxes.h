#pragma once
// The coordinate grid (a dotted line at every integer coordinate of the
// visible area) and the two solid axes through the origin.
#include "view/RenderOptions.h"

namespace vt {

// Draws grid and axes in AxisColor when axissw is on, or the very same lines
// in the background colour when it is off, which erases them. Once the grid
// lines come closer than a pixel (far zoomed out) one line per pixel row or
// column covers the same pixels, so the work stays bounded by the size of the
// drawing area.
void axis(const DrawContext& ctx);

}  // namespace vt
