/*
 * Builds points, lines and circles from one another as plain values. Most constructions reduce to
 * DividePoint, IntersectLines and PerpendicularThrough. FarLineThrough and NormalizeOutOfRange
 * take over only when a difference or a squared length leaves the double range. RotatePoint keeps
 * a per-thread cache of its last angle.
 */
#include "geometry/Primitives.h"

#include <algorithm>
#include <cmath>

namespace vt {

std::optional<Vec2> ComplexQuotient(Vec2 z1, Vec2 z2) {
  const double q = z2.x * z2.x + z2.y * z2.y;
  // Inside these bounds the products below neither overflow nor vanish. z1 = (1, 0), z2 = (0, 1)
  // gives (0, -1), that is 1 / i = -i.
  if (q >= 0x1p-960 && q <= 0x1p+960)
    return Vec2{(z1.x * z2.x + z1.y * z2.y) / q, (z2.x * z1.y - z1.x * z2.y) / q};
  // Divide by the larger part of z2 first, so that nothing squares out of range.
  const double scale = std::max(std::fabs(z2.x), std::fabs(z2.y));
  if (!(scale > 0)) return std::nullopt;
  const Vec2 w{z2.x / scale, z2.y / scale};
  const double m = w.x * w.x + w.y * w.y;  // between 1 and 2
  return Vec2{(z1.x * w.x + z1.y * w.y) / m / scale, (w.x * z1.y - z1.x * w.y) / m / scale};
}

std::optional<Vec2> UnitStepPoint(Vec2 p, Vec2 q) {
  Vec2 v = q - p;
  if (!NormalizeVec(v)) return std::nullopt;
  return p + v;
}

// For moderate k the weights sum to 1 and the result is q + k(q - p); k = 1 gives 2q - p, the
// reflection of p in q.
std::optional<Vec2> ExtendPoint(Vec2 p, Vec2 q, double k) { return DividePoint(p, q, k + 1, -k); }

std::optional<Vec2> ReflectInPoint(Vec2 p, Vec2 c) { return ExtendPoint(p, c, 1); }

Vec2 RotatePoint(Vec2 p, Vec2 c, double degrees) {
  // Figures rotate many points by the same number of degrees in a row (a
  // regular polygon, a chain of turned triangles): keep the last sine and
  // cosine.
  thread_local double lastDegrees = 0, cs = 1, sn = 0;
  // The start values are those of 0 degrees; thread_local keeps threads from sharing the cached
  // pair.
  if (degrees != lastDegrees) {
    const double r = degrees * kPi / 180;
    cs = std::cos(r);
    sn = std::sin(r);
    lastDegrees = degrees;
  }
  const double dx = p.x - c.x, dy = p.y - c.y;
  return {c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
}

std::optional<Vec2> ReflectInLine(Vec2 p, const Line& l) {
  return ReflectInPoint(p, PerpendicularThrough(l, p).p2);
}

// The polar of p is perpendicular to the ray from the centre, at distance r² / |p - c|, so the
// foot of p on it is the inverse point. A p at the centre has no polar.
std::optional<Vec2> InvertInCircle(Vec2 p, const Circle& k) {
  const auto polar = PolarLine(p, k);
  if (!polar) return std::nullopt;
  return IntersectLines(*polar, PerpendicularThrough(*polar, p));
}

[[gnu::cold, gnu::noinline]] std::optional<Line> FarLineThrough(Vec2 a, Vec2 b) {
  // Reached when b - a would not normalise. If that difference is finite, the points are too close
  // or a point is invalid. Otherwise it overflowed: a = (-1e308, 0) and b = (1e308, 0) give
  // infinity, while halving first gives (1e308, 0).
  if (IsFinite(b - a) || !IsFinite(a) || !IsFinite(b)) return std::nullopt;
  Vec2 d = 0.5 * b - 0.5 * a;
  if (!NormalizeVec(d)) return std::nullopt;
  return Line{a, b, d};
}

[[gnu::cold, gnu::noinline]] bool NormalizeOutOfRange(Vec2& v) {
  // Squares below the range belong to vectors far shorter than the
  // tolerance; NaN and infinities have no direction.
  if (!IsFinite(v) || !(v.x * v.x + v.y * v.y > 1)) return false;
  // Dividing by the larger part keeps the squared length between 1 and 2: (1e200, 1e200) becomes
  // (1, 1), then (0.707, 0.707).
  const double scale = std::max(std::fabs(v.x), std::fabs(v.y));
  const Vec2 w{v.x / scale, v.y / scale};
  const double len = std::sqrt(w.x * w.x + w.y * w.y);
  v.x = w.x / len;
  v.y = w.y / len;
  return true;
}



Line ParallelThrough(const Line& l, Vec2 p) { return Line{p, p + l.d, l.d}; }

Vec2 FootOnLine(const Line& l, Vec2 p) { return PerpendicularThrough(l, p).p2; }

Line PerpendicularBisector(const Line& s) {
  const Vec2 m = *DividePoint(s.p1, s.p2, 1, 1);
  return PerpendicularThrough(s, m);
}

std::optional<Line> LineFromEquation(double a, double b, double c) {
  if (a == 0 && b == 0) return std::nullopt;
  Vec2 d{b, -a};
  if (!NormalizeVec(d)) return std::nullopt;
  // a = 0, b = 1, c = -2 gives p1 = (0, 2) and d = (1, 0), the line y = 2.
  const Vec2 p1 = b != 0 ? Vec2{0, -c / b} : Vec2{-c / a, 0};
  return Line{p1, p1 + d, d};
}

std::optional<Line> PolarLine(Vec2 p, const Circle& k) {
  const Vec2 q = p - k.c;
  auto line = LineFromEquation(q.x, q.y, -(k.r * k.r));
  if (!line) return std::nullopt;
  line->p1 = line->p1 + k.c;
  line->p2 = line->p2 + k.c;
  return line;
}

std::optional<std::pair<Line, Line>> TangentsFromPoint(Vec2 p, const Circle& k) {
  const double u = k.c.x - p.x, v = k.c.y - p.y, r = k.r;
  // q is the squared tangent length. Both directions point away from the centre, since their dot
  // product with c - p is -s(u² + v²). The unit circle and p = (2, 0) give directions (0.866,
  // ±0.5).
  const double q = u * u + v * v - r * r;
  if (q < kTangentLengthTolerance) return std::nullopt;
  const double s = q <= 0 ? 0 : std::sqrt(q);
  Vec2 d1{-s * u + v * r, -u * r - s * v};
  Vec2 d2{-s * u - v * r, u * r - s * v};
  // Both directions have the length sqrt((s² + R²)(u² + v²)): they fail
  // together, and then neither line exists.
  if (!NormalizeVec(d1) || !NormalizeVec(d2)) return std::nullopt;
  return std::pair{Line{p, p + d1, d1}, Line{p, p + d2, d2}};
}

std::optional<Line> CommonTangent(const Circle& k1, const Circle& k2, int mode) {
  double k = 0;
  switch (mode) {
    case 0: k = k1.r + k2.r; break;
    case 1: k = k2.r - k1.r; break;
    case 2: k = k1.r - k2.r; break;
    default: k = -k1.r - k2.r; break;
  }
  const double dx = k2.c.x - k1.c.x, dy = k2.c.y - k1.c.y;
  const double d2 = dx * dx + dy * dy;
  // n is a unit normal with n·(c2 - c1) = -k, and p1 = c1 + g r1 n is the touch point on k1. For
  // radius-1 circles at (0, 0) and (4, 0) in mode 1: k = 0, n = (0, 1), p1 = (0, 1), giving the
  // line y = 1.
  if (d2 <= 0 || d2 - k * k < 0) return std::nullopt;
  const double w = std::sqrt(d2 - k * k);
  const Vec2 n{(-k * dx - w * dy) / d2, (w * dx - k * dy) / d2};
  const Vec2 d{n.y, -n.x};
  const double g = (mode == 1 || mode == 3) ? 1 : -1;
  const Vec2 p1 = k1.c + (g * k1.r) * n;
  return Line{p1, p1 + d, d};
}

Circle CircleThroughPoint(Vec2 c, Vec2 p) { return Circle{c, VecLength(p - c)}; }

std::optional<Circle> CircleWithRadius(Vec2 c, double r) {
  if (!(r >= 0)) return std::nullopt;
  return Circle{c, r};
}

Circle CircleOnDiameter(const Line& s) {
  const Vec2 centre = *DividePoint(s.p1, s.p2, 1, 1);
  return Circle{centre, VecLength(s.p1 - centre)};
}

std::optional<PointPair> IntersectLineCircle(const Line& l, const Circle& k) {
  // dist is the signed distance of the centre from the line, b the parameter of the centre's foot,
  // and h the half chord. A near-tangent gives two equal points. For y = 0 from (0, 0), centre (3,
  // 4) and r = 5: dist = -4, h = 3, b = 3, so the points are (6, 0) and (0, 0).
  const double dist = (l.p1.y - k.c.y) * l.d.x - (l.p1.x - k.c.x) * l.d.y;
  double h2 = k.r * k.r - dist * dist;
  if (h2 < -kTangencyTolerance) return std::nullopt;
  if (std::fabs(h2) < kTangencyTolerance) h2 = 0;
  const double b = (k.c.y - l.p1.y) * l.d.y + (k.c.x - l.p1.x) * l.d.x;
  const double h = std::sqrt(h2);
  return PointPair{l.p1 + (b + h) * l.d, l.p1 + (b - h) * l.d};
}

std::optional<PointPair> IntersectCircles(const Circle& k1, const Circle& k2) {
  const double dx = k2.c.x - k1.c.x, dy = k2.c.y - k1.c.y;
  const double d2 = dx * dx + dy * dy;
  if (d2 <= 0) return std::nullopt;
  const double r1 = k1.r * k1.r, r2 = k2.r * k2.r;
  // k equals (2d times the half chord)², and a is the chord midpoint's fraction of the way from c1
  // to c2. For radius 5 at (0, 0) and (6, 0): k = 2304, h = 48/72, and the points are (3, 4) and
  // (3, -4).
  double k = 2 * d2 * (r1 + r2) - d2 * d2 - (r2 - r1) * (r2 - r1);
  if (k < -kTangencyTolerance) return std::nullopt;
  if (std::fabs(k) < kTangencyTolerance) k = 0;
  const double a = 0.5 - (r2 - r1) / (2 * d2);
  const Vec2 m{k1.c.x + a * dx, k1.c.y + a * dy};
  const double h = std::sqrt(k) / (2 * d2);
  return PointPair{Vec2{m.x - h * dy, m.y + h * dx}, Vec2{m.x + h * dy, m.y - h * dx}};
}

}  // namespace vt
