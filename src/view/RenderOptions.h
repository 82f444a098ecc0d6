#pragma once
// The settings that drawing reads, and the bundle of everything a drawing
// call needs. The session fills RenderOptions from its settings and says
// what kind of frame it draws; the view knows nothing of modes.
#include "engine/Notifier.h"
#include "model/Figure.h"
#include "view/Canvas.h"
#include "view/Rgb.h"
#include "view/ViewState.h"

namespace vt {

// The system's button-face colour, the standard background of the drawing area.
inline constexpr Rgb kButtonFaceRgb{240, 240, 240};
inline constexpr Rgb kStandardAxisColor{170, 170, 170};

struct RenderOptions {
  i16 ColorStrength = 255;  // 1..255; 0 counts as 255
  i16 NotChrDisp = 0;       // non-zero: point names are hidden where the context lets it
  i16 axissw = 0;           // non-zero: grid and axes are shown
  Rgb AxisColor = kStandardAxisColor;
  Rgb BackColor = kButtonFaceRgb;
  int DrawWidth = 1;        // pixels, for every line, outline and dot
  double FontSize = 9;      // points
};

struct DrawContext {
  Canvas& canvas;
  const ViewState& view;
  const RenderOptions& options;
  Notifier& notify;             // tells the user about a colour index out of range
  // NotChrDisp hides the point names in this frame. The caller clears it
  // where names must show whatever the option (while objects are chosen).
  bool namesHideable = true;
  // A pick shows its highlighted candidate as a black ring instead of a red
  // cross with the name (while free points are placed).
  bool candidateAsRing = false;
};

}  // namespace vt
