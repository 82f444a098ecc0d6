#include "geometry/TriangleCentres.h"

#include <array>
#include <cmath>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace vt {
namespace {

// A one-entry memo of a centre by the exact bits of its triangle. A figure
// usually asks for the same centre twice in a row (the circumcentre, then the
// circumcircle on the same three points), and the answer is bit-identical.
template <class Result>
class LastTriangle {
 public:
  // The result, returned from the value just computed on a miss rather
  // than read back from the memo. (The key and the result are compared and
  // stored field by field: a wide load of narrow stores just made stalls
  // the processor, and copies of whole arrays make those.)
  template <class Compute>
  Result Get(Vec2 a, Vec2 b, Vec2 c, Compute compute) {
    if (Holds(a, b, c)) return Stored();
    const Result result = compute(a, b, c);
    Store(result);
    Remember(a, b, c);
    return result;
  }
  // The memo itself, for large results read a field at a time.
  template <class Compute>
  const Result& Ref(Vec2 a, Vec2 b, Vec2 c, Compute compute) {
    if (!Holds(a, b, c)) {
      result_ = compute(a, b, c);
      Remember(a, b, c);
    }
    return result_;
  }

 private:
  static std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }
  bool Holds(Vec2 a, Vec2 b, Vec2 c) const {
    return valid_ && key_[0] == Bits(a.x) && key_[1] == Bits(a.y) && key_[2] == Bits(b.x) && key_[3] == Bits(b.y) &&
           key_[4] == Bits(c.x) && key_[5] == Bits(c.y);
  }
  void Remember(Vec2 a, Vec2 b, Vec2 c) {
    key_[0] = Bits(a.x);
    key_[1] = Bits(a.y);
    key_[2] = Bits(b.x);
    key_[3] = Bits(b.y);
    key_[4] = Bits(c.x);
    key_[5] = Bits(c.y);
    valid_ = true;
  }
  // An optional point is kept as its parts, which a copy of the whole
  // optional would read back with one load across its flag byte.
  static constexpr bool kOptionalPoint = std::is_same_v<Result, std::optional<Vec2>>;
  Result Stored() const {
    if constexpr (kOptionalPoint) {
      if (!has_) return std::nullopt;
      return Vec2{x_, y_};
    } else {
      return result_;
    }
  }
  void Store(const Result& result) {
    if constexpr (kOptionalPoint) {
      has_ = result.has_value();
      if (has_) {
        x_ = result->x;
        y_ = result->y;
      }
    } else {
      result_ = result;
    }
  }
  std::uint64_t key_[6] = {};
  Result result_{};
  bool has_ = false;
  double x_ = 0, y_ = 0;
  bool valid_ = false;
};

// The line from p to q with its direction taken from the two points; the
// triangle constructions need both sides from A to exist.
std::optional<Line> Side(Vec2 p, Vec2 q) { return LineThrough(p, q); }

Vec2 Midpoint(Vec2 p, Vec2 q) { return *DividePoint(p, q, 1, 1); }

// The sides of a triangle ABC as the centres built on it need them: the
// lengths of AB, AC and BC and the unit directions of AB and AC, computed
// once for the several centres and circles a figure builds on the same
// triangle. They are the very values LineThrough, NormalizeVec and VecLength
// give (|A - B| squares to the same sum as |B - A|), so every centre comes
// out to the bit as when it made them itself. Triangles whose squared sides
// leave the plain range (where those functions take their careful paths)
// are not summarised: `plain` is false.
struct Sides {
  bool plain = false;
  double ab = 0, ac = 0, bc = 0;          // lengths
  bool abLine = false, acLine = false;    // long enough to have a direction
  Vec2 abDirection, acDirection;          // unit directions from A
};

Sides ComputeSides(Vec2 a, Vec2 b, Vec2 c) {
  Sides sides;
  const Vec2 u = b - a, v = c - a, w = c - b;
  const double su = u.x * u.x + u.y * u.y, sv = v.x * v.x + v.y * v.y, sw = w.x * w.x + w.y * w.y;
  auto plain = [](double squares) { return squares >= 0x1p-960 && squares <= 0x1p+960; };
  if (!plain(su) || !plain(sv) || !plain(sw)) return sides;
  sides.plain = true;
  sides.ab = std::sqrt(su);
  sides.ac = std::sqrt(sv);
  sides.bc = std::sqrt(sw);
  sides.abLine = sides.ab >= kDirectionTolerance;
  sides.acLine = sides.ac >= kDirectionTolerance;
  if (sides.abLine) sides.abDirection = {u.x / sides.ab, u.y / sides.ab};
  if (sides.acLine) sides.acDirection = {v.x / sides.ac, v.y / sides.ac};
  return sides;
}

const Sides& SidesOf(Vec2 a, Vec2 b, Vec2 c) {
  thread_local LastTriangle<Sides> last;
  return last.Ref(a, b, c, ComputeSides);
}

// The lines through A, B and A, C from the summary, as Side makes them.
std::optional<Line> SideAB(const Sides& s, Vec2 a, Vec2 b) {
  if (!s.abLine) return std::nullopt;
  return Line{a, b, s.abDirection};
}
std::optional<Line> SideAC(const Sides& s, Vec2 a, Vec2 c) {
  if (!s.acLine) return std::nullopt;
  return Line{a, c, s.acDirection};
}

// The line through p perpendicular to l, without its foot (point 2 stays p):
// as PerpendicularThrough makes it for an intersection, which reads only
// point 1 and the direction.
Line PerpendicularAt(const Line& l, Vec2 p) { return Line{p, p, Vec2{-l.d.y, l.d.x}}; }

}  // namespace

Vec2 Centroid(Vec2 a, Vec2 b, Vec2 c) { return {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3}; }

[[gnu::always_inline]] static inline Vec2 ComputeIncenter(Vec2 a, Vec2 b, Vec2 c) {
  const Sides& sides = SidesOf(a, b, c);
  const double la = sides.plain ? sides.bc : Distance(b, c), lb = sides.plain ? sides.ac : Distance(c, a),
               lc = sides.plain ? sides.ab : Distance(a, b);
  const double s = la + lb + lc;
  if (s == 0) return a;
  return {(la * a.x + lb * b.x + lc * c.x) / s, (la * a.y + lb * b.y + lc * c.y) / s};
}

[[gnu::always_inline]] static inline std::optional<Vec2> ComputeCircumcenter(Vec2 a, Vec2 b, Vec2 c) {
  const Sides& sides = SidesOf(a, b, c);
  if (!sides.plain) {
    const auto ab = Side(a, b), ac = Side(a, c);
    if (!ab || !ac) return std::nullopt;
    return IntersectLines(PerpendicularBisector(*ab), PerpendicularBisector(*ac));
  }
  const auto ab = SideAB(sides, a, b), ac = SideAC(sides, a, c);
  if (!ab || !ac) return std::nullopt;
  // The perpendicular bisectors, as PerpendicularBisector makes them.
  return IntersectLines(PerpendicularAt(*ab, Midpoint(a, b)), PerpendicularAt(*ac, Midpoint(a, c)));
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
  const Sides& sides = SidesOf(a, b, c);
  const auto ab = sides.plain ? SideAB(sides, a, b) : Side(a, b);
  const auto ac = sides.plain ? SideAC(sides, a, c) : Side(a, c);
  if (!ab || !ac) return std::nullopt;
  return IntersectLines(PerpendicularAt(*ab, c), PerpendicularAt(*ac, b));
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
  const Sides& sides = SidesOf(a, b, c);
  const auto side = sides.plain ? SideAB(sides, a, b) : LineThrough(a, b);
  if (!side) return std::nullopt;
  // DistancePointLine: the distance to the foot.
  return CircleWithRadius(i, Distance(i, PerpendicularThrough(*side, i).p2));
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
