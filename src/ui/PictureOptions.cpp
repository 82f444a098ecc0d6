/*
 * Builds the framing and scale panel from a PictureChoice, presetting each widget from its fields.
 * Choice() reads the widgets back into a fresh PictureChoice, so a caller gets the user's edits
 * only by calling it after the user is done. ExportOptionsDialog places one panel above OK and
 * Cancel buttons and forwards Choice() to it.
 */
#include "ui/PictureOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {

namespace {

// The note shown under the scale row, saying what an unchecked fixed scale means for this output;
// a value outside the three cases gets an empty note.
QString WithoutScale(PictureOutput output) {
  switch (output) {
    case PictureOutput::Print: return QStringLiteral("チェックなし: 用紙に合わせる");
    case PictureOutput::Image: return QStringLiteral("チェックなし: 画面の画素のまま");
    case PictureOutput::Tikz: return QStringLiteral("チェックなし: A4 の本文の幅 (12 cm) に合わせる");
  }
  return {};
}

}  // namespace

PictureOptionsPanel::PictureOptionsPanel(const PictureChoice& choice, PictureOutput output, QWidget* parent)
    : QWidget(parent), fit_(new QComboBox(this)), fixed_(new QCheckBox(QStringLiteral("実寸 (1 単位 ="), this)),
      cm_(new QDoubleSpinBox(this)), white_(new QCheckBox(QStringLiteral("白い背景 (名前は黒)"), this)),
      list_(new QCheckBox(QStringLiteral("数値の一覧を入れる (図全体では図の下に置く)"), this)) {
  setWindowTitle(QStringLiteral("範囲と縮尺"));
  fit_->setObjectName(QStringLiteral("fit"));
  fit_->addItem(QStringLiteral("表示中の範囲"));
  fit_->addItem(QStringLiteral("図全体"));
  // Index 1 stands for Figure and any other index for View; Choice() maps it back the same way, so
  // the order of the two addItem calls must stay as it is.
  fit_->setCurrentIndex(choice.fit == PictureFit::Figure ? 1 : 0);

  fixed_->setObjectName(QStringLiteral("fixedScale"));
  fixed_->setChecked(choice.fixedScale);
  cm_->setObjectName(QStringLiteral("cmPerUnit"));
  cm_->setDecimals(2);
  // The range is 0.1 to kMaxCmPerUnit, so a stored cmPerUnit outside it is clamped when set; a
  // scale of 0 reaches ExportSettings only through an unchecked fixedScale.
  cm_->setRange(0.1, kMaxCmPerUnit);
  cm_->setSingleStep(0.5);
  cm_->setValue(choice.cmPerUnit);
  // Sets the starting state here, since the toggled signal only follows later changes.
  cm_->setEnabled(fixed_->isChecked());
  connect(fixed_, &QCheckBox::toggled, cm_, &QWidget::setEnabled);

  auto* scale = new QHBoxLayout;
  scale->addWidget(fixed_);
  scale->addWidget(cm_);
  scale->addWidget(new QLabel(QStringLiteral("cm)"), this));
  scale->addStretch();
  white_->setObjectName(QStringLiteral("whiteBackground"));
  white_->setChecked(choice.whiteBackground);
  // TikZ draws on the page itself: it has no background of its own.
  white_->setVisible(output != PictureOutput::Tikz);
  list_->setObjectName(QStringLiteral("numberList"));
  list_->setChecked(choice.numberList);

  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("範囲"), fit_);
  form->addRow(QStringLiteral("縮尺"), scale);
  // An unlabelled row, so the note lines up under the scale controls.
  form->addRow(QString(), new QLabel(WithoutScale(output), this));
  form->addRow(QStringLiteral("見た目"), white_);
  form->addRow(QString(), list_);
}

PictureChoice PictureOptionsPanel::Choice() const {
  PictureChoice choice;
  choice.fit = fit_->currentIndex() == 1 ? PictureFit::Figure : PictureFit::View;
  choice.fixedScale = fixed_->isChecked();
  // Read even when fixedScale is off; Settings() then passes 0 in its place.
  choice.cmPerUnit = cm_->value();
  choice.whiteBackground = white_->isChecked();
  choice.numberList = list_->isChecked();
  return choice;
}

ExportOptionsDialog::ExportOptionsDialog(const PictureChoice& choice, PictureOutput output, QWidget* parent)
    : QDialog(parent), panel_(new PictureOptionsPanel(choice, output, this)) {
  setWindowTitle(QStringLiteral("エクスポートの設定"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Only Cancel is relabelled; OK keeps the style's own text.
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel_);
  layout->addWidget(buttons);
}

}  // namespace vt
