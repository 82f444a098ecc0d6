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

PictureOptionsPanel::PictureOptionsPanel(const PictureChoice& choice, bool alwaysScaled, QWidget* parent)
    : QWidget(parent), fit_(new QComboBox(this)), fixed_(new QCheckBox(QStringLiteral("実寸 (1 単位 ="), this)),
      cm_(new QDoubleSpinBox(this)) {
  setWindowTitle(QStringLiteral("範囲と縮尺"));
  fit_->setObjectName(QStringLiteral("fit"));
  fit_->addItem(QStringLiteral("表示中の範囲"));
  fit_->addItem(QStringLiteral("図全体"));
  fit_->setCurrentIndex(choice.fit == PictureFit::Figure ? 1 : 0);

  fixed_->setObjectName(QStringLiteral("fixedScale"));
  fixed_->setChecked(choice.fixedScale || alwaysScaled);
  fixed_->setEnabled(!alwaysScaled);
  cm_->setObjectName(QStringLiteral("cmPerUnit"));
  cm_->setDecimals(2);
  cm_->setRange(0.1, kMaxCmPerUnit);
  cm_->setSingleStep(0.5);
  cm_->setValue(choice.cmPerUnit);
  cm_->setEnabled(fixed_->isChecked());
  connect(fixed_, &QCheckBox::toggled, cm_, &QWidget::setEnabled);

  auto* scale = new QHBoxLayout;
  scale->addWidget(fixed_);
  scale->addWidget(cm_);
  scale->addWidget(new QLabel(QStringLiteral("cm)"), this));
  scale->addStretch();
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("範囲"), fit_);
  form->addRow(QStringLiteral("縮尺"), scale);
}

PictureChoice PictureOptionsPanel::Choice() const {
  return {fit_->currentIndex() == 1 ? PictureFit::Figure : PictureFit::View, fixed_->isChecked(), cm_->value()};
}

ExportOptionsDialog::ExportOptionsDialog(const PictureChoice& choice, bool alwaysScaled, QWidget* parent)
    : QDialog(parent), panel_(new PictureOptionsPanel(choice, alwaysScaled, this)) {
  setWindowTitle(QStringLiteral("エクスポートの設定"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel_);
  layout->addWidget(buttons);
}

}  // namespace vt
