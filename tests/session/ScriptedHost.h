/*
 * Stands in for the session's Host in tests. Each override either appends what it was given to a
 * public record or pops the next scripted answer from a public deque, so a test fills the deques,
 * drives the Session, then reads the records. Answers are taken front first, one per dialog call,
 * so their order must match the order in which the session opens dialogs. The file, expression,
 * attribute and binding-kind dialogs also log the text of status panel 1, which lets tests check
 * the mode shown while a dialog is up. TempFolder gives each test its own scratch folder and
 * deletes it when destroyed.
 */
#pragma once
// A host without a window: dialogs answer from queues (an empty queue
// answers Cancel), and everything the session shows is recorded.
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "session/Host.h"
#include "session/Session.h"
#include "view/RecordingCanvas.h"

namespace vt::test {

class ScriptedHost final : public Host {
 public:
  explicit ScriptedHost(std::string settingsFolder) : settingsFolder_(std::move(settingsFolder)) {}

  // --- Answers ---
  std::deque<std::optional<std::string>> inputAnswers;
  // The input, open, save and colour queues are read through Next, one entry per dialog call. A
  // queued nullopt is returned as it is, so a Cancel can be scripted between real answers.
  std::deque<std::optional<std::string>> openAnswers;
  std::deque<std::optional<std::string>> saveAnswers;
  std::deque<std::optional<Rgb>> colorAnswers;
  std::deque<NumberDialogAnswer> numberAnswers;  // empty: the dialog is cancelled
  std::deque<std::optional<int>> bindingKindAnswers;  // empty: the dialog is cancelled
  // Plays the user's part in the expression dialog; none: cancelled at once.
  std::function<bool(ExpressionBuilder&)> expressionScript;
  // Plays the user's part in an attribute dialog; none: cancelled at once.
  std::function<bool(AttributeDialog&)> attributeScript;
  // Returned by every Print call after its drawing has run; a test changes it to script other
  // outcomes.
  PrintOutcome printOutcome = PrintOutcome::Printed;
  // Returned by every ExportPicture call; while it is unset, ExportPicture returns nullopt.
  std::optional<std::string> exportFailure;

  // --- Records ---
  std::vector<std::string> messages;
  std::vector<std::string> browserPages;
  std::vector<ScenePicture> copies;  // the pictures put on the clipboard
  int beeps = 0;
  std::string caption;
  // Texts by panel number, overwritten on each SetStatusPanel; panel 1 is also sampled into
  // modeDuringDialog.
  std::map<int, std::string> panels;
  std::string hint;                // the input hint as last set
  std::vector<std::string> hints;  // every change of it, in order
  std::vector<std::string> notices;
  // One entry per ChooseNumber call: the value of hint at that moment.
  std::vector<std::string> hintDuringNumberDialog;
  // The transparent std::less<> comparator lets IsEnabled and IsChecked look up a string_view key
  // without building a std::string.
  std::map<std::string, bool, std::less<>> enabled;
  std::map<std::string, bool, std::less<>> checked;
  std::vector<std::string> shownDialogs;  // names, in order
  std::vector<std::string> hiddenDialogs;
  std::vector<std::string> reports;
  std::vector<std::string> abouts;
  struct InputRequest {
    std::string prompt, title, defaultAnswer;
  };
  std::vector<InputRequest> inputRequests;
  std::vector<FileDialogRequest> openRequests, saveRequests;
  std::optional<int> saveFilter;  // the filter the save dialog reports; unset: the request's
  std::vector<Rgb> colorRequests;
  std::vector<NumberDialogModel> numberRequests;
  std::vector<std::string> attributeDialogs;  // names, in order
  std::vector<BindingKindDialogModel> bindingKindRequests;
  // Status panel 1 while each file dialog was open: the mode of the command.
  std::vector<std::string> modeDuringDialog;
  int draws = 0;
  int prints = 0;
  std::vector<std::string> exports;
  bool quit = false;
  // Every Draw call runs its drawing on this one canvas, whose size of 601 by 401 is fixed here.
  RecordingCanvas canvas{601, 401};

  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultAnswer) override {
    // The views are copied into owned strings because they need not outlive the call.
    inputRequests.push_back({std::string(prompt), std::string(title), std::string(defaultAnswer)});
    return Next(inputAnswers);
  }
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override {
    openRequests.push_back(request);
    // panels[1] inserts an empty text when panel 1 was never set, so one entry is logged per call
    // either way.
    modeDuringDialog.push_back(panels[1]);
    return Next(openAnswers);
  }
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override {
    saveRequests.push_back(request);
    modeDuringDialog.push_back(panels[1]);
    return Next(saveAnswers);
  }
  std::optional<SaveChoice> SaveFileDialogWithFilter(const FileDialogRequest& request) override {
    // Routed through SaveFileDialog so that the request, the mode and one saveAnswers entry are
    // handled as for a plain save dialog; a cancelled path cancels the whole choice.
    std::optional<std::string> path = SaveFileDialog(request);
    if (!path) return std::nullopt;
    // Example: with saveFilter unset and request.SelectedFilter 2, the choice carries filter 2;
    // with saveFilter set to 1, it carries 1.
    return SaveChoice{std::move(*path), saveFilter.value_or(request.SelectedFilter)};
  }
  std::optional<Rgb> ChooseColor(Rgb initial) override {
    colorRequests.push_back(initial);
    return Next(colorAnswers);
  }
  void Beep() override { ++beeps; }
  bool ComposeExpression(ExpressionBuilder& builder) override {
    modeDuringDialog.emplace_back(panels[1]);
    // Only the mode is recorded for this dialog, not a request. The script works on the builder in
    // place, and its return value is what the session sees.
    return expressionScript ? expressionScript(builder) : false;
  }
  NumberDialogAnswer ChooseNumber(const NumberDialogModel& model) override {
    numberRequests.push_back(model);
    hintDuringNumberDialog.push_back(hint);
    // These answers are not optional, so Next does not fit; an empty queue yields a
    // value-initialised NumberDialogAnswer.
    if (numberAnswers.empty()) return {};
    NumberDialogAnswer answer = numberAnswers.front();
    numberAnswers.pop_front();
    return answer;
  }
  bool EditAttributes(AttributeDialog& dialog) override {
    attributeDialogs.emplace_back(dialog.Name());
    modeDuringDialog.emplace_back(panels[1]);
    return attributeScript ? attributeScript(dialog) : false;
  }
  std::optional<int> ChooseBindingKind(const BindingKindDialogModel& model) override {
    bindingKindRequests.push_back(model);
    modeDuringDialog.push_back(panels[1]);
    // Popped the same way as in Next: an empty queue and a queued nullopt both come back as
    // nullopt.
    if (bindingKindAnswers.empty()) return std::nullopt;
    const std::optional<int> answer = bindingKindAnswers.front();
    bindingKindAnswers.pop_front();
    return answer;
  }
  void SetCaption(std::string_view text) override { caption = text; }
  void SetStatusPanel(int panel, std::string_view text) override { panels[panel] = text; }
  void SetHint(std::string_view text) override {
    hint = text;
    // Appended even when the text is unchanged, so hints holds one entry per SetHint call.
    hints.push_back(hint);
  }
  void ShowNotice(std::string_view text) override { notices.emplace_back(text); }
  void SetMenuEnabled(std::string_view control, bool on) override { enabled[std::string(control)] = on; }
  void SetMenuChecked(std::string_view control, bool on) override { checked[std::string(control)] = on; }
  void ShowDialog(const DialogModel& dialog) override { shownDialogs.emplace_back(dialog.Name); }
  void HideDialog(std::string_view name) override { hiddenDialogs.emplace_back(name); }
  void ShowReport(std::string_view text) override { reports.emplace_back(text); }
  void ShowAbout(std::string_view title, std::string_view version) override {
    // Stored as one string, with the title and version joined by a space.
    abouts.push_back(std::string(title) + " " + std::string(version));
  }
  void Draw(const std::function<void(Canvas&)>& draw) override {
    ++draws;
    // The count goes up before the drawing runs on the shared canvas.
    draw(canvas);
  }
  PrintOutcome Print(PixelSize, const std::function<void(Canvas&)>& draw) override {
    ++prints;
    // The drawing runs against a fresh local canvas that is dropped on return; tests see only
    // prints and the queued outcome.
    RecordingCanvas paper(601, 401);
    draw(paper);
    return printOutcome;
  }
  std::optional<std::string> ExportPicture(const std::string& path, PixelSize,
                                           const std::function<void(Canvas&)>&) override {
    exports.push_back(path);
    return exportFailure;
  }
  void CopyFigureToClipboard(const ScenePicture& picture) override { copies.push_back(picture); }
  void ShowBrowser(std::string_view page) override { browserPages.emplace_back(page); }
  void Quit() override { quit = true; }
  std::string SettingsFolder() override { return settingsFolder_; }
  std::string ProgramName() override { return "veltragon"; }
  Rgb ButtonFaceColor() override { return {240, 240, 240}; }
  std::optional<bool> AskYesNo(std::string_view text, std::string_view caption) override {
    // Recorded as "caption: text", then answered from yesNoAnswers in the same front-first order
    // as the other queues.
    questions.push_back(std::string(caption) + ": " + std::string(text));
    return Next(yesNoAnswers);
  }
  std::string RecoveryFolder() override { return recoveryFolder; }

  // A control that was never set reads as unchecked, the same as one set to false.
  bool IsChecked(std::string_view control) const {
    auto it = checked.find(control);
    return it != checked.end() && it->second;
  }
  bool IsEnabled(std::string_view control) const {
    auto it = enabled.find(control);
    return it != enabled.end() && it->second;
  }

 private:
  template <typename T>
  static std::optional<T> Next(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    std::optional<T> answer = std::move(queue.front());
    queue.pop_front();
    return answer;
  }

  std::string settingsFolder_;

 public:
  // Recovery copies: kept only when a folder is given.
  std::string recoveryFolder;
  std::deque<std::optional<bool>> yesNoAnswers;
  std::vector<std::string> questions;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    // The static counter keeps each TempFolder in one process distinct, and the process id keeps
    // concurrent runs apart. For example, the second folder made in process 1234 ends in
    // vt-session-1234-2.
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("vt-session-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Before the folder is created, clears anything left at that path by an earlier run with the
    // same process id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Joins a file name onto the folder path; the file itself is not created.
  std::string File(std::string_view name) const { return (path_ / std::string(name)).string(); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace vt::test
