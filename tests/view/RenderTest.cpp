#include "view/Render.h"

#include <algorithm>
#include <random>
#include <tuple>

#include "RenderFixture.h"
#include "engine/Recompute.h"
#include "model/FigureEdit.h"
#include "view/Scene.h"

namespace vt {
namespace {

using Labels = RenderFixture;
using DrawObjectCodes = RenderFixture;
using LayerOrder = RenderFixture;
using Redraw = RenderFixture;

constexpr ObjRef Point(int row) { return {KindPoint, static_cast<i16>(row)}; }
constexpr Rgb kBlack{0, 0, 0};

TEST_F(Labels, NameTopLeftAtThePointInBlack) {
  AddPoint(2, 3, ShapeDot, 1, "P");
  options.FontSize = 12;
  DrawObject(Context(), fig, Point(1), kDrawOwnColor);
  ASSERT_EQ(canvas.Ops().size(), 2u);
  EXPECT_EQ(canvas.Ops()[0].Kind, CanvasOpKind::Dot);  // the mark, then its name
  const CanvasOp& text = canvas.Ops()[1];
  EXPECT_EQ(text.Kind, CanvasOpKind::Text);
  EXPECT_EQ(text.Text, "P");
  EXPECT_EQ(text.Color, kBlack);
  EXPECT_EQ(text.FontSize, 12);
  ExpectNear(text.Points[0], Pixel(2, 3));
}

TEST_F(Labels, WrittenOnlyInsideTheVisibleArea) {
  AddPoint(15, -10, ShapeDot, 7, "in");
  AddPoint(15.5, 0, ShapeDot, 7, "out");
  AddPoint(1000.5, 0, ShapeDot, 7, "far");
  for (int i = 1; i <= 3; ++i) DrawPointLabel(Context(), fig, Point(i), 7, false);
  ASSERT_EQ(canvas.Ops().size(), 1u);
  EXPECT_EQ(canvas.Ops()[0].Text, "in");

  // Zoomed out far enough, the point beyond 1000 units gets its name but no mark.
  canvas.Reset();
  Rescale(0.05 * 128);
  DrawObject(Context(), fig, Point(3), kDrawOwnColor);
  ASSERT_EQ(canvas.Ops().size(), 1u);
  EXPECT_EQ(canvas.Ops()[0].Text, "far");
}

TEST_F(Labels, NotChrDispHidesNamesOnlyWhereTheContextLetsIt) {
  AddPoint(1, 1, ShapeDot, 7, "A");
  for (const auto& [option, hideable, shown] :
       {std::tuple{kTrue, true, false}, {kTrue, false, true}, {kFalse, true, true}, {kFalse, false, true}}) {
    options.NotChrDisp = option;
    canvas.Reset();
    DrawPointLabel(Context(hideable), fig, Point(1), 7, false);
    EXPECT_EQ(canvas.OpsOfKind(CanvasOpKind::Text).size(), shown ? 1u : 0u) << option << " " << hideable;
    canvas.Reset();
    DrawPointLabel(Context(hideable), fig, Point(1), 0, false);  // erasing is never suppressed
    EXPECT_EQ(canvas.OpsOfKind(CanvasOpKind::Text).size(), 1u) << option << " " << hideable;
  }
}

TEST_F(Labels, ColourByCodeAndPreviousPosition) {
  PointObj& p = AddPoint(1, 1, ShapeDot, 7, "A");
  fig.PrevPoints[1].X = -4;
  fig.PrevPoints[1].Y = 5;
  struct Case { int code; bool previous; Rgb color; PixelPoint at; };
  const Case cases[] = {
      {0, true, kButtonFaceRgb, Pixel(-4, 5)},
      {4, false, {0, 0, 255}, Pixel(1, 1)},
      {9, false, kButtonFaceRgb, Pixel(1, 1)},  // codes above 7 write in the background
  };
  for (const Case& k : cases) {
    canvas.Reset();
    DrawPointLabel(Context(), fig, Point(1), k.code, k.previous);
    ASSERT_EQ(canvas.Ops().size(), 1u) << "code " << k.code;
    EXPECT_EQ(canvas.Ops()[0].Color, k.color) << "code " << k.code;
    ExpectNear(canvas.Ops()[0].Points[0], k.at);
  }
  canvas.Reset();
  p.chk = kChkMissing;  // the current row decides, even for the previous position
  DrawPointLabel(Context(), fig, Point(1), 0, true);
  EXPECT_TRUE(canvas.Ops().empty());
}

TEST_F(DrawObjectCodes, ColourAndLabelPerCode) {
  PointObj& p = AddPoint(1, 1, ShapeDot, 0, "A");
  p.LocusColor = 5;
  fig.PrevPoints[1].X = 2;
  struct Case { int code; Rgb mark; Rgb label; PixelPoint labelAt; };
  const Case cases[] = {
      {kDrawOwnColor, kButtonFaceRgb, kBlack, Pixel(1, 1)},  // Color 0 paints the background
      {kDrawNewPoint, kBlack, kBlack, Pixel(1, 1)},            // Color 0 shown black
      {3, {255, 255, 0}, kBlack, Pixel(1, 1)},
      {kDrawLocus, {255, 0, 255}, kButtonFaceRgb, Pixel(2, 1)},
      {kDrawErase, kButtonFaceRgb, kButtonFaceRgb, Pixel(2, 1)},
      {24, {0, 0, 255}, kButtonFaceRgb, Pixel(2, 1)},  // forced colour 4
  };
  for (const Case& k : cases) {
    canvas.Reset();
    DrawObject(Context(), fig, Point(1), k.code);
    ASSERT_EQ(canvas.Ops().size(), 2u) << "code " << k.code;
    EXPECT_EQ(canvas.Ops()[0].Color, k.mark) << "code " << k.code;
    EXPECT_EQ(canvas.Ops()[1].Color, k.label) << "code " << k.code;
    ExpectNear(canvas.Ops()[1].Points[0], k.labelAt);
  }
  EXPECT_EQ(p.Color, 0);  // drawing never touches the tables
}

TEST_F(DrawObjectCodes, ErasePaintsTheSameFigureAsTheOwnColour) {
  AddLine(0, 0, 1, 2, LineHalf, 2);
  AddCircle(1, 1, 2, 3);
  for (ObjRef ref : {ObjRef{KindLine, 1}, ObjRef{KindCircle, 1}}) {
    canvas.Reset();
    DrawObject(Context(), fig, ref, kDrawOwnColor);
    DrawObject(Context(), fig, ref, kDrawErase);
    ASSERT_EQ(canvas.Ops().size(), 2u);
    EXPECT_EQ(canvas.Ops()[0].Points, canvas.Ops()[1].Points);
    EXPECT_EQ(canvas.Ops()[1].Color, kButtonFaceRgb);
  }
}

TEST_F(DrawObjectCodes, RowsOutsideTheTablesAndOtherKindsDrawNothing) {
  for (ObjRef ref : {ObjRef{KindPoint, 0}, ObjRef{KindPoint, 31}, ObjRef{KindPoint, -2}, ObjRef{KindNumber, 1},
                     ObjRef{KindLine, 200}, ObjRef{kPendingNumberMarker, 1}})
    DrawObject(Context(), fig, ref, kDrawNewPoint);
  EXPECT_TRUE(canvas.Ops().empty());
}

// Marks what each op belongs to from its colour: every object gets its own.
// The stored traces lie under the live figure; names lie over every line and
// circle, outlined in the background colour.
TEST_F(LayerOrder, TracesThenPointsLinesCirclesNamesSpecialPointsThenNumbers) {
  options.axissw = kTrue;
  AddPoint(1, 1, 20, 1, "D");   // the dragged point: drawn last among objects
  AddPoint(2, 2, ShapeDot, 2, "B");
  AddPoint(3, 3, ShapeDot, 0, "C");  // Color 0: skipped
  AddLine(0, 0, 1, 0, LineFull, 3);
  AddCircle(0, 0, 2, 4);
  std::vector<std::string> layers;
  OverlayLayers overlays;
  overlays.NumberList = [&](const DrawContext&) { layers.push_back("numbers"); canvas.Dot({0, 0}, {1, 1, 1}, 1); };
  overlays.Loci = [&](const DrawContext&) { layers.push_back("loci"); canvas.Dot({0, 0}, {2, 2, 2}, 1); };
  DrawScene(Context(), fig, overlays);

  std::vector<std::string> seen;
  for (const CanvasOp& op : canvas.Ops()) {
    std::string what;
    if (op.Kind == CanvasOpKind::Clear) what = "clear";
    else if (op.Color == kStandardAxisColor) what = "grid";
    else if (op.Kind == CanvasOpKind::Text) what = "name " + op.Text;
    else if (op.Color == Rgb{255, 0, 0}) what = "dragged";
    else if (op.Color == Rgb{0, 255, 0}) what = "point";
    else if (op.Color == Rgb{255, 255, 0}) what = "line";
    else if (op.Color == Rgb{0, 0, 255}) what = "circle";
    else if (op.Color == Rgb{1, 1, 1}) what = "numbers";
    else if (op.Color == Rgb{2, 2, 2}) what = "loci";
    else what = "other";
    if (seen.empty() || seen.back() != what) seen.push_back(what);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"clear", "grid", "loci", "point", "line", "circle", "name D", "name B",
                                            "dragged", "numbers"}));
  for (const CanvasOp& op : canvas.OpsOfKind(CanvasOpKind::Text)) {
    EXPECT_TRUE(op.Haloed) << op.Text;
    EXPECT_EQ(op.Halo, options.BackColor) << op.Text;
  }
}

// The marks of a drag frame are drawn over copies of the rows: the marked
// point lies on top with the mark's shape and colour, its row unchanged, and
// a drawing without the frame shows the row as it is.
TEST_F(LayerOrder, DragMarksAreAnOverlayOnTop) {
  AddPoint(1, 1, ShapeDot, 2, "D");
  AddPoint(2, 2, ShapeDot, 0, "H");  // hidden, but shown while it is dragged
  AddLine(0, 0, 1, 0, LineFull, 3);
  DragFrame frame;
  frame.Marks = {{1, 20, 1}, {2, 21, -1}};
  DrawWholeScene(Context(), fig, {}, &frame);
  std::vector<std::string> seen;
  for (const CanvasOp& op : canvas.Ops()) {
    if (op.Kind == CanvasOpKind::Clear) continue;
    std::string what = op.Kind == CanvasOpKind::Text ? "name " + op.Text
                       : op.Color == Rgb{255, 0, 0}   ? "dragged"
                       : op.Color == Rgb{255, 255, 0} ? "line"
                       : op.Color == kButtonFaceRgb   ? "hidden"
                                                      : "other";
    if (seen.empty() || seen.back() != what) seen.push_back(what);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"line", "name D", "name H", "dragged", "hidden"}));
  EXPECT_EQ(fig.Points[1].Shape, ShapeDot);
  EXPECT_EQ(fig.Points[1].Color, 2);

  canvas.Reset();
  DrawWholeScene(Context(), fig);
  EXPECT_EQ(canvas.OpsOfKind(CanvasOpKind::Text).size(), 1u);  // H is hidden again
  EXPECT_TRUE(canvas.OpsOfKind(CanvasOpKind::Circle).empty());
}

// Trace rows handed over as rows are drawn before the objects, each in the
// colour it was stored with, and a later drawing can start at any row.
TEST_F(LayerOrder, TraceRowsComeFirstAndCanBeDrawnFromARow) {
  std::vector<PointObj> points(3);
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i].X = static_cast<double>(i), points[i].chk = kChkExists, points[i].Shape = ShapeCross;
    points[i].Color = 5;
  }
  std::vector<CircleObj> circles(1);
  circles[0].R = 1, circles[0].chk = kChkExists, circles[0].Color = 6;
  AddLine(0, 0, 1, 0, LineFull, 3);
  OverlayLayers overlays;
  overlays.Traces = [&] { return TraceRows{points, {}, circles, 1, {}}; };
  DrawScene(Context(), fig, overlays);
  const auto& ops = canvas.Ops();
  const auto line = std::find_if(ops.begin(), ops.end(), [](const CanvasOp& op) { return op.Color == Rgb{255, 255, 0}; });
  ASSERT_NE(line, ops.end());
  EXPECT_EQ(std::count_if(ops.begin(), line, [](const CanvasOp& op) { return op.Kind == CanvasOpKind::Line; }), 6);
  EXPECT_EQ(std::count_if(ops.begin(), line, [](const CanvasOp& op) { return op.Kind == CanvasOpKind::Circle; }), 1);

  canvas.Reset();
  DrawTraceRows(Context(), TraceRows{points, {}, circles, 1, {}}, TraceCount{.Points = 2, .Circles = 1});
  ASSERT_EQ(canvas.Ops().size(), 2u);  // the cross of the last point only
  ExpectNear(canvas.Ops()[0].Points[0], {Pixel(2, 0).X + 5, Pixel(2, 0).Y - 5}, 0.1);
}

// Names of points on one pixel are set side by side, each starting past the
// one before; a point elsewhere keeps its name at its own place.
TEST_F(Labels, NamesOfCoincidingPointsAreMovedApart) {
  AddPoint(1, 1, ShapeDot, 7, "A");
  AddPoint(1, 1, ShapeCross, 7, "BB");
  AddPoint(1.0001, 1, ShapeDot, 7, "C");
  AddPoint(4, 1, ShapeDot, 7, "D");
  DrawAllObjects(Context(), fig);
  const auto texts = canvas.OpsOfKind(CanvasOpKind::Text);
  ASSERT_EQ(texts.size(), 4u);
  const PixelPoint at = Pixel(1, 1);
  ExpectNear(texts[0].Points[0], at);
  EXPECT_GE(texts[1].Points[0].X, at.X + canvas.TextWidth("A", options.FontSize));
  EXPECT_GE(texts[2].Points[0].X, texts[1].Points[0].X + canvas.TextWidth("BB", options.FontSize));
  for (const CanvasOp& t : texts) EXPECT_EQ(t.Points[0].Y, at.Y);
  ExpectNear(texts[3].Points[0], Pixel(4, 1));
}

TEST_F(LayerOrder, EmptyFigureGivesBackgroundGridAndOverlaysOnly) {
  options.axissw = kTrue;
  int overlayCalls = 0;
  OverlayLayers overlays{.NumberList = [&](const DrawContext&) { ++overlayCalls; },
                         .Loci = [&](const DrawContext&) { ++overlayCalls; },
                         .Traces = {}};
  DrawScene(Context(), fig, overlays);
  EXPECT_EQ(overlayCalls, 2);
  EXPECT_EQ(canvas.Ops().front().Kind, CanvasOpKind::Clear);
  EXPECT_EQ(canvas.Ops().size(), 1u + 31 + 21 + 2);
  canvas.Reset();
  options.axissw = kFalse;
  DrawScene(Context(), fig);  // no overlays set: nothing more
  EXPECT_EQ(canvas.Ops().size(), 1u);
}

// A free point A, a free point B and the segment AB made by a step, with
// stale line coordinates that only a recompute puts right: the full redraw
// evaluates first, then draws what the evaluation left.
TEST_F(Redraw, RecomputesThenDrawsAndTakesTheSnapshot) {
  const ObjRef a = AppendStep(fig, "PNEW", {}, {KindPoint}).Out[1];
  const ObjRef b = AppendStep(fig, "PNEW", {}, {KindPoint}).Out[1];
  const AppendedStep seg = AppendStep(fig, "L1", {a, b}, {KindLine});
  ASSERT_NE(seg.step, 0);
  fig.Points[1].X = -2, fig.Points[1].Y = 0, fig.Points[1].chk = kChkExists;
  fig.Points[2].X = 3, fig.Points[2].Y = 4, fig.Points[2].chk = kChkExists;
  fig.Lines[1].LineKind = LineSegment;
  FullRecompute(fig, notify);
  DrawScene(Context(), fig);
  const auto lines = canvas.OpsOfKind(CanvasOpKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  ExpectNear(lines[0].Points[0], Pixel(-2, 0), 1e-9);
  ExpectNear(lines[0].Points[1], Pixel(3, 4), 1e-9);
  EXPECT_EQ(fig.PrevLines[1].X2, 3);
  EXPECT_EQ(fig.PrevPoints[2].Y, 4);
}

// Rows full of extreme values at several zooms: whatever is drawn is finite.
TEST_F(Redraw, NothingNonFiniteEverReachesTheCanvas) {
  const double extremes[] = {0, 1, -1, 14.5, 999.9, 1000, 1e3 + 1e-9, 1e6, -1e150, 1e300, -1.7e308,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
  std::mt19937 random(12345);
  auto any = [&] { return extremes[random() % std::size(extremes)]; };
  auto small = [&](int n) { return static_cast<i16>(static_cast<int>(random() % static_cast<unsigned>(n)) - 1); };
  for (int round = 0; round < 200; ++round) {
    InitFigure(fig, 30);
    for (int i = 0; i < 10; ++i) {
      PointObj& p = AddPoint(any(), any(), small(26), small(18), "P");
      fig.PrevPoints[static_cast<std::size_t>(i + 1)].X = any();
      p.chk = small(3);
      LineObj& l = AddLine(0, 0, 1, 1, small(6), small(10));
      l.X1 = any(), l.Y1 = any(), l.X2 = any(), l.Y2 = any(), l.DX = any(), l.DY = any();
      AddCircle(any(), any(), random() % 2 ? any() : std::fabs(any()), small(10));
    }
    Rescale(kDefaultViewScale * std::ldexp(1.0, static_cast<int>(random() % 40) - 8));
    options.axissw = static_cast<i16>(random() % 2 ? kTrue : kFalse);
    canvas.Reset();
    DrawScene(Context(), fig);
    for (int i = 1; i <= 10; ++i) {
      DrawObject(Context(), fig, Point(i), kDrawLocus);
      DrawObject(Context(), fig, {KindLine, static_cast<i16>(i)}, kDrawErase);
    }
    ASSERT_TRUE(canvas.AllFinite()) << "round " << round;
  }
}

}  // namespace
}  // namespace vt
