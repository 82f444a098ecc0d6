// Placing a dragged point where its binding allows, and the key steps.
#include "deform/Drag.h"

#include <gtest/gtest.h>

#include <cmath>

#include "deform/Benchmark.h"
#include "deform/LocusStore.h"
#include "deform/VaryNumber.h"
#include "support/FigureBuilder.h"

namespace vt::test {
namespace {

TEST(PlacePointAt, BoundPointsWithoutAPlaceStayWhereTheyWere) {
  FigureBuilder b;
  const ObjRef c = b.Free(0, 0), d = b.Free(2, 0);
  const ObjRef circle = b.Make("C2", {c, d}, KindCircle);
  const ObjRef line = b.Make("L1", {c, d}, KindLine);
  b.Recompute();
  PointObj onCircle = b.P(b.Bound(circle, 1));
  onCircle.X = 1, onCircle.Y = 5;
  PlacePointAt(b.fig, onCircle, 0, 0);  // the centre gives no direction
  EXPECT_EQ(onCircle.X, 1);
  EXPECT_EQ(onCircle.Y, 5);
  PlacePointAt(b.fig, onCircle, 0, -7);
  EXPECT_NEAR(onCircle.Y, -2, 1e-12);
  EXPECT_NEAR(onCircle.Param, -2 * std::acos(0.0), 1e-9) << "straight down: radius times -90 degrees in radians";

  PointObj onLine = b.P(b.Bound(line, 1));
  PlacePointAt(b.fig, onLine, -3, 4);
  EXPECT_NEAR(onLine.X, -3, 1e-12);
  EXPECT_NEAR(onLine.Y, 0, 1e-12);
  EXPECT_NEAR(onLine.Param, -3, 1e-12) << "signed by the side of the first point";
  b.fig.Lines[line.Index].chk = kChkMissing;
  PlacePointAt(b.fig, onLine, 5, 5);
  EXPECT_NEAR(onLine.X, -3, 1e-12);
}

TEST(KeyShiftPoint, FreePointsByDirectionBoundPointsAlongTheirParent) {
  PointObj free;
  KeyShiftPoint(free, 38, 0.5);
  KeyShiftPoint(free, 37, 0.5);
  EXPECT_EQ(free.Y, 0.5);
  EXPECT_EQ(free.X, -0.5);
  PointObj bound;
  bound.BindKind = BindToCircle;
  KeyShiftPoint(bound, 39, 0.5);
  KeyShiftPoint(bound, 39, 0.5);
  KeyShiftPoint(bound, 40, 0.5);
  EXPECT_EQ(bound.Param, 0.5);
  EXPECT_EQ(bound.X, 0);
}

TEST(DeformBenchmark, BoundPointOneGoesRoundItsCircleAndComesBack) {
  FigureBuilder b;
  const ObjRef p = b.Free(0, 0);
  const ObjRef c = b.Free(0, 0), d = b.Free(2, 0);
  const ObjRef circle = b.Make("C2", {c, d}, KindCircle);
  // Point 1 hangs on the circle, a quarter of the way round.
  PointObj& row = b.fig.Points[p.Index];
  row.BindKind = BindToCircle;
  row.BindIndex = circle.Index;
  row.Param = std::acos(0.0) * 2;
  b.Recompute();
  const PointObj start = b.fig.Points[1];
  ASSERT_EQ(start.BindKind, BindToCircle);
  int steps = 0;
  const BenchmarkTimes times = RunDeformBenchmark(b.fig, b.notify, 1, 0.5, [&](const DragFrame&) { ++steps; });
  EXPECT_EQ(steps, 2 * kBenchmarkSteps);
  ASSERT_EQ(times.microsPerStep.size(), 1u);
  EXPECT_NEAR(b.fig.Points[1].Param, start.Param, 1e-9);
  EXPECT_NEAR(b.fig.Points[1].X, start.X, 1e-9);
  EXPECT_NEAR(std::hypot(b.fig.Points[1].X, b.fig.Points[1].Y), 2, 1e-12);
}


// A step that would put a point beyond the largest double beeps and leaves
// it (and the rest of a selection) where it was.
TEST(DragSteps, StayWithinTheFiniteRange) {
  FigureBuilder b;
  const ObjRef p = b.Free(1.7e308, 0), q = b.Free(0, 1);
  const ObjRef mid = b.Make("PN", {p, q, b.Number(1), b.Number(1)}, KindPoint);
  b.Recompute();
  struct Case { const char* what; void (*step)(Figure&, DeformState&, Notifier&); };
  const Case cases[] = {
      {"key", [](Figure& f, DeformState& s, Notifier& n) { KeyMovePoint(f, s, n, 39, 1e308); }},
      {"drag", [](Figure& f, DeformState& s, Notifier& n) { DragPoint(f, s, n, HUGE_VAL, 0); }},
      {"selection key", [](Figure& f, DeformState& s, Notifier& n) { KeyMovePoints(f, s, n, 39, 1e308); }},
  };
  for (const Case& c : cases) {
    DeformState state;
    state.FirstStepPending = true;
    state.MovingPoint = static_cast<i16>(p.Index);
    state.MultiSelection = {static_cast<i16>(q.Index), static_cast<i16>(p.Index)};
    const int beeps = b.notify.beeps;
    c.step(b.fig, state, b.notify);
    EXPECT_EQ(b.notify.beeps, beeps + 1) << c.what;
    EXPECT_EQ(b.P(p).X, 1.7e308) << c.what;
    EXPECT_EQ(b.P(q).X, 0) << c.what;
    EXPECT_NE(b.P(mid).chk, 0) << c.what;
  }
}

// A step returns the marks its points show; the rows keep their own shape,
// colour and locus colour, and the traces carry the marks.
TEST(DragSteps, MarksGoIntoTheFrameAndTheTracesNotTheRows) {
  struct Case {
    const char* what;
    double locusValue;  // of the locus variable; NaN: the figure has none
    bool selection;
    i16 shape, color;   // the mark expected on point p
  };
  const Case cases[] = {
      {"drag", std::nan(""), false, kShapeDragged, 3},
      {"locus variable above zero", 2, false, kShapeLocusPositive, 4},
      {"locus variable below zero", -2, false, kShapeLocusNegative, 2},
      {"selection", std::nan(""), true, kShapeMovedTogether, -1},
  };
  for (const Case& c : cases) {
    FigureBuilder b;
    const ObjRef p = b.Free(0, 0), q = b.Free(2, 0);
    const ObjRef v = b.Number(std::isnan(c.locusValue) ? 0 : c.locusValue);
    if (!std::isnan(c.locusValue)) b.fig.LocusVariable = v.Index;
    b.Make("L1", {p, q}, KindLine);
    PointObj& row = b.fig.Points[p.Index];
    row.Shape = ShapeCross, row.Color = 3, row.LocusColor = 6;
    b.Recompute();
    LocusStore store;
    ClearLoci(store);
    DeformState state;
    state.FirstStepPending = true;
    state.MovingPoint = static_cast<i16>(p.Index);
    state.MultiSelection = {static_cast<i16>(p.Index)};
    state.Loci = &store;
    const DragFrame frame = c.selection ? DragPoints(b.fig, state, b.notify, 1, 1) : DragPoint(b.fig, state, b.notify, 1, 1);
    ASSERT_NE(frame.Moving, nullptr) << c.what;
    EXPECT_TRUE(frame.Moving->Moves({KindLine, 1})) << c.what;
    ASSERT_EQ(frame.Marks.size(), 1u) << c.what;
    EXPECT_EQ(frame.Marks[0].Point, p.Index) << c.what;
    EXPECT_EQ(frame.Marks[0].Shape, c.shape) << c.what;
    if (c.color >= 0) {
      EXPECT_EQ(frame.Marks[0].Color, c.color) << c.what;
    }
    const PointObj& after = b.P(p);
    EXPECT_EQ(after.X, 1) << c.what;
    EXPECT_EQ(after.Shape, ShapeCross) << c.what;
    EXPECT_EQ(after.Color, 3) << c.what;
    EXPECT_EQ(after.LocusColor, 6) << c.what;
    ASSERT_EQ(store.Points.size(), 1u) << c.what;
    EXPECT_EQ(store.Points[0].Shape, c.shape) << c.what;
  }
}

// Moving a selection updates what depends on each of its points, not only
// on the first.
TEST(DragSteps, ASelectionMovesWhatDependsOnEveryPoint) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0), c = b.Free(2, 0);
  const ObjRef d = b.Free(10, 0), e = b.Free(12, 0);
  const ObjRef first = b.Make("ND2P", {a, c}, KindNumber);
  const ObjRef second = b.Make("ND2P", {d, e}, KindNumber);
  b.Recompute();
  DeformState state;
  state.FirstStepPending = true;
  state.MultiSelection = {static_cast<i16>(a.Index), static_cast<i16>(e.Index)};
  DragPoints(b.fig, state, b.notify, -1, 0);  // both move left by one
  EXPECT_DOUBLE_EQ(b.N(first).Value, 3);
  EXPECT_DOUBLE_EQ(b.N(second).Value, 1);
  DragPoints(b.fig, state, b.notify, -2, 0);
  EXPECT_DOUBLE_EQ(b.N(first).Value, 4);
  EXPECT_DOUBLE_EQ(b.N(second).Value, 0);
}


// A second point dragged in the same command, without a new start, still
// moves what depends on it.
TEST(DragSteps, APointPickedLaterInTheSameCommandMovesItsDependents) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0), c = b.Free(2, 0), d = b.Free(10, 0), e = b.Free(12, 0);
  const ObjRef first = b.Make("ND2P", {a, c}, KindNumber);
  const ObjRef second = b.Make("ND2P", {d, e}, KindNumber);
  b.Recompute();
  DeformState state;
  state.FirstStepPending = true;
  state.MovingPoint = static_cast<i16>(a.Index);
  DragPoint(b.fig, state, b.notify, -1, 0);
  state.MovingPoint = static_cast<i16>(e.Index);
  DragPoint(b.fig, state, b.notify, 15, 0);
  EXPECT_DOUBLE_EQ(b.N(first).Value, 3);
  EXPECT_DOUBLE_EQ(b.N(second).Value, 5);
}

// A number varied after another (or after a drag) without a new start still
// moves what depends on it.
TEST(VaryNumberSteps, ANumberChosenLaterMovesItsDependents) {
  FigureBuilder b;
  const ObjRef u = b.Number(30), w = b.Number(0);
  const ObjRef sinU = b.Make("NSIN", {u}, KindNumber);
  const ObjRef sinW = b.Make("NSIN", {w}, KindNumber);
  b.Recompute();
  DeformState state;
  state.FirstStepPending = true;
  state.VariedNumber = u;
  StepVariable(b.fig, state, b.notify, 38, 60);  // up: 90
  EXPECT_NEAR(b.N(sinU).Value, 1, 1e-12);
  state.VariedNumber = w;
  StepVariable(b.fig, state, b.notify, 38, 30);
  EXPECT_NEAR(b.N(sinW).Value, 0.5, 1e-12);
  EXPECT_NEAR(b.N(sinU).Value, 1, 1e-12);
}

// With traces on, only what the dragged point moves leaves a trace: a
// circle of a unit that does not depend on it leaves none.
TEST(DragSteps, OnlyWhatTheDragMovesLeavesTraces) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0), far = b.Free(10, 0);
  const ObjRef moving = b.Make("C1", {a, b.Number(1)}, KindCircle);
  const ObjRef still = b.Make("C1", {far, b.Number(1)}, KindCircle);
  b.fig.Circles[static_cast<std::size_t>(moving.Index)].LocusColor = 2;
  b.fig.Circles[static_cast<std::size_t>(still.Index)].LocusColor = 3;
  b.Recompute();
  LocusStore store;
  ClearLoci(store);
  DeformState state;
  state.FirstStepPending = true;
  state.MovingPoint = static_cast<i16>(a.Index);
  state.Loci = &store;
  for (int i = 0; i < 4; ++i) KeyMovePoint(b.fig, state, b.notify, 39, 0.5);
  ASSERT_EQ(store.Circles.size(), 4u);
  for (const CircleObj& trace : store.Circles) EXPECT_EQ(trace.LocusColor, 2);
}

}  // namespace
}  // namespace vt::test
