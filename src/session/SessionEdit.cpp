// The edit commands of the session: pick a point, line or circle and change
// its attributes in its dialog.
#include "numbers/Labels.h"
#include "session/AttributeDialog.h"
#include "session/Session.h"

namespace vt {

// The edit mode says which kind the pick below it is for; the pick pops
// mode 40 and hands its object to ShowAttributeDialog.
void Session::StartEdit(ObjKind kind) {
  if (fig_.ObjCount[kind] <= 0) return;
  const i16 editMode = kind == KindPoint ? ModeEditPoint : kind == KindLine ? ModeEditLine : ModeEditCircle;
  if (!PushMode(editMode)) return;
  if (!PushMode(ModeSelectEdit)) {
    PushMode(kPopMode);
    return;
  }
  editTarget_ = {kind, 0};
  RedrawAll();
  StartObjectPick(pick_, fig_, kind);
  SelectFirstCandidate(pick_, {});
  pickMarks_.ShowHighlight = true;
  ShowPickStatus();
  UpdateStatus();
  Repaint();
}

// Runs the dialog of the picked object; the edit mode stays current while it
// is open and is left when it closes.
void Session::ShowAttributeDialog(ObjRef picked) {
  editTarget_.Index = picked.Kind == editTarget_.Kind ? picked.Index : 0;
  if (editTarget_.Index != 0) {
    UpdateStatus();
    AttributeDialog dialog(fig_, editTarget_);
    if (host_.EditAttributes(dialog)) {
      dialog.Store(fig_);
      // Measurements and lines named after the edited object follow its name.
      BuildLabels(fig_);
    }
  }
  PushMode(kPopMode);
  UpdateStatus();
  RedrawAll();
}

}  // namespace vt
