/*
 * Finds the folders and the browser module that ship with the program. It looks first at paths
 * relative to the executable's folder. It then tries build-time paths, when VT_SOURCE_DIR or
 * VT_BROWSER_MODULE was defined. Each lookup returns an empty string when nothing is found.
 */
#include "ui/DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vt {
namespace {

// Installed: <prefix>/bin/veltragon with <prefix>/share/veltragon/<name>.
// In the build tree the folders are those of the source tree.
QString FindFolder(const QString& name) {
  const QString installed =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/veltragon/") + name);
  // cleanPath removes the "../" part, so the path returned has no relative steps.
  if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
#ifdef VT_SOURCE_DIR
  const QString source = QStringLiteral(VT_SOURCE_DIR "/") + name;
  // The source-tree path is used only when the installed folder is missing.
  if (QFileInfo(source).isDir()) return source;
#endif
  return {};
}

}  // namespace

QString DocumentFolder() { return FindFolder(QStringLiteral("document")); }

QString ExamplesFolder() { return FindFolder(QStringLiteral("examples")); }

QString BrowserModulePath() {
  const QString installed = QDir(QCoreApplication::applicationDirPath())
                                .absoluteFilePath(QStringLiteral("../lib/veltragon/libveltragon_browser.so"));
  // The module must be a regular file; a directory of that name does not count.
  if (QFileInfo(installed).isFile()) return QDir::cleanPath(installed);
#ifdef VT_BROWSER_MODULE
  const QString built = QStringLiteral(VT_BROWSER_MODULE);
  if (QFileInfo(built).isFile()) return built;
#endif
  return {};
}

}  // namespace vt
