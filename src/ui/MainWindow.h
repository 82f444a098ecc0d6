#pragma once
// The main window: menu bar, drawing area and the four-panel status bar over
// one Session. It translates Qt events into session calls and does for the
// session what only the window system can (the Host interface).
#include <QLabel>
#include <QMainWindow>
#include <map>
#include <memory>
#include <string>

#include "session/Host.h"
#include "session/MenuModel.h"
#include "session/Session.h"
#include "ui/PictureOptions.h"

class QAction;
class QMenu;

namespace vt {

class BrowserLauncher;
class DrawingArea;
class ProgramDialog;
class ReportViewer;

// A status-bar panel that reports clicks.
// A field of the status bar. It asks for `preferredWidth` (or its text's
// width), but gives way in a narrow window down to a few characters, its
// text then cut with "…", so that no two fields are laid over each other.
class StatusPanel final : public QLabel {
  Q_OBJECT

 public:
  explicit StatusPanel(QWidget* parent = nullptr, int preferredWidth = 0);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int preferredWidth_;
};

class MainWindow final : public QMainWindow, public Host {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up sequence, once the window has its size (after show()).
  // `commandLine` may name a figure file.
  void Start(const QString& commandLine);
  // Keeps recovery copies of the figure in `folder` (call before Start).
  void KeepRecoveryIn(std::string folder) { recoveryFolder_ = std::move(folder); }

  Session& session() { return session_; }
  DrawingArea* drawingArea() const { return area_; }
  // The action of a control name (menus too: their menuAction), or nullptr.
  QAction* Action(std::string_view control) const;
  StatusPanel* Panel(int panel) const;
  // The input hint at the right of the status bar.
  QLabel* HintLabel() const { return hint_; }
  ReportViewer* reportViewer() const { return report_; }
  // The browser window while it is open, else nullptr.
  QWidget* browserWindow() const;

  // --- Host ---
  void ShowMessage(std::string_view text) override;
  std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultAnswer) override;
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
  std::optional<SaveChoice> SaveFileDialogWithFilter(const FileDialogRequest& request) override;
  std::optional<Rgb> ChooseColor(Rgb initial) override;
  void Beep() override;
  NumberDialogAnswer ChooseNumber(const NumberDialogModel& model) override;
  std::optional<int> ChooseBindingKind(const BindingKindDialogModel& model) override;
  bool ComposeExpression(ExpressionBuilder& builder) override;
  void SetCaption(std::string_view caption) override;
  void SetStatusPanel(int panel, std::string_view text) override;
  void SetHint(std::string_view text) override;
  void SetMenuEnabled(std::string_view control, bool enabled) override;
  void SetMenuChecked(std::string_view control, bool checked) override;
  void ShowDialog(const DialogModel& dialog) override;
  void HideDialog(std::string_view name) override;
  void ShowReport(std::string_view text) override;
  void ShowTitledReport(std::string_view title, std::string_view text) override;
  void ShowNotice(std::string_view text) override;
  void ShowAbout(std::string_view title, std::string_view version) override;
  void ShowBrowser(std::string_view page) override;
  bool EditAttributes(AttributeDialog& dialog) override;
  void Draw(const std::function<void(Canvas&)>& draw) override;
  PrintOutcome Print(PixelSize size, const std::function<void(Canvas&)>& draw) override;
  std::optional<std::string> ExportPicture(const std::string& path, PixelSize size,
                                           const std::function<void(Canvas&)>& draw) override;
  void CopyFigureToClipboard(const ScenePicture& picture) override;
  std::optional<std::string> ExportFigure(const std::string& path, const ScenePicture& picture) override;
  PrintOutcome PrintFigure(const ScenePicture& picture) override;
  void Quit() override;
  std::string SettingsFolder() override;
  std::vector<std::string> SettingsSaveFolders() override;
  std::string ProgramName() override;
  Rgb ButtonFaceColor() override;
  std::optional<bool> AskYesNo(std::string_view text, std::string_view caption) override;
  std::string RecoveryFolder() override { return recoveryFolder_; }

 private:
  void CreateMenus();
  void AddMenuItems(QMenu* menu, std::span<const MenuNode> nodes);
  void CreateStatusBar();
  void ConnectDrawingArea();
  void RunMenuCommand(std::string_view control);
  QString DialogFolder();
  QString SaveDialogFolder();

  DrawingArea* area_;
  std::map<std::string, QAction*, std::less<>> actions_;
  // The check marks as the session last set them: Qt flips a checkable
  // action by itself when it is triggered, the session decides.
  std::map<std::string, bool, std::less<>> checked_;
  StatusPanel* panels_[4] = {};
  QLabel* hint_ = nullptr;
  std::map<std::string, ProgramDialog*, std::less<>> dialogs_;
  ReportViewer* report_ = nullptr;  // made when first shown
  std::unique_ptr<BrowserLauncher> browser_;  // made at the first use
  QString dialogFolder_;       // where the file dialogs start
  QString dialogFigurePath_;   // the figure file dialogFolder_ last followed
  // The filter selected in the last save dialog, as an index of its request.
  int lastSaveFilter_ = 0;
  bool started_ = false;
  bool beepPending_ = false;  // Beep() in the event being handled
  std::string recoveryFolder_;
  // Framing and scale as last chosen for print and for export.
  PictureChoice printChoice_;
  PictureChoice exportChoice_;
  Session session_{*this};
};

}  // namespace vt
