// Moving points in the session: choosing the point, dragging free and bound
// points, arrow keys, Esc, several points at once, the benchmark and the
// number list that follows every step.
#include <algorithm>
#include <cmath>

#include "numbers/Labels.h"
#include "session/SessionFixture.h"

namespace vt::test {
namespace {

// Points A(1, 1), B(4, 1), centre C(-5, -3) and D(-3, -3) on its circle; the
// segment AB with E bound to it at distance 1 from A; the circle about C
// through D with F bound at the top; the number AB.
class SessionDeform : public SessionFixture {
 protected:
  void SetUp() override {
    FigureBuilder b;
    const ObjRef a = b.Free(1, 1), bb = b.Free(4, 1), c = b.Free(-5, -3), d = b.Free(-3, -3);
    const ObjRef seg = b.Make("L1", {a, bb}, KindLine);
    b.fig.Lines[seg.Index].LineKind = LineSegment;
    const ObjRef circle = b.Make("C2", {c, d}, KindCircle);
    b.Make("ND2P", {a, bb}, KindNumber);
    b.Recompute();
    b.Bound(seg, 1);                      // E
    b.Bound(circle, 2 * std::acos(0.0));  // F: a quarter of the way round a circle of radius 2
    BuildLabels(b.fig);
    b.Recompute();
    const std::string path = folder.File("drag.qx4");
    ASSERT_TRUE(FigFileIO(b.fig, path, "W", {}).ok());
    Start(path);
    ASSERT_EQ(session.figure().ObjCount[KindPoint], 6);
  }

  const PointObj& P(int row) const { return session.figure().Points[static_cast<std::size_t>(row)]; }
  i16 Mode() const { return CurrentMode(session.Modes()); }
  void Press(double x, double y) { session.MouseDown(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }
  void MoveHeld(double x, double y) { session.MouseMove(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }

  // From the standard mode: a press on the point chooses it for dragging.
  void ChoosePointToDrag(double x, double y) {
    Press(x, y);
    ASSERT_EQ(Mode(), ModeDeform);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const CanvasOp& op : host.canvas.OpsOfKind(CanvasOpKind::Text)) texts.push_back(op.Text);
    return texts;
  }
  // The last line of the number list: its head and its value, written apart.
  std::string LastListLine() const {
    const std::vector<std::string> texts = Texts();
    return texts.size() < 2 ? std::string() : texts[texts.size() - 2] + texts.back();
  }
};

// With the names switched off, the standard picture and the frames of a
// drag write no point name; while the point to drag is being chosen, the
// names show.
TEST_F(SessionDeform, HiddenNamesShowOnlyWhileAPointIsChosen) {
  session.MenuCommand("mnuOchrDisp");
  ASSERT_NE(session.settings().NotChrDisp, 0);
  const auto named = [&](std::string_view name) {
    const std::vector<std::string> texts = Texts();
    return std::find(texts.begin(), texts.end(), name) != texts.end();
  };
  host.canvas.Reset();
  session.Repaint();
  EXPECT_FALSE(named("A"));
  session.MenuCommand("mnuDeform1Pt");
  ASSERT_EQ(Mode(), ModeSelectDragPoint);
  host.canvas.Reset();
  session.Repaint();
  EXPECT_TRUE(named("A"));
  session.KeyDown(KeyEscape, 0);
  ChoosePointToDrag(4, 1);
  host.canvas.Reset();
  MoveHeld(4.5, 1.5);
  EXPECT_FALSE(named("A"));
  EXPECT_FALSE(named("B"));
}

// The number AB is measured, not free: there is nothing to vary.
TEST_F(SessionDeform, VaryingWithoutAFreeNumberSaysSoAndStaysStandard) {
  const int level = session.Modes().ModeTop();
  session.MenuCommand("mnuDeformVar");
  EXPECT_EQ(host.messages, std::vector<std::string>{"変化させる数値がありません。"});
  EXPECT_TRUE(host.numberRequests.empty());
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(session.Modes().ModeTop(), level);
}

TEST_F(SessionDeform, PressAwayFromThePointsStartsThePickWithTheFirstFreePointHighlighted) {
  Press(2.5, 2.2);  // more than 10 pixels from every point
  EXPECT_EQ(Mode(), ModeSelectDragPoint);
  EXPECT_EQ(host.panels[1], "選択");
  EXPECT_EQ(host.panels[4], "点A");
  EXPECT_EQ(session.Pick().CandidateList.size(), 6u) << "free and bound points, not the constructed";
  EXPECT_TRUE(session.Marks().CandidateCircles);

  Press(4.6, 1.5);  // nearest is B, 16 pixels away: highlighted, not yet chosen
  EXPECT_EQ(host.panels[4], "点B");
  EXPECT_EQ(Mode(), ModeSelectDragPoint);
  // A red cross on B and its name in blue.
  bool cross = false, blueName = false;
  for (const CanvasOp& op : host.canvas.Ops()) {
    cross |= op.Kind == CanvasOpKind::Line && op.Color == Rgb{255, 0, 0};
    blueName |= op.Kind == CanvasOpKind::Text && op.Text == "B" && op.Color == Rgb{0, 0, 255};
  }
  EXPECT_TRUE(cross);
  EXPECT_TRUE(blueName);

  session.KeyDown(KeyDown, 0);  // the keys walk the candidates
  EXPECT_EQ(host.panels[4], "点C");
  session.KeyDown(KeyUp, 0);
  session.KeyDown(KeyUp, 0);
  session.KeyDown(KeyUp, 0);  // from the first back to the last
  EXPECT_EQ(host.panels[4], "点F");
  session.KeyDown(KeyEnter, 0);
  EXPECT_EQ(Mode(), ModeDeform);
  EXPECT_EQ(session.Deform().MovingPoint, 6);
  EXPECT_EQ(host.panels[4], "");
  EXPECT_FALSE(session.Marks().CandidateCircles);
}

// A press within 10 pixels of a draggable point, in the standard mode or
// while the point to drag is being chosen, chooses that point, and moves with
// the button held drag it: the modes and status end as after a click that
// highlights it and one that confirms it. A press farther away only moves the
// highlight.
TEST_F(SessionDeform, PressOnAPointChoosesItAndTheSameGestureDragsIt) {
  struct Case {
    const char* what;
    bool afterMenu;  // Ctrl+D first
    double x, y;
    int wantMoving;          // 0: still choosing
    const char* wantPanel4;  // the highlighted point while choosing
  };
  const Case cases[] = {
      {"standard, on B", false, 4, 1, 2, ""},
      {"standard, 8 px from B", false, 4.3, 1.25, 2, ""},
      {"standard, 12 px from B", false, 4.6, 1.0, 0, "点A"},
      {"choosing, 6 px from C", true, -5.3, -3.0, 3, ""},
      {"choosing, 16 px from C", true, -5.6, -3.5, 0, "点C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int level = session.Modes().ModeTop();
    if (c.afterMenu) session.MenuCommand("mnuDeform1Pt");
    Press(c.x, c.y);
    if (c.wantMoving == 0) {
      EXPECT_EQ(Mode(), ModeSelectDragPoint);
      EXPECT_EQ(host.panels[1], "選択");
      EXPECT_EQ(host.panels[4], c.wantPanel4);
      EXPECT_EQ(session.Deform().MovingPoint, 0);
    } else {
      EXPECT_EQ(Mode(), ModeDeform);
      EXPECT_EQ(session.Modes().ModeTop(), level + 1) << "変形 over the standard mode, as after choosing and confirming";
      EXPECT_EQ(host.panels[1], "変形");
      EXPECT_EQ(host.panels[4], c.wantPanel4);
      EXPECT_FALSE(session.Marks().CandidateCircles);
      EXPECT_EQ(session.Deform().MovingPoint, c.wantMoving);
      const PointObj before = P(c.wantMoving);
      EXPECT_EQ(before.X, c.wantMoving == 2 ? 4 : -5) << "the press alone moves nothing";
      MoveHeld(c.x + 1, c.y + 2);
      EXPECT_NEAR(P(c.wantMoving).X, c.x + 1, 1e-5);
      EXPECT_NEAR(P(c.wantMoving).Y, c.y + 2, 1e-5);
      MoveHeld(before.X, before.Y);  // back, for the next case
      session.MouseUp(ButtonLeft, 0, {0, 0});
      EXPECT_EQ(Mode(), ModeDeform) << "the drag mode waits for Esc, as it always has";
    }
    session.KeyDown(KeyEscape, 0);
    ASSERT_EQ(Mode(), ModeStandard);
  }
}

TEST_F(SessionDeform, DraggingAFreePointMovesWhatDependsOnIt) {
  ChoosePointToDrag(4, 1);
  EXPECT_EQ(session.Deform().MovingPoint, 2);
  MoveHeld(4, 5);
  EXPECT_EQ(P(2).X, 4);
  EXPECT_EQ(P(2).Y, 5);
  EXPECT_DOUBLE_EQ(session.figure().Numbers[1].Value, 5);
  // E stays at distance 1 from A along the turned segment.
  EXPECT_NEAR(P(5).X, 1.6, 1e-12);
  EXPECT_NEAR(P(5).Y, 1.8, 1e-12);
  EXPECT_EQ(P(2).Shape, ShapeDot) << "the drag mark lives only in the picture";
  // The picture shows the double circle of the dragged point.
  EXPECT_FALSE(host.canvas.OpsOfKind(CanvasOpKind::Circle).empty());
  session.MouseUp(ButtonLeft, 0, {4, 5});
  MoveHeld(0, 0);  // button state is what counts, not the release
  EXPECT_EQ(P(2).X, 0);
  session.MouseMove(0, 0, {3, 3});  // no button held: nothing moves
  EXPECT_EQ(P(2).X, 0);
}

TEST_F(SessionDeform, ArrowKeysMoveByDeltaPixels) {
  ChoosePointToDrag(1, 1);
  session.KeyDown(KeyRight, 0);
  EXPECT_DOUBLE_EQ(P(1).X, 1.5) << "10 pixels at 0.05 units each";
  session.MenuCommand("mnuZoomIn");
  session.KeyDown(KeyDown, 0);
  EXPECT_DOUBLE_EQ(P(1).Y, 0.75);
}

TEST_F(SessionDeform, PointOnACircleFollowsTheRayThroughThePointer) {
  ChoosePointToDrag(-5, -1);  // F at the top of the circle about C
  ASSERT_EQ(session.Deform().MovingPoint, 6);
  struct Case {
    double x, y, wantX, wantY;
  };
  const Case cases[] = {{-5, 10, -5, -1}, {0, -3, -3, -3}, {-5.5, -3.5, -5 - std::sqrt(2.0), -3 - std::sqrt(2.0)},
                        {-5, -20, -5, -5}};
  for (const Case& c : cases) {
    MoveHeld(c.x, c.y);
    EXPECT_NEAR(P(6).X, c.wantX, 1e-6) << c.x << "," << c.y;
    EXPECT_NEAR(P(6).Y, c.wantY, 1e-6) << c.x << "," << c.y;
  }
  // An arrow key moves it by half a unit of arc, Up counter-clockwise.
  const double before = P(6).Param;
  session.KeyDown(KeyUp, 0);
  EXPECT_NEAR(P(6).Param, before + 0.5, 1e-9);
  EXPECT_NEAR(std::hypot(P(6).X + 5, P(6).Y + 3), 2, 1e-12);
  EXPECT_GT(P(6).X, -5) << "from the bottom counter-clockwise goes right";
}

TEST_F(SessionDeform, PointOnASegmentStopsAtItsEndWithABeep) {
  ChoosePointToDrag(2, 1);  // E
  ASSERT_EQ(session.Deform().MovingPoint, 5);
  MoveHeld(3, 7);  // the foot on the segment
  EXPECT_NEAR(P(5).X, 3, 1e-12);
  EXPECT_NEAR(P(5).Y, 1, 1e-12);
  EXPECT_EQ(host.beeps, 0);
  MoveHeld(10, -2);  // the foot lies on the prolongation beyond B
  EXPECT_NEAR(P(5).X, 4, 1e-12);
  EXPECT_NEAR(P(5).Y, 1, 1e-12);
  EXPECT_GE(host.beeps, 1);
}

TEST_F(SessionDeform, EscapeEndsThePickOrTheDragInTheStandardMode) {
  Press(0, 0);
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(host.panels[1], "標準");
  EXPECT_EQ(host.panels[4], "");
  EXPECT_FALSE(session.Marks().CandidateCircles);
  EXPECT_TRUE(host.IsEnabled("mnuDeform"));

  ChoosePointToDrag(4, 1);
  EXPECT_FALSE(host.IsEnabled("mnuFile")) << "menus follow the drag mode";
  MoveHeld(5, 5);
  host.canvas.Reset();
  session.MouseDown(ButtonRight, 0, {0, 0});  // the right button is Esc
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(session.Deform().MovingPoint, 0);
  EXPECT_TRUE(host.IsEnabled("mnuFile"));
  ASSERT_FALSE(host.canvas.Ops().empty());
  EXPECT_EQ(host.canvas.Ops()[0].Kind, CanvasOpKind::Clear) << "a full redraw";
  EXPECT_EQ(P(2).X, 5) << "the point stays where it was dragged";
}

TEST_F(SessionDeform, TheNumberListFollowsEveryStep) {
  EXPECT_EQ(LastListLine(), " 1:AB = 3");
  ChoosePointToDrag(4, 1);
  MoveHeld(5, 2);
  EXPECT_EQ(LastListLine(), " 1:AB = 4.12");
  session.KeyDown(KeyUp, 0);
  EXPECT_EQ(LastListLine(), " 1:AB = 4.27");
}

TEST_F(SessionDeform, SeveralPointsMoveTogetherKeepingTheirOffsets) {
  session.MenuCommand("mnuDeformPts");
  EXPECT_EQ(Mode(), ModeMultiSelect);
  EXPECT_EQ(host.panels[1], "複数選択");
  session.KeyDown(KeyEnter, 0);  // A, marked green
  EXPECT_EQ(session.Deform().MultiSelection, std::vector<i16>{1});
  EXPECT_EQ(Mode(), ModeMultiSelect);
  EXPECT_EQ(host.panels[4], "点B") << "the next free point is offered";
  Press(1, 1);  // A is chosen already: the nearest other point is E
  EXPECT_EQ(host.panels[4], "点E");
  Press(-5, -3);
  Press(-5, -3);  // C, marked blue
  EXPECT_EQ(session.Deform().MultiSelection, (std::vector<i16>{1, 3}));
  ASSERT_EQ(session.Marks().Chosen.size(), 2u);
  EXPECT_EQ(session.Marks().Chosen[0].Color, 2);
  EXPECT_EQ(session.Marks().Chosen[1].Color, 4);
  session.KeyDown(KeyEscape, 0);  // done choosing; the chosen ones stay
  EXPECT_EQ(Mode(), ModeMultiDeform);
  EXPECT_TRUE(session.Marks().Chosen.empty());

  Press(0, 0);  // A under the pointer, C keeps its offset (-6, -4)
  EXPECT_EQ(P(1).X, 0);
  EXPECT_EQ(P(1).Y, 0);
  EXPECT_EQ(P(3).X, -6);
  EXPECT_EQ(P(3).Y, -4);
  EXPECT_DOUBLE_EQ(session.figure().Numbers[1].Value, std::sqrt(17.0));
  session.KeyDown(KeyLeft, 0);
  EXPECT_DOUBLE_EQ(P(1).X, -0.5);
  EXPECT_DOUBLE_EQ(P(3).X, -6.5);
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Mode(), ModeStandard);
}

TEST_F(SessionDeform, ChoosingEveryFreePointEndsTheChoiceByItself) {
  session.MenuCommand("mnuDeformPts");
  for (int i = 0; i < 6; ++i) session.KeyDown(KeyEnter, 0);
  EXPECT_EQ(session.Deform().MultiSelection.size(), 6u);
  EXPECT_EQ(Mode(), ModeMultiDeform);
}

TEST_F(SessionDeform, EscapeWithoutChosenPointsLeavesTheCommand) {
  session.MenuCommand("mnuDeformPts");
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Mode(), ModeStandard);
}

TEST_F(SessionDeform, BenchmarkLeavesPointOneWhereItStartedAndWritesItsTime) {
  host.canvas.Reset();
  const int drawsBefore = host.draws;
  session.MenuCommand("mnuBench");
  EXPECT_NEAR(P(1).X, 1, 1e-9);
  EXPECT_NEAR(P(1).Y, 1, 1e-9);
  EXPECT_EQ(P(1).Shape, ShapeDot);
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_GE(host.draws - drawsBefore, 100) << "every step is drawn";
  const auto texts = host.canvas.OpsOfKind(CanvasOpKind::Text);
  ASSERT_FALSE(texts.empty());
  const CanvasOp& time = texts.back();
  EXPECT_EQ(time.Points[0], WorldToPixel(session.View(), 10, 8));
  EXPECT_GE(std::stod(time.Text), 0.0) << time.Text;
}

using SessionDeformEmpty = SessionFixture;

TEST_F(SessionDeformEmpty, BenchmarkAndDragCommandsWithoutPoints) {
  Start();
  session.MenuCommand("mnuBench");
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(session.figure().Points[1].chk, 0) << "the unused row stays untouched";
  session.MenuCommand("mnuDeform1Pt");  // nothing to choose: the drag mode waits for Esc
  EXPECT_EQ(CurrentMode(session.Modes()), ModeDeform);
  session.MouseDown(ButtonLeft, 0, {1, 1});
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 0);
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
}

}  // namespace
}  // namespace vt::test
