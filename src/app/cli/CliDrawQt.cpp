/*
 * Draws figures for the command-line tool with Qt: it exports one figure to a file, or builds a
 * function that paints drag frames offscreen, both on a fixed 1280 x 800 view. Both entry points
 * first make sure an application object exists. The step drawer keeps only a reference to the
 * figure, so the figure must outlive the returned function.
 */
#include <QGuiApplication>
#include <cstdlib>

#include "CliDraw.h"
#include "deform/LocusStore.h"
#include "ui/BackBuffer.h"
#include "ui/FigureExport.h"
#include "model/Settings.h"
#include "view/NumberList.h"
#include "view/Render.h"
#include "view/Scene.h"

namespace vt::cli {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// Fonts and images need an application object; the tool never opens a window.
void EnsureApplication() {
  if (QGuiApplication::instance()) return;
  // An environment that already names a platform keeps it; otherwise no display is needed.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static because the application keeps argc and argv by reference for its whole life.
  static int argc = 1;
  static char name[] = "veltragon-cli";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

// Its overlay callbacks capture `this`, so a Drawer must stay at one address; MakeStepDrawer
// therefore holds it through a shared pointer.
struct Drawer {
  Drawer(const Figure& f, const StepDrawing& h) : fig(f), how(h) {
    SetScreen(view, kWidth, kHeight);
    buffer.Resize(QSize(kWidth, kHeight), how.DevicePixelRatio);
    overlays.NumberList = [this](const DrawContext& ctx) { DrawNumberList(ctx, fig, ObjRef{}, Settings{}.KetaDecimal); };
    if (how.Traces != nullptr) overlays.Traces = [this] { return TraceRowsOf(*how.Traces); };
  }
  void operator()(const DragFrame& frame) {
    buffer.Paint([&](Canvas& canvas) {
      const DrawContext ctx{canvas, view, options, quiet};
      // WholeFrames repaints everything each step, for comparison with the drag's layered drawing.
      if (how.WholeFrames)
        DrawWholeScene(ctx, fig, overlays, &frame);
      else
        DrawDragFrame(ctx, fig, overlays, frame);
    });
  }
  const Figure& fig;
  StepDrawing how;
  OverlayLayers overlays;
  ViewState view;
  RenderOptions options;
  SilentNotifier quiet;
  BackBuffer buffer;
};

}  // namespace

bool DrawingAvailable() { return true; }

std::string ExportFigureFile(const Figure& fig, const std::string& out, const ExportOptions& request) {
  EnsureApplication();
  ViewState view;
  SetScreen(view, kWidth, kHeight);
  RenderOptions options;
  options.axissw = request.axes ? kTrue : kFalse;
  SilentNotifier quiet;
  // The values of the numbers as the window lists them, with the standard digits.
  OverlayLayers overlays;
  overlays.NumberList = [&fig](const DrawContext& ctx) { DrawNumberList(ctx, fig, ObjRef{}, Settings{}.KetaDecimal); };
  // The extension is matched case-insensitively, so "OUT.PDF" also counts as PDF and gets the
  // white default background.
  const bool pdf = QString::fromStdString(out).endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
  const PictureLook look{request.whiteBackground.value_or(pdf), request.numberList};
  const ScenePicture picture = WithLook(ScenePicture{&fig, view, options, &quiet, overlays}, look);
  const ExportSettings settings{request.fitFigure ? PictureFit::Figure : PictureFit::View, request.cmPerUnit};
  const ExportResult result = ExportScene(QString::fromStdString(out), picture, settings);
  return result.ok ? std::string() : result.error.toStdString();
}

std::function<void(const DragFrame&)> MakeStepDrawer(const Figure& fig, const StepDrawing& how) {
  EnsureApplication();
  auto drawer = std::make_shared<Drawer>(fig, how);
  // Copies of the returned function share one Drawer and its back buffer.
  return [drawer](const DragFrame& frame) { (*drawer)(frame); };
}

}  // namespace vt::cli
