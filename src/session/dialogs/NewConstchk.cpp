/*
 * Builds the new-figure confirmation once, as a function-local static, and maps a pressed control
 * name back to its answer. The focus starts on Save while Enter presses Cancel.
 */
#include "session/dialogs/NewConstchk.h"

namespace vt {

const DialogModel& NewConstchkDialog() {
  static const DialogModel dialog{
      .Name = kNewConstchk,
      .Caption = "新規作図の確認",
      .Text = "現在の図は失われますが,新しい図を作図しますか。",
      .Buttons = {{"CommandYes", "はい"}, {"CommandSave", "保存しておく"}, {"CommandCancel", "キャンセル"}},
      .FocusControl = "CommandSave",
      .DefaultControl = "CommandCancel",
  };
  return dialog;
}

std::optional<NewConstchkAnswer> NewConstchkAnswerOf(std::string_view control) {
  if (control == "CommandYes") return NewConstchkAnswer::Yes;
  if (control == "CommandSave") return NewConstchkAnswer::Save;
  if (control == "CommandCancel") return NewConstchkAnswer::Cancel;
  return std::nullopt;
}

}  // namespace vt
