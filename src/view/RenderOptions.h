#pragma once
// The settings that drawing reads, and the bundle of everything a drawing
// call needs. The session fills RenderOptions from its settings.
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
  i16 NotChrDisp = 0;       // non-zero: point names are hidden in the modes below
  i16 axissw = 0;           // non-zero: grid and axes are shown
  Rgb AxisColor = kStandardAxisColor;
  Rgb BackColor = kButtonFaceRgb;
  int DrawWidth = 1;        // pixels, for every line, outline and dot
  double FontSize = 9;      // points
};

// Modes in which NotChrDisp hides the point names: standard, dragging one
// point, and the recomputation of a drag step.
inline constexpr int kModeStandard = 2;
inline constexpr int kModeDeform = 6;
inline constexpr int kModeComputing = 16;

struct DrawContext {
  Canvas& canvas;
  const ViewState& view;
  const RenderOptions& options;
  Notifier& notify;             // tells the user about a colour index out of range
  int currentMode = kModeStandard;
};

}  // namespace vt
