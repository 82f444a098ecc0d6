#pragma once
// Picking: in the selection modes a click or an arrow key highlights a
// candidate, a second click on it or Enter confirms it and Esc cancels. The
// result goes to the controller of the mode below the selection mode, which
// also says which candidates are skipped. The candidate a click would take is
// marked while the pointer moves over it with no button held.
#include <functional>

#include "session/controllers/Controller.h"

namespace vt {

class PickController final : public Controller {
 public:
  // `owner` gives the controller of the mode below the current one, or
  // nullptr.
  PickController(SessionContext& ctx, std::function<Controller*()> owner) : Controller(ctx), owner_(std::move(owner)) {}

  static bool IsPickMode(i16 mode);

  void Press(int button, MousePoint at) override;
  void Key(int keyCode) override;
  // The pointer moved with no button held: marks the candidate within reach
  // that a click there would take. Repaints only when that changes.
  void Hover(MousePoint at);
  // The pointer left the drawing area.
  void EndHover() { SetHover({}); }
  // A press at `at` that lies within reach of a candidate the pick's owner
  // lets a press choose at once: that candidate is highlighted and confirmed,
  // as a click on it and a second click would. False, with nothing changed,
  // otherwise.
  bool ChooseWithinReach(MousePoint at);

 private:
  PickExclusions Excluded(bool forKey) const;
  void Confirm(bool byKey);
  void Cancel();
  void SetHover(ObjRef ref);
  void Choose(ObjRef ref);
  ObjRef WithinReach(MousePoint at, const PickExclusions& excluded) const;

  std::function<Controller*()> owner_;
};

}  // namespace vt
