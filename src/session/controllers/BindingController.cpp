#include "session/controllers/BindingController.h"

#include "construct/BindingCandidates.h"
#include "session/controllers/DeformController.h"
#include "session/dialogs/BindingKindDialog.h"

namespace vt {
namespace {

constexpr std::string_view kNoBaseObjectMessage = "元にする対象がありません。キャンセルします。";

bool IsBindTargetKind(int kind) { return kind >= BindToPoint && kind <= BindToCircle; }

}  // namespace

void BindingController::StartBinding() {
  base_ = ctx_.Depth();
  if (!ctx_.Push(ModeBindPoint)) return;
  pickDepth_ = ctx_.Depth();
  if (!ctx_.Push(ModeSelectPointToBind)) {
    ctx_.PopTo(base_);
    return;
  }
  bindingPoint_ = {KindPoint, 0};
  ctx_.FigureChanged();
  // With no point to bind, both modes of the command end at once.
  if (!OfferFreePoints(ctx_)) {
    ctx_.PopTo(base_);
    ctx_.StatusChanged();
  }
}

void BindingController::PickConfirmed(ObjRef picked, bool) { PickDone(picked); }
void BindingController::PickCancelled(ObjRef kind) { PickDone(kind); }

// A pick of the binding command ended (Index 0: cancelled); the mode of the
// pick is popped and the command goes on by the mode below it.
void BindingController::PickDone(ObjRef ref) {
  ctx_.marks.ShowHighlight = false;
  ctx_.marks.CandidateCircles = false;
  ctx_.ClearPickStatus();
  ctx_.PopTo(pickDepth_);
  if (ctx_.Mode() == ModeSelectBindTarget)
    FinishBinding(ref);
  else
    OpenBindingDialog(ref);
}

void BindingController::OpenBindingDialog(ObjRef point) {
  if (point.Kind != KindPoint || point.Index <= 0) {
    EndBindingCommand();
    return;
  }
  bindingPoint_ = point;
  ctx_.StatusChanged();
  ctx_.PictureChanged();
  const std::optional<i16> kind =
      BindingKindOf(ctx_.ForDialog().ChooseBindingKind(BindingKindDialogFor(ctx_.fig.Points[point.Index].BindKind)));
  if (!kind) {
    EndBindingCommand();
    return;
  }
  ChooseBindingKind(*kind);
}

// Leaves the command with the binding as it was.
void BindingController::EndBindingCommand() {
  ctx_.PopTo(base_);
  ctx_.StatusChanged();
  ctx_.FigureChanged();
}

void BindingController::ChooseBindingKind(i16 kind) {
  ctx_.FigureChanged();
  Figure& fig = ctx_.fig;
  if (IsBindTargetKind(kind) && fig.ObjCount[kind] <= 0) {
    ctx_.host.ShowMessage(kNoBaseObjectMessage);
    EndBindingCommand();
    return;
  }
  PointObj& p = fig.Points[bindingPoint_.Index];
  if (kind == BindFree) {
    p.BindKind = BindFree;
    p.BindIndex = 0;
    ctx_.PopTo(base_);
    ctx_.FigureChanged();
    positioning_.StartPositioning(bindingPoint_.Index);
    return;
  }
  // With nothing else of the kind there is nothing to bind to.
  PickState probe;
  StartObjectPick(probe, fig, static_cast<ObjKind>(kind));
  bindingTarget_ = {kind, 0};
  SelectFirstCandidate(probe, DependentsOfPoint());
  if (probe.CurrentCandidate == 0) {
    ctx_.host.ShowMessage(kNoBaseObjectMessage);
    EndBindingCommand();
    return;
  }
  p.BindKind = kind;
  p.BindIndex = 0;
  // The target pick runs over a mode of its own kind, as the status bar and
  // the call history show.
  ctx_.PopTo(base_);
  ctx_.Push(ModeSelectBindTarget);
  pickDepth_ = ctx_.Depth();
  ctx_.Push(ModeSelectBindTarget);
  ctx_.pick = probe;
  ctx_.marks.ShowHighlight = true;
  ctx_.ShowPickStatus();
  ctx_.StatusChanged();
  ctx_.PictureChanged();
}

// The target is chosen, or the choice cancelled, which leaves the point free.
void BindingController::FinishBinding(ObjRef target) {
  PointObj& p = ctx_.fig.Points[bindingPoint_.Index];
  if (target.Index != 0) {
    bindingTarget_.Index = target.Index;
    p.BindIndex = target.Index;
  } else {
    p.BindKind = BindFree;
    p.BindIndex = 0;
  }
  p.Param = 0;
  ctx_.PopTo(base_);
  ctx_.FigureChanged();
  if (p.BindKind != BindToPoint) positioning_.StartPositioning(bindingPoint_.Index);
  ctx_.StatusChanged();
}

PickExclusions BindingController::Exclusions(bool) const {
  return ctx_.Mode() == ModeSelectBindTarget ? DependentsOfPoint() : PickExclusions{};
}

PickExclusions BindingController::DependentsOfPoint() const {
  const DependentFlags dependents = DependentObjects(ctx_.fig, bindingPoint_);
  const auto kind = static_cast<std::size_t>(bindingTarget_.Kind);
  return kind < dependents.size() ? dependents[kind] : PickExclusions{};
}

}  // namespace vt
