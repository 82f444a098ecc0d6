#include "view/SpanStrokes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Directions closer than this to an axis count as along it.
constexpr double kAxisTolerance = 1e-12;
// Widens span bounds so that rounding cannot drop an edge pixel: coverage
// is computed for each pixel anyway.
constexpr double kSpanSlack = 1e-7;

bool Finite(StrokePoint p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

unsigned Coverage(double c) {
  if (!(c > 0)) return 0;
  if (c >= 1) return 255;
  return static_cast<unsigned>(c * 255 + 0.5);
}

void Put(std::uint32_t* pixel, std::uint32_t color, unsigned coverage) {
  if (coverage == 0) return;
  *pixel = coverage == 255 && (color >> 24) == 255 ? color : BlendOver(*pixel, color, coverage);
}

// The first and last row (or column) of `extent` pixels whose centres lie in (lo, hi).
bool PixelRange(double lo, double hi, int extent, int& first, int& last) {
  lo = std::max(lo - kSpanSlack, -1.0);
  hi = std::min(hi + kSpanSlack, static_cast<double>(extent) + 1);
  if (!(lo < hi)) return false;
  first = std::max(0, static_cast<int>(std::ceil(lo - 0.5)));
  last = std::min(extent - 1, static_cast<int>(std::floor(hi - 0.5)));
  return first <= last;
}

// How a stroke of `width` covers a pixel whose centre lies `d` from its
// middle, given how that distance is scaled first: thin strokes measure it
// along the row or column (`scale` >= 1), wider ones across the stroke.
struct Profile {
  double top = 1;      // coverage = top - |d| * scale, clamped to [0, 1]
  double opacity = 1;  // thin strokes: the width
  double reach = 1;    // the largest |d| (unscaled, at scale 1) that is covered
};

Profile ProfileOf(double width) {
  if (width <= 1) return {1, width, 1};
  return {width / 2 + 0.5, 1, width / 2 + 0.5};
}

// A segment's ends: soft (a flat end, smoothed) or cut at the end point
// exactly, where the next segment of a polyline goes on.
void Segment(const PixelTarget& target, StrokePoint a, StrokePoint b, double width, std::uint32_t color,
             bool cutStart, bool cutEnd) {
  if (!(width > 0 && width <= kMostSpanStrokeWidth) || !Finite(a) || !Finite(b)) return;
  if (target.Bits == nullptr || target.Width <= 0 || target.Height <= 0) return;
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double length = std::hypot(dx, dy);
  if (!(length > 1e-9) || !std::isfinite(length)) return;
  const double tx = dx / length, ty = dy / length;  // along
  const double nx = -ty, ny = tx;                   // across
  const Profile profile = ProfileOf(width);
  const bool thin = width <= 1;
  // A thin stroke measures distances along its minor axis, and its ends along its major one.
  const double major = std::max(std::fabs(tx), std::fabs(ty));
  const double across = thin ? 1 / major : 1;
  const double reach = thin ? major : profile.reach;
  const double along = thin ? major : 1;
  const double qLow = cutStart ? 0 : -0.5 / along;
  const double qHigh = cutEnd ? length : length + 0.5 / along;

  int rowFirst = 0, rowLast = 0;
  const double margin = reach + 0.5 / along + 1;
  if (!PixelRange(std::min(a.Y, b.Y) - margin, std::max(a.Y, b.Y) + margin, target.Height, rowFirst, rowLast))
    return;
  for (int y = rowFirst; y <= rowLast; ++y) {
    const double ry = y + 0.5 - a.Y;
    double lo = -kInfinity, hi = kInfinity;
    // Across: |p| < reach with p = rx * nx + ry * ny.
    const double pRow = ry * ny;
    if (std::fabs(nx) > kAxisTolerance) {
      const double u1 = (-reach - pRow) / nx, u2 = (reach - pRow) / nx;
      lo = std::max(lo, std::min(u1, u2));
      hi = std::min(hi, std::max(u1, u2));
    } else if (std::fabs(pRow) >= reach) {
      continue;
    }
    // Along: qLow <= q < qHigh with q = rx * tx + ry * ty.
    const double qRow = ry * ty;
    if (std::fabs(tx) > kAxisTolerance) {
      const double u1 = (qLow - qRow) / tx, u2 = (qHigh - qRow) / tx;
      lo = std::max(lo, std::min(u1, u2));
      hi = std::min(hi, std::max(u1, u2));
    } else if (qRow < qLow - kSpanSlack || qRow > qHigh + kSpanSlack) {
      continue;
    }
    int first = 0, last = 0;
    if (!PixelRange(a.X + lo, a.X + hi, target.Width, first, last)) continue;
    std::uint32_t* row = target.Bits + static_cast<std::ptrdiff_t>(y) * target.Stride;
    const double rx = first + 0.5 - a.X;
    double p = rx * nx + pRow;
    double q = rx * tx + qRow;
    for (int x = first; x <= last; ++x, p += nx, q += tx) {
      double c = std::min(1.0, profile.top - std::fabs(p) * across);
      if (c <= 0) continue;
      const double start = cutStart ? (q >= 0 ? 1.0 : 0.0) : q * along + 0.5;
      const double end = cutEnd ? (q < length ? 1.0 : 0.0) : (length - q) * along + 0.5;
      c *= std::min(1.0, std::min(start, end));
      Put(row + x, color, Coverage(c * profile.opacity));
    }
  }
}

}  // namespace

void StrokeSegment(const PixelTarget& target, StrokePoint from, StrokePoint to, double width, std::uint32_t color) {
  Segment(target, from, to, width, color, false, false);
}

void StrokePolyline(const PixelTarget& target, std::span<const StrokePoint> points, double width,
                    std::uint32_t color) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    Segment(target, points[i], points[i + 1], width, color, i > 0, i + 2 < n);
}

void StrokeRing(const PixelTarget& target, StrokePoint centre, double rx, double ry, double width,
                std::uint32_t color) {
  if (!(width > 0 && width <= kMostSpanStrokeWidth) || !Finite(centre)) return;
  if (!(rx > 0 && ry > 0 && std::isfinite(rx) && std::isfinite(ry))) return;
  if (target.Bits == nullptr || target.Width <= 0 || target.Height <= 0) return;
  const Profile profile = ProfileOf(width);
  const bool thin = width <= 1;
  // Rows are scaled by rx / ry, which makes the ellipse a circle of radius rx.
  const double squash = rx / ry;
  const double outer = rx + profile.reach, inner = rx - profile.reach;
  int rowFirst = 0, rowLast = 0;
  if (!PixelRange(centre.Y - outer / squash, centre.Y + outer / squash, target.Height, rowFirst, rowLast)) return;
  const auto span = [&](std::uint32_t* row, double from, double to, double dy, double dy2) {
    int first = 0, last = 0;
    if (!PixelRange(from, to, target.Width, first, last)) return;
    for (int x = first; x <= last; ++x) {
      const double dx = x + 0.5 - centre.X;
      const double distance = std::sqrt(dx * dx + dy2);
      double d = std::fabs(distance - rx);
      // A thin ring measures along the row or column it crosses more of.
      if (thin) d *= distance / std::max({std::fabs(dx), std::fabs(dy), 1e-300});
      Put(row + x, color, Coverage(std::min(1.0, profile.top - d) * profile.opacity));
    }
  };
  for (int y = rowFirst; y <= rowLast; ++y) {
    const double dy = (y + 0.5 - centre.Y) * squash;
    const double dy2 = dy * dy;
    if (dy2 >= outer * outer) continue;
    const double xo = std::sqrt(outer * outer - dy2);
    std::uint32_t* row = target.Bits + static_cast<std::ptrdiff_t>(y) * target.Stride;
    if (inner > 0 && dy2 < inner * inner) {
      const double xi = std::sqrt(inner * inner - dy2);
      span(row, centre.X - xo, centre.X - xi, dy, dy2);
      span(row, centre.X + xi, centre.X + xo, dy, dy2);
    } else {
      span(row, centre.X - xo, centre.X + xo, dy, dy2);
    }
  }
}

void FillDot(const PixelTarget& target, StrokePoint centre, double diameter, std::uint32_t color) {
  if (!(diameter > 0 && std::isfinite(diameter)) || !Finite(centre)) return;
  if (target.Bits == nullptr || target.Width <= 0 || target.Height <= 0) return;
  const double radius = diameter / 2;
  const double outer = radius + 0.5;
  int rowFirst = 0, rowLast = 0;
  if (!PixelRange(centre.Y - outer, centre.Y + outer, target.Height, rowFirst, rowLast)) return;
  for (int y = rowFirst; y <= rowLast; ++y) {
    const double dy = y + 0.5 - centre.Y;
    const double dy2 = dy * dy;
    if (dy2 >= outer * outer) continue;
    const double xo = std::sqrt(outer * outer - dy2);
    int first = 0, last = 0;
    if (!PixelRange(centre.X - xo, centre.X + xo, target.Width, first, last)) continue;
    std::uint32_t* row = target.Bits + static_cast<std::ptrdiff_t>(y) * target.Stride;
    for (int x = first; x <= last; ++x) {
      const double dx = x + 0.5 - centre.X;
      Put(row + x, color, Coverage(outer - std::sqrt(dx * dx + dy2)));
    }
  }
}

}  // namespace vt
