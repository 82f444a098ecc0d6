#pragma once
// Angle functions and the measurements that turn points, lines and circles
// into numbers. Angles handed in and out are in degrees; internal ones in
// radians.
#include <optional>

#include "geometry/Primitives.h"

namespace vt {

// arccos(c) for c > 0, arccos(c) - pi for c < 0; values of c within 1e-6 of
// +-1 (in 1 - c²) count as 1.
double AcosLike(double c);
double VectorAngle(Vec2 v);
double WrapAngle(double a, double period);

struct Polar {
  double r = 0, theta = 0;
};
Polar ToPolar(Vec2 z);
Vec2 FromPolar(double r, double theta);
Vec2 ComplexPower(Vec2 z, double n);

inline double Distance(Vec2 p, Vec2 q) { return VecLength(p - q); }
double DistancePointLine(Vec2 p, const Line& l);
double DistancePointCircle(Vec2 p, const Circle& k);
double DistanceLines(const Line& l1, const Line& l2);
double DistanceLineCircle(const Line& l, const Circle& k);
double DistanceCircles(const Circle& k1, const Circle& k2);

double UnsignedAngle3(Vec2 a, Vec2 b, Vec2 c);

// The signed angle ABC and whether its rotation check failed (the caller
// reports "Error in Angle"; the value is then the negative angle).
struct SignedAngle {
  double degrees = 0;
  bool angleError = false;
};
SignedAngle SignedAngle3(Vec2 a, Vec2 b, Vec2 c);
SignedAngle AbsAngle3(Vec2 a, Vec2 b, Vec2 c);
SignedAngle FullAngle3(Vec2 a, Vec2 b, Vec2 c);

double AngleOfLines(const Line& l1, const Line& l2);
double TriangleArea(Vec2 a, Vec2 b, Vec2 c);
double SignedArea(Vec2 a, Vec2 b, Vec2 c);
double Circumference(const Circle& k);
double Radius(const Circle& k);
double SinDeg(double x);
double CosDeg(double x);
// nullopt when x rounded to a whole number (halves to even) is a multiple of 90.
std::optional<double> TanDeg(double x);

}  // namespace vt
