#pragma once
// The picture of the figure on a surface, as the window shows it: drawn
// whole after any change, or, for a drag step, from the value the step
// returned (on a surface with retained pictures only the rows that move are
// drawn again). Nothing here evaluates the figure: the caller evaluates
// first and then draws.
#include "view/DragFrame.h"
#include "view/Render.h"

namespace vt {

// The picture of the figure as it stands: clear, grid and axes when shown,
// the traces, all objects, the number list. Also how a retained drawing can
// be rebuilt from the tables at any time. The figure may have changed in any
// way since the last frame, so a retained still picture is forgotten.
void DrawScene(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays = {});

// The frame after a drag step that returned `frame`: the same picture as
// DrawWholeScene with that frame, with the moved points' marks; on a surface
// with layers the rows that do not move come from the retained pictures.
void DrawDragFrame(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays, const DragFrame& frame);

}  // namespace vt
