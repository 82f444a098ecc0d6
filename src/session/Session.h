#pragma once
// The main window without its toolkit: one figure with its view, settings,
// mode stack and current file, and the window's entry points (menu commands
// by control name, mouse and keys in world coordinates, status-panel clicks,
// dialog buttons, resize). Everything the window system does for it goes
// through Host; the Qt window only translates its events into these calls.
// Each kind of interaction is a controller (src/session/controllers/); the
// session owns them, runs the menu command table and hands every mouse and
// key event to the controller of the current mode.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "construct/Catalogue.h"
#include "construct/Expansion.h"
#include "deform/Drag.h"
#include "deform/LocusStore.h"
#include "deform/MoveHistory.h"
#include "engine/Notifier.h"
#include "io/SettingsFile.h"
#include "model/Figure.h"
#include "model/Settings.h"
#include "session/Host.h"
#include "session/InputCodes.h"
#include "session/ModeStack.h"
#include "session/controllers/BindingController.h"
#include "session/controllers/ConstructionController.h"
#include "session/controllers/DeformController.h"
#include "session/controllers/EditController.h"
#include "session/controllers/PickController.h"
#include "session/controllers/PointPlacingController.h"
#include "session/controllers/ScribbleController.h"
#include "session/recovery/RecoveryKeeper.h"
#include "view/PickMarks.h"
#include "view/Picking.h"
#include "view/Render.h"
#include "view/Scene.h"
#include "view/ViewState.h"

namespace vt {

inline constexpr std::string_view kAppTitle = "Veltragon / Win";
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 6;
inline constexpr std::string_view kUntitled = "untitled";
// Said when traces are switched on while no object has a trace colour.
inline constexpr std::string_view kNoTraceColourNotice =
    "軌跡を記録します。ただし軌跡の色が決まっている図形がないので,まだ何も残りません。"
    "「軌跡」>「設定」で点・直線・円を選び,「軌跡の色」を選んでください。";
inline constexpr int kStartUpCapacity = 500;
inline constexpr int kNewFigureCapacity = 30;

// Said by every command whose work is not part of the program yet.
inline constexpr std::string_view kNotAvailableMessage = "この機能はまだ使えません。";
inline constexpr std::string_view kPrintFailedMessage = "フォームの印刷ができません。";

// "1.0.6"
std::string VersionText();

class Session final : private SessionServices {
 public:
  explicit Session(Host& host);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The start-up sequence, for a drawing area of width x height pixels;
  // `commandLine` may name a figure file to load (optionally in double
  // quotes).
  void Start(int width, int height, std::string_view commandLine);

  // --- Events of the window ------------------------------------------------
  // A menu item by control name. Items of a top-level menu that the current
  // mode disables are ignored, so a shortcut cannot slip past the menus.
  void MenuCommand(std::string_view control);
  void MouseDown(int button, int shift, MousePoint at);
  void MouseMove(int buttons, int shift, MousePoint at);
  void MouseUp(int button, int shift, MousePoint at);
  // The pointer left the drawing area.
  void MouseLeave();
  void KeyDown(int keyCode, int shift);
  // A click on status panel 1..4.
  void StatusPanelClick(int panel);
  // A button of one of the program's own dialogs.
  void DialogCommand(std::string_view dialog, std::string_view control);
  // The drawing area changed size; a minimised window is left alone.
  void Resize(int width, int height, bool minimized);
  // The wheel zoom about a pixel of the drawing area and the middle-button
  // pan by a pixel offset: only the view changes, in every mode.
  void ZoomAt(double pixelX, double pixelY, double factor);
  void Pan(double dx, double dy);
  // Draws the picture again from the tables as they stand, without
  // recomputing (the window lost its retained picture; a drag step's frame).
  void Repaint() override;

  // --- What the window reads ------------------------------------------------
  const Figure& figure() const { return fig_; }
  const ViewState& View() const { return view_; }
  const Settings& settings() const { return settings_; }
  // The choices the print, export and copy dialogs make (white background,
  // number list): taken from `from` and kept with the settings.
  void SetPictureSettings(const Settings& from);
  const ModeStack& Modes() const { return modes_; }
  const std::string& FigurePath() const { return figurePath_; }
  const PickState& Pick() const { return pick_; }
  const PickMarks& Marks() const { return pickMarks_; }
  const DeformState& Deform() const { return deform_; }
  const LocusStore& Loci() const { return loci_; }
  const MoveHistory& Moves() const { return moves_; }
  i16 LocusSW() const { return locusSW_; }
  // A pixel position of the drawing area in world coordinates.
  MousePoint ToWorld(double pixelX, double pixelY) const { return PixelToWorld(view_, pixelX, pixelY); }
  RenderOptions CurrentRenderOptions() const;
  // The picture as the window shows it, for copying, export and print.
  ScenePicture Picture();

  // The new-free-point command, which New and "自由な新しい点" start; the
  // session's own one unless replaced (tests count the calls).
  void SetStartFreePoint(std::function<void()> start) { startFreePoint_ = std::move(start); }

  // --- Operations other modules call -----------------------------------------
  // Pushes a mode (kPopMode pops one); false, with a beep, when the stack is
  // full. Shows nothing else: callers mark the status changed when the change
  // is to be seen.
  bool PushMode(i16 code) {
    if (vt::PushMode(modes_, code)) return true;
    host_.Beep();
    return false;
  }
  // The caption, the mode and file panels, the menus and their check marks.
  void UpdateStatus();
  void MenuEnabledSet() override;
  void MenuCheckSet();
  // The frame after a drag step, drawn from what the step returned.
  void PaintDragFrame(const DragFrame& frame) override;
  // Waits until the recovery copy holds the latest change.
  void FlushRecovery() { if (recovery_) recovery_->Flush(); }
  // The bytes of a figure file the browser fetched, loaded as Open loads a
  // file, with no file in between, and named `shownName`. A figure with
  // unsaved changes is replaced only when the user answers the question of
  // New with "はい"; Refused (the figure kept, the reason said) when the
  // bytes could not be read or a command is in progress.
  enum class LinkLoad { Loaded, Asked, Refused };
  LinkLoad LoadFetchedFigure(std::string_view shownName, std::string_view bytes);
  // True when the figure holds something that is not on file: it differs
  // from what was last opened or saved.
  bool HasUnsavedChanges() const;

 private:
  struct CommandEntry {
    std::string_view Control;
    void (*Run)(Session&);
  };
  static std::span<const CommandEntry> Commands();

  // Tells the user what the engine reports. Messages raised while the
  // picture is evaluated and drawn (a colour index out of range, once for
  // every object that has it) wait until the drawing is finished: no
  // message box opens inside a paint, and each text is shown once.
  class HostNotifier final : public Notifier {
   public:
    explicit HostNotifier(Host& host) : host_(host) {}
    void Message(std::string_view text) override;
    void Beep() override { host_.Beep(); }
    void HoldMessages() { holding_ = true; }
    void ReleaseMessages();

   private:
    Host& host_;
    bool holding_ = false;
    std::vector<std::string> held_;
  };

  // What kind of frame the current mode draws, for the view.
  DrawContext Context(Canvas& canvas, const RenderOptions& options, bool dragFrame = false);
  // Draws the picture: whole, or from a drag step's frame.
  void DrawPicture(const DragFrame* frame = nullptr);
  // One refresh per event: controllers and commands mark what they changed,
  // and the end of each event (or a modal dialog on the way) shows it.
  void MarkChanged(Changed what) override;
  void ShowChanges() override;
  void StatusChanged() { MarkChanged(Changed::Status); }
  void FigureChanged() { MarkChanged(Changed::Figure); }
  void PictureChanged() { MarkChanged(Changed::Picture); }
  Host& ForDialog() {
    ShowChanges();
    return host_;
  }
  OverlayLayers Overlays() const;
  bool MenuUsable(std::string_view control) const;
  void NotAvailable();
  void RunMenuCommand(std::string_view control);
  void StartFreePoint() override;
  void SetInputHint(std::string_view text) override;
  void RunCatalogueItem(const vt::MenuCommand& command);
  // The controller of a mode, or nullptr for the modes that only wait (a
  // modal dialog, the standard mode). A selection mode's result goes to the
  // controller of the mode below it.
  Controller* ControllerFor(i16 mode);
  Controller* ControllerBelowPick();
  void StandardPress(MousePoint at);
  // After every event: with no command in progress what the figure gained
  // belongs to the last command, for Undo; then the event's one refresh.
  void EventDone();

  // The undo of moves. A drag runs from its press (or its first move) to the
  // release, a series of arrow-key steps until any other event; a figure
  // replaced (New, Open) starts a fresh history.
  void BeginMoveGesture();
  void EndMoveGesture();
  void ResetMoveHistory();
  void UndoMove();
  void RedoMove();
  void MoveMenuSet();

  // File menu.
  void New();
  void AnswerNewConstchk(std::string_view control);
  void Open();
  void OpenChosenFile();
  void Save();
  void LoadFigureFile(const std::string& path);
  void ReadQXFigFile(const std::string& path);
  void LoadStartUpFile(std::string_view commandLine);

  // Where a figure that replaces the current one as a whole comes from.
  enum class FigureOrigin {
    New,       // an empty figure
    File,      // read from a file or from a fetched file's bytes
    Recovery,  // a recovery copy taken back
  };
  // The one way the figure is replaced: New, Open, the start-up file, a
  // figure link and recovery all come here. The replaced figure's recovery
  // copy stays (until it is saved or discarded at a later start); the undo
  // histories start afresh; an opened figure is framed; the picture and the
  // status follow. `incoming` is read and labelled already.
  void ReplaceFigure(Figure incoming, std::string path, FigureOrigin origin);
  // The histories of the figure (Undo of steps, and of moves) begin at the
  // figure as it now stands.
  void StartFreshHistories();
  // A replacement that waits for the answer to the question of New, asked
  // because the figure has unsaved changes.
  struct PendingReplacement {
    enum class Kind { New, Open, Link } kind = Kind::New;
    Figure figure;     // Link: the figure read from the fetched bytes
    std::string name;  // Link: its shown name
  };
  // Asks before `replacement` when the figure has something to lose; else
  // runs it at once.
  void ReplaceAfterQuestion(PendingReplacement replacement, bool ask);
  void RunReplacement(PendingReplacement replacement);
  void Print();
  void Export();

  // Option menu.
  void SetDelta(i16 value);
  void SetDeltaVar(double value);
  void AskSetting(SettingInput which);
  void ToggleNames();
  void ToggleCopyWhite();
  void ToggleAxes();
  void SetAxisColor(ColorValue color);
  void ChooseAxisColor();
  void SetBackColor(ColorValue color);
  void ChooseBackColor();
  void SaveSettings();
  void LoadSettings();
  void ShowSettingsProblems(const SettingsReadResult& result);

  // Recovery copies: kept after changes, offered back at start-up.
  void StartRecovery(std::string_view commandLine);
  void KeepRecovery(bool saved = false);
  // The figure as it stands is what its file holds (just opened or saved).
  void MarkOnFile();

  // Help and locus menus.
  void ShowFigureDataReport();
  void ShowCallHistory();
  void ToggleLocus();
  void FlipLocusSwitch();
  void ResetLoci();
  void ChooseLocusVariable();

  Host& host_;
  HostNotifier notify_;
  Figure fig_;
  ViewState view_;
  Settings settings_;
  ModeStack modes_;
  std::string figurePath_{kUntitled};
  std::string inputHint_;  // as the host shows it
  unsigned changed_ = 0;   // Changed bits not shown yet
  i16 locusSW_ = kFalse;
  Rgb buttonFace_ = kButtonFaceRgb;
  // The colour dialog opens on the colour last chosen in it.
  Rgb dialogColor_{0, 0, 0};
  std::function<void()> startFreePoint_;
  PickState pick_;
  PickMarks pickMarks_;
  DeformState deform_;
  LocusStore loci_;
  MoveHistory moves_;
  bool keySeries_ = false;  // the last event was an arrow-key step of a drag or variation

  std::unique_ptr<RecoveryKeeper> recovery_;
  // What the figure's file holds, as last opened or saved; null when the
  // figure was never on file.
  std::shared_ptr<const Figure> onFile_;
  std::optional<PendingReplacement> pending_;
  SessionContext ctx_;
  DeformController deformation_;
  PointPlacingController points_;
  ConstructionController construction_;
  BindingController binding_;
  EditController editing_;
  ScribbleController scribble_;
  PickController picking_;
};

}  // namespace vt
