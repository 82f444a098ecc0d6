// Full redraw of the chained-triangle figure into the window's back buffer:
// recompute, then clear, objects and names drawn anti-aliased into a
// 1280 x 800 image, as after every command; and the frames of a drag of
// point 1, drawn from the drag's retained pictures or whole.
//
// Besides Google Benchmark's own flags: --dpr R draws at device pixel ratio
// R, --traces N stores N trace rows (point 1 and every circle traced along
// a drag) before the drag benchmarks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QGuiApplication>

#include "BenchFigure.h"
#include "deform/Benchmark.h"
#include "deform/Drag.h"
#include "deform/LocusStore.h"
#include "ui/BackBuffer.h"
#include "view/NumberList.h"
#include "engine/Recompute.h"
#include "model/KeyCodes.h"
#include "view/Render.h"
#include "view/Scene.h"

namespace {

double gDevicePixelRatio = 1;
std::size_t gTraceRows = 0;

struct RenderSetup {
  explicit RenderSetup(int units, bool axes, bool independent = false) {
    if (independent)
      vt::BuildIndependentBenchFigure(fig, units);
    else
      vt::BuildBenchFigure(fig, units);
    vt::SetScreen(view, 1280, 800);
    options.axissw = axes ? vt::kTrue : vt::kFalse;
    buffer.Resize(QSize(1280, 800), gDevicePixelRatio);
  }
  // The full redraw: the figure evaluated whole, then drawn.
  void Redraw() {
    vt::FullRecompute(fig, quiet);
    buffer.Paint([&](vt::Canvas& canvas) { vt::DrawScene(vt::DrawContext{canvas, view, options, quiet}, fig); });
  }
  vt::Figure fig;
  vt::ViewState view;
  vt::RenderOptions options;
  vt::SilentNotifier quiet;
  vt::BackBuffer buffer;
};

void SetCounters(benchmark::State& state, const vt::Figure& fig) {
  state.counters["objects"] = fig.ObjCount[vt::KindPoint] + fig.ObjCount[vt::KindLine] + fig.ObjCount[vt::KindCircle];
}

void BM_RedrawAll(benchmark::State& state) {
  RenderSetup setup(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    setup.Redraw();
    benchmark::DoNotOptimize(setup.buffer.Image().constBits());
  }
  SetCounters(state, setup.fig);
}

// The drawing part alone, for comparison with the recompute benchmarks.
void BM_DrawScene(benchmark::State& state) {
  RenderSetup setup(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    setup.buffer.Paint([&](vt::Canvas& canvas) {
      vt::DrawScene(vt::DrawContext{canvas, setup.view, setup.options, setup.quiet}, setup.fig);
    });
    benchmark::DoNotOptimize(setup.buffer.Image().constBits());
  }
  SetCounters(state, setup.fig);
}

// The stored traces alone: N point rows along a spiral, a tenth as many
// line rows, drawn as every redraw draws them over the figure.
void BM_DrawLoci(benchmark::State& state) {
  RenderSetup setup(5, false);
  vt::LocusStore loci;
  vt::ClearLoci(loci);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    vt::PointObj p;
    p.chk = vt::kChkExists;
    p.LocusColor = 3;
    p.X = 0.001 * i * std::cos(0.01 * i);
    p.Y = 0.001 * i * std::sin(0.01 * i);
    vt::TraceRow(loci, p);
    if (i % 10 != 0) continue;
    vt::LineObj l;
    l.chk = vt::kChkExists;
    l.LocusColor = 5;
    l.LineKind = vt::LineSegment;
    l.X1 = p.X;
    l.Y1 = p.Y;
    l.X2 = -p.Y;
    l.Y2 = p.X;
    l.DX = l.X2 - l.X1;
    l.DY = l.Y2 - l.Y1;
    vt::TraceRow(loci, l);
  }
  for (auto _ : state) {
    setup.buffer.Paint([&](vt::Canvas& canvas) {
      vt::DrawLoci(vt::DrawContext{canvas, setup.view, setup.options, setup.quiet}, loci);
    });
    benchmark::DoNotOptimize(setup.buffer.Image().constBits());
  }
  state.counters["rows"] = static_cast<double>(loci.Points.size() + loci.Lines.size());
}

// One drag step of point 1 (an arrow key, with its evaluation) and its
// frame with the number list and the stored traces, as the window draws it.
// Arguments: units K, independent units (0/1), frames drawn whole (0/1).
void BM_DragFrame(benchmark::State& state) {
  RenderSetup setup(static_cast<int>(state.range(0)), false, state.range(1) != 0);
  vt::LocusStore loci;
  {
    vt::SilentNotifier quiet;
    vt::RecordBenchmarkTraces(setup.fig, loci, gTraceRows, quiet);
  }
  vt::OverlayLayers overlays;
  overlays.NumberList = [&](const vt::DrawContext& ctx) { vt::DrawNumberList(ctx, setup.fig, vt::ObjRef{}, 2); };
  overlays.Traces = [&] { return vt::TraceRowsOf(loci); };
  const bool whole = state.range(2) != 0;
  vt::DeformState deform;
  deform.MovingPoint = 1;
  deform.FirstStepPending = true;
  const auto step = [&](int key) {
    const vt::DragFrame frame = vt::KeyMovePoint(setup.fig, deform, setup.quiet, key, 0.5);
    setup.buffer.Paint([&](vt::Canvas& canvas) {
      const vt::DrawContext ctx{canvas, setup.view, setup.options, setup.quiet};
      if (whole)
        vt::DrawWholeScene(ctx, setup.fig, overlays, &frame);
      else
        vt::DrawDragFrame(ctx, setup.fig, overlays, frame);
    });
  };
  static constexpr int kKeys[] = {vt::KeyUp, vt::KeyRight, vt::KeyDown, vt::KeyLeft};
  // A warm-up round builds the retained pictures and the prepared names,
  // which a drag does once at its start.
  for (int key : kKeys) step(key);
  std::size_t k = 0;
  for (auto _ : state) {
    step(kKeys[k++ % 4]);
    benchmark::DoNotOptimize(setup.buffer.Image().constBits());
  }
  SetCounters(state, setup.fig);
  state.counters["traces"] = static_cast<double>(loci.Points.size() + loci.Lines.size() + loci.Circles.size());
  state.counters["dpr"] = gDevicePixelRatio;
}

// The primitives a drag frame of the chained figure is mostly made of, each
// alone at the chosen pixel ratio: 100 anti-aliased slanted lines across
// the whole area (argument 0) or 100 circles of 150 pixels' radius
// (argument 1), one pixel wide, over a cleared 1280 x 800 area.
void BM_Strokes(benchmark::State& state) {
  vt::BackBuffer buffer;
  buffer.Resize(QSize(1280, 800), gDevicePixelRatio);
  const bool circles = state.range(0) != 0;
  for (auto _ : state) {
    buffer.Paint([&](vt::Canvas& canvas) {
      canvas.Clear({255, 255, 255});
      for (int i = 0; i < 100; ++i) {
        const vt::Rgb color{static_cast<std::uint8_t>(i), 0, 200};
        if (circles) {
          canvas.Circle({400 + 5.3 * i, 250 + 3.1 * i}, 150, 150, color, 1);
        } else {
          canvas.Line({0, 7.9 * i}, {1279, 799 - 7.9 * i}, color, 1, vt::LineStyle::Solid);
        }
      }
    });
    benchmark::DoNotOptimize(buffer.Image().constBits());
  }
  state.counters["dpr"] = gDevicePixelRatio;
}

// Takes --dpr R and --traces N out of the arguments.
bool TakeOwnFlags(int& argc, char** argv) {
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--dpr" || arg == "--traces") && i + 1 < argc) {
      char* end = nullptr;
      const double value = std::strtod(argv[++i], &end);
      if (end == argv[i] || *end != 0 || !(value >= 0 && value <= 1e6)) return false;
      if (arg == "--dpr") {
        if (value < 1) return false;
        gDevicePixelRatio = value;
      } else {
        gTraceRows = static_cast<std::size_t>(value);
      }
      continue;
    }
    argv[out++] = argv[i];
  }
  argc = out;
  return true;
}


// A drag step of point 1 of a chain of N named points, each bound to the one
// before it (`bench --draw` of such a chain): every row moves, and every
// frame writes N names. The cost per move grows with N, without a cliff.
void BM_DragFrameBoundChain(benchmark::State& state) {
  vt::Figure fig;
  vt::BuildBoundChainFigure(fig, static_cast<int>(state.range(0)));
  vt::ViewState view;
  vt::SetScreen(view, 1280, 800);
  vt::RenderOptions options;
  vt::SilentNotifier quiet;
  vt::BackBuffer buffer;
  buffer.Resize(QSize(1280, 800), gDevicePixelRatio);
  vt::OverlayLayers overlays;
  overlays.NumberList = [&](const vt::DrawContext& ctx) { vt::DrawNumberList(ctx, fig, vt::ObjRef{}, 2); };
  vt::DeformState deform;
  deform.MovingPoint = 1;
  deform.FirstStepPending = true;
  const auto step = [&](int key) {
    const vt::DragFrame frame = vt::KeyMovePoint(fig, deform, quiet, key, 0.5);
    buffer.Paint([&](vt::Canvas& canvas) {
      vt::DrawDragFrame(vt::DrawContext{canvas, view, options, quiet, true}, fig, overlays, frame);
    });
  };
  static constexpr int kKeys[] = {vt::KeyUp, vt::KeyRight, vt::KeyDown, vt::KeyLeft};
  for (int key : kKeys) step(key);
  std::size_t k = 0;
  for (auto _ : state) {
    step(kKeys[k++ % 4]);
    benchmark::DoNotOptimize(buffer.Image().constBits());
  }
  SetCounters(state, fig);
}

}  // namespace

// Argument: points in the chain.
BENCHMARK(BM_DragFrameBoundChain)->Arg(2000)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);
// Arguments: units K, independent units (0/1), frames drawn whole (0/1).
BENCHMARK(BM_DragFrame)
    ->Args({50, 0, 0})
    ->Args({50, 0, 1})
    ->Args({50, 1, 0})
    ->Args({50, 1, 1})
    ->Unit(benchmark::kMillisecond);
// Arguments: units K, grid and axes shown (0/1).
BENCHMARK(BM_RedrawAll)->Args({5, 0})->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScene)->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);
// Argument: lines (0) or circles (1).
BENCHMARK(BM_Strokes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Argument: traced point rows.
BENCHMARK(BM_DrawLoci)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Painting and fonts need an application, not a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!TakeOwnFlags(argc, argv)) {
    std::fprintf(stderr, "--dpr R (1 or more) and --traces N take a number\n");
    return 1;
  }
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
