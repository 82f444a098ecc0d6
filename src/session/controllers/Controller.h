#pragma once
// One kind of interaction of the window: the session hands it the events of
// the modes it owns (a press, a drag with the left button held, a release, a
// key) and, when a pick above one of its modes ends, the picked object. It
// also says which candidates that pick must skip.
#include "session/controllers/SessionContext.h"

namespace vt {

class Controller {
 public:
  explicit Controller(SessionContext& ctx) : ctx_(ctx) {}
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  virtual ~Controller() = default;

  // A press of a button other than the right one (which arrives as Esc).
  virtual void Press(int /*button*/, MousePoint /*at*/) { ctx_.RedrawAll(); }
  // A move with the left button held.
  virtual void Drag(MousePoint /*at*/) {}
  virtual void Release(int /*button*/) {}
  virtual void Key(int keyCode) {
    if (keyCode == KeyEscape) ctx_.RedrawAll();
  }

  // The pick above the controller's mode ended: `picked` was confirmed
  // (`byKey`: by Enter rather than a click), or it was cancelled (`kind`
  // with Index 0). The pick's mode is still on the stack.
  virtual void PickConfirmed(ObjRef /*picked*/, bool /*byKey*/) {}
  virtual void PickCancelled(ObjRef /*kind*/) {}
  // Before a click or key of the pick: true when the controller ended the
  // pick because no candidate is left to choose.
  virtual bool EndPickWithoutCandidates(const PickExclusions& /*excluded*/, bool /*byKey*/) { return false; }
  // The candidates the pick must skip; `forKey` for the arrow keys, which
  // may skip more than a click refuses.
  virtual PickExclusions Exclusions(bool /*forKey*/) const { return {}; }
  // Whether a press within reach of a candidate chooses it at once, instead
  // of only highlighting it first (the point to drag: press and drag are one
  // gesture).
  virtual bool PressChoosesWithinReach() const { return false; }

 protected:
  SessionContext& ctx_;
};

}  // namespace vt
