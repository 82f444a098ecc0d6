/*
 * Maps a point's current binding kind to the dialog row selected when it opens, and maps the
 * host's answer back to a BindKind value.
 */
#include "session/dialogs/BindingKindDialog.h"

namespace vt {

BindingKindDialogModel BindingKindDialogFor(i16 currentKind) {
  BindingKindDialogModel model;
  if (currentKind >= 0 && currentKind < static_cast<int>(model.Items.size())) model.Selected = currentKind;
  return model;
}

std::optional<i16> BindingKindOf(std::optional<int> answer) {
  // Rows BindFree to BindToCircle stand for those kinds directly. An answer of 2 gives 2, while 4
  // or no answer gives nullopt.
  if (!answer || *answer < BindFree || *answer > BindToCircle) return std::nullopt;
  return static_cast<i16>(*answer);
}

}  // namespace vt
