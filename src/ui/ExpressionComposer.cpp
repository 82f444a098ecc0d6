/*
 * Builds the expression dialog's widgets and passes every click, activation and edit to the
 * ExpressionBuilder it was given, then calls Refresh so the controls match the builder's phase.
 * The builder holds the expression itself; the dialog keeps only its widgets and the finished_
 * flag, which Compose clears before exec and the end button sets from CanFinish. Refresh reads
 * Phase, Rows and Shown after each change. In the Number phase the list and its buttons work, in
 * NewNumber the text line, its reading and its OK button show, and in Operator the operators and
 * the end button work. When the builder refuses a row or a new number, the dialog beeps and
 * refreshes.
 */
#include "ui/ExpressionComposer.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/dialogs/NumberDialog.h"

namespace vt {
namespace {

// Passes the size explicitly, so a string_view that is not null-terminated is read only up to its
// length.
QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Each entry gives the button's object name, its caption and the character handed to AddOperator,
// so "×" and "÷" send '*' and '/'.
struct OperatorButton {
  const char* Name;
  std::string_view Caption;
  char Op;
};
constexpr OperatorButton kOperators[] = {{"cmdOpAdd", "+", '+'},   {"cmdOpMinus", "-", '-'},
                                         {"cmdOpMulti", "×", '*'}, {"cmdOpDiv", "÷", '/'},
                                         {"cmdOpPower", "^", '^'}};

}  // namespace

// With autoDefault off, no button becomes the dialog's default, so Enter is not taken as a click
// on one; Enter in the text line reaches only returnPressed.
QPushButton* ExpressionComposer::Button(std::string_view caption, const char* name) {
  auto* button = new QPushButton(ToQ(caption), this);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

ExpressionComposer::ExpressionComposer(ExpressionBuilder& builder, QWidget* parent)
    : QDialog(parent), builder_(builder) {
  setWindowTitle(ToQ(kExpressionDialogCaption));
  auto* layout = new QVBoxLayout(this);
  auto* instruction = new QLabel(ToQ(kExpressionInstruction), this);
  instruction->setWordWrap(true);
  layout->addWidget(instruction);

  auto* upper = new QHBoxLayout;
  list_ = new QListWidget(this);
  list_->setObjectName("NumList");
  upper->addWidget(list_, 1);
  auto* numberButtons = new QVBoxLayout;
  numberOk_ = Button("左の数値(OK)", "NumSelectOK");
  addNumber_ = Button("新しい数値の追加", "cmdAddNum");
  text_ = new QLineEdit(this);
  text_->setObjectName("Text1");
  reading_ = new QLabel(this);
  reading_->setObjectName("LabelNewNumCheck");
  newNumberOk_ = Button("OK :確認", "cmdNewNumOK");
  // The right-hand column runs from top to bottom in this order, with the stretch below pushing it
  // up.
  for (QWidget* w : std::initializer_list<QWidget*>{numberOk_, addNumber_, text_, reading_, newNumberOk_})
    numberButtons->addWidget(w);
  numberButtons->addStretch();
  upper->addLayout(numberButtons);
  layout->addLayout(upper);

  auto* expressionRow = new QHBoxLayout;
  expressionRow->addWidget(new QLabel(ToQ("式:"), this));
  expression_ = new QLabel(this);
  expression_->setObjectName("LabelExpress");
  expressionRow->addWidget(expression_, 1);
  layout->addLayout(expressionRow);

  auto* lower = new QHBoxLayout;
  for (const OperatorButton& op : kOperators) {
    QPushButton* button = Button(op.Caption, op.Name);
    // The operator character is captured by value, so each button's lambda keeps its own character
    // after the loop moves on.
    connect(button, &QPushButton::clicked, this, [this, c = op.Op] {
      builder_.AddOperator(c);
      Refresh();
    });
    operators_.push_back(button);
    lower->addWidget(button);
  }
  end_ = Button("入力終了", "cmdInputEnd");
  lower->addWidget(end_);
  layout->addLayout(lower);

  auto* bottom = new QHBoxLayout;
  reInput_ = Button("再入力", "cmdReInput");
  QPushButton* cancel = Button("キャンセル", "cmdCancel");
  bottom->addWidget(reInput_);
  bottom->addWidget(cancel);
  layout->addLayout(bottom);

  connect(numberOk_, &QPushButton::clicked, this, [this] { TakeSelectedRow(); });
  connect(list_, &QListWidget::itemActivated, this, [this] { TakeSelectedRow(); });
  // Focus is set only after Refresh has made the text line visible for the NewNumber phase.
  connect(addNumber_, &QPushButton::clicked, this, [this] {
    builder_.StartNewNumber();
    text_->clear();
    Refresh();
    text_->setFocus();
  });
  connect(text_, &QLineEdit::textChanged, this,
          [this](const QString& t) { reading_->setText(ToQ(NumberReadingText(t.toStdString()))); });
  connect(text_, &QLineEdit::returnPressed, this, [this] { TakeNewNumber(); });
  connect(newNumberOk_, &QPushButton::clicked, this, [this] { TakeNewNumber(); });
  connect(reInput_, &QPushButton::clicked, this, [this] {
    builder_.Restart();
    Refresh();
  });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  // When CanFinish is false the dialog stays open and finished_ stays false.
  connect(end_, &QPushButton::clicked, this, [this] {
    finished_ = builder_.CanFinish();
    if (finished_) accept();
  });
  Refresh();
}

// Cancel or closing the window leaves finished_ false, and the result of exec is not used.
// Clearing the flag first means a reused dialog cannot report an earlier finish.
bool ExpressionComposer::Compose() {
  finished_ = false;
  exec();
  return finished_;
}

void ExpressionComposer::TakeSelectedRow() {
  if (!builder_.ChooseRow(list_->currentRow())) QApplication::beep();
  Refresh();
}

void ExpressionComposer::TakeNewNumber() {
  if (!builder_.AddNewNumber(text_->text().toStdString())) QApplication::beep();
  Refresh();
}

// The current row is read before the list may be cleared, so the selection can be restored. For
// example, row 3 of a list that now has two rows falls back to row 0.
void ExpressionComposer::Refresh() {
  const ExpressionPhase phase = builder_.Phase();
  const int selected = list_->currentRow();
  // The items are rebuilt only when their count differs from Rows, which keeps the user's
  // selection while the rows stay the same length.
  if (list_->count() != static_cast<int>(builder_.Rows().size())) {
    list_->clear();
    for (const std::string& row : builder_.Rows()) list_->addItem(ToQ(row));
  }
  const bool numberPhase = phase == ExpressionPhase::Number;
  const bool newNumber = phase == ExpressionPhase::NewNumber;
  const bool operatorPhase = phase == ExpressionPhase::Operator;
  list_->setEnabled(numberPhase);
  if (numberPhase && list_->count() > 0) list_->setCurrentRow(selected >= 0 && selected < list_->count() ? selected : 0);
  numberOk_->setEnabled(numberPhase && list_->count() > 0);
  addNumber_->setEnabled(numberPhase);
  text_->setVisible(newNumber);
  reading_->setVisible(newNumber);
  newNumberOk_->setVisible(newNumber);
  // Re-entry is blocked while a new number is being typed.
  reInput_->setEnabled(!newNumber);
  for (QPushButton* op : operators_) op->setEnabled(operatorPhase);
  end_->setEnabled(operatorPhase);
  expression_->setText(ToQ(builder_.Shown()));
  if (numberPhase) list_->setFocus();
  if (operatorPhase) end_->setFocus();
}

}  // namespace vt
