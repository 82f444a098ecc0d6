// What the recovery copy costs the window thread on the chained-triangle
// figure: the check after a change that finds nothing new (every redraw,
// button release and deformation key runs it), and the snapshot handed to
// the writer when the figure did change. The writing itself happens on the
// writer's own thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "BenchFigure.h"
#include "session/recovery/RecoveryKeeper.h"

namespace {

namespace fs = std::filesystem;

std::string BenchFolder() {
  return (fs::temp_directory_path() / ("vt-bench-recovery-" + std::to_string(::getpid()))).string();
}

void BM_KeepUnchanged(benchmark::State& state) {
  vt::Figure fig;
  vt::BuildBenchFigure(fig, static_cast<int>(state.range(0)));
  const std::string folder = BenchFolder();
  {
    vt::RecoveryKeeper keeper(folder);
    keeper.Keep(fig, "untitled");
    for (auto _ : state) keeper.Keep(fig, "untitled");
    keeper.Saved(fig);
  }
  fs::remove_all(folder);
}

void BM_KeepChanged(benchmark::State& state) {
  vt::Figure fig;
  vt::BuildBenchFigure(fig, static_cast<int>(state.range(0)));
  const std::string folder = BenchFolder();
  {
    vt::RecoveryKeeper keeper(folder);
    double step = 0.01;
    for (auto _ : state) {
      fig.Points[1].X += step;
      step = -step;
      keeper.Keep(fig, "untitled");
    }
    keeper.Saved(fig);
  }
  fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_KeepUnchanged)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepChanged)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
