#pragma once
// The attribute dialogs of points, lines and circles over their model: the
// name box and the lists from top to bottom, with "設定" and "キャンセル".
// Every change goes straight into the model; the session stores it.
#include <QDialog>

#include "session/dialogs/AttributeDialog.h"

namespace vt {

class AttributeDialogView final : public QDialog {
  Q_OBJECT

 public:
  AttributeDialogView(AttributeDialog& model, QWidget* parent = nullptr);

  // Runs the dialog; true when the user chose "設定" (or Enter in the name).
  bool Edit();

 private:
  AttributeDialog& model_;
};

}  // namespace vt
