// Recompute benchmarks on the chained-triangle figure: the full recompute
// (propagation + evaluation) and the drag update after moving point A; the
// drag update of a figure of K units of which only the first depends on the
// dragged point; the recompute of a loaded chain whose steps each read
// the point of the next step; and the plan of a figure whose steps write one
// object over and over.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "BenchFigure.h"
#include "engine/EvaluationPlan.h"
#include "engine/Recompute.h"
#include "model/FigureEdit.h"

namespace {

// K copies of the benchmark unit, each on its own three free points.
void BuildIndependentUnits(vt::Figure& fig, int units) {
  vt::InitFigure(fig, std::min(units * 20, vt::kMaxRows));
  const vt::ObjRef angle{vt::KindNumber, vt::AppendObject(fig, vt::KindNumber)};
  fig.Numbers[angle.Index].Value = 10;
  fig.Numbers[angle.Index].chk = vt::kChkExists;
  for (int u = 0; u < units; ++u) {
    const vt::ObjRef a = vt::AppendFreePoint(fig, -3 + 10 * u, -2), b = vt::AppendFreePoint(fig, 4 + 10 * u, -1),
                     c = vt::AppendFreePoint(fig, 10 * u, 4);
    const vt::ObjRef ab = vt::AppendStep(fig, "L1", {a, b}, {vt::KindLine}).Out[1];
    vt::AppendStep(fig, "L1", {b, c}, {vt::KindLine});
    vt::AppendStep(fig, "L1", {c, a}, {vt::KindLine});
    const vt::ObjRef o = vt::AppendStep(fig, "P1", {a, b, c}, {vt::KindPoint}).Out[1];
    const vt::ObjRef k = vt::AppendStep(fig, "C3", {a, b, c}, {vt::KindCircle}).Out[1];
    vt::AppendStep(fig, "P2", {a, b, c}, {vt::KindPoint});
    vt::AppendStep(fig, "C5", {a, b, c}, {vt::KindCircle});
    const vt::ObjRef h = vt::AppendStep(fig, "P4", {a, b, c}, {vt::KindPoint}).Out[1];
    vt::AppendStep(fig, "P3", {a, b, c}, {vt::KindPoint});
    const vt::ObjRef oh = vt::AppendStep(fig, "L1", {o, h}, {vt::KindLine}).Out[1];
    vt::AppendStep(fig, "L3", {ab, c}, {vt::KindLine, vt::KindPoint});
    vt::AppendStep(fig, "PC2", {oh, k}, {vt::KindPoint, vt::KindPoint});
    for (vt::ObjRef p : {a, b, c}) vt::AppendStep(fig, "PT1", {p, o, angle}, {vt::KindPoint});
  }
  vt::SilentNotifier quiet;
  vt::FullRecompute(fig, quiet);
}

// Point s = point s+1 + point 1 for s = 2..n-1, point n = 2 * point 1; the
// computed points start missing, as in a file.
void BuildReversedChain(vt::Figure& fig, int steps) {
  vt::InitFigure(fig, std::min(steps, vt::kMaxRows));
  const vt::ObjRef first = vt::AppendFreePoint(fig, 0.001, 0.0005);
  for (int s = 2; s <= steps; ++s) vt::AppendStep(fig, "PNEW", {}, {vt::KindPoint});
  for (int s = 2; s <= steps; ++s) {
    vt::ConstructionStep& step = fig.Steps[s];
    step.Code = "PO+";
    step.In[1] = s < steps ? vt::ObjRef{vt::KindPoint, static_cast<vt::i16>(s + 1)} : first;
    step.In[2] = first;
  }
}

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

// Point 1 moved back and forth, one drag update per iteration.
void TimeDragOfPointOne(benchmark::State& state, vt::Figure& fig) {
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

void BM_DragUpdate(benchmark::State& state) {
  vt::Figure fig;
  vt::BuildBenchFigure(fig, static_cast<int>(state.range(0)));
  TimeDragOfPointOne(state, fig);
}

void BM_DragUpdateOneUnitOfK(benchmark::State& state) {
  vt::Figure fig;
  BuildIndependentUnits(fig, static_cast<int>(state.range(0)));
  TimeDragOfPointOne(state, fig);
}

void BM_LoadReversedChain(benchmark::State& state) {
  vt::Figure chain;
  BuildReversedChain(chain, static_cast<int>(state.range(0)));
  vt::SilentNotifier quiet;
  for (auto _ : state) {
    state.PauseTiming();
    vt::Figure fig = chain;
    state.ResumeTiming();
    vt::FullRecompute(fig, quiet);
    benchmark::ClobberMemory();
  }
  SetCounters(state, chain);
}

// The plan of a damaged figure whose steps write the same two objects over
// and over (BuildDuplicateWriterFigure), made afresh, then the whole
// evaluation: both grow linearly with the steps.
void BM_PlanDuplicateWriters(benchmark::State& state) {
  vt::Figure fig;
  vt::BuildDuplicateWriterFigure(fig, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const vt::EvaluationPlan plan = vt::MakeEvaluationPlan(fig);
    benchmark::DoNotOptimize(plan.order.data());
  }
  SetCounters(state, fig);
}

void BM_LoadDuplicateWriters(benchmark::State& state) {
  vt::Figure writers;
  vt::BuildDuplicateWriterFigure(writers, static_cast<int>(state.range(0)));
  vt::SilentNotifier quiet;
  for (auto _ : state) {
    state.PauseTiming();
    vt::Figure fig = writers;
    state.ResumeTiming();
    vt::FullRecompute(fig, quiet);
    benchmark::ClobberMemory();
  }
  SetCounters(state, writers);
}

}  // namespace

BENCHMARK(BM_PlanDuplicateWriters)->Arg(4000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDuplicateWriters)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRecompute)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragUpdate)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragUpdateOneUnitOfK)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadReversedChain)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
