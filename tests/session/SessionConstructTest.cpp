// Building figures from the menus: free points by clicks, commands whose
// inputs are picked on the drawing, the prerequisite check, Esc, Undo, Redo
// and a compound command.
#include "session/SessionFixture.h"

namespace vt::test {
namespace {

// The tail of the refusal message; the full text is 「name」 followed by this, as built in
// TooFewObjectsLeaveTheFigureAsItWas.
constexpr std::string_view kShortage = "の元にするものが足りません。まず,それを作ってください。";

class SessionConstruct : public SessionFixture {
 protected:
  // Each test starts from an empty figure.
  void SetUp() override { Start(); }

  const Figure& Fig() const { return session.figure(); }
  i16 Mode() const { return CurrentMode(session.Modes()); }
  void Press(double x, double y, int button = ButtonLeft) {
    session.MouseDown(button, 0, {static_cast<float>(x), static_cast<float>(y)});
  }

  // Free points placed by clicks, one after another.
  void PlacePoints(std::initializer_list<std::pair<double, double>> at) {
    session.MenuCommand("mnuPnewFreeP");
    ASSERT_EQ(Mode(), ModeAddFreePoint);
    // Each click places a free point and another one waits; Esc drops the one left waiting.
    for (auto [x, y] : at) Press(x, y);
    session.KeyDown(KeyEscape, 0);
    ASSERT_EQ(Mode(), ModeStandard);
  }

  // A click highlights the object nearest to (x, y); a click on the
  // highlighted one confirms it.
  void Choose(ObjRef expected, double x, double y) {
    ASSERT_EQ(Mode(), ModeSelectInput);
    // Some commands highlight a candidate on entry. In that case the first press is skipped, since
    // a press on the highlighted object would confirm it.
    if (session.Pick().CurrentPick != expected) Press(x, y);
    ASSERT_EQ(session.Pick().CurrentPick, expected);
    Press(x, y);
  }

  // A command with two point inputs, from the standard mode.
  void TwoPointCommand(std::string_view control, i16 p, i16 q) {
    session.MenuCommand(control);
    // Clicks at the point's own coordinates, so the point nearest the click is the one wanted.
    Choose({KindPoint, p}, Fig().Points[p].X, Fig().Points[p].Y);
    Choose({KindPoint, q}, Fig().Points[q].X, Fig().Points[q].Y);
    ASSERT_EQ(Mode(), ModeStandard);
  }

  const ConstructionStep& LastStep() const { return Fig().Steps[Fig().StepCount]; }
};

TEST_F(SessionConstruct, ClicksPlaceFreePointsUntilEscOrTheRightButton) {
  session.MenuCommand("mnuPnewFreeP");
  EXPECT_EQ(host.panels[1], ModeName(ModeAddFreePoint));
  // Each click places the waiting point. After the second click, a new point waits at the origin;
  // Right moves it by one key step and Enter places it. The right button then ends the mode and
  // drops the fourth waiting point.
  Press(1, 1);
  Press(4, 1);
  session.KeyDown(KeyRight, 0);  // moves the pending point before it is placed
  session.KeyDown(KeyEnter, 0);
  Press(0, 0, ButtonRight);
  EXPECT_EQ(Mode(), ModeStandard);
  ASSERT_EQ(Fig().StepCount, 3);
  ASSERT_EQ(Fig().ObjCount[KindPoint], 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Fig().Steps[i].Code, "PNEW");
    EXPECT_EQ(Fig().Steps[i].Out[1], (ObjRef{KindPoint, static_cast<i16>(i)}));
    EXPECT_EQ(Fig().Points[i].Shape, ShapeDot);
    EXPECT_EQ(Fig().Points[i].Independent, kTrue);
    EXPECT_NE(Fig().Points[i].chk, 0);
  }
  EXPECT_FLOAT_EQ(Fig().Points[2].X, 4);
  EXPECT_GT(Fig().Points[3].X, 0);  // the origin moved right by one key step
  // The point that was pending when Esc came is gone with its step.
  EXPECT_TRUE(Fig().Steps[4].Code.view().empty());
  EXPECT_TRUE(Fig().Steps[4].Out[1].IsEmpty());
  EXPECT_EQ(Fig().Points[4].chk, 0);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SessionConstruct, SegmentBetweenTwoPickedPoints) {
  PlacePoints({{1, 1}, {4, 1}, {2, 3}});
  session.MenuCommand("mnuS2P");
  EXPECT_EQ(host.panels[1], ModeName(ModeSelectInput));
  Choose({KindPoint, 1}, 1, 1);
  // The point already chosen is no candidate for the second input.
  EXPECT_EQ(session.Pick().CurrentPick, (ObjRef{KindPoint, 2}));
  for (int i = 0; i < 3; ++i) {
    session.KeyDown(KeyDown, 0);
    EXPECT_NE(session.Pick().CurrentPick, (ObjRef{KindPoint, 1}));
  }
  // Point 3 is reached by a click. The step's inputs are points 1 and 3, and the segment is named
  // from their names, A and C.
  Choose({KindPoint, 3}, 2, 3);
  EXPECT_EQ(Mode(), ModeStandard);
  ASSERT_EQ(Fig().StepCount, 4);
  EXPECT_EQ(LastStep().Code, "L1");
  EXPECT_EQ(LastStep().In[1], (ObjRef{KindPoint, 1}));
  EXPECT_EQ(LastStep().In[2], (ObjRef{KindPoint, 3}));
  EXPECT_EQ(LastStep().Out[1], (ObjRef{KindLine, 1}));
  ASSERT_EQ(Fig().ObjCount[KindLine], 1);
  const LineObj& line = Fig().Lines[1];
  EXPECT_EQ(line.LineKind, LineSegment);
  EXPECT_NE(line.chk, 0);
  EXPECT_FLOAT_EQ(line.X2, 2);
  EXPECT_FLOAT_EQ(line.Y2, 3);
  EXPECT_EQ(line.Name.view(), "AC");
}

TEST_F(SessionConstruct, IntersectionOfTwoPickedLines) {
  PlacePoints({{0, 0}, {4, 4}, {0, 4}, {4, 0}});
  // The lines through (0,0)-(4,4) and (0,4)-(4,0), that is y = x and y = 4 − x, meet at (2, 2).
  TwoPointCommand("mnlL2P", 1, 2);
  TwoPointCommand("mnlL2P", 3, 4);
  EXPECT_EQ(Fig().Lines[1].LineKind, LineFull);
  session.MenuCommand("mnuPcrossLL");
  Choose({KindLine, 1}, 1, 1.2);
  Choose({KindLine, 2}, 1, 3.2);
  ASSERT_EQ(Fig().ObjCount[KindPoint], 5);
  const PointObj& p = Fig().Points[5];
  EXPECT_NEAR(p.X, 2, 1e-9);
  EXPECT_NEAR(p.Y, 2, 1e-9);
  EXPECT_EQ(p.Shape, ShapeCross);
  EXPECT_EQ(p.Independent, 0);
  EXPECT_EQ(LastStep().Code, "PC1");
}

TEST_F(SessionConstruct, TooFewObjectsLeaveTheFigureAsItWas) {
  PlacePoints({{0, 0}, {4, 4}});
  // The figure now has two points and one full line in three steps. That is too few for an
  // intersection of two lines, for a bisector (which takes a segment) or for a circumcentre of
  // three points.
  TwoPointCommand("mnlL2P", 1, 2);  // one full line
  struct Case {
    std::string_view Control;
    std::string_view Shown;
  };
  for (const Case& c : {Case{"mnuPcrossLL", "交点（２直線）"}, Case{"mnuLperpendicular", "垂直二等分線"},
                        Case{"mnuPgaishin", "三角形の外心"}}) {
    host.messages.clear();
    session.MenuCommand(c.Control);
    ASSERT_EQ(host.messages.size(), 1u) << c.Control;
    EXPECT_EQ(host.messages[0], "「" + std::string(c.Shown) + "」" + std::string(kShortage)) << c.Control;
    EXPECT_EQ(Fig().StepCount, 3) << c.Control;
    EXPECT_EQ(Mode(), ModeStandard) << c.Control;
  }
  // A segment meets the bisector's requirement, and only segments are offered.
  PlacePoints({{0, 4}});
  TwoPointCommand("mnuS2P", 1, 3);
  host.messages.clear();
  session.MenuCommand("mnuLperpendicular");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(session.Pick().CurrentPick, (ObjRef{KindLine, 2}));
  session.KeyDown(KeyDown, 0);
  EXPECT_EQ(session.Pick().CurrentPick, (ObjRef{KindLine, 2}));
  session.KeyDown(KeyEscape, 0);
}

TEST_F(SessionConstruct, CompoundCodeWithoutANameShowsTheCode) {
  PlacePoints({{0, 0}});
  // One point is not enough for this compound command, so the step count stays at the one free
  // point.
  session.MenuCommand("mnuSPLperpendicular");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "「L3+」" + std::string(kShortage));
  EXPECT_EQ(Fig().StepCount, 1);
}

TEST_F(SessionConstruct, EscWhileChoosingGivesTheStepUp) {
  PlacePoints({{0, 0}, {4, 0}, {1, 3}});
  TwoPointCommand("mnuS2P", 1, 2);
  const Figure before = Fig();
  session.MenuCommand("mnuPgaishin");
  Choose({KindPoint, 1}, 0, 0);
  Choose({KindPoint, 2}, 4, 0);
  // The third point can be neither of the first two.
  EXPECT_EQ(session.Pick().CurrentPick, (ObjRef{KindPoint, 3}));
  // Up has no other candidate to move to.
  session.KeyDown(KeyUp, 0);
  EXPECT_EQ(session.Pick().CurrentPick, (ObjRef{KindPoint, 3}));
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(Fig().StepCount, before.StepCount);
  EXPECT_EQ(Fig().ObjCount, before.ObjCount);
  // The step slot that was being filled is wiped, with no code and no inputs or outputs in any
  // slot; the points' shapes are as before.
  const ConstructionStep& given = Fig().Steps[before.StepCount + 1];
  EXPECT_TRUE(given.Code.view().empty());
  for (int slot = 1; slot <= kSlots; ++slot) EXPECT_TRUE(given.In[slot].IsEmpty() && given.Out[slot].IsEmpty());
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Fig().Points[i].Shape, before.Points[i].Shape);
  EXPECT_EQ(Fig().Lines[1].LineKind, LineSegment);
  // The right button cancels too.
  session.MenuCommand("mnuS2P");
  Press(0, 0, ButtonRight);
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(Fig().StepCount, before.StepCount);
}

TEST_F(SessionConstruct, UndoRemovesTheLastStepAndRedoRepeatsItsCommand) {
  PlacePoints({{0, 0}, {4, 0}, {1, 3}});
  TwoPointCommand("mnuS2P", 1, 2);
  session.MenuCommand("mnuCundo");
  EXPECT_EQ(Fig().StepCount, 3);
  EXPECT_EQ(Fig().ObjCount[KindLine], 0);
  EXPECT_EQ(Fig().ObjCount[KindPoint], 3);
  EXPECT_EQ(Fig().Lines[1].chk, 0);
  EXPECT_EQ(Fig().Lines[1].Name.view(), DefaultName(KindLine, 1));
  EXPECT_TRUE(Fig().Steps[4].Code.view().empty());
  EXPECT_TRUE(Fig().Steps[4].In[1].IsEmpty());

  TwoPointCommand("mnuS2P", 1, 2);
  session.MenuCommand("mnuCredo");
  EXPECT_EQ(Mode(), ModeSelectInput);
  Choose({KindPoint, 2}, 4, 0);
  Choose({KindPoint, 3}, 1, 3);
  ASSERT_EQ(Fig().ObjCount[KindLine], 2);
  EXPECT_EQ(Fig().Lines[2].LineKind, LineSegment);
  EXPECT_EQ(LastStep().Code, "L1");

  // Redo of a free point places another free point.
  session.MenuCommand("mnuMundo");
  session.MenuCommand("mnuMundo");
  session.MenuCommand("mnuMundo");
  EXPECT_EQ(Fig().StepCount, 2);
  // Redo of the free point step enters the free-point mode. One click places point 3 at (5, 5),
  // and Esc drops the point left waiting.
  session.MenuCommand("mnuMredo");
  EXPECT_EQ(Mode(), ModeAddFreePoint);
  Press(5, 5);
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Fig().ObjCount[KindPoint], 3);
  EXPECT_FLOAT_EQ(Fig().Points[3].X, 5);
}

TEST(SessionConstructFile, UndoRefusesAStepWhoseOutputsAreNotTheLastRows) {
  // A file may list the free points' steps in another order than their rows.
  FigureBuilder b;
  b.Free(0, 0);
  b.Free(4, 0);
  b.Free(1, 1);
  b.Recompute();
  // After the swap, step 3 outputs point 1, which is not the last point row. Undo answers with one
  // message, and the figure keeps all three points.
  std::swap(b.fig.Steps[1], b.fig.Steps[3]);
  TempFolder folder;
  const std::string path = folder.File("odd.qx4");
  ASSERT_TRUE(FigFileIO(b.fig, path, "W", {}).ok());
  ScriptedHost host(folder.Path());
  Session session(host);
  session.Start(601, 401, path);
  ASSERT_EQ(session.figure().StepCount, 3);
  ASSERT_EQ(session.figure().Steps[3].Out[1], (ObjRef{KindPoint, 1}));
  host.messages.clear();
  session.MenuCommand("mnuCundo");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(session.figure().StepCount, 3);
  EXPECT_EQ(session.figure().ObjCount[KindPoint], 3);
  EXPECT_NE(session.figure().Points[1].chk, 0);
  EXPECT_NE(session.figure().Points[3].chk, 0);
}

// The example names its centroid "G", which is also the default name of its
// seventh point: a new point there is named by the next free default name,
// and every stored name stays as it was, in the figure and in its file.
TEST(SessionConstructFile, NewPointsSkipNamesTheFigureAlreadyGives) {
  TempFolder folder;
  ScriptedHost host(folder.Path());
  Session session(host);
  // The example is read from the source tree through the VT_SOURCE_DIR prefix.
  session.Start(601, 401, VT_SOURCE_DIR "/examples/euler-line.qx4");
  // fig stays a reference into the session, so later checks see the changes the commands make.
  const Figure& fig = session.figure();
  ASSERT_EQ(fig.ObjCount[KindPoint], 6);
  const char* stored[] = {"A", "B", "C", "O", "G", "H"};
  for (int i = 1; i <= 6; ++i) ASSERT_EQ(fig.Points[i].Name.view(), stored[i - 1]) << i;

  session.MenuCommand("mnuPnewFreeP");
  // Two clicks place points 7 and 8, and Esc drops the third point left waiting. Point 7's default
  // G and the next name, H, are taken by points 5 and 6, so it gets I. Point 8's default H is
  // taken, so it gets J.
  session.MouseDown(ButtonLeft, 0, {5, 5});
  session.MouseDown(ButtonLeft, 0, {6, 5});
  session.KeyDown(KeyEscape, 0);
  ASSERT_EQ(fig.ObjCount[KindPoint], 8);
  EXPECT_EQ(fig.Points[7].Name.view(), "I");
  EXPECT_EQ(fig.Points[8].Name.view(), "J");
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(fig.Points[i].Name.view(), stored[i - 1]) << i;

  // The names are saved as given and read back unchanged.
  const std::string path = folder.File("saved.qx4");
  host.saveAnswers.push_back(path);
  session.MenuCommand("mnuSave");
  ASSERT_FALSE(host.saveRequests.empty());
  EXPECT_EQ(host.saveRequests.back().SuggestedName, "euler-line.qx4");  // the dialog proposes the figure's name
  Figure read;
  InitFigure(read, 30);
  ASSERT_TRUE(FigFileIO(read, path, "R", {}).ok());
  EXPECT_EQ(read.Points[5].Name.view(), "G");
  EXPECT_EQ(read.Points[7].Name.view(), "I");
}

TEST_F(SessionConstruct, UndoAndRedoWithoutStepsChangeNothing) {
  session.MenuCommand("mnuCundo");
  session.MenuCommand("mnuCredo");
  EXPECT_EQ(Fig().StepCount, 0);
  EXPECT_EQ(Mode(), ModeStandard);
  // One beep for each command that has nothing to act on.
  EXPECT_EQ(host.beeps, 2);
}

TEST_F(SessionConstruct, FootOfThePerpendicularIsACompoundCommand) {
  PlacePoints({{0, 0}, {4, 0}, {1, 3}});
  TwoPointCommand("mnuS2P", 1, 2);
  session.MenuCommand("mnuSPLperpendicular");
  Choose({KindLine, 1}, 2, 0);
  Choose({KindPoint, 3}, 1, 3);
  EXPECT_EQ(Mode(), ModeStandard);
  ASSERT_EQ(Fig().StepCount, 8);
  // The four steps 5 to 8 come from one command and are framed by L3+ steps. The foot (1, 0) is
  // the point straight below (1, 3) on the segment along the x-axis.
  const std::string_view codes[] = {"L3+", "L3", "PC1", "L3+"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Fig().Steps[5 + i].Code, codes[i]) << i;
  ASSERT_EQ(Fig().ObjCount[KindPoint], 4);
  EXPECT_NEAR(Fig().Points[4].X, 1, 1e-9);
  EXPECT_NEAR(Fig().Points[4].Y, 0, 1e-9);

  // Each Undo removes one step, the closing one first.
  const int expectedLines[] = {2, 2, 1, 1};
  const int expectedPoints[] = {4, 3, 3, 3};
  for (int i = 0; i < 4; ++i) {
    session.MenuCommand("mnuCundo");
    EXPECT_EQ(Fig().StepCount, 7 - i);
    EXPECT_EQ(Fig().ObjCount[KindLine], expectedLines[i]) << i;
    EXPECT_EQ(Fig().ObjCount[KindPoint], expectedPoints[i]) << i;
  }
  // Redo of the closing step repeats the whole command.
  session.MenuCommand("mnuSPLperpendicular");
  Choose({KindLine, 1}, 2, 0);
  Choose({KindPoint, 3}, 1, 3);
  session.MenuCommand("mnuCredo");
  Choose({KindLine, 1}, 2, 0);
  EXPECT_EQ(session.Pick().CurrentPick, (ObjRef{KindPoint, 1}));
  Choose({KindPoint, 4}, 1, 0);  // the foot itself: the perpendicular through it
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(Fig().StepCount, 12);
  EXPECT_EQ(LastStep().Code, "L3+");
}

// Answers the number dialog by typing text as a new number.
NumberDialogAnswer NewNumber(std::string text) {
  return {NumberDialogAnswer::Choice::NewNumber, -1, std::move(text)};
}

TEST_F(SessionConstruct, DivisionTakesItsCountFromTheNumberDialog) {
  PlacePoints({{0, 0}, {6, 0}});
  session.MenuCommand("mnuPtoubun");
  // Queued before the inputs: the dialog is asked only after both points are chosen, with 2
  // suggested.
  host.numberAnswers.push_back(NewNumber("3"));
  Choose({KindPoint, 1}, 0, 0);
  Choose({KindPoint, 2}, 6, 0);
  ASSERT_EQ(host.numberRequests.size(), 1u);
  EXPECT_TRUE(host.numberRequests[0].StartWithNewNumber);
  EXPECT_EQ(host.numberRequests[0].InitialText, "2");
  EXPECT_EQ(Mode(), ModeStandard);
  // The count is a free number; the two dividing points lie at 2 and 4.
  ASSERT_GE(Fig().ObjCount[KindNumber], 1);
  EXPECT_EQ(Fig().Numbers[1].Value, 3);
  EXPECT_EQ(Fig().Numbers[1].Independent, kTrue);
  ASSERT_EQ(Fig().ObjCount[KindPoint], 4);
  // Three equal parts of 0 to 6 end at 2 and 4.
  EXPECT_NEAR(Fig().Points[3].X, 2, 1e-9);
  EXPECT_NEAR(Fig().Points[4].X, 4, 1e-9);
  EXPECT_EQ(LastStep().Code, "PNEQ");
}

TEST_F(SessionConstruct, ANumberTypedForACancelledCommandStays) {
  PlacePoints({{0, 0}, {6, 0}});
  session.MenuCommand("mnuPnaibun");
  // mnuPnaibun asks for two numbers. The first takes "1.5cm" and reads as 1.5; the second finds
  // the queue empty and cancels. The command adds no step and no point, but number 1 stays.
  host.numberAnswers.push_back(NewNumber("1.5cm"));  // the second number is cancelled
  Choose({KindPoint, 1}, 0, 0);
  Choose({KindPoint, 2}, 6, 0);
  EXPECT_EQ(host.numberRequests.size(), 2u);
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(Fig().StepCount, 2);
  EXPECT_EQ(Fig().ObjCount[KindPoint], 2);
  ASSERT_EQ(Fig().ObjCount[KindNumber], 1);
  EXPECT_EQ(Fig().Numbers[1].Value, 1.5);

  // The rotation offers the numbers there are; choosing one completes it.
  session.MenuCommand("mnuProtate");
  // Existing row 0 picks the only row, number 1, shown as "1: = 1.5"; it becomes the step's third
  // input.
  host.numberAnswers.push_back({NumberDialogAnswer::Choice::Existing, 0, {}});
  Choose({KindPoint, 2}, 6, 0);
  Choose({KindPoint, 1}, 0, 0);
  ASSERT_EQ(host.numberRequests.size(), 3u);
  EXPECT_FALSE(host.numberRequests[2].StartWithNewNumber);
  EXPECT_EQ(host.numberRequests[2].Rows, std::vector<std::string>{"1: = 1.5"});
  EXPECT_EQ(LastStep().Code, "PT1");
  EXPECT_EQ(LastStep().In[3], (ObjRef{KindNumber, 1}));
  EXPECT_EQ(Fig().ObjCount[KindPoint], 3);
}

TEST_F(SessionConstruct, PolygonOfFourVertices) {
  PlacePoints({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  session.MenuCommand("mnuSpolygon");  // no answer queued: the dialog is cancelled
  EXPECT_EQ(host.numberRequests.size(), 1u);
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(Fig().StepCount, 4);

  host.numberAnswers.push_back(NewNumber("4"));
  session.MenuCommand("mnuSpolygon");
  EXPECT_EQ(host.numberRequests.back().InitialText, "3");
  // After the count is given, only the opening LPG+ step exists until the vertices are chosen.
  EXPECT_EQ(LastStep().Code, "LPG+");
  const double at[][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  for (int k = 0; k < 4; ++k) Choose({KindPoint, static_cast<i16>(k + 1)}, at[k][0], at[k][1]);
  EXPECT_EQ(Mode(), ModeStandard);
  ASSERT_EQ(Fig().ObjCount[KindLine], 4);
  // The expected edges in order: 1-2, 2-3, 3-4 and 4 back to 1, each a segment.
  const ObjRef ends[][2] = {{{1, 1}, {1, 2}}, {{1, 2}, {1, 3}}, {{1, 3}, {1, 4}}, {{1, 4}, {1, 1}}};
  int edge = 0;
  // Scans all steps for the L1 edges and skips the frame steps, so only the order of the edges
  // matters.
  for (int i = 1; i <= Fig().StepCount; ++i) {
    const ConstructionStep& step = Fig().Steps[i];
    if (step.Code != "L1") continue;
    ASSERT_LT(edge, 4);
    EXPECT_EQ(step.In[1], ends[edge][0]) << edge;
    EXPECT_EQ(step.In[2], ends[edge][1]) << edge;
    EXPECT_EQ(Fig().Lines[step.Out[1].Index].LineKind, LineSegment) << edge;
    ++edge;
  }
  EXPECT_EQ(edge, 4);
  // The polygon ends with a closing LPGN step.
  EXPECT_EQ(LastStep().Code, "LPGN");
}

TEST_F(SessionConstruct, PolygonRefusesAVertexTwiceAndEscKeepsTheEdgesMade) {
  PlacePoints({{0, 0}, {4, 0}, {4, 4}});
  host.numberAnswers.push_back(NewNumber("3"));
  session.MenuCommand("mnuSpolygon");
  Choose({KindPoint, 1}, 0, 0);
  Choose({KindPoint, 2}, 4, 0);
  // A click may reach a vertex already taken; it is refused and asked again.
  Press(0, 0);
  Press(0, 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], kDuplicateVertexMessage);
  EXPECT_EQ(Mode(), ModeSelectInput);
  EXPECT_EQ(LastStep().Code, "LPG+");
  // Esc keeps the edge from vertex 1 to 2 but drops the open LPG+ step, so the last step is that
  // edge's L1.
  session.KeyDown(KeyEscape, 0);
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(Fig().ObjCount[KindLine], 1);
  EXPECT_EQ(LastStep().Code, "L1");
  EXPECT_TRUE(Fig().Steps[Fig().StepCount + 1].Code.view().empty());
}

TEST_F(SessionConstruct, ExpressionDialogAppendsACalculation) {
  PlacePoints({{0, 0}, {3, 4}});
  // AB from (0, 0) to (3, 4) is 5.
  TwoPointCommand("mnuMdis2P", 1, 2);  // number 1: AB = 5
  host.expressionScript = [](ExpressionBuilder& b) {
    // Row 0 (AB) times a newly typed 2. The typed 2 becomes number 2, and the result becomes
    // number 3, 5·2 = 10, named from the expression.
    return b.ChooseRow(0) && b.AddOperator('*') && b.StartNewNumber() && b.AddNewNumber("2");
  };
  session.MenuCommand("mnuMcalc");
  EXPECT_EQ(host.modeDuringDialog, std::vector<std::string>{std::string(ModeName(ModeExpressionInput))});
  EXPECT_EQ(Mode(), ModeStandard);
  EXPECT_EQ(LastStep().Code, "CALC");
  const ObjRef out = LastStep().Out[1];
  ASSERT_EQ(out, (ObjRef{KindNumber, 3}));
  EXPECT_DOUBLE_EQ(Fig().Numbers[3].Value, 10);
  EXPECT_EQ(Fig().Numbers[3].Name.view(), "AB*2");

  // Cancelled: no step, but the number typed stays.
  const int steps = Fig().StepCount;
  // The script types 7 and then reports failure; the 7 stays as number 4, and no step is added.
  host.expressionScript = [](ExpressionBuilder& b) { return b.StartNewNumber() && b.AddNewNumber("7") && false; };
  session.MenuCommand("mnuMcalc");
  EXPECT_EQ(Fig().StepCount, steps);
  EXPECT_EQ(Fig().ObjCount[KindNumber], 4);
  EXPECT_EQ(Mode(), ModeStandard);
}

}  // namespace
}  // namespace vt::test
