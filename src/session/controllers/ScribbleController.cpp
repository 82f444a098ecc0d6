/*
 * Draws freehand strokes straight onto the canvas in ModeScribble, leaving the figure untouched. A
 * left press plots a dot, each drag joins the last pixel to the new one, and releasing the left
 * button ends the stroke. Esc pops the mode and marks the figure changed, so the redraw wipes the
 * strokes.
 */
#include "session/controllers/ScribbleController.h"

#include <cmath>

namespace vt {

void ScribbleController::Start() {
  base_ = ctx_.Depth();
  if (!ctx_.Push(ModeScribble)) return;
  stroking_ = false;
  ctx_.services.MenuEnabledSet();
}

// The pixel under the mouse. Its trip through single-precision world
// coordinates may land a hair off the pixel, which would plot the neighbour.
PixelPoint ScribbleController::PixelAt(MousePoint at) const {
  const PixelPoint p = WorldToPixel(ctx_.view, at.X, at.Y);
  // Rounding snaps the point to the nearest pixel, so 12.9996 becomes 13 rather than landing on
  // pixel 12.
  return {std::round(p.X), std::round(p.Y)};
}

void ScribbleController::Press(int button, MousePoint at) {
  if ((button & ButtonLeft) == 0) return;
  const PixelPoint p = PixelAt(at);
  const int width = ctx_.settings.DrawWidth;
  ctx_.host.Draw([&](Canvas& canvas) { canvas.Dot(p, Rgb{0, 0, 0}, width); });
  stroking_ = true;
  strokeEnd_ = p;
}

void ScribbleController::Drag(MousePoint at) {
  // Drags without a left press first, or after release, draw nothing.
  if (!stroking_) return;
  const PixelPoint p = PixelAt(at);
  const PixelPoint from = strokeEnd_;
  const int width = ctx_.settings.DrawWidth;
  ctx_.host.Draw([&](Canvas& canvas) { canvas.Line(from, p, Rgb{0, 0, 0}, width, LineStyle::Solid); });
  strokeEnd_ = p;
}

void ScribbleController::Release(int button) {
  if ((button & ButtonLeft) != 0) stroking_ = false;
}

void ScribbleController::Key(int keyCode) {
  if (keyCode != KeyEscape) return;
  stroking_ = false;
  ctx_.PopTo(base_);
  ctx_.StatusChanged();
  // Marking the figure changed forces a redraw from the tables, which erases everything scribbled.
  ctx_.FigureChanged();
}

}  // namespace vt
