#pragma once
// The frames of a drag drawn from retained pictures: the rows that the drag
// cannot move are painted once into a still picture, the stored traces into
// a base picture that each frame only adds its new rows to, and every frame
// copies them and paints the moving rows over the copy.
#include "view/LayerSurface.h"
#include "view/Render.h"

namespace vt {

// The rows that move in the drag under way: the dependency closure, through
// the steps' inputs and outputs, of the dragged points (those that show a
// drag mark, shape 20 and above, or stand elsewhere than in the snapshot
// taken before the step). Only ever too large: a row it leaves out cannot
// change while the points move.
MovingRows MovingRowsOf(const Figure& fig);

// Draws the frame as DrawWholeScene would, from the surface's retained
// pictures, building or extending them where they no longer fit. When more
// than half of the rows move, only the traces' picture is used. False (and
// nothing drawn) when that leaves nothing to reuse, or when the overlays
// give traces only as a whole drawing.
bool DrawLayeredFrame(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays, LayerSurface& layers);

// Forgets the still picture: anything it shows may change from here on.
void DropStillPicture(LayerSurface& layers);

}  // namespace vt
