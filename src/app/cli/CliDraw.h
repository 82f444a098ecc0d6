#pragma once
// The parts of the command-line tool that draw: export and the drawing
// benchmark. Built only when the Qt drawing library is part of the build.
#include <functional>
#include <memory>
#include <string>

#include "model/Figure.h"

namespace vt {
struct LocusStore;
}

namespace vt::cli {

bool DrawingAvailable();

// Writes the figure as the window draws it (1280 x 800) to a PNG, SVG or
// PDF file chosen by the extension. Returns the error message, empty on success.
std::string ExportFigureFile(const Figure& fig, const std::string& out, bool axes);

struct StepDrawing {
  double DevicePixelRatio = 1;       // of the offscreen picture
  const LocusStore* Traces = nullptr;  // stored traces drawn under the figure
  bool WholeFrames = false;          // every frame drawn whole, without the drag's layers
};

// A 1280 x 800 offscreen picture that draws the frame of a drag step of
// `fig` when called, with its number list, as the window draws it.
std::function<void()> MakeStepDrawer(const Figure& fig, const StepDrawing& how = {});

}  // namespace vt::cli
