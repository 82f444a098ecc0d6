// The menu commands of the session: the command table by control name, the
// construction items of the catalogue, and the help and locus menus.
#include <algorithm>

#include "construct/Catalogue.h"
#include "session/DataReport.h"
#include "session/MenuModel.h"
#include "session/Session.h"
#include "session/dialogs/NumberDialog.h"

namespace vt {

// Control names map to handlers in a function-local static table built once on first call. The
// lookup scans it in order and stops at the first match. Several names share a handler, such as
// mnuCundo and mnuMundo, or mnuLocusSetP and mnuEbasicPt.
std::span<const Session::CommandEntry> Session::Commands() {
  static const CommandEntry table[] = {
      {"mnuNew", [](Session& s) { s.New(); }},
      {"mnuLoad", [](Session& s) { s.Open(); }},
      {"mnuSave", [](Session& s) { s.Save(); }},
      {"mnuFprint", [](Session& s) { s.Print(); }},
      {kExportControl, [](Session& s) { s.Export(); }},
      {kCopyFigureControl,
       [](Session& s) {
         // Both look flags come from integer settings, where any nonzero value counts as on. The
         // look is applied to a fresh picture each time, so a settings change shows in the next
         // copy.
         const PictureLook look{s.settings_.CopyWhite != 0, s.settings_.PictureList != 0};
         s.host_.CopyFigureToClipboard(WithLook(s.Picture(), look));
       }},
      {"mnuFBrowser", [](Session& s) { s.host_.ShowBrowser(""); }},
      {"mnuHmanual", [](Session& s) { s.host_.ShowBrowser("index.htm"); }},
      {"mnuExit", [](Session& s) { s.host_.Quit(); }},

      {"mnuZoomDefault", [](Session& s) { ZoomDefault(s.view_), s.FigureChanged(); }},
      {"mnuZoomIn",
       [](Session& s) {
         // A true result from ZoomIn shows the limit message. The figure is still refreshed either
         // way.
         if (ZoomIn(s.view_)) s.host_.ShowMessage(kZoomLimitMessage);
         s.FigureChanged();
       }},
      {"mnuZoomOut", [](Session& s) { ZoomOut(s.view_), s.FigureChanged(); }},

      {"mnuDeform1Pt", [](Session& s) { s.deformation_.StartOnePoint(); }},
      {"mnuDeformPts", [](Session& s) { s.deformation_.StartPoints(); }},
      {"mnuBench", [](Session& s) { s.deformation_.RunBenchmark(); }},
      {"mnuDeformVar", [](Session& s) { s.deformation_.StartVaryNumber(); }},
      {kMoveUndoControl, [](Session& s) { s.UndoMove(); }},
      {kMoveRedoControl, [](Session& s) { s.RedoMove(); }},
      {"mnuEboundedPt", [](Session& s) { s.binding_.StartBinding(); }},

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
      {kCopyWhiteControl, [](Session& s) { s.ToggleCopyWhite(); }},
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

      {"mnuEbasicPt", [](Session& s) { s.editing_.StartEdit(KindPoint); }},
      {"mnuEbasicLine", [](Session& s) { s.editing_.StartEdit(KindLine); }},
      {"mnuEbasicCircle", [](Session& s) { s.editing_.StartEdit(KindCircle); }},
      {"mnuLocusSetP", [](Session& s) { s.editing_.StartEdit(KindPoint); }},
      {"mnuLocusSetL", [](Session& s) { s.editing_.StartEdit(KindLine); }},
      {"mnuLocusSetC", [](Session& s) { s.editing_.StartEdit(KindCircle); }},
      // The elementary edit of a variable has no action of its own.
      {"mnuEbasicNum", [](Session&) {}},

      {"mnuCundo", [](Session& s) { s.construction_.UndoLastStep(); }},
      {"mnuMundo", [](Session& s) { s.construction_.UndoLastStep(); }},
      {"mnuCredo", [](Session& s) { s.construction_.RedoLastCommand(); }},
      {"mnuMredo", [](Session& s) { s.construction_.RedoLastCommand(); }},

      {"mnuRakugaki", [](Session& s) { s.scribble_.Start(); }},
      {"mnuVersion", [](Session& s) { s.host_.ShowAbout(kAppTitle, VersionText()); }},
      {"mnuEditFigDataView", [](Session& s) { s.ShowFigureDataReport(); }},
      {"mnuEcallHis", [](Session& s) { s.ShowCallHistory(); }},
  };
  // The span views the static array, so it stays valid for the life of the program.
  return table;
}

// An unknown control, a submenu or an item that MenuUsable refuses returns at once, with no marks
// cleared and no EventDone.
void Session::MenuCommand(std::string_view control) {
  const MenuNode* node = FindMenuNode(control);
  if (node == nullptr || node->IsSubmenu() || !MenuUsable(control)) return;
  // A zoom moves the figure away from the pointer; the next move marks again.
  pickMarks_.Hover = {};
  // Any move gesture in progress is ended before the command runs, so the command starts from a
  // settled figure.
  EndMoveGesture();
  RunMenuCommand(control);
  EventDone();
}

// Handlers are found in a fixed order: the command table, then the catalogue, then the
// not-available message. A control listed in both the table and the catalogue only ever reaches
// its table entry.
void Session::RunMenuCommand(std::string_view control) {
  for (const CommandEntry& command : Commands())
    if (command.Control == control) {
      command.Run(*this);
      return;
    }
  // The namespace is needed here because the member function MenuCommand hides the type of the
  // same name inside Session.
  if (const std::optional<vt::MenuCommand> command = FindMenuCommand(control)) {
    RunCatalogueItem(*command);
    return;
  }
  // A menu item without a handler of its own.
  NotAvailable();
}

// Every handled action returns from inside the switch. An Action value outside these four cases
// falls out of it and reaches NotAvailable.
void Session::RunCatalogueItem(const vt::MenuCommand& command) {
  switch (command.Item->Action) {
    case MenuAction::StartFreePoint: StartFreePoint(); return;
    // The entry's code text names the step, and the item is passed so its menu option can be
    // applied to the new step.
    case MenuAction::StartCommand: construction_.StartCommand(CodeText(command.Entry->Id), command.Item); return;
    case MenuAction::ExpressionDialog: construction_.StartExpression(); return;
    case MenuAction::StartBoundPoint: points_.StartBoundPoint(command.Item->BoundKind); return;
  }
  NotAvailable();
}

void Session::NotAvailable() { host_.ShowMessage(kNotAvailableMessage); }

// startFreePoint_ is a callable that may be empty. When it is empty the menu item only reports
// that it is not available.
void Session::StartFreePoint() {
  if (startFreePoint_)
    startFreePoint_();
  else
    NotAvailable();
}

// --- Help and locus menus ------------------------------------------------------

void Session::ShowFigureDataReport() {
  // The report gets the figure, its file path and a lambda that turns a step code into its display
  // name.
  host_.ShowTitledReport("作図データの分析",
                         FigureDataReport(fig_, figurePath_, [](std::string_view code) { return CodeName(code); }));
}

// The report is built from the mode stack, so it shows the modes currently stacked, not past
// commands.
void Session::ShowCallHistory() { host_.ShowTitledReport("呼び出し履歴 (モードの積み重ね)", CallHistoryReport(modes_)); }

void Session::ToggleLocus() {
  // The switch flips first, and StatusChanged then shows the new state.
  FlipLocusSwitch();
  StatusChanged();
}

// Recording traces that nothing leaves would look like a fault: say how to
// give an object a trace colour.
void Session::FlipLocusSwitch() {
  // The bitwise complement turns 0 into -1 and back. The hint check is skipped when the switch
  // ends at kFalse or a locus variable is set.
  locusSW_ = static_cast<i16>(~locusSW_);
  if (locusSW_ == kFalse || fig_.LocusVariable != 0) return;
  // Rows 1 through the live count are scanned, and row 0 is never read. The scan stops at the
  // first row with a nonzero LocusColor.
  const auto anyTraced = [this](const auto& rows, ObjKind kind) {
    const int live = LiveRowCount(fig_, kind);
    for (int i = 1; i <= live; ++i)
      if (rows[static_cast<std::size_t>(i)].LocusColor != 0) return true;
    return false;
  };
  // The checks short-circuit, so the notice is shown only when no point, line or circle has a
  // trace colour.
  if (anyTraced(fig_.Points, KindPoint) || anyTraced(fig_.Lines, KindLine) || anyTraced(fig_.Circles, KindCircle))
    return;
  host_.ShowNotice(kNoTraceColourNotice);
}

void Session::ResetLoci() {
  // Loci recorded so far are dropped, and FigureChanged redraws without them.
  ClearLoci(loci_);
  FigureChanged();
}

// Any number of the figure can be the locus variable; a cancel removes it.
void Session::ChooseLocusVariable() {
  // If the mode cannot be entered, the function returns and the current locus variable stays as it
  // was.
  ModeScope choosing(ctx_, ModeSelectLocusNumber);
  if (!choosing.Entered()) return;
  StatusChanged();
  // The dialog model gets no step code and is limited to listing with ListOnly. Decimal places
  // follow the KetaDecimal setting.
  NumberDialogModel model = NumberInputDialog(fig_, {}, settings_.KetaDecimal);
  model.ListOnly = true;
  // The result overwrites LocusVariable with no check, so whatever AnsweredNumber returns replaces
  // the previous variable.
  fig_.LocusVariable = AnsweredNumber(fig_, model, ForDialog().ChooseNumber(model));
  // The mode is left before FigureChanged and StatusChanged, so the status they show reflects the
  // mode below.
  choosing.Leave();
  FigureChanged();
  StatusChanged();
}

}  // namespace vt
