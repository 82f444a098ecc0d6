// Prints every real of a figure at full precision after loading and
// recomputing it, and again after each of a series of drag updates of its
// first free points: two builds of the engine can then be compared number
// by number (bench/compare_values.py). With DRAG_VALUES_STEPS=1 it lists
// the steps first.
//   drag_values FILE.qx4 > values.txt
//   drag_values --bench K > values.txt   (the K-unit benchmark figure)
//   drag_values --random SEED STEPS        (a random figure of the engine tests)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchFigure.h"
#include "engine/RandomFigure.h"
#include "engine/Recompute.h"
#include "io/FigureFile.h"
#include "model/FigureEdit.h"
#include "numbers/Labels.h"

namespace {

using namespace vt;

void Print(const Figure& fig, const char* phase) {
  std::printf("# %s\n", phase);
  for (int i = 1; i < static_cast<int>(fig.Numbers.size()); ++i) {
    const NumberObj& n = fig.Numbers[static_cast<std::size_t>(i)];
    std::printf("N%d %d %.17g\n", i, n.chk, n.Value);
  }
  for (int i = 1; i < static_cast<int>(fig.Points.size()); ++i) {
    const PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    std::printf("P%d %d %.17g %.17g %.17g\n", i, p.chk, p.X, p.Y, p.Param);
  }
  for (int i = 1; i < static_cast<int>(fig.Lines.size()); ++i) {
    const LineObj& l = fig.Lines[static_cast<std::size_t>(i)];
    std::printf("L%d %d %.17g %.17g %.17g %.17g %.17g %.17g\n", i, l.chk, l.X1, l.Y1, l.X2, l.Y2, l.DX, l.DY);
  }
  for (int i = 1; i < static_cast<int>(fig.Circles.size()); ++i) {
    const CircleObj& c = fig.Circles[static_cast<std::size_t>(i)];
    std::printf("C%d %d %.17g %.17g %.17g\n", i, c.chk, c.X, c.Y, c.R);
  }
  for (int s = 1; s < static_cast<int>(fig.Steps.size()); ++s)
    std::printf("S%d %d %d\n", s, fig.Steps[static_cast<std::size_t>(s)].State, fig.Steps[static_cast<std::size_t>(s)].Swap);
}

// Drags each of the first three free points along a small loop, one drag
// update per move, printing the figure after every move.
void DragFreePoints(Figure& fig) {
  SilentNotifier quiet;
  int dragged = 0;
  for (int p = 1; p <= LiveRowCount(fig, KindPoint) && dragged < 3; ++p) {
    PointObj& point = fig.Points[static_cast<std::size_t>(p)];
    if (point.Independent == 0 || point.BindKind != BindFree) continue;
    ++dragged;
    const ObjRef moved[] = {{KindPoint, static_cast<i16>(p)}, {}};
    PropagateChanges(fig, moved, quiet);
    RecomputeAll(fig, quiet);
    TakeSnapshot(fig);
    const double moves[][2] = {{0.37, 0}, {0, 0.41}, {-1.3, 0.2}, {2.9, -3.1}, {0.013, 0.007}, {-2, 2.5}};
    for (const auto& move : moves) {
      fig.Points[static_cast<std::size_t>(p)].X += move[0];
      fig.Points[static_cast<std::size_t>(p)].Y += move[1];
      RecomputeAll(fig, quiet);
      const std::string phase = "drag " + std::to_string(p);
      Print(fig, phase.c_str());
      TakeSnapshot(fig);
    }
    FullRecompute(fig, quiet);
    Print(fig, "after drag");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Figure fig;
  if (argc == 3 && std::string(argv[1]) == "--bench") {
    BuildBenchFigure(fig, std::atoi(argv[2]));
  } else if (argc == 4 && std::string(argv[1]) == "--random") {
    fig = test::RandomFigureMaker(static_cast<unsigned>(std::atoi(argv[2]))).Make(std::atoi(argv[3]));
  } else if (argc == 2) {
    InitFigure(fig, 500);
    const FigureFileResult result = FigFileIO(fig, argv[1], "R", BuildLabels);
    if (!result.ok()) {
      std::fprintf(stderr, "%s\n", result.message.c_str());
      return 1;
    }
  } else {
    std::fprintf(stderr, "drag_values FILE.qx4 | --bench K | --random SEED STEPS\n");
    return 2;
  }
  if (const char* list = std::getenv("DRAG_VALUES_STEPS"); list != nullptr && *list != 0) {
    for (int s = 1; s <= LiveStepCount(fig); ++s) {
      const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(s)];
      std::printf("step %d %s in", s, std::string(CodeText(step.Code.id())).c_str());
      for (int i = 1; i <= kSlots; ++i) std::printf(" %d:%d", step.In[i].Kind, step.In[i].Index);
      std::printf(" out");
      for (int i = 1; i <= kSlots; ++i) std::printf(" %d:%d", step.Out[i].Kind, step.Out[i].Index);
      std::printf("\n");
    }
  }
  SilentNotifier quiet;
  FullRecompute(fig, quiet);
  Print(fig, "loaded");
  DragFreePoints(fig);
  return 0;
}
