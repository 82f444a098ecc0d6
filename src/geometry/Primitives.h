#pragma once
// Primitive plane geometry on plain values: points, lines, circles, their
// transforms and intersections. A construction that cannot be made returns
// nullopt; nothing here reads or writes the figure tables.
#include <optional>
#include <utility>

#include "geometry/Vec2.h"

namespace vt {

// A line through two defining points with a unit direction (d). Segments and
// half-lines are the same record; their kind matters only for drawing and
// for bound points.
struct Line {
  Vec2 p1, p2, d;
};

struct Circle {
  Vec2 c;
  double r = 0;
};

using PointPair = std::pair<Vec2, Vec2>;

// Points
// z1 / z2 for points read as complex numbers, without overflow in the
// divisor's squared modulus; nullopt for z2 = 0.
std::optional<Vec2> ComplexQuotient(Vec2 z1, Vec2 z2);
std::optional<Vec2> UnitStepPoint(Vec2 p, Vec2 q);
inline std::optional<Vec2> DividePoint(Vec2 p, Vec2 q, double m, double n) {
  const double c = m + n;
  if (c == 0) return std::nullopt;
  return Vec2{(n * p.x + m * q.x) / c, (n * p.y + m * q.y) / c};
}
std::optional<Vec2> ExtendPoint(Vec2 p, Vec2 q, double k);
std::optional<Vec2> ReflectInPoint(Vec2 p, Vec2 c);
Vec2 RotatePoint(Vec2 p, Vec2 c, double degrees);
std::optional<Vec2> ReflectInLine(Vec2 p, const Line& l);
std::optional<Vec2> InvertInCircle(Vec2 p, const Circle& k);

// Lines
// The line through a and b, directed from a to b; none when the points are
// closer than the direction tolerance. (Inline: the recompute loop calls it
// many times a step.)
[[gnu::cold]] std::optional<Line> FarLineThrough(Vec2 a, Vec2 b);
[[gnu::always_inline]] inline std::optional<Line> LineThrough(Vec2 a, Vec2 b) {
  Vec2 d = b - a;
  if (!NormalizeVec(d)) return FarLineThrough(a, b);  // far apart, or too close
  return Line{a, b, d};
}
Line ParallelThrough(const Line& l, Vec2 p);
// Point 1 is p, point 2 the foot of p on l; the direction is l's turned by
// +90 degrees, so point 2 - point 1 may point either way. (Inline, as
// LineThrough.)
[[gnu::always_inline]] inline Line PerpendicularThrough(const Line& l, Vec2 p);
Line PerpendicularBisector(const Line& s);
std::optional<Line> LineFromEquation(double a, double b, double c);
std::optional<Line> PolarLine(Vec2 p, const Circle& k);
// Both tangents from p, or nullopt when p lies inside the circle. For p on
// the circle both are the tangent at p, with opposite directions.
std::optional<std::pair<Line, Line>> TangentsFromPoint(Vec2 p, const Circle& k);
// mode 0: R1 + R2, 1: R2 - R1, 2: R1 - R2, 3: -R1 - R2 (see the evaluators
// for which pairs are the external and the internal tangents).
std::optional<Line> CommonTangent(const Circle& k1, const Circle& k2, int mode);

// Circles
Circle CircleThroughPoint(Vec2 c, Vec2 p);
std::optional<Circle> CircleWithRadius(Vec2 c, double r);
Circle CircleOnDiameter(const Line& s);

// Intersections. Lines are unbounded. The two-solution intersections return
// their raw solutions; the order the outputs keep is decided by the caller.
[[gnu::always_inline]] inline std::optional<Vec2> IntersectLines(const Line& l1, const Line& l2) {
  const Mat2 m{l1.d.x, -l2.d.x, l1.d.y, -l2.d.y};
  Mat2 inverse;
  if (!Invert2(m, inverse)) return std::nullopt;
  const Vec2 t = MulMat2(inverse, l2.p1 - l1.p1);
  return l1.p1 + t.x * l1.d;
}
// N1 lies further along the line's direction than N2.
std::optional<PointPair> IntersectLineCircle(const Line& l, const Circle& k);
// N1 lies to the left of the direction from k1's centre to k2's.
std::optional<PointPair> IntersectCircles(const Circle& k1, const Circle& k2);

// The foot of p on l.
Vec2 FootOnLine(const Line& l, Vec2 p);

[[gnu::always_inline]] inline Line PerpendicularThrough(const Line& l, Vec2 p) {
  Line result{p, p, Vec2{-l.d.y, l.d.x}};
  result.p2 = p + result.d;
  if (const auto foot = IntersectLines(l, result)) result.p2 = *foot;
  return result;
}

}  // namespace vt
