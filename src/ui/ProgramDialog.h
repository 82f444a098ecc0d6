#pragma once
// A small modeless dialog built from its model: a text and a row of buttons.
// A button reports its control name; the session decides what it does and
// whether the dialog closes.
#include <QDialog>
#include <functional>

#include "session/dialogs/DialogModel.h"

namespace vt {

class ProgramDialog final : public QDialog {
  Q_OBJECT

 public:
  ProgramDialog(const DialogModel& model, std::function<void(std::string_view control)> onButton,
                QWidget* parent = nullptr);

  // Shows the dialog with the focus on the model's focus button.
  void ShowWithFocus();

 private:
  const DialogModel& model_;
};

}  // namespace vt
