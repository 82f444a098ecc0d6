#pragma once
// What only a window system can do for the session: message and input boxes,
// the standard file and colour dialogs, the beep, caption and status panels,
// menu enabling and check marks, the program's own dialogs and windows,
// printing, and the retained picture of the drawing area. The Qt main window
// implements it; tests use a scripted host that answers from queues.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/dialogs/AttributeDialog.h"
#include "session/dialogs/BindingKindDialog.h"
#include "session/dialogs/DialogModel.h"
#include "session/dialogs/ExpressionDialog.h"
#include "session/dialogs/NumberDialog.h"
#include "view/Canvas.h"
#include "view/FigureFrame.h"

namespace vt {

// One entry of a file dialog's filter list: "QX4形式 (*.qx4)" with "*.qx4".
struct FileFilter {
  std::string Description;
  std::string Pattern;  // one or more patterns separated by ";"
};

struct FileDialogRequest {
  std::string Title;
  std::vector<FileFilter> Filters;
  int SelectedFilter = 0;       // index into Filters
  bool MustExist = false;       // open: the folder and the file must exist
  bool ConfirmOverwrite = false;  // save: ask before replacing a file
  std::string SuggestedName = {};  // save: the file name filled in (may be empty)
};

// A name chosen in a save dialog and the filter that was selected with it.
struct SaveChoice {
  std::string Path;
  int Filter = 0;  // index into the request's Filters
};

enum class PrintOutcome { Printed, Cancelled, Failed };

class Host {
 public:

  virtual ~Host() = default;

  // A message box with an OK button; returns when it is closed.
  virtual void ShowMessage(std::string_view text) = 0;
  // An input box; nullopt when it was cancelled.
  virtual std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                              std::string_view defaultAnswer) = 0;
  // The standard file dialogs; nullopt when cancelled.
  virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) = 0;
  // The save dialog that also says which filter was selected; a host that
  // cannot tell reports the one the request selects.
  virtual std::optional<SaveChoice> SaveFileDialogWithFilter(const FileDialogRequest& request) {
    std::optional<std::string> path = SaveFileDialog(request);
    if (!path) return std::nullopt;
    return SaveChoice{std::move(*path), request.SelectedFilter};
  }
  // The standard colour dialog opened on `initial`; nullopt when cancelled.
  virtual std::optional<Rgb> ChooseColor(Rgb initial) = 0;
  virtual void Beep() = 0;
  // The number dialog "数値の選択" for a number input of a construction;
  // returns the user's answer.
  virtual NumberDialogAnswer ChooseNumber(const NumberDialogModel& model) = 0;
  // The expression dialog "数式の入力" working on `builder`; true when the
  // user finished the expression, false when it was cancelled.
  virtual bool ComposeExpression(ExpressionBuilder& builder) = 0;
  // The dialog "種類の選択" of the binding command; the chosen list row, or
  // nullopt when it was cancelled.
  virtual std::optional<int> ChooseBindingKind(const BindingKindDialogModel& model) = 0;

  virtual void SetCaption(std::string_view caption) = 0;
  // Panels 1..4 of the status bar.
  virtual void SetStatusPanel(int panel, std::string_view text) = 0;
  // The hint at the right of the status bar: what the command in progress
  // asks for next ("点 2/3"); empty when no command waits for an input.
  virtual void SetHint(std::string_view /*text*/) {}
  // A short notice that asks for no answer, shown for a moment over the
  // figure without blocking.
  virtual void ShowNotice(std::string_view /*text*/) {}
  // Menus and items by control name ("mnuFile", "mnuOAxis").
  virtual void SetMenuEnabled(std::string_view control, bool enabled) = 0;
  virtual void SetMenuChecked(std::string_view control, bool checked) = 0;

  // The program's own modeless dialogs, shown from their model or hidden by
  // name. Their buttons come back as Session::DialogCommand.
  virtual void ShowDialog(const DialogModel& dialog) = 0;
  virtual void HideDialog(std::string_view name) = 0;

  // The text viewer of the reports (CR LF line ends), shown without blocking.
  virtual void ShowReport(std::string_view text) = 0;
  // The same with the window's caption saying which report it is.
  virtual void ShowTitledReport(std::string_view title, std::string_view text) {
    (void)title;
    ShowReport(text);
  }
  virtual void ShowAbout(std::string_view title, std::string_view version) = 0;
  // The browser window: `page` empty shows it with its own start page, else
  // it opens that page of the manual ("index.htm", relative to the manual's
  // folder).
  virtual void ShowBrowser(std::string_view page) = 0;

  // The attribute dialog of a point, line or circle, working on `dialog`;
  // true when the user chose "設定", false for "キャンセル".
  virtual bool EditAttributes(AttributeDialog& dialog) = 0;

  // Runs `draw` on the drawing area's retained picture and shows the result.
  virtual void Draw(const std::function<void(Canvas&)>& draw) = 0;
  // Prints a picture of `size` pixels drawn by `draw` (with whatever print
  // dialog the platform has).
  virtual PrintOutcome Print(PixelSize size, const std::function<void(Canvas&)>& draw) = 0;
  // Writes a picture of `size` pixels to a PNG, SVG or PDF file chosen by the
  // path's extension; returns the message for the user on failure.
  virtual std::optional<std::string> ExportPicture(const std::string& path, PixelSize size,
                                                   const std::function<void(Canvas&)>& draw) = 0;

  // The figure as the window shows it: put on the clipboard, exported with
  // the host's own framing and scale options, printed. Without such options
  // export and print draw the window's view through the two calls above.
  virtual void CopyFigureToClipboard(const ScenePicture& /*picture*/) {}
  virtual std::optional<std::string> ExportFigure(const std::string& path, const ScenePicture& picture) {
    return ExportPicture(path, {picture.view.ClientWidth, picture.view.ClientHeight},
                         [&picture](Canvas& canvas) { DrawView(canvas, picture); });
  }
  virtual PrintOutcome PrintFigure(const ScenePicture& picture) {
    return Print({picture.view.ClientWidth, picture.view.ClientHeight},
                 [&picture](Canvas& canvas) { DrawView(canvas, picture); });
  }

  // Ends the program at once.
  virtual void Quit() = 0;

  // The folder of the settings file, and the program's file name without
  // extension (written into that file for information).
  virtual std::string SettingsFolder() = 0;
  // The folders saving the settings file tries, in order (the first that
  // takes the file keeps it); by default the settings folder alone.
  virtual std::vector<std::string> SettingsSaveFolders() { return {SettingsFolder()}; }
  virtual std::string ProgramName() = 0;
  // The system's button-face colour, the standard background.
  virtual Rgb ButtonFaceColor() = 0;

  // A question with the buttons "はい" and "いいえ"; nullopt when it was
  // closed without an answer (or the host cannot ask).
  virtual std::optional<bool> AskYesNo(std::string_view, std::string_view /*caption*/) { return std::nullopt; }
  // The folder of the recovery copies; empty: none are kept.
  virtual std::string RecoveryFolder() { return {}; }
};

}  // namespace vt
