#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Vec2.h"
#include "support/FigureBuilder.h"

namespace vt {
namespace {

using test::FigureBuilder;

TEST(PropagateChanges, EmptyFigureNeedsNoSweep) {
  FigureBuilder b;
  b.Recompute();
  EXPECT_EQ(b.fig.PassCount, 0);
  RecomputeAll(b.fig, b.notify);  // does nothing, and nothing breaks
}

TEST(PropagateChanges, TwoFreePointsAreMarkedByTheirSteps) {
  FigureBuilder b;
  const ObjRef p = b.Free(0, 0), q = b.Free(1, 1);
  PropagateChanges(b.fig, {}, b.notify);
  EXPECT_EQ(b.fig.Steps[1].State, -1);
  EXPECT_EQ(b.fig.Steps[2].State, -1);
  EXPECT_EQ(b.P(p).chk, -1);
  EXPECT_EQ(b.P(q).chk, -2);
  EXPECT_EQ(b.fig.PassCount, 1);
}

TEST(PropagateChanges, MissingInputsMarkTheWholeChainMissing) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0), c = b.Free(0, 0.001);
  const ObjRef line = b.Make("L1", {a, c}, KindLine);   // too short: no line
  const ObjRef par = b.Make("L2", {line, a}, KindLine);
  b.Recompute();
  EXPECT_EQ(b.L(line).chk, 0);
  EXPECT_EQ(b.L(par).chk, 0);
  b.Drag(c, 0, 3);  // the line comes back, and with it everything built on it
  EXPECT_NE(b.L(line).chk, 0);
  EXPECT_NE(b.L(par).chk, 0);
}

TEST(RecomputeAll, StepsWhoseInputsAreUnaffectedAreSkipped) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0), c = b.Free(3, 0);
  const ObjRef d = b.Make("ND2P", {a, c}, KindNumber);
  b.Recompute();
  EXPECT_EQ(b.N(d).Value, 3);
  // Inputs marked "unaffected": the step is skipped and keeps its output.
  b.fig.Points[a.Index].chk = kChkUnaffected;
  b.fig.Points[c.Index].chk = kChkUnaffected;
  b.fig.Steps[3].State = StepInputState(b.fig, 3);
  EXPECT_EQ(b.fig.Steps[3].State, kChkUnaffected);
  b.fig.Points[c.Index].X = 10;
  RecomputeAll(b.fig, b.notify);
  EXPECT_EQ(b.N(d).Value, 3);
}

TEST(StepInputState, MarkersAndEmptySlots) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0);
  const ObjRef n = b.Number(2);
  const AppendedStep s = b.Step("PT1", {a, a, ObjRef{kPendingNumberMarker, n.Index}}, {KindPoint});
  b.Recompute();
  EXPECT_EQ(StepInputState(b.fig, s.step), 0);  // a slot still marked 100 reads as missing
  b.fig.Steps[s.step].In[3].Kind = KindNumber;
  EXPECT_EQ(StepInputState(b.fig, s.step), -1);
}

TEST(BoundPoints, FollowTheirLineAndClampOnSegments) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0), c = b.Free(4, 0);
  const ObjRef seg = b.Make("L1", {a, c}, KindLine);
  b.fig.Lines[seg.Index].LineKind = LineSegment;
  b.Recompute();
  const ObjRef p = b.Bound(seg, 1);
  b.Recompute();
  EXPECT_EQ(b.fig.PassCount, 1);  // the point is placed within the one ordered pass
  EXPECT_DOUBLE_EQ(b.P(p).X, 1);
  b.Drag(c, 0, 4);  // the segment turns; the point goes with it
  EXPECT_NEAR(b.P(p).X, 0, 1e-12);
  EXPECT_NEAR(b.P(p).Y, 1, 1e-12);
  EXPECT_EQ(b.notify.beeps, 0);
  b.fig.Points[p.Index].Param = 9;  // beyond the far end: clamped there, with a beep
  b.Recompute();
  EXPECT_NEAR(b.P(p).Y, 4, 1e-12);
  EXPECT_EQ(b.P(p).Param, 4);
  EXPECT_EQ(b.notify.beeps, 1);
}

TEST(BoundPoints, LineKinds) {
  struct Case { i16 kind; double param; double wantX; int beeps; };
  const Case cases[] = {
      {LineFull, -3, -3, 0},
      {LineHalf, -3, 0, 1},          // clamped to the origin of the half-line
      {LineHalf, 7, 7, 0},
      {LineHalfReversed, 7, 4, 1},   // runs from point 2 backwards: clamped at point 2
      {LineHalfReversed, -3, -3, 0},
  };
  for (const Case& c : cases) {
    FigureBuilder b;
    const ObjRef l = b.Make("L1", {b.Free(0, 0), b.Free(4, 0)}, KindLine);
    b.fig.Lines[l.Index].LineKind = c.kind;
    b.Recompute();  // the line has its place before a point is put on it
    const ObjRef p = b.Bound(l, c.param);
    b.Recompute();
    EXPECT_NEAR(b.P(p).X, c.wantX, 1e-12) << "kind " << c.kind << " param " << c.param;
    EXPECT_EQ(b.notify.beeps, c.beeps) << "kind " << c.kind << " param " << c.param;
  }
}

TEST(BoundPoints, ZeroLengthSegmentHasNoPlace) {
  FigureBuilder b;
  const ObjRef a = b.Free(1, 1);
  const ObjRef seg = b.Make("L1", {a, b.Free(5, 1)}, KindLine);
  b.fig.Lines[seg.Index].LineKind = LineSegment;
  b.Recompute();
  const ObjRef p = b.Bound(seg, 2);
  b.Recompute();
  ASSERT_NE(b.P(p).chk, 0);
  // Collapse the stored segment by hand, as a damaged file could.
  b.fig.Lines[seg.Index].X2 = 1;
  b.fig.Lines[seg.Index].Y2 = 1;
  EXPECT_FALSE(EvaluateBoundPoint(b.fig, p.Index, b.notify));
  EXPECT_EQ(b.P(p).chk, 0);
  EXPECT_TRUE(std::isfinite(b.P(p).X));
  UpdateFreeAndBoundPoints(b.fig, b.notify);  // the minimum rule keeps it missing
  EXPECT_EQ(b.P(p).chk, 0);
}

TEST(BoundPoints, CircleParameterWrapsOncePerPlacement) {
  struct Case { double turns; double wantTurns; };
  const Case cases[] = {{1.5, 0.5}, {2.5, 1.5}, {-0.25, 0.75}};
  for (const Case& c : cases) {
    FigureBuilder b;
    const ObjRef k = b.Make("C1", {b.Free(0, 0), b.Number(1)}, KindCircle);
    b.Recompute();
    const ObjRef p = b.Bound(k, c.turns * 6.28318530717958);
    EvaluateBoundPoint(b.fig, p.Index, b.notify);
    EXPECT_NEAR(b.P(p).Param / 6.28318530717958, c.wantTurns, 1e-12) << c.turns;
  }
  FigureBuilder b;
  const ObjRef k = b.Make("C1", {b.Free(0, 0), b.Number(0)}, KindCircle);
  const ObjRef p = b.Bound(k, 1);
  b.Recompute();
  EXPECT_EQ(b.P(p).chk, 0);  // a circle of radius 0 has no circumference to move on
}

TEST(TwoSolutions, FirstOutputIsFurtherAlongTheLineUnlessSwapped) {
  for (i16 swap : {kFalse, kTrue}) {
    FigureBuilder b;
    const ObjRef axis = b.Make("L1", {b.Free(-5, 0), b.Free(5, 0)}, KindLine);
    const ObjRef k = b.Make("C1", {b.Free(0, 0), b.Number(2)}, KindCircle);
    const AppendedStep s = b.Step("PC2", {axis, k}, {KindPoint, KindPoint});
    b.fig.Steps[s.step].Swap = swap;
    b.Recompute();
    EXPECT_EQ(b.P(s.Out[1]).X, swap ? -2 : 2);
    EXPECT_EQ(b.P(s.Out[2]).X, swap ? 2 : -2);
  }
}

// The raw solutions exchange places when the line's direction flips; the
// outputs keep their positions and Swap records the exchange.
TEST(TwoSolutions, OutputsKeepTheirPlaceWhenTheRawOrderFlips) {
  FigureBuilder b;
  const ObjRef p1 = b.Free(-5, 0), p2 = b.Free(5, 0);
  const ObjRef axis = b.Make("L1", {p1, p2}, KindLine);
  const ObjRef k = b.Make("C1", {b.Free(0, 0), b.Number(2)}, KindCircle);
  const AppendedStep s = b.Step("PC2", {axis, k}, {KindPoint, KindPoint});
  b.Recompute();
  ASSERT_EQ(b.P(s.Out[1]).X, 2);
  // Exchange the two defining points: same line, reversed direction.
  std::swap(b.fig.Points[p1.Index].X, b.fig.Points[p2.Index].X);
  b.Recompute();
  EXPECT_EQ(b.P(s.Out[1]).X, 2);
  EXPECT_EQ(b.P(s.Out[2]).X, -2);
  EXPECT_EQ(b.fig.Steps[s.step].Swap, kTrue);

  // When the outputs move by more than the tolerance, Swap stays.
  b.fig.Points[p1.Index].Y = b.fig.Points[p2.Index].Y = 1;
  b.Recompute();
  EXPECT_EQ(b.fig.Steps[s.step].Swap, kTrue);
}

TEST(TwoSolutions, NoIntersectionKeepsPositionsAndSwap) {
  FigureBuilder b;
  const ObjRef p1 = b.Free(-5, 0), p2 = b.Free(5, 0);
  const ObjRef axis = b.Make("L1", {p1, p2}, KindLine);
  const ObjRef k = b.Make("C1", {b.Free(0, 0), b.Number(2)}, KindCircle);
  const AppendedStep s = b.Step("PC2", {axis, k}, {KindPoint, KindPoint});
  b.Recompute();
  b.Drag(p1, -5, 10);
  b.Drag(p2, 5, 10);
  EXPECT_EQ(b.P(s.Out[1]).chk, 0);
  EXPECT_EQ(b.P(s.Out[1]).X, 2);
  EXPECT_EQ(b.fig.Steps[s.step].Swap, kFalse);
}

TEST(Calc, RunsOncePerSweepAndUsesLastValuesOfMissingOperands) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0), c = b.Free(3, 4);
  const ObjRef d = b.Make("ND2P", {a, c}, KindNumber);
  const ObjRef sum = b.Make("CALC", {}, KindNumber);
  b.fig.Numbers[sum.Index].Formula = "N" + std::to_string(d.Index) + "*N" + std::to_string(d.Index);
  b.Recompute();
  EXPECT_EQ(b.N(sum).Value, 25);
  EXPECT_EQ(b.N(sum).chk, -1);
  b.fig.Numbers[d.Index].chk = 0;  // a missing operand still gives its last value
  RecomputeAll(b.fig, b.notify);
  EXPECT_EQ(b.N(sum).Value, 25);
}

// Results that are not finite never reach a table: the output goes missing
// and keeps its coordinates.
TEST(NonFiniteResults, LeaveTheOutputMissingWithItsOldValue) {
  FigureBuilder b;
  const ObjRef origin = b.Free(0, 0), z = b.Free(2, 0);
  const ObjRef minusOne = b.Number(-1), huge = b.Number(2000);
  const ObjRef inv = b.Make("PO^", {origin, minusOne}, KindPoint);
  const ObjRef big = b.Make("PO^", {b.Free(1e300, 0), b.Number(2)}, KindPoint);
  const ObjRef pw = b.Make("PO^", {z, huge}, KindPoint);
  const ObjRef calc = b.Make("CALC", {}, KindNumber);
  b.fig.Numbers[calc.Index].Formula = "N" + std::to_string(huge.Index) + "^N" + std::to_string(huge.Index);
  b.fig.Numbers[calc.Index].Value = 7;
  const ObjRef negRoot = b.Make("CALC", {}, KindNumber);
  b.fig.Numbers[negRoot.Index].Formula = "N" + std::to_string(minusOne.Index) + "^N" + std::to_string(b.Number(0.5).Index);
  b.fig.Points[inv.Index].X = 5;
  b.Recompute();
  for (ObjRef p : {inv, big, pw}) {
    EXPECT_EQ(b.P(p).chk, 0) << p.Index;
    EXPECT_TRUE(std::isfinite(b.P(p).X) && std::isfinite(b.P(p).Y)) << p.Index;
  }
  EXPECT_EQ(b.P(inv).X, 5);
  EXPECT_EQ(b.N(calc).chk, 0);
  EXPECT_EQ(b.N(calc).Value, 7);
  EXPECT_EQ(b.N(negRoot).chk, 0);
}

TEST(DamagedSteps, SlotsOutsideTheTablesAreHarmless) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0);
  const AppendedStep s = b.Step("L1", {a, ObjRef{KindPoint, 30000}}, {KindLine});
  b.fig.Steps[s.step].Out[1].Index = 31000;
  const AppendedStep t = b.Step("PC2", {ObjRef{KindLine, -4}, ObjRef{KindCircle, 999}}, {KindPoint, KindPoint});
  b.fig.Steps[t.step].Out[2].Index = 0;
  b.Recompute();
  EXPECT_EQ(b.fig.Points[0].chk, 0);  // row 0 is never written
  EXPECT_EQ(b.fig.Lines[0].chk, 0);
}

}  // namespace
}  // namespace vt
