// Point binding in the session: a new point taken on a line or a circle and
// placed by dragging it along, and the command that binds an existing free
// point to a point, line or circle, or frees it.
#include "construct/BindingCandidates.h"
#include "model/FigureEdit.h"
#include "session/Session.h"

namespace vt {
namespace {

constexpr std::string_view kNoBaseObjectMessage = "元にする対象がありません。キャンセルします。";

bool IsBindTargetKind(int kind) { return kind >= BindToPoint && kind <= BindToCircle; }

}  // namespace

// --- A new point on a line or a circle ------------------------------------------

void Session::StartBoundPoint(i16 kind) {
  if (!IsBindTargetKind(kind) || kind == BindToPoint) return;
  if (fig_.ObjCount[kind] <= 0) {
    host_.ShowMessage(kNoBaseObjectMessage);
    return;
  }
  const i16 point = BeginPointStep(ModeAddBoundPoint, "PBND");
  if (point == 0) return;
  fig_.Steps[fig_.StepCount].In[1].Kind = kind;
  PointObj& p = fig_.Points[point];
  p.Shape = ShapeDot;
  p.Independent = kTrue;
  p.chk = kChkExists;
  p.Color = 7;
  p.BindKind = kind;
  p.BindIndex = 0;
  p.Param = 0;
  pickLineKind_ = -1;
  PushMode(ModeSelectInput);
  UpdateStatus();
  AskFirstInput();
}

// The line or circle is chosen (Index 0: cancelled, which takes the new
// point and its step back).
void Session::FinishBoundPoint(ObjRef ref) {
  ConstructionStep& step = fig_.Steps[fig_.StepCount];
  const ObjRef point = step.Out[1];
  if (ref.Index == 0) {
    if (point.Kind == KindPoint && point.Index > 0) {
      // The row must not stay a draggable or bound point.
      ClearObject(fig_, point);
      PointObj& p = fig_.Points[point.Index];
      p.Independent = 0;
      p.Shape = ShapeDot;
      p.BindIndex = 0;
      --fig_.ObjCount[KindPoint];
    }
    GiveUpLastStep();
    EndCommand();
    return;
  }
  step.In[1].Index = ref.Index;
  fig_.Points[point.Index].BindIndex = ref.Index;
  pickMarks_.AcceptedInputs.clear();
  PushMode(kPopMode);
  RedrawAll();
  UpdateStatus();
  PushMode(kPopMode);
  StartPositioning(point.Index);
}

// The point follows the mouse (along its line or circle) until Enter, Esc or
// the right button.
void Session::StartPositioning(i16 point) {
  deform_.MovingPoint = point;
  deform_.FirstStepPending = true;
  PushMode(ModeSetPointPosition);
  UpdateStatus();
}

// --- Changing the binding of a point -----------------------------------------------

void Session::StartBinding() {
  if (!PushMode(ModeBindPoint)) return;
  if (!PushMode(ModeSelectPointToBind)) {
    PushMode(kPopMode);
    return;
  }
  bindingPoint_ = {KindPoint, 0};
  RedrawAll();
  // With no point to bind, both modes of the command end at once.
  StartFreePointChoice(2);
}

// A pick of the binding command ended (Index 0: cancelled); the mode of the
// pick is popped and the command goes on by the mode below it.
void Session::BindingPickDone(ObjRef ref) {
  pickMarks_.ShowHighlight = false;
  pickMarks_.CandidateCircles = false;
  host_.SetStatusPanel(4, "");
  PushMode(kPopMode);
  if (CurrentMode(modes_) == ModeSelectBindTarget)
    FinishBinding(ref);
  else
    OpenBindingDialog(ref);
}

void Session::OpenBindingDialog(ObjRef point) {
  if (point.Kind != KindPoint || point.Index <= 0) {
    EndBindingCommand();
    return;
  }
  bindingPoint_ = point;
  UpdateStatus();
  Repaint();
  const std::optional<i16> kind =
      BindingKindOf(host_.ChooseBindingKind(BindingKindDialogFor(fig_.Points[point.Index].BindKind)));
  if (!kind) {
    EndBindingCommand();
    return;
  }
  ChooseBindingKind(*kind);
}

// Leaves mode 51 with the binding as it was.
void Session::EndBindingCommand() {
  PushMode(kPopMode);
  UpdateStatus();
  RedrawAll();
}

void Session::ChooseBindingKind(i16 kind) {
  RedrawAll();
  if (IsBindTargetKind(kind) && fig_.ObjCount[kind] <= 0) {
    host_.ShowMessage(kNoBaseObjectMessage);
    EndBindingCommand();
    return;
  }
  PointObj& p = fig_.Points[bindingPoint_.Index];
  if (kind == BindFree) {
    p.BindKind = BindFree;
    p.BindIndex = 0;
    PushMode(kPopMode);
    RedrawAll();
    StartPositioning(bindingPoint_.Index);
    return;
  }
  // The point itself and what is built from it cannot carry it; with nothing
  // else of the kind there is nothing to bind to.
  PickState probe;
  StartObjectPick(probe, fig_, static_cast<ObjKind>(kind));
  bindingTarget_ = {kind, 0};
  SelectFirstCandidate(probe, BindingExclusions());
  if (probe.CurrentCandidate == 0) {
    host_.ShowMessage(kNoBaseObjectMessage);
    EndBindingCommand();
    return;
  }
  p.BindKind = kind;
  p.BindIndex = 0;
  PushMode(kPopMode);
  PushMode(ModeSelectBindTarget);
  PushMode(ModeSelectBindTarget);
  pick_ = probe;
  pickMarks_.ShowHighlight = true;
  ShowPickStatus();
  UpdateStatus();
  Repaint();
}

// The target is chosen, or the choice cancelled, which leaves the point free.
void Session::FinishBinding(ObjRef target) {
  PointObj& p = fig_.Points[bindingPoint_.Index];
  if (target.Index != 0) {
    bindingTarget_.Index = target.Index;
    p.BindIndex = target.Index;
  } else {
    p.BindKind = BindFree;
    p.BindIndex = 0;
  }
  p.Param = 0;
  PushMode(kPopMode);
  RedrawAll();
  if (p.BindKind != BindToPoint) StartPositioning(bindingPoint_.Index);
  UpdateStatus();
}

PickExclusions Session::BindingExclusions() const {
  const DependentFlags dependents = DependentObjects(fig_, bindingPoint_);
  const auto kind = static_cast<std::size_t>(bindingTarget_.Kind);
  return kind < dependents.size() ? dependents[kind] : PickExclusions{};
}

}  // namespace vt
