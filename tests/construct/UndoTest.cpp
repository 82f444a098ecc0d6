// Undo of the last step on figures as files leave them (no journal) and as
// the window leaves them (with the journal of finished commands).
#include <gtest/gtest.h>

#include "construct/Undo.h"
#include "support/FigureBuilder.h"

namespace vt::test {
namespace {

// A, B free; the distance AB (N1); a typed angle (N2) read by the rotation of
// B about A (P3).
struct RotationFigure {
  RotationFigure() {
    a = b.Free(0, 0);
    c = b.Free(4, 0);
    distance = b.Make("ND2P", {a, c}, KindNumber);
    angle = b.Number(30);
    rotated = b.Make("PT1", {a, c, angle}, KindPoint);
  }
  FigureBuilder b;
  ObjRef a, c, distance, angle, rotated;
};

TEST(Undo, AStepGoesWithTheNumbersOnlyItReads) {
  RotationFigure f;
  UndoJournal journal;
  ASSERT_EQ(UndoLastStep(f.b.fig, journal).Outcome, UndoOutcome::Undone);
  EXPECT_EQ(f.b.fig.StepCount, 3);
  EXPECT_EQ(f.b.fig.ObjCount[KindPoint], 2);
  EXPECT_EQ(f.b.fig.ObjCount[KindNumber], 1) << "the angle went with the rotation";
  ASSERT_EQ(UndoLastStep(f.b.fig, journal).Outcome, UndoOutcome::Undone);
  EXPECT_EQ(f.b.fig.ObjCount[KindNumber], 0);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(UndoLastStep(f.b.fig, journal).Outcome, UndoOutcome::Undone);
  EXPECT_EQ(UndoLastStep(f.b.fig, journal).Outcome, UndoOutcome::NothingToUndo);
}

TEST(Undo, ANumberAnotherStepReadsStays) {
  RotationFigure f;
  f.b.Make("PT1", {f.c, f.a, f.angle}, KindPoint);  // reads the angle too
  UndoJournal journal;
  ASSERT_EQ(UndoLastStep(f.b.fig, journal).Outcome, UndoOutcome::Undone);
  EXPECT_EQ(f.b.fig.ObjCount[KindNumber], 2);
  ASSERT_EQ(UndoLastStep(f.b.fig, journal).Outcome, UndoOutcome::Undone);
  EXPECT_EQ(f.b.fig.ObjCount[KindNumber], 1);
}

TEST(Undo, OutputsThatAreNotTheLastRowsAreRefused) {
  RotationFigure f;
  f.b.Number(7);  // a number no step reads, after the rotation's rows
  f.b.Make("ND2P", {f.a, f.rotated}, KindNumber);
  std::swap(f.b.fig.Steps[f.b.fig.StepCount].Out[1], f.b.fig.Steps[3].Out[1]);
  const Figure before = f.b.fig;
  UndoJournal journal;
  const UndoResult result = UndoLastStep(f.b.fig, journal);
  EXPECT_EQ(result.Outcome, UndoOutcome::Refused);
  EXPECT_EQ(result.Message, kUndoOutOfOrderMessage);
  EXPECT_EQ(f.b.fig.StepCount, before.StepCount);
  EXPECT_EQ(f.b.fig.ObjCount, before.ObjCount);
}

// A number typed for a command that was cancelled belongs to no step; the
// journal knows it was that command's and takes it back on its own.
TEST(Undo, TheJournalTakesBackRowsWithoutAStep) {
  FigureBuilder b;
  UndoJournal journal;
  journal.Reset(b.fig);
  b.Free(0, 0);
  journal.Note(b.fig);
  b.Number(2);  // typed, then the command was cancelled
  journal.Note(b.fig);
  ASSERT_EQ(UndoLastStep(b.fig, journal).Outcome, UndoOutcome::Undone);
  EXPECT_EQ(b.fig.ObjCount[KindNumber], 0);
  EXPECT_EQ(b.fig.StepCount, 1);
  ASSERT_EQ(UndoLastStep(b.fig, journal).Outcome, UndoOutcome::Undone);
  EXPECT_EQ(b.fig.ObjCount[KindPoint], 0);

}

// A file keeps no journal: a number no step reads at the end of the table
// (typed for an expression, which names it only in its text) goes with the
// step after it, so that the steps before can still be undone.
TEST(Undo, WithoutAJournalNumbersNoStepReadsGoWithTheStepAfterThem) {
  FigureBuilder file;
  const ObjRef a = file.Free(0, 0), c = file.Free(3, 4);
  file.Make("ND2P", {a, c}, KindNumber);
  file.Number(2);
  file.Step("CALC", {}, {KindNumber});
  UndoJournal none;
  ASSERT_EQ(UndoLastStep(file.fig, none).Outcome, UndoOutcome::Undone);
  EXPECT_EQ(file.fig.ObjCount[KindNumber], 1);
  ASSERT_EQ(UndoLastStep(file.fig, none).Outcome, UndoOutcome::Undone);
  EXPECT_EQ(file.fig.ObjCount[KindNumber], 0);
  EXPECT_EQ(file.fig.StepCount, 2);
}

// Tables that no longer end where the journal left them (a figure replaced
// without a reset) make it fall back on the steps' own rows: the record of
// the number alone is forgotten, and the number goes with the step.
TEST(Undo, AJournalThatNoLongerFitsIsDropped) {
  FigureBuilder b;
  UndoJournal journal;
  journal.Reset(b.fig);
  b.Number(2);
  journal.Note(b.fig);
  b.Free(1, 1);  // appended behind the journal's back
  ASSERT_EQ(UndoLastStep(b.fig, journal).Outcome, UndoOutcome::Undone);
  EXPECT_EQ(b.fig.ObjCount[KindPoint], 0);
  EXPECT_EQ(b.fig.ObjCount[KindNumber], 0);
  EXPECT_EQ(UndoLastStep(b.fig, journal).Outcome, UndoOutcome::NothingToUndo);
}

}  // namespace
}  // namespace vt::test
