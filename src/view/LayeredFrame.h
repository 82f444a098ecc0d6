#pragma once
// The frames of a drag drawn from retained pictures: the rows that the drag
// cannot move are painted once into a still picture, the stored traces into
// a base picture that each frame only adds its new rows to, and every frame
// copies them and paints the moving rows over the copy. What moves is the
// drag frame's closure, as the step that made the frame evaluated it.
#include "view/DragFrame.h"
#include "view/LayerSurface.h"
#include "view/Render.h"

namespace vt {

// Draws the frame as DrawWholeScene would with the same drag frame, from the
// surface's retained pictures, building or extending them where they no
// longer fit. The still picture fits while the closure, the view, the
// options and the surface stay those it was drawn for: within one closure
// only its rows change. When more than half of the rows move, only the
// traces' picture is used. False (and nothing drawn) when the frame has no
// closure, when that leaves nothing to reuse, or when the overlays give
// traces only as a whole drawing.
bool DrawLayeredFrame(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays,
                      const DragFrame& frame, LayerSurface& layers);

// Forgets the still picture: anything it shows may change from here on.
void DropStillPicture(LayerSurface& layers);

}  // namespace vt
