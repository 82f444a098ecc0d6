#include "session/Session.h"

#include <algorithm>
#include <cmath>

#include "construct/Catalogue.h"
#include "model/TextHelpers.h"
#include "session/DataReport.h"
#include "session/MenuModel.h"
#include "session/MenuState.h"
#include "session/NewConstchk.h"
#include "session/RenderSettings.h"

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

Session::Session(Host& host) : host_(host), notify_(host) {
  InitFigure(fig_, kStartUpCapacity);
  ClearLoci(loci_);
  InitModeStack(modes_);
  SetStartFreePoint([this] { BeginFreePoint(); });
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
  UpdateStatus();
  LoadStartUpFile(commandLine);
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
}

void Session::MenuCheckSet() {
  host_.SetStatusPanel(3, LocusPanelText(locusSW_));
  for (const MenuCheck& check : MenuChecks(settings_, locusSW_)) host_.SetMenuChecked(check.Control, check.Checked);
}

bool Session::MenuUsable(std::string_view control) const {
  const std::string_view menu = TopLevelMenuOf(control);
  return !menu.empty() && TopLevelMenuEnabled(menu, CurrentMode(modes_));
}

// --- Drawing ---------------------------------------------------------------

DrawContext Session::Context(Canvas& canvas, const RenderOptions& options) {
  return DrawContext{canvas, view_, options, notify_, CurrentMode(modes_)};
}

void Session::DrawPicture(bool recompute) {
  const RenderOptions options = CurrentRenderOptions();
  notify_.HoldMessages();
  host_.Draw([&](Canvas& canvas) {
    const DrawContext ctx = Context(canvas, options);
    if (recompute)
      vt::RedrawAll(ctx, fig_, Overlays());
    else
      DrawScene(ctx, fig_, Overlays());
    DrawPickMarks(ctx, fig_, pick_, pickMarks_);
  });
  notify_.ReleaseMessages();
}

void Session::RedrawAll() { DrawPicture(true); }
void Session::Repaint() { DrawPicture(false); }

std::function<void(Canvas&)> Session::ScenePainter() {
  return [this, options = CurrentRenderOptions()](Canvas& canvas) {
    DrawScene(DrawContext{canvas, view_, options, notify_, ModeStandard}, fig_, Overlays());
  };
}

void Session::Resize(int width, int height, bool minimized) {
  if (minimized) return;
  SetScreen(view_, width, height);
  RedrawAll();
}

// --- Menu commands -----------------------------------------------------------

std::span<const Session::CommandEntry> Session::Commands() {
  static const CommandEntry table[] = {
      {"mnuNew", [](Session& s) { s.New(); }},
      {"mnuLoad", [](Session& s) { s.Open(); }},
      {"mnuSave", [](Session& s) { s.Save(); }},
      {"mnuFprint", [](Session& s) { s.Print(); }},
      {kExportControl, [](Session& s) { s.Export(); }},
      {"mnuExit", [](Session& s) { s.host_.Quit(); }},
      {"mnuFBrowser", [](Session& s) { s.host_.ShowBrowser(""); }},
      {"mnuHmanual", [](Session& s) { s.host_.ShowBrowser("index.htm"); }},

      {"mnuZoomDefault", [](Session& s) { ZoomDefault(s.view_), s.RedrawAll(); }},
      {"mnuZoomIn",
       [](Session& s) {
         if (ZoomIn(s.view_)) s.host_.ShowMessage(kZoomLimitMessage);
         s.RedrawAll();
       }},
      {"mnuZoomOut", [](Session& s) { ZoomOut(s.view_), s.RedrawAll(); }},

      {"mnuDeform1Pt", [](Session& s) { s.StartDeformOnePoint(); }},
      {"mnuDeformPts", [](Session& s) { s.StartDeformPoints(); }},
      {"mnuBench", [](Session& s) { s.RunBenchmark(); }},
      {"mnuDeformVar", [](Session& s) { s.StartVaryNumber(); }},
      {"mnuEboundedPt", [](Session& s) { s.StartBinding(); }},

      {"mnuLocusSW", [](Session& s) { s.ToggleLocus(); }},
      {"mnuLocusReset", [](Session& s) { s.ResetLoci(); }},
      {"mnuLocusSetN", [](Session& s) { s.ChooseLocusVariable(); }},
      {"mnuLocusNumClear", [](Session& s) { s.fig_.LocusVariable = 0; }},

      {"mnuOdeformStandard", [](Session& s) { s.SetDelta(10); }},
      {"mnuOdeformNarrow", [](Session& s) { s.SetDelta(1); }},
      {"mnuOdeformWide", [](Session& s) { s.SetDelta(20); }},
      {"mnuOdeformManual", [](Session& s) { s.AskSetting(SettingInput::Delta); }},
      {"mnuOdeformVarStandard", [](Session& s) { s.SetDeltaVar(0.5); }},
      {"mnuOdeformVarNarrow", [](Session& s) { s.SetDeltaVar(0.1); }},
      {"mnuOdeformVarWide", [](Session& s) { s.SetDeltaVar(1); }},
      {"mnuOdeformVarManual", [](Session& s) { s.AskSetting(SettingInput::DeltaVar); }},
      {"mnuOchrDisp", [](Session& s) { s.ToggleNames(); }},
      {"mnuOAxis", [](Session& s) { s.ToggleAxes(); }},
      {"mnuOAxisColor1", [](Session& s) { s.SetAxisColor(kAxisColorLight); }},
      {"mnuOAxisColor2", [](Session& s) { s.SetAxisColor(kAxisColorMedium); }},
      {"mnuOAxisColor3", [](Session& s) { s.SetAxisColor(kAxisColorDark); }},
      {"mnuOAxisColorManual", [](Session& s) { s.ChooseAxisColor(); }},
      {"mnuWidth", [](Session& s) { s.AskSetting(SettingInput::DrawWidth); }},
      {"mnuFont", [](Session& s) { s.AskSetting(SettingInput::FontSize); }},
      {"mnuKeta", [](Session& s) { s.AskSetting(SettingInput::KetaDecimal); }},
      {"mnuOBackCStandard", [](Session& s) { s.SetBackColor(kButtonFaceColor); }},
      {"mnuOBackCWhite", [](Session& s) { s.SetBackColor(kWhiteColor); }},
      {"mnuOBackCmanual", [](Session& s) { s.ChooseBackColor(); }},
      {"mnuOColorStrength", [](Session& s) { s.AskSetting(SettingInput::ColorStrength); }},
      {"mnuOFileSave", [](Session& s) { s.SaveSettings(); }},
      {"mnuOFileLoad", [](Session& s) { s.LoadSettings(); }},
      {"mnuOFileInit", [](Session& s) { SetStandardSettings(s.settings_); }},

      {"mnuEbasicPt", [](Session& s) { s.StartEdit(KindPoint); }},
      {"mnuEbasicLine", [](Session& s) { s.StartEdit(KindLine); }},
      {"mnuEbasicCircle", [](Session& s) { s.StartEdit(KindCircle); }},
      {"mnuLocusSetP", [](Session& s) { s.StartEdit(KindPoint); }},
      {"mnuLocusSetL", [](Session& s) { s.StartEdit(KindLine); }},
      {"mnuLocusSetC", [](Session& s) { s.StartEdit(KindCircle); }},
      // The elementary edit of a variable has no action of its own.
      {"mnuEbasicNum", [](Session&) {}},

      {"mnuCundo", [](Session& s) { s.UndoLastStep(); }},
      {"mnuMundo", [](Session& s) { s.UndoLastStep(); }},
      {"mnuCredo", [](Session& s) { s.RedoLastCommand(); }},
      {"mnuMredo", [](Session& s) { s.RedoLastCommand(); }},

      {"mnuRakugaki", [](Session& s) { s.StartScribble(); }},
      {"mnuVersion", [](Session& s) { s.host_.ShowAbout(kAppTitle, VersionText()); }},
      {"mnuEditFigDataView", [](Session& s) { s.ShowFigureDataReport(); }},
      {"mnuEcallHis", [](Session& s) { s.ShowCallHistory(); }},
  };
  return table;
}

void Session::MenuCommand(std::string_view control) {
  const MenuNode* node = FindMenuNode(control);
  if (node == nullptr || node->IsSubmenu() || !MenuUsable(control)) return;
  for (const CommandEntry& command : Commands())
    if (command.Control == control) {
      command.Run(*this);
      return;
    }
  if (const std::optional<vt::MenuCommand> command = FindMenuCommand(control)) {
    RunCatalogueItem(*command);
    return;
  }
  // The browser and the manual are not part of the program yet.
  NotAvailable();
}

void Session::NotAvailable() { host_.ShowMessage(kNotAvailableMessage); }

void Session::StartFreePoint() {
  if (startFreePoint_)
    startFreePoint_();
  else
    NotAvailable();
}

// --- Mouse, keys, status bar, dialogs ------------------------------------------

void Session::MouseDown(int button, int shift, MousePoint at) {
  if ((button & ButtonRight) != 0) {
    KeyDown(KeyEscape, shift);
    return;
  }
  const i16 mode = CurrentMode(modes_);
  if (IsPickMode(mode)) {
    UpdateStatus();
    PickAtPosition(at);
    return;
  }
  switch (mode) {
    case ModeAddFreePoint:
      if ((button & ButtonLeft) != 0) FreePointClick(at);
      return;
    case ModeStandard:
      // An empty drawing area invites loading a figure; with points the
      // click starts moving one.
      if (fig_.ObjCount[KindPoint] <= 0)
        Open();
      else
        StartDeformOnePoint();
      return;
    case ModeDeform:
    case ModeSetPointPosition:
    case ModeMultiDeform: DragAt(at); return;
    case ModeNumberChange:
      if (button == ButtonLeft) StepVariable(KeyUp);
      return;
    case ModeScribble: {
      if ((button & ButtonLeft) == 0) return;
      const PixelPoint p = ScribblePixel(at);
      const int width = settings_.DrawWidth;
      host_.Draw([&](Canvas& canvas) { canvas.Dot(p, Rgb{0, 0, 0}, width); });
      stroking_ = true;
      strokeEnd_ = p;
      return;
    }
    default: RedrawAll(); return;
  }
}

// The pixel under the mouse. Its trip through single-precision world
// coordinates may land a hair off the pixel, which would plot the neighbour.
PixelPoint Session::ScribblePixel(MousePoint at) const {
  const PixelPoint p = WorldToPixel(view_, at.X, at.Y);
  return {std::round(p.X), std::round(p.Y)};
}

void Session::MouseMove(int buttons, int, MousePoint at) {
  const i16 mode = CurrentMode(modes_);
  if ((buttons & ButtonLeft) == 0) return;
  if (mode == ModeDeform || mode == ModeSetPointPosition || mode == ModeMultiDeform) {
    DragAt(at);
    return;
  }
  if (mode != ModeScribble || !stroking_) return;
  const PixelPoint p = ScribblePixel(at);
  const PixelPoint from = strokeEnd_;
  const int width = settings_.DrawWidth;
  host_.Draw([&](Canvas& canvas) { canvas.Line(from, p, Rgb{0, 0, 0}, width, LineStyle::Solid); });
  strokeEnd_ = p;
}

void Session::MouseUp(int button, int, MousePoint) {
  if (CurrentMode(modes_) == ModeScribble && (button & ButtonLeft) != 0) stroking_ = false;
}

void Session::KeyDown(int keyCode, int) {
  const i16 mode = CurrentMode(modes_);
  if (IsPickMode(mode)) {
    PickWithKey(keyCode);
    UpdateStatus();
    return;
  }
  switch (mode) {
    case ModeDeform:
    case ModeMultiDeform:
    case ModeNumberChange:
    case ModeSetPointPosition: DeformKey(keyCode); return;
    case ModeScribble:
      if (keyCode == KeyEscape) EndScribble();
      return;
    case ModeAddFreePoint: FreePointKey(keyCode); return;
    default:
      if (keyCode == KeyEscape) RedrawAll();
      return;
  }
}

void Session::StatusPanelClick(int panel) {
  if (panel == 2) {
    // Opening replaces the figure, which a command in progress still works
    // on: only where the file menu itself could open one.
    if (!MenuUsable("mnuLoad")) {
      host_.Beep();
      return;
    }
    Open();
  } else if (panel == 3) {
    locusSW_ = static_cast<i16>(~locusSW_);
  } else {
    return;
  }
  UpdateStatus();
}

void Session::DialogCommand(std::string_view dialog, std::string_view control) {
  if (dialog == kNewConstchk) AnswerNewConstchk(control);
}

// --- Help and locus menus ------------------------------------------------------

void Session::ShowFigureDataReport() {
  host_.ShowReport(FigureDataReport(fig_, figurePath_, [](std::string_view code) { return CodeName(code); }));
}

void Session::ShowCallHistory() { host_.ShowReport(CallHistoryReport(modes_)); }

void Session::StartScribble() {
  if (!PushMode(ModeScribble)) return;
  stroking_ = false;
  MenuEnabledSet();
}

void Session::EndScribble() {
  stroking_ = false;
  PushMode(kPopMode);
  UpdateStatus();
  RedrawAll();
}

void Session::ToggleLocus() {
  locusSW_ = static_cast<i16>(~locusSW_);
  UpdateStatus();
}

}  // namespace vt
