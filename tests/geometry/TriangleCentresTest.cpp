/*
 * Checks triangle centres and their circles on an equilateral triangle, a 3-4-5 right triangle and
 * degenerate inputs. Incenter and Centroid always return a point, while the other constructions
 * return optionals that are empty for collinear or coincident vertices.
 */
#include <gtest/gtest.h>

#include "geometry/TriangleCentres.h"

namespace vt {
namespace {

void ExpectNear(Vec2 got, Vec2 want, double eps = 1e-9) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
}

TEST(TriangleCentres, EquilateralTriangleHasOneCentre) {
  const Vec2 a{0, 0}, b{2, 0}, c{1, std::sqrt(3.0)};
  const Vec2 g = Centroid(a, b, c);
  ExpectNear(Incenter(a, b, c), g);
  ExpectNear(*Circumcenter(a, b, c), g);
  ExpectNear(*Orthocenter(a, b, c), g);
  ExpectNear(*NinePointCenter(a, b, c), g);
  // The nine-point circle's radius is half the circumradius.
  EXPECT_NEAR(NinePointCircle(a, b, c)->r * 2, Circumcircle(a, b, c)->r, 1e-9);
}

TEST(TriangleCentres, CollinearPoints) {
  const Vec2 a{0, 0}, b{1, 0}, c{3, 0};
  // Collinear vertices still give an incentre: the vertex lying between the other two.
  ExpectNear(Incenter(a, b, c), b);  // B between A and C
  EXPECT_FALSE(AngleBisectorLine(a, b, c));
  EXPECT_FALSE(Circumcenter(a, b, c));
  EXPECT_FALSE(Orthocenter(a, b, c));
  EXPECT_FALSE(Excenter(a, b, c));
  EXPECT_FALSE(NinePointCenter(a, b, c));
  EXPECT_FALSE(Circumcircle(a, b, c));
}

TEST(TriangleCentres, AllThreePointsEqual) {
  const Vec2 p{2, 3};
  ExpectNear(Incenter(p, p, p), p);
  ExpectNear(Centroid(p, p, p), p);
  EXPECT_FALSE(Circumcenter(p, p, p));
  EXPECT_FALSE(Orthocenter(p, p, p));
  EXPECT_FALSE(Incircle(p, p, p));
}

TEST(TriangleCentres, RightAngleAtA) {
  const Vec2 a{0, 0}, b{4, 0}, c{0, 3};
  ExpectNear(*Orthocenter(a, b, c), a);
  // The right angle is at A, so the orthocentre is A and the circumcentre is the hypotenuse
  // midpoint (2,1.5). The inradius is (3 + 4 - 5) / 2 = 1.
  ExpectNear(*Circumcenter(a, b, c), {2, 1.5});
  EXPECT_NEAR(Incircle(a, b, c)->r, 1, 1e-9);
}

TEST(TriangleCentres, ExcircleLiesBeyondBCAndTouchesIt) {
  const Vec2 a{0, 0}, b{4, 0}, c{0, 3};
  const Vec2 e = *Excenter(a, b, c);
  const Circle k = *Excircle(a, b, c);
  // The sign of the cross product tells which side of BC a point lies on. Opposite signs put A and
  // the excentre on opposite sides.
  auto side = [&](Vec2 p) { return (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x); };
  EXPECT_LT(side(a) * side(e), 0);
  const Line bc = *LineThrough(b, c);
  EXPECT_NEAR(DistancePointLine(k.c, bc), k.r, 1e-9);
  EXPECT_NEAR(DistancePointLine(e, *LineThrough(a, b)), k.r, 1e-9);  // touches AB extended too
}

TEST(AngleDivisionLine, ThirdsAndZeroParts) {
  const Vec2 a{1, 0}, b{0, 0}, c{0, 1};
  // The first of three equal parts of the 90 degree angle is at 30 degrees, and a division into 0
  // parts gives no line.
  const DivisionLine third = AngleDivisionLine(a, b, c, 3, 1);
  ASSERT_TRUE(third.line);
  EXPECT_NEAR(std::atan2(third.line->d.y, third.line->d.x) * 180 / kPi, 30, 1e-9);
  EXPECT_FALSE(AngleDivisionLine(a, b, c, 0, 1).line);
}

}  // namespace
}  // namespace vt
