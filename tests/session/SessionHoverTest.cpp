// The mark of the candidate under the pointer: in every selection mode a move
// with no button held marks the object a click there would take, within a
// few pixels of it, skipping what the click skips; it goes when the pointer
// leaves the object or the drawing area, and when the pick ends.
#include <cmath>

#include "numbers/Labels.h"
#include "session/SessionFixture.h"

namespace vt::test {
namespace {

constexpr Rgb kHoverMagenta{255, 0, 255};

// Free points A(1, 1), B(4, 1), C(2, 4); the lines AB and BC; the circles
// about A through B and about C through A; the circumcentre O of ABC (a
// constructed point, at (2.5, 13/6)).
class SessionHover : public SessionFixture {
 protected:
  void SetUp() override {
    FigureBuilder b;
    const ObjRef a = b.Free(1, 1), bb = b.Free(4, 1), c = b.Free(2, 4);
    b.Make("L1", {a, bb}, KindLine);
    b.Make("L1", {bb, c}, KindLine);
    b.Make("C2", {a, bb}, KindCircle);
    b.Make("C2", {c, a}, KindCircle);
    b.Make("P1", {a, bb, c}, KindPoint);
    BuildLabels(b.fig);
    b.Recompute();
    const std::string path = folder.File("hover.qx4");
    ASSERT_TRUE(FigFileIO(b.fig, path, "W", {}).ok());
    Start(path);
    ASSERT_EQ(Fig().ObjCount[KindPoint], 4);
  }

  const Figure& Fig() const { return session.figure(); }
  i16 Mode() const { return CurrentMode(session.Modes()); }
  ObjRef Hover() const { return session.Marks().Hover; }
  void Move(double x, double y, int buttons = 0) {
    session.MouseMove(buttons, 0, {static_cast<float>(x), static_cast<float>(y)});
  }
  void Press(double x, double y) { session.MouseDown(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }
  // The magenta marks of the last drawing, which starts by clearing.
  std::vector<CanvasOp> HoverMarks() const {
    std::vector<CanvasOp> marks;
    for (const CanvasOp& op : host.canvas.Ops()) {
      if (op.Kind == CanvasOpKind::Clear) marks.clear();
      if (op.Color == kHoverMagenta) marks.push_back(op);
    }
    return marks;
  }
};

constexpr ObjRef kNone{};
constexpr ObjRef kA{KindPoint, 1}, kB{KindPoint, 2}, kO{KindPoint, 4};
constexpr ObjRef kLineBC{KindLine, 2}, kCircleAboutC{KindCircle, 2};

// At 0.05 world units a pixel, 10 pixels are half a unit.
TEST_F(SessionHover, EachSelectionModeMarksWhatAClickThereWouldTake) {
  struct Case {
    std::string_view control;
    i16 mode;
    double x, y;
    ObjRef marked;
  };
  const Case cases[] = {
      // Dragging offers the free points only: the constructed O is no candidate.
      {"mnuDeform1Pt", ModeSelectDragPoint, 4.2, 1.1, kB},
      {"mnuDeform1Pt", ModeSelectDragPoint, 2.5, 2.2, kNone},
      {"mnuEbasicPt", ModeSelectEdit, 2.5, 2.2, kO},
      {"mnuEbasicPt", ModeSelectEdit, 10, -6, kNone},
      // A line counts along its whole length, far beyond the points it joins.
      {"mnuEbasicLine", ModeSelectEdit, 0.1, 7, kLineBC},
      {"mnuEbasicLine", ModeSelectEdit, 2, 2.2, kNone},
      // A circle by its circumference, not its centre.
      {"mnuEbasicCircle", ModeSelectEdit, 2, 4 - std::sqrt(10.0) - 0.1, kCircleAboutC},
      {"mnuEbasicCircle", ModeSelectEdit, -1, 1, kNone},  // inside both, off both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    session.MenuCommand(c.control);
    ASSERT_EQ(Mode(), c.mode);
    Move(c.x, c.y);
    EXPECT_EQ(Hover(), c.marked);
    if (c.marked != kNone) {
      // A click at the same place highlights the very same object; the
      // point to drag it chooses at once.
      ASSERT_NE(session.Pick().CurrentPick, c.marked);
      Press(c.x, c.y);
      EXPECT_EQ(session.Pick().CurrentPick, c.marked);
      if (c.mode == ModeSelectDragPoint)
        EXPECT_EQ(session.Deform().MovingPoint, c.marked.Index);
      else
        EXPECT_EQ(Hover(), c.marked);
    }
    session.KeyDown(KeyEscape, 0);
    ASSERT_EQ(Mode(), ModeStandard);
    EXPECT_EQ(Hover(), kNone);
  }
}

TEST_F(SessionHover, AnInputAlreadyChosenIsNotMarkedAgain) {
  session.MenuCommand("mnuCgaisetsu");
  ASSERT_EQ(Mode(), ModeSelectInput);
  Move(1, 1);
  EXPECT_EQ(Hover(), kA);
  Press(1, 1);  // A was highlighted first already: this confirms it
  ASSERT_EQ(Mode(), ModeSelectInput);
  EXPECT_EQ(session.Pick().CurrentPick, kB);
  EXPECT_EQ(Hover(), kNone);  // the next input has other exclusions
  Move(1.05, 1);
  EXPECT_EQ(Hover(), kNone);
  Move(3.8, 1);
  EXPECT_EQ(Hover(), kB);
}

TEST_F(SessionHover, NothingIsMarkedOutsideTheSelectionModes) {
  const auto moveOverA = [this](std::string_view where) {
    SCOPED_TRACE(where);
    const int draws = host.draws;
    Move(1, 1);
    EXPECT_EQ(Hover(), kNone);
    EXPECT_EQ(host.draws, draws);
  };
  moveOverA("standard");
  session.MenuCommand("mnuPnewFreeP");
  ASSERT_EQ(Mode(), ModeAddFreePoint);
  moveOverA("placing a free point");
  session.KeyDown(KeyEscape, 0);
  session.MenuCommand("mnuDeform1Pt");
  Press(1, 1);  // A, highlighted first, is confirmed
  ASSERT_EQ(Mode(), ModeDeform);
  moveOverA("dragging");
}

TEST_F(SessionHover, TheMarkIsDrawnOverTheFigureAndRepaintedOnlyWhenItChanges) {
  session.MenuCommand("mnuDeform1Pt");
  host.canvas.Reset();
  int draws = host.draws;
  Move(4.1, 1);
  EXPECT_EQ(host.draws, draws + 1);
  const std::vector<CanvasOp> marks = HoverMarks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].Kind, CanvasOpKind::Circle);
  const PixelPoint b = WorldToPixel(session.View(), 4, 1);
  EXPECT_NEAR(marks[0].Points[0].X, b.X, 1e-9);
  EXPECT_NEAR(marks[0].Points[0].Y, b.Y, 1e-9);

  Move(3.9, 1.1);  // still B: nothing to draw
  EXPECT_EQ(host.draws, draws + 1);
  host.canvas.Reset();
  Move(8, -5);
  EXPECT_EQ(host.draws, draws + 2);
  EXPECT_TRUE(HoverMarks().empty());
  Move(8.5, -5);
  EXPECT_EQ(host.draws, draws + 2);

  // A held button is no hover.
  Move(4, 1, ButtonLeft);
  EXPECT_EQ(Hover(), kNone);
  draws = host.draws;
  Move(4, 1);
  EXPECT_EQ(Hover(), kB);
  session.MouseLeave();
  EXPECT_EQ(Hover(), kNone);
  EXPECT_EQ(host.draws, draws + 2);

  // Zooming moves B away from the pointer: the new picture has no mark.
  Move(4, 1);
  ASSERT_EQ(Hover(), kB);
  host.canvas.Reset();
  session.MenuCommand("mnuZoomIn");
  EXPECT_EQ(Mode(), ModeSelectDragPoint);
  EXPECT_EQ(Hover(), kNone);
  EXPECT_FALSE(host.canvas.Ops().empty());
  EXPECT_TRUE(HoverMarks().empty());
}

TEST_F(SessionHover, ALineIsMarkedByABandUnderIt) {
  session.MenuCommand("mnuEbasicLine");
  host.canvas.Reset();
  Move(0.1, 7);
  const std::vector<CanvasOp> marks = HoverMarks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].Kind, CanvasOpKind::Line);
  EXPECT_GT(marks[0].Width, session.CurrentRenderOptions().DrawWidth);
}

TEST_F(SessionHover, TheMarkGoesWhenThePickEnds) {
  struct Case {
    std::string_view name;
    std::function<void()> end;
    i16 modeAfter;
  };
  const Case cases[] = {
      {"Esc", [this] { session.KeyDown(KeyEscape, 0); }, ModeStandard},
      {"right button", [this] { session.MouseDown(ButtonRight, 0, {4, 1}); }, ModeStandard},
      {"two clicks", [this] { Press(4, 1), Press(4, 1); }, ModeDeform},
      {"Enter", [this] { session.KeyDown(KeyEnter, 0); }, ModeDeform},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.MenuCommand("mnuDeform1Pt");
    Move(4, 1);
    ASSERT_EQ(Hover(), kB);
    host.canvas.Reset();
    c.end();
    EXPECT_EQ(Mode(), c.modeAfter);
    EXPECT_EQ(Hover(), kNone);
    EXPECT_TRUE(HoverMarks().empty());
    Move(4, 1);
    EXPECT_EQ(Hover(), kNone);
    session.KeyDown(KeyEscape, 0);
    ASSERT_EQ(Mode(), ModeStandard);
  }
}

}  // namespace
}  // namespace vt::test
