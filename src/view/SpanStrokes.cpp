#include "view/SpanStrokes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#define VT_SPAN_SSE2 1
#endif

namespace vt {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Directions closer than this to an axis count as along it.
constexpr double kAxisTolerance = 1e-12;
// Widens span bounds so that rounding cannot drop an edge pixel: coverage
// is computed for each pixel anyway.
constexpr double kSpanSlack = 1e-7;
constexpr int kPrefetchRows = 6;
// Rows a batch draws at a time: a slice of a wide picture stays in the cache.
constexpr int kSliceRows = 48;

bool Finite(StrokePoint p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// Floor and ceiling of values already within the int range, without a call.
[[gnu::always_inline]] inline int FloorInt(double v) {
  const int i = static_cast<int>(v);
  return i > v ? i - 1 : i;
}
[[gnu::always_inline]] inline int CeilInt(double v) {
  const int i = static_cast<int>(v);
  return i < v ? i + 1 : i;
}

// Without branches: thin strokes mix full, partial and empty pixels in no
// order a predictor could follow. NaN counts as nothing.
[[gnu::always_inline]] inline unsigned Coverage(double c) {
  c = c > 0 ? c : 0.0;
  c = c < 1 ? c : 1.0;
  return static_cast<unsigned>(c * 255 + 0.5);
}

// Blending with coverage 0 leaves the pixel as it was, and with 255 writes
// the colour: no case needs a branch.
[[gnu::always_inline]] inline void Put(std::uint32_t* pixel, std::uint32_t color, unsigned coverage) {
  *pixel = BlendOver(*pixel, color, coverage);
}

#if VT_SPAN_SSE2
// Four pixels at once: an opaque colour laid over them with the given
// coverages (0..1), giving exactly what Put gives each of them.
class Blend4 {
 public:
  explicit Blend4(std::uint32_t color)
      : color16_(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), _mm_setzero_si128())) {}

  [[gnu::always_inline]] void Put(std::uint32_t* pixels, __m128 coverage) const {
    coverage = _mm_min_ps(_mm_max_ps(coverage, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i c32 = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(coverage, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i c16 = _mm_packs_epi32(c32, c32);      // c0 c1 c2 c3 c0 c1 c2 c3
    const __m128i pairs = _mm_unpacklo_epi16(c16, c16);  // c0 c0 c1 c1 c2 c2 c3 c3
    const __m128i covA = _mm_unpacklo_epi32(pairs, pairs);  // c0 x4, c1 x4
    const __m128i covB = _mm_unpackhi_epi32(pairs, pairs);  // c2 x4, c3 x4
    auto* at = reinterpret_cast<__m128i*>(pixels);
    const __m128i under = _mm_loadu_si128(at);
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i a = Mix(_mm_unpacklo_epi8(under, zero), covA, full);
    const __m128i b = Mix(_mm_unpackhi_epi8(under, zero), covB, full);
    _mm_storeu_si128(at, _mm_packus_epi16(a, b));
  }

 private:
  // (colour * coverage + under * (255 - coverage)) / 255, rounded as
  // BlendOver rounds it, in 16-bit lanes (the sum stays below 65536).
  __m128i Mix(__m128i under, __m128i coverage, __m128i full) const {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(color16_, coverage),
                                    _mm_mullo_epi16(under, _mm_sub_epi16(full, coverage)));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
  }
  __m128i color16_;  // the colour's four channels, twice
};

// |x| of four lanes.
[[gnu::always_inline]] inline __m128 Abs4(__m128 x) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), x); }
#endif

void FillRow(std::uint32_t* row, int width, std::uint32_t color) {
  int x = 0;
#if VT_SPAN_SSE2
  const __m128i four = _mm_set1_epi32(static_cast<int>(color));
  for (; x + 4 <= width; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
#endif
  for (; x < width; ++x) row[x] = color;
}

// The first and last row (or column) of `extent` pixels whose centres lie in (lo, hi).
[[gnu::always_inline]] inline bool PixelRange(double lo, double hi, int extent, int& first, int& last) {
  lo = std::max(lo - kSpanSlack, -1.0);
  hi = std::min(hi + kSpanSlack, static_cast<double>(extent) + 1);
  if (!(lo < hi)) return false;
  first = std::max(0, CeilInt(lo - 0.5));
  last = std::min(extent - 1, FloorInt(hi - 0.5));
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

// An interval of x that moves linearly from row to row: lo + y * slope.
struct Bound {
  double lo = -kInfinity, hi = kInfinity, slope = 0;
};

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
  // Between these every pixel is covered fully along the stroke (beyond
  // them the next pixel may not be, so groups of four stop short of them).
  [[maybe_unused]] const double qInnerLow = (cutStart ? 0 : 0.5 / along) + 4;
  [[maybe_unused]] const double qInnerHigh = (cutEnd ? length : length - 0.5 / along) - 4;

  // The pixels of a row with p = rx * nx + ry * ny within +-reach and q =
  // rx * tx + ry * ty within [qLow, qHigh], as bounds on rx linear in ry.
  Bound acrossBound, alongBound;
  const bool acrossBounded = std::fabs(nx) > kAxisTolerance;
  const bool alongBounded = std::fabs(tx) > kAxisTolerance;
  if (acrossBounded) {
    const double u1 = -reach / nx, u2 = reach / nx;
    acrossBound = {std::min(u1, u2), std::max(u1, u2), -ny / nx};
  }
  if (alongBounded) {
    const double u1 = qLow / tx, u2 = qHigh / tx;
    alongBound = {std::min(u1, u2), std::max(u1, u2), -ty / tx};
  }

  int rowFirst = 0, rowLast = 0;
  const double margin = reach + 0.5 / along + 1;
  if (!PixelRange(std::min(a.Y, b.Y) - margin, std::max(a.Y, b.Y) + margin, target.Height, rowFirst, rowLast))
    return;
  const double opacity = profile.opacity, top = profile.top;
#if VT_SPAN_SSE2
  const bool opaque = (color >> 24) == 255;
  const Blend4 blend(color);
  const float fnx = static_cast<float>(nx), ftx = static_cast<float>(tx);
  const __m128 lanes = _mm_setr_ps(0, 1, 2, 3);
  const __m128 laneNx = _mm_mul_ps(lanes, _mm_set1_ps(fnx)), laneTx = _mm_mul_ps(lanes, _mm_set1_ps(ftx));
  const __m128 step4Nx = _mm_set1_ps(4 * fnx), step4Tx = _mm_set1_ps(4 * ftx);
  const __m128 top4 = _mm_set1_ps(static_cast<float>(top)), across4 = _mm_set1_ps(static_cast<float>(across));
  const __m128 one4 = _mm_set1_ps(1.0f), opacity4 = _mm_set1_ps(static_cast<float>(opacity));
  const __m128 length4 = _mm_set1_ps(static_cast<float>(length));
  // A cut end is a step: 1 from the end point on, 0 before it.
  constexpr float kStep = 1e9f;
  const __m128 startScale4 = _mm_set1_ps(cutStart ? kStep : static_cast<float>(along));
  const __m128 startBias4 = _mm_set1_ps(cutStart ? 1.0f : 0.5f);
  const __m128 endScale4 = _mm_set1_ps(cutEnd ? kStep : static_cast<float>(along));
  const __m128 endBias4 = _mm_set1_ps(cutEnd ? 0.0f : 0.5f);
  // Rows of a steep stroke away from its ends (most of its rows): the band
  // around the middle's crossing of the row, with no bound of the ends and
  // no edge of the raster in reach, weighed by the distance across alone.
  const bool steepRows = opaque && acrossBounded && std::fabs(ty) >= std::fabs(tx);
  const double centreSlope = acrossBounded ? -ny / nx : 0;
  const double halfBand = acrossBounded ? reach / std::fabs(nx) : 0;
  const double rowToQ = 1 / ty;  // along the middle, q grows by this a row
  const double qCentreLow = qInnerLow + halfBand * std::fabs(tx), qCentreHigh = qInnerHigh - halfBand * std::fabs(tx);
  const __m128 acrossX4 = _mm_set1_ps(static_cast<float>(std::fabs(nx) * across));
  const __m128 laneOffsets = _mm_setr_ps(0.5f, 1.5f, 2.5f, 3.5f);
#endif
  // Rows of a steep stroke are a picture's width apart: the pixels a few
  // rows on are asked for early, so that the memory keeps up.
  const double prefetchSlope = acrossBounded ? acrossBound.slope : 0;
  const double prefetchAt = a.X + (acrossBounded ? (acrossBound.lo + acrossBound.hi) / 2 : 0);
  for (int y = rowFirst; y <= rowLast; ++y) {
    const double ry = y + 0.5 - a.Y;
    if (y + kPrefetchRows <= rowLast) {
      const double ahead = prefetchAt + (ry + kPrefetchRows) * prefetchSlope;
      if (ahead >= 0 && ahead < target.Width)
        __builtin_prefetch(target.Bits + static_cast<std::ptrdiff_t>(y + kPrefetchRows) * target.Stride +
                               static_cast<int>(ahead), 1);
    }
#if VT_SPAN_SSE2
    if (steepRows) {
      const double qCentre = ry * rowToQ;
      if (qCentre >= qCentreLow && qCentre < qCentreHigh) {
        const double xCentre = a.X + ry * centreSlope;
        if (xCentre - halfBand >= 0.5 && xCentre + halfBand < target.Width - 3.5) {
          const int first = CeilInt(xCentre - halfBand - 0.5), last = FloorInt(xCentre + halfBand - 0.5);
          std::uint32_t* row = target.Bits + static_cast<std::ptrdiff_t>(y) * target.Stride;
          __m128 d = _mm_add_ps(_mm_set1_ps(static_cast<float>(first - xCentre)), laneOffsets);
          for (int x = first; x <= last; x += 4, d = _mm_add_ps(d, _mm_set1_ps(4.0f)))
            blend.Put(row + x, _mm_mul_ps(_mm_sub_ps(top4, _mm_mul_ps(Abs4(d), acrossX4)), opacity4));
          continue;
        }
      }
    }
#endif
    const double pRow = ry * ny, qRow = ry * ty;
    double lo = -kInfinity, hi = kInfinity;
    if (acrossBounded) {
      lo = acrossBound.lo + ry * acrossBound.slope;
      hi = acrossBound.hi + ry * acrossBound.slope;
    } else if (std::fabs(pRow) >= reach) {
      continue;
    }
    if (alongBounded) {
      lo = std::max(lo, alongBound.lo + ry * alongBound.slope);
      hi = std::min(hi, alongBound.hi + ry * alongBound.slope);
    } else if (qRow < qLow - kSpanSlack || qRow > qHigh + kSpanSlack) {
      continue;
    }
    int first = 0, last = 0;
    if (!PixelRange(a.X + lo, a.X + hi, target.Width, first, last)) continue;
    std::uint32_t* row = target.Bits + static_cast<std::ptrdiff_t>(y) * target.Stride;
    int x = first;
#if VT_SPAN_SSE2
    const double qFirst = (first + 0.5 - a.X) * tx + qRow, qLast = qFirst + (last - first) * tx;
    if (opaque && std::min(qFirst, qLast) >= qInnerLow && std::max(qFirst, qLast) < qInnerHigh) {
      // Away from the ends (most rows): only the distance across counts.
      __m128 p = _mm_add_ps(_mm_set1_ps(static_cast<float>((first + 0.5 - a.X) * nx + pRow)), laneNx);
      for (; x <= last && x + 3 < target.Width; x += 4, p = _mm_add_ps(p, step4Nx))
        blend.Put(row + x, _mm_mul_ps(_mm_sub_ps(top4, _mm_mul_ps(Abs4(p), across4)), opacity4));
    } else if (opaque) {
      // Groups of four may reach past `last`: those pixels lie outside the
      // stroke, where the coverage comes out as nothing.
      const float rx = static_cast<float>(first + 0.5 - a.X);
      __m128 p = _mm_add_ps(_mm_set1_ps(rx * fnx + static_cast<float>(pRow)), laneNx);
      __m128 q = _mm_add_ps(_mm_set1_ps(rx * ftx + static_cast<float>(qRow)), laneTx);
      for (; x <= last && x + 3 < target.Width; x += 4) {
        const __m128 c = _mm_min_ps(_mm_sub_ps(top4, _mm_mul_ps(Abs4(p), across4)), one4);
        const __m128 start = _mm_add_ps(_mm_mul_ps(q, startScale4), startBias4);
        const __m128 end = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(length4, q), endScale4), endBias4);
        const __m128 ends = _mm_max_ps(_mm_min_ps(_mm_min_ps(start, end), one4), _mm_setzero_ps());
        blend.Put(row + x, _mm_mul_ps(_mm_mul_ps(_mm_max_ps(c, _mm_setzero_ps()), ends), opacity4));
        p = _mm_add_ps(p, step4Nx);
        q = _mm_add_ps(q, step4Tx);
      }
    }
#endif
    for (; x <= last; ++x) {
      const double rx = x + 0.5 - a.X;
      const double p = rx * nx + pRow, q = rx * tx + qRow;
      double c = std::max(0.0, std::min(1.0, top - std::fabs(p) * across));
      const double start = cutStart ? (q >= 0 ? 1.0 : 0.0) : q * along + 0.5;
      const double end = cutEnd ? (q < length ? 1.0 : 0.0) : (length - q) * along + 0.5;
      c *= std::max(0.0, std::min(1.0, std::min(start, end)));
      Put(row + x, color, Coverage(c * opacity));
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
#if VT_SPAN_SSE2
  const bool opaque = (color >> 24) == 255;
  const Blend4 blend(color);
  const __m128 lanes = _mm_setr_ps(0.5f, 1.5f, 2.5f, 3.5f);
  const __m128 radius4 = _mm_set1_ps(static_cast<float>(rx)), top4 = _mm_set1_ps(static_cast<float>(profile.top));
  const __m128 one4 = _mm_set1_ps(1.0f), opacity4 = _mm_set1_ps(static_cast<float>(profile.opacity));
#endif
  // The pixels of a row whose centres lie in (from, to); groups of four
  // may run on past the last of them up to `limit`, over pixels the ring
  // leaves empty.
  const auto span = [&](std::uint32_t* row, double from, double to, [[maybe_unused]] int limit, double dy,
                        double dy2) {
    int first = 0, last = 0;
    if (!PixelRange(from, to, target.Width, first, last)) return;
    int x = first;
#if VT_SPAN_SSE2
    if (opaque) {
      __m128 dx = _mm_add_ps(_mm_set1_ps(static_cast<float>(first - centre.X)), lanes);
      const __m128 dy2v = _mm_set1_ps(static_cast<float>(dy2));
      const __m128 ady = _mm_set1_ps(static_cast<float>(std::max(std::fabs(dy), 1e-30)));
      for (; x <= last && x + 3 < limit; x += 4, dx = _mm_add_ps(dx, _mm_set1_ps(4.0f))) {
        const __m128 distance = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), dy2v));
        __m128 d = Abs4(_mm_sub_ps(distance, radius4));
        if (thin) d = _mm_mul_ps(d, _mm_max_ps(_mm_div_ps(distance, _mm_max_ps(Abs4(dx), ady)), one4));
        blend.Put(row + x, _mm_mul_ps(_mm_min_ps(_mm_sub_ps(top4, d), one4), opacity4));
      }
    }
#endif
    for (; x <= last; ++x) {
      const double dx = x + 0.5 - centre.X;
      const double distance = std::sqrt(dx * dx + dy2);
      double d = std::fabs(distance - rx);
      // A thin ring measures along the row or column it crosses more of:
      // the distance grows by up to the square root of 2 (and at the very
      // centre, where no direction holds, not at all).
      if (thin) d *= std::max(1.0, distance / std::max({std::fabs(dx), std::fabs(dy), 1e-300}));
      Put(row + x, color, Coverage(std::min(1.0, profile.top - d) * profile.opacity));
    }
  };
  // A hole narrower than this is no cheaper to skip than to go over.
  constexpr double kLeastHole = 8;
  for (int y = rowFirst; y <= rowLast; ++y) {
    const double dy = (y + 0.5 - centre.Y) * squash;
    const double dy2 = dy * dy;
    if (dy2 >= outer * outer) continue;
    const double xo = std::sqrt(outer * outer - dy2);
    std::uint32_t* row = target.Bits + static_cast<std::ptrdiff_t>(y) * target.Stride;
    const double xi = inner > 0 && dy2 < inner * inner ? std::sqrt(inner * inner - dy2) : 0;
    if (2 * xi >= kLeastHole) {
      int rightFirst = 0, rightLast = 0;
      const int limit = PixelRange(centre.X + xi, centre.X + xo, target.Width, rightFirst, rightLast) ? rightFirst
                                                                                                      : target.Width;
      span(row, centre.X - xo, centre.X - xi, limit, dy, dy2);
      span(row, centre.X + xi, centre.X + xo, target.Width, dy, dy2);
    } else {
      span(row, centre.X - xo, centre.X + xo, target.Width, dy, dy2);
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
#if VT_SPAN_SSE2
  const bool opaque = (color >> 24) == 255;
  const Blend4 blend(color);
  const __m128 lanes = _mm_setr_ps(0.5f, 1.5f, 2.5f, 3.5f);
  const __m128 outer4 = _mm_set1_ps(static_cast<float>(outer));
#endif
  for (int y = rowFirst; y <= rowLast; ++y) {
    const double dy = y + 0.5 - centre.Y;
    const double dy2 = dy * dy;
    if (dy2 >= outer * outer) continue;
    const double xo = std::sqrt(outer * outer - dy2);
    int first = 0, last = 0;
    if (!PixelRange(centre.X - xo, centre.X + xo, target.Width, first, last)) continue;
    std::uint32_t* row = target.Bits + static_cast<std::ptrdiff_t>(y) * target.Stride;
    int x = first;
#if VT_SPAN_SSE2
    if (opaque) {
      __m128 dx = _mm_add_ps(_mm_set1_ps(static_cast<float>(first - centre.X)), lanes);
      const __m128 dy2v = _mm_set1_ps(static_cast<float>(dy2));
      for (; x <= last && x + 3 < target.Width; x += 4, dx = _mm_add_ps(dx, _mm_set1_ps(4.0f)))
        blend.Put(row + x, _mm_sub_ps(outer4, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), dy2v))));
    }
#endif
    for (; x <= last; ++x) {
      const double dx = x + 0.5 - centre.X;
      Put(row + x, color, Coverage(outer - std::sqrt(dx * dx + dy2)));
    }
  }
}

void SpanBatch::Add(Stroke stroke, double top, double bottom) {
  if (!(top <= bottom)) return;  // also NaN: nothing to draw
  stroke.top = top;
  stroke.bottom = bottom;
  strokes_.push_back(stroke);
}

void SpanBatch::Segment(StrokePoint from, StrokePoint to, double width, std::uint32_t color) {
  // A polyline of one segment has soft ends at both.
  const StrokePoint ends[] = {from, to};
  Polyline(ends, width, color);
}

void SpanBatch::Polyline(std::span<const StrokePoint> points, double width, std::uint32_t color) {
  const double reach = width / 2 + 2;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    Add({Kind::Segment, i > 0, i + 2 < n, color, points[i], points[i + 1], width},
        std::min(points[i].Y, points[i + 1].Y) - reach, std::max(points[i].Y, points[i + 1].Y) + reach);
}

void SpanBatch::Ring(StrokePoint centre, double rx, double ry, double width, std::uint32_t color) {
  const double reach = ry + width / 2 + 2;
  Add({Kind::Ring, false, false, color, centre, {rx, ry}, width}, centre.Y - reach, centre.Y + reach);
}

void SpanBatch::Dot(StrokePoint centre, double diameter, std::uint32_t color) {
  const double reach = diameter / 2 + 2;
  Add({Kind::Dot, false, false, color, centre, {}, diameter}, centre.Y - reach, centre.Y + reach);
}

void SpanBatch::Fill(std::uint32_t color) {
  strokes_.clear();  // all covered
  Stroke fill;
  fill.kind = Kind::Fill;
  fill.color = color;
  Add(fill, -kInfinity, kInfinity);
}

void SpanBatch::Draw(const PixelTarget& target, int rowBegin, int rowEnd) const {
  rowBegin = std::max(rowBegin, 0);
  rowEnd = std::min(rowEnd, target.Height);
  if (target.Bits == nullptr || rowBegin >= rowEnd) return;
  // A few rows at a time, so that the strokes crossing them find them in the
  // cache; each stroke is set up again for each slice it crosses.
  for (int sliceBegin = rowBegin; sliceBegin < rowEnd; sliceBegin += kSliceRows) {
    const int sliceEnd = std::min(rowEnd, sliceBegin + kSliceRows);
    const PixelTarget band{target.Bits + static_cast<std::ptrdiff_t>(sliceBegin) * target.Stride, target.Stride,
                           target.Width, sliceEnd - sliceBegin};
    const double shift = sliceBegin;
    for (const Stroke& stroke : strokes_) {
      if (stroke.bottom < sliceBegin || stroke.top > sliceEnd) continue;
      const StrokePoint a{stroke.a.X, stroke.a.Y - shift};
      switch (stroke.kind) {
        case Kind::Segment:
          vt::Segment(band, a, {stroke.b.X, stroke.b.Y - shift}, stroke.width, stroke.color, stroke.cutStart,
                      stroke.cutEnd);
          break;
        case Kind::Ring: StrokeRing(band, a, stroke.b.X, stroke.b.Y, stroke.width, stroke.color); break;
        case Kind::Dot: FillDot(band, a, stroke.width, stroke.color); break;
        case Kind::Fill:
          for (int y = 0; y < band.Height; ++y)
            FillRow(band.Bits + static_cast<std::ptrdiff_t>(y) * band.Stride, band.Width, stroke.color);
          break;
      }
    }
  }
}

}  // namespace vt
