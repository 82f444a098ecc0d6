// The box around the figure, the frames that export draws into, and the
// TikZ code written through the same drawing calls as every other output.
#include <algorithm>
#include <regex>

#include "view/FigureBounds.h"
#include "view/FigureFrame.h"
#include "view/NumberList.h"
#include "RenderFixture.h"
#include "view/DrawRows.h"
#include "view/GridAxes.h"
#include "view/TikzCanvas.h"

namespace vt {
namespace {

// Adds to the render fixture a picture of its figure with a number-list overlay, and a way to
// append measurements.
class FigureFrameTest : public RenderFixture {
 protected:
  // Frame and TikZ tests draw this picture. Its NumberList overlay is what puts the list's panel
  // and texts into a framed drawing.
  ScenePicture Picture() {
    ScenePicture picture;
    picture.figure = &fig;
    picture.view = view;
    picture.options = options;
    picture.notify = &notify;
    picture.overlays.NumberList = [this](const DrawContext& ctx) { DrawNumberList(ctx, fig, ObjRef{}, 3); };
    return picture;
  }

  // The pre-increment makes the new count the row index, so after a zero count the first
  // measurement lands in row 1. The same row is copied into PrevNumbers.
  void AddMeasurement(const char* name, double value) {
    const int row = ++fig.ObjCount[KindNumber];
    NumberObj& n = fig.Numbers[static_cast<std::size_t>(row)];
    n.Name = std::string_view(name), n.Value = value, n.chk = kChkExists, n.Independent = 0;
    fig.PrevNumbers[static_cast<std::size_t>(row)] = n;
  }
};

// --- Bounds ------------------------------------------------------------------

TEST_F(FigureFrameTest, BoundsTakeShownObjectsWholeAndLeaveOutHiddenOnes) {
  struct Case {
    const char* what;
    std::function<void()> build;
    std::optional<WorldBox> expected;  // compared within 1e-9
  };
  // Only a shown, coloured, present object within the limit adds to the box. With none of them the
  // result is nullopt.
  const Case cases[] = {
      {"empty figure", [] {}, std::nullopt},
      {"uncoloured, missing and far objects",
       [this] {
         // The circle with colour 0 is uncoloured, the second is missing, and the radius-2000
         // circle lies beyond the limit.
         AddCircle(0, 0, 1, 0);
         AddCircle(0, 0, 1).chk = kChkMissing;
         AddCircle(0, 0, 2000);
         AddLine(0, 0, 1, 1, LineSegment, 0);
       },
       std::nullopt},
      {"circle whole", [this] { AddCircle(10, 0, 3); }, WorldBox{7, -3, 13, 3}},
      {"segment whole, also beyond the view", [this] { AddLine(-40, 2, 30, -5, LineSegment); },
       WorldBox{-40, -5, 30, 2}},
      {"line by its defining points", [this] { AddLine(1, 1, 2, 3, LineFull); },
       WorldBox{1, 1, 2, 3}},
      {"segment to a far point is cut at the drawing limit",
       [this] { AddLine(0, 0, 1e9, 0, LineSegment); }, WorldBox{0, 0, kBoundsLimit, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // InitFigure runs before each case, so objects from one case never reach the next.
    InitFigure(fig, 30);
    c.build();
    const std::optional<WorldBox> box = FigureBounds(fig, view, options);
    ASSERT_EQ(box.has_value(), c.expected.has_value());
    if (!box) continue;
    EXPECT_NEAR(box->MinX, c.expected->MinX, 1e-9);
    EXPECT_NEAR(box->MinY, c.expected->MinY, 1e-9);
    EXPECT_NEAR(box->MaxX, c.expected->MaxX, 1e-9);
    EXPECT_NEAR(box->MaxY, c.expected->MaxY, 1e-9);
  }
}

TEST_F(FigureFrameTest, BoundsHoldPointMarksAndTheirNames) {
  AddPoint(2, 3, ShapeCross, 7, "LongName");
  const std::optional<WorldBox> box = FigureBounds(fig, view, options);
  ASSERT_TRUE(box);
  // The mark reaches five pixels round the point; the name hangs right and down.
  EXPECT_LT(box->MinX, 2 - 5 * view.ViewScale);
  EXPECT_GT(box->MaxY, 3 + 5 * view.ViewScale);
  // The 0.99 leaves room for rounding of the estimated name width.
  EXPECT_GT(box->MaxX, 2 + EstimatedTextWidth("LongName", options.FontSize) * view.ViewScale * 0.99);
  EXPECT_LT(box->MinY, 3 - options.FontSize * view.ViewScale);
}

// --- Frames ------------------------------------------------------------------

TEST_F(FigureFrameTest, ViewFrameIsTheWindowsPicture) {
  AddCircle(0, 0, 2);
  // The View fit is the window itself: 601 x 401 pixels, with no offset.
  const PictureFrame frame = FramePicture(Picture(), PictureFit::View);
  EXPECT_EQ(frame.size.Width, 601);
  EXPECT_EQ(frame.size.Height, 401);
  EXPECT_EQ(frame.offset, (PixelPoint{0, 0}));

  RecordingCanvas framed(601, 401);
  DrawFramed(framed, Picture(), frame);
  // The same figure drawn on the fixture's canvas gives the reference centre for the framed
  // circle.
  DrawScene(Context(), fig);
  const auto same = canvas.OpsOfKind(CanvasOpKind::Circle);
  ASSERT_EQ(framed.OpsOfKind(CanvasOpKind::Circle).size(), 1u);
  ExpectNear(framed.OpsOfKind(CanvasOpKind::Circle)[0].Points[0], same[0].Points[0]);
}

TEST_F(FigureFrameTest, FigureFrameHoldsObjectsOutsideTheView) {
  // The view spans x -15..15 and y -10..10; the circle lies beyond its right edge.
  AddCircle(30, 5, 2);
  AddMeasurement("AB", 2.5);
  const ScenePicture picture = Picture();
  const PictureFrame frame = FramePicture(picture, PictureFit::Figure);
  // The circle's own extent is x 28..32 and y 3..7, well beyond the view's right edge at 15.
  EXPECT_LE(frame.box.MinX, 28);
  EXPECT_GE(frame.box.MaxX, 32);
  EXPECT_LE(frame.box.MinY, 3);
  EXPECT_GE(frame.box.MaxY, 7);
  // A small margin, not the whole view: the frame is a few units wide (the
  // number list asks for a little more room than the circle).
  EXPECT_LT(frame.box.MaxX - frame.box.MinX, 12);

  RecordingCanvas framed(frame.size.Width, frame.size.Height);
  DrawFramed(framed, picture, frame);
  EXPECT_TRUE(framed.AllFinite());
  const auto circles = framed.OpsOfKind(CanvasOpKind::Circle);
  ASSERT_EQ(circles.size(), 1u);
  const PixelPoint centre = circles[0].Points[0];
  const double radius = circles[0].RadiusX;
  // A radius of 2 units in the frame's pixels uses view.ViewScale, so the Figure fit keeps the
  // view's zoom and only moves the frame.
  EXPECT_NEAR(radius, 2 / view.ViewScale, 0.1);
  EXPECT_GE(centre.X - radius, 0);
  EXPECT_LE(centre.X + radius, frame.size.Width);
  EXPECT_GE(centre.Y - radius, 0);
  EXPECT_LE(centre.Y + radius, frame.size.Height);
  // The number list stays in the frame's lower left corner.
  const auto texts = framed.OpsOfKind(CanvasOpKind::Text);
  ASSERT_FALSE(texts.empty());
  for (const CanvasOp& text : texts) {
    EXPECT_GE(text.Points[0].X, 0);
    // Texts in the lower half of the frame, with the panel below them all.
    EXPECT_GT(text.Points[0].Y, frame.size.Height / 2.0);
    EXPECT_LT(text.Points[0].Y, frame.size.Height);
  }
}

TEST_F(FigureFrameTest, WholeFigureHoldsTheNumberListBelowTheFigureOrLeavesItOut) {
  // A triangle whose lower left vertex A sits where the list would start.
  AddPoint(-5, -3, ShapeDot, 7, "A");
  AddPoint(5, -3, ShapeDot, 7, "B");
  AddPoint(0, 4, ShapeDot, 7, "C");
  AddLine(-5, -3, 5, -3, LineSegment);
  AddMeasurement("AB", 10);
  AddMeasurement("\xe2\x88\xa0" "CAB", 54.46);
  struct Case {
    const char* what;
    PictureLook look;
  };
  for (const Case& c : {Case{"with the list", {}}, Case{"without the list", {false, false}},
                        Case{"white, with the list", {true, true}}}) {
    SCOPED_TRACE(c.what);
    const ScenePicture picture = WithLook(Picture(), c.look);
    const PictureFrame frame = FramePicture(picture, PictureFit::Figure);
    RecordingCanvas framed(frame.size.Width, frame.size.Height);
    DrawFramed(framed, picture, frame);
    const auto clear = framed.OpsOfKind(CanvasOpKind::Clear);
    ASSERT_FALSE(clear.empty());
    // The first Clear op is white exactly when the look asks for a white background.
    EXPECT_EQ(clear[0].Color == kWhiteRgb, c.look.whiteBackground);
    // Everything of the figure lies above the list's panel.
    double figureBottom = 0;
    for (const CanvasOp& op : framed.Ops())
      if (op.Kind == CanvasOpKind::Dot || op.Kind == CanvasOpKind::Line)
        for (const PixelPoint& p : op.Points) figureBottom = std::max(figureBottom, p.Y);
    const auto panels = framed.OpsOfKind(CanvasOpKind::Rectangle);
    const auto texts = framed.OpsOfKind(CanvasOpKind::Text);
    if (!c.look.numberList) {
      EXPECT_TRUE(panels.empty());
      for (const CanvasOp& text : texts) EXPECT_EQ(text.Text.find(':'), std::string::npos) << text.Text;
      // The figure spans y -3..4, 7 units; without the list the frame stays under 11 units tall.
      EXPECT_LT(frame.size.Height, 11 / view.ViewScale);
      continue;
    }
    ASSERT_EQ(panels.size(), 1u);
    // The corners of the panel may come in either order, so the smaller y is its top. It must
    // clear the lowest dot or line point by more than half a dot.
    const double panelTop = std::min(panels[0].Points[0].Y, panels[0].Points[1].Y);
    EXPECT_GT(panelTop, figureBottom + kDotMarkDiameter / 2);
    EXPECT_LE(std::max(panels[0].Points[0].Y, panels[0].Points[1].Y), frame.size.Height);
  }
}

TEST_F(FigureFrameTest, FigureFrameHoldsStoredTracesButNotWholeLines) {
  AddPoint(0, 0);
  ScenePicture picture = Picture();
  // The Loci overlay draws a dot at (40, -20) and a whole line.
  picture.overlays.Loci = [](const DrawContext& ctx) {
    PointObj trace;
    trace.X = 40, trace.Y = -20, trace.chk = kChkExists, trace.Color = 2, trace.Shape = ShapeDot;
    DrawPoint(ctx, trace);
    LineObj line;  // a whole line through (0, 1): no end of its own
    line.X1 = 0, line.Y1 = 1, line.X2 = 1, line.Y2 = 1, line.DX = 1, line.chk = kChkExists, line.Color = 2;
    DrawLine(ctx, line);
  };
  const PictureFrame frame = FramePicture(picture, PictureFit::Figure);
  EXPECT_LE(frame.box.MinX, 0);
  EXPECT_GE(frame.box.MaxX, 40);
  EXPECT_LE(frame.box.MinY, -20);
  // The box must reach the trace but not run far past it, which shows that the endless line adds
  // nothing.
  EXPECT_LT(frame.box.MaxX, 45);
  EXPECT_GT(frame.box.MinX, -5);
}

TEST_F(FigureFrameTest, FigureFrameOfAnEmptyFigureIsTheView) {
  const PictureFrame frame = FramePicture(Picture(), PictureFit::Figure);
  EXPECT_EQ(frame.size.Width, 601);
  EXPECT_EQ(frame.size.Height, 401);
}

TEST_F(FigureFrameTest, FarFlungFigureGetsAFrameOfSaneSize) {
  AddPoint(-999, -999);
  AddPoint(999, 999);
  Rescale(0.0001);
  const PictureFrame frame = FramePicture(Picture(), PictureFit::Figure);
  // The frame is capped at kMaxFramePixels in each direction, yet its box still holds both far
  // points.
  EXPECT_LE(frame.size.Width, kMaxFramePixels);
  EXPECT_LE(frame.size.Height, kMaxFramePixels);
  EXPECT_LE(frame.box.MinX, -999);
  EXPECT_GE(frame.box.MaxX, 999);
}

// --- TikZ ----------------------------------------------------------------------

// Every number written in the code.
std::vector<double> NumbersIn(const std::string& code) {
  std::vector<double> numbers;
  // Optional minus sign, digits, optional fraction. There is no exponent form, and digits inside a
  // name such as vtred count too.
  static const std::regex number(R"((-?\d+(\.\d+)?))");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), number); it != std::sregex_iterator(); ++it)
    numbers.push_back(std::stod(it->str()));
  return numbers;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search resumes one character after each find, so overlapping matches are counted.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(FigureFrameTest, TikzHoldsEveryObjectInFigureUnits) {
  options.axissw = kTrue;
  AddPoint(0, 0, ShapeCross, 1, "A");
  AddPoint(5, 0, ShapeDot, 7, "B");
  AddLine(0, 0, 5, 0, LineSegment, 4);
  AddLine(0, 0, 1, 1, LineFull, 2);
  AddCircle(0, 0, 2, 5);
  AddMeasurement("AB", 5);
  // The last argument is the scale, checked below as [x=1cm, y=1cm.
  const std::string code = TikzPicture(Picture(), FramePicture(Picture(), PictureFit::View), 1);

  EXPECT_EQ(Count(code, "\\begin{tikzpicture}"), 1u);
  EXPECT_EQ(Count(code, "\\end{tikzpicture}"), 1u);
  EXPECT_LT(code.find("\\begin{tikzpicture}"), code.find("\\end{tikzpicture}"));
  EXPECT_EQ(Count(code, "{"), Count(code, "}") + Count(code, "\\}") - Count(code, "\\{")) << code;
  EXPECT_EQ(code.find("nan"), std::string::npos);
  EXPECT_EQ(code.find("inf"), std::string::npos);
  EXPECT_NE(code.find("[x=1cm, y=1cm"), std::string::npos);

  // Segment, circle, the cross of A in red, the dot of B, names and the list.
  EXPECT_NE(code.find("\\draw[vtblue] (0,0) -- (5,0);"), std::string::npos) << code;
  EXPECT_NE(code.find("\\draw[vtpurple] (0,0) circle[radius=2];"), std::string::npos) << code;
  // The cross's half-size of 0.25 units comes out as its ends at ±0.25 in figure units.
  EXPECT_NE(code.find("\\draw[vtred] (0.25,0.25) -- (-0.25,-0.25);"), std::string::npos) << code;
  EXPECT_NE(code.find("\\fill[vtblack] (5,0) circle"), std::string::npos) << code;
  EXPECT_NE(code.find("at (0,0) {A};"), std::string::npos) << code;
  EXPECT_NE(code.find("at (5,0) {B};"), std::string::npos) << code;
  // The list's names and values are two nodes: the values stand at one column.
  EXPECT_NE(code.find("{~1:AB};"), std::string::npos) << code;
  EXPECT_NE(code.find("{~=~5};"), std::string::npos) << code;
  // Every colour used is defined first.
  for (const char* name : {"vtred", "vtgreen", "vtblue", "vtpurple", "vtblack", "vtaxis"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(code.find(std::string("\\definecolor{") + name + "}"), std::string::npos);
  }
  // Grid lines dotted; the whole line cut to the frame: no coordinate
  // beyond the visible area (half extents 15 and 10) and its margin.
  EXPECT_NE(code.find("densely dotted"), std::string::npos);
  // Every number from the picture's start onward is checked, colour definitions included.
  for (const double n : NumbersIn(code.substr(code.find("\\begin{tikzpicture}"))))
    EXPECT_LE(std::fabs(n), 255) << code;  // RGB values are the largest numbers
  const std::string diagonal = code.substr(code.find("\\draw[vtgreen]"));
  // The full line's draw command holds exactly two coordinate pairs. Each stays within 15.1: the
  // half width of 15 plus a small margin.
  const std::vector<double> ends = NumbersIn(diagonal.substr(0, diagonal.find(';')));
  ASSERT_EQ(ends.size(), 4u);
  for (double e : ends) EXPECT_LE(std::fabs(e), 15.1);
}

TEST_F(FigureFrameTest, TikzWritesNamesAsTextAndSaysWhichEnginesTakeJapanese) {
  struct Case {
    const char* name;
    const char* written;
    bool japanese;
  };
  // TeX's special characters are backslash-escaped, others become text commands, and the control
  // character \x01 is dropped.
  const Case cases[] = {
      {"A_1", "{A\\_1}", false},
      {"50%&#$", "{50\\%\\&\\#\\$}", false},
      {"{x}^~\\", "{\\{x\\}\\textasciicircum{}\\textasciitilde{}\\textbackslash{}}", false},
      {"<a|b>", "{\\textless{}a\\textbar{}b\\textgreater{}}", false},
      // Signs of measurements and Greek letters as math, full-width letters as plain ones.
      {"∠ABC", "{\\ensuremath{\\angle}ABC}", false},
      {"ΔPQR", "{\\ensuremath{\\Delta}PQR}", false},
      {"θ=90°", "{\\ensuremath{\\theta}=90\\ensuremath{^\\circ}}", false},
      {"△ＡＢＣ", "{\\ensuremath{\\triangle}ABC}", false},
      {"A\x01" "B", "{AB}", false},
      {"点Ｐ", "{点P}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitFigure(fig, 30);
    AddPoint(1, 1, ShapeDot, 7, c.name);
    const std::string code = TikzPicture(Picture(), FramePicture(Picture(), PictureFit::View));
    EXPECT_NE(code.find(c.written), std::string::npos) << code;
    // Both engine names appear only for the name marked japanese.
    EXPECT_EQ(code.find("LuaLaTeX") != std::string::npos, c.japanese);
    EXPECT_EQ(code.find("upLaTeX") != std::string::npos, c.japanese);
  }
}

// The size in centimetres of the picture's bounding box.
std::pair<double, double> PictureCm(const std::string& code) {
  // Corners 0 and 1 are the lower left and 2 and 3 the upper right. stod stops at cm, so the scale
  // read after [x= is the centimetres per unit.
  const std::string box = code.substr(code.find("\\useasboundingbox"));
  const std::vector<double> corners = NumbersIn(box.substr(0, box.find(';')));
  const std::string scale = code.substr(code.find("[x=") + 3);
  const double cm = std::stod(scale);
  return {(corners.at(2) - corners.at(0)) * cm, (corners.at(3) - corners.at(1)) * cm};
}

TEST_F(FigureFrameTest, TikzByDefaultFitsTheTextOfAnA4Page) {
  struct Case {
    const char* what;
    double x, y;  // the far end of a segment from the origin
    PictureFit fit;
  };
  const Case cases[] = {
      {"the window's view", 1, 1, PictureFit::View},
      {"a wide figure", 900, 10, PictureFit::Figure},
      {"a tall figure", 3, 40, PictureFit::Figure},
      {"a small figure", 0.5, 0.2, PictureFit::Figure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InitFigure(fig, 30);
    AddLine(0, 0, c.x, c.y, LineSegment);
    const std::string code = TikzPicture(Picture(), FramePicture(Picture(), c.fit));
    const auto [width, height] = PictureCm(code);
    EXPECT_LE(width, kTextWidthCm) << code;
    EXPECT_LE(height, kTextHeightCm) << code;
    // The picture is scaled up until one side fills at least 98% of the text area.
    EXPECT_TRUE(width > 0.98 * kTextWidthCm || height > 0.98 * kTextHeightCm) << width << " x " << height;
    EXPECT_NE(code.find("A4"), std::string::npos);
  }
}

// Every coordinate pair and radius of the code, in points once scaled.
double LargestScaledPoints(const std::string& code) {
  const double cm = std::stod(code.substr(code.find("[x=") + 3));
  double largest = 0;
  // A pair must be written without a space after the comma; radius values are matched separately.
  static const std::regex pair(R"(\((-?[0-9.]+),(-?[0-9.]+)\)|radius=([0-9.]+))");
  const std::string body = code.substr(code.find("\\begin{tikzpicture}"));
  for (auto it = std::sregex_iterator(body.begin(), body.end(), pair); it != std::sregex_iterator(); ++it)
    for (int group = 1; group <= 3; ++group)
      if ((*it)[group].matched) largest = std::max(largest, std::fabs(std::stod((*it)[group].str())) * cm * kPointsPerCm);
  return largest;
}

TEST_F(FigureFrameTest, TikzKeepsEveryCoordinateWithinTexDimensions) {
  struct Case {
    const char* what;
    PictureFit fit;
    double cmPerUnit;
  };
  const Case cases[] = {
      {"the view at 40 cm a unit", PictureFit::View, 40},
      {"the whole wide figure at 1 cm a unit", PictureFit::Figure, 1},
      {"the whole wide figure at 100 cm a unit", PictureFit::Figure, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InitFigure(fig, 30);
    // The segment spans 1900 units, which at 100 cm a unit is 190,000 cm; the circle at x = 900
    // widens the figure further.
    AddLine(-950, 0, 950, 3, LineSegment);
    AddLine(1, 0.5, 2, 1, LineSegment);
    AddCircle(900, 0, 400);
    AddCircle(1, 1, 2);
    AddPoint(-940, 1, ShapeSquare, 7, "Far");
    AddPoint(2, 2, ShapeDot, 7, "Near");
    AddMeasurement("AB", 5);
    const std::string code = TikzPicture(Picture(), FramePicture(Picture(), c.fit), c.cmPerUnit);
    EXPECT_LE(LargestScaledPoints(code), kTexLimitPoints + 1) << code.substr(0, 3000);
    // TeX measures the whole picture too.
    const auto [width, height] = PictureCm(code);
    EXPECT_LE(width * kPointsPerCm, kTexLimitPoints + 1);
    EXPECT_LE(height * kPointsPerCm, kTexLimitPoints + 1);
    // The code carries a note that part of the picture lies beyond the largest dimension.
    EXPECT_NE(code.find("beyond the largest dimension"), std::string::npos);
    // The part around the frame's middle is still drawn: for the view, what
    // lies near the origin.
    EXPECT_NE(code.find("\\draw["), std::string::npos);
    if (c.fit == PictureFit::View) {
      EXPECT_NE(code.find("{Near}"), std::string::npos);
      EXPECT_NE(code.find("(1,0.5) -- (2,1);"), std::string::npos) << code.substr(0, 2000);
    }
  }
}

TEST_F(FigureFrameTest, TikzScaleAndFigureFrame) {
  AddLine(20, 0, 25, 0, LineSegment);
  const ScenePicture picture = Picture();
  const PictureFrame frame = FramePicture(picture, PictureFit::Figure);
  // 2.5 cm per unit must show both in the scale option and in the note on the scale.
  const std::string code = TikzPicture(picture, frame, 2.5);
  EXPECT_NE(code.find("[x=2.5cm, y=2.5cm"), std::string::npos);
  EXPECT_NE(code.find("= 2.5 cm"), std::string::npos);
  // The segment stays in figure units whatever frame holds it.
  EXPECT_NE(code.find("(20,0) -- (25,0);"), std::string::npos) << code;
  // The bounding box is the frame, around the segment.
  const std::string box = code.substr(code.find("\\useasboundingbox"));
  const std::vector<double> corners = NumbersIn(box.substr(0, box.find(';')));
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_LT(corners[0], 20);
  EXPECT_GT(corners[2], 25);
  // The frame is less than 7 units wide around the 5-unit segment, so the margin is small and not
  // the whole view.
  EXPECT_LT(corners[2] - corners[0], 7);
}

TEST_F(FigureFrameTest, TikzLeavesOutWhatIsDrawnInTheBackground) {
  // With the grid off the axes are "erased" in the background colour: on a
  // page that has no background such strokes must not appear.
  options.axissw = kFalse;
  AddCircle(0, 0, 1, 7);
  // The axes are drawn onto the same TikZ canvas after the framed picture, through a context built
  // on it.
  TikzCanvas tikz({601, 401}, MappingOf(FramePicture(Picture(), PictureFit::View)));
  DrawFramed(tikz, Picture(), FramePicture(Picture(), PictureFit::View));
  axis(DrawContext{tikz, view, options, notify});
  const std::string code = tikz.Picture();
  // With axissw off nothing dotted may appear: the background-coloured strokes are left out, while
  // the figure's own circle stays.
  EXPECT_EQ(code.find("dotted"), std::string::npos) << code;
  EXPECT_NE(code.find("circle[radius=1]"), std::string::npos);
}

}  // namespace
}  // namespace vt
