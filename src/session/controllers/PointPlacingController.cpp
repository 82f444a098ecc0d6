/*
 * Places new points. A free point comes from a PNEW step in ModeAddFreePoint, follows the arrow
 * keys and is fixed by a left click or Enter. Each placement at once begins the next free point,
 * so the command repeats until Esc. A bound point comes from a PBND step; its parent is picked in
 * ModeSelectInput, pushed above the add mode, and the point is then handed to the DeformController
 * to be slid along it. `base_` and `pickDepth_` record stack depths so that every exit pops
 * exactly the modes this controller pushed.
 */
#include "session/controllers/PointPlacingController.h"

#include "construct/CommandEdits.h"
#include "session/controllers/DeformController.h"

namespace vt {
namespace {

// Shown when the figure has no object of the kind a bound point needs as its parent.
constexpr std::string_view kNoBaseObjectMessage = "元にする対象がありません。キャンセルします。";

}  // namespace

i16 PointPlacingController::BeginPointStep(i16 mode, std::string_view code) {
  base_ = ctx_.Depth();
  // A full stack has already beeped inside Push. Nothing is appended and 0 is returned.
  if (!ctx_.Push(mode)) return 0;
  ctx_.StatusChanged();
  const PointStepResult begun = vt::BeginPointStep(ctx_.fig, code);
  // Point 0 means the step could not be appended. Its message is shown and the mode just pushed is
  // popped again.
  if (begun.Point == 0) {
    ctx_.host.ShowMessage(begun.Message);
    ctx_.PopTo(base_);
    ctx_.StatusChanged();
  }
  return begun.Point;
}

// --- Free points ---------------------------------------------------------------------

void PointPlacingController::BeginFreePoint() {
  const i16 point = BeginPointStep(ModeAddFreePoint, "PNEW");
  if (point == 0) return;
  PointObj& p = ctx_.fig.Points[point];
  // The circle mark shows the point is still pending. PlacePendingPoint turns it into a dot.
  p.Shape = ShapeCircle;
  p.Independent = kTrue;
  p.chk = kChkExists;
  p.Color = 7;
  pendingPoint_ = {KindPoint, point};
  ctx_.marks.PendingPoint = pendingPoint_;
  ctx_.PictureChanged();
}

void PointPlacingController::Press(int button, MousePoint at) {
  // Outside the free-point mode, for example during the parent pick of a bound point, the base
  // controller handles the press.
  if (ctx_.Mode() != ModeAddFreePoint) {
    Controller::Press(button, at);
    return;
  }
  // Right or middle presses, or a press with no pending point, are ignored.
  if ((button & ButtonLeft) == 0 || pendingPoint_.Index == 0) return;
  PointObj& p = ctx_.fig.Points[pendingPoint_.Index];
  p.X = at.X;
  p.Y = at.Y;
  PlacePendingPoint();
}

void PointPlacingController::Key(int keyCode) {
  if (ctx_.Mode() == ModeAddFreePoint)
    FreePointKey(keyCode);
  else
    Controller::Key(keyCode);
}

void PointPlacingController::PlacePendingPoint() {
  ctx_.fig.Points[pendingPoint_.Index].Shape = ShapeDot;
  pendingPoint_ = {};
  ctx_.marks.PendingPoint = {};
  ctx_.PopTo(base_);
  ctx_.FigureChanged();
  // Starts the next free point at once, so the command keeps going. It ends only if BeginPointStep
  // fails or Esc cancels.
  BeginFreePoint();
}

void PointPlacingController::FreePointKey(int keyCode) {
  if (pendingPoint_.Index == 0) return;
  PointObj& p = ctx_.fig.Points[pendingPoint_.Index];
  const double step = ctx_.KeyStep();
  switch (keyCode) {
    case KeyEnter: PlacePendingPoint(); return;
    case KeyEscape: CancelFreePoint(); return;
    case KeyLeft: p.X -= step; break;
    case KeyRight: p.X += step; break;
    // Up adds one step to Y and Down subtracts it. With KeyStep 0.5, Up moves the point from Y=2
    // to Y=2.5.
    case KeyUp: p.Y += step; break;
    case vt::KeyDown: p.Y -= step; break;
    // Any other key changes nothing and asks for no redraw.
    default: return;
  }
  ctx_.PictureChanged();
}

void PointPlacingController::CancelFreePoint() {
  // Removes the pending point together with the step that created it, then leaves the mode.
  TakeBackPendingPoint(ctx_.fig, pendingPoint_.Index);
  pendingPoint_ = {};
  ctx_.marks.PendingPoint = {};
  ctx_.PopTo(base_);
  ctx_.StatusChanged();
  ctx_.FigureChanged();
}

// --- A new point on a line or a circle ------------------------------------------

void PointPlacingController::StartBoundPoint(i16 kind) {
  if (kind != BindToLine && kind != BindToCircle) return;
  // With no object of the parent kind, only the message is shown and no mode is entered.
  if (ctx_.fig.ObjCount[kind] <= 0) {
    ctx_.host.ShowMessage(kNoBaseObjectMessage);
    return;
  }
  const i16 point = BeginPointStep(ModeAddBoundPoint, "PBND");
  if (point == 0) return;
  Figure& fig = ctx_.fig;
  // The step just appended sits at StepCount. Its first input gets the parent's kind now and the
  // parent's row after the pick.
  fig.Steps[fig.StepCount].In[1].Kind = kind;
  PointObj& p = fig.Points[point];
  p.Shape = ShapeDot;
  p.Independent = kTrue;
  p.chk = kChkExists;
  p.Color = 7;
  p.BindKind = kind;
  p.BindIndex = 0;
  p.Param = 0;
  // `pickDepth_` has ModeAddBoundPoint on top, so popping to it removes only the pick mode.
  pickDepth_ = ctx_.Depth();
  ctx_.Push(ModeSelectInput);
  ctx_.StatusChanged();
  OfferObjects(ctx_, static_cast<ObjKind>(kind), [] { return PickExclusions{}; });
  ctx_.PictureChanged();
}

void PointPlacingController::PickConfirmed(ObjRef picked, bool) { FinishBoundPoint(picked); }
// A cancelled pick arrives with Index 0, which FinishBoundPoint treats as taking the point back.
void PointPlacingController::PickCancelled(ObjRef kind) { FinishBoundPoint(kind); }

// The line or circle is chosen (Index 0: cancelled, which takes the new
// point and its step back).
void PointPlacingController::FinishBoundPoint(ObjRef parent) {
  ctx_.marks.ShowHighlight = false;
  ctx_.ClearPickStatus();
  Figure& fig = ctx_.fig;
  ConstructionStep& step = fig.Steps[fig.StepCount];
  // Out[1] of the step is the new point that the parent is given to.
  const ObjRef point = step.Out[1];
  if (parent.Index == 0) {
    TakeBackBoundPoint(fig, point);
    ctx_.LeaveCommand(base_);
    return;
  }
  step.In[1].Index = parent.Index;
  fig.Points[point.Index].BindIndex = parent.Index;
  ctx_.marks.AcceptedInputs.clear();
  // The pick mode is popped first and the add mode after it, so positioning starts from the depth
  // the command began at.
  ctx_.PopTo(pickDepth_);
  ctx_.FigureChanged();
  ctx_.StatusChanged();
  ctx_.PopTo(base_);
  positioning_.StartPositioning(point.Index);
}

}  // namespace vt
