// The engine alone, for the web benchmark page: a figure read from its file's
// bytes and one point dragged, each move the desktop's drag step (placing,
// evaluation of what depends on the point) with nothing drawn.
#include <emscripten.h>

#include <string_view>

#include "deform/Drag.h"
#include "engine/Recompute.h"
#include "io/FigureFile.h"
#include "numbers/Labels.h"

namespace {
vt::Figure gFigure;
vt::DeformState gState;
vt::SilentNotifier gQuiet;
}  // namespace

extern "C" {

// 1 when the bytes are a figure file.
EMSCRIPTEN_KEEPALIVE int vtb_load(const char* bytes, int length) {
  vt::InitFigure(gFigure, 500);
  const auto read = vt::ReadFigureFileBytes(gFigure, std::string_view(bytes, static_cast<std::size_t>(length)),
                                            "bench.qx4", vt::BuildLabels);
  if (!read.ok()) return 0;
  vt::FullRecompute(gFigure, gQuiet);
  return 1;
}

// Starts a drag of `point`: the next move marks what depends on it.
EMSCRIPTEN_KEEPALIVE void vtb_start(int point) {
  gState = {};
  gState.MovingPoint = static_cast<vt::i16>(point);
  gState.FirstStepPending = true;
}

EMSCRIPTEN_KEEPALIVE void vtb_move(double x, double y) { vt::DragPoint(gFigure, gState, gQuiet, x, y); }

EMSCRIPTEN_KEEPALIVE double vtb_x(int point) { return gFigure.Points[static_cast<std::size_t>(point)].X; }
EMSCRIPTEN_KEEPALIVE double vtb_y(int point) { return gFigure.Points[static_cast<std::size_t>(point)].Y; }
}
