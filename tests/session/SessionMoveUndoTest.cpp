// Taking moves back in the session: "元に戻す(移動)" and "やり直し" over
// drags, series of arrow keys and number variations, their menu items, and
// what New, Open, Save and the removal of a step do to the history.
#include <cmath>

#include "numbers/Labels.h"
#include "session/SessionFixture.h"
#include "session/dialogs/NewConstchk.h"

namespace vt::test {
namespace {

constexpr std::string_view kUndo = "mnuDeformUndo";
constexpr std::string_view kRedo = "mnuDeformRedo";

// Points A(1, 1), B(4, 1), C(-5, -3); the line AB; the free number n = 2 and
// the circle about C with radius n; the number AB, the last step.
class SessionMoveUndo : public SessionFixture {
 protected:
  void SetUp() override {
    FigureBuilder b;
    const ObjRef a = b.Free(1, 1), bb = b.Free(4, 1), c = b.Free(-5, -3);
    b.Make("L1", {a, bb}, KindLine);
    const ObjRef n = b.Number(2);
    b.Make("C1", {c, n}, KindCircle);
    b.Make("ND2P", {a, bb}, KindNumber);
    BuildLabels(b.fig);
    b.Recompute();
    path = folder.File("moves.qx4");
    ASSERT_TRUE(FigFileIO(b.fig, path, "W", {}).ok());
    Start(path);
    ASSERT_EQ(session.figure().ObjCount[KindNumber], 2);
  }

  const PointObj& B() const { return session.figure().Points[2]; }
  double N() const { return session.figure().Numbers[1].Value; }
  double AB() const { return session.figure().Numbers[2].Value; }
  i16 Mode() const { return CurrentMode(session.Modes()); }
  void Press(double x, double y) { session.MouseDown(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }
  void MoveHeld(double x, double y) { session.MouseMove(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }
  void Release() { session.MouseUp(ButtonLeft, 0, {0, 0}); }
  // Press on B and drag it through (x - 1, y) to (x, y) in one gesture.
  void DragB(double x, double y) {
    Press(B().X, B().Y);
    ASSERT_EQ(Mode(), ModeDeform);
    MoveHeld(x - 1, y);
    MoveHeld(x, y);
    Release();
  }
  void ExpectB(double x, double y) {
    EXPECT_NEAR(B().X, x, 1e-6);
    EXPECT_NEAR(B().Y, y, 1e-6);
    EXPECT_NEAR(AB(), std::hypot(x - 1, y - 1), 1e-6) << "what depends on B follows";
  }

  std::string path;
};

TEST_F(SessionMoveUndo, ADragGoesBackAndComesBackWhole) {
  EXPECT_FALSE(host.IsEnabled(kUndo));
  EXPECT_FALSE(host.IsEnabled(kRedo));
  DragB(6, 4);
  ExpectB(6, 4);
  EXPECT_FALSE(host.IsEnabled("mnuDeform")) << "the drag mode keeps its menus";
  EXPECT_TRUE(host.IsEnabled(kUndo)) << "but the undo of moves works there";

  // The menu is off in the drag mode, so the window hands the keys over.
  session.KeyDown('Z', CtrlMask);
  ExpectB(4, 1);
  EXPECT_EQ(Mode(), ModeDeform);
  EXPECT_EQ(session.Deform().MovingPoint, 2) << "the drag goes on";
  EXPECT_FALSE(host.IsEnabled(kUndo));
  EXPECT_TRUE(host.IsEnabled(kRedo));

  session.KeyDown('Y', CtrlMask);
  ExpectB(6, 4);
  MoveHeld(7, 7);  // the next drag moves from where the redo put it
  Release();
  ExpectB(7, 7);

  session.KeyDown(KeyEscape, 0);
  ASSERT_EQ(Mode(), ModeStandard);
  session.MenuCommand(kUndo);
  ExpectB(6, 4);
  session.MenuCommand(kUndo);
  ExpectB(4, 1);
  const int beeps = host.beeps;
  session.MenuCommand(kUndo);  // nothing left: refused, nothing moves
  ExpectB(4, 1);
  EXPECT_EQ(host.beeps, beeps + 1);
}

// In the drag mode a press anywhere puts the point there; that click alone
// is taken back.
TEST_F(SessionMoveUndo, AStrayClickInTheDragModeIsTakenBack) {
  DragB(6, 4);
  Press(-8, 8);
  Release();
  ExpectB(-8, 8);
  session.KeyDown('Z', CtrlMask);
  ExpectB(6, 4);
}

// A run of arrow keys is one gesture; any other event ends it.
TEST_F(SessionMoveUndo, ArrowKeysInARowAreOneGesture) {
  DragB(5, 1);
  session.KeyDown(KeyRight, 0);
  session.KeyDown(KeyRight, 0);
  session.KeyDown(KeyUp, 0);
  ExpectB(6, 1.5);
  session.MenuCommand("mnuZoomIn");  // ends the run
  session.KeyDown(KeyDown, 0);
  ExpectB(6, 1.25);
  EXPECT_EQ(session.Moves().UndoCount(), 3u);

  session.MenuCommand(kUndo);
  ExpectB(6, 1.5);
  session.MenuCommand(kUndo);
  ExpectB(5, 1);
  session.MenuCommand(kUndo);
  ExpectB(4, 1);
}

// Keys and presses in the number variation; the circle follows the number.
TEST_F(SessionMoveUndo, NumberVariationsGoBackAndComeBack) {
  host.numberAnswers.push_back({NumberDialogAnswer::Choice::Existing, 0, ""});
  session.MenuCommand("mnuDeformVar");
  ASSERT_EQ(Mode(), ModeNumberChange);
  session.KeyDown(KeyUp, 0);
  session.KeyDown(KeyUp, 0);
  Press(0, 0);
  Release();
  EXPECT_DOUBLE_EQ(N(), 3.5);
  EXPECT_TRUE(host.IsEnabled(kUndo));

  session.MenuCommand(kUndo);
  EXPECT_DOUBLE_EQ(N(), 3);
  EXPECT_DOUBLE_EQ(session.figure().Circles[1].R, 3);
  session.MenuCommand(kUndo);
  EXPECT_DOUBLE_EQ(N(), 2);
  EXPECT_DOUBLE_EQ(session.figure().Circles[1].R, 2);
  session.MenuCommand(kRedo);
  EXPECT_DOUBLE_EQ(N(), 3);
  EXPECT_EQ(Mode(), ModeNumberChange);
  session.KeyDown(KeyDown, 0);  // a new variation: nothing left to redo
  EXPECT_DOUBLE_EQ(N(), 2.5);
  EXPECT_FALSE(host.IsEnabled(kRedo));
  session.KeyDown(KeyEscape, 0);
  session.MenuCommand(kUndo);
  EXPECT_DOUBLE_EQ(N(), 3);
}

// While a command waits for a choice the items do nothing.
TEST_F(SessionMoveUndo, NotWhileAPointIsBeingChosen) {
  DragB(6, 4);
  session.KeyDown(KeyEscape, 0);
  session.MenuCommand("mnuDeform1Pt");
  ASSERT_EQ(Mode(), ModeSelectDragPoint);
  EXPECT_FALSE(host.IsEnabled(kUndo));
  session.MenuCommand(kUndo);
  ExpectB(6, 4);
  session.KeyDown(KeyEscape, 0);
  EXPECT_TRUE(host.IsEnabled(kUndo));
}

TEST_F(SessionMoveUndo, NewAndOpenStartAFreshHistorySaveKeepsIt) {
  DragB(6, 4);
  session.KeyDown(KeyEscape, 0);
  host.saveAnswers.push_back(folder.File("saved.qx4"));
  session.MenuCommand("mnuSave");
  EXPECT_TRUE(host.IsEnabled(kUndo)) << "saving keeps the history";
  session.MenuCommand(kUndo);
  ExpectB(4, 1);
  session.MenuCommand(kRedo);

  host.openAnswers.push_back(path);
  session.MenuCommand("mnuLoad");
  ExpectB(4, 1);
  EXPECT_FALSE(session.Moves().CanUndo());
  EXPECT_FALSE(session.Moves().CanRedo());
  EXPECT_FALSE(host.IsEnabled(kUndo));

  DragB(2, 2);
  session.KeyDown(KeyEscape, 0);
  session.MenuCommand("mnuNew");
  session.DialogCommand(kNewConstchk, "CommandYes");
  ASSERT_EQ(session.FigurePath(), "untitled");
  EXPECT_FALSE(session.Moves().CanUndo());
  EXPECT_FALSE(host.IsEnabled(kUndo));
}

// 最後抹消 keeps removing steps; what the history says about their rows goes,
// the rest stays.
TEST_F(SessionMoveUndo, AStepRemovedLeavesTheHistoryOfWhatRemains) {
  DragB(6, 4);
  session.KeyDown(KeyEscape, 0);
  session.MenuCommand("mnuCundo");  // the number AB
  ASSERT_EQ(session.figure().ObjCount[KindNumber], 1);
  ASSERT_EQ(B().X, 6) << "Ctrl+U does not take the move back";
  const double removedRow = session.figure().Numbers[2].Value;
  session.MenuCommand(kUndo);
  EXPECT_NEAR(B().X, 4, 1e-6);
  EXPECT_NEAR(B().Y, 1, 1e-6);
  EXPECT_EQ(session.figure().Numbers[2].Value, removedRow) << "a row no longer in the table is not written";
}

}  // namespace
}  // namespace vt::test
