#pragma once
// Framing the view on an opened figure, so that the whole figure is visible
// however far from the origin or however large it was drawn.
#include <optional>

#include "model/Figure.h"
#include "view/Clip.h"
#include "view/ViewState.h"

namespace vt {

// The box around what the figure draws: its existing points, the two
// defining points of its existing lines (the ends of a segment) and its
// existing circles. nullopt when nothing exists (or no coordinate is a
// finite number).
std::optional<WorldBox> DrawnBox(const Figure& fig);

// Frames `view` (whose drawing area SetScreen has set) on `fig`: the
// standard view (standard scale, origin in the centre) when it shows the
// whole figure with a margin; otherwise the figure's centre in the middle, at
// the standard scale or, for a figure larger than that shows, at the scale
// that fits it. A figure with nothing drawn leaves the view as it is. Never
// zooms in beyond the standard scale, so that small figures keep their size.
void FrameFigure(ViewState& view, const Figure& fig);

}  // namespace vt
