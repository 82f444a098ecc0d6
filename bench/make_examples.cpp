// Writes the example figures that ship in examples/: run it from the
// repository root after changing the generators (`build/bench/make_examples`).
// With arguments it writes one of the large test figures instead:
//   make_examples duplicate-writers STEPS OUT.qx4
//   make_examples bound-chain STEPS OUT.qx4
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchFigure.h"
#include "engine/Recompute.h"
#include "io/FigureFile.h"
#include "model/FigureEdit.h"
#include "numbers/Labels.h"

namespace {

using namespace vt;

// Wraps a one-output step. For a point, a negative form gives the cross shape and any other form
// is used as the shape. For a line, form sets LineKind only when it is 0 or more. Other kinds
// ignore form.
ObjRef Step(Figure& fig, const char* code, std::initializer_list<ObjRef> in, ObjKind out, i16 form = -1) {
  const ObjRef r = AppendStep(fig, code, in, {out}).Out[1];
  if (out == KindPoint) fig.Points[r.Index].Shape = form < 0 ? static_cast<i16>(ShapeCross) : form;
  if (out == KindLine && form >= 0) fig.Lines[r.Index].LineKind = form;
  return r;
}

// A triangle with its centres, circles, the Euler line and a few
// measurements, one of them an expression over the three angles.
void TriangleCentres(Figure& fig) {
  InitFigure(fig, 500);
  const ObjRef a = AppendFreePoint(fig, -10, -6), b = AppendFreePoint(fig, 12, -5), c = AppendFreePoint(fig, -3, 11);
  Step(fig, "L1", {a, b}, KindLine, LineSegment);
  Step(fig, "L1", {b, c}, KindLine, LineSegment);
  Step(fig, "L1", {c, a}, KindLine, LineSegment);
  const ObjRef o = Step(fig, "P1", {a, b, c}, KindPoint);
  SetObjectName(fig, o, "O");
  // The step's returned reference picks the circle row whose colour is set.
  fig.Circles[Step(fig, "C3", {a, b, c}, KindCircle).Index].Color = 4;
  SetObjectName(fig, Step(fig, "P2", {a, b, c}, KindPoint), "I");
  fig.Circles[Step(fig, "C5", {a, b, c}, KindCircle).Index].Color = 2;
  const ObjRef g = Step(fig, "P3", {a, b, c}, KindPoint);
  SetObjectName(fig, g, "G");
  const ObjRef h = Step(fig, "P4", {a, b, c}, KindPoint);
  SetObjectName(fig, h, "H");
  const ObjRef euler = Step(fig, "L1", {o, h}, KindLine);
  fig.Lines[euler.Index].Color = 1;
  // Three NA3P steps take the same vertices in rotated orders, and their numbers feed the formula
  // below.
  const ObjRef angleA = Step(fig, "NA3P", {c, a, b}, KindNumber);
  const ObjRef angleB = Step(fig, "NA3P", {a, b, c}, KindNumber);
  const ObjRef angleC = Step(fig, "NA3P", {b, c, a}, KindNumber);
  Step(fig, "NAR3", {a, b, c}, KindNumber);
  Step(fig, "ND2P", {a, b}, KindNumber);
  // The CALC step has no inputs, and its formula names the angle rows by index. Example: angle
  // rows 1, 2 and 3 give "N1+N2+N3".
  const ObjRef sum = Step(fig, "CALC", {}, KindNumber);
  fig.Numbers[sum.Index].Formula = "N" + std::to_string(angleA.Index) + "+N" + std::to_string(angleB.Index) + "+N" +
                                   std::to_string(angleC.Index);
}

// Recomputes before writing so the stored values match the steps. It prints the failure message on
// stderr and returns whether the write succeeded.
bool Write(Figure& fig, const char* path) {
  SilentNotifier quiet;
  FullRecompute(fig, quiet);
  const FigureFileResult result = FigFileIO(fig, path, "W", BuildLabels);
  if (!result.ok()) std::fprintf(stderr, "%s\n", result.message.c_str());
  return result.ok();
}

}  // namespace

int main(int argc, char** argv) {
  Figure fig;
  if (argc == 4) {
    const std::string kind = argv[1];
    // atoi gives 0 for non-numeric text, and the builders then clamp it to their minimum of 5 or
    // 1.
    const int steps = std::atoi(argv[2]);
    if (kind == "duplicate-writers")
      BuildDuplicateWriterFigure(fig, steps);
    else if (kind == "bound-chain")
      BuildBoundChainFigure(fig, steps);
    else
      return 2;
    return Write(fig, argv[3]) ? 0 : 1;
  }
  if (argc != 1) {
    std::fprintf(stderr, "make_examples [duplicate-writers|bound-chain STEPS OUT.qx4]\n");
    return 2;
  }
  TriangleCentres(fig);
  // Each later Write is called before the && with ok, so one failed file does not skip the rest
  // but still makes the exit code 1.
  bool ok = Write(fig, "examples/triangle-centres.qx4");
  // The same figure is reused, because each builder re-initialises it before appending.
  BuildBenchFigure(fig, 50);
  ok = Write(fig, "examples/bench-50-units.qx4") && ok;
  BuildIndependentBenchFigure(fig, 50);
  ok = Write(fig, "examples/bench-50-independent.qx4") && ok;
  BuildBenchFigure(fig, 5);
  ok = Write(fig, "examples/bench-5-units.qx4") && ok;
  return ok ? 0 : 1;
}
