#pragma once
// The text viewer of the reports ("TextViewer"): one read-only text box with
// both scroll bars, lines never wrapped, in a fixed-width font. It does not
// block the main window; every report replaces the whole text.
#include <QWidget>

class QPlainTextEdit;

namespace vt {

class ReportViewer final : public QWidget {
  Q_OBJECT

 public:
  explicit ReportViewer(QWidget* parent = nullptr);

  // Replaces the text (CR LF or LF line ends) and the caption (empty:
  // "TextViewer") and shows the window. Esc closes it.
  void ShowText(const QString& title, const QString& text);
  QString Text() const;
  QPlainTextEdit* TextBox() const { return text_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPlainTextEdit* text_;
};

}  // namespace vt
