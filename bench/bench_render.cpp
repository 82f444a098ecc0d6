// Full redraw of the chained-triangle figure into the window's back buffer:
// recompute, then clear, objects and names drawn anti-aliased into a
// 1280 x 800 image, as after every command.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QGuiApplication>

#include "BenchFigure.h"
#include "deform/LocusStore.h"
#include "ui/BackBuffer.h"
#include "view/Render.h"

namespace {

struct RenderSetup {
  explicit RenderSetup(int units, bool axes) {
    vt::BuildBenchFigure(fig, units);
    vt::SetScreen(view, 1280, 800);
    options.axissw = axes ? vt::kTrue : vt::kFalse;
    buffer.Resize(QSize(1280, 800), 1);
  }
  void Redraw() {
    buffer.Paint([&](vt::Canvas& canvas) {
      vt::RedrawAll(vt::DrawContext{canvas, view, options, quiet, vt::kModeStandard}, fig);
    });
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
      vt::DrawScene(vt::DrawContext{canvas, setup.view, setup.options, setup.quiet, vt::kModeStandard}, setup.fig);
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
      vt::DrawLoci(vt::DrawContext{canvas, setup.view, setup.options, setup.quiet, vt::kModeStandard}, loci);
    });
    benchmark::DoNotOptimize(setup.buffer.Image().constBits());
  }
  state.counters["rows"] = static_cast<double>(loci.Points.size() + loci.Lines.size());
}

}  // namespace

// Arguments: units K, grid and axes shown (0/1).
BENCHMARK(BM_RedrawAll)->Args({5, 0})->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScene)->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);
// Argument: traced point rows.
BENCHMARK(BM_DrawLoci)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Painting and fonts need an application, not a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
