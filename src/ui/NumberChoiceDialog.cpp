/*
 * Asks for a number as a modal dialog in two parts: a list of existing rows and a line for typing
 * a new number, with two buttons that switch between them. Answer records the choice together with
 * both the list's current row and the typed text, then ends exec. Ask resets answer_, runs the
 * dialog and returns it, so a close that rejects leaves the default answer. The model decides the
 * opening part, and ListOnly locks the dialog to the list.
 */
#include "ui/NumberChoiceDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {
namespace {

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

NumberChoiceDialog::NumberChoiceDialog(const NumberDialogModel& model, QWidget* parent) : QDialog(parent) {
  setWindowTitle(ToQ(kNumberDialogCaption));
  auto* layout = new QVBoxLayout(this);

  if (!model.Purpose.empty()) {
    auto* purpose = new QLabel(ToQ(model.Purpose), this);
    purpose->setObjectName("Purpose");
    purpose->setWordWrap(true);
    QFont bold = purpose->font();
    bold.setBold(true);
    purpose->setFont(bold);
    layout->addWidget(purpose);
  }

  auto* chooseExisting = new QPushButton(ToQ(kChooseExistingCaption), this);
  chooseExisting->setObjectName("Command1");
  layout->addWidget(chooseExisting);

  listPart_ = new QWidget(this);
  auto* listLayout = new QVBoxLayout(listPart_);
  list_ = new QListWidget(listPart_);
  list_->setObjectName("NumList");
  for (const std::string& row : model.Rows) list_->addItem(ToQ(row));
  listLayout->addWidget(list_);
  auto* listButtons = new QHBoxLayout;
  listOk_ = new QPushButton(ToQ(kOkCaption), listPart_);
  listOk_->setObjectName("Cmd_OK");
  auto* listCancel = new QPushButton(ToQ(kCancelCaption), listPart_);
  listCancel->setObjectName("Cmd_Cancel");
  listButtons->addWidget(listOk_);
  listButtons->addWidget(listCancel);
  listLayout->addLayout(listButtons);
  layout->addWidget(listPart_);

  auto* enterNew = new QPushButton(ToQ(kEnterNewCaption), this);
  enterNew->setObjectName("NewNum");
  layout->addWidget(enterNew);

  newPart_ = new QWidget(this);
  auto* newLayout = new QVBoxLayout(newPart_);
  text_ = new QLineEdit(ToQ(model.InitialText), newPart_);
  text_->setObjectName("Text1");
  newLayout->addWidget(text_);
  auto* readingRow = new QHBoxLayout;
  readingRow->addWidget(new QLabel(ToQ(kReadingCaption), newPart_));
  reading_ = new QLabel(newPart_);
  reading_->setObjectName("Label3");
  readingRow->addWidget(reading_, 1);
  newLayout->addLayout(readingRow);
  auto* newButtons = new QHBoxLayout;
  auto* newOk = new QPushButton(ToQ(kOkCaption), newPart_);
  newOk->setObjectName("NewNumOK");
  auto* newCancel = new QPushButton(ToQ(kCancelCaption), newPart_);
  newCancel->setObjectName("NewNumCancel");
  newButtons->addWidget(newOk);
  newButtons->addWidget(newCancel);
  newLayout->addLayout(newButtons);
  layout->addWidget(newPart_);

  // The reading is filled once now and again on each text change, so it is never blank.
  const auto showReading = [this] { reading_->setText(ToQ(NumberReadingText(text_->text().toStdString()))); };
  showReading();
  connect(text_, &QLineEdit::textChanged, this, showReading);
  connect(text_, &QLineEdit::returnPressed, this, [this] { Answer(NumberDialogAnswer::Choice::NewNumber); });
  connect(newOk, &QPushButton::clicked, this, [this] { Answer(NumberDialogAnswer::Choice::NewNumber); });
  connect(newCancel, &QPushButton::clicked, this, [this] { Answer(NumberDialogAnswer::Choice::Cancel); });
  connect(listOk_, &QPushButton::clicked, this, [this] { Answer(NumberDialogAnswer::Choice::Existing); });
  connect(listCancel, &QPushButton::clicked, this, [this] { Answer(NumberDialogAnswer::Choice::Cancel); });
  // Activating an item (double-click or Enter) answers as if OK had been pressed.
  connect(list_, &QListWidget::itemActivated, this, [this] { Answer(NumberDialogAnswer::Choice::Existing); });
  // OK stays disabled while no row is current.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { listOk_->setEnabled(row >= 0); });
  connect(chooseExisting, &QPushButton::clicked, this, [this] { ShowList(); });
  connect(enterNew, &QPushButton::clicked, this, [this] { ShowNewNumber(); });
  // Closing the window is a cancel.
  connect(this, &QDialog::rejected, this, [this] { answer_ = {}; });

  // With ListOnly both switch buttons are disabled, so only the list part can be used.
  if (model.ListOnly) {
    chooseExisting->setEnabled(false);
    enterNew->setEnabled(false);
    ShowList();
  } else if (model.StartWithNewNumber)
    ShowNewNumber();
  else
    ShowList();
}

NumberDialogAnswer NumberChoiceDialog::Ask() {
  answer_ = {};
  exec();
  return answer_;
}

void NumberChoiceDialog::ShowList() {
  newPart_->hide();
  listPart_->show();
  // The first row is selected when none is, so OK works at once; an empty list leaves OK disabled.
  if (list_->count() > 0 && list_->currentRow() < 0) list_->setCurrentRow(0);
  listOk_->setEnabled(list_->currentRow() >= 0);
  list_->setFocus();
}

void NumberChoiceDialog::ShowNewNumber() {
  listPart_->hide();
  newPart_->show();
  text_->setFocus();
  // Selecting all lets typing replace the initial text.
  text_->selectAll();
}

void NumberChoiceDialog::Answer(NumberDialogAnswer::Choice choice) {
  NumberDialogAnswer answer;
  answer.Chosen = choice;
  // Row and text are both recorded whatever the choice, with Row -1 when no row is current; the
  // caller reads whichever fits Chosen.
  answer.Row = list_->currentRow();
  answer.Text = text_->text().toStdString();
  answer_ = answer;
  // Even a Cancel choice ends with Accepted, so rejected is not emitted and answer_ keeps the
  // Cancel.
  done(Accepted);
}

}  // namespace vt
