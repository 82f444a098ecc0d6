#pragma once
// Anti-aliased thin strokes written straight into a raster of 32-bit
// premultiplied ARGB pixels, row by row: segments, rings (circles whose two
// radii differ slightly) and round dots. A pixel's coverage comes from the
// distance of its centre to the stroke's middle, blended over what the
// pixel shows as "source over" does.
//
// Coordinates are in device pixels of the raster: pixel (i, j) spans
// [i, i + 1) x [j, j + 1), so its centre is (i + 0.5, j + 0.5). Everything
// outside the raster is left out, so a stroke may reach past its edges.
//
// Two edge models, as raster painters use them:
// - a stroke wider than one pixel covers each pixel by about the area of
//   the pixel the stroke's band takes, with flat ends;
// - a stroke of one pixel or less is drawn as a thin line: each row (or
//   column, whichever the stroke crosses more of) shares one pixel of ink
//   between the two pixels nearest to the stroke, times the width.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vt {

struct PixelTarget {
  std::uint32_t* Bits = nullptr;  // the top-left pixel; 0xAARRGGBB, premultiplied
  std::ptrdiff_t Stride = 0;      // pixels from one row to the next
  int Width = 0, Height = 0;
};

struct StrokePoint {
  double X = 0, Y = 0;
};

// `color` is premultiplied 0xAARRGGBB. Widths are in device pixels; strokes
// wider than kMostSpanStrokeWidth are not drawn (those belong to a general
// path painter).
inline constexpr double kMostSpanStrokeWidth = 8;

void StrokeSegment(const PixelTarget& target, StrokePoint from, StrokePoint to, double width, std::uint32_t color);
// Connected segments through every point in order; where two meet, the ink
// is laid once, as one stroke bends there.
void StrokePolyline(const PixelTarget& target, std::span<const StrokePoint> points, double width,
                    std::uint32_t color);
// The outline of the ellipse of radii rx and ry around `centre`, for radii
// that differ by a small fraction (a circle of the world on axes of slightly
// different scales).
void StrokeRing(const PixelTarget& target, StrokePoint centre, double rx, double ry, double width,
                std::uint32_t color);
// A filled round dot of the given diameter.
void FillDot(const PixelTarget& target, StrokePoint centre, double diameter, std::uint32_t color);

// Strokes kept in order and drawn later, all at once or a band of rows at a
// time. Every band draws the strokes in the same order, so bands drawn
// apart, even at the same time on different threads, make the picture that
// drawing each stroke at once makes.
class SpanBatch {
 public:
  void Segment(StrokePoint from, StrokePoint to, double width, std::uint32_t color);
  void Polyline(std::span<const StrokePoint> points, double width, std::uint32_t color);
  void Ring(StrokePoint centre, double rx, double ry, double width, std::uint32_t color);
  void Dot(StrokePoint centre, double diameter, std::uint32_t color);
  // Every pixel set to `color` (the strokes before it are dropped).
  void Fill(std::uint32_t color);

  bool Empty() const { return strokes_.empty(); }
  std::size_t Size() const { return strokes_.size(); }
  void Clear() { strokes_.clear(); }
  // Draws the part of every stroke within rows [rowBegin, rowEnd) of `target`.
  void Draw(const PixelTarget& target, int rowBegin, int rowEnd) const;

 private:
  enum class Kind : std::uint8_t { Segment, Ring, Dot, Fill };
  struct Stroke {
    Kind kind = Kind::Segment;
    bool cutStart = false, cutEnd = false;
    std::uint32_t color = 0;
    StrokePoint a, b;        // a segment's ends; a ring's or dot's centre and (rx, ry)
    double width = 0;        // a dot's diameter
    double top = 0, bottom = 0;  // the rows it may reach
  };
  void Add(Stroke stroke, double top, double bottom);
  std::vector<Stroke> strokes_;
};

// `color` laid over `under` with coverage 0..255, as "source over" with a
// constant opacity blends it: coverage 0 keeps `under`, 255 gives `color`.
// An opaque colour is mixed with one rounding per channel.
inline std::uint32_t BlendOver(std::uint32_t under, std::uint32_t color, unsigned coverage) {
  // x / 255 rounded, in both 16-bit halves of each word at once.
  auto divide = [](std::uint32_t t) { return ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu; };
  if ((color >> 24) == 255) {
    const std::uint32_t rest = 255 - coverage;
    const std::uint32_t rb = divide((color & 0xff00ffu) * coverage + (under & 0xff00ffu) * rest);
    const std::uint32_t ag = divide(((color >> 8) & 0xff00ffu) * coverage + ((under >> 8) & 0xff00ffu) * rest);
    return rb | (ag << 8);
  }
  const std::uint32_t src = divide((color & 0xff00ffu) * coverage) | (divide(((color >> 8) & 0xff00ffu) * coverage) << 8);
  const std::uint32_t rest = 255 - (src >> 24);
  return src + (divide((under & 0xff00ffu) * rest) | (divide(((under >> 8) & 0xff00ffu) * rest) << 8));
}

}  // namespace vt
