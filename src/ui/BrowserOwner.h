#pragma once
// The meeting point of the main window and the browser window. The browser
// lives in a module of its own that is loaded at its first use, so that the
// program starts without the web engine. The two sides call each other only
// through this header and the meta-object system; the module links the
// toolkit-free core for the figure-link rules and the file reader.
#include <QByteArray>
#include <QString>

class QWidget;

namespace vt {

// What the browser window asks of the main window.
class BrowserOwner {
 public:
  virtual ~BrowserOwner() = default;
  // Loads the bytes of a fetched figure file as Open loads a file, with no
  // file in between, and names the figure `shownName`; false when it was
  // not loaded (the main window has already told the user why). True also
  // when the main window first asks whether to replace an unsaved figure.
  virtual bool LoadFetchedFigure(const QByteArray& bytes, const QString& shownName) = 0;
  // Tells the user why a linked figure file was not loaded.
  virtual void ShowLinkProblem(const QString& message) = 0;
  // Brings the main window to the front and gives it the focus.
  virtual void ActivateMainWindow() = 0;
};

// The module's one exported function: a new browser window (a top-level
// widget, deleted when it is closed) that opens the manual in
// `documentFolder` as its start page.
using CreateBrowserFunction = QWidget* (*)(BrowserOwner* owner, const QString& documentFolder);
inline constexpr char kCreateBrowserSymbol[] = "vtCreateBrowserWindow";

// Invokable members of the browser window (QMetaObject::invokeMethod):
//   showStartPage()          show; the start page on the window's first showing
//   openAddress(QString)     show and navigate to the address
inline constexpr char kShowStartPageMethod[] = "showStartPage";
inline constexpr char kOpenAddressMethod[] = "openAddress";

}  // namespace vt
