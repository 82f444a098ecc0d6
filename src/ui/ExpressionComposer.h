#pragma once
// The expression dialog "数式の入力" over an ExpressionBuilder: the list of
// numbers with "左の数値(OK)" and "新しい数値の追加" above, the operators and
// "入力終了" below, and the expression as built so far. Only the controls the
// builder's phase allows are enabled.
#include <QDialog>

#include "session/dialogs/ExpressionDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vt {

class ExpressionComposer final : public QDialog {
  Q_OBJECT

 public:
  ExpressionComposer(ExpressionBuilder& builder, QWidget* parent = nullptr);

  // Runs the dialog; true when the expression was finished.
  bool Compose();

 private:
  QPushButton* Button(std::string_view caption, const char* name);
  void Refresh();
  void TakeSelectedRow();
  void TakeNewNumber();

  ExpressionBuilder& builder_;
  bool finished_ = false;
  QListWidget* list_ = nullptr;
  QPushButton* numberOk_ = nullptr;
  QPushButton* addNumber_ = nullptr;
  QLineEdit* text_ = nullptr;
  QLabel* reading_ = nullptr;
  QPushButton* newNumberOk_ = nullptr;
  QPushButton* reInput_ = nullptr;
  QLabel* expression_ = nullptr;
  std::vector<QPushButton*> operators_;
  QPushButton* end_ = nullptr;
};

}  // namespace vt
