#include "geometry/TriangleCentres.h"

#include <array>
#include <bit>
#include <cstdint>

namespace vt {
namespace {

// A one-entry memo of a centre by the exact bits of its triangle. A figure
// usually asks for the same centre twice in a row (the circumcentre, then the
// circumcircle on the same three points), and the answer is bit-identical.
template <class Result>
class LastTriangle {
 public:
  template <class Compute>
  Result Get(Vec2 a, Vec2 b, Vec2 c, Compute compute) {
    const Key key{Bits(a.x), Bits(a.y), Bits(b.x), Bits(b.y), Bits(c.x), Bits(c.y)};
    if (!valid_ || key != key_) {
      result_ = compute(a, b, c);
      key_ = key;
      valid_ = true;
    }
    return result_;
  }

 private:
  using Key = std::array<std::uint64_t, 6>;
  static std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }
  Key key_{};
  Result result_{};
  bool valid_ = false;
};

// The line from p to q with its direction taken from the two points; the
// triangle constructions need both sides from A to exist.
std::optional<Line> Side(Vec2 p, Vec2 q) { return LineThrough(p, q); }

Vec2 Midpoint(Vec2 p, Vec2 q) { return *DividePoint(p, q, 1, 1); }

}  // namespace

Vec2 Centroid(Vec2 a, Vec2 b, Vec2 c) { return {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3}; }

static Vec2 ComputeIncenter(Vec2 a, Vec2 b, Vec2 c) {
  const double la = Distance(b, c), lb = Distance(c, a), lc = Distance(a, b);
  const double s = la + lb + lc;
  if (s == 0) return a;
  return {(la * a.x + lb * b.x + lc * c.x) / s, (la * a.y + lb * b.y + lc * c.y) / s};
}

static std::optional<Vec2> ComputeCircumcenter(Vec2 a, Vec2 b, Vec2 c) {
  const auto ab = Side(a, b), ac = Side(a, c);
  if (!ab || !ac) return std::nullopt;
  return IntersectLines(PerpendicularBisector(*ab), PerpendicularBisector(*ac));
}

Vec2 Incenter(Vec2 a, Vec2 b, Vec2 c) {
  thread_local LastTriangle<Vec2> last;
  return last.Get(a, b, c, ComputeIncenter);
}

std::optional<Vec2> Circumcenter(Vec2 a, Vec2 b, Vec2 c) {
  thread_local LastTriangle<std::optional<Vec2>> last;
  return last.Get(a, b, c, ComputeCircumcenter);
}

std::optional<Vec2> Orthocenter(Vec2 a, Vec2 b, Vec2 c) {
  const auto ab = Side(a, b), ac = Side(a, c);
  if (!ab || !ac) return std::nullopt;
  return IntersectLines(PerpendicularThrough(*ab, c), PerpendicularThrough(*ac, b));
}

std::optional<Vec2> Excenter(Vec2 a, Vec2 b, Vec2 c) {
  const auto a2 = ReflectInPoint(a, b);
  const auto internal = AngleBisectorLine(b, a, c);
  const auto external = a2 ? AngleBisectorLine(*a2, b, c) : std::nullopt;
  if (!internal || !external) return std::nullopt;
  return IntersectLines(*internal, *external);
}

std::optional<Vec2> NinePointCenter(Vec2 a, Vec2 b, Vec2 c) {
  return Circumcenter(Midpoint(a, b), Midpoint(b, c), Midpoint(c, a));
}

std::optional<Circle> Circumcircle(Vec2 a, Vec2 b, Vec2 c) {
  const auto o = Circumcenter(a, b, c);
  if (!o) return std::nullopt;
  return CircleThroughPoint(*o, a);
}

std::optional<Circle> Incircle(Vec2 a, Vec2 b, Vec2 c) {
  const Vec2 i = Incenter(a, b, c);
  const auto side = LineThrough(a, b);
  if (!side) return std::nullopt;
  return CircleWithRadius(i, DistancePointLine(i, *side));
}

std::optional<Circle> Excircle(Vec2 a, Vec2 b, Vec2 c) {
  const auto e = Excenter(a, b, c);
  const auto side = LineThrough(b, c);
  if (!e || !side) return std::nullopt;
  const auto foot = IntersectLines(*side, PerpendicularThrough(*side, *e));
  if (!foot) return std::nullopt;
  return CircleThroughPoint(*e, *foot);
}

std::optional<Circle> NinePointCircle(Vec2 a, Vec2 b, Vec2 c) {
  const auto n = NinePointCenter(a, b, c);
  if (!n) return std::nullopt;
  return CircleThroughPoint(*n, Midpoint(a, b));
}

std::optional<Line> AngleBisectorLine(Vec2 a, Vec2 b, Vec2 c) {
  return LineThrough(b, Incenter(a, b, c));
}

DivisionLine AngleDivisionLine(Vec2 a, Vec2 b, Vec2 c, double n, double m) {
  const SignedAngle theta = SignedAngle3(a, b, c);
  const double phi = m * theta.degrees / n;  // n = 0 gives a non-finite angle: no line
  if (!std::isfinite(phi)) return {std::nullopt, theta.angleError};
  return {LineThrough(b, RotatePoint(a, b, phi)), theta.angleError};
}

}  // namespace vt
