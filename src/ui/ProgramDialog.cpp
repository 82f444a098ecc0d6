/*
 * Turns a DialogModel into a modeless window: a question icon when there is more than one button,
 * the wrapped text, and a right-aligned row of buttons each named after its control. A click only
 * calls onButton with that control name and leaves the dialog open. model_ is a reference, so the
 * model must outlive the dialog.
 */
#include "ui/ProgramDialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vt {
namespace {

// The explicit length lets a view without a terminating null convert correctly.
QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

ProgramDialog::ProgramDialog(const DialogModel& model, std::function<void(std::string_view)> onButton,
                             QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(ToQ(model.Name));
  setWindowTitle(ToQ(model.Caption));
  setModal(false);

  auto* layout = new QVBoxLayout(this);
  auto* textRow = new QHBoxLayout;
  // A dialog with a choice of answers asks a question, and shows it as a
  // message box does.
  if (model.Buttons.size() > 1) {
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("QuestionIcon"));
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);
    textRow->addWidget(icon);
  }
  auto* text = new QLabel(ToQ(model.Text), this);
  text->setWordWrap(true);
  // A question of one short line stays on one line.
  text->setMinimumWidth(std::min(text->fontMetrics().horizontalAdvance(text->text()) + 8, 480));
  textRow->addWidget(text, 1);
  layout->addLayout(textRow);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (const DialogButton& b : model.Buttons) {
    auto* button = new QPushButton(ToQ(b.Caption), this);
    button->setObjectName(ToQ(b.Control));
    button->setDefault(b.Control == model.DefaultControl);
    // Without auto-default, focus moving between buttons does not change which one Enter presses.
    button->setAutoDefault(false);
    // A view into the model's button, captured by value, so the model must still exist when the
    // button is clicked.
    const std::string_view control = b.Control;
    connect(button, &QPushButton::clicked, this, [onButton, control] { onButton(control); });
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
}

void ProgramDialog::ShowWithFocus() {
  show();
  raise();
  activateWindow();
  // Finds the button by the object name given to it above; when no button has that name, focus
  // stays where it is.
  if (auto* focus = findChild<QPushButton*>(ToQ(model_.FocusControl))) focus->setFocus();
}

}  // namespace vt
