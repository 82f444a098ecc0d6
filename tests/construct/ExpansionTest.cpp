/*
 * Checks ExpandCommand, which turns a compound step K, whose last input is the trigger marker,
 * into ordinary steps appended after it. They are followed by a closing step that repeats K's code
 * with empty slots. PNEQ, LH2+, LRGN and L3+ expand at once. LPGN first appends a waiting LPG+
 * row, then takes vertices through AddPolygonVertex or FinishPolygon, with progress kept in
 * PolygonState. The fixture records object counts and every step row just before K is appended.
 * That shows a refusal gives K up and leaves the tables as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "construct/Expansion.h"
#include "model/FigureEdit.h"

namespace vt {
namespace {

// The trigger input as the command flow leaves it: the trigger marker kind with index 0.
constexpr ObjRef kTrigger{kTriggerMarker, 0};

// The step table as codes and slots, to show that a refused command changed nothing.
struct StepRow {
  std::string code;
  // Indexed like the figure's slots, with slot 0 unused.
  std::array<ObjRef, kSlots + 1> in, out;
  friend bool operator==(const StepRow&, const StepRow&) = default;
};
struct TablesState {
  // Holds a copy of fig.ObjCount, compared as a whole.
  std::array<i16, 11> counts;
  i16 stepCount;
  std::vector<StepRow> rows;
  friend bool operator==(const TablesState&, const TablesState&) = default;
};

class ExpansionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFigure(fig, 30);
    // Tests that loop over cases call SetUp again, so the polygon state and the point list are
    // cleared here too.
    polygon = {};
    points.clear();
    for (int i = 0; i < 4; ++i) points.push_back(FreePoint());
    // Four free points and a line through the first two, made by a step appended after them.
    line = AppendStep(fig, "L1", {points[0], points[1]}, {KindLine}).Out[1];
  }

  ObjRef FreePoint() {
    // AppendStep records a PNEW step. The point row is then marked independent, existing and
    // dotted, like a point placed by the user.
    const ObjRef p = AppendStep(fig, "PNEW", {}, {KindPoint}).Out[1];
    fig.Points[p.Index].Independent = kTrue;
    fig.Points[p.Index].chk = kChkExists;
    fig.Points[p.Index].Shape = ShapeDot;
    return p;
  }

  // A number entered in the number dialog: a free variable.
  ObjRef Number(double value) {
    // Only a number row is added, with no step, as the number dialog leaves it.
    const i16 row = AppendObject(fig, KindNumber);
    fig.Numbers[row].Value = value;
    fig.Numbers[row].Independent = kTrue;
    fig.Numbers[row].chk = kChkExists;
    return {KindNumber, row};
  }

  // The command step K with its inputs chosen, as the flow leaves it before the expansion.
  int Command(std::string_view code, std::initializer_list<ObjRef> inputs) {
    // Number() calls in the argument list run before this snapshot, so the dialog's number is part
    // of `before` and a refusal must keep it.
    before = State();
    return AppendStep(fig, code, inputs, {}).step;
  }

  TablesState State() const {
    // Copies every row below StepRows(fig), not only those up to StepCount.
    TablesState s{fig.ObjCount, fig.StepCount, {}};
    for (int r = 1; r < StepRows(fig); ++r)
      s.rows.push_back({std::string(fig.Steps[r].Code.view()), fig.Steps[r].In, fig.Steps[r].Out});
    return s;
  }

  const ConstructionStep& Step(int row) const { return fig.Steps[row]; }
  double ValueOf(ObjRef ref) const { return fig.Numbers[ref.Index].Value; }

  // The closing step repeats K's code, has no inputs or outputs and must be the last step.
  void ExpectClosingStep(int row, std::string_view code) {
    EXPECT_EQ(Step(row).Code.view(), code);
    for (int slot = 1; slot <= kSlots; ++slot) {
      EXPECT_TRUE(Step(row).In[slot].IsEmpty()) << "closing step input " << slot;
      EXPECT_TRUE(Step(row).Out[slot].IsEmpty()) << "closing step output " << slot;
    }
    EXPECT_EQ(fig.StepCount, row) << "the closing step is the last one";
  }

  // Each count, ratio or angle handed to a generated step is a new independent number, like one
  // entered in the dialog.
  void ExpectNewVariable(ObjRef ref, double value) {
    ASSERT_EQ(ref.Kind, KindNumber);
    EXPECT_DOUBLE_EQ(fig.Numbers[ref.Index].Value, value);
    EXPECT_EQ(fig.Numbers[ref.Index].Independent, kTrue);
    EXPECT_EQ(fig.Numbers[ref.Index].chk, kChkExists);
  }

  Figure fig;
  std::vector<ObjRef> points;
  ObjRef line;
  TablesState before;
  PolygonState polygon;
};

TEST_F(ExpansionTest, EqualDivisionMakesDividingPointsWithRatios) {
  struct Case {
    double n;
    std::vector<std::pair<double, double>> ratios;
  };
  // Ratios are i : n - i for i from 1 while i <= n - 1. For 3.5 that gives 1:2.5 and 2:1.5, then
  // it stops, since 3 > 2.5.
  const Case cases[] = {
      {2, {{1, 1}}},
      {3, {{1, 2}, {2, 1}}},
      {3.5, {{1, 2.5}, {2, 1.5}}},  // the count is not rounded: the loop runs while i <= n - 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    SetUp();
    const int k = Command("PNEQ", {points[0], points[1], Number(c.n), kTrigger});
    // Counted after K is appended, so the dividing points must be the next point rows in order.
    const int pointsBefore = fig.ObjCount[KindPoint];
    ASSERT_EQ(ExpandCommand(fig, k, polygon).Outcome, ExpandOutcome::Expanded);
    EXPECT_EQ(Step(k).In[4], kTrigger) << "K keeps its trigger slot";
    EXPECT_TRUE(Step(k).Out[1].IsEmpty()) << "K creates nothing";
    for (std::size_t i = 0; i < c.ratios.size(); ++i) {
      const ConstructionStep& s = Step(k + 1 + static_cast<int>(i));
      EXPECT_EQ(s.Code.view(), "PN");
      EXPECT_EQ(s.In[1], points[0]);
      EXPECT_EQ(s.In[2], points[1]);
      ExpectNewVariable(s.In[3], c.ratios[i].first);
      ExpectNewVariable(s.In[4], c.ratios[i].second);
      EXPECT_TRUE(s.In[5].IsEmpty());
      EXPECT_EQ(s.Out[1], (ObjRef{KindPoint, static_cast<i16>(pointsBefore + 1 + i)}));
      // Dividing points are drawn as crosses and depend on their step, so they are not
      // independent.
      EXPECT_EQ(fig.Points[s.Out[1].Index].Shape, ShapeCross);
      EXPECT_EQ(fig.Points[s.Out[1].Index].Independent, 0);
      EXPECT_TRUE(s.Out[2].IsEmpty());
    }
    ExpectClosingStep(k + 1 + static_cast<int>(c.ratios.size()), "PNEQ");
  }
}

TEST_F(ExpansionTest, AngleDivisionMakesHalfLinesWithCountAndIndex) {
  // For n = 3, two LH2 steps follow K. Each copies the three points and gets a fresh copy of n
  // together with its index, 1 or 2.
  const int k = Command("LH2+", {points[0], points[1], points[2], Number(3), kTrigger});
  ASSERT_EQ(ExpandCommand(fig, k, polygon).Outcome, ExpandOutcome::Expanded);
  for (int i = 1; i <= 2; ++i) {
    const ConstructionStep& s = Step(k + i);
    EXPECT_EQ(s.Code.view(), "LH2");
    EXPECT_EQ(s.In[1], points[0]);
    EXPECT_EQ(s.In[2], points[1]);
    EXPECT_EQ(s.In[3], points[2]);
    ExpectNewVariable(s.In[4], 3);
    ExpectNewVariable(s.In[5], i);
    EXPECT_NE(s.In[4], Step(k).In[4]) << "a new number, a copy of n";
    EXPECT_EQ(s.Out[1].Kind, KindLine);
    EXPECT_EQ(fig.Lines[s.Out[1].Index].LineKind, LineHalf);
  }
  ExpectClosingStep(k + 3, "LH2+");
}

TEST_F(ExpansionTest, RegularPolygonRotatesThenJoinsTheEdges) {
  struct Case {
    int n;
    double angle;
  };
  // The angle is the interior angle 180 - 360/n: 60, 90 and 120. For n = 4, PT1 steps fill k+1 and
  // k+2, edges fill k+3 to k+6 and the closing step is at k+7.
  for (const Case c : {Case{3, 60}, Case{4, 90}, Case{6, 120}}) {
    SCOPED_TRACE(c.n);
    SetUp();
    const ObjRef a = points[2], b = points[3];
    const int k = Command("LRGN", {Number(c.n), a, b, kTrigger});
    ASSERT_EQ(ExpandCommand(fig, k, polygon).Outcome, ExpandOutcome::Expanded);
    // v is 1-based: v[1] = a, v[2] = b, and each PT1 output is pushed as the next vertex.
    std::vector<ObjRef> v = {{}, a, b};
    int row = k + 1;
    for (int i = 1; i <= c.n - 2; ++i, ++row) {
      const ConstructionStep& s = Step(row);
      EXPECT_EQ(s.Code.view(), "PT1");
      EXPECT_EQ(s.In[1], v[i]);
      EXPECT_EQ(s.In[2], v[i + 1]);
      ExpectNewVariable(s.In[3], c.angle);
      ASSERT_EQ(s.Out[1].Kind, KindPoint);
      EXPECT_EQ(fig.Points[s.Out[1].Index].Shape, ShapeDot);
      v.push_back(s.Out[1]);
    }
    v.push_back(a);  // V(n+1) = V(1)
    for (int i = 1; i <= c.n; ++i, ++row) {
      const ConstructionStep& s = Step(row);
      EXPECT_EQ(s.Code.view(), "L1");
      EXPECT_EQ(s.In[1], v[i]) << "edge " << i;
      EXPECT_EQ(s.In[2], v[i + 1]) << "edge " << i;
      EXPECT_EQ(fig.Lines[s.Out[1].Index].LineKind, LineSegment);
    }
    ExpectClosingStep(row, "LRGN");
  }
}

TEST_F(ExpansionTest, PerpendicularFootLeavesExactlyThreeSteps) {
  const int k = Command("L3+", {line, points[2], kTrigger});
  ASSERT_EQ(ExpandCommand(fig, k, polygon).Outcome, ExpandOutcome::Expanded);
  // A segment perpendicular from the point, its crossing with the line as the foot, then the
  // closing step.
  EXPECT_EQ(fig.StepCount, k + 3);
  const ConstructionStep& perpendicular = Step(k + 1);
  EXPECT_EQ(perpendicular.Code.view(), "L3");
  EXPECT_EQ(perpendicular.In[1], line);
  EXPECT_EQ(perpendicular.In[2], points[2]);
  EXPECT_EQ(fig.Lines[perpendicular.Out[1].Index].LineKind, LineSegment);
  const ConstructionStep& foot = Step(k + 2);
  EXPECT_EQ(foot.Code.view(), "PC1");
  EXPECT_EQ(foot.In[1], line);
  EXPECT_EQ(foot.In[2], perpendicular.Out[1]);
  EXPECT_EQ(fig.Points[foot.Out[1].Index].Shape, ShapeCross);
  ExpectClosingStep(k + 3, "L3+");
}

TEST_F(ExpansionTest, ARowThatOnceHeldAFreePointBecomesAConstructedPoint) {
  // The first row past the point count still carries Independent from an undone free point. The
  // first dividing point must take that row and clear the flag.
  const ObjRef reused{KindPoint, static_cast<i16>(fig.ObjCount[KindPoint] + 1)};
  fig.Points[reused.Index].Independent = kTrue;  // left by an undone free point
  const int k = Command("PNEQ", {points[0], points[1], Number(2), kTrigger});
  ASSERT_EQ(ExpandCommand(fig, k, polygon).Outcome, ExpandOutcome::Expanded);
  EXPECT_EQ(Step(k + 1).Out[1], reused);
  EXPECT_EQ(fig.Points[reused.Index].Independent, 0);
}

TEST_F(ExpansionTest, CountsOutOfRangeAreRefusedWithoutAChange) {
  struct Case {
    const char* code;
    double n;
    std::string_view message;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // PNEQ and LH2+ refuse counts below 2, very large counts and NaN. LRGN refuses non-integers and
  // counts under 3. LPGN rounds first, so 2.5 becomes 2 and is refused.
  const Case cases[] = {
      {"PNEQ", 1, kDivisionCountMessage},     {"PNEQ", 1.9, kDivisionCountMessage},
      {"PNEQ", -3, kDivisionCountMessage},    {"PNEQ", 1e9, kDivisionCountMessage},
      {"PNEQ", nan, kDivisionCountMessage},   {"LH2+", 1, kDivisionCountMessage},
      {"LH2+", 40000, kDivisionCountMessage}, {"LRGN", 2, kVertexCountMessage},
      {"LRGN", 3.5, kVertexCountMessage},     {"LRGN", 0, kVertexCountMessage},
      {"LRGN", 1e300, kVertexCountMessage},   {"LPGN", 2, kVertexCountMessage},
      {"LPGN", 2.5, kVertexCountMessage},  // rounds to 2
      {"LPGN", -1, kVertexCountMessage},      {"LPGN", nan, kVertexCountMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.n));
    SetUp();
    const ObjRef n = Number(c.n);
    const std::string code = c.code;
    // The count sits in a different slot for each code, so K is built per code.
    int k = 0;
    if (code == "PNEQ") k = Command(code, {points[0], points[1], n, kTrigger});
    if (code == "LH2+") k = Command(code, {points[0], points[1], points[2], n, kTrigger});
    if (code == "LRGN") k = Command(code, {n, points[0], points[1], kTrigger});
    if (code == "LPGN") k = Command(code, {n, kTrigger});
    const ExpandResult result = ExpandCommand(fig, k, polygon);
    EXPECT_EQ(result.Outcome, ExpandOutcome::Refused);
    EXPECT_EQ(result.Message, c.message);
    // K is given up and nothing generated remains. The dialog's number is still counted, because
    // the snapshot was taken after it was added.
    EXPECT_EQ(State(), before) << "K given up, nothing appended";
    EXPECT_EQ(fig.ObjCount[KindNumber], n.Index) << "the number from the dialog stays";
  }
}

TEST_F(ExpansionTest, PolygonWithTooFewPointsShowsTheVertexMessage) {
  // Five vertices are asked for but the figure holds only four points, so LPGN is refused before
  // any row is appended.
  const int k = Command("LPGN", {Number(5), kTrigger});
  const ExpandResult result = ExpandCommand(fig, k, polygon);
  EXPECT_EQ(result.Outcome, ExpandOutcome::Refused);
  EXPECT_EQ(result.Message, "頂点の数が足りないので,この多角形は作れません。この作業はキャンセルします。");
  EXPECT_EQ(State(), before);
}

TEST_F(ExpansionTest, PolygonEdgesFollowTheChosenVertices) {
  const int k = Command("LPGN", {Number(4), kTrigger});
  // Waiting means one LPG+ row after K, with the vertex counter at 1.
  ASSERT_EQ(ExpandCommand(fig, k, polygon).Outcome, ExpandOutcome::WaitingForVertices);
  EXPECT_EQ(polygon.PolygonSize, 4);
  EXPECT_EQ(polygon.PolygonVertexNo, 1);
  EXPECT_EQ(fig.StepCount, k + 1);
  EXPECT_EQ(Step(k + 1).Code.view(), "LPG+");

  // The vertices are chosen in an order different from the points' rows, so the edges must follow
  // the choice.
  const std::vector<ObjRef> v = {{}, points[2], points[0], points[3], points[1]};
  EXPECT_EQ(AddPolygonVertex(fig, polygon, v[1].Index).Outcome, VertexOutcome::NextVertex);
  EXPECT_EQ(fig.StepCount, k + 1) << "the waiting row is used again";
  EXPECT_EQ(Step(k + 1).Code.view(), "LPG+");
  // From the second vertex on, the waiting row becomes an L1 edge from the previous vertex, and a
  // new LPG+ row is appended after it.
  EXPECT_EQ(AddPolygonVertex(fig, polygon, v[2].Index).Outcome, VertexOutcome::NextVertex);
  EXPECT_EQ(Step(k + 1).Code.view(), "L1");
  EXPECT_EQ(Step(k + 2).Code.view(), "LPG+");
  EXPECT_EQ(fig.StepCount, k + 2);
  EXPECT_EQ(AddPolygonVertex(fig, polygon, v[3].Index).Outcome, VertexOutcome::NextVertex);
  // The fourth vertex closes the polygon: edge 4 back to v[1] at k+4, closing step at k+5.
  EXPECT_EQ(AddPolygonVertex(fig, polygon, v[4].Index).Outcome, VertexOutcome::PolygonDone);

  for (int i = 1; i <= 4; ++i) {
    const ConstructionStep& edge = Step(k + i);
    EXPECT_EQ(edge.Code.view(), "L1");
    EXPECT_EQ(edge.In[1], v[i]) << "edge " << i;
    // i % 4 + 1 wraps edge 4 back to v[1].
    EXPECT_EQ(edge.In[2], v[i % 4 + 1]) << "edge " << i;
    EXPECT_TRUE(edge.In[3].IsEmpty());
    ASSERT_EQ(edge.Out[1].Kind, KindLine);
    // Edge lines take the rows right after the fixture's line.
    EXPECT_EQ(edge.Out[1].Index, line.Index + i);
    EXPECT_EQ(fig.Lines[edge.Out[1].Index].LineKind, LineSegment);
  }
  EXPECT_EQ(fig.ObjCount[KindLine], line.Index + 4);
  ExpectClosingStep(k + 5, "LPGN");
}

TEST_F(ExpansionTest, PolygonCountIsRoundedHalfToEven) {
  // Ties go to the even integer: 3.5 and 4.5 both give 4, while 3.4999 gives 3.
  for (auto [value, size] : {std::pair{3.5, 4}, std::pair{4.5, 4}, std::pair{3.4999, 3}, std::pair{3.0, 3}}) {
    SetUp();
    const int k = Command("LPGN", {Number(value), kTrigger});
    ASSERT_EQ(ExpandCommand(fig, k, polygon).Outcome, ExpandOutcome::WaitingForVertices) << value;
    EXPECT_EQ(polygon.PolygonSize, size) << value;
  }
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(-3.5), -4);
}

TEST_F(ExpansionTest, FinishPolygonTakesAllVerticesOrNone) {
  const int k = Command("LPGN", {Number(3), kTrigger});
  ASSERT_EQ(ExpandCommand(fig, k, polygon).Outcome, ExpandOutcome::WaitingForVertices);
  const TablesState waiting = State();
  const PolygonState waitingPolygon = polygon;

  // The third vertex repeats the first: refused, and the first two are taken back too.
  const i16 repeated[] = {points[0].Index, points[1].Index, points[0].Index};
  // On refusal both the rows and the vertex counter return to the waiting state.
  const VertexResult refused = FinishPolygon(fig, polygon, repeated);
  EXPECT_EQ(refused.Outcome, VertexOutcome::Refused);
  EXPECT_EQ(refused.Message, kDuplicateVertexMessage);
  EXPECT_EQ(State(), waiting);
  EXPECT_EQ(polygon.PolygonVertexNo, waitingPolygon.PolygonVertexNo);

  const i16 tooFew[] = {points[0].Index};
  EXPECT_EQ(FinishPolygon(fig, polygon, tooFew).Outcome, VertexOutcome::Refused);
  EXPECT_EQ(State(), waiting);

  const i16 vertices[] = {points[0].Index, points[1].Index, points[2].Index};
  // Edge 3 runs from points[2] back to points[0] at k+3, and the closing step is at k+4.
  EXPECT_EQ(FinishPolygon(fig, polygon, vertices).Outcome, VertexOutcome::PolygonDone);
  EXPECT_EQ(Step(k + 3).In[1], points[2]);
  EXPECT_EQ(Step(k + 3).In[2], points[0]);
  ExpectClosingStep(k + 4, "LPGN");
}

TEST_F(ExpansionTest, InvalidVerticesAreRefusedWithoutAChange) {
  const int k = Command("LPGN", {Number(3), kTrigger});
  ASSERT_EQ(ExpandCommand(fig, k, polygon).Outcome, ExpandOutcome::WaitingForVertices);
  ASSERT_EQ(AddPolygonVertex(fig, polygon, points[0].Index).Outcome, VertexOutcome::NextVertex);
  ASSERT_EQ(AddPolygonVertex(fig, polygon, points[1].Index).Outcome, VertexOutcome::NextVertex);
  const TablesState chosenTwo = State();
  // Each is refused: a vertex already chosen, index 0, a row past the point count, and a negative
  // index. Each leaves the tables and the counter of 3 untouched.
  for (i16 bad : {points[0].Index, points[1].Index, i16{0}, static_cast<i16>(fig.ObjCount[KindPoint] + 1), i16{-1}}) {
    EXPECT_EQ(AddPolygonVertex(fig, polygon, bad).Outcome, VertexOutcome::Refused) << bad;
    EXPECT_EQ(State(), chosenTwo);
    EXPECT_EQ(polygon.PolygonVertexNo, 3);
  }
}

TEST_F(ExpansionTest, FullTablesTakeBackWhatWasAppended) {
  // Room for one more dividing point only: the second "PN" step cannot be made.
  fig.ObjCount[KindPoint] = kMaxRows - 1;
  const int k = Command("PNEQ", {points[0], points[1], Number(4), kTrigger});
  const ExpandResult result = ExpandCommand(fig, k, polygon);
  EXPECT_EQ(result.Outcome, ExpandOutcome::Refused);
  EXPECT_EQ(result.Message, TableFullMessage(KindPoint));
  EXPECT_EQ(State(), before);
  // The number row just past the count is no longer independent once the numbers made for the
  // first PN step are taken back.
  EXPECT_EQ(fig.Numbers[fig.ObjCount[KindNumber] + 1].Independent, 0) << "taken-back numbers are cleared";
}

TEST_F(ExpansionTest, PolygonThatCannotFitIsRefusedBeforeAnyVertex) {
  // With the line count two below kMaxRows, a triangle's three edges do not fit, so LPGN is
  // refused before any vertex is chosen.
  fig.ObjCount[KindLine] = kMaxRows - 2;
  const int k = Command("LPGN", {Number(3), kTrigger});
  const ExpandResult result = ExpandCommand(fig, k, polygon);
  EXPECT_EQ(result.Outcome, ExpandOutcome::Refused);
  EXPECT_EQ(result.Message, TableFullMessage(KindLine));
  EXPECT_EQ(State(), before);
}

TEST_F(ExpansionTest, CallsThatAreNotACompleteCompoundCommandChangeNothingOrGiveUpK) {
  // Not a compound code, or not the last step: nothing changes at all.
  const TablesState start = State();
  // The last step is the fixture's L1, which is not a compound code.
  EXPECT_EQ(ExpandCommand(fig, fig.StepCount, polygon).Outcome, ExpandOutcome::Refused);  // "L1"
  EXPECT_EQ(ExpandCommand(fig, 1, polygon).Outcome, ExpandOutcome::Refused);
  // Row 0 is never a step.
  EXPECT_EQ(ExpandCommand(fig, 0, polygon).Outcome, ExpandOutcome::Refused);
  EXPECT_EQ(State(), start);

  // A compound step whose inputs are not all chosen is given up.
  const int k = Command("L3+", {line, ObjRef{KindPoint, 0}, kTrigger});
  const ExpandResult result = ExpandCommand(fig, k, polygon);
  EXPECT_EQ(result.Outcome, ExpandOutcome::Refused);
  EXPECT_EQ(result.Message, kIncompleteInputsMessage);
  EXPECT_EQ(State(), before);
}

}  // namespace
}  // namespace vt
