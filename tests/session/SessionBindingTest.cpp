// Bound points in the session: new points on a line or a circle placed by
// dragging, the binding command for existing free points, and varying a
// free number.
#include <cmath>

#include "numbers/Labels.h"
#include "session/SessionFixture.h"
#include "view/NumberList.h"

namespace vt::test {
namespace {

// Points A(1, 1), B(4, 1), C(-5, -3), D(-5, -1) and the free point G(10, 10);
// the whole line AB; the circle about C through D (radius 2); the free number
// n = 2 and the circle about A with radius n; the number AB.
class SessionBinding : public SessionFixture {
 protected:
  // Writes the figure to a file in the fixture's folder and opens it through Start(path), so each
  // test begins from a loaded file. Rows follow creation order: the points are A=1, B=2, C=3, D=4
  // and G=5, circle 1 is about C and circle 2 is about A.
  void SetUp() override {
    FigureBuilder b;
    const ObjRef a = b.Free(1, 1), bb = b.Free(4, 1), c = b.Free(-5, -3), d = b.Free(-5, -1);
    b.Free(10, 10);
    b.Make("L1", {a, bb}, KindLine);
    b.Make("C2", {c, d}, KindCircle);
    const ObjRef n = b.Number(2);
    b.Make("C1", {a, n}, KindCircle);
    // ND2P is the last step; UndoOfTheParentFreesTheBoundPoint undoes it first so that the circle
    // about A becomes the last step.
    b.Make("ND2P", {a, bb}, KindNumber);
    BuildLabels(b.fig);
    b.Recompute();
    const std::string path = folder.File("bind.qx4");
    ASSERT_TRUE(FigFileIO(b.fig, path, "W", {}).ok());
    Start(path);
    ASSERT_EQ(session.figure().ObjCount[KindPoint], 5);
    // The step count after loading; tests compare against it to see whether a command added a
    // step.
    steps = session.figure().StepCount;
  }

  // Row 6 is the first unused point row, where a new bound point appears.
  const PointObj& P(int row) const { return session.figure().Points[static_cast<std::size_t>(row)]; }
  i16 Mode() const { return CurrentMode(session.Modes()); }
  void Press(double x, double y) { session.MouseDown(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }
  void MoveHeld(double x, double y) { session.MouseMove(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }
  // The click that highlights an object and the one that confirms it.
  void Choose(double x, double y) {
    Press(x, y);
    Press(x, y);
  }
  // Enters the one-point deform mode and picks the point at (fromX, fromY) with two clicks. It
  // then moves the point with the button held and leaves the mode with Esc.
  void DragFreePoint(double fromX, double fromY, double toX, double toY) {
    session.MenuCommand("mnuDeform1Pt");
    Choose(fromX, fromY);
    ASSERT_EQ(Mode(), ModeDeform);
    MoveHeld(toX, toY);
    session.KeyDown(KeyEscape, 0);
  }
  // Starts the binding command on the point at (x, y) and answers the kind
  // dialog with `kind`.
  void BindPointAt(double x, double y, int kind) {
    host.bindingKindAnswers.push_back(kind);
    session.MenuCommand("mnuEboundedPt");
    ASSERT_EQ(Mode(), ModeSelectPointToBind);
    // A click on the highlighted point confirms it at once.
    Press(x, y);
    // A first press that only highlights leaves the mode unchanged, so a second press confirms.
    if (Mode() == ModeSelectPointToBind) Press(x, y);
  }

  int steps = 0;
};

TEST_F(SessionBinding, NewPointOnALineFollowsTheLineWhenItsPointsMove) {
  session.MenuCommand("mnuPboundL");
  ASSERT_EQ(Mode(), ModeSelectInput);
  session.KeyDown(KeyEnter, 0);  // the only line
  ASSERT_EQ(Mode(), ModeSetPointPosition);
  const Figure& fig = session.figure();
  ASSERT_EQ(fig.StepCount, steps + 1);
  // Steps[StepCount] is the step just added.
  EXPECT_EQ(fig.Steps[fig.StepCount].Code, "PBND");
  EXPECT_EQ(fig.Steps[fig.StepCount].In[1], (ObjRef{KindLine, 1}));
  EXPECT_EQ(fig.Steps[fig.StepCount].Out[1], (ObjRef{KindPoint, 6}));
  EXPECT_EQ(P(6).BindKind, BindToLine);
  EXPECT_EQ(P(6).BindIndex, 1);
  EXPECT_NEAR(P(6).X, 1, 1e-9) << "first placed on the line's first point";
  EXPECT_NEAR(P(6).Y, 1, 1e-9);

  // The click at (3, 5) lands on (3, 1) on AB; Param 2 equals its distance 2 from A(1, 1), the
  // line's first point.
  Press(3, 5);  // carried onto the line
  EXPECT_NEAR(P(6).X, 3, 1e-6);
  EXPECT_NEAR(P(6).Y, 1, 1e-6);
  EXPECT_NEAR(P(6).Param, 2, 1e-6);
  session.KeyDown(KeyEnter, 0);
  EXPECT_EQ(Mode(), ModeStandard);

  // With A at (1, 3), the line runs towards B(4, 1) with direction (3, -2) of length √13. The
  // point keeps distance 2 from A, so it sits at A + 2·(3, -2)/√13.
  DragFreePoint(1, 1, 1, 3);  // A up: the line tilts
  const double ux = 3 / std::sqrt(13.0), uy = -2 / std::sqrt(13.0);
  EXPECT_NEAR(P(6).X, 1 + 2 * ux, 1e-5);
  EXPECT_NEAR(P(6).Y, 3 + 2 * uy, 1e-5);
  EXPECT_EQ(P(6).chk, kChkExists);
}

TEST_F(SessionBinding, NewPointOnACircleStaysOnIt) {
  session.MenuCommand("mnuPboundC");
  session.KeyDown(KeyEnter, 0);  // the circle about C
  ASSERT_EQ(Mode(), ModeSetPointPosition);
  EXPECT_NEAR(P(6).X, -3, 1e-9) << "first placed to the right of the centre";
  EXPECT_NEAR(P(6).Y, -3, 1e-9);
  // The circle is about C(-5, -3) with radius 2; a click at (-5, 5), straight above C, lands on
  // the top of the circle at (-5, -1).
  Press(-5, 5);
  EXPECT_NEAR(P(6).X, -5, 1e-6);
  EXPECT_NEAR(P(6).Y, -1, 1e-6);
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Mode(), ModeStandard);
  // Esc leaves the positioning with no point being dragged.
  EXPECT_EQ(session.Deform().MovingPoint, 0);

  // The point sat a quarter turn round, at arc length 2·π/2 = π. With radius 4, the same arc
  // length gives the angle π/4, which is acos(0)/2.
  DragFreePoint(-5, -1, -5, 1);  // D out: radius 4
  EXPECT_NEAR(std::hypot(P(6).X + 5, P(6).Y + 3), 4, 1e-6);
  EXPECT_NEAR(std::atan2(P(6).Y + 3, P(6).X + 5), std::acos(0.0) / 2, 1e-6) << "the same arc length on it";
}

TEST_F(SessionBinding, CancellingLeavesTheTablesAsTheyWere) {
  const Figure before = session.figure();
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  // The cases run in turn on one session, so each also shows that the previous cancel left nothing
  // behind. Every case must end in the standard mode with the step list, the counts, point row 6
  // and G unchanged.
  const Case cases[] = {
      {"Esc while choosing the line",
       [&] {
         session.MenuCommand("mnuPboundL");
         session.KeyDown(KeyEscape, 0);
       }},
      {"right button while choosing the circle",
       [&] {
         session.MenuCommand("mnuPboundC");
         session.MouseDown(ButtonRight, 0, {0, 0});
       }},
      {"Esc while choosing the point to bind",
       [&] {
         session.MenuCommand("mnuEboundedPt");
         session.KeyDown(KeyEscape, 0);
       }},
      {"Cancel in the kind dialog",
       [&] {
         session.MenuCommand("mnuEboundedPt");
         Choose(10, 10);  // no answer queued: cancelled
       }},
  };
  for (const Case& c : cases) {
    c.run();
    const Figure& fig = session.figure();
    EXPECT_EQ(Mode(), ModeStandard) << c.name;
    EXPECT_EQ(fig.StepCount, before.StepCount) << c.name;
    EXPECT_EQ(fig.ObjCount, before.ObjCount) << c.name;
    // The slot just past the last step stays blank after each cancel.
    EXPECT_EQ(fig.Steps[steps + 1].Code, "") << c.name;
    EXPECT_EQ(P(6).chk, kChkMissing) << c.name;
    EXPECT_EQ(P(6).Independent, 0) << c.name;
    EXPECT_EQ(P(6).BindKind, BindFree) << c.name;
    EXPECT_EQ(P(5).BindKind, BindFree) << c.name;
    EXPECT_NEAR(P(5).X, 10, 1e-9) << c.name;
  }
}

// G (row 5) goes to the circle about C. It is placed to the right of the centre at (-3, -3), its
// binding is recorded on the point itself, and no step is added.
TEST_F(SessionBinding, FreePointBoundToACircleAndFreedAgain) {
  host.bindingKindAnswers.push_back(BindToCircle);
  session.MenuCommand("mnuEboundedPt");
  Choose(10, 10);
  ASSERT_FALSE(host.modeDuringDialog.empty());
  // The kind dialog opens while panel 1 shows the bind-point mode.
  EXPECT_EQ(host.modeDuringDialog.back(), ModeName(ModeBindPoint));
  ASSERT_EQ(host.bindingKindRequests.size(), 1u);
  // The dialog opens on G's current binding, which is free.
  EXPECT_EQ(host.bindingKindRequests[0].Selected, BindFree);
  ASSERT_EQ(Mode(), ModeSelectBindTarget);
  session.KeyDown(KeyEnter, 0);  // the circle about C
  ASSERT_EQ(Mode(), ModeSetPointPosition);
  EXPECT_EQ(P(5).BindKind, BindToCircle);
  EXPECT_EQ(P(5).BindIndex, 1);
  EXPECT_NEAR(P(5).X, -3, 1e-9);
  EXPECT_NEAR(P(5).Y, -3, 1e-9);
  EXPECT_EQ(session.figure().StepCount, steps) << "no step is added";
  session.KeyDown(KeyEscape, 0);
  ASSERT_EQ(Mode(), ModeStandard);

  // The radius is now 4. G was at angle 0 with arc length 0, so it stays at angle 0 and moves to
  // (-1, -3), where the next call clicks it.
  DragFreePoint(-5, -1, -5, 1);
  EXPECT_NEAR(std::hypot(P(5).X + 5, P(5).Y + 3), 4, 1e-6);

  // Answering free unbinds G where it stands, and the click at (7, 7) then moves it like a free
  // point.
  BindPointAt(-1, -3, BindFree);
  ASSERT_EQ(host.bindingKindRequests.size(), 2u);
  EXPECT_EQ(host.bindingKindRequests[1].Selected, BindToCircle) << "opens on the current binding";
  ASSERT_EQ(Mode(), ModeSetPointPosition);
  EXPECT_EQ(P(5).BindKind, BindFree);
  EXPECT_EQ(P(5).BindIndex, 0);
  EXPECT_NEAR(P(5).X, -1, 1e-6) << "keeps its place";
  Press(7, 7);
  EXPECT_NEAR(P(5).X, 7, 1e-6);
  EXPECT_NEAR(P(5).Y, 7, 1e-6);
  session.KeyDown(KeyEnter, 0);
  EXPECT_EQ(Mode(), ModeStandard);
}

TEST_F(SessionBinding, CoincidingPointEndsWithoutPositioning) {
  // Binding to a point needs no positioning: G jumps onto A and the command ends at once.
  BindPointAt(10, 10, BindToPoint);
  ASSERT_EQ(Mode(), ModeSelectBindTarget);
  session.KeyDown(KeyEnter, 0);  // A, the first point
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(P(5).BindKind, BindToPoint);
  EXPECT_EQ(P(5).BindIndex, 1);
  EXPECT_NEAR(P(5).X, 1, 1e-9);
  EXPECT_NEAR(P(5).Y, 1, 1e-9);
}

TEST_F(SessionBinding, CancellingTheTargetLeavesThePointFree) {
  // Esc during the target choice drops back to positioning, with G still free and Param untouched;
  // a second Esc ends the command.
  BindPointAt(10, 10, BindToLine);
  ASSERT_EQ(Mode(), ModeSelectBindTarget);
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Mode(), ModeSetPointPosition);
  EXPECT_EQ(P(5).BindKind, BindFree);
  EXPECT_EQ(P(5).BindIndex, 0);
  EXPECT_EQ(P(5).Param, 0);
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Mode(), ModeStandard);
}

// A point cannot be bound to a circle built on it: the circle about A is
// not offered, the circle about C is.
TEST_F(SessionBinding, ObjectsBuiltFromThePointAreNotOffered) {
  BindPointAt(1, 1, BindToCircle);
  ASSERT_EQ(Mode(), ModeSelectBindTarget);
  EXPECT_EQ(session.Pick().CurrentPick, (ObjRef{KindCircle, 1}));
  // Down moves to the next candidate, but circle 1 is the only one, so the pick stays.
  session.KeyDown(KeyDown, 0);
  EXPECT_EQ(session.Pick().CurrentPick, (ObjRef{KindCircle, 1})) << "the other circle is skipped";
  session.KeyDown(KeyEscape, 0);
  session.KeyDown(KeyEscape, 0);

  host.messages.clear();
  // With no line left to offer, the command is refused with the one message, and A stays free.
  BindPointAt(1, 1, BindToLine);  // the only line goes through A
  EXPECT_EQ(Mode(), ModeStandard);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "元にする対象がありません。キャンセルします。");
  EXPECT_EQ(P(1).BindKind, BindFree);
}

TEST_F(SessionBinding, VaryingANumberMovesWhatDependsOnIt) {
  const double radius = 2;
  // Existing row 0 picks the first listed row, the free number n; the number AB (number 2) is
  // dependent and is not listed.
  host.numberAnswers.push_back({NumberDialogAnswer::Choice::Existing, 0, ""});
  session.MenuCommand("mnuDeformVar");
  ASSERT_EQ(host.numberRequests.size(), 1u);
  EXPECT_TRUE(host.numberRequests[0].ListOnly);
  EXPECT_EQ(host.numberRequests[0].RowNumbers, std::vector<i16>{1}) << "only the free number";
  ASSERT_EQ(Mode(), ModeNumberChange);
  EXPECT_EQ(session.Deform().VariedNumber, (ObjRef{KindNumber, 1}));

  const Figure& fig = session.figure();
  struct Step {
    std::function<void()> run;
    double want;
  };
  // Traced values of n, starting from 2: Up adds 0.5 to give 2.5, the three clicks bring it to 4,
  // Down takes it to 3.5, and Left then Right leave it at 3.5. Circle 2 has radius n, so its R
  // follows each change.
  const Step steps[] = {
      {[&] { session.KeyDown(KeyUp, 0); }, radius + 0.5},
      {[&] { Press(0, 0), Press(3, 3), Press(-1, 2); }, radius + 2},
      {[&] { session.KeyDown(KeyDown, 0); }, radius + 1.5},
      {[&] { session.KeyDown(KeyLeft, 0), session.KeyDown(KeyRight, 0); }, radius + 1.5},
  };
  for (const Step& s : steps) {
    s.run();
    EXPECT_NEAR(fig.Numbers[1].Value, s.want, 1e-9);
    EXPECT_NEAR(fig.Circles[2].R, s.want, 1e-9);
  }
  bool variedShown = false;
  // Any text drawn in kVariedNumberColor counts.
  for (const CanvasOp& op : host.canvas.OpsOfKind(CanvasOpKind::Text)) variedShown = variedShown || op.Color == kVariedNumberColor;
  EXPECT_TRUE(variedShown) << "the number list shows the varied number";

  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(session.Deform().VariedNumber, ObjRef{});
}

TEST_F(SessionBinding, CancelledNumberChoiceReturnsToTheStandardMode) {
  // No answer is queued, so the number dialog is cancelled, the command ends, and Up no longer
  // changes n.
  session.MenuCommand("mnuDeformVar");
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(session.Deform().VariedNumber, ObjRef{});
  session.KeyDown(KeyUp, 0);
  EXPECT_NEAR(session.figure().Numbers[1].Value, 2, 1e-12);
  EXPECT_TRUE(host.IsEnabled("mnuFile"));
}

// The circle about A is the last step; G bound to it is freed by its undo.
TEST_F(SessionBinding, UndoOfTheParentFreesTheBoundPoint) {
  // Undoing ND2P leaves the circle about A as the last step. G is then bound to that circle
  // (BindIndex 2) and placed at (1 + 2, 1) = (3, 1).
  session.MenuCommand("mnuCundo");  // the number AB
  BindPointAt(10, 10, BindToCircle);
  Choose(1, 3);  // the circle about A
  ASSERT_EQ(P(5).BindIndex, 2);
  session.KeyDown(KeyEnter, 0);
  // Undo removes circle 2, so G loses its target, becomes free and keeps (3, 1).
  session.MenuCommand("mnuCundo");
  EXPECT_EQ(session.figure().ObjCount[KindCircle], 1);
  EXPECT_EQ(P(5).BindKind, BindFree);
  EXPECT_EQ(P(5).BindIndex, 0);
  EXPECT_NE(P(5).chk, kChkMissing);
  EXPECT_NEAR(P(5).X, 3, 1e-6) << "stays where it was";
}

class SessionBindingEmpty : public SessionFixture {};

TEST_F(SessionBindingEmpty, NewBoundPointWithoutABaseObjectIsRefused) {
  // Start() with no path begins from an empty figure, so both bound-point commands have nothing to
  // build on.
  Start();
  for (const char* command : {"mnuPboundL", "mnuPboundC"}) {
    session.MenuCommand(command);
    EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard) << command;
  }
  EXPECT_EQ(host.messages, (std::vector<std::string>(2, "元にする対象がありません。キャンセルします。")));
  EXPECT_EQ(session.figure().StepCount, 0);
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 0);
  session.MenuCommand("mnuEboundedPt");  // no free point: the command ends at once
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
}

}  // namespace
}  // namespace vt::test
