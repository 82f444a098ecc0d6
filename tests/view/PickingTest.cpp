// Finding the nearest candidate, moving the highlight and confirming.
#include "view/Picking.h"

#include "RenderFixture.h"

namespace vt {
namespace {

using Picking = RenderFixture;

// Only the candidate list is filled in; the current pick stays at its default until
// SelectFirstCandidate or StartFreePointPick sets it.
PickState Candidates(std::initializer_list<ObjRef> refs) {
  PickState pick;
  pick.CandidateList = refs;
  return pick;
}

constexpr ObjRef Point(int row) { return {KindPoint, static_cast<i16>(row)}; }

// FindNearest answers with the 1-based position in the candidate list, or 0 when nothing is found.
// (1, 0) lies 1 from both rows 1 and 2, so position 1 wins. (0, -16.9) lies 0.1 outside the
// radius-3 circle around (0, -20).
TEST_F(Picking, NearestCandidateByKind) {
  AddPoint(0, 0);
  AddPoint(2, 0);  // the same distance from (1, 0): the earlier entry wins
  AddPoint(1, 0.5).chk = kChkMissing;  // nearest of all, but not there
  AddLine(0, 5, 1, 5, LineSegment);    // a segment, found beside its prolongation
  AddCircle(0, -20, 3);
  struct Case {
    double x, y;
    int position;
  };
  const PickState pick = Candidates({Point(1), Point(2), Point(3), {KindLine, 1}, {KindCircle, 1}});
  const Case cases[] = {{1, 0, 1}, {1.9, 0, 2}, {40, 5.2, 4}, {0, -16.9, 5}, {0, -20, 5}};
  for (const Case& c : cases) EXPECT_EQ(FindNearest(pick, fig, c.x, c.y, {}), c.position) << c.x << "," << c.y;
  EXPECT_EQ(FindNearest(pick, fig, 0, 20000, {}), 0) << "10000 units and more find nothing";
  // Exclusions are indexed by candidate position, so element 1 removes Point(1) and row 2 becomes
  // the nearest.
  EXPECT_EQ(FindNearest(pick, fig, 1, 0, {false, true}), 2) << "an excluded point is skipped";
}

// A click first highlights its nearest candidate. A later click whose nearest is already
// highlighted confirms it. At (1.6, 0), point 2 is 1.4 away and point 1 is 1.6 away.
TEST_F(Picking, ClickHighlightsThenConfirms) {
  AddPoint(0, 0);
  AddPoint(3, 0);
  PickState pick = Candidates({Point(1), Point(2)});
  SelectFirstCandidate(pick, {});
  EXPECT_EQ(pick.CurrentPick, Point(1));
  EXPECT_EQ(PickAt(pick, fig, 2.9, 0, {}), PickOutcome::Highlighted);
  EXPECT_EQ(pick.CurrentCandidate, 2);
  EXPECT_EQ(PickAt(pick, fig, 1.6, 0, {}), PickOutcome::Confirmed) << "anywhere nearer to the highlighted one";
  EXPECT_EQ(pick.CurrentPick, Point(2));
  EXPECT_EQ(PickStatusText(fig, pick.CurrentPick), "点B");
}

// Code 40 steps forward and 38 steps back, both wrapping round and skipping excluded positions.
// From 1, forward gives 3, then 4, then 1 again; back from 1 gives 4. Code 13 confirms, 27 cancels
// and clears the pick, and 65 changes nothing.
TEST_F(Picking, KeysCycleOverTheCandidatesThatAreLeft) {
  for (int i = 0; i < 4; ++i) AddPoint(i, 0);
  PickState pick = Candidates({Point(1), Point(2), Point(3), Point(4)});
  const PickExclusions excluded{false, false, true, false, false};  // point 2
  SelectFirstCandidate(pick, excluded);
  EXPECT_EQ(PickKey(pick, 40, excluded), PickOutcome::Highlighted);
  EXPECT_EQ(pick.CurrentPick, Point(3));
  PickKey(pick, 40, excluded);
  PickKey(pick, 40, excluded);
  EXPECT_EQ(pick.CurrentPick, Point(1)) << "from the last to the first";
  PickKey(pick, 38, excluded);
  EXPECT_EQ(pick.CurrentPick, Point(4));
  EXPECT_EQ(PickKey(pick, 65, excluded), PickOutcome::Unchanged);
  EXPECT_EQ(PickKey(pick, 13, excluded), PickOutcome::Confirmed);
  EXPECT_EQ(pick.CurrentPick, Point(4));
  EXPECT_EQ(PickKey(pick, 27, excluded), PickOutcome::Cancelled);
  EXPECT_EQ(pick.CurrentPick.Index, 0);

  // With every position excluded, no candidate is highlighted, and a click confirms the empty
  // pick.
  const PickExclusions all(5, true);
  SelectFirstCandidate(pick, all);
  EXPECT_EQ(pick.CurrentCandidate, 0);
  EXPECT_EQ(PickKey(pick, 40, all), PickOutcome::Unchanged);
  EXPECT_EQ(PickAt(pick, fig, 0, 0, all), PickOutcome::Confirmed) << "nothing found, nothing highlighted";
  EXPECT_EQ(pick.CurrentPick.Index, 0);
}

// Only points marked Independent become candidates, in table order. The call returns false when
// none are left.
TEST_F(Picking, FreePointCandidatesAreTheDraggableOnes) {
  AddPoint(0, 0).Independent = kTrue;
  AddPoint(1, 0);
  AddPoint(2, 0).Independent = kTrue;
  PickState pick;
  ASSERT_TRUE(StartFreePointPick(pick, fig));
  EXPECT_EQ(pick.CandidateList, (std::vector<ObjRef>{Point(1), Point(3)}));
  EXPECT_EQ(pick.CurrentPick, Point(1));
  fig.Points[1].Independent = fig.Points[3].Independent = 0;
  EXPECT_FALSE(StartFreePointPick(pick, fig));
}

}  // namespace
}  // namespace vt
