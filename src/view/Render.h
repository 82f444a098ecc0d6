#pragma once
// Drawing the figure from its tables: point names, the one drawing entry
// point DrawObject with its colour codes, all objects in their layer order
// (or the still or moving part of a drag frame), the stored traces, and the
// whole picture over them. Nothing here evaluates the figure: callers bring
// it up to date first.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "view/DragFrame.h"
#include "view/RenderOptions.h"

namespace vt {

// Colour codes of DrawObject.
inline constexpr int kDrawOwnColor = 0;       // a Color 0 object is painted in the background
inline constexpr int kDrawNewPoint = 7;       // a Color 0 object is drawn black
inline constexpr int kDrawLocus = 10;         // in LocusColor; name erased at the previous position
inline constexpr int kDrawErase = 20;         // in the background; name erased at the previous position

// Writes (code 1..7; higher codes write in the background colour) or erases
// (code 0) the name of point `ref`, its top-left corner at the point, taken
// from PrevPoints when `previous` is set. Nothing is written for a point that
// does not exist or lies outside the visible area; with NotChrDisp on, names
// are not written where the context lets the option hide them.
void DrawPointLabel(const DrawContext& ctx, const Figure& fig, ObjRef ref, int code, bool previous);

// Draws point, line or circle `ref` from a copy of its row with the colour
// chosen by `code` (see the constants above); points also write or erase
// their name. Other kinds, and rows outside the tables, draw nothing.
void DrawObject(const DrawContext& ctx, const Figure& fig, ObjRef ref, int code);

enum class RowPart { All, Still, Moving };

// Point marks, then lines, then circles, each in table order (objects of
// Color 0 skipped), then the names of the points (outlined in the background
// colour, coinciding ones set side by side), then the marks of shape 10 and
// above on top.
void DrawAllObjects(const DrawContext& ctx, const Figure& fig);
// The same for the rows of one part of a drag frame: the rows its closure
// moves, or the others (every row for All). The frame's point marks are
// drawn in place of those points' own shape and colour. Without a frame,
// or a frame without a closure, every row is drawn and none moves.
void DrawObjectsPart(const DrawContext& ctx, const Figure& fig, const DragFrame* frame, RowPart part);

// Row counts of the three trace tables.
struct TraceCount {
  std::size_t Points = 0, Lines = 0, Circles = 0;
};

// The stored locus traces as the view reads them: copies of rows, each
// already in its locus colour. Rows are only ever appended, so a drawing of
// the first rows stays valid while Generation stays the same.
struct TraceRows {
  std::span<const PointObj> Points;
  std::span<const LineObj> Lines;
  std::span<const CircleObj> Circles;
  std::uint64_t Generation = 0;
  // Where each recorded step after the first starts, in increasing order.
  std::span<const TraceCount> StepStarts;
};

// Draws the trace rows from `from` on, step by step: each step's points,
// then its lines, then its circles. `from` is a count that an earlier
// drawing reached at the end of a step.
void DrawTraceRows(const DrawContext& ctx, const TraceRows& rows, TraceCount from = {});

// Layers drawn by modules outside this one: the number list over the
// objects, and the stored locus traces under them (Traces when given, else
// Loci). An empty layer draws nothing.
struct OverlayLayers {
  std::function<void(const DrawContext&)> NumberList;
  std::function<void(const DrawContext&)> Loci;
  std::function<TraceRows()> Traces;
};

// Clear, grid and axes when shown.
void DrawBackground(const DrawContext& ctx);

// The picture of the figure as it stands, drawn whole on any surface: clear,
// grid and axes when shown, the traces, all objects (with the marks of a
// drag frame when one is given), the number list.
void DrawWholeScene(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays = {},
                    const DragFrame* frame = nullptr);

}  // namespace vt
