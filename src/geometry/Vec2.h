#pragma once
// Plane vectors, 2x2 matrices and the tolerances of the geometry kernel.
// All tolerances are fixed world-unit constants, independent of the zoom.
#include <cmath>
#include <initializer_list>

namespace vt {

inline constexpr double kPi = 3.14159265358979;
inline constexpr double kHalfPi = 1.570796326794895;
inline constexpr double kTwoPi = 6.28318530717958;
inline constexpr double kFourPi = 12.56637061435916;

inline constexpr double kDirectionTolerance = 0.01;     // shorter vectors have no direction
inline constexpr double kSingularTolerance = 0.01;      // |det| below this: singular
inline constexpr double kTangencyTolerance = 0.0001;    // discriminants near 0 are tangency
inline constexpr double kSamePointTolerance = 0.001;    // |dx| + |dy| below this: same point
inline constexpr double kTangentLengthTolerance = -0.01;

struct Vec2 {
  double x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(double k, Vec2 a) { return {k * a.x, k * a.y}; }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Mat2 {
  double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
};

// The length of v for every finite v: the plain root of the sum of squares
// where the squares can neither overflow nor lose their digits to underflow,
// the library's careful one elsewhere (infinite only beyond the largest
// double).
inline double VecLength(Vec2 v) {
  const double squares = v.x * v.x + v.y * v.y;
  if (squares >= 0x1p-960 && squares <= 0x1p+960) return std::sqrt(squares);
  return std::hypot(v.x, v.y);
}

// x - x is 0 for every finite x and NaN for infinities and NaN, so one
// comparison tests a whole set of values.
inline bool AllFinite(std::initializer_list<double> values) {
  double zero = 0;
  for (double v : values) zero += v - v;
  return zero == 0;
}

// The same test on fixed sets of values, added in registers: the list form
// goes through memory, which the drag step feels.
inline bool AllFinite(double a, double b) { return (a - a) + (b - b) == 0; }
inline bool AllFinite(double a, double b, double c) { return (a - a) + (b - b) + (c - c) == 0; }
inline bool AllFinite(Vec2 p, Vec2 q, Vec2 d) { return (p.x - p.x) + (p.y - p.y) + (q.x - q.x) + (q.y - q.y) + (d.x - d.x) + (d.y - d.y) == 0; }

inline bool IsFinite(Vec2 v) { return AllFinite(v.x, v.y); }

// NormalizeVec for vectors whose squared length is out of the plain range.
[[gnu::cold]] bool NormalizeOutOfRange(Vec2& v);

// Scales v to unit length; fails, leaving v unchanged, when it is shorter
// than the direction tolerance or not finite. A finite vector longer than
// the largest double still has its direction.
[[gnu::always_inline]] inline bool NormalizeVec(Vec2& v) {
  const double squares = v.x * v.x + v.y * v.y;
  if (!(squares >= 0x1p-960 && squares <= 0x1p+960)) return NormalizeOutOfRange(v);
  const double len = std::sqrt(squares);
  if (!(len >= kDirectionTolerance)) return false;
  v.x /= len;
  v.y /= len;
  return true;
}

inline double Dot2(Vec2 u, Vec2 v) { return u.y * v.y + u.x * v.x; }
inline double Det2(const Mat2& m) { return m.m11 * m.m22 - m.m12 * m.m21; }

inline bool Invert2(const Mat2& m, Mat2& inverse) {
  const double d = Det2(m);
  if (!(std::fabs(d) >= kSingularTolerance)) return false;
  const double k = 1 / d;
  inverse = {k * m.m22, k * -m.m12, k * -m.m21, k * m.m11};
  return true;
}

inline Vec2 MulMat2(const Mat2& m, Vec2 v) { return {m.m11 * v.x + m.m12 * v.y, m.m21 * v.x + m.m22 * v.y}; }

inline bool SamePoint(Vec2 p, Vec2 q) {
  return std::fabs(p.y - q.y) + std::fabs(p.x - q.x) < kSamePointTolerance;
}

}  // namespace vt
