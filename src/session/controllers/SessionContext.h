#pragma once
// What the controllers of the session share: the figure with its view and
// settings, the mode stack, the picking and deformation state, the host, and
// the session's own drawing and status services. Each controller keeps the
// state of its own interaction; everything here belongs to the session.
#include <functional>
#include <string_view>

#include "deform/Drag.h"
#include "deform/LocusStore.h"
#include "engine/Notifier.h"
#include "model/Figure.h"
#include "model/Settings.h"
#include "session/Host.h"
#include "session/InputCodes.h"
#include "session/ModeStack.h"
#include "view/PickMarks.h"
#include "view/Picking.h"
#include "view/ViewState.h"

namespace vt {

// The services of the session that the controllers call.
class SessionServices {
 public:
  // The caption, the mode and file panels and the menus.
  virtual void UpdateStatus() = 0;
  virtual void MenuEnabledSet() = 0;
  // Full recompute and redraw; a drawing of the tables as they stand; the
  // frame after a drag step, from what the step returned.
  virtual void RedrawAll() = 0;
  virtual void Repaint() = 0;
  virtual void PaintDragFrame(const DragFrame& frame) = 0;
  // The new-free-point command (replaceable by tests).
  virtual void StartFreePoint() = 0;
  // The status bar's hint of the input a command waits for; empty: none.
  virtual void SetInputHint(std::string_view text) = 0;

 protected:
  ~SessionServices() = default;
};

struct SessionContext {
  Host& host;
  Notifier& notify;
  Figure& fig;
  ViewState& view;
  Settings& settings;
  ModeStack& modes;
  PickState& pick;
  PickMarks& marks;
  DeformState& deform;
  LocusStore& loci;
  const i16& locusSW;
  SessionServices& services;

  i16 Mode() const { return CurrentMode(modes); }
  // The level of the stack; a command records it before its first push and
  // pops back to it when it ends, so pushes and pops always pair.
  i16 Depth() const { return modes.ModeTop(); }
  // Pushes a mode; false, with a beep, when the stack is full.
  bool Push(i16 mode);
  // Pops the modes above `depth`.
  void PopTo(i16 depth);

  void UpdateStatus() { services.UpdateStatus(); }
  void RedrawAll() { services.RedrawAll(); }
  void Repaint() { services.Repaint(); }
  void PaintDragFrame(const DragFrame& frame) { services.PaintDragFrame(frame); }
  void ShowInputHint(std::string_view text) { services.SetInputHint(text); }
  void ClearInputHint() { services.SetInputHint({}); }

  // Status panel 4: the object the pick highlights, or nothing.
  void ShowPickStatus();
  void ClearPickStatus() { host.SetStatusPanel(4, ""); }
  // Ends a command that picked on the drawing: its marks and the pick status
  // cleared, the modes above `depth` popped, the figure recomputed.
  void LeaveCommand(i16 depth);
  // The distance of one arrow-key step in world units.
  double KeyStep() const;
};

// Offers the free points as the candidates of a pick, each with a black
// circle, the first one highlighted. False, with nothing shown, when the
// figure has none.
bool OfferFreePoints(SessionContext& ctx);
// Offers the objects of `kind`, the first one that `excluded` (asked once
// the candidates are listed) leaves free highlighted.
void OfferObjects(SessionContext& ctx, ObjKind kind, const std::function<PickExclusions()>& excluded);

// A mode pushed for the length of a block (a modal dialog, one computing
// step): left at the end of the block or earlier by Leave.
class ModeScope {
 public:
  ModeScope(SessionContext& ctx, i16 mode) : ctx_(ctx), depth_(ctx.Depth()), entered_(ctx.Push(mode)) {}
  ModeScope(const ModeScope&) = delete;
  ModeScope& operator=(const ModeScope&) = delete;
  ~ModeScope() { Leave(); }
  bool Entered() const { return entered_; }
  void Leave() {
    if (entered_) ctx_.PopTo(depth_);
    entered_ = false;
  }

 private:
  SessionContext& ctx_;
  i16 depth_;
  bool entered_;
};

}  // namespace vt
