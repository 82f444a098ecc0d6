#pragma once
// The undo and redo of moves: what a drag, a series of arrow-key steps or a
// number variation changed (point positions, number values, the solution
// order of two-solution steps), kept gesture by gesture so that each can be
// taken back and brought back whole. Steps and objects added or removed are
// not its business; rows that are gone are forgotten.
#include <array>
#include <cstddef>
#include <vector>

#include "model/Figure.h"

namespace vt {

class MoveHistory {
 public:
  // How many gestures are kept; older ones are dropped.
  static constexpr std::size_t kDefaultDepth = 100;

  explicit MoveHistory(std::size_t depth = kDefaultDepth) : depth_(depth == 0 ? 1 : depth) {}

  // Notes the state before a gesture; nothing while one is open.
  void Begin(const Figure& fig);
  bool Open() const { return open_; }
  // Ends the open gesture and keeps what it changed as one entry (nothing
  // for a gesture that changed nothing); that empties the redo list. With
  // `joinLast` the changes join the last entry instead, when that entry is
  // the newest thing that happened (a series of key steps is one gesture).
  // True when an entry was kept or extended.
  bool End(const Figure& fig, bool joinLast = false);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }

  // Writes the values from before (Undo) or after (Redo) the last gesture
  // into the figure and takes the snapshot, so that the next evaluation keeps
  // the restored solution order. A point whose binding has changed since
  // keeps its place. The caller recomputes. False when there is nothing to
  // take back or bring back; an open gesture is ended first.
  bool Undo(Figure& fig);
  bool Redo(Figure& fig);

  // A fresh history (a new or opened figure).
  void Clear();
  // Drops what refers to rows beyond the figure's tables (steps and objects
  // taken back): an entry left with nothing is dropped.
  void ForgetMissingRows(const Figure& fig);

 private:
  struct PointValues {
    double X = 0, Y = 0, Param = 0;
    i16 chk = 0, BindKind = 0, BindIndex = 0;
    bool operator==(const PointValues&) const = default;
  };
  struct NumberValues {
    double Value = 0;
    i16 chk = 0;
    bool operator==(const NumberValues&) const = default;
  };
  template <typename Values>
  struct Change {
    int Row = 0;
    Values Before, After;
  };
  struct Entry {
    std::vector<Change<PointValues>> Points;
    std::vector<Change<NumberValues>> Numbers;
    std::vector<Change<i16>> Swaps;
    bool Empty() const { return Points.empty() && Numbers.empty() && Swaps.empty(); }
  };
  struct State {
    std::vector<PointValues> Points;  // rows 1.. at index 0..
    std::vector<NumberValues> Numbers;
    std::vector<i16> Swaps;
  };

  static State Capture(const Figure& fig);
  static Entry Difference(const State& before, const State& after);
  static void Join(Entry& into, const Entry& later);
  static void Apply(Figure& fig, const Entry& entry, bool after);

  std::size_t depth_;
  std::vector<Entry> undo_, redo_;  // newest last
  State before_;
  bool open_ = false;
  bool joinable_ = false;  // the newest undo entry may take a following key step
  // The table ends the entries may refer to: points, numbers, steps.
  std::array<int, 3> reach_{};
};

}  // namespace vt
