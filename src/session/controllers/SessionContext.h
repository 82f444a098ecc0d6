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

// What an event changed, for the refresh at its end.
enum class Changed : unsigned {
  Status = 1,   // the caption, the mode and file panels, the menus
  Picture = 2,  // what is drawn over the tables: marks, the view
  Figure = 4,   // the tables: recomputed at once, drawn and kept at the end
};

// The services of the session that the controllers call.
class SessionServices {
 public:
  // Notes what the event changed; the session refreshes once, at the end of
  // the event, in one order (see Session::ShowChanges). A changed figure is
  // recomputed at once, so that the rest of the event reads its values.
  virtual void MarkChanged(Changed what) = 0;
  // Shows what the event changed so far, now: before a modal dialog blocks
  // the event, and at its end.
  virtual void ShowChanges() = 0;
  // Draws the picture from the tables at once.
  virtual void Repaint() = 0;
  // The frame after a drag step, from what the step returned.
  virtual void PaintDragFrame(const DragFrame& frame) = 0;
  virtual void MenuEnabledSet() = 0;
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

  void StatusChanged() { services.MarkChanged(Changed::Status); }
  void FigureChanged() { services.MarkChanged(Changed::Figure); }
  void PictureChanged() { services.MarkChanged(Changed::Picture); }
  // The host for a modal dialog, once what the event changed so far is shown.
  Host& ForDialog() {
    services.ShowChanges();
    return host;
  }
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
// step): left at the end of the block or earlier by Leave. A command that
// goes on in the mode after the block (once a choice made in the block
// succeeded) calls Keep instead; it then pops the mode itself when it ends.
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
  void Keep() { entered_ = false; }

 private:
  SessionContext& ctx_;
  i16 depth_;
  bool entered_;
};

}  // namespace vt
