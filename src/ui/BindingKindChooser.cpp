/*
 * Shows a modal list of binding kinds taken from a BindingKindDialogModel, with OK and Cancel. Ask
 * runs the dialog and turns the result into the chosen row index, or nothing.
 */
#include "ui/BindingKindChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {
namespace {

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

BindingKindChooser::BindingKindChooser(const BindingKindDialogModel& model, QWidget* parent) : QDialog(parent) {
  setObjectName(ToQ(kBindingKindDialog));
  setWindowTitle(ToQ(model.Caption));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(ToQ(model.Text), this));
  list_ = new QListWidget(this);
  list_->setObjectName("ListKind");
  for (std::string_view item : model.Items) list_->addItem(ToQ(item));
  // The model's Selected row starts as the current row, and focus goes to the list so the arrow
  // keys move through it.
  list_->setCurrentRow(model.Selected);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(ToQ(model.OkCaption), this);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(ToQ(model.CancelCaption), this);
  cancel->setObjectName("CmdCancel");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Double-clicking or pressing Enter on an item accepts the dialog just as OK does.
  connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
  list_->setFocus();
}

std::optional<int> BindingKindChooser::Ask() {
  // Accepting with no current row (row -1) counts as a cancel.
  if (exec() != Accepted || list_->currentRow() < 0) return std::nullopt;
  return list_->currentRow();
}

}  // namespace vt
