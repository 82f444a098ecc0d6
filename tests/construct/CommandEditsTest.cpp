// The figure edits of the interactive commands: starting a step, the
// prerequisite check, the inputs, the outputs and their rollback.
#include <gtest/gtest.h>

#include "construct/CommandEdits.h"
#include "model/FigureEdit.h"
#include "support/FigureBuilder.h"

namespace vt::test {
namespace {

// BeginCommandStep trims and upper-cases the code, so " l1 " becomes "L1". It goes in row 3, after
// the two free-point steps. NextOpenSlot moves up as inputs are filled and gives 0 once all are
// chosen, and only then are the outputs created.
TEST(CommandEdits, AStepIsStartedCheckedFilledAndGivenUp) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0), c = b.Free(4, 0);
  ASSERT_TRUE(BeginCommandStep(b.fig, " l1 ", false, nullptr).Done);
  EXPECT_EQ(b.fig.Steps[3].Code, "L1");
  EXPECT_TRUE(CheckPrerequisites(b.fig, "L1").Done);
  EXPECT_EQ(NextOpenSlot(b.fig), 1);
  FillNextInput(b.fig, a);
  EXPECT_EQ(NextOpenSlot(b.fig), 2);
  FillNextInput(b.fig, c);
  EXPECT_EQ(NextOpenSlot(b.fig), 0);
  ASSERT_TRUE(CreateOutputs(b.fig).Done);
  EXPECT_EQ(b.fig.Steps[3].Out[1], (ObjRef{KindLine, 1}));
  EXPECT_EQ(b.fig.ObjCount[KindLine], 1);

  // A circle through three points needs a third point.
  ASSERT_TRUE(BeginCommandStep(b.fig, "C3", false, nullptr).Done);
  // Only two points exist, so the check for C3 fails with a message instead of a Done result.
  const EditResult shortage = CheckPrerequisites(b.fig, "C3");
  EXPECT_FALSE(shortage.Done);
  EXPECT_TRUE(shortage.Message.starts_with("「")) << shortage.Message;
  EXPECT_NE(shortage.Message.find("の元にするものが足りません"), std::string::npos);
  // GiveUpLastStep removes the begun row: StepCount drops back to 3 and row 4's code is cleared.
  GiveUpLastStep(b.fig);
  EXPECT_EQ(b.fig.StepCount, 3);
  EXPECT_TRUE(b.fig.Steps[4].Code.view().empty());
}

// Two intersection points where only one more point fits: the first one is
// taken back and the table says why.
TEST(CommandEdits, OutputsAreTakenBackWhenATableIsFull) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0), c = b.Free(4, 0);
  const ObjRef circle = b.Make("C2", {a, c}, KindCircle);
  const ObjRef line = b.Make("L1", {a, c}, KindLine);
  while (b.fig.ObjCount[KindPoint] < kMaxRows - 1) ASSERT_NE(AppendObject(b.fig, KindPoint), 0);
  ASSERT_TRUE(BeginCommandStep(b.fig, "PC2", false, nullptr).Done);
  FillNextInput(b.fig, line);
  FillNextInput(b.fig, circle);
  const EditResult created = CreateOutputs(b.fig);
  EXPECT_FALSE(created.Done);
  EXPECT_EQ(created.Message, TableFullMessage(KindPoint));
  EXPECT_EQ(b.fig.ObjCount[KindPoint], kMaxRows - 1);
}

TEST(CommandEdits, NewPointsAreTakenBack) {
  FigureBuilder b;
  b.Free(1, 1);
  const PointStepResult pending = BeginPointStep(b.fig, "PNEW");
  // The pending point takes row 2, after the one free point.
  ASSERT_EQ(pending.Point, 2);
  b.fig.Points[2].X = 5;
  // The step and the point count are undone and Independent is cleared, but the coordinates stay
  // in the row.
  TakeBackPendingPoint(b.fig, pending.Point);
  EXPECT_EQ(b.fig.StepCount, 1);
  EXPECT_EQ(b.fig.ObjCount[KindPoint], 1);
  EXPECT_EQ(b.fig.Points[2].Independent, 0);
  EXPECT_EQ(b.fig.Points[2].X, 5) << "the next new point starts where this one was";

  const PointStepResult bound = BeginPointStep(b.fig, "PBND");
  b.fig.Points[bound.Point].BindKind = BindToLine;
  b.fig.Points[bound.Point].BindIndex = 1;
  // A bound point is undone the same way, and its binding is also reset to free with index 0.
  TakeBackBoundPoint(b.fig, {KindPoint, bound.Point});
  EXPECT_EQ(b.fig.StepCount, 1);
  EXPECT_EQ(b.fig.ObjCount[KindPoint], 1);
  EXPECT_EQ(b.fig.Points[2].BindKind, BindFree);
  EXPECT_EQ(b.fig.Points[2].BindIndex, 0);
}

}  // namespace
}  // namespace vt::test
