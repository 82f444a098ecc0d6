#pragma once
// The traces that points, lines and circles leave while the figure is
// deformed with recording on: copies of their rows, each in its locus
// colour, kept in world coordinates so that every redraw draws them again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/Figure.h"
#include "view/DragFrame.h"
#include "view/Render.h"
#include "view/RenderOptions.h"

namespace vt {

// Rows one store keeps at most; a trace beyond it is dropped, so a very long
// drag keeps its first part and the figure stays usable.
inline constexpr std::size_t kLocusStoreLimit = 32767;
inline constexpr std::size_t kLocusStoreStart = 200;

// Marks of the dragged point by the sign of the locus variable.
inline constexpr i16 kShapeLocusPositive = 22, kShapeLocusNegative = 23, kShapeLocusZero = 20;
inline constexpr double kLocusZeroBand = 0.01;

struct LocusStore {
  std::vector<PointObj> Points;
  std::vector<LineObj> Lines;
  std::vector<CircleObj> Circles;
  // Changes whenever rows are taken away, so that a drawing of the first
  // rows can tell that it no longer shows this store.
  std::uint64_t Generation = 0;
  // The row counts at the start of each recorded step after the first: the
  // traces are drawn step by step, so that a drawing that only adds the
  // newest steps' rows paints them in the same order as a whole drawing.
  std::vector<TraceCount> StepStarts;
};

// Empties the three stores and gives each room for the starting amount again.
void ClearLoci(LocusStore& store);

// Records `row` of kind point, line or circle when it exists and has a locus
// colour; the copy is drawn in that colour. False when nothing was recorded.
bool TraceRow(LocusStore& store, const PointObj& row);
bool TraceRow(LocusStore& store, const LineObj& row);
bool TraceRow(LocusStore& store, const CircleObj& row);

// Records every point, line and circle that the change being propagated
// moves (chk not 2) at its place before the move, points named in `marks`
// with the mark's shape. Free points are left out: the moved ones are traced
// after their own move, with their drag marks.
void TraceMovingObjects(LocusStore& store, const Figure& fig, std::span<const PointMark> marks = {});

// Gives the dragged point `p` the mark of the sign of the figure's locus
// variable (above 0.01, below -0.01, or in between); nothing without one.
void SetLocusMarker(const Figure& fig, PointObj& p);

// Draws every stored point, then every line, then every circle; no names.
void DrawLoci(const DrawContext& ctx, const LocusStore& store);

// The stored rows as the view draws them.
TraceRows TraceRowsOf(const LocusStore& store);

}  // namespace vt
