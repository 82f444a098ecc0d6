// The locus menu in the session: erasing the traces and choosing the number
// whose sign marks the dragged point's trace.
#include "session/Session.h"

namespace vt {

void Session::ResetLoci() {
  ClearLoci(loci_);
  RedrawAll();
}

// Any number of the figure can be the locus variable; a cancel removes it.
void Session::ChooseLocusVariable() {
  if (!PushMode(ModeSelectLocusNumber)) return;
  UpdateStatus();
  NumberDialogModel model = NumberInputDialog(fig_, {}, settings_.KetaDecimal);
  model.ListOnly = true;
  fig_.LocusVariable = AnsweredNumber(fig_, model, host_.ChooseNumber(model));
  PushMode(kPopMode);
  RedrawAll();
  UpdateStatus();
}

}  // namespace vt
