/*
 * Measures and records deformation of point 1 by arrow-key steps through KeyMovePoint.
 * RunDeformBenchmark runs a warm-up series and then the measured series, each with a new
 * DeformState whose FirstStepPending makes its first step mark dependencies. It turns each series'
 * seconds into microseconds per step and reports the minimum and median. RecordBenchmarkTraces
 * walks point 1 around ever larger squares with tracing on until the store holds enough rows, then
 * trims the surplus from circles, lines and points in that order.
 */
#include "deform/Benchmark.h"

#include <algorithm>
#include <chrono>

#include "model/KeyCodes.h"

namespace vt {
namespace {

// Up and Right go forward and Down and Left backward, so a round of these four keys cancels itself
// out.
constexpr int kKeys[] = {KeyUp, KeyRight, KeyDown, KeyLeft};

}  // namespace

double RunBenchmarkSeries(Figure& fig, DeformState& state, Notifier& notify, double step, const StepDrawer& afterStep) {
  state.MovingPoint = 1;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kBenchmarkSteps / 4; ++round) {
    for (int key : kKeys) {
      const DragFrame frame = KeyMovePoint(fig, state, notify, key, step);
      if (afterStep) afterStep(frame);
    }
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

BenchmarkTimes RunDeformBenchmark(Figure& fig, Notifier& notify, int repetitions, double step,
                                  const StepDrawer& afterStep) {
  BenchmarkTimes times;
  // Point 1 must be live and present in the table; otherwise the times stay empty and zero.
  if (fig.ObjCount[KindPoint] < 1 || fig.Points.size() < 2) return times;
  auto series = [&] {
    DeformState state;
    state.FirstStepPending = true;
    // Seconds are scaled to microseconds per step: for example, 0.05 s over 100 steps gives 500.
    return RunBenchmarkSeries(fig, state, notify, step, afterStep) * 1e6 / kBenchmarkSteps;
  };
  series();  // warm-up
  // At least one series is measured, so sorted.front() below always exists.
  for (int r = 0; r < std::max(repetitions, 1); ++r) times.microsPerStep.push_back(series());
  std::vector<double> sorted = times.microsPerStep;
  std::sort(sorted.begin(), sorted.end());
  times.minimum = sorted.front();
  const std::size_t n = sorted.size();
  // With four entries this averages sorted[1] and sorted[2].
  times.median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  return times;
}

void RecordBenchmarkTraces(Figure& fig, LocusStore& store, std::size_t rows, Notifier& notify) {
  constexpr double kTraceStep = 0.02;
  constexpr i16 kPointColour = 5, kCircleColour = 6;
  ClearLoci(store);
  if (rows == 0 || fig.ObjCount[KindPoint] < 1) return;
  auto colour = [&](i16 point, i16 circle) {
    fig.Points[1].LocusColor = point;
    for (int i = 1; i <= LiveRowCount(fig, KindCircle); ++i) fig.Circles[static_cast<std::size_t>(i)].LocusColor = circle;
  };
  colour(kPointColour, kCircleColour);
  DeformState state;
  state.MovingPoint = 1;
  state.FirstStepPending = true;
  state.Loci = &store;
  auto total = [&] { return store.Points.size() + store.Lines.size() + store.Circles.size(); };
  // A side of s takes 4·s key steps, so each pass walks a larger square than the last.
  for (int side = 1; total() < rows; ++side) {
    const std::size_t before = total();
    for (int key : kKeys)
      for (int k = 0; k < side; ++k) KeyMovePoint(fig, state, notify, key, kTraceStep);
    if (total() == before) break;  // the store is full
  }
  while (total() > rows && !store.Circles.empty()) store.Circles.pop_back();
  while (total() > rows && !store.Lines.empty()) store.Lines.pop_back();
  while (total() > rows && !store.Points.empty()) store.Points.pop_back();
  colour(0, 0);
}

}  // namespace vt
