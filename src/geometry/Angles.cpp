/*
 * Turns points, lines and circles into angles, distances and areas. Three-point angles start from
 * UnsignedAngle3, which gets its degrees from AcosLike. SignedAngle3 then finds the sign by
 * turning one arm onto the other with RotatePoint, and AbsAngle3 and FullAngle3 reshape that
 * signed result.
 */
#include "geometry/Angles.h"

#include <cmath>

namespace vt {
namespace {

constexpr double kDegreesPerRadian = 180 / kPi;

// Rounds to the nearest whole number, halves to even (the default rounding
// mode), kept as a double so that huge values cannot overflow an integer.
double RoundHalfEven(double x) { return std::nearbyint(x); }

}  // namespace

double AcosLike(double c) {
  // c = -0.5 gives atan(-1.732) = -pi/3, which is arccos - pi; a c near -1 is set to +1, so the
  // result is 0.
  if (1 - c * c < 0.000001) c = 1;
  const double s = std::sqrt(1 - c * c);
  if (c == 0) return kHalfPi;
  return std::atan(s / c);
}

double WrapAngle(double a, double period) {
  if (!std::isfinite(a)) return a;
  // The quotient uses both values rounded to whole numbers, so k can be one off floor(a / period),
  // and a negative remainder gets one period added. With period 2pi, a = 6.1 gives k = trunc(6 /
  // 6) = 1 and r = -0.18, which is returned as 6.1.
  const double k = std::trunc(RoundHalfEven(a) / RoundHalfEven(period));
  double r = a - k * period;
  if (r < 0) r += period;
  return r;
}

double VectorAngle(Vec2 v) {
  Vec2 w = v;
  if (!NormalizeVec(w)) return 0;
  if (w.x != 0) {
    double a = std::atan(w.y / w.x);
    if (Dot2(w, Vec2{1, 0}) < 0) a += kPi;
    return WrapAngle(a, kTwoPi);
  }
  return w.y > 0 ? kHalfPi : -kHalfPi;
}

Polar ToPolar(Vec2 z) {
  const double r = VecLength(z);
  double theta = 0;
  if (z.x != 0) {
    theta = std::atan(z.y / z.x);
  } else if (z.y > 0) {
    theta = kHalfPi;
  } else if (z.y < 0) {
    theta = -kHalfPi;
  } else {
    return {r, 0};
  }
  if (z.x < 0) theta += kPi;
  return {r, WrapAngle(theta + kFourPi, kTwoPi)};
}

Vec2 FromPolar(double r, double theta) { return {r * std::cos(theta), r * std::sin(theta)}; }

Vec2 ComplexPower(Vec2 z, double n) {
  const Polar p = ToPolar(z);
  return FromPolar(std::pow(p.r, n), p.theta * n);
}

double DistancePointLine(Vec2 p, const Line& l) { return Distance(p, FootOnLine(l, p)); }

double DistancePointCircle(Vec2 p, const Circle& k) { return std::fabs(Distance(p, k.c) - k.r); }

double DistanceLines(const Line& l1, const Line& l2) {
  // Only lines whose unit directions agree within 0.01 per component get a distance, measured
  // where the perpendicular at l1.p1 meets l2; every other pair gives 0.
  if (std::fabs(l1.d.x - l2.d.x) <= 0.01 && std::fabs(l1.d.y - l2.d.y) <= 0.01) {
    const auto f = IntersectLines(PerpendicularThrough(l1, l1.p1), l2);
    if (f) return Distance(l1.p1, *f);
  }
  return 0;
}

double DistanceLineCircle(const Line& l, const Circle& k) {
  return Distance(k.c, FootOnLine(l, k.c)) - k.r;
}

double DistanceCircles(const Circle& k1, const Circle& k2) {
  const double d = Distance(k1.c, k2.c) - k1.r - k2.r;
  return d < 0 ? 0 : d;
}

double UnsignedAngle3(Vec2 a, Vec2 b, Vec2 c) {
  Vec2 u = a - b, v = c - b;
  if (!NormalizeVec(u) || !NormalizeVec(v)) return 0;
  // AcosLike is negative for obtuse angles: a dot product of -0.5 gives -60, which is corrected to
  // 120.
  double angle = AcosLike(Dot2(u, v)) * kDegreesPerRadian;
  if (angle < 0) angle += 180;
  return angle;
}

SignedAngle SignedAngle3(Vec2 a, Vec2 b, Vec2 c) {
  double theta = UnsignedAngle3(a, b, c);
  const auto u = UnitStepPoint(b, a);
  const auto v = UnitStepPoint(b, c);
  if (!u || !v) return {theta, false};
  // If turning arm BA about B by theta lands within 0.01 of arm BC, theta is kept; otherwise
  // -theta is tried. For a straight angle UnsignedAngle3 gave 0 and neither turn matches, so 180
  // is returned; any other mismatch is flagged.
  auto matches = [&](Vec2 r) { return std::fabs(r.x - v->x) < 0.01 && std::fabs(r.y - v->y) < 0.01; };
  if (matches(RotatePoint(*u, b, theta))) return {theta, false};
  theta = -theta;
  if (matches(RotatePoint(*u, b, theta))) return {theta, false};
  if (std::fabs(theta) < 0.01) return {180, false};
  return {theta, true};
}

SignedAngle AbsAngle3(Vec2 a, Vec2 b, Vec2 c) {
  SignedAngle s = SignedAngle3(a, b, c);
  s.degrees = std::fabs(s.degrees);
  return s;
}

SignedAngle FullAngle3(Vec2 a, Vec2 b, Vec2 c) {
  SignedAngle s = SignedAngle3(a, b, c);
  if (s.degrees < 0) s.degrees += 360;
  return s;
}

double AngleOfLines(const Line& l1, const Line& l2) {
  double a = std::fabs(AcosLike(Dot2(l1.d, l2.d)) * kDegreesPerRadian);
  if (a > 90) a = 180 - a;
  return a;
}

double TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
  return Distance(a, b) * Distance(b, c) * std::sin(UnsignedAngle3(a, b, c) * kPi / 180) / 2;
}

double SignedArea(Vec2 a, Vec2 b, Vec2 c) {
  // Half the cross product (b - a) x (c - a): (0,0), (1,0), (0,1) gives 0.5, and swapping b and c
  // gives -0.5.
  return ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

double Circumference(const Circle& k) { return kTwoPi * k.r; }
double Radius(const Circle& k) { return k.r; }
double SinDeg(double x) { return std::sin(x * kPi / 180); }
double CosDeg(double x) { return std::cos(x * kPi / 180); }

std::optional<double> TanDeg(double x) {
  // 89.5 and 90.5 both round to 90 and give nullopt.
  if (std::fmod(RoundHalfEven(x), 90) == 0) return std::nullopt;
  return std::tan(x * kPi / 180);
}

}  // namespace vt
