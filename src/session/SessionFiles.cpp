// The file menu of the session: new figure, open, save, the figure named on
// the command line, print and export.
#include "io/FigureFile.h"
#include "model/TextHelpers.h"
#include "numbers/Labels.h"
#include "session/NewConstchk.h"
#include "session/Session.h"

namespace vt {
namespace {

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

FileDialogRequest FigureOpenRequest() {
  return FileDialogRequest{
      .Title = "例の読み込み",
      .Filters = {{"すべてのファイル (*.*)", "*.*"}, {"QX4形式 (*.qx4)", "*.qx4"}},
      .SelectedFilter = 1,
      .MustExist = true,
  };
}

FileDialogRequest FigureSaveRequest() {
  return FileDialogRequest{
      .Title = "保存",
      .Filters = {{"すべてのファイル (*.*)", "*.*"}, {"QX4形式 (*.qx4)", "*.qx4"}},
      .SelectedFilter = 1,
      .ConfirmOverwrite = true,
  };
}

FileDialogRequest ExportRequest() {
  return FileDialogRequest{
      .Title = "エクスポート",
      .Filters = {{"PNG 画像 (*.png)", "*.png"}, {"SVG 画像 (*.svg)", "*.svg"}, {"PDF (*.pdf)", "*.pdf"}, {"TikZ (*.tex)", "*.tex"},
                  {"Webページ (*.html)", "*.html"}},
      .SelectedFilter = 0,
      .ConfirmOverwrite = true,
  };
}

// The extension of a filter pattern ("*.png" gives ".png"); empty for
// patterns that name none.
std::string FilterExtension(const FileDialogRequest& request, int filter) {
  if (filter < 0 || filter >= static_cast<int>(request.Filters.size())) return {};
  std::string_view pattern = request.Filters[static_cast<std::size_t>(filter)].Pattern;
  pattern = pattern.substr(0, pattern.find(';'));
  if (!pattern.starts_with("*.") || pattern.size() < 3 || pattern.find('*', 1) != std::string_view::npos) return {};
  return std::string(pattern.substr(1));
}

std::string ReplacedCharactersMessage(const std::string& path, int count) {
  return "「" + FileNamePart(path) + "」を保存しました。ただし,シフトJISで書けない文字 " + std::to_string(count) +
         " 個を「?」に置き換えました。";
}

}  // namespace

// --- New ---------------------------------------------------------------------

void Session::New() {
  if (fig_.ObjCount[KindPoint] <= 0) {
    StartFreePoint();
    return;
  }
  host_.ShowDialog(NewConstchkDialog());
}

void Session::AnswerNewConstchk(std::string_view control) {
  const std::optional<NewConstchkAnswer> answer = NewConstchkAnswerOf(control);
  if (!answer) return;
  if (*answer == NewConstchkAnswer::Cancel) {
    host_.HideDialog(kNewConstchk);
    return;
  }
  // The dialog does not block the window; a command started meanwhile still
  // works on the figure, which must neither vanish nor be saved half built.
  if (CurrentMode(modes_) != ModeStandard) {
    host_.Beep();
    return;
  }
  if (*answer == NewConstchkAnswer::Save) {
    host_.HideDialog(kNewConstchk);
    Save();
    return;
  }
  figurePath_ = std::string(kUntitled);
  host_.SetStatusPanel(2, kUntitled);
  InitFigure(fig_, kNewFigureCapacity);
  construction_.FigureReplaced();
  ClearLoci(loci_);
  RedrawAll();
  host_.HideDialog(kNewConstchk);
  StartFreePoint();
  UpdateStatus();
}

// --- Open and save ---------------------------------------------------------------

void Session::AfterFigureLoaded(const std::string& path) {
  figurePath_ = path;
  construction_.FigureReplaced();
  ClearLoci(loci_);
  RedrawAll();
  KeepRecovery(true);
  host_.SetStatusPanel(2, FileNamePart(figurePath_));
}

void Session::Open() {
  ModeScope loading(ctx_, ModeLoading);
  if (!loading.Entered()) return;
  UpdateStatus();
  if (const std::optional<std::string> chosen = host_.OpenFileDialog(FigureOpenRequest())) {
    const std::string path = Trimmed(*chosen);
    if (!path.empty()) LoadFigureFile(path);
  }
  loading.Leave();
  UpdateStatus();
}

void Session::Save() {
  ModeScope saving(ctx_, ModeSaving);
  if (!saving.Entered()) return;
  UpdateStatus();
  if (const std::optional<std::string> chosen = host_.SaveFileDialog(FigureSaveRequest())) {
    const std::string path = Trimmed(*chosen);
    if (!path.empty()) {
      const FigureFileResult written = FigFileIO(fig_, path, "W", BuildLabels);
      if (written.ok()) {
        // The figure belongs to the new file only once it is there.
        figurePath_ = path;
        KeepRecovery(true);
        host_.SetStatusPanel(2, FileNamePart(figurePath_));
        if (written.replacedCharacters > 0)
          host_.ShowMessage(ReplacedCharactersMessage(path, written.replacedCharacters));
      } else {
        host_.Beep();
        host_.ShowMessage(written.message);
      }
    }
  }
  saving.Leave();
  RedrawAll();
  UpdateStatus();
}

// The file is read into a fresh figure; the current one is replaced only
// when the whole file was understood, otherwise the user is told why.
void Session::LoadFigureFile(const std::string& path) {
  const FigureFileResult read = FigFileIO(fig_, path, "R", BuildLabels);
  if (read.ok()) {
    AfterFigureLoaded(path);
  } else {
    host_.Beep();
    host_.ShowMessage(read.message);
  }
}

bool Session::LoadFetchedFigure(std::string_view shownName, std::string_view bytes) {
  // The browser does not wait for the main window: a command in progress
  // still works on the figure, which must not vanish under it.
  if (CurrentMode(modes_) != ModeStandard) {
    host_.Beep();
    host_.ShowMessage("作図や変形の途中なので,図を読み込みませんでした。操作を終えてから,もう一度リンクを開いてください。");
    return false;
  }
  if (!PushMode(ModeLoading)) return false;
  UpdateStatus();
  const FigureFileResult read = ReadFigureFileBytes(fig_, bytes, shownName, BuildLabels);
  if (read.ok()) {
    AfterFigureLoaded(std::string(shownName));
  } else {
    host_.Beep();
    host_.ShowMessage(read.message);
  }
  PushMode(kPopMode);
  UpdateStatus();
  return read.ok();
}

void Session::ReadQXFigFile(const std::string& path) {
  // On a failure the program goes on with the empty figure it started with.
  // The start-up load leaves the level the program started on, as it always
  // has (the call history shows the stack).
  LoadFigureFile(path);
  PushMode(kPopMode);
  UpdateStatus();
}

void Session::LoadStartUpFile(std::string_view commandLine) {
  const std::string path = StartupFigurePath(commandLine);
  if (!path.empty()) ReadQXFigFile(path);
}

// --- Print and export ----------------------------------------------------------------

void Session::Print() {
  RedrawAll();
  if (host_.PrintFigure(Picture()) == PrintOutcome::Failed) host_.ShowMessage(kPrintFailedMessage);
  RedrawAll();
}

// A name without an extension gets the one of the chosen filter.
void Session::Export() {
  const FileDialogRequest request = ExportRequest();
  const std::optional<SaveChoice> chosen = host_.SaveFileDialogWithFilter(request);
  if (!chosen) return;
  std::string path = Trimmed(chosen->Path);
  if (path.empty()) return;
  if (FileNamePart(path).find('.') == std::string::npos) path += FilterExtension(request, chosen->Filter);
  if (const std::optional<std::string> failure = host_.ExportFigure(path, Picture())) {
    host_.Beep();
    host_.ShowMessage(*failure);
  }
}

}  // namespace vt
