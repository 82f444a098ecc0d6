#include "deform/Benchmark.h"

#include <algorithm>
#include <chrono>

#include "engine/Recompute.h"

namespace vt {
namespace {

// One series of 100 steps; returns the time per step in microseconds.
double RunSeries(Figure& fig, Notifier& notify, double step, const std::function<void()>& afterStep) {
  static constexpr double kMoves[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // up, right, down, left
  const ObjRef moved[] = {{KindPoint, 1}, {}};
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kBenchmarkSteps / 4; ++round) {
    for (const auto& move : kMoves) {
      PointObj& p = fig.Points[1];
      p.X += move[0] * step;
      p.Y += move[1] * step;
      if (round == 0 && &move == &kMoves[0]) PropagateChanges(fig, moved, notify);
      RecomputeAll(fig, notify);
      if (afterStep) afterStep();
    }
  }
  const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / kBenchmarkSteps;
}

}  // namespace

BenchmarkTimes RunDeformBenchmark(Figure& fig, Notifier& notify, int repetitions, double step,
                                  const std::function<void()>& afterStep) {
  BenchmarkTimes times;
  if (fig.ObjCount[KindPoint] < 1 || fig.Points.size() < 2) return times;
  RunSeries(fig, notify, step, afterStep);  // warm-up
  for (int r = 0; r < std::max(repetitions, 1); ++r) times.microsPerStep.push_back(RunSeries(fig, notify, step, afterStep));
  std::vector<double> sorted = times.microsPerStep;
  std::sort(sorted.begin(), sorted.end());
  times.minimum = sorted.front();
  const std::size_t n = sorted.size();
  times.median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  return times;
}

}  // namespace vt
