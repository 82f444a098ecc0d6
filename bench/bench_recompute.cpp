// Recompute benchmarks on the chained-triangle figure: the full recompute
// (propagation + all sweeps) and the drag update after moving point A.
#include <benchmark/benchmark.h>

#include "BenchFigure.h"
#include "engine/Recompute.h"

namespace {

void SetCounters(benchmark::State& state, const vt::Figure& fig) {
  state.counters["steps"] = fig.StepCount;
  state.counters["objects"] = fig.ObjCount[vt::KindPoint] + fig.ObjCount[vt::KindLine] + fig.ObjCount[vt::KindCircle];
  state.counters["ns_per_step"] = benchmark::Counter(static_cast<double>(fig.StepCount),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void BM_FullRecompute(benchmark::State& state) {
  vt::Figure fig;
  vt::BuildBenchFigure(fig, static_cast<int>(state.range(0)));
  vt::SilentNotifier quiet;
  for (auto _ : state) {
    vt::PropagateChanges(fig, {}, quiet);
    vt::RecomputeAll(fig, quiet);
    benchmark::ClobberMemory();
  }
  SetCounters(state, fig);
}

void BM_DragUpdate(benchmark::State& state) {
  vt::Figure fig;
  vt::BuildBenchFigure(fig, static_cast<int>(state.range(0)));
  vt::SilentNotifier quiet;
  const vt::ObjRef moved[] = {{vt::KindPoint, 1}, {}};
  vt::PropagateChanges(fig, moved, quiet);
  vt::PointObj& a = fig.Points[1];
  double step = 0.01;
  for (auto _ : state) {
    a.X += step;
    step = -step;
    vt::RecomputeAll(fig, quiet);
    benchmark::ClobberMemory();
  }
  SetCounters(state, fig);
}

}  // namespace

BENCHMARK(BM_FullRecompute)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragUpdate)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
