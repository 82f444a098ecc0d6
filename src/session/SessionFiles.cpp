// The file menu of the session: new figure, open, save, the figure named on
// the command line, print and export.
#include <utility>

#include "engine/Recompute.h"
#include "io/FigureCompare.h"
#include "io/FigureFile.h"
#include "model/TextHelpers.h"
#include "numbers/Labels.h"
#include "session/dialogs/NewConstchk.h"
#include "session/recovery/RecoveryKeeper.h"
#include "session/ViewFraming.h"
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

// --- Replacing the figure -----------------------------------------------------

void Session::ReplaceFigure(Figure incoming, std::string path, FigureOrigin origin) {
  // The replaced figure keeps its recovery copy, with its last change in it.
  // Figures are replaced from the standard mode only (or a file dialog over
  // it), where the tables are whole.
  if (recovery_) {
    recovery_->Keep(fig_, figurePath_);
    recovery_->LetGo();
  }
  fig_ = std::move(incoming);
  figurePath_ = std::move(path);
  ClearLoci(loci_);
  StartFreshHistories();
  onFile_.reset();
  FigureChanged();
  // Framing needs the figure where the evaluation puts it.
  if (origin != FigureOrigin::New) FrameFigure(view_, fig_);
  if (origin == FigureOrigin::File) MarkOnFile();
  StatusChanged();
}

void Session::StartFreshHistories() {
  construction_.FigureReplaced();
  ResetMoveHistory();
}

void Session::MarkOnFile() {
  onFile_ = std::make_shared<const Figure>(PersistedSnapshot(fig_));
  KeepRecovery(true);
}

bool Session::HasUnsavedChanges() const {
  if (IsEmptyFigure(fig_)) return false;
  return onFile_ == nullptr || !PersistedDifference(fig_, *onFile_).empty();
}

void Session::ReplaceAfterQuestion(PendingReplacement replacement, bool ask) {
  if (!ask) {
    RunReplacement(std::move(replacement));
    return;
  }
  // The question does not block the window; its answer finds the request.
  pending_ = std::move(replacement);
  host_.ShowDialog(NewConstchkDialog());
}

void Session::RunReplacement(PendingReplacement replacement) {
  switch (replacement.kind) {
    case PendingReplacement::Kind::New: {
      Figure empty;
      InitFigure(empty, kNewFigureCapacity);
      ReplaceFigure(std::move(empty), std::string(kUntitled), FigureOrigin::New);
      StartFreePoint();
      StatusChanged();
      return;
    }
    case PendingReplacement::Kind::Open: OpenChosenFile(); return;
    case PendingReplacement::Kind::Link:
      ReplaceFigure(std::move(replacement.figure), std::move(replacement.name), FigureOrigin::File);
      return;
  }
}

// --- New ---------------------------------------------------------------------

void Session::New() {
  if (fig_.ObjCount[KindPoint] <= 0) {
    StartFreePoint();
    return;
  }
  ReplaceAfterQuestion({PendingReplacement::Kind::New, {}, {}}, true);
}

// The question of New, asked also before Open and a figure link replace a
// figure with unsaved changes.
void Session::AnswerNewConstchk(std::string_view control) {
  const std::optional<NewConstchkAnswer> answer = NewConstchkAnswerOf(control);
  if (!answer) return;
  if (*answer == NewConstchkAnswer::Cancel) {
    host_.HideDialog(kNewConstchk);
    pending_.reset();
    return;
  }
  // The dialog does not block the window; a command started meanwhile still
  // works on the figure, which must neither vanish nor be saved half built.
  if (CurrentMode(modes_) != ModeStandard) {
    host_.Beep();
    return;
  }
  host_.HideDialog(kNewConstchk);
  std::optional<PendingReplacement> replacement = std::exchange(pending_, std::nullopt);
  if (*answer == NewConstchkAnswer::Save) {
    Save();
    return;
  }
  if (replacement) RunReplacement(std::move(*replacement));
}

// --- Open and save ---------------------------------------------------------------

void Session::Open() {
  ReplaceAfterQuestion({PendingReplacement::Kind::Open, {}, {}}, HasUnsavedChanges());
}

void Session::OpenChosenFile() {
  ModeScope loading(ctx_, ModeLoading);
  if (!loading.Entered()) return;
  StatusChanged();
  if (const std::optional<std::string> chosen = ForDialog().OpenFileDialog(FigureOpenRequest())) {
    const std::string path = Trimmed(*chosen);
    if (!path.empty()) LoadFigureFile(path);
  }
  loading.Leave();
  StatusChanged();
}

void Session::Save() {
  ModeScope saving(ctx_, ModeSaving);
  if (!saving.Entered()) return;
  StatusChanged();
  FileDialogRequest request = FigureSaveRequest();
  if (figurePath_ != kUntitled) request.SuggestedName = FileNamePart(figurePath_);
  if (const std::optional<std::string> chosen = ForDialog().SaveFileDialog(request)) {
    const std::string path = Trimmed(*chosen);
    if (!path.empty()) {
      const FigureFileResult written = FigFileIO(fig_, path, "W", BuildLabels);
      if (written.ok()) {
        // The figure belongs to the new file only once it is there.
        figurePath_ = path;
        MarkOnFile();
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
  FigureChanged();
  StatusChanged();
}

// The file is read into a fresh figure; the current one is replaced only
// when the whole file was understood, otherwise the user is told why.
void Session::LoadFigureFile(const std::string& path) {
  Figure incoming;
  InitFigure(incoming, fig_.Capacity);
  const FigureFileResult read = FigFileIO(incoming, path, "R", BuildLabels);
  if (read.ok()) {
    ReplaceFigure(std::move(incoming), path, FigureOrigin::File);
  } else {
    host_.Beep();
    host_.ShowMessage(read.message);
  }
}

Session::LinkLoad Session::LoadFetchedFigure(std::string_view shownName, std::string_view bytes) {
  // An event of its own, from the browser window.
  struct EventEnd {
    Session& session;
    ~EventEnd() { session.ShowChanges(); }
  } eventEnd{*this};
  // The browser does not wait for the main window: a command in progress
  // still works on the figure, which must not vanish under it.
  if (CurrentMode(modes_) != ModeStandard) {
    host_.Beep();
    host_.ShowMessage("作図や変形の途中なので,図を読み込みませんでした。操作を終えてから,もう一度リンクを開いてください。");
    return LinkLoad::Refused;
  }
  PendingReplacement link{PendingReplacement::Kind::Link, {}, std::string(shownName)};
  InitFigure(link.figure, fig_.Capacity);
  {
    ModeScope loading(ctx_, ModeLoading);
    if (!loading.Entered()) return LinkLoad::Refused;
    StatusChanged();
    const FigureFileResult read = ReadFigureFileBytes(link.figure, bytes, shownName, BuildLabels);
    if (!read.ok()) {
      host_.Beep();
      host_.ShowMessage(read.message);
    }
    loading.Leave();
    StatusChanged();
    if (!read.ok()) return LinkLoad::Refused;
  }
  const bool ask = HasUnsavedChanges();
  ReplaceAfterQuestion(std::move(link), ask);
  return ask ? LinkLoad::Asked : LinkLoad::Loaded;
}

void Session::ReadQXFigFile(const std::string& path) {
  // On a failure the program goes on with the empty figure it started with.
  // The start-up load leaves the level the program started on, as it always
  // has (the call history shows the stack).
  LoadFigureFile(path);
  PushMode(kPopMode);
  StatusChanged();
}

void Session::LoadStartUpFile(std::string_view commandLine) {
  const std::string path = StartupFigurePath(commandLine);
  if (!path.empty()) ReadQXFigFile(path);
}

// --- Print and export ----------------------------------------------------------------

void Session::Print() {
  FigureChanged();
  if (ForDialog().PrintFigure(Picture()) == PrintOutcome::Failed) host_.ShowMessage(kPrintFailedMessage);
  FigureChanged();
}

// A name without an extension gets the one of the chosen filter.
void Session::Export() {
  const FileDialogRequest request = ExportRequest();
  const std::optional<SaveChoice> chosen = ForDialog().SaveFileDialogWithFilter(request);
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
