#pragma once
// Choosing an object with the mouse or the keys: a list of candidates, one
// of them highlighted, a second click on it (or Enter) confirming it. The
// nearest candidate anywhere on the screen is taken; there is no distance
// tolerance. What a confirmed pick is for is decided by the caller.
#include <string>
#include <vector>

#include "model/Figure.h"

namespace vt {

struct PickState {
  std::vector<ObjRef> CandidateList;  // position 1 is CandidateList[0]
  int CurrentCandidate = 0;           // 1-based position of the highlighted entry; 0 none
  ObjRef CurrentPick;                 // the highlighted (after confirmation: the picked) object; Index 0 none
};

// Objects that are candidates but may not be chosen now: one flag per row of
// the picked kind (rows beyond the vector are allowed).
using PickExclusions = std::vector<bool>;

enum class PickOutcome {
  Unchanged,    // nothing to do (a key that moves nothing)
  Highlighted,  // the highlight moved to CurrentPick
  Confirmed,    // CurrentPick was chosen
  Cancelled,    // Esc: CurrentPick is cleared
};

// Candidates: the points whose Independent is -1, in table order; the first
// becomes current. Returns false when there is none.
bool StartFreePointPick(PickState& pick, const Figure& fig);

// Candidates: every row 1..ObjCount of the kind, in table order, none current.
void StartObjectPick(PickState& pick, const Figure& fig, ObjKind kind);

// The candidate to make current after the exclusions changed: the first one
// not excluded (CurrentCandidate 0 and an empty pick when there is none).
void SelectFirstCandidate(PickState& pick, const PickExclusions& excluded);

// 1-based position of the candidate nearest to (x, y) that exists and is not
// excluded, 0 when there is none. Points by their distance, lines by the
// distance to the whole line whatever their kind, circles by the distance to
// the circumference; ties keep the earlier entry; 10000 world units and more
// count as nothing.
int FindNearest(const PickState& pick, const Figure& fig, double x, double y, const PickExclusions& excluded);

// The distance FindNearest measures from (x, y) to an object; negative for an
// object that does not exist now.
double PickDistance(const Figure& fig, ObjRef ref, double x, double y);

// A mouse press at (x, y): a press whose nearest candidate is the current one
// confirms it, any other moves the highlight.
PickOutcome PickAt(PickState& pick, const Figure& fig, double x, double y, const PickExclusions& excluded);

// Up and Down move the highlight cyclically over the candidates that are not
// excluded, Enter confirms the current entry, Esc cancels.
PickOutcome PickKey(PickState& pick, int keyCode, const PickExclusions& excluded);

// Status panel 4 for a highlighted object: the kind word directly followed by
// the name ("点A"); empty for no object.
std::string PickStatusText(const Figure& fig, ObjRef ref);

}  // namespace vt
