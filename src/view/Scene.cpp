/*
 * Draws the scene, or a drag frame, through the canvas's layers when it has them, and otherwise
 * draws the whole picture.
 */
#include "view/Scene.h"

#include "view/LayeredFrame.h"

namespace vt {

void DrawScene(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays) {
  if (LayerSurface* layers = ctx.canvas.Layers()) DropStillPicture(*layers);
  DrawWholeScene(ctx, fig, overlays);
}

void DrawDragFrame(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays, const DragFrame& frame) {
  if (LayerSurface* layers = ctx.canvas.Layers()) {
    // When the layered drawing declines, the still picture is dropped and everything is drawn with
    // the frame.
    if (DrawLayeredFrame(ctx, fig, overlays, frame, *layers)) return;
    DropStillPicture(*layers);
  }
  DrawWholeScene(ctx, fig, overlays, &frame);
}

}  // namespace vt
