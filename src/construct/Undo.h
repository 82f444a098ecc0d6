#pragma once
// Undo of the last step: the step, its outputs and the numbers that were
// appended for it alone (typed in its number dialog or added by the
// expansion of a compound command) are taken off together, so that Undo
// walks back to the empty figure. The journal remembers what finished
// commands appended, which also covers rows no step owns: a number typed for
// a command that was then cancelled.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/Figure.h"

namespace vt {

inline constexpr std::string_view kUndoOutOfOrderMessage =
    "最後の作図手順で作られたものが表の最後にないので,この手順は抹消できません。";

// Where the steps and the four object tables end.
struct TableEnds {
  i16 Steps = 0;
  std::array<i16, 4> Counts{};
  bool operator==(const TableEnds&) const = default;
};
TableEnds EndsOf(const Figure& fig);

class UndoJournal {
 public:
  // The figure was replaced (new, opened): nothing of it is known to have
  // been appended by a command.
  void Reset(const Figure& fig);
  // No command is in progress: what the tables gained since the last note
  // was appended by one command. Tables that shrank in another way leave the
  // journal nothing to vouch for.
  void Note(const Figure& fig);

 private:
  friend struct UndoAccess;
  struct Record {
    TableEnds Before, After;
  };
  std::vector<Record> records_;
  TableEnds last_;
};

enum class UndoOutcome {
  Undone,
  NothingToUndo,  // no step and no recorded rows
  Refused,        // Message says why; nothing changed
};

struct UndoResult {
  UndoOutcome Outcome = UndoOutcome::Undone;
  std::string Message;
};

// Takes back the last command's rows that no step owns, or else the last
// step with its outputs and the numbers at the end of the table that only it
// reads (without a journal: that no remaining step reads). Refused when the
// step's outputs are not the last rows of their tables (a file may list its
// steps in another order than their rows). Points bound to a removed object
// are freed where they stand.
UndoResult UndoLastStep(Figure& fig, UndoJournal& journal);

}  // namespace vt
