#pragma once
// The number dialog "数値の選択" over its model: the list of the figure's
// numbers with OK and Cancel, or a text box for a new number with the reading
// shown beside it. Two buttons switch between both parts.
#include <QDialog>

#include "session/dialogs/NumberDialog.h"

class QListWidget;
class QLineEdit;
class QLabel;
class QPushButton;
class QWidget;

namespace vt {

class NumberChoiceDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit NumberChoiceDialog(const NumberDialogModel& model, QWidget* parent = nullptr);

  // Runs the dialog until the user answers.
  NumberDialogAnswer Ask();

 private:
  void ShowList();
  void ShowNewNumber();
  void Answer(NumberDialogAnswer::Choice choice);

  QListWidget* list_ = nullptr;
  QPushButton* listOk_ = nullptr;
  QWidget* listPart_ = nullptr;
  QWidget* newPart_ = nullptr;
  QLineEdit* text_ = nullptr;
  QLabel* reading_ = nullptr;
  NumberDialogAnswer answer_;
};

}  // namespace vt
