#pragma once
// The dialog "種類の選択" of the binding command over its model: the list of
// binding kinds with OK and Cancel.
#include <QDialog>
#include <optional>

#include "session/dialogs/BindingKindDialog.h"

class QListWidget;

namespace vt {

class BindingKindChooser final : public QDialog {
  Q_OBJECT

 public:
  explicit BindingKindChooser(const BindingKindDialogModel& model, QWidget* parent = nullptr);

  // Runs the dialog; the chosen row, or nullopt when it was cancelled.
  std::optional<int> Ask();

 private:
  QListWidget* list_ = nullptr;
};

}  // namespace vt
