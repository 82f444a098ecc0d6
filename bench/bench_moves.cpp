// What the undo of moves costs a key step: the state noted before the step
// and compared after it (one gesture each), on the benchmark figure of K
// units, next to the drag update of the same figure for scale.
#include <benchmark/benchmark.h>

#include "BenchFigure.h"
#include "deform/MoveHistory.h"
#include "engine/Recompute.h"

namespace {

void BM_MoveHistoryKeyStep(benchmark::State& state) {
  vt::Figure fig;
  vt::BuildBenchFigure(fig, static_cast<int>(state.range(0)));
  vt::SilentNotifier quiet;
  const vt::ObjRef moved[] = {{vt::KindPoint, 1}, {}};
  vt::PropagateChanges(fig, moved, quiet);
  vt::MoveHistory history;
  double step = 0.01;
  for (auto _ : state) {
    history.Begin(fig);
    fig.Points[1].X += step;
    step = -step;
    vt::RecomputeAll(fig, quiet);
    history.End(fig, true);
    benchmark::ClobberMemory();
  }
  state.counters["points"] = fig.ObjCount[vt::KindPoint];
}

void BM_DragUpdateAlone(benchmark::State& state) {
  vt::Figure fig;
  vt::BuildBenchFigure(fig, static_cast<int>(state.range(0)));
  vt::SilentNotifier quiet;
  const vt::ObjRef moved[] = {{vt::KindPoint, 1}, {}};
  vt::PropagateChanges(fig, moved, quiet);
  double step = 0.01;
  for (auto _ : state) {
    fig.Points[1].X += step;
    step = -step;
    vt::RecomputeAll(fig, quiet);
    benchmark::ClobberMemory();
  }
  state.counters["points"] = fig.ObjCount[vt::KindPoint];
}

}  // namespace

BENCHMARK(BM_DragUpdateAlone)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveHistoryKeyStep)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
