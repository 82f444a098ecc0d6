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
  bool fixedScale = false;  // otherwise fit the page (print), keep the screen's pixels
                            // (PNG, SVG, PDF) or fit the text of an A4 page (TikZ)
  double cmPerUnit = 1;
  bool whiteBackground = false;
  bool numberList = true;
  ExportSettings Settings() const { return {fit, fixedScale ? cmPerUnit : 0}; }
  PictureLook Look() const { return {whiteBackground, numberList}; }
};

// What the picture is for: the panel says what "no fixed scale" means.
enum class PictureOutput { Print, Image, Tikz };

class PictureOptionsPanel final : public QWidget {
  Q_OBJECT

 public:
  PictureOptionsPanel(const PictureChoice& choice, PictureOutput output, QWidget* parent = nullptr);
  PictureChoice Choice() const;

 private:
  QComboBox* fit_;
  QCheckBox* fixed_;
  QDoubleSpinBox* cm_;
  QCheckBox* white_;
  QCheckBox* list_;
};

class ExportOptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  ExportOptionsDialog(const PictureChoice& choice, PictureOutput output, QWidget* parent = nullptr);
  PictureChoice Choice() const { return panel_->Choice(); }

 private:
  PictureOptionsPanel* panel_;
};

}  // namespace vt
