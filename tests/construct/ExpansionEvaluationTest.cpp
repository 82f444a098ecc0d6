// The generated steps are ordinary steps: evaluated by the engine they must
// give the figure the command promises.
#include <gtest/gtest.h>

#include <cmath>

#include "construct/Expansion.h"
#include "support/FigureBuilder.h"

namespace vt {
namespace {

constexpr ObjRef kTrigger{kTriggerMarker, 0};
constexpr double kEps = 1e-9;

class ExpansionEvaluationTest : public ::testing::Test {
 protected:
  // Expands the command and evaluates the whole figure.
  void Expand(std::string_view code, std::initializer_list<ObjRef> inputs) {
    k = b.Step(code, inputs, {}).step;
    ASSERT_EQ(ExpandCommand(b.fig, k, polygon).Outcome, ExpandOutcome::Expanded);
    b.Recompute();
    EXPECT_TRUE(b.notify.messages.empty());
  }
  const PointObj& OutPoint(int row) const { return b.P(b.fig.Steps[row].Out[1]); }
  const LineObj& OutLine(int row) const { return b.L(b.fig.Steps[row].Out[1]); }

  test::FigureBuilder b;
  PolygonState polygon;
  int k = 0;
};

TEST_F(ExpansionEvaluationTest, EqualDivisionPointsDivideTheSegment) {
  const ObjRef A = b.Free(0, 0), B = b.Free(3, 6);
  Expand("PNEQ", {A, B, b.Number(3), kTrigger});
  for (int i = 1; i <= 2; ++i) {
    const PointObj& p = OutPoint(k + i);
    EXPECT_NE(p.chk, 0);
    EXPECT_NEAR(p.X, i, kEps);
    EXPECT_NEAR(p.Y, 2 * i, kEps);
  }
}

TEST_F(ExpansionEvaluationTest, RegularPolygonHasEqualSidesAndClosesUp) {
  for (int n : {3, 4, 6}) {
    SCOPED_TRACE(n);
    b = test::FigureBuilder();
    const ObjRef A = b.Free(0, 0), B = b.Free(2, 0);
    Expand("LRGN", {b.Number(n), A, B, kTrigger});
    double perimeter = 0;
    for (int i = 1; i <= n; ++i) {
      const LineObj& edge = OutLine(k + n - 2 + i);
      ASSERT_NE(edge.chk, 0);
      const double length = std::hypot(edge.X2 - edge.X1, edge.Y2 - edge.Y1);
      EXPECT_NEAR(length, 2, 1e-9) << "edge " << i;
      perimeter += length;
    }
    // The last edge ends where the first began.
    EXPECT_NEAR(OutLine(k + 2 * n - 2).X2, 0, kEps);
    EXPECT_NEAR(OutLine(k + 2 * n - 2).Y2, 0, kEps);
    EXPECT_NEAR(perimeter, 2 * n, 1e-8);
  }
}

TEST_F(ExpansionEvaluationTest, PerpendicularFootLiesOnTheLine) {
  const ObjRef A = b.Free(0, 0), B = b.Free(4, 0), P = b.Free(1, 3);
  const ObjRef line = b.Make("L1", {A, B}, KindLine);
  Expand("L3+", {line, P, kTrigger});
  const PointObj& foot = OutPoint(k + 2);
  ASSERT_NE(foot.chk, 0);
  EXPECT_NEAR(foot.X, 1, kEps);
  EXPECT_NEAR(foot.Y, 0, kEps);
  EXPECT_EQ(OutLine(k + 1).LineKind, LineSegment);
}

TEST_F(ExpansionEvaluationTest, AngleDivisionHalfLinesSplitTheAngle) {
  // The angle at B between BA (along x) and BC (along y): bisected at 45 degrees.
  const ObjRef A = b.Free(5, 0), B = b.Free(0, 0), C = b.Free(0, 5);
  Expand("LH2+", {A, B, C, b.Number(2), kTrigger});
  const LineObj& ray = OutLine(k + 1);
  ASSERT_NE(ray.chk, 0);
  EXPECT_NEAR(std::fabs(ray.DX), std::fabs(ray.DY), 1e-9);
  EXPECT_EQ(ray.LineKind, LineHalf);
}

}  // namespace
}  // namespace vt
