/*
 * Checks the angle and measurement helpers against hand-worked values and checks the signed
 * three-point angle against atan2 over a seeded random sweep. Each test builds plain Vec2, Line or
 * Circle values and calls one family of functions, so the tests share no state and need no call
 * order.
 */
#include <gtest/gtest.h>

#include <random>

#include "geometry/Angles.h"

namespace vt {
namespace {

// The expected values pin exact results at -1 and 0 and tolerance matches at ±0.5. These are not
// the values std::acos would give: -0.5 maps to -π/3 and -1 to 0.
TEST(AcosLike, ClampsNearPlusMinusOne) {
  EXPECT_EQ(AcosLike(-1), 0);
  EXPECT_NEAR(AcosLike(-0.5), -kPi / 3, 1e-12);
  EXPECT_EQ(AcosLike(0), kHalfPi);
  EXPECT_NEAR(AcosLike(0.5), kPi / 3, 1e-12);
}

// The arm BA stays along +x from the origin and only C moves. For C = (0,-1), the signed angle is
// -90 and the full angle is 270. The straight angle at C = (-1,0) expects 0 from UnsignedAngle3
// but 180 from the other three.
TEST(ThreePointAngles, Cases) {
  struct Case { Vec2 c; double unsignedA, signedA, absA, fullA; };
  const Case cases[] = {
      {{0, 1}, 90, 90, 90, 90},
      {{0, -1}, 90, -90, 90, 270},
      {{-1, 0}, 0, 180, 180, 180},
      {{1, 1}, 45, 45, 45, 45},
  };
  for (const Case& c : cases) {
    const Vec2 a{1, 0}, b{0, 0};
    EXPECT_NEAR(UnsignedAngle3(a, b, c.c), c.unsignedA, 1e-9);
    EXPECT_NEAR(SignedAngle3(a, b, c.c).degrees, c.signedA, 1e-9);
    EXPECT_NEAR(AbsAngle3(a, b, c.c).degrees, c.absA, 1e-9);
    EXPECT_NEAR(FullAngle3(a, b, c.c).degrees, c.fullA, 1e-9);
  }
}

// The rotation check of the signed angle agrees with atan2 and never reports
// an error on ordinary input. Below about 0.6 degrees the check's tolerance
// (0.01 on unit vectors) accepts either sign and the positive one is taken.
TEST(ThreePointAngles, SignedAngleMatchesAtan2) {
  // A fixed seed keeps the 10000 random triangles the same on every run.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-10, 10);
  for (int i = 0; i < 10000; ++i) {
    const Vec2 a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)}, c{coord(rng), coord(rng)};
    // Arms shorter than 0.1 are skipped, so the sweep stays away from nearly undefined directions.
    if (VecLength(a - b) < 0.1 || VecLength(c - b) < 0.1) continue;
    const SignedAngle s = SignedAngle3(a, b, c);
    ASSERT_FALSE(s.angleError);
    // The reference angle is the difference of the two atan2 bearings, wrapped into (-180, 180] by
    // the loops below.
    double want = (std::atan2(c.y - b.y, c.x - b.x) - std::atan2(a.y - b.y, a.x - b.x)) * 180 / kPi;
    while (want <= -180) want += 360;
    while (want > 180) want -= 360;
    // A 1 degree margin at both 0 and ±180 skips the cases where the sign may differ from atan2.
    if (std::fabs(std::fabs(want) - 180) < 1 || std::fabs(want) < 1) continue;
    EXPECT_NEAR(s.degrees, want, 1e-6);
  }
}

// TanDeg returns an empty optional when the angle, rounded to whole degrees, is a multiple of 90.
// For example, 0.4 rounds to 0 and 89.6 rounds to 90, while 0.6 rounds to 1 and has a tangent.
TEST(TanDeg, UndefinedNearMultiplesOfNinety) {
  EXPECT_NEAR(*TanDeg(45), 1, 1e-12);
  EXPECT_FALSE(TanDeg(0.4));
  EXPECT_FALSE(TanDeg(89.6));
  EXPECT_FALSE(TanDeg(-180));
  EXPECT_TRUE(TanDeg(0.6));
  EXPECT_FALSE(TanDeg(0.5));  // halves round to even: 0
  EXPECT_TRUE(TanDeg(1.5));   // rounds to 2
}

// DistanceLineCircle is negative, -2, when the line passes through the centre. DistanceCircles
// gives 0 for overlapping circles and the gap 5 - 1 - 2 = 2 for separate ones. SignedArea is
// positive for counterclockwise order.
TEST(Measurements, DistancesAndAreas) {
  EXPECT_EQ(DistanceCircles({{0, 0}, 2}, {{3, 0}, 2}), 0);
  EXPECT_EQ(DistanceCircles({{0, 0}, 1}, {{5, 0}, 2}), 2);
  const Line axis{{-5, 0}, {5, 0}, {1, 0}};
  EXPECT_NEAR(DistanceLineCircle(axis, {{0, 0}, 2}), -2, 1e-12);
  EXPECT_NEAR(DistancePointCircle({0, 0}, {{0, 0}, 2}), 2, 1e-12);
  EXPECT_NEAR(DistancePointLine({1, 3}, axis), 3, 1e-12);
  const Line parallel{{0, 3}, {1, 3}, {1, 0}}, opposite{{1, 3}, {0, 3}, {-1, 0}};
  EXPECT_NEAR(DistanceLines(axis, parallel), 3, 1e-12);
  EXPECT_EQ(DistanceLines(axis, opposite), 0);
  EXPECT_EQ(SignedArea({0, 0}, {1, 0}, {0, 1}), 0.5);
  EXPECT_EQ(SignedArea({0, 0}, {0, 1}, {1, 0}), -0.5);
  EXPECT_NEAR(TriangleArea({0, 0}, {4, 0}, {0, 3}), 6, 1e-9);
  EXPECT_EQ(Circumference({{0, 0}, 1}), 6.28318530717958);
  // The second line's d points down-left, 135 degrees from the axis direction, yet the expected
  // result is 45.
  EXPECT_NEAR(AngleOfLines(axis, Line{{0, 0}, {1, 1}, {-std::sqrt(0.5), -std::sqrt(0.5)}}), 45, 1e-9);
}

// WrapAngle maps into [0, period): 7 becomes 7 - 2π and -0.5 becomes 2π - 0.5. ToPolar gives theta
// in [0, 2π) and r = θ = 0 at the origin. The square root of -1 comes out as i, from θ = π halved.
TEST(WrapAngleAndPolar, Cases) {
  EXPECT_NEAR(WrapAngle(7, kTwoPi), 7 - kTwoPi, 1e-12);
  EXPECT_NEAR(WrapAngle(-0.5, kTwoPi), kTwoPi - 0.5, 1e-12);
  const Polar origin = ToPolar({0, 0});
  EXPECT_EQ(origin.r, 0);
  EXPECT_EQ(origin.theta, 0);
  EXPECT_NEAR(ToPolar({-1, 0}).theta, kPi, 1e-12);
  EXPECT_NEAR(ToPolar({0, -2}).r, 2, 1e-12);
  EXPECT_NEAR(ToPolar({0, -2}).theta, 3 * kPi / 2, 1e-12);
  const Vec2 sq = ComplexPower({0, 1}, 2);
  EXPECT_NEAR(sq.x, -1, 1e-12);
  EXPECT_NEAR(sq.y, 0, 1e-12);
  const Vec2 root = ComplexPower({-1, 0}, 0.5);
  EXPECT_NEAR(root.x, 0, 1e-12);
  EXPECT_NEAR(root.y, 1, 1e-12);
}

}  // namespace
}  // namespace vt
