// Qt's own texts (file dialogs, questions, input boxes) come in Japanese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include "ui/QtJapanese.h"

namespace vt {
namespace {

TEST(QtJapanese, StandardDialogTextsAreTranslated) {
  const QLocale before;
  ASSERT_TRUE(InstallQtJapanese(*qApp)) << "qtbase_ja.qm missing: install qt6-translations-l10n";
  struct Text {
    const char* context;
    const char* source;
  } texts[] = {
      {"QFileDialog", "File &name:"},
      {"QFileDialog", "Look in:"},
      {"QFileDialog", "%1 already exists.\nDo you want to replace it?"},
      {"QPlatformTheme", "Cancel"},  // "OK" is "OK" in Japanese too
      {"QPlatformTheme", "Save"},
  };
  for (const Text& text : texts) {
    const QString translated = QCoreApplication::translate(text.context, text.source);
    EXPECT_NE(translated, QString::fromUtf8(text.source)) << text.context << " " << text.source;
  }
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);

  // The other tests see Qt as it was.
  for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace vt
