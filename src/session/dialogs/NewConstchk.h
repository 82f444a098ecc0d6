#pragma once
// The confirmation before a new figure replaces one that has points. It does
// not block the main window: its buttons arrive later as dialog commands.
#include <optional>
#include <string_view>

#include "session/dialogs/DialogModel.h"

namespace vt {

inline constexpr std::string_view kNewConstchk = "NewConstchk";

enum class NewConstchkAnswer {
  Yes,     // "はい": start a new figure
  Save,    // "保存しておく": closes and runs Save; the figure stays
  Cancel,  // "キャンセル"
};

const DialogModel& NewConstchkDialog();

// The answer a button of the dialog stands for; nullopt for another control.
std::optional<NewConstchkAnswer> NewConstchkAnswerOf(std::string_view control);

}  // namespace vt
