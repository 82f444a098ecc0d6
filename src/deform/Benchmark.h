#pragma once
// The deformation benchmark: point 1 is moved 25 times up, right, down and
// left by arrow-key steps (100 steps, ending where it started), each step the
// program's own key step with its evaluation and drawing.
#include <functional>
#include <vector>

#include "deform/Drag.h"

namespace vt {

inline constexpr int kBenchmarkSteps = 100;

// One series of the 100 key steps of point 1 with `state` as it stands (the
// caller decides whether the first step propagates); `step` is the world
// distance of one key step, `paint` draws after each step. Returns the
// elapsed seconds.
double RunBenchmarkSeries(Figure& fig, DeformState& state, Notifier& notify, double step, const StepPainter& paint);

struct BenchmarkTimes {
  std::vector<double> microsPerStep;  // one entry per measured repetition
  double median = 0;
  double minimum = 0;
};

// Runs one warm-up series and then `repetitions` measured series, each
// starting with the dependency marking for point 1. `afterStep` (may be
// empty) runs after each step's recompute, inside the timing: the place for
// drawing.
BenchmarkTimes RunDeformBenchmark(Figure& fig, Notifier& notify, int repetitions, double step,
                                  const std::function<void()>& afterStep = {});

}  // namespace vt
