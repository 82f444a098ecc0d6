#include "session/Session.h"

#include <algorithm>
#include <utility>

#include "construct/Catalogue.h"
#include "engine/Recompute.h"
#include "model/TextHelpers.h"
#include "session/DataReport.h"
#include "session/MenuModel.h"
#include "session/MenuState.h"
#include "session/ModeRules.h"
#include "session/dialogs/NewConstchk.h"
#include "session/RenderSettings.h"
#include "engine/Recompute.h"
#include "view/NumberList.h"

namespace vt {

std::string VersionText() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision);
}

void Session::HostNotifier::Message(std::string_view text) {
  if (!holding_) {
    host_.ShowMessage(text);
    return;
  }
  // One drawing may report the same thing for many objects; once is enough.
  if (std::find(held_.begin(), held_.end(), text) == held_.end()) held_.emplace_back(text);
}

void Session::HostNotifier::ReleaseMessages() {
  holding_ = false;
  std::vector<std::string> held;
  held.swap(held_);
  for (const std::string& text : held) host_.ShowMessage(text);
}

Session::Session(Host& host)
    : host_(host),
      notify_(host),
      ctx_{host_, notify_, fig_, view_, settings_, modes_, pick_, pickMarks_, deform_, loci_, locusSW_, *this},
      deformation_(ctx_),
      points_(ctx_, deformation_),
      construction_(ctx_),
      binding_(ctx_, deformation_),
      editing_(ctx_),
      scribble_(ctx_),
      picking_(ctx_, [this] { return ControllerBelowPick(); }) {
  InitFigure(fig_, kStartUpCapacity);
  ClearLoci(loci_);
  InitModeStack(modes_);
  SetStartFreePoint([this] { points_.BeginFreePoint(); });
}

void Session::Start(int width, int height, std::string_view commandLine) {
  buttonFace_ = host_.ButtonFaceColor();
  settings_ = StartUpSettings();
  host_.Draw([&](Canvas& canvas) { canvas.Clear(CurrentRenderOptions().BackColor); });

  InitFigure(fig_, kStartUpCapacity);
  ClearLoci(loci_);
  view_.ViewScale = kDefaultViewScale;

  // The axis colour has no value until the file gives one; a value the
  // reader never stores marks that, and the first drawing of the axes then
  // takes the light grey.
  constexpr ColorValue kAxisColorUnset = -1;
  settings_.AxisColor = kAxisColorUnset;
  ShowSettingsProblems(ReadSettingsFile(host_.SettingsFolder(), settings_));
  if (settings_.AxisColor == kAxisColorUnset) settings_.AxisColor = kAxisColorLight;

  SetScreen(view_, width, height);
  for (int panel = 1; panel <= 4; ++panel) host_.SetStatusPanel(panel, "");
  InitModeStack(modes_);
  figurePath_ = std::string(kUntitled);
  StatusChanged();
  StartRecovery(commandLine);
  LoadStartUpFile(commandLine);
  StartFreshHistories();
  ShowChanges();
}

RenderOptions Session::CurrentRenderOptions() const { return RenderOptionsFrom(settings_, buttonFace_); }

// --- Status, caption and menus ---------------------------------------------

void Session::UpdateStatus() {
  const std::string fileName = FileNamePart(figurePath_);
  host_.SetCaption("[" + fileName + "] " + std::string(kAppTitle) + " " + VersionText());
  const i16 mode = CurrentMode(modes_);
  if (!HasModeName(mode)) host_.Beep();
  host_.SetStatusPanel(1, ModeName(mode));
  host_.SetStatusPanel(2, fileName);
  MenuEnabledSet();
  MenuCheckSet();
}

void Session::MenuEnabledSet() {
  const i16 mode = CurrentMode(modes_);
  for (std::string_view menu : kTopLevelMenus) host_.SetMenuEnabled(menu, TopLevelMenuEnabled(menu, mode));
  MoveMenuSet();
}

void Session::MenuCheckSet() {
  host_.SetStatusPanel(3, LocusPanelText(locusSW_));
  for (const MenuCheck& check : MenuChecks(settings_, locusSW_)) host_.SetMenuChecked(check.Control, check.Checked);
}

void Session::SetInputHint(std::string_view text) {
  if (text == inputHint_) return;
  inputHint_ = text;
  host_.SetHint(inputHint_);
}

bool Session::MenuUsable(std::string_view control) const {
  if (control == kMoveUndoControl || control == kMoveRedoControl) return RuleOf(CurrentMode(modes_)).UndoesMoves;
  const std::string_view menu = TopLevelMenuOf(control);
  return !menu.empty() && TopLevelMenuEnabled(menu, CurrentMode(modes_));
}

// --- Drawing ---------------------------------------------------------------

// NotChrDisp hides the names in the standard mode and in the frames of a
// drag; while objects are chosen the names show. Free points are placed
// with a ring round the pending one.
DrawContext Session::Context(Canvas& canvas, const RenderOptions& options, bool dragFrame) {
  const i16 mode = CurrentMode(modes_);
  const bool namesHideable = dragFrame || RuleOf(mode).NamesHideable;
  return DrawContext{canvas, view_, options, notify_, namesHideable, mode == ModeAddFreePoint};
}

void Session::DrawPicture(const DragFrame* frame) {
  const RenderOptions options = CurrentRenderOptions();
  notify_.HoldMessages();
  host_.Draw([&](Canvas& canvas) {
    const DrawContext ctx = Context(canvas, options, frame != nullptr);
    if (frame != nullptr)
      DrawDragFrame(ctx, fig_, Overlays(), *frame);
    else
      DrawScene(ctx, fig_, Overlays());
    DrawPickMarks(ctx, fig_, pick_, pickMarks_);
  });
  notify_.ReleaseMessages();
}

void Session::Repaint() { DrawPicture(nullptr); }
void Session::PaintDragFrame(const DragFrame& frame) { DrawPicture(&frame); }

void Session::MarkChanged(Changed what) {
  if (what == Changed::Figure) {
    // The rest of the event reads the evaluated figure.
    notify_.HoldMessages();
    FullRecompute(fig_, notify_);
    notify_.ReleaseMessages();
  }
  changed_ |= static_cast<unsigned>(what);
}

// The order of every refresh: the picture, the recovery copy of a changed
// figure, then the status bar, caption and menus.
void Session::ShowChanges() {
  const unsigned changed = std::exchange(changed_, 0u);
  if ((changed & (static_cast<unsigned>(Changed::Picture) | static_cast<unsigned>(Changed::Figure))) != 0) DrawPicture();
  if ((changed & static_cast<unsigned>(Changed::Figure)) != 0) KeepRecovery();
  if ((changed & static_cast<unsigned>(Changed::Status)) != 0) UpdateStatus();
}

ScenePicture Session::Picture() {
  return ScenePicture{&fig_, view_, CurrentRenderOptions(), &notify_, Overlays()};
}

OverlayLayers Session::Overlays() const {
  OverlayLayers layers;
  layers.NumberList = [this](const DrawContext& ctx) {
    DrawNumberList(ctx, fig_, deform_.VariedNumber, settings_.KetaDecimal);
  };
  layers.Traces = [this] { return TraceRowsOf(loci_); };
  return layers;
}

void Session::Resize(int width, int height, bool minimized) {
  if (minimized) return;
  SetScreen(view_, width, height);
  FigureChanged();
  ShowChanges();
}

void Session::ZoomAt(double pixelX, double pixelY, double factor) {
  vt::ZoomAt(view_, pixelX, pixelY, factor);
  PictureChanged();
  ShowChanges();
}

void Session::Pan(double dx, double dy) {
  vt::Pan(view_, dx, dy);
  PictureChanged();
  ShowChanges();
}

// --- Mouse, keys, status bar, dialogs ------------------------------------------

// --- The controllers ------------------------------------------------------------

Controller* Session::ControllerFor(i16 mode) {
  switch (RuleOf(mode).Owner) {
    case ModeOwner::FreeOrBoundPoint: return &points_;
    case ModeOwner::Construction: return &construction_;
    case ModeOwner::Deformation: return &deformation_;
    case ModeOwner::Editing: return &editing_;
    case ModeOwner::Binding: return &binding_;
    case ModeOwner::Scribble: return &scribble_;
    case ModeOwner::None: return nullptr;
  }
  return nullptr;
}

Controller* Session::ControllerBelowPick() {
  const int below = modes_.ModeTop() - 1;
  return below >= 0 ? ControllerFor(modes_.Level(below)) : nullptr;
}

void Session::EventDone() {
  const i16 mode = CurrentMode(modes_);
  // Steps taken back take their rows out of the history of moves.
  const bool couldUndo = moves_.CanUndo(), couldRedo = moves_.CanRedo();
  moves_.ForgetMissingRows(fig_);
  if (moves_.CanUndo() != couldUndo || moves_.CanRedo() != couldRedo) MoveMenuSet();
  // Whatever ended a pick has drawn the picture without its marks.
  if (!PickController::IsPickMode(mode)) pickMarks_.Hover = {};
  if (mode == ModeStandard) {
    SetInputHint({});
    construction_.NoteFigure();
  }
  ShowChanges();
}

// --- Mouse and keys -------------------------------------------------------------

namespace {
// Letters come as their upper-case character codes.
constexpr int kKeyZ = 'Z', kKeyY = 'Y';
}  // namespace

void Session::MouseDown(int button, int shift, MousePoint at) {
  if ((button & ButtonRight) != 0) {
    KeyDown(KeyEscape, shift);
    return;
  }
  EndMoveGesture();
  const i16 mode = CurrentMode(modes_);
  // Presses in these modes move a point or step the number.
  if (mode == ModeDeform || mode == ModeMultiDeform || (mode == ModeNumberChange && button == ButtonLeft))
    BeginMoveGesture();
  if (PickController::IsPickMode(mode))
    picking_.Press(button, at);
  else if (mode == ModeStandard)
    StandardPress(at);
  else if (Controller* controller = ControllerFor(mode))
    controller->Press(button, at);
  else
    FigureChanged();
  EventDone();
}

// An empty drawing area invites loading a figure; with points the click
// starts moving one: the point under the pointer, chosen at once so that
// the same press drags it, or else the first one, highlighted for a choice.
void Session::StandardPress(MousePoint at) {
  if (fig_.ObjCount[KindPoint] <= 0) {
    Open();
    return;
  }
  deformation_.StartOnePoint();
  if (CurrentMode(modes_) == ModeSelectDragPoint && picking_.ChooseWithinReach(at)) StatusChanged();
}

void Session::MouseMove(int buttons, int, MousePoint at) {
  const i16 mode = CurrentMode(modes_);
  if (buttons == 0) {
    if (PickController::IsPickMode(mode)) picking_.Hover(at);
  } else if ((buttons & ButtonLeft) != 0 && !PickController::IsPickMode(mode)) {
    // A press that chose the point to drag began no gesture.
    if (mode == ModeDeform || mode == ModeMultiDeform) BeginMoveGesture();
    if (Controller* controller = ControllerFor(mode)) controller->Drag(at);
  }
  ShowChanges();
}

void Session::MouseLeave() {
  if (PickController::IsPickMode(CurrentMode(modes_))) picking_.EndHover();
  ShowChanges();
}

void Session::MouseUp(int button, int, MousePoint) {
  KeepRecovery();
  EndMoveGesture();
  const i16 mode = CurrentMode(modes_);
  if (!PickController::IsPickMode(mode))
    if (Controller* controller = ControllerFor(mode)) controller->Release(button);
  ShowChanges();
}

void Session::KeyDown(int keyCode, int shift) {
  // The drag modes turn the menu of these items off, and with it their
  // shortcuts; the keys then reach the drawing area.
  if (shift == CtrlMask && (keyCode == kKeyZ || keyCode == kKeyY)) {
    MenuCommand(keyCode == kKeyZ ? kMoveUndoControl : kMoveRedoControl);
    return;
  }
  const i16 mode = CurrentMode(modes_);
  // Arrow keys in a drag or a variation are steps: a run of them is one
  // gesture. Any other key ends it.
  const bool keyStep = (mode == ModeDeform || mode == ModeMultiDeform || mode == ModeNumberChange) &&
                       keyCode >= KeyLeft && keyCode <= vt::KeyDown;
  const bool series = keySeries_ && keyStep;
  if (!series) EndMoveGesture();
  if (keyStep) BeginMoveGesture();
  if (PickController::IsPickMode(mode))
    picking_.Key(keyCode);
  else if (Controller* controller = ControllerFor(mode))
    controller->Key(keyCode);
  else if (keyCode == KeyEscape)
    FigureChanged();
  // A key step of a drag or a number variation changes the figure.
  KeepRecovery();
  if (keyStep) {
    if (moves_.End(fig_, series)) MoveMenuSet();
    keySeries_ = true;
  }
  EventDone();
}

void Session::StatusPanelClick(int panel) {
  EndMoveGesture();
  if (panel == 2) {
    // Opening replaces the figure, which a command in progress still works
    // on: only where the file menu itself could open one.
    if (!MenuUsable("mnuLoad")) {
      host_.Beep();
      return;
    }
    Open();
  } else if (panel == 3) {
    FlipLocusSwitch();
  } else {
    return;
  }
  StatusChanged();
  EventDone();
}

void Session::DialogCommand(std::string_view dialog, std::string_view control) {
  EndMoveGesture();
  if (dialog == kNewConstchk) AnswerNewConstchk(control);
  EventDone();
}

// --- Undo of moves ---------------------------------------------------------------

void Session::BeginMoveGesture() { moves_.Begin(fig_); }

// Ends the gesture in progress, if any, and the series of key steps.
void Session::EndMoveGesture() {
  keySeries_ = false;
  if (moves_.End(fig_)) MoveMenuSet();
}

void Session::ResetMoveHistory() {
  moves_.Clear();
  keySeries_ = false;
  MoveMenuSet();
}

void Session::UndoMove() {
  if (!moves_.Undo(fig_)) {
    host_.Beep();
    return;
  }
  // The next drag step marks what depends on its point afresh.
  deform_.FirstStepPending = true;
  FigureChanged();
  MoveMenuSet();
}

void Session::RedoMove() {
  if (!moves_.Redo(fig_)) {
    host_.Beep();
    return;
  }
  deform_.FirstStepPending = true;
  FigureChanged();
  MoveMenuSet();
}

void Session::MoveMenuSet() {
  const bool usable = RuleOf(CurrentMode(modes_)).UndoesMoves;
  host_.SetMenuEnabled(kMoveUndoControl, usable && moves_.CanUndo());
  host_.SetMenuEnabled(kMoveRedoControl, usable && moves_.CanRedo());
}

}  // namespace vt
