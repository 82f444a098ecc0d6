#pragma once
// Drawing one row of the point, line or circle table, from a copy, in
// ColorOf(row.Color). Rows whose chk is 0 draw nothing; so do points beyond
// 1000 world units from an axis and circles of radius above 1000.
#include "view/RenderOptions.h"

namespace vt {

// A point's mark: its size is fixed in pixels (a = five pixels), so marks keep
// their size at every zoom.
void DrawPoint(const DrawContext& ctx, const PointObj& row);
// Lines, segments and half-lines; unbounded kinds reach 15 half-widths of the
// view from their defining point, then are cut to the visible area.
void DrawLine(const DrawContext& ctx, const LineObj& row);
void DrawCircle(const DrawContext& ctx, const CircleObj& row);

// The diameter in pixels of the dot mark (shape 0), so that it shows on
// every screen; a wider line width makes it wider.
inline constexpr double kDotMarkDiameter = 3;

// Points and circles this far from the origin (world units) are not drawn.
inline constexpr double kDrawLimit = 1000;

}  // namespace vt
