#include "view/Clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vt {
namespace {

bool Finite(WorldPoint p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

enum Side { NoSide = -1, Left, Right, Bottom, Top };

}  // namespace

WorldBox VisibleBox(const ViewState& view, double marginPixels) {
  const double mx = marginPixels / view.PixelsPerUnitX;
  const double my = marginPixels / view.PixelsPerUnitY;
  return {view.CentreX - view.ViewHalfWidth - mx, view.CentreY - view.ViewHalfHeight - my,
          view.CentreX + view.ViewHalfWidth + mx, view.CentreY + view.ViewHalfHeight + my};
}

std::optional<WorldSegment> ClipSegment(WorldPoint a, WorldPoint b, const WorldBox& box) {
  if (!Finite(a) || !Finite(b)) return std::nullopt;
  // Half the difference: never overflows, whatever the ends are.
  const double hx = b.X * 0.5 - a.X * 0.5;
  const double hy = b.Y * 0.5 - a.Y * 0.5;
  // Liang-Barsky on P(s) = a + s * 2h, s in [0, 1], with q and p halved alike.
  const double p[4] = {-hx, hx, -hy, hy};
  const double q[4] = {a.X * 0.5 - box.MinX * 0.5, box.MaxX * 0.5 - a.X * 0.5, a.Y * 0.5 - box.MinY * 0.5,
                       box.MaxY * 0.5 - a.Y * 0.5};
  double s0 = 0, s1 = 1;
  int side0 = NoSide, side1 = NoSide;
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return std::nullopt;  // parallel to this side and outside it
      continue;
    }
    const double s = q[k] / p[k];
    if (p[k] < 0) {
      if (s > s1) return std::nullopt;
      if (s > s0) s0 = s, side0 = k;
    } else {
      if (s < s0) return std::nullopt;
      if (s < s1) s1 = s, side1 = k;
    }
  }
  auto at = [&](double s, int side) {
    WorldPoint r = s <= 0.5 ? WorldPoint{a.X + s * hx + s * hx, a.Y + s * hy + s * hy}
                            : WorldPoint{b.X - (1 - s) * hx - (1 - s) * hx, b.Y - (1 - s) * hy - (1 - s) * hy};
    if (s == 0) r = a;
    if (s == 1) r = b;
    switch (side) {
      case Left: r.X = box.MinX; break;
      case Right: r.X = box.MaxX; break;
      case Bottom: r.Y = box.MinY; break;
      case Top: r.Y = box.MaxY; break;
      default: break;
    }
    // Rounding may leave a hair outside the box.
    r.X = std::clamp(r.X, box.MinX, box.MaxX);
    r.Y = std::clamp(r.Y, box.MinY, box.MaxY);
    return r;
  };
  const WorldSegment seg{at(s0, side0), at(s1, side1)};
  if (!Finite(seg.A) || !Finite(seg.B)) return std::nullopt;
  return seg;
}

bool CircleCrossesBox(double cx, double cy, double r, const WorldBox& box) {
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || r < 0) return false;
  const double nearX = std::clamp(cx, box.MinX, box.MaxX) - cx;
  const double nearY = std::clamp(cy, box.MinY, box.MaxY) - cy;
  const double farX = std::max(std::fabs(box.MinX - cx), std::fabs(box.MaxX - cx));
  const double farY = std::max(std::fabs(box.MinY - cy), std::fabs(box.MaxY - cy));
  return std::hypot(nearX, nearY) <= r && r <= std::hypot(farX, farY);
}

std::vector<WorldPoint> ArcWithinDisc(double cx, double cy, double r, double discRadius, double tolerance) {
  std::vector<WorldPoint> points;
  const double d = std::hypot(cx, cy);
  if (!(r > 0) || !(d > 0) || !(tolerance > 0) || std::fabs(r - d) >= discRadius) return points;
  constexpr double kPi = std::numbers::pi;
  // Half the angle of the arc inside the disc, seen from the centre, written
  // so that it stays exact when r and d are both large and nearly equal.
  const double rd = r - d;
  const double sinHalf = std::sqrt(std::max(0.0, discRadius * discRadius - rd * rd) / (4 * r * d));
  const double alpha = sinHalf >= 1 ? kPi : 2 * std::asin(sinHalf);
  const double towardsOrigin = std::atan2(-cy, -cx);
  const double step = std::sqrt(8 * tolerance / r);  // chord deviation r * step^2 / 8
  const int segments = std::clamp(static_cast<int>(std::ceil(2 * alpha / step)), 1, 20000);
  points.reserve(static_cast<std::size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    const double theta = towardsOrigin - alpha + 2 * alpha * i / segments;
    points.push_back({cx + r * std::cos(theta), cy + r * std::sin(theta)});
  }
  return points;
}

}  // namespace vt
