#pragma once
// The box around everything a redraw shows of the figure: point marks with
// their names, segments and circles whole, and the defining points of lines
// and half-lines (which themselves reach beyond any box).
#include <optional>
#include <string_view>

#include "view/Clip.h"
#include "view/RenderOptions.h"

namespace vt {

// Nothing beyond this distance from the axes is taken into a box: points and
// circles farther out are not drawn at all, and a segment to such a point is
// cut here.
inline constexpr double kBoundsLimit = 1000;

// The box in world units; nothing when no object is shown. `view` gives the
// pixel sizes of marks and names (fixed in pixels) in world units.
std::optional<WorldBox> FigureBounds(const Figure& fig, const ViewState& view, const RenderOptions& options);

// A generous width of a text in pixels at a font size in points: full-width
// characters take an em, others about half of one.
double EstimatedTextWidth(std::string_view utf8, double fontSize);
// The height of one line of text in pixels.
double EstimatedTextHeight(double fontSize);

}  // namespace vt
