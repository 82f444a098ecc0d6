/*
 * Checks the colour each index gets under the colour-strength option. Index 0 takes the background
 * and is read again on each call. An index outside the range is drawn black and reported to the
 * notifier. Rgb also round-trips through the packed platform value.
 */
#include "view/ColorOf.h"

#include "RenderFixture.h"

namespace vt {
namespace {

TEST(ColorOf, IndicesWithColourStrength) {
  struct Case { int index; i16 strength; Rgb expected; };
  // At strength 128 the full channels of indices 1 and 6 drop to 128. Strength 0 gives the same
  // red as 255 for index 1.
  const Case cases[] = {
      {1, 255, {255, 0, 0}},   {2, 255, {0, 255, 0}},   {3, 255, {255, 255, 0}},
      {4, 255, {0, 0, 255}},   {5, 255, {255, 0, 255}}, {6, 255, {0, 255, 255}},
      {1, 128, {128, 0, 0}},   {6, 128, {0, 128, 128}}, {7, 128, {0, 0, 0}},
      {1, 0, {255, 0, 0}},  // 0 counts as 255
      {8, 10, {128, 128, 128}}, {9, 255, {0, 0, 255}},   {12, 255, {255, 0, 0}},
      {14, 255, {255, 255, 0}}, {15, 1, {255, 255, 255}},
  };
  RecordingNotifier notify;
  for (const Case& c : cases) {
    RenderOptions options;
    options.ColorStrength = c.strength;
    EXPECT_EQ(ColorOf(c.index, options, notify), c.expected) << c.index << " strength " << c.strength;
  }
  // Every index in the table is in range, so no case may send a message.
  EXPECT_TRUE(notify.messages.empty());
}

TEST(ColorOf, ZeroIsTheBackgroundReadAtEachCall) {
  RecordingNotifier notify;
  RenderOptions options;
  EXPECT_EQ(ColorOf(0, options, notify), kButtonFaceRgb);
  options.BackColor = {255, 255, 255};
  EXPECT_EQ(ColorOf(0, options, notify), (Rgb{255, 255, 255}));
}

TEST(ColorOf, AnIndexOutOfRangeIsReportedAndDrawnBlack) {
  RecordingNotifier notify;
  const RenderOptions options;
  EXPECT_EQ(ColorOf(16, options, notify), (Rgb{0, 0, 0}));
  EXPECT_EQ(ColorOf(-3, options, notify), (Rgb{0, 0, 0}));
  // Each out-of-range index is reported once, as its decimal text, in the order of the calls.
  EXPECT_EQ(notify.messages, (std::vector<std::string>{"16", "-3"}));
}

TEST(Rgb, PlatformValueRoundTrip) {
  EXPECT_EQ(RgbValue(kStandardAxisColor), 11184810u);
  // 0x0000FF unpacks to red, so red sits in the lowest byte of the packed value.
  EXPECT_EQ(RgbFromValue(0x0000FF), (Rgb{255, 0, 0}));
  EXPECT_EQ(RgbFromValue(RgbValue({1, 2, 3})), (Rgb{1, 2, 3}));
}

}  // namespace
}  // namespace vt
