// Taking moves back and bringing them back, gesture by gesture.
#include "deform/MoveHistory.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/FigureBuilder.h"

namespace vt::test {
namespace {

// Free points A(0, 0) and B(4, 0), the line AB, the free number N = 1.
struct Scene {
  Scene() {
    a = b.Free(0, 0);
    bb = b.Free(4, 0);
    b.Make("L1", {a, bb}, KindLine);
    n = b.Number(1);
    b.Recompute();
  }
  PointObj& A() { return b.fig.Points[a.Index]; }
  PointObj& B() { return b.fig.Points[bb.Index]; }
  NumberObj& N() { return b.fig.Numbers[n.Index]; }

  // One gesture that moves A to x; a key step joins the series before it.
  void MoveA(double x, bool keyStep = false) {
    history.Begin(b.fig);
    A().X = x;
    history.End(b.fig, keyStep);
  }

  FigureBuilder b;
  ObjRef a, bb, n;
  MoveHistory history;
};

class MoveHistoryTest : public ::testing::Test, protected Scene {};

TEST(MoveHistory, GesturesGoBackAndComeBackWhole) {
  enum class Op { Drag, Key, Vary, Undo, Redo };
  struct Step {
    Op op;
    double value = 0;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    double wantAX, wantN;
    std::size_t wantUndo, wantRedo;
  };
  const Case cases[] = {
      {"a drag taken back", {{Op::Drag, 1}, {Op::Undo}}, 0, 1, 0, 1},
      {"and brought back", {{Op::Drag, 1}, {Op::Undo}, {Op::Redo}}, 1, 1, 1, 0},
      {"one drag at a time", {{Op::Drag, 1}, {Op::Drag, 2}, {Op::Undo}}, 1, 1, 1, 1},
      {"a key series is one gesture", {{Op::Key, 1}, {Op::Key, 2}, {Op::Key, 3}, {Op::Undo}}, 0, 1, 0, 1},
      {"a drag after keys is another", {{Op::Key, 1}, {Op::Key, 2}, {Op::Drag, 5}, {Op::Undo}}, 2, 1, 1, 1},
      {"keys after an undo start afresh",
       {{Op::Key, 1}, {Op::Undo}, {Op::Key, 2}, {Op::Key, 3}, {Op::Undo}}, 0, 1, 0, 1},
      {"a new gesture empties the redo list", {{Op::Drag, 1}, {Op::Drag, 2}, {Op::Undo}, {Op::Drag, 3}}, 3, 1, 2, 0},
      {"a gesture that moved nothing is not kept", {{Op::Drag, 0}}, 0, 1, 0, 0},
      {"nothing to take back", {{Op::Undo}, {Op::Redo}}, 0, 1, 0, 0},
      {"a number variation", {{Op::Vary, 3}, {Op::Drag, 2}, {Op::Undo}, {Op::Undo}}, 0, 1, 0, 2},
      {"redo after two undos", {{Op::Vary, 3}, {Op::Drag, 2}, {Op::Undo}, {Op::Undo}, {Op::Redo}}, 0, 3, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    MoveHistory& history = s.history;
    for (const Step& step : c.steps) {
      switch (step.op) {
        case Op::Drag: s.MoveA(step.value); break;
        case Op::Key: s.MoveA(step.value, true); break;
        case Op::Vary:
          history.Begin(s.b.fig);
          s.N().Value = step.value;
          history.End(s.b.fig);
          break;
        case Op::Undo: history.Undo(s.b.fig); break;
        case Op::Redo: history.Redo(s.b.fig); break;
      }
    }
    EXPECT_EQ(s.A().X, c.wantAX);
    EXPECT_EQ(s.N().Value, c.wantN);
    EXPECT_EQ(history.UndoCount(), c.wantUndo);
    EXPECT_EQ(history.RedoCount(), c.wantRedo);
    EXPECT_EQ(history.CanUndo(), c.wantUndo > 0);
    EXPECT_EQ(history.CanRedo(), c.wantRedo > 0);
  }
}

TEST_F(MoveHistoryTest, KeepsTheLatestHundredGestures) {
  for (int i = 1; i <= 130; ++i) MoveA(i);
  EXPECT_EQ(history.UndoCount(), MoveHistory::kDefaultDepth);
  int undone = 0;
  while (history.Undo(b.fig)) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(A().X, 30) << "the oldest thirty are gone";
  EXPECT_EQ(history.RedoCount(), 100u);
}

// An undo ends the gesture still open and takes back all of it; the values
// restored are the snapshot, so the next evaluation keeps their solution
// order.
TEST_F(MoveHistoryTest, UndoEndsAnOpenGestureAndRestoresTheSnapshotAndSolutionOrder) {
  history.Begin(b.fig);
  A().X = 7;
  A().Y = -2;
  B().chk = kChkMissing;
  b.fig.Steps[1].Swap = kTrue;
  ASSERT_TRUE(history.Open());
  ASSERT_TRUE(history.Undo(b.fig));
  EXPECT_FALSE(history.Open());
  EXPECT_EQ(A().X, 0);
  EXPECT_EQ(A().Y, 0);
  EXPECT_EQ(B().chk, kChkExists) << "exists again (the marks of the last propagation are not kept)";
  EXPECT_EQ(b.fig.Steps[1].Swap, 0);
  EXPECT_EQ(b.fig.PrevPoints[a.Index].X, 0);
  ASSERT_TRUE(history.Redo(b.fig));
  EXPECT_EQ(A().X, 7);
  EXPECT_EQ(b.fig.Steps[1].Swap, kTrue);
  EXPECT_EQ(b.fig.PrevPoints[a.Index].Y, -2);
}

// A step taken back removes its rows: what an entry says about them goes,
// and an entry with nothing left goes with it.
TEST_F(MoveHistoryTest, RowsTakenBackAreForgotten) {
  const ObjRef c = b.Free(9, 9);
  history.Begin(b.fig);  // A and C together
  A().X = 1;
  b.fig.Points[c.Index].X = 8;
  history.End(b.fig);
  history.Begin(b.fig);  // C alone
  b.fig.Points[c.Index].X = 7;
  history.End(b.fig);
  MoveA(2);
  history.Undo(b.fig);  // one to bring back
  ASSERT_EQ(history.UndoCount(), 2u);

  --b.fig.ObjCount[KindPoint];  // C taken back
  --b.fig.StepCount;
  history.ForgetMissingRows(b.fig);
  EXPECT_EQ(history.UndoCount(), 1u);
  EXPECT_EQ(history.RedoCount(), 1u);
  ASSERT_TRUE(history.Undo(b.fig));
  EXPECT_EQ(A().X, 0);
  EXPECT_EQ(b.fig.Points[c.Index].X, 7) << "a row beyond the table is never written";
}

TEST_F(MoveHistoryTest, APointBoundSinceKeepsItsPlace) {
  MoveA(3);
  A().BindKind = BindToLine;
  A().BindIndex = 1;
  A().Param = 5;
  ASSERT_TRUE(history.Undo(b.fig));
  EXPECT_EQ(A().X, 3);
  EXPECT_EQ(A().Param, 5);
}

}  // namespace
}  // namespace vt::test
