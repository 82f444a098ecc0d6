#pragma once
// The program's open and save dialogs. They list folders by name and type
// only: no file they show is ever opened or read, so a device, a pipe or a
// kernel file (whose read may wait for ever) in the listed folder cannot
// stop the window. Every file dialog of the program is made here.
#include <QAbstractFileIconProvider>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace vt {

// Icons and type names from the file's name and kind alone. The standard
// provider asks the MIME database, which reads a file's first bytes when
// its name says nothing.
class NameOnlyIconProvider final : public QAbstractFileIconProvider {
 public:
  NameOnlyIconProvider();
  QIcon icon(IconType type) const override;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
};

struct FileDialogSetup {
  QString title;
  QString folder;          // where the dialog starts; empty: the working folder
  QString fileName;        // save: the name filled in
  QStringList filters;     // "QX4形式 (*.qx4)"
  QString selectedFilter;  // one of `filters`, or empty
  bool save = false;       // a save dialog (else an open dialog)
  bool mustExist = false;  // open: only an existing file can be chosen
  bool confirmOverwrite = false;  // save: ask before replacing a file
};

// Makes `dialog` the program's own (not the platform's, whose listing we
// cannot control) with the name-only icons and types. Call it before the
// dialog is given a folder.
void SetUpNameOnlyListing(QFileDialog& dialog);

// Builds the dialog for `setup`, ready to be shown; the caller owns it.
QFileDialog* MakeFileDialog(QWidget* parent, const FileDialogSetup& setup);

// Shows the dialog for `setup` and waits for the answer: the chosen path,
// or an empty text when it was cancelled. `chosenFilter`, when given,
// receives the index in `setup.filters` of the filter chosen with it (-1 if
// none).
QString AskForFile(QWidget* parent, const FileDialogSetup& setup, int* chosenFilter = nullptr);

}  // namespace vt
