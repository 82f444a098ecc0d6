#pragma once
// The description of one of the program's own small dialogs: what the host
// shows. The behaviour behind the buttons lives with the session, which
// receives a button as (dialog name, control name).
#include <string_view>
#include <vector>

namespace vt {

struct DialogButton {
  std::string_view Control;  // "CommandYes"
  std::string_view Caption;  // "はい"
};

struct DialogModel {
  std::string_view Name;     // "NewConstchk"
  std::string_view Caption;  // the window title
  std::string_view Text;
  std::vector<DialogButton> Buttons;  // left to right
  std::string_view FocusControl;      // the button that has the focus when shown
  std::string_view DefaultControl;    // the button Enter presses
};

}  // namespace vt
