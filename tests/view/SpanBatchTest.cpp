// Span strokes drawn later in bands of rows give the picture drawn at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "view/SpanStrokes.h"

namespace vt {
namespace {

constexpr int kWidth = 97, kHeight = 83;

struct Raster {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight, 0xfff4f0e8u);
  PixelTarget Target() { return {pixels.data(), kWidth, kWidth, kHeight}; }
};

// Strokes of every kind, many reaching past the raster's edges, over a
// fill of the whole raster when `cleared`.
SpanBatch RandomBatch(std::mt19937& random, bool cleared = false) {
  std::uniform_real_distribution<double> x(-20, kWidth + 20), y(-20, kHeight + 20), width(0.5, 6), radius(1, 60);
  std::uniform_int_distribution<std::uint32_t> rgb(0, 0xffffff);
  SpanBatch batch;
  if (cleared) {
    batch.Dot({40, 40}, 30, 0xff000000u);  // covered by the fill
    batch.Fill(0xff000000u | rgb(random));
  }
  for (int i = 0; i < 12; ++i) {
    const std::uint32_t color = 0xff000000u | rgb(random);
    batch.Segment({x(random), y(random)}, {x(random), y(random)}, width(random), color);
    const double r = radius(random);
    batch.Ring({x(random), y(random)}, r, r * 1.01, width(random), color);
    batch.Dot({x(random), y(random)}, 2 * width(random), color);
    std::vector<StrokePoint> arc;
    for (int k = 0; k < 6; ++k) arc.push_back({x(random), y(random)});
    batch.Polyline(arc, width(random), color);
  }
  return batch;
}

int LargestDifference(const Raster& a, const Raster& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      largest = std::max(largest, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xff) -
                                           static_cast<int>((b.pixels[i] >> shift) & 0xff)));
  return largest;
}

TEST(SpanBatch, BandsOfRowsDrawTheSamePictureAsOneDrawing) {
  std::mt19937 random(2026);
  for (int round = 0; round < 8; ++round) {
    const SpanBatch batch = RandomBatch(random, round % 2 == 1);
    Raster whole, banded;
    batch.Draw(whole.Target(), 0, kHeight);
    // Uneven bands, one of a single row, given out of order.
    for (const auto& [begin, end] : {std::pair{50, kHeight}, std::pair{0, 17}, std::pair{17, 18}, std::pair{18, 50}})
      batch.Draw(banded.Target(), begin, end);
    // Moving a band's rows to its own origin may round a coverage the other way.
    EXPECT_LE(LargestDifference(whole, banded), 1) << "round " << round;
    EXPECT_NE(whole.pixels, Raster().pixels) << "round " << round;
  }
}

TEST(SpanBatch, RowsOutsideTheBandStayUntouched) {
  std::mt19937 random(7);
  const SpanBatch batch = RandomBatch(random);
  Raster raster;
  batch.Draw(raster.Target(), 20, 40);
  const Raster blank;
  for (int y = 0; y < kHeight; ++y) {
    if (y >= 20 && y < 40) continue;
    EXPECT_TRUE(std::equal(raster.pixels.begin() + y * kWidth, raster.pixels.begin() + (y + 1) * kWidth,
                           blank.pixels.begin() + y * kWidth))
        << "row " << y;
  }
}

}  // namespace
}  // namespace vt
