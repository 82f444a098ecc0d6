#pragma once
// The deformation benchmark: point 1 is moved 25 times up, right, down and
// left by arrow-key steps (100 steps, ending where it started), each step the
// program's own key step with its evaluation and drawing.
#include <functional>
#include <vector>

#include "deform/Drag.h"
#include "deform/LocusStore.h"

namespace vt {

inline constexpr int kBenchmarkSteps = 100;

// What runs after each step with the frame the step returned: the drawing.
using StepDrawer = std::function<void(const DragFrame&)>;

// One series of the 100 key steps of point 1 with `state` as it stands (the
// caller decides whether the first step propagates); `step` is the world
// distance of one key step, `afterStep` (may be empty) draws each step's
// frame. Returns the elapsed seconds.
double RunBenchmarkSeries(Figure& fig, DeformState& state, Notifier& notify, double step, const StepDrawer& afterStep);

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
                                  const StepDrawer& afterStep = {});

// Fills `store` with `rows` trace rows (fewer when the store fills up first)
// for the drawing benchmarks: point 1 and every circle get a locus colour,
// point 1 walks a growing square by key steps with traces on, and the colours
// are taken away again.
void RecordBenchmarkTraces(Figure& fig, LocusStore& store, std::size_t rows, Notifier& notify);

}  // namespace vt
