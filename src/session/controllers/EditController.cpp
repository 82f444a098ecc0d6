#include "session/controllers/EditController.h"

#include "numbers/Labels.h"
#include "session/dialogs/AttributeDialog.h"

namespace vt {

// The edit mode says which kind the pick above it is for.
void EditController::StartEdit(ObjKind kind) {
  if (ctx_.fig.ObjCount[kind] <= 0) return;
  const i16 editMode = kind == KindPoint ? ModeEditPoint : kind == KindLine ? ModeEditLine : ModeEditCircle;
  base_ = ctx_.Depth();
  if (!ctx_.Push(editMode)) return;
  pickDepth_ = ctx_.Depth();
  if (!ctx_.Push(ModeSelectEdit)) {
    ctx_.PopTo(base_);
    return;
  }
  editTarget_ = {kind, 0};
  ctx_.FigureChanged();
  OfferObjects(ctx_, kind, [] { return PickExclusions{}; });
  ctx_.StatusChanged();
  ctx_.PictureChanged();
}

void EditController::PickConfirmed(ObjRef picked, bool) {
  ctx_.marks.ShowHighlight = false;
  ctx_.ClearPickStatus();
  ctx_.PopTo(pickDepth_);
  ShowAttributeDialog(picked);
}

void EditController::PickCancelled(ObjRef) {
  ctx_.marks.ShowHighlight = false;
  ctx_.marks.CandidateCircles = false;
  ctx_.ClearPickStatus();
  ctx_.PopTo(base_);
  ctx_.PictureChanged();
}

// Runs the dialog of the picked object; the edit mode stays current while it
// is open and is left when it closes.
void EditController::ShowAttributeDialog(ObjRef picked) {
  editTarget_.Index = picked.Kind == editTarget_.Kind ? picked.Index : 0;
  if (editTarget_.Index != 0) {
    ctx_.StatusChanged();
    AttributeDialog dialog(ctx_.fig, editTarget_);
    if (ctx_.ForDialog().EditAttributes(dialog)) {
      dialog.Store(ctx_.fig);
      // Measurements and lines named after the edited object follow its name.
      BuildLabels(ctx_.fig);
    }
  }
  ctx_.PopTo(base_);
  ctx_.StatusChanged();
  ctx_.FigureChanged();
}

}  // namespace vt
