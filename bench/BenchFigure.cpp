/*
 * Builds the benchmark and test figures by appending construction steps through AppendStep, then
 * runs one FullRecompute with a SilentNotifier so each figure is evaluated before it is used. Must
 * turns a failed append (step number 0) into a runtime_error and hands back one output slot, and
 * Segment and PointStep wrap single-output steps and set how the result is drawn. Each builder
 * first re-initialises the figure with InitFigure, sized from its argument and clamped to between
 * 30 and kMaxRows. The chained builder feeds each unit's rotated triangle into the next unit, and
 * the independent one gives each unit its own free points. The two damaged builders edit step rows
 * and object rows directly after appending.
 */
#include "BenchFigure.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Recompute.h"
#include "model/FigureEdit.h"

namespace vt {
namespace {

// Output slots count from 1, so the default returns the step's first output. Throwing stops the
// build before a later step can take an unset reference as input.
ObjRef Must(const AppendedStep& step, int slot = 1) {
  if (step.step == 0) throw std::runtime_error("benchmark figure does not fit the tables");
  return step.Out[slot];
}

// The appended line row is then marked LineSegment through the index the step returned.
ObjRef Segment(Figure& fig, ObjRef a, ObjRef b) {
  const ObjRef l = Must(AppendStep(fig, "L1", {a, b}, {KindLine}));
  fig.Lines[l.Index].LineKind = LineSegment;
  return l;
}

ObjRef PointStep(Figure& fig, const char* code, std::initializer_list<ObjRef> in) {
  const ObjRef p = Must(AppendStep(fig, code, in, {KindPoint}));
  fig.Points[p.Index].Shape = ShapeCross;
  return p;
}

}  // namespace

// The step has no inputs, so position, existence, independence and shape are all written into the
// point row after it is appended.
ObjRef AppendFreePoint(Figure& fig, double x, double y) {
  const ObjRef p = Must(AppendStep(fig, "PNEW", {}, {KindPoint}));
  PointObj& row = fig.Points[p.Index];
  row.X = x;
  row.Y = y;
  row.chk = kChkExists;
  row.Independent = kTrue;
  row.Shape = ShapeCircle;
  return p;
}

namespace {

struct Triangle {
  ObjRef A, B, C;
};

// One unit on the triangle ABC; returns A, B, C rotated about O by `angle`.
Triangle AppendUnit(Figure& fig, Triangle t, ObjRef angle) {
  const auto [a, b, c] = t;
  const ObjRef ab = Segment(fig, a, b);
  Segment(fig, b, c);
  Segment(fig, c, a);
  // Only o, h, circumcircle and ab are used again, by the OH line, the crossing step and the
  // perpendicular. The other centres and the incircle step are appended only for their cost.
  const ObjRef o = PointStep(fig, "P1", {a, b, c});
  const ObjRef circumcircle = Must(AppendStep(fig, "C3", {a, b, c}, {KindCircle}));
  PointStep(fig, "P2", {a, b, c});
  Must(AppendStep(fig, "C5", {a, b, c}, {KindCircle}));
  const ObjRef h = PointStep(fig, "P4", {a, b, c});
  PointStep(fig, "P3", {a, b, c});
  const ObjRef oh = Must(AppendStep(fig, "L1", {o, h}, {KindLine}));
  // This step has two outputs, a line in slot 1 and a point in slot 2. Must checks only the step
  // number, and the point in slot 2 gets the cross shape.
  const AppendedStep perpendicular = AppendStep(fig, "L3", {ab, c}, {KindLine, KindPoint});
  Must(perpendicular);
  fig.Points[perpendicular.Out[2].Index].Shape = ShapeCross;
  const AppendedStep crossings = AppendStep(fig, "PC2", {oh, circumcircle}, {KindPoint, KindPoint});
  Must(crossings);
  fig.Points[crossings.Out[1].Index].Shape = ShapeCross;
  fig.Points[crossings.Out[2].Index].Shape = ShapeCross;
  // Each PT1 takes one vertex, o and the shared angle. In BuildBenchFigure the returned triangle
  // is the next unit's input, so every unit depends on all units before it.
  return {PointStep(fig, "PT1", {a, o, angle}), PointStep(fig, "PT1", {b, o, angle}), PointStep(fig, "PT1", {c, o, angle})};
}

ObjRef AppendTurn(Figure& fig) {
  // The number row is appended directly with AppendObject, not as a step, and every unit reads it.
  const ObjRef angle{KindNumber, AppendObject(fig, KindNumber)};
  NumberObj& turn = fig.Numbers[angle.Index];
  turn.Value = 10;
  turn.chk = kChkExists;
  turn.Independent = kTrue;
  return angle;
}

}  // namespace

void BuildBenchFigure(Figure& fig, int units) {
  // Example: 50 units gives 1000, and 1 unit gives 20, which is raised to 30.
  InitFigure(fig, std::clamp(units * 20, 30, kMaxRows));
  const ObjRef angle = AppendTurn(fig);
  Triangle t{AppendFreePoint(fig, -3, -2), AppendFreePoint(fig, 4, -1), AppendFreePoint(fig, 0, 4)};
  for (int u = 0; u < units; ++u) t = AppendUnit(fig, t, angle);
  SilentNotifier quiet;
  FullRecompute(fig, quiet);
}

void BuildIndependentBenchFigure(Figure& fig, int units) {
  InitFigure(fig, std::clamp(units * 20, 30, kMaxRows));
  const ObjRef angle = AppendTurn(fig);
  // The units' triangles stand in rows of ten across the view.
  constexpr int kPerRow = 10;
  for (int u = 0; u < units; ++u) {
    // Example: u = 0 gives (-13.5, 7.5), and u = 12 (column 2, row 1) gives (-7.5, 4.5).
    const double x = -13.5 + 3 * (u % kPerRow), y = 7.5 - 3 * (u / kPerRow);
    const Triangle t{AppendFreePoint(fig, x - 1, y - 0.8), AppendFreePoint(fig, x + 1, y - 0.6),
                     AppendFreePoint(fig, x, y + 1)};
    // The rotated triangle that is returned is discarded, so the units do not chain.
    AppendUnit(fig, t, angle);
  }
  SilentNotifier quiet;
  FullRecompute(fig, quiet);
}

void BuildDuplicateWriterFigure(Figure& fig, int steps) {
  // The minimum of 5 covers the three free points (steps 1 to 3), the line (step 4) and the mirror
  // point (step 5). The loop then starts at StepCount + 1 = 6.
  steps = std::clamp(steps, 5, kMaxRows);
  InitFigure(fig, std::clamp(steps + 1, 30, kMaxRows));
  const ObjRef a = AppendFreePoint(fig, -2, -1), b = AppendFreePoint(fig, 3, 1), c = AppendFreePoint(fig, 1, 4);
  const ObjRef line = Must(AppendStep(fig, "L1", {a, b}, {KindLine}));
  const ObjRef image = PointStep(fig, "PT2", {c, line});
  for (int s = fig.StepCount + 1; s <= steps; ++s) {
    // Example: s = 6 repeats the line step, and s = 7 repeats the mirror-point step.
    const bool makesLine = s % 2 == 0;
    // No output kinds are passed, so no new object is made. The step number is checked directly
    // because there is no output for Must to return.
    const AppendedStep added = makesLine ? AppendStep(fig, "L1", {a, b}, {}) : AppendStep(fig, "PT2", {c, line}, {});
    if (added.step == 0) throw std::runtime_error("benchmark figure does not fit the tables");
    ConstructionStep& step = fig.Steps[static_cast<std::size_t>(added.step)];
    for (int i = 3; i <= kSlots; ++i) step.In[i] = makesLine ? b : line;
    // Out[1] is pointed back at the existing line or image, which makes every later step rewrite
    // one of the same two objects.
    step.Out[1] = makesLine ? line : image;
  }
  SilentNotifier quiet;
  FullRecompute(fig, quiet);
}

void BuildBoundChainFigure(Figure& fig, int steps) {
  steps = std::clamp(steps, 1, kMaxRows);
  InitFigure(fig, std::clamp(steps + 1, 30, kMaxRows));
  ObjRef previous = AppendFreePoint(fig, 0.5, 0.25);
  SetObjectName(fig, previous, "P1");
  for (int s = 2; s <= steps; ++s) {
    // Each PBND step reads the previous point. Its row is then marked independent and bound by
    // index to that point, so one drag of point 1 reaches every row.
    const ObjRef p = Must(AppendStep(fig, "PBND", {previous}, {KindPoint}));
    PointObj& row = fig.Points[static_cast<std::size_t>(p.Index)];
    row.Independent = kTrue;
    row.chk = kChkExists;
    row.BindKind = BindToPoint;
    row.BindIndex = previous.Index;
    row.Shape = ShapeCross;
    SetObjectName(fig, p, "P" + std::to_string(s));
    previous = p;
  }
  SilentNotifier quiet;
  FullRecompute(fig, quiet);
}

}  // namespace vt
