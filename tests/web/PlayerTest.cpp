// The web player's core side: reading figures from bytes, choosing and
// dragging points by pixel, the views it frames, the figure it gives back,
// and the frame buffer the page decodes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "io/FileBytes.h"
#include "io/FigureReader.h"
#include "web/Player.h"

namespace vt::web {
namespace {

std::string Example(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(std::string(VT_SOURCE_DIR) + "/examples/" + name, bytes).ok()) << name;
  return bytes;
}

PlayerPoint PointOf(const Player& player, int index) { return player.Points().at(static_cast<std::size_t>(index - 1)); }

bool AllInside(const Player& player, int width, int height) {
  for (const PlayerPoint& p : player.Points())
    if (p.Exists && (p.PixelX < 0 || p.PixelX > width || p.PixelY < 0 || p.PixelY > height)) return false;
  return true;
}

TEST(WebPlayer, DamagedBytesLeaveTheFigureShownAndSayWhy) {
  Player player;
  player.Resize(800, 600);
  const std::string bytes = Example("euler-line.qx4");
  ASSERT_EQ(player.Load(bytes, "euler-line.qx4"), "");
  const PlayerPoint before = PointOf(player, 1);
  const std::string message = player.Load(bytes.substr(0, bytes.size() / 2) + "\r\nXYZ,,\r\n", "壊れた図.qx4");
  EXPECT_NE(message.find("ファイル「壊れた図.qx4」を読み込めませんでした。"), std::string::npos) << message;
  EXPECT_EQ(PointOf(player, 1).X, before.X);
  EXPECT_EQ(player.Points().size(), 6u);
}

TEST(WebPlayer, PressTakesTheNearestDraggablePointWithinTheTolerance) {
  Player player;
  player.Resize(800, 600);
  ASSERT_EQ(player.Load(Example("euler-line.qx4"), "e.qx4"), "");
  const PlayerPoint a = PointOf(player, 1), o = PointOf(player, 4);
  ASSERT_TRUE(a.Draggable);
  ASSERT_FALSE(o.Draggable);
  struct Case {
    double x, y, tolerance;
    int chosen;
  } cases[] = {
      {a.PixelX + 3, a.PixelY - 4, 10, 1},  // near A
      {a.PixelX + 30, a.PixelY, 10, 0},     // too far for a mouse
      {a.PixelX + 30, a.PixelY, 40, 1},     // within a finger's reach
      {o.PixelX, o.PixelY, 10, 0},          // a constructed point does not move by itself
  };
  for (const Case& c : cases) {
    Player fresh;
    fresh.Resize(800, 600);
    ASSERT_EQ(fresh.Load(Example("euler-line.qx4"), "e.qx4"), "");
    EXPECT_EQ(fresh.Press(c.x, c.y, c.tolerance), c.chosen) << c.x << "," << c.y;
  }
}

TEST(WebPlayer, DragKeepsTheGrabOffsetAndABoundPointOnItsCircle) {
  Player player;
  player.Resize(900, 600);
  ASSERT_EQ(player.Load(Example("simson-line.qx4"), "s.qx4"), "");
  const PlayerPoint p = PointOf(player, 4);
  ASSERT_TRUE(p.Bound);
  const auto radius = [&] {
    // The circumcircle of A, B, C, on which P is bound.
    const PlayerPoint a = PointOf(player, 1), b = PointOf(player, 2), c = PointOf(player, 3), q = PointOf(player, 4);
    const double d = 2 * (a.X * (b.Y - c.Y) + b.X * (c.Y - a.Y) + c.X * (a.Y - b.Y));
    const double ux = ((a.X * a.X + a.Y * a.Y) * (b.Y - c.Y) + (b.X * b.X + b.Y * b.Y) * (c.Y - a.Y) +
                       (c.X * c.X + c.Y * c.Y) * (a.Y - b.Y)) / d;
    const double uy = ((a.X * a.X + a.Y * a.Y) * (c.X - b.X) + (b.X * b.X + b.Y * b.Y) * (a.X - c.X) +
                       (c.X * c.X + c.Y * c.Y) * (b.X - a.X)) / d;
    return std::pair{std::hypot(a.X - ux, a.Y - uy), std::hypot(q.X - ux, q.Y - uy)};
  };
  ASSERT_EQ(player.Press(p.PixelX + 2, p.PixelY + 2, 10), 4);
  for (int i = 1; i <= 20; ++i) player.DragTo(p.PixelX + 2 - 15 * i, p.PixelY + 2 - 10 * i);
  player.Release();
  const PlayerPoint moved = PointOf(player, 4);
  EXPECT_GT(std::hypot(moved.X - p.X, moved.Y - p.Y), 1);
  const auto [r, distance] = radius();
  EXPECT_NEAR(distance, r, 1e-9);

  // A free point follows the pointer, keeping where it was taken.
  const PlayerPoint a = PointOf(player, 1);
  ASSERT_EQ(player.Press(a.PixelX + 4, a.PixelY - 3, 10), 1);
  player.DragTo(a.PixelX + 4 + 50, a.PixelY - 3 + 20);
  EXPECT_NEAR(PointOf(player, 1).PixelX, a.PixelX + 50, 0.01);
  EXPECT_NEAR(PointOf(player, 1).PixelY, a.PixelY + 20, 0.01);
  // The arrow keys move the chosen point by 10 pixels (of the scale; the
  // axes' mapping differs from it by a part in the width).
  const double x = PointOf(player, 1).PixelX;
  EXPECT_TRUE(player.Key(39));
  EXPECT_NEAR(PointOf(player, 1).PixelX, x + 10, 0.05);
  EXPECT_FALSE(player.Key(65));
}

TEST(WebPlayer, ViewsFrameTheFigureAndRestoreGoesBackToTheLoadedOne) {
  Player player;
  player.Resize(300, 200);  // smaller than the figure at the standard scale
  ASSERT_EQ(player.Load(Example("nine-point-circle.qx4"), "n.qx4"), "");
  EXPECT_TRUE(AllInside(player, 300, 200));
  // Until the user zooms, a new size frames the figure again.
  player.Resize(200, 400);
  EXPECT_TRUE(AllInside(player, 200, 400));
  player.ZoomAt(100, 200, 4);
  player.Resize(300, 300);
  EXPECT_FALSE(AllInside(player, 300, 300));
  player.Fit();
  EXPECT_TRUE(AllInside(player, 300, 300));

  const PlayerPoint a = PointOf(player, 1);
  ASSERT_EQ(player.Press(a.PixelX, a.PixelY, 10), 1);
  player.DragTo(a.PixelX + 40, a.PixelY);
  player.Release();
  player.SetTraces(true);
  player.Restore();
  EXPECT_EQ(PointOf(player, 1).X, -9);
  EXPECT_TRUE(AllInside(player, 300, 300));
}

TEST(WebPlayer, FigureBytesHoldTheMovedFigure) {
  Player player;
  player.Resize(800, 600);
  ASSERT_EQ(player.Load(Example("euler-line.qx4"), "e.qx4"), "");
  const PlayerPoint c = PointOf(player, 3);
  ASSERT_EQ(player.Press(c.PixelX, c.PixelY, 10), 3);
  player.DragTo(c.PixelX + 40, c.PixelY + 10);
  player.Release();
  std::string error;
  const std::string bytes = player.FigureBytes(error);
  ASSERT_EQ(error, "");
  const FigureReadResult read = ReadFigureBytes(bytes, 100);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_NEAR(read.figure.Points[3].X, PointOf(player, 3).X, 1e-12);
  EXPECT_NEAR(read.figure.Points[3].Y, PointOf(player, 3).Y, 1e-12);
}

TEST(WebPlayer, FrameBufferDecodesToItsEnd) {
  // Operand counts as the page reads them.
  const auto operands = [](const std::vector<double>& ops, std::size_t i) -> std::size_t {
    switch (static_cast<int>(ops[i])) {
      case 1: return 1;
      case 2: return 7;
      case 3: return 3 + 2 * static_cast<std::size_t>(ops[i + 3]);
      case 4: return 7;
      case 5: return 6;
      case 6: return 4;
      case 7: return 7;
      case 8: return 3;
      case 9: return 0;
      case 10: return 2;
      default: return ops.size();
    }
  };
  for (const char* name : {"euler-line.qx4", "limacon.qx4", "regular-polygons.qx4", "nine-point-circle.qx4"}) {
    Player player;
    player.Resize(640, 480);
    ASSERT_EQ(player.Load(Example(name), name), "");
    player.SetTraces(true);
    const PlayerPoint a = PointOf(player, 1);
    ASSERT_NE(player.Press(a.PixelX, a.PixelY, 10), 0);
    for (int i = 1; i <= 5; ++i) player.DragTo(a.PixelX + 7 * i, a.PixelY + 3 * i);
    player.Release();
    const std::vector<double>& ops = player.Canvas().Ops();
    const std::string& text = player.Canvas().TextBytes();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0], 1) << "a frame starts by clearing";
    std::size_t i = 0, texts = 0;
    while (i < ops.size()) {
      ASSERT_GE(ops[i], 1);
      ASSERT_LE(ops[i], 10) << name << " at " << i;
      const std::size_t n = operands(ops, i);
      ASSERT_LE(i + 1 + n, ops.size()) << name;
      if (ops[i] == 7) {
        EXPECT_LE(ops[i + 5] + ops[i + 6], static_cast<double>(text.size()));
        ++texts;
      }
      for (std::size_t k = 1; k <= n; ++k) EXPECT_TRUE(std::isfinite(ops[i + k])) << name;
      i += 1 + n;
    }
    EXPECT_EQ(i, ops.size());
    EXPECT_GT(texts, 0u) << name;
  }
}

// Counts of the operations of the recorded frame, by code.
std::map<int, int> OpCounts(const std::vector<double>& ops) {
  std::map<int, int> counts;
  for (std::size_t i = 0; i < ops.size();) {
    const int op = static_cast<int>(ops[i]);
    ++counts[op];
    static const std::map<int, std::size_t> fixed = {{1, 1}, {2, 7}, {4, 7}, {5, 6}, {6, 4}, {7, 7}, {8, 3}, {9, 0}, {10, 2}};
    i += 1 + (op == 3 ? 3 + 2 * static_cast<std::size_t>(ops[i + 3]) : fixed.at(op));
  }
  return counts;
}

TEST(WebPlayer, DragFramesReuseThePagesLayersOnlyWhileThePageTakesEveryFrame) {
  constexpr int kLayer = 8, kShow = 10, kLine = 2;
  struct Case {
    const char* figure;
    bool traces;
    int paintedPerStep;  // layers painted by a step after the first, when every frame is taken
  } cases[] = {
      {"bench-50-independent.qx4", false, 0},  // few rows move: the still rows are a layer
      {"limacon.qx4", true, 1},                // most rows move: only the traces' base is a layer, grown by the new rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.figure) + (c.traces ? " with traces" : ""));
    Player player;
    player.Resize(800, 600);
    ASSERT_EQ(player.Load(Example(c.figure), c.figure), "");
    player.Draw();
    const int wholeLines = OpCounts(player.Canvas().Ops())[kLine];
    player.Canvas().MarkTaken();
    player.SetTraces(c.traces);
    const PlayerPoint a = PointOf(player, 1);
    ASSERT_NE(player.Press(a.PixelX, a.PixelY, 10), 0);
    player.DragTo(a.PixelX + 5, a.PixelY);
    EXPECT_GE(OpCounts(player.Canvas().Ops())[kLayer], 1) << "the first step paints the layers";
    player.Canvas().MarkTaken();
    player.DragTo(a.PixelX + 10, a.PixelY + 4);
    auto counts = OpCounts(player.Canvas().Ops());
    EXPECT_EQ(counts[kLayer], c.paintedPerStep);
    EXPECT_GE(counts[kShow], 1);
    if (!c.traces) {
      EXPECT_LT(counts[kLine], wholeLines / 4) << "only the moving rows are recorded";
    }
    // A frame the page never painted may have held a layer's drawing: the
    // next frame paints the layers afresh instead of trusting them.
    player.DragTo(a.PixelX + 15, a.PixelY + 8);
    player.DragTo(a.PixelX + 20, a.PixelY + 8);
    counts = OpCounts(player.Canvas().Ops());
    EXPECT_GE(counts[kLayer], 1);
    // So does a new size.
    player.Canvas().MarkTaken();
    player.Resize(700, 500);
    player.DragTo(a.PixelX + 25, a.PixelY + 8);
    EXPECT_GE(OpCounts(player.Canvas().Ops())[kLayer], 1);
    player.Release();
    EXPECT_EQ(player.Canvas().Ops().at(0), 1) << "the end of a drag draws the figure whole";
  }
}

TEST(WebPlayer, NamesCanBeHiddenInEveryFrame) {
  constexpr int kText = 7;
  Player player;
  player.Resize(800, 600);
  ASSERT_EQ(player.Load(Example("euler-line.qx4"), "e.qx4"), "");
  player.Draw();
  const int shown = OpCounts(player.Canvas().Ops())[kText];
  ASSERT_GE(shown, 6);
  player.SetNamesShown(false);
  player.Draw();
  const int hidden = OpCounts(player.Canvas().Ops())[kText];  // texts and measurements stay
  EXPECT_EQ(hidden, shown - 6) << "the six points' names go";
  const PlayerPoint a = PointOf(player, 1);
  ASSERT_NE(player.Press(a.PixelX, a.PixelY, 10), 0);
  player.DragTo(a.PixelX + 5, a.PixelY);
  EXPECT_LE(OpCounts(player.Canvas().Ops())[kText], hidden) << "nor in a drag frame";
  player.SetNamesShown(true);
  player.Release();
  EXPECT_EQ(OpCounts(player.Canvas().Ops())[kText], shown);
}

}  // namespace
}  // namespace vt::web
