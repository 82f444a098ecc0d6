#pragma once
// The framing and scale of a printed or exported figure: a small panel (the
// print dialog shows it as a tab of its own) and the dialog that export
// shows once the file is chosen.
#include <QDialog>
#include <QWidget>

#include "ui/FigureExport.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace vt {

struct PictureChoice {
  PictureFit fit = PictureFit::View;
  bool fixedScale = false;  // otherwise fit the page (print) or keep the screen's pixels (export)
  double cmPerUnit = 1;
  ExportSettings Settings() const { return {fit, fixedScale ? cmPerUnit : 0}; }
};

class PictureOptionsPanel final : public QWidget {
  Q_OBJECT

 public:
  // `alwaysScaled`: the output has no other size than a scale (TikZ).
  PictureOptionsPanel(const PictureChoice& choice, bool alwaysScaled, QWidget* parent = nullptr);
  PictureChoice Choice() const;

 private:
  QComboBox* fit_;
  QCheckBox* fixed_;
  QDoubleSpinBox* cm_;
};

class ExportOptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  ExportOptionsDialog(const PictureChoice& choice, bool alwaysScaled, QWidget* parent = nullptr);
  PictureChoice Choice() const { return panel_->Choice(); }

 private:
  PictureOptionsPanel* panel_;
};

}  // namespace vt
