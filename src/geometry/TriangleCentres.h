#pragma once
// Classical centres of a triangle ABC and the circles and lines built on
// them. nullopt when the triangle is too degenerate for the construction.
#include <optional>

#include "geometry/Angles.h"

namespace vt {

Vec2 Centroid(Vec2 a, Vec2 b, Vec2 c);
// With all three points equal, the position of A.
Vec2 Incenter(Vec2 a, Vec2 b, Vec2 c);
std::optional<Vec2> Circumcenter(Vec2 a, Vec2 b, Vec2 c);
std::optional<Vec2> Orthocenter(Vec2 a, Vec2 b, Vec2 c);
// The excentre opposite A.
std::optional<Vec2> Excenter(Vec2 a, Vec2 b, Vec2 c);
std::optional<Vec2> NinePointCenter(Vec2 a, Vec2 b, Vec2 c);

std::optional<Circle> Circumcircle(Vec2 a, Vec2 b, Vec2 c);
std::optional<Circle> Incircle(Vec2 a, Vec2 b, Vec2 c);
std::optional<Circle> Excircle(Vec2 a, Vec2 b, Vec2 c);
std::optional<Circle> NinePointCircle(Vec2 a, Vec2 b, Vec2 c);

// The bisector of angle ABC at B, directed from B towards the incentre.
std::optional<Line> AngleBisectorLine(Vec2 a, Vec2 b, Vec2 c);

// The line from B at m/n of the signed angle ABC, turning from BA towards BC.
struct DivisionLine {
  std::optional<Line> line;
  bool angleError = false;
};
DivisionLine AngleDivisionLine(Vec2 a, Vec2 b, Vec2 c, double n, double m);

}  // namespace vt
