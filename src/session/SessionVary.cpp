// Varying a number in the session: the free number is chosen in the number
// dialog, then the Up and Down keys and left presses change it by DeltaVar.
#include "deform/VaryNumber.h"
#include "session/Session.h"

namespace vt {

void Session::StartVaryNumber() {
  deform_.FirstStepPending = true;
  if (!PushMode(ModeNumberChange)) return;
  if (!PushMode(ModeChooseNumberToVary)) {
    PushMode(kPopMode);
    return;
  }
  UpdateStatus();
  const NumberDialogModel model = IndependentNumberDialog(fig_, settings_.KetaDecimal);
  const i16 number = AnsweredNumber(fig_, model, host_.ChooseNumber(model));
  // A cancelled choice leaves mode 22 with nothing to vary until Esc.
  deform_.VariedNumber = number != 0 ? ObjRef{KindNumber, number} : ObjRef{};
  PushMode(kPopMode);
  UpdateStatus();
  RedrawAll();
}

void Session::StepVariable(int keyCode) {
  if (deform_.VariedNumber.Index == 0) {
    RedrawAll();
    return;
  }
  const double delta = settings_.DeltaVar;
  DeformStep([&](const StepPainter& paint) { vt::StepVariable(fig_, deform_, notify_, keyCode, delta, paint); });
}

}  // namespace vt
