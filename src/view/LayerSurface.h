#pragma once
// Retained pictures of a raster surface, kept between the frames of a drag:
// the base (background, grid, axes and the stored traces) and the still
// picture (every row that the drag's closure does not reach). A frame is
// put together from copies of them and the few rows that move.
#include <cstdint>
#include <functional>

#include "view/Canvas.h"
#include "view/Render.h"

namespace vt {

enum class PictureLayer { Base, Still };

// What the retained pictures show, so that a frame can tell whether they
// still fit it. Kept by the surface; a surface that loses its pictures (a new
// size or pixel ratio) resets it.
struct LayerBook {
  bool BaseValid = false;
  std::uint64_t BaseKey = 0;     // view, options and size it was drawn for
  TraceCount BaseTraces;         // trace rows already on it
  std::uint64_t TraceGeneration = 0;
  bool StillValid = false;
  std::uint64_t StillKey = 0;    // view, options, size, the drag's closure and marks
  bool StillOverBase = false;    // transparent, laid over the base (traces shown)
};

class LayerSurface {
 public:
  virtual ~LayerSurface() = default;
  // Runs `draw` on a canvas over the layer, which is emptied first when
  // `fresh` is set: to transparent when `transparent`, else left for `draw`
  // to cover. The canvas has the frame's size and pixel ratio.
  virtual void PaintLayer(PictureLayer layer, bool fresh, bool transparent, const std::function<void(Canvas&)>& draw) = 0;
  // Puts the layer onto the frame: replacing every pixel, or over what the
  // frame shows (`over`, for a transparent layer).
  virtual void ShowLayer(PictureLayer layer, bool over) = 0;
  virtual LayerBook& Book() = 0;
};

}  // namespace vt
