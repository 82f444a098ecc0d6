/*
 * Routes presses, keys and pointer moves in the selection modes to the shared pick state. The
 * result goes to whichever controller `owner_` returns, and `owner_` is asked again on every
 * event. Each event first gets the owner's exclusions and lets the owner end the pick itself.
 * Otherwise it passes the event to PickAt or PickKey and acts on the outcome. With no owner,
 * confirming or cancelling clears the marks and pops just the selection mode. The hover mark is
 * dropped before any hand-off, because the owner may go straight on to another input.
 */
#include "session/controllers/PickController.h"

#include <algorithm>

namespace vt {

bool PickController::IsPickMode(i16 mode) {
  // IsPickMode is true only for these six modes.
  return mode == ModeSelectDragPoint || mode == ModeMultiSelect || mode == ModeSelectInput || mode == ModeSelectEdit ||
         mode == ModeSelectPointToBind || mode == ModeSelectBindTarget;
}

PickExclusions PickController::Excluded(bool forKey) const {
  const Controller* owner = owner_();
  // With no owner, no candidate is skipped.
  return owner != nullptr ? owner->Exclusions(forKey) : PickExclusions{};
}

void PickController::Press(int, MousePoint at) {
  ctx_.UpdateStatus();
  const PickExclusions excluded = Excluded(false);
  // When EndPickWithoutCandidates returns true, the owner has taken over the event, and the press
  // does nothing more.
  if (Controller* owner = owner_(); owner != nullptr && owner->EndPickWithoutCandidates(excluded, false)) return;
  // A press near a candidate that the owner lets be chosen at once is confirmed in this one press,
  // without going through PickAt.
  if (ChooseWithinReach(at)) {
    ctx_.UpdateStatus();
    return;
  }
  // Only Confirmed and Highlighted act here. Any other outcome of a press leaves the pick as it
  // was.
  switch (PickAt(ctx_.pick, ctx_.fig, at.X, at.Y, excluded)) {
    case PickOutcome::Confirmed: Confirm(false); break;
    case PickOutcome::Highlighted:
      ctx_.ShowPickStatus();
      ctx_.Repaint();
      break;
    default: break;
  }
  ctx_.UpdateStatus();
}

void PickController::Key(int keyCode) {
  const PickExclusions excluded = Excluded(true);
  Controller* owner = owner_();
  if (owner == nullptr || !owner->EndPickWithoutCandidates(excluded, true)) {
    // Unlike a press, a key can also cancel the pick (Cancelled), which hands the owner a
    // reference with Index 0.
    switch (PickKey(ctx_.pick, keyCode, excluded)) {
      case PickOutcome::Confirmed: Confirm(true); break;
      case PickOutcome::Cancelled: Cancel(); break;
      case PickOutcome::Highlighted:
        ctx_.ShowPickStatus();
        ctx_.Repaint();
        break;
      case PickOutcome::Unchanged: break;
    }
  }
  ctx_.UpdateStatus();
}

void PickController::Hover(MousePoint at) { SetHover(WithinReach(at, Excluded(false))); }

ObjRef PickController::WithinReach(MousePoint at, const PickExclusions& excluded) const {
  // The reach is a fixed pixel count turned into world units by ViewScale. With ViewScale 0.5, for
  // example, it covers half as many world units as pixels.
  return HoverTarget(ctx_.pick, ctx_.fig, at.X, at.Y, excluded, kHoverReachPixels * ctx_.view.ViewScale);
}

bool PickController::ChooseWithinReach(MousePoint at) {
  Controller* owner = owner_();
  if (owner == nullptr || !owner->PressChoosesWithinReach()) return false;
  const PickExclusions excluded = Excluded(false);
  const ObjRef near = WithinReach(at, excluded);
  // Index 0 means no candidate lies within reach, so the press is left to the ordinary pick.
  if (near.Index == 0) return false;
  Choose(near);
  return true;
}

// The highlight goes to `ref` and is confirmed at once.
void PickController::Choose(ObjRef ref) {
  const auto& list = ctx_.pick.CandidateList;
  const auto it = std::find(list.begin(), list.end(), ref);
  // CurrentCandidate counts from 1, with 0 meaning `ref` is not in the list. The third entry, at
  // offset 2, gives 3.
  ctx_.pick.CurrentCandidate = it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
  ctx_.pick.CurrentPick = ref;
  Confirm(false);
}

void PickController::SetHover(ObjRef ref) {
  // The same reference again changes nothing and does not repaint.
  if (ctx_.marks.Hover == ref) return;
  ctx_.marks.Hover = ref;
  // The hover mark is drawn only while the highlight is shown, so there is nothing to repaint
  // otherwise.
  if (ctx_.marks.ShowHighlight) ctx_.Repaint();
}

// The pick ends here or moves on to another input with other exclusions, so
// the mark under the pointer goes first; the next move finds it again.
void PickController::Confirm(bool byKey) {
  ctx_.marks.Hover = {};
  if (Controller* owner = owner_()) {
    owner->PickConfirmed(ctx_.pick.CurrentPick, byKey);
    return;
  }
  // A selection mode that no command started: it only ends.
  ctx_.marks.ShowHighlight = false;
  ctx_.ClearPickStatus();
  // Pops exactly the one selection mode on top, back to the mode it was pushed over.
  ctx_.PopTo(static_cast<i16>(ctx_.Depth() - 1));
  ctx_.Repaint();
}

void PickController::Cancel() {
  ctx_.marks.Hover = {};
  if (Controller* owner = owner_()) {
    // Only the kind is passed on, with Index 0, which owners such as FinishBoundPoint read as a
    // cancelled pick.
    owner->PickCancelled({ctx_.pick.CurrentPick.Kind, 0});
    return;
  }
  ctx_.marks.ShowHighlight = false;
  ctx_.marks.CandidateCircles = false;
  ctx_.ClearPickStatus();
  ctx_.PopTo(static_cast<i16>(ctx_.Depth() - 1));
  ctx_.Repaint();
}

}  // namespace vt
