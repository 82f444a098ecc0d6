#pragma once
// The picture of the figure as it leaves the program (export, clipboard,
// print): the scene as the window shows it, drawn into a frame that is either
// the visible area or the box around the whole figure.
#include "view/Clip.h"
#include "view/Scene.h"

namespace vt {

// Everything needed to draw the figure as the window shows it, with any view.
struct ScenePicture {
  const Figure* figure = nullptr;
  ViewState view;  // the window's view
  RenderOptions options;
  Notifier* notify = nullptr;
  OverlayLayers overlays;
};

// How a picture leaves the program: on white instead of the screen's
// background (names and the number list are black either way), and with or
// without the number list.
struct PictureLook {
  bool whiteBackground = false;
  bool numberList = true;
};
inline constexpr Rgb kWhiteRgb{255, 255, 255};

// The scene as `look` asks for it.
ScenePicture WithLook(ScenePicture picture, const PictureLook& look);

enum class PictureFit {
  View,    // the visible area of the window
  Figure,  // the box around every visible object, with a small margin
};

// Where the picture of a frame comes from. The objects are drawn with
// `drawView`, which contains the frame; the frame is the rectangle of `size`
// pixels whose top-left corner is at `offset` in drawView's pixels. The
// number list keeps to the frame's own lower left corner (`listView`, the
// frame's size at the same scale); a frame around the whole figure holds it
// below the figure.
struct PictureFrame {
  ViewState drawView;
  PixelPoint offset;
  PixelSize size;
  ViewState listView;
  // The frame in world coordinates.
  WorldBox box;
};

// Frames larger than this many pixels on a side are drawn at a coarser
// scale, so that a far-flung figure still makes a picture of sane size.
inline constexpr int kMaxFramePixels = 6000;

PictureFrame FramePicture(const ScenePicture& picture, PictureFit fit);

// The pixel of the frame where the world origin lies, and pixels per unit.
struct FrameMapping {
  double OriginX = 0, OriginY = 0;
  double PixelsPerUnitX = 1, PixelsPerUnitY = 1;
};
FrameMapping MappingOf(const PictureFrame& frame);

// Draws the scene into `canvas`, whose pixels are the frame's.
void DrawFramed(Canvas& canvas, const ScenePicture& picture, const PictureFrame& frame);
// The scene in the window's view.
void DrawView(Canvas& canvas, const ScenePicture& picture);

}  // namespace vt
