/*
 * Keeps undo and redo stacks of the value changes that moving makes: point places and bindings,
 * number values and step Swap flags. Begin captures the live rows, and End captures them again and
 * keeps only the rows that differ, as one Entry. End can also fold that Entry into the previous
 * one. Undo and Redo close any open capture, write an Entry's Before or After values, and move it
 * to the other stack. reach_ holds the largest table ends that any kept Entry refers to, so
 * ForgetMissingRows can tell cheaply when tables shrank and drop changes to rows that are gone.
 */
#include "deform/MoveHistory.h"

#include <algorithm>

namespace vt {
namespace {

// Whether an object exists, without the marks of the last propagation.
i16 Existence(i16 chk) { return chk == kChkMissing ? kChkMissing : kChkExists; }
// In the order points, numbers, steps; reach_ is indexed the same way.
std::array<int, 3> TableEnds(const Figure& fig) {
  return {LiveRowCount(fig, KindPoint), LiveRowCount(fig, KindNumber), LiveStepCount(fig)};
}

// Both lists are in row order; so is the result. A row in both keeps the
// earlier Before and takes the later After.
template <typename Change>
void JoinChanges(std::vector<Change>& into, const std::vector<Change>& later) {
  std::vector<Change> joined;
  joined.reserve(into.size() + later.size());
  auto a = into.begin();
  auto b = later.begin();
  while (a != into.end() || b != later.end()) {
    // This is a merge of two row-sorted lists. For example, into {2,5} and later {5,7} give 2,
    // then 5 with into's Before and later's After, then 7.
    if (b == later.end() || (a != into.end() && a->Row < b->Row)) {
      joined.push_back(*a++);
    } else if (a == into.end() || b->Row < a->Row) {
      joined.push_back(*b++);
    } else {
      joined.push_back({a->Row, a->Before, b->After});
      ++a, ++b;
    }
  }
  into = std::move(joined);
}

template <typename Change>
void DropRowsBeyond(std::vector<Change>& changes, int rows) {
  // Rows are 1-based, so a Row above the count lies past the end of the table.
  std::erase_if(changes, [rows](const Change& c) { return c.Row > rows; });
}

template <typename Values, typename Change>
void Compare(const std::vector<Values>& before, const std::vector<Values>& after, std::vector<Change>& changes) {
  // Only the rows both states share are compared, so rows added or removed between Begin and End
  // are not recorded. Index i is Row i+1.
  const std::size_t rows = std::min(before.size(), after.size());
  for (std::size_t i = 0; i < rows; ++i)
    if (!(before[i] == after[i])) changes.push_back({static_cast<int>(i) + 1, before[i], after[i]});
}

}  // namespace

MoveHistory::State MoveHistory::Capture(const Figure& fig) {
  State state;
  const int points = LiveRowCount(fig, KindPoint);
  state.Points.reserve(static_cast<std::size_t>(points));
  for (int i = 1; i <= points; ++i) {
    const PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    // chk is reduced to exists or missing, so marks left by propagation do not count as changes.
    state.Points.push_back({p.X, p.Y, p.Param, Existence(p.chk), p.BindKind, p.BindIndex});
  }
  const int numbers = LiveRowCount(fig, KindNumber);
  state.Numbers.reserve(static_cast<std::size_t>(numbers));
  for (int i = 1; i <= numbers; ++i) {
    const NumberObj& n = fig.Numbers[static_cast<std::size_t>(i)];
    state.Numbers.push_back({n.Value, Existence(n.chk)});
  }
  const int steps = LiveStepCount(fig);
  state.Swaps.reserve(static_cast<std::size_t>(steps));
  for (int i = 1; i <= steps; ++i) state.Swaps.push_back(fig.Steps[static_cast<std::size_t>(i)].Swap);
  return state;
}

MoveHistory::Entry MoveHistory::Difference(const State& before, const State& after) {
  Entry entry;
  Compare(before.Points, after.Points, entry.Points);
  Compare(before.Numbers, after.Numbers, entry.Numbers);
  Compare(before.Swaps, after.Swaps, entry.Swaps);
  return entry;
}

void MoveHistory::Join(Entry& into, const Entry& later) {
  JoinChanges(into.Points, later.Points);
  JoinChanges(into.Numbers, later.Numbers);
  JoinChanges(into.Swaps, later.Swaps);
}

void MoveHistory::Apply(Figure& fig, const Entry& entry, bool after) {
  const int points = LiveRowCount(fig, KindPoint);
  for (const Change<PointValues>& change : entry.Points) {
    // A row that no longer exists is skipped.
    if (change.Row > points) continue;
    PointObj& p = fig.Points[static_cast<std::size_t>(change.Row)];
    const PointValues& v = after ? change.After : change.Before;
    // Values along another line or circle would put the point somewhere else.
    if (p.BindKind != v.BindKind || p.BindIndex != v.BindIndex) continue;
    p.X = v.X;
    p.Y = v.Y;
    p.Param = v.Param;
    p.chk = v.chk;
  }
  const int numbers = LiveRowCount(fig, KindNumber);
  for (const Change<NumberValues>& change : entry.Numbers) {
    if (change.Row > numbers) continue;
    NumberObj& n = fig.Numbers[static_cast<std::size_t>(change.Row)];
    const NumberValues& v = after ? change.After : change.Before;
    n.Value = v.Value;
    n.chk = v.chk;
  }
  const int steps = LiveStepCount(fig);
  for (const Change<i16>& change : entry.Swaps)
    if (change.Row <= steps) fig.Steps[static_cast<std::size_t>(change.Row)].Swap = after ? change.After : change.Before;
  TakeSnapshot(fig);
}

void MoveHistory::Begin(const Figure& fig) {
  if (open_) return;
  before_ = Capture(fig);
  open_ = true;
}

bool MoveHistory::End(const Figure& fig, bool joinLast) {
  if (!open_) return false;
  open_ = false;
  Entry entry = Difference(before_, Capture(fig));
  before_ = {};
  if (entry.Empty()) return false;
  const std::array<int, 3> ends = TableEnds(fig);
  // reach_ is raised to the current ends, so a later shrink below them is noticed.
  for (std::size_t i = 0; i < ends.size(); ++i) reach_[i] = std::max(reach_[i], ends[i]);
  redo_.clear();
  // Folding in needs the caller's request and a previous End that pushed an entry. Undo, Redo,
  // Clear and ForgetMissingRows all clear joinable_.
  if (joinLast && joinable_ && !undo_.empty()) {
    Join(undo_.back(), entry);
    return true;
  }
  undo_.push_back(std::move(entry));
  // Past depth_ entries, the oldest is dropped.
  if (undo_.size() > depth_) undo_.erase(undo_.begin());
  joinable_ = true;
  return true;
}

bool MoveHistory::Undo(Figure& fig) {
  // An open capture is closed first, so the move in progress becomes the entry that is undone.
  End(fig);
  // The next recorded move starts a new entry instead of folding into the entry now on top.
  joinable_ = false;
  if (undo_.empty()) return false;
  Apply(fig, undo_.back(), false);
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  return true;
}

bool MoveHistory::Redo(Figure& fig) {
  End(fig);
  joinable_ = false;
  if (redo_.empty()) return false;
  Apply(fig, redo_.back(), true);
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  return true;
}

void MoveHistory::Clear() {
  undo_.clear();
  redo_.clear();
  before_ = {};
  open_ = false;
  joinable_ = false;
  reach_ = {};
}

void MoveHistory::ForgetMissingRows(const Figure& fig) {
  const std::array<int, 3> ends = TableEnds(fig);
  // Called after every event: mostly nothing has gone.
  if (ends[0] >= reach_[0] && ends[1] >= reach_[1] && ends[2] >= reach_[2]) return;
  const int points = ends[0], numbers = ends[1], steps = ends[2];
  for (std::vector<Entry>* list : {&undo_, &redo_}) {
    for (Entry& entry : *list) {
      DropRowsBeyond(entry.Points, points);
      DropRowsBeyond(entry.Numbers, numbers);
      DropRowsBeyond(entry.Swaps, steps);
    }
    // Entries left with no changes are removed from both stacks.
    std::erase_if(*list, [](const Entry& entry) { return entry.Empty(); });
  }
  // reach_ is lowered to the current ends, so this work does not repeat until the tables shrink
  // further.
  for (std::size_t i = 0; i < ends.size(); ++i) reach_[i] = std::min(reach_[i], ends[i]);
  joinable_ = false;
}

}  // namespace vt
