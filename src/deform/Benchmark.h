#pragma once
// The deformation benchmark: point 1 is moved 25 times up, right, down and
// left (100 steps, ending where it started), each step followed by the drag
// update. The first step runs the propagation, every step RecomputeAll.
#include <functional>
#include <vector>

#include "engine/Notifier.h"
#include "model/Figure.h"

namespace vt {

inline constexpr int kBenchmarkSteps = 100;

struct BenchmarkTimes {
  std::vector<double> microsPerStep;  // one entry per measured repetition
  double median = 0;
  double minimum = 0;
};

// Runs one warm-up series and then `repetitions` measured series. `afterStep`
// (may be empty) runs after each step's recompute, inside the timing: the
// place for drawing. `step` is the world distance of one key step.
BenchmarkTimes RunDeformBenchmark(Figure& fig, Notifier& notify, int repetitions, double step,
                                  const std::function<void()>& afterStep = {});

}  // namespace vt
