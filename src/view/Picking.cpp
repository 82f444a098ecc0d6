/*
 * Builds the candidate list of a pick and moves through it. StartFreePointPick and StartObjectPick
 * fill CandidateList from the figure's tables. SelectFirstCandidate, PickAt and PickKey then move
 * the highlight, each going through MakeCurrent so that CurrentCandidate and CurrentPick always
 * change together. Rows flagged in the exclusion vector are skipped throughout. Positions are
 * 1-based, with 0 meaning none.
 */
#include "view/Picking.h"

#include <algorithm>
#include <cmath>

#include "numbers/Labels.h"

namespace vt {
namespace {

// Starting best distance in FindNearest; since only strictly smaller distances win, a candidate
// 10000 world units or farther away is never found.
constexpr double kFarAway = 10000;  // world units
// The only key codes PickKey reacts to; any other code returns Unchanged.
constexpr int kKeyEnter = 13, kKeyEscape = 27, kKeyUp = 38, kKeyDown = 40;

// Negative indices and indices past the end of the vector count as not excluded. For example, with
// three flags, row 5 is always selectable.
bool IsExcluded(const PickExclusions& excluded, ObjRef ref) {
  return ref.Index >= 0 && static_cast<std::size_t>(ref.Index) < excluded.size() &&
         excluded[static_cast<std::size_t>(ref.Index)];
}

// Row 0 of a table is unused, so Index 0 yields null like an index past the end; callers still
// test chk to see whether the row is in use.
template <class Row>
const Row* RowOf(const std::vector<Row>& table, ObjRef ref) {
  if (ref.Index < 1 || static_cast<std::size_t>(ref.Index) >= table.size()) return nullptr;
  return &table[static_cast<std::size_t>(ref.Index)];
}

}  // namespace

// A negative result marks a row that is missing or has chk 0, which FindNearest skips through its
// d >= 0 test.
double PickDistance(const Figure& fig, ObjRef ref, double x, double y) {
  switch (ref.Kind) {
    case KindPoint:
      if (const PointObj* p = RowOf(fig.Points, ref); p && p->chk != 0) return std::hypot(x - p->X, y - p->Y);
      return -1;
    case KindLine:
      if (const LineObj* l = RowOf(fig.Lines, ref); l && l->chk != 0) {
        // Distance to the foot of the perpendicular on the whole line.
        const double t = (x - l->X1) * l->DX + (y - l->Y1) * l->DY;
        // t projects (x, y) minus (X1, Y1) onto (DX, DY); this gives the perpendicular foot when
        // that direction has length 1. Example: from (0,0) along (1,0), the pointer (3,4) gives t
        // 3, foot (3,0), distance 4.
        return std::hypot(x - (l->X1 + t * l->DX), y - (l->Y1 + t * l->DY));
      }
      return -1;
    case KindCircle:
      if (const CircleObj* c = RowOf(fig.Circles, ref); c && c->chk != 0)
        return std::fabs(std::hypot(x - c->X, y - c->Y) - c->R);
      return -1;
    default: return -1;
  }
}

namespace {

int CandidateCount(const PickState& pick) { return static_cast<int>(pick.CandidateList.size()); }
// Maps a 1-based position to its vector slot; position must lie in 1..size.
ObjRef Candidate(const PickState& pick, int position) {
  return pick.CandidateList[static_cast<std::size_t>(position - 1)];
}

void MakeCurrent(PickState& pick, int position) {
  // Position 0 clears CurrentPick, so the highlight and its position never disagree.
  pick.CurrentCandidate = position;
  pick.CurrentPick = position > 0 ? Candidate(pick, position) : ObjRef{};
}

// The next position from `from` in direction `step` (+1 or -1), wrapping
// around, that is not excluded; 0 when every entry is excluded.
int StepCandidate(const PickState& pick, int from, int step, const PickExclusions& excluded) {
  const int n = CandidateCount(pick);
  // An out-of-range start is placed just outside the list, so the first step lands on 1 going
  // forward or on n going back. Example: Up with nothing current and four candidates tries 4
  // first.
  int position = from < 1 || from > n ? (step > 0 ? 0 : n + 1) : from;
  // At most n steps, so the loop ends even when everything is excluded. A valid start is tried
  // last, keeping it current when it is the only selectable entry. An empty list returns 0 at
  // once.
  for (int tried = 0; tried < n; ++tried) {
    position += step;
    if (position > n) position = 1;
    if (position < 1) position = n;
    if (!IsExcluded(excluded, Candidate(pick, position))) return position;
  }
  return 0;
}

}  // namespace

bool StartFreePointPick(PickState& pick, const Figure& fig) {
  pick.CandidateList.clear();
  // Only independent points become candidates; their order is table order, and the first one is
  // made current with no exclusions.
  const int points = LiveRowCount(fig, KindPoint);
  for (int i = 1; i <= points; ++i)
    if (fig.Points[static_cast<std::size_t>(i)].Independent == kTrue)
      pick.CandidateList.push_back({KindPoint, static_cast<i16>(i)});
  SelectFirstCandidate(pick, {});
  return !pick.CandidateList.empty();
}

void StartObjectPick(PickState& pick, const Figure& fig, ObjKind kind) {
  pick.CandidateList.clear();
  const int rows = LiveRowCount(fig, kind);
  // Every row up to the count is listed whatever its chk; PickDistance later ignores rows not in
  // use. None is made current.
  for (int i = 1; i <= rows; ++i) pick.CandidateList.push_back({kind, static_cast<i16>(i)});
  MakeCurrent(pick, 0);
}

void SelectFirstCandidate(PickState& pick, const PickExclusions& excluded) {
  MakeCurrent(pick, StepCandidate(pick, 0, 1, excluded));
}

int FindNearest(const PickState& pick, const Figure& fig, double x, double y, const PickExclusions& excluded) {
  double best = kFarAway;
  int found = 0;
  for (int position = 1; position <= CandidateCount(pick); ++position) {
    const ObjRef ref = Candidate(pick, position);
    if (IsExcluded(excluded, ref)) continue;
    const double d = PickDistance(fig, ref, x, y);
    // Strict less-than keeps the earlier entry on a tie.
    if (d >= 0 && d < best) {
      best = d;
      found = position;
    }
  }
  return found;
}

PickOutcome PickAt(PickState& pick, const Figure& fig, double x, double y, const PickExclusions& excluded) {
  const int nearest = FindNearest(pick, fig, x, y, excluded);
  const ObjRef found = nearest > 0 ? Candidate(pick, nearest) : ObjRef{};
  // A press whose nearest candidate is the one already highlighted confirms it; both Kind and
  // Index must match.
  if (found.Index == pick.CurrentPick.Index && found.Kind == pick.CurrentPick.Kind) return PickOutcome::Confirmed;
  // With nothing found and nothing highlighted, the press confirms an empty pick, so callers must
  // handle Index 0.
  if (found.Index == 0 && pick.CurrentPick.Index == 0) return PickOutcome::Confirmed;
  // Otherwise the highlight moves, possibly to none when nothing was found, which clears a
  // previous highlight.
  MakeCurrent(pick, nearest);
  return PickOutcome::Highlighted;
}

PickOutcome PickKey(PickState& pick, int keyCode, const PickExclusions& excluded) {
  switch (keyCode) {
    case kKeyUp:
    case kKeyDown: {
      // Up steps backwards and Down forwards, both wrapping around.
      const int next = StepCandidate(pick, pick.CurrentCandidate, keyCode == kKeyUp ? -1 : 1, excluded);
      if (next == 0) return PickOutcome::Unchanged;
      MakeCurrent(pick, next);
      return PickOutcome::Highlighted;
    }
    case kKeyEnter: {
      const int n = CandidateCount(pick);
      const bool valid = pick.CurrentCandidate >= 1 && pick.CurrentCandidate <= n;
      // Enter rereads the pick from the position: an out-of-range position confirms an empty pick
      // rather than a stale one.
      pick.CurrentPick = valid ? Candidate(pick, pick.CurrentCandidate) : ObjRef{};
      return PickOutcome::Confirmed;
    }
    // Only Index is cleared; Kind and CurrentCandidate keep their values.
    case kKeyEscape: pick.CurrentPick.Index = 0; return PickOutcome::Cancelled;
    default: return PickOutcome::Unchanged;
  }
}

std::string PickStatusText(const Figure& fig, ObjRef ref) {
  if (ref.Index == 0) return {};
  // The kind word and the name are joined with no separator.
  return std::string(KindWord(ref.Kind)) + ObjectName(fig, ref);
}

}  // namespace vt
