#pragma once
// The main window without its toolkit: one figure with its view, settings,
// mode stack and current file, and the window's entry points (menu commands
// by control name, mouse and keys in world coordinates, status-panel clicks,
// dialog buttons, resize). Everything the window system does for it goes
// through Host; the Qt window only translates its events into these calls.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "construct/Catalogue.h"
#include "construct/Expansion.h"
#include "deform/Drag.h"
#include "deform/LocusStore.h"
#include "engine/Notifier.h"
#include "io/SettingsFile.h"
#include "model/Figure.h"
#include "model/Settings.h"
#include "session/Host.h"
#include "session/ModeStack.h"
#include "view/PickMarks.h"
#include "view/Picking.h"
#include "view/Render.h"
#include "view/ViewState.h"

namespace vt {

inline constexpr std::string_view kAppTitle = "Veltragon / Win";
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 6;
inline constexpr std::string_view kUntitled = "untitled";
inline constexpr int kStartUpCapacity = 500;
inline constexpr int kNewFigureCapacity = 30;

// Said by every command whose work is not part of the program yet.
inline constexpr std::string_view kNotAvailableMessage = "この機能はまだ使えません。";
inline constexpr std::string_view kPrintFailedMessage = "フォームの印刷ができません。";

// Mouse buttons and shift keys as bit sets.
enum MouseButton : int { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };
enum ShiftKey : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };
// Key codes of the keys the window reacts to.
enum KeyCode : int { KeyEnter = 13, KeyEscape = 27, KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40 };

// "1.0.6"
std::string VersionText();

class Session {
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
  void KeyDown(int keyCode, int shift);
  // A click on status panel 1..4.
  void StatusPanelClick(int panel);
  // A button of one of the program's own dialogs.
  void DialogCommand(std::string_view dialog, std::string_view control);
  // The drawing area changed size; a minimised window is left alone.
  void Resize(int width, int height, bool minimized);
  // Draws the picture again from the tables as they stand, without
  // recomputing (the window lost its retained picture).
  void Repaint();

  // --- What the window reads ------------------------------------------------
  const Figure& figure() const { return fig_; }
  const ViewState& View() const { return view_; }
  const Settings& settings() const { return settings_; }
  const ModeStack& Modes() const { return modes_; }
  const std::string& FigurePath() const { return figurePath_; }
  const PickState& Pick() const { return pick_; }
  const PickMarks& Marks() const { return pickMarks_; }
  const DeformState& Deform() const { return deform_; }
  const LocusStore& Loci() const { return loci_; }
  i16 LocusSW() const { return locusSW_; }
  // A pixel position of the drawing area in world coordinates.
  MousePoint ToWorld(double pixelX, double pixelY) const { return PixelToWorld(view_, pixelX, pixelY); }
  RenderOptions CurrentRenderOptions() const;

  // The new-free-point command, which New and "自由な新しい点" start; the
  // session's own one unless replaced (tests count the calls).
  void SetStartFreePoint(std::function<void()> start) { startFreePoint_ = std::move(start); }

  // --- Operations other modules call -----------------------------------------
  // Pushes a mode (kPopMode pops one); false, with a beep, when the stack is
  // full. Shows nothing else: callers run UpdateStatus when the change is to
  // be seen.
  bool PushMode(i16 code) {
    if (vt::PushMode(modes_, code)) return true;
    host_.Beep();
    return false;
  }
  void UpdateStatus();
  void MenuEnabledSet();
  void MenuCheckSet();
  // Full recompute and redraw.
  void RedrawAll();
  // A figure file the browser fetched to `tempPath`, loaded as Open loads
  // one and then named `shownName`; false (the figure kept, the reason said)
  // when it could not be loaded.
  bool LoadFetchedFigure(const std::string& tempPath, std::string_view shownName);

 private:
  struct CommandEntry {
    std::string_view Control;
    void (*Run)(Session&);
  };
  static std::span<const CommandEntry> Commands();

  // Tells the user what the engine reports; messages raised while the
  // picture is being drawn wait until the drawing is finished.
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

  DrawContext Context(Canvas& canvas, const RenderOptions& options);
  void DrawPicture(bool recompute);
  std::function<void(Canvas&)> ScenePainter();
  OverlayLayers Overlays() const;
  bool MenuUsable(std::string_view control) const;
  void NotAvailable();
  void StartFreePoint();

  // Construction: menu items of the catalogue, the step being built, the
  // choice of its inputs, free points, Undo and Redo.
  void RunCatalogueItem(const vt::MenuCommand& command);
  void StartCommand(std::string_view code, const MenuItem* item = nullptr);
  bool CheckPrerequisites() const;
  void AskFirstInput();
  void StartPick(int slot);
  void SelNumSet();
  void StartExpression();
  void StartVertexPick();
  void InputChosen(ObjRef ref);
  void PolygonVertexChosen(ObjRef ref);
  bool CreateOutputs();
  void GiveUpLastStep();
  void EndCommand();
  // Enters `mode` and appends a step of `code` with its new point (the
  // commands that create their point before any input). Returns the point's
  // row, or 0 when the stack or the tables are full (said, mode left).
  i16 BeginPointStep(i16 mode, std::string_view code);
  void BeginFreePoint();
  void FreePointClick(MousePoint at);
  void FreePointKey(int keyCode);
  void PlacePendingPoint();
  void CancelFreePoint();
  void UndoLastStep();
  void RedoLastCommand();
  PickExclusions ConstructionExclusions(bool forKey) const;
  void HandOverPick(ObjRef ref);

  // Point binding: new points on a line or circle, and the binding of an
  // existing free point changed through the kind dialog.
  void StartBoundPoint(i16 kind);
  void FinishBoundPoint(ObjRef ref);
  void StartBinding();
  void BindingPickDone(ObjRef ref);
  void OpenBindingDialog(ObjRef point);
  void ChooseBindingKind(i16 kind);
  void FinishBinding(ObjRef target);
  void EndBindingCommand();
  void StartPositioning(i16 point);
  PickExclusions BindingExclusions() const;

  // Varying a number.
  void StartVaryNumber();
  void StepVariable(int keyCode);

  // File menu.
  void New();
  void AnswerNewConstchk(std::string_view control);
  void Open();
  void Save();
  void LoadFigureFile(const std::string& path);
  void ReadQXFigFile(const std::string& path);
  void LoadStartUpFile(std::string_view commandLine);
  void AfterFigureLoaded(const std::string& path);
  void Print();
  void Export();

  // Option menu.
  void SetDelta(i16 value);
  void SetDeltaVar(double value);
  void AskSetting(SettingInput which);
  void ToggleNames();
  void ToggleAxes();
  void SetAxisColor(ColorValue color);
  void ChooseAxisColor();
  void SetBackColor(ColorValue color);
  void ChooseBackColor();
  void SaveSettings();
  void LoadSettings();
  void ShowSettingsProblems(const SettingsReadResult& result);

  // Help menu.
  void ShowFigureDataReport();
  void ShowCallHistory();
  void StartScribble();
  PixelPoint ScribblePixel(MousePoint at) const;
  void EndScribble();

  // Locus menu.
  void ToggleLocus();
  void ResetLoci();
  void ChooseLocusVariable();

  // Edit menu: the attributes of a point, line or circle.
  void StartEdit(ObjKind kind);
  void ShowAttributeDialog(ObjRef picked);

  // Deformation: choosing the points and moving them.
  void StartDeformOnePoint();
  void StartDeformPoints();
  void StartFreePointChoice(int popsWhenNone);
  void RunBenchmark();
  double KeyStep() const;
  // Runs one deformation step in the computing mode; the step draws the
  // whole scene from the tables when its evaluation is done.
  void DeformStep(const std::function<void(const StepPainter&)>& step);
  void DragAt(MousePoint at);
  void DeformKey(int keyCode);
  void EndDeform();

  // Picking in modes 13, 15, 40, 52, 53 and 62.
  static bool IsPickMode(i16 mode);
  PickExclusions CurrentExclusions(bool forKey = false) const;
  bool NoCandidateLeft(const PickExclusions& excluded) const;
  void PickAtPosition(MousePoint at);
  void PickWithKey(int keyCode);
  void ShowPickStatus();
  void ConfirmPick(bool byKey);
  void CancelPick();
  void ClearPickMarks();

  Host& host_;
  HostNotifier notify_;
  Figure fig_;
  ViewState view_;
  Settings settings_;
  ModeStack modes_;
  std::string figurePath_{kUntitled};
  i16 locusSW_ = kFalse;
  Rgb buttonFace_ = kButtonFaceRgb;
  // The colour dialog opens on the colour last chosen in it.
  Rgb dialogColor_{0, 0, 0};
  // Scribbling: a stroke is being drawn from the last point.
  bool stroking_ = false;
  PixelPoint strokeEnd_;
  std::function<void()> startFreePoint_;
  PickState pick_;
  PickMarks pickMarks_;
  DeformState deform_;
  LocusStore loci_;

  // The construction in progress.
  i16 pickLineKind_ = -1;       // the LineKind the line being picked must have; -1 any
  bool redoPending_ = false;    // Redo keeps the command options
  ObjRef pendingPoint_;         // the free point being placed
  PolygonState polygon_;

  // The object whose attributes are edited: its kind from the command, its
  // row from the pick.
  ObjRef editTarget_;
  // The binding command in progress.
  ObjRef bindingPoint_;   // the point whose binding changes
  ObjRef bindingTarget_;  // the kind it is bound to, and the object once chosen
};

}  // namespace vt
