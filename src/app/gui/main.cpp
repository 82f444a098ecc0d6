// veltragon: the main window. The figure file named on the command line, if
// any, is loaded once the window has its size.
#include <QApplication>
#include <QStringList>

#include "session/Session.h"
#include "session/recovery/RecoveryKeeper.h"
#include "ui/MainWindow.h"
#include "ui/QtJapanese.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("veltragon"));
  QApplication::setApplicationVersion(QString::fromStdString(vt::VersionText()));
  // Without the translation installed Qt's own buttons stay in English;
  // the program still works.
  vt::InstallQtJapanese(app);

  vt::MainWindow window;
  window.KeepRecoveryIn(vt::RecoveryFolderFromEnvironment());
  window.show();
  // The rest of the command line is the figure file's name, which may hold
  // blanks and may be quoted.
  window.Start(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
  return QApplication::exec();
}
