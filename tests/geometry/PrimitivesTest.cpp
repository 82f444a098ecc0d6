/*
 * Tests the construction primitives: lines through points, intersections, perpendiculars,
 * tangents, point transforms, inversion and the handling of very large coordinates. Most
 * constructors return an optional that is empty for degenerate input, and these tests pin the
 * tolerances at which that happens and the order of two-solution results. Local helpers measure
 * how far a result lies from a line or circle, so the checks are geometric rather than stored
 * numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/Angles.h"
#include "geometry/Primitives.h"

namespace vt {
namespace {

constexpr double kEps = 1e-9;

// The cross product of p - p1 with d is the perpendicular distance only when d has unit length.
double DistanceToLine(Vec2 p, const Line& l) { return std::fabs((p.x - l.p1.x) * l.d.y - (p.y - l.p1.y) * l.d.x); }
double DistanceToCircle(Vec2 p, const Circle& k) { return std::fabs(VecLength(p - k.c) - k.r); }

// Dereferences without a check, so callers pass points far enough apart for a line to exist.
Line Through(Vec2 a, Vec2 b) { return *LineThrough(a, b); }

TEST(Tolerances, DirectionAndParallelLimits) {
  // Points 0.005 apart give no line and 0.02 apart do, so the minimum length lies between.
  EXPECT_FALSE(LineThrough({0, 0}, {0.005, 0}));
  EXPECT_TRUE(LineThrough({0, 0}, {0.02, 0}));
  const Line base = Through({0, 0}, {1, 0});
  // Builds a line through (0,1) at the given angle to base. At 0.5 degrees it counts as parallel,
  // and at 1 degree the lines meet.
  auto atDegrees = [](double deg) {
    const double r = deg * kPi / 180;
    return Through({0, 1}, {std::cos(r), 1 + std::sin(r)});
  };
  EXPECT_FALSE(IntersectLines(base, atDegrees(0.5)));
  EXPECT_TRUE(IntersectLines(base, atDegrees(1)));
}

TEST(IntersectLineCircle, TangencyAndItsTolerance) {
  const Circle k{{0, 0}, 1};
  const auto touching = IntersectLineCircle(Through({-2, 1}, {2, 1}), k);
  ASSERT_TRUE(touching);
  EXPECT_EQ(touching->first, touching->second);
  // h² = 1 - d²: d = 1.00004 gives h² ≈ -0.00008, still inside the tolerance.
  const auto nearly = IntersectLineCircle(Through({-2, 1.00004}, {2, 1.00004}), k);
  ASSERT_TRUE(nearly);
  EXPECT_EQ(nearly->first, nearly->second);
  // Together with the case above, this puts the tangency tolerance on h² between -0.00008 and
  // -0.001.
  const double d = std::sqrt(1.001);  // h² = -0.001
  EXPECT_FALSE(IntersectLineCircle(Through({-2, d}, {2, d}), k));
}

// The line runs towards +x and the circle meets it at x = 3 and x = -1. The point at 3 comes
// first.
TEST(IntersectLineCircle, FirstSolutionLiesFurtherAlongTheLine) {
  const auto xs = IntersectLineCircle(Through({-5, 0}, {5, 0}), Circle{{1, 0}, 2});
  ASSERT_TRUE(xs);
  EXPECT_NEAR(xs->first.x, 3, kEps);
  EXPECT_NEAR(xs->second.x, -1, kEps);
}

// Even identical circles give no result, because they share a centre.
TEST(IntersectCircles, ConcentricCirclesNeverMeet) {
  EXPECT_FALSE(IntersectCircles({{1, 1}, 2}, {{1, 1}, 2}));
  EXPECT_FALSE(IntersectCircles({{1, 1}, 2}, {{1, 1}, 3}));
  const auto xs = IntersectCircles({{0, 0}, 5}, {{8, 0}, 5});
  ASSERT_TRUE(xs);
  EXPECT_NEAR(xs->first.y, 3, kEps);  // left of the direction from centre 1 to centre 2
  EXPECT_NEAR(xs->second.y, -3, kEps);
}

// Seeded sweep: every solution lies on both shapes.
TEST(Intersections, SolutionsLieOnBothShapes) {
  // The seed fixes the 10000 cases, so any failure can be repeated.
  std::mt19937 rng(20261212);
  std::uniform_real_distribution<double> coord(-20, 20), radius(0.1, 15);
  int lineCircle = 0, circles = 0, lines = 0;
  for (int i = 0; i < 10000; ++i) {
    const Vec2 a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
    const Circle k1{{coord(rng), coord(rng)}, radius(rng)}, k2{{coord(rng), coord(rng)}, radius(rng)};
    const auto l1 = LineThrough(a, b);
    if (!l1) continue;
    if (const auto xs = IntersectLineCircle(*l1, k1)) {
      ++lineCircle;
      for (Vec2 p : {xs->first, xs->second}) {
        EXPECT_LT(DistanceToLine(p, *l1), 1e-7);
        EXPECT_LT(DistanceToCircle(p, k1), 1e-2);  // tangency is snapped within the tolerance
      }
    }
    if (const auto xs = IntersectCircles(k1, k2)) {
      ++circles;
      for (Vec2 p : {xs->first, xs->second}) {
        EXPECT_LT(DistanceToCircle(p, k1), 1e-2);
        EXPECT_LT(DistanceToCircle(p, k2), 1e-2);
      }
    }
    const auto l2 = LineThrough(k1.c, k2.c);
    if (!l2) continue;
    if (const auto x = IntersectLines(*l1, *l2)) {
      ++lines;
      // The tolerance grows with the intersection's distance from the origin, since nearly
      // parallel lines meet far out, where absolute error is larger.
      EXPECT_LT(DistanceToLine(*x, *l1), 1e-6 * (1 + VecLength(*x)));
      EXPECT_LT(DistanceToLine(*x, *l2), 1e-6 * (1 + VecLength(*x)));
    }
  }
  // The counts show that each intersection kind actually ran often, not just that every case was
  // skipped.
  EXPECT_GT(lineCircle, 1000);
  EXPECT_GT(circles, 1000);
  EXPECT_GT(lines, 1000);
}

// When the point is on the line, it is also the foot, so p1 and p2 coincide while d is still the
// perpendicular (0,1).
TEST(PerpendicularThrough, PointOnTheLineGivesCoincidentDefiningPoints) {
  const Line l = Through({0, 0}, {2, 0});
  const Line p = PerpendicularThrough(l, {1, 0});
  EXPECT_NEAR(VecLength(p.p2 - p.p1), 0, kEps);
  EXPECT_NEAR(p.d.x, 0, kEps);
  EXPECT_NEAR(p.d.y, 1, kEps);
  const Line q = PerpendicularThrough(l, {1, 3});
  EXPECT_NEAR(q.p2.x, 1, kEps);  // point 2 is the foot
  EXPECT_NEAR(q.p2.y, 0, kEps);
}

// A point inside the circle gives no tangents. A point on it gives one line twice with opposite
// directions, and an outside point gives two lines, each at distance 2 from the centre.
TEST(TangentsFromPoint, InsideOnAndOutside) {
  const Circle k{{0, 0}, 2};
  EXPECT_FALSE(TangentsFromPoint({0.5, 0}, k));
  const auto on = TangentsFromPoint({2, 0}, k);
  ASSERT_TRUE(on);
  EXPECT_NEAR(on->first.d.x, -on->second.d.x, kEps);
  EXPECT_NEAR(on->first.d.y, -on->second.d.y, kEps);
  EXPECT_NEAR(DistanceToLine(k.c, on->first), 2, kEps);
  const auto out = TangentsFromPoint({5, 1}, k);
  ASSERT_TRUE(out);
  EXPECT_NEAR(DistanceToLine(k.c, out->first), 2, 1e-9);
  EXPECT_NEAR(DistanceToLine(k.c, out->second), 2, 1e-9);
  // A point at the centre of a tiny circle has no tangent direction: neither exists.
  EXPECT_FALSE(TangentsFromPoint({0, 0}, Circle{{0, 0}, 0.001}));
}

// Every tangent returned for a mode must lie at each circle's radius from that circle's centre.
TEST(CommonTangent, WhichModesExist) {
  struct Case { Circle k1, k2; bool mode[4]; };
  const Case cases[] = {
      {{{0, 0}, 2}, {{3, 0}, 2}, {false, true, true, false}},   // intersecting: only external
      {{{0, 0}, 5}, {{1, 0}, 1}, {false, false, false, false}},  // one inside the other
      {{{0, 0}, 1}, {{5, 0}, 2}, {true, true, true, true}},      // apart
  };
  for (const Case& c : cases) {
    for (int mode = 0; mode < 4; ++mode) {
      const auto t = CommonTangent(c.k1, c.k2, mode);
      ASSERT_EQ(t.has_value(), c.mode[mode]) << "mode " << mode;
      if (!t) continue;
      EXPECT_NEAR(DistanceToLine(c.k1.c, *t), c.k1.r, 1e-9) << mode;
      EXPECT_NEAR(DistanceToLine(c.k2.c, *t), c.k2.r, 1e-9) << mode;
    }
  }
}

// Weights 1 and 1 give the midpoint (1,2). Weights summing to zero are refused, and 2 with -1
// divide externally. ExtendPoint lands 2 beyond Q, and RotatePoint turns a quarter turn
// counterclockwise.
TEST(PointTransforms, Cases) {
  EXPECT_EQ(*DividePoint({0, 0}, {2, 4}, 1, 1), (Vec2{1, 2}));
  EXPECT_FALSE(DividePoint({0, 0}, {2, 4}, 1, -1));
  EXPECT_EQ(*DividePoint({0, 0}, {1, 0}, 2, -1), (Vec2{2, 0}));  // Q + (Q - P)
  EXPECT_EQ(*ExtendPoint({0, 0}, {1, 0}, 2), (Vec2{3, 0}));
  EXPECT_EQ(*ReflectInPoint({1, 2}, {0, 0}), (Vec2{-1, -2}));
  const Vec2 r = RotatePoint({1, 0}, {0, 0}, 90);
  EXPECT_NEAR(r.x, 0, kEps);
  EXPECT_NEAR(r.y, 1, kEps);
  const Vec2 m = *ReflectInLine({1, 3}, Through({0, 1}, {5, 1}));
  EXPECT_NEAR(m.x, 1, kEps);
  EXPECT_NEAR(m.y, -1, kEps);
}

// Inversion keeps |p - c|·|q - c| = r² = 9. The centre, and a point only 0.005 from it, have no
// image.
TEST(InvertInCircle, ProductOfDistancesIsRadiusSquared) {
  const Circle k{{1, 1}, 3};
  for (Vec2 p : {Vec2{2, 1}, Vec2{5, 4}, Vec2{-3, 2}}) {
    const auto q = InvertInCircle(p, k);
    ASSERT_TRUE(q);
    EXPECT_NEAR(VecLength(p - k.c) * VecLength(*q - k.c), 9, 1e-9);
  }
  EXPECT_FALSE(InvertInCircle({1, 1}, k));
  EXPECT_FALSE(InvertInCircle({1.005, 1}, k));
}

// With a = b = 0 no line exists. The equation 1·x + 0·y - 2 = 0 gives the vertical line x = 2,
// with p1 at (2,0).
TEST(LineFromEquation, DegenerateCoefficients) {
  EXPECT_FALSE(LineFromEquation(0, 0, 1));
  const auto l = LineFromEquation(1, 0, -2);  // x = 2
  ASSERT_TRUE(l);
  EXPECT_EQ(l->p1, (Vec2{2, 0}));
}

// A negative radius is refused and zero is allowed. The diameter from (0,0) to (4,0) gives centre
// (2,0) and radius 2.
TEST(Circles, FromPrimitives) {
  EXPECT_FALSE(CircleWithRadius({0, 0}, -1));
  EXPECT_EQ(CircleWithRadius({0, 0}, 0)->r, 0);
  EXPECT_EQ(CircleThroughPoint({1, 1}, {1, 1}).r, 0);
  const Circle d = CircleOnDiameter(Through({0, 0}, {4, 0}));
  EXPECT_EQ(d.r, 2);
  EXPECT_EQ(d.c, (Vec2{2, 0}));
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Lengths and directions of vectors whose squares leave the range of a
// double: right for every finite vector, refused only beyond the largest
// double (a length) or for infinities (a direction).
TEST(LargeCoordinates, LengthsAndDirections) {
  // In every case, squaring the components would overflow or underflow a double.
  struct Case { Vec2 v; double length; Vec2 direction; };
  const Case cases[] = {
      {{3e200, 4e200}, 5e200, {0.6, 0.8}},
      {{-2e200, 0}, 2e200, {-1, 0}},
      {{3e-200, 4e-200}, 5e-200, {}},  // far shorter than the tolerance: no direction
      {{1.7e308, 1e308}, HUGE_VAL, {1.7 / std::hypot(1.7, 1.0), 1 / std::hypot(1.7, 1.0)}},
      {{HUGE_VAL, 0}, HUGE_VAL, {}},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(VecLength(c.v), c.length) << c.v.x << "," << c.v.y;
    Vec2 d = c.v;
    // An all-zero expected direction marks the cases where NormalizeVec must refuse.
    const bool hasDirection = c.direction.x != 0 || c.direction.y != 0;
    EXPECT_EQ(NormalizeVec(d), hasDirection) << c.v.x << "," << c.v.y;
    if (hasDirection) {
      EXPECT_NEAR(d.x, c.direction.x, 1e-15);
      EXPECT_NEAR(d.y, c.direction.y, 1e-15);
    }
  }
  // Each coordinate difference is 2e200, so the distance must not overflow on the way.
  EXPECT_DOUBLE_EQ(Distance({-1e200, 0}, {1e200, 0}), 2e200);
  // The difference of the x coordinates overflows to infinity, yet the line still gets the unit
  // direction (1,0).
  const auto far = LineThrough({-1.7e308, 0}, {1.7e308, 0});
  ASSERT_TRUE(far);
  EXPECT_EQ(far->d.x, 1);
  // (3e200 + 4e200i) / 1e200 = 3 + 4i, and division by zero is refused.
  const auto quotient = ComplexQuotient({3e200, 4e200}, {1e200, 0});
  ASSERT_TRUE(quotient);
  EXPECT_DOUBLE_EQ(quotient->x, 3);
  EXPECT_DOUBLE_EQ(quotient->y, 4);
  EXPECT_FALSE(ComplexQuotient({1, 1}, {0, 0}));
}

}  // namespace
}  // namespace vt
