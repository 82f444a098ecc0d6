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

// The diameter in pixels of the dot marks (shapes 0 and 10..17) at line
// width 1: five pixels of a 96-dpi screen, so that a projected figure shows
// its points. Each pixel of line width beyond 1 adds two, so that the dot
// stays wider than the lines through it.
inline constexpr double kDotMarkDiameter = 5;
constexpr double DotMarkDiameter(double lineWidth) {
  return kDotMarkDiameter + 2 * ((lineWidth > 1 ? lineWidth : 1) - 1);
}

// Points and circles this far from the origin (world units) are not drawn.
inline constexpr double kDrawLimit = 1000;

}  // namespace vt
