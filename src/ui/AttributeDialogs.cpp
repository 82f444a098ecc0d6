/*
 * Builds a Qt dialog over an AttributeDialog model. It shows a name field, one combo box for each
 * visible combo in the model, and OK and Cancel buttons. Each user edit is passed to the model at
 * once through the connected signals, so the dialog itself keeps no values. Edit runs the dialog
 * modally and reports whether it was accepted.
 */
#include "ui/AttributeDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {
namespace {

// Converts UTF-8 text to a QString using the explicit length, so the view needs no terminating
// null.
QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// A small fixed window without a close box: it ends by its two buttons only.
AttributeDialogView::AttributeDialogView(AttributeDialog& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
  setObjectName(ToQ(model.Name()));
  setWindowTitle(ToQ(model.Caption()));
  auto* layout = new QVBoxLayout(this);
  // SetFixedSize keeps the window at the layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  auto* name = new QLineEdit(ToQ(model.NameText()), this);
  name->setObjectName("TextName");
  name->setMaxLength(kAttributeNameInputChars);
  form->addRow(ToQ(kAttributeNameLabel), name);
  // textEdited fires only for the user's typing, not for text set from code.
  connect(name, &QLineEdit::textEdited, this, [this](const QString& text) { model_.SetNameText(text.toStdString()); });

  // Hidden combos get no widget at all, so the rows show only the visible lists in model order.
  for (const AttributeCombo& combo : model.Combos()) {
    if (!combo.Visible) continue;
    auto* box = new QComboBox(this);
    box->setObjectName(ToQ(combo.Control));
    for (std::string_view entry : combo.Entries) box->addItem(ToQ(entry));
    box->setCurrentIndex(combo.Selected);
    form->addRow(ToQ(combo.Label), box);
    // The control name is captured by value because the combo may not outlive the loop. activated
    // fires only on the user's choice.
    connect(box, &QComboBox::activated, this,
            [this, control = combo.Control](int position) { model_.Select(control, position); });
  }

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(ToQ(kAttributeOkCaption), this);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(ToQ(kAttributeCancelCaption), this);
  cancel->setObjectName("CommandCancel");
  // With Cancel not auto-default, Enter in the dialog presses OK.
  cancel->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(name, &QLineEdit::returnPressed, this, &QDialog::accept);
  name->setFocus();
}

// Returns true only when accept ended the dialog, through OK or through Enter in the name.
bool AttributeDialogView::Edit() { return exec() == Accepted; }

}  // namespace vt
