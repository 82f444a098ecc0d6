// The browser module's entry point, looked up by name when the main window
// first needs the browser.
#include "ui/BrowserOwner.h"
#include "ui/browser/BrowserWindow.h"

extern "C" Q_DECL_EXPORT QWidget* vtCreateBrowserWindow(vt::BrowserOwner* owner, const QString& documentFolder) {
  return new vt::BrowserWindow(*owner, documentFolder);
}
