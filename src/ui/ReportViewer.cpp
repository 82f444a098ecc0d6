#include "ui/ReportViewer.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vt {

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent, Qt::Window), text_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("TextViewer"));
  setWindowTitle(QStringLiteral("TextViewer"));
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A fixed-width face that also has Japanese glyphs keeps the columns of
  // the report straight; the system's fixed font stands in without it.
  QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
  font.setStyleHint(QFont::Monospace);
  if (!QFontDatabase::hasFamily(font.family())) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  text_->setFont(font);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 6, 0, 0);
  layout->addWidget(text_);
  resize(640, 520);
}

// The read-only text box leaves Esc to its window.
void ReportViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ReportViewer::ShowText(const QString& title, const QString& text) {
  setWindowTitle(title.isEmpty() ? QStringLiteral("TextViewer") : title);
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text_->setPlainText(plain);
  show();
  raise();
}

QString ReportViewer::Text() const { return text_->toPlainText(); }

}  // namespace vt
