#pragma once
// Drawing the figure: point names, the one drawing entry point DrawObject
// with its colour codes, all objects in their layer order, and the full
// redraw that every command runs after it changes the figure or the view.
#include <functional>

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
// are not written in the standard, deform and computing modes.
void DrawPointLabel(const DrawContext& ctx, const Figure& fig, ObjRef ref, int code, bool previous);

// Draws point, line or circle `ref` from a copy of its row with the colour
// chosen by `code` (see the constants above); points also write or erase
// their name. Other kinds, and rows outside the tables, draw nothing.
void DrawObject(const DrawContext& ctx, const Figure& fig, ObjRef ref, int code);

// Points, then lines, then circles, each in table order (objects of Color 0
// skipped), then the points of shape 10 and above on top.
void DrawAllObjects(const DrawContext& ctx, const Figure& fig);

// Layers drawn over the objects by modules outside this one: the number list
// and the stored locus traces. An empty layer draws nothing.
struct OverlayLayers {
  std::function<void(const DrawContext&)> NumberList;
  std::function<void(const DrawContext&)> Loci;
};

// The picture of the figure as it stands, without recomputing anything:
// clear, grid and axes when shown, all objects, the number list, the traces.
// Also how a retained drawing can be rebuilt from the tables at any time.
void DrawScene(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays = {});

// The full redraw: clear, grid and axes, FullRecompute (every step evaluated
// again, then the snapshot), all objects, the number list and the traces.
// The caller runs UpdateStatus afterwards.
void RedrawAll(const DrawContext& ctx, Figure& fig, const OverlayLayers& overlays = {});

}  // namespace vt
