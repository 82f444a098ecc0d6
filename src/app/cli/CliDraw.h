#pragma once
// The parts of the command-line tool that draw: export and the drawing
// benchmark. Built only when the Qt drawing library is part of the build.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/Figure.h"

namespace vt {
struct LocusStore;
struct DragFrame;
}

namespace vt::cli {

bool DrawingAvailable();

// How an export is framed and scaled.
struct ExportOptions {
  bool axes = false;
  bool fitFigure = false;  // the box around the whole figure instead of the window's view
  double cmPerUnit = 0;    // fixed scale for PDF, SVG and TikZ; 0: as the window's pixels
                           // (TikZ: the width of the text of an A4 page)
  std::optional<bool> whiteBackground;  // unset: white for PDF only
  bool numberList = true;
};

// Writes the figure as the window draws it (1280 x 800) to a PNG, SVG, PDF
// or TikZ (.tex) file chosen by the extension. Returns the error message,
// empty on success.
std::string ExportFigureFile(const Figure& fig, const std::string& out, const ExportOptions& options);
inline std::string ExportFigureFile(const Figure& fig, const std::string& out, bool axes) {
  return ExportFigureFile(fig, out, ExportOptions{.axes = axes});
}

struct StepDrawing {
  double DevicePixelRatio = 1;       // of the offscreen picture
  const LocusStore* Traces = nullptr;  // stored traces drawn under the figure
  bool WholeFrames = false;          // every frame drawn whole, without the drag's layers
};

// A 1280 x 800 offscreen picture that draws the frame a drag step of `fig`
// returned when called with it, with its number list, as the window draws it.
std::function<void(const DragFrame&)> MakeStepDrawer(const Figure& fig, const StepDrawing& how = {});

}  // namespace vt::cli
