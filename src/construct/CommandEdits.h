#pragma once
// The figure edits of the interactive commands: a step started at the end of
// the steps table, the check that the figure holds enough objects for it, the
// inputs written into its slots, its outputs created, and the rollbacks when
// a command is cancelled or a table is full. Each edit takes the figure and
// says how it went; the window logic only tells the user.
#include <string>
#include <string_view>

#include "construct/Catalogue.h"
#include "model/Figure.h"

namespace vt {

struct EditResult {
  bool Done = true;
  std::string Message;  // for the user when not done; may be empty
};

// Appends an empty step row for `code` (blanks trimmed, upper case) with the
// catalogue's slots. The command options are reset unless `keepOptions` (a
// Redo repeats them); the menu item's own option is applied last. Refused
// when the steps table is full.
EditResult BeginCommandStep(Figure& fig, std::string_view code, bool keepOptions, const MenuItem* item);

// Whether the figure has enough points, lines and circles (and lines of the
// required kinds) for the last step's inputs; every row up to a count is
// counted, whether its object exists now or not. The message names the
// command after `code`.
EditResult CheckPrerequisites(const Figure& fig, std::string_view code);

// The slot of the last step that waits for an input next: the first slot
// with a kind and no row. 0 when every input is there.
int NextOpenSlot(const Figure& fig);
// Writes `ref` into the open slot of the last step (a number slot becomes an
// ordinary number input).
void FillNextInput(Figure& fig, ObjRef ref);
// Whether the last step holds the trigger slot of a compound command.
bool HasTriggerSlot(const Figure& fig);

// Gives each output slot of the last step a new object at the end of its
// table. When a table is full the objects made so far are taken back.
EditResult CreateOutputs(Figure& fig);

// Gives the last step's row up: slots emptied, code blank, count down.
void GiveUpLastStep(Figure& fig);

// Appends a step of `code` with a new point in its first output (the
// commands that create their point before any input): its options reset
// and the point drawn as a dot once placed. Point 0 with a message when the
// steps or points table is full.
struct PointStepResult {
  i16 Point = 0;
  std::string Message;
};
PointStepResult BeginPointStep(Figure& fig, std::string_view code);

// Takes back a free point that was never placed, and its step. The row keeps
// its place so that the next new point starts there.
void TakeBackPendingPoint(Figure& fig, i16 point);
// Takes back a bound point whose line or circle was never chosen, and its
// step; the row must not stay a draggable or bound point.
void TakeBackBoundPoint(Figure& fig, ObjRef point);

}  // namespace vt
