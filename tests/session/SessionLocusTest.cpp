// Traces of the deformation: recording with the locus switch, erasing, the
// figure initialisation, and the marks of the locus variable.
#include "deform/LocusStore.h"
#include "session/SessionFixture.h"
#include "session/dialogs/NewConstchk.h"

namespace vt::test {
namespace {

constexpr i16 kTraced = 5, kLineTrace = 6, kStillTrace = 1;

// A(1, 1) with a locus colour, B(4, 1) without one, C(2, 3) with one but
// independent of A, the segment AB with a locus colour, and the number AB.
class SessionLocus : public SessionFixture {
 protected:
  void SetUp() override {
    FigureBuilder b;
    const ObjRef a = b.Free(1, 1), bb = b.Free(4, 1), c = b.Free(2, 3);
    const ObjRef seg = b.Make("L1", {a, bb}, KindLine);
    b.Make("ND2P", {a, bb}, KindNumber);
    b.fig.Points[a.Index].LocusColor = kTraced;
    b.fig.Points[c.Index].LocusColor = kStillTrace;
    b.fig.Lines[seg.Index].LocusColor = kLineTrace;
    b.Recompute();
    Start(WriteFigure(b.fig));
  }

  std::string WriteFigure(Figure& fig) {
    const std::string path = folder.File("locus.qx4");
    EXPECT_TRUE(FigFileIO(fig, path, "W", {}).ok());
    return path;
  }

  void Press(double x, double y) { session.MouseDown(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }
  void MoveHeld(double x, double y) { session.MouseMove(ButtonLeft, 0, {static_cast<float>(x), static_cast<float>(y)}); }

  // Chooses A with a press on it; a second press there is the first step,
  // and three more drag it to the right.
  void DragA() {
    const double x = session.figure().Points[1].X, y = session.figure().Points[1].Y;
    Press(x, y);
    Press(x, y);
    ASSERT_EQ(CurrentMode(session.Modes()), ModeDeform);
    for (double x : {2.0, 3.0, 4.0}) MoveHeld(x, 2);
  }

  // Drawing operations of the latest full picture, from its clearing on.
  std::size_t OpsOfLastPicture() const {
    const std::vector<CanvasOp>& ops = host.canvas.Ops();
    std::size_t last = ops.size();
    while (last > 0 && ops[last - 1].Kind != CanvasOpKind::Clear) --last;
    return ops.size() - last;
  }

  std::size_t Stored() const {
    return session.Loci().Points.size() + session.Loci().Lines.size() + session.Loci().Circles.size();
  }
};

// Switching traces on says how to get one when nothing would leave a trace.
TEST_F(SessionLocus, SwitchingOnWithoutATraceColourGivesAHint) {
  struct Case {
    const char* what;
    i16 pointColour;
    i16 lineColour;
    bool variable;
    bool notice;
  };
  const Case cases[] = {
      {"a point traced", kTraced, 0, false, false},
      {"only a line traced", 0, kLineTrace, false, false},
      {"no colour anywhere", 0, 0, false, true},
      {"a locus variable marks the dragged point", 0, 0, true, false},
  };
  for (const Case& c : cases) {
    FigureBuilder b;
    const ObjRef a = b.Free(1, 1), bb = b.Free(4, 1);
    const ObjRef seg = b.Make("L1", {a, bb}, KindLine);
    b.Make("ND2P", {a, bb}, KindNumber);
    b.fig.Points[a.Index].LocusColor = c.pointColour;
    b.fig.Lines[seg.Index].LocusColor = c.lineColour;
    b.Recompute();
    host.openAnswers.push_back(WriteFigure(b.fig));
    session.MenuCommand("mnuLoad");
    if (c.variable) {
      host.numberAnswers.push_back({NumberDialogAnswer::Choice::Existing, 0, ""});
      session.MenuCommand("mnuLocusSetN");
      ASSERT_EQ(session.figure().LocusVariable, 1) << c.what;
    }
    host.notices.clear();
    session.MenuCommand("mnuLocusSW");  // on
    ASSERT_NE(session.LocusSW(), kFalse) << c.what;
    EXPECT_EQ(host.notices.size(), c.notice ? 1u : 0u) << c.what;
    if (c.notice && !host.notices.empty()) {
      EXPECT_EQ(host.notices[0], kNoTraceColourNotice);
    }
    session.StatusPanelClick(3);  // off: never a hint
    EXPECT_EQ(session.LocusSW(), kFalse) << c.what;
    session.StatusPanelClick(3);  // on again by the status panel: the same hint
    EXPECT_EQ(host.notices.size(), c.notice ? 2u : 0u) << c.what;
    session.MenuCommand("mnuLocusSW");
  }
}

TEST_F(SessionLocus, DragWithLociOnTracesWhatMovesInItsLocusColour) {
  session.MenuCommand("mnuLocusSW");
  DragA();
  const LocusStore& loci = session.Loci();
  // The dragged point at each new place with its drag mark; C does not move,
  // B has no locus colour.
  ASSERT_EQ(loci.Points.size(), 4u);
  for (const PointObj& p : loci.Points) {
    EXPECT_EQ(p.Color, kTraced);
    EXPECT_EQ(p.Shape, 20);
  }
  EXPECT_EQ(loci.Points.back().X, 4);
  // The segment before each of the four steps.
  ASSERT_EQ(loci.Lines.size(), 4u);
  EXPECT_EQ(loci.Lines.front().Color, kLineTrace);
  EXPECT_EQ(loci.Lines.front().X1, 1);
  EXPECT_EQ(loci.Lines.back().X1, 3);
  // The traces survive the redraw at the end of the drag.
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Stored(), 8u);
}

TEST_F(SessionLocus, PointsMovedTogetherAreTracedWithTheCircleMark) {
  session.MenuCommand("mnuLocusSW");
  session.MenuCommand("mnuDeformPts");
  session.KeyDown(KeyEnter, 0);   // A
  session.KeyDown(KeyEscape, 0);  // done choosing
  ASSERT_EQ(CurrentMode(session.Modes()), ModeMultiDeform);
  Press(0, 0);
  ASSERT_EQ(session.Loci().Points.size(), 1u);
  EXPECT_EQ(session.Loci().Points[0].Shape, ShapeCircle);
  EXPECT_EQ(session.Loci().Points[0].X, 0);
  ASSERT_EQ(session.Loci().Lines.size(), 1u);
  EXPECT_EQ(session.Loci().Lines[0].X1, 1) << "the segment where it was before the move";
}

TEST_F(SessionLocus, DragWithLociOffRecordsNothing) {
  DragA();
  EXPECT_EQ(Stored(), 0u);
  // Switching on in the middle of a drag records the following steps.
  session.StatusPanelClick(3);
  MoveHeld(5, 2);
  EXPECT_EQ(session.Loci().Points.size(), 1u);
  EXPECT_EQ(session.Loci().Lines.size(), 1u);
  // Switching off keeps what is stored.
  session.MenuCommand("mnuLocusSW");
  MoveHeld(6, 2);
  EXPECT_EQ(Stored(), 2u);
}

TEST_F(SessionLocus, EraseAndNewFigureClearTheTraces) {
  session.MenuCommand("mnuLocusSW");
  DragA();
  session.KeyDown(KeyEscape, 0);
  ASSERT_GT(Stored(), 0u);
  session.MenuCommand("mnuZoomDefault");  // every redraw draws the stored traces
  const std::size_t opsWithTraces = OpsOfLastPicture();
  const int drawsBefore = host.draws;
  session.MenuCommand("mnuLocusReset");
  EXPECT_EQ(Stored(), 0u);
  EXPECT_GT(host.draws, drawsBefore) << "erasing redraws at once";
  EXPECT_LT(OpsOfLastPicture(), opsWithTraces);

  DragA();
  session.KeyDown(KeyEscape, 0);
  ASSERT_GT(Stored(), 0u);
  session.MenuCommand("mnuNew");
  session.DialogCommand(kNewConstchk, "CommandYes");
  EXPECT_EQ(Stored(), 0u);
}

TEST_F(SessionLocus, OpeningAFigureClearsTracesAndTheLocusVariable) {
  session.MenuCommand("mnuLocusSW");
  host.numberAnswers.push_back({NumberDialogAnswer::Choice::Existing, 0, ""});
  session.MenuCommand("mnuLocusSetN");
  ASSERT_EQ(session.figure().LocusVariable, 1);
  DragA();
  session.KeyDown(KeyEscape, 0);
  ASSERT_GT(Stored(), 0u);
  host.openAnswers.push_back(WriteTriangleFile("other.qx4"));
  session.MenuCommand("mnuLoad");
  session.DialogCommand(kNewConstchk, "CommandYes");  // the dragged figure is unsaved
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 3);
  EXPECT_EQ(Stored(), 0u);
  EXPECT_EQ(session.figure().LocusVariable, 0);
}

TEST_F(SessionLocus, LocusVariableIsChosenFromAllNumbersAndCancelRemovesIt) {
  host.numberAnswers.push_back({NumberDialogAnswer::Choice::Existing, 0, ""});
  session.MenuCommand("mnuLocusSetN");
  ASSERT_EQ(host.numberRequests.size(), 1u);
  EXPECT_TRUE(host.numberRequests[0].ListOnly);
  EXPECT_EQ(host.numberRequests[0].Rows.size(), 1u);
  EXPECT_EQ(session.figure().LocusVariable, 1);
  EXPECT_EQ(CurrentMode(session.Modes()), ModeStandard);
  session.MenuCommand("mnuLocusSetN");  // no answer: cancelled
  EXPECT_EQ(session.figure().LocusVariable, 0);
  host.numberAnswers.push_back({NumberDialogAnswer::Choice::Existing, 0, ""});
  session.MenuCommand("mnuLocusSetN");
  session.MenuCommand("mnuLocusNumClear");
  EXPECT_EQ(session.figure().LocusVariable, 0);
}

TEST_F(SessionLocus, DraggedPointIsTracedWithTheMarkOfTheVariablesSign) {
  session.MenuCommand("mnuLocusSW");
  host.numberAnswers.push_back({NumberDialogAnswer::Choice::Existing, 0, ""});
  session.MenuCommand("mnuLocusSetN");
  DragA();  // AB stays positive
  ASSERT_EQ(session.Loci().Points.size(), 4u);
  for (const PointObj& p : session.Loci().Points) {
    EXPECT_EQ(p.Shape, kShapeLocusPositive);
    EXPECT_EQ(p.Color, 4);
  }
  EXPECT_EQ(session.figure().Points[1].Shape, ShapeDot) << "the point gets its own mark back";
  EXPECT_EQ(session.figure().Points[1].LocusColor, kTraced);
}

TEST(LocusMarker, FollowsTheSignWithABandAroundZero) {
  struct Case {
    double value;
    i16 shape, color;
  };
  const Case cases[] = {{0.5, 22, 4}, {0.0100001, 22, 4}, {0.01, 20, 7}, {0, 20, 7}, {-0.01, 20, 7}, {-3, 23, 2}};
  Figure fig;
  InitFigure(fig, 10);
  fig.ObjCount[KindNumber] = 1;
  fig.Numbers[1].chk = kChkExists;
  fig.LocusVariable = 1;
  for (const Case& c : cases) {
    fig.Numbers[1].Value = c.value;
    PointObj p;
    p.LocusColor = 3;
    SetLocusMarker(fig, p);
    EXPECT_EQ(p.Shape, c.shape) << c.value;
    EXPECT_EQ(p.Color, c.color) << c.value;
    EXPECT_EQ(p.LocusColor, c.color) << c.value;
  }
  fig.LocusVariable = 0;
  PointObj untouched;
  SetLocusMarker(fig, untouched);
  EXPECT_EQ(untouched.Shape, PointObj{}.Shape);
}

TEST(LocusStore, GrowsInStepsKeepsEverythingAndStopsAtTheLimit) {
  LocusStore store;
  ClearLoci(store);
  EXPECT_EQ(store.Points.capacity(), kLocusStoreStart);
  PointObj p;
  p.chk = kChkExists;
  p.LocusColor = 3;
  p.Color = 1;
  for (int i = 0; i < 201; ++i) {
    p.X = i;
    ASSERT_TRUE(TraceRow(store, p));
  }
  EXPECT_EQ(store.Points.capacity(), 250u);
  EXPECT_EQ(store.Points[200].X, 200);
  EXPECT_EQ(store.Points[0].X, 0);
  EXPECT_EQ(store.Points[0].Color, 3);
  p.LocusColor = 0;
  EXPECT_FALSE(TraceRow(store, p)) << "no locus colour, no trace";
  p.LocusColor = 3;
  p.chk = kChkMissing;
  EXPECT_FALSE(TraceRow(store, p)) << "a missing object leaves nothing";
  p.chk = kChkExists;
  while (store.Points.size() < kLocusStoreLimit) TraceRow(store, p);
  EXPECT_FALSE(TraceRow(store, p));
  EXPECT_EQ(store.Points.size(), kLocusStoreLimit);
  ClearLoci(store);
  EXPECT_TRUE(store.Points.empty());
}

}  // namespace
}  // namespace vt::test
