/*
 * Runs one construction step through the mode stack: StartCommand begins the step in a setup mode,
 * checks that the figure has enough to build it, then pushes the input mode and asks for slot 1.
 * Each slot is filled either through the number dialog or by a pick on the drawing, whose end
 * comes back through HandOverPick. InputChosen then moves on to the next open slot, expands the
 * command at a trigger slot, or creates the outputs once every slot is filled. An Index of 0
 * always means a cancel: the begun step is given up and EndCommand unwinds to base_.
 */
#include "session/controllers/ConstructionController.h"

#include <algorithm>

#include "construct/CommandEdits.h"
#include "numbers/Labels.h"
#include "session/InputHint.h"
#include "session/dialogs/ExpressionDialog.h"
#include "session/dialogs/NumberDialog.h"

namespace vt {
namespace {

// Kinds outside KindNumber..KindCircle are not objects offered on the drawing.
bool IsObjectKind(int kind) { return kind >= KindNumber && kind <= KindCircle; }

// The step at StepCount is the one being built, so its code decides whether picks collect polygon
// vertices.
bool BuildsPolygonEdge(const Figure& fig) { return fig.Steps[fig.StepCount].Code == "LPG+"; }

}  // namespace

// --- Starting a command --------------------------------------------------------------

void ConstructionController::StartCommand(std::string_view code, const MenuItem* item) {
  // Every mode the command pushes sits above this depth, so PopTo(base_) and EndCommand remove
  // them all at once.
  base_ = ctx_.Depth();
  if (!ctx_.Push(ModeConstructSetup)) return;
  ctx_.StatusChanged();
  const EditResult begun = BeginCommandStep(ctx_.fig, code, redoPending_, item);
  if (!begun.Done) {
    ctx_.host.ShowMessage(begun.Message);
    ctx_.PopTo(base_);
    ctx_.StatusChanged();
    return;
  }
  // Redo's pending options are used only by the BeginCommandStep call above.
  redoPending_ = false;
  // Reset so that a line-kind limit left by an earlier command cannot filter this command's picks.
  pickLineKind_ = -1;
  const EditResult enough = CheckPrerequisites(ctx_.fig, code);
  if (!enough.Done) {
    // Removes the step begun above, so a refused command leaves the figure as it was.
    GiveUpLastStep(ctx_.fig);
    ctx_.host.ShowMessage(enough.Message);
    ctx_.PopTo(base_);
    ctx_.StatusChanged();
    return;
  }
  ctx_.Push(ModeSelectInput);
  ctx_.StatusChanged();
  AskFirstInput();
}

void ConstructionController::AskFirstInput() {
  const ObjRef first = ctx_.fig.Steps[ctx_.fig.StepCount].In[1];
  if (first.Kind == kSlotNumber) {
    ChooseNumber(1);
    return;
  }
  // If slot 1 already holds an object, no pick is started here.
  if (first.Index != 0) return;
  pickLineKind_ = ctx_.fig.Options.RequiredLineKind[1];
  StartPick(1);
}

// --- Choosing the inputs -------------------------------------------------------------

void ConstructionController::StartPick(int slot) {
  const i16 kind = ctx_.fig.Steps[ctx_.fig.StepCount].In[slot].Kind;
  if (kind == kSlotNumber) {
    ChooseNumber(slot);
    return;
  }
  // Any other kind is passed on with Index 0, which InputChosen handles as a cancel and ends the
  // command.
  if (!IsObjectKind(kind) || kind == KindNumber) {
    InputChosen({kind, 0});
    return;
  }
  ShowHint(slot);
  // The lambda lets the pick ask for exclusions while it runs, so they reflect the state at each
  // click or key.
  OfferObjects(ctx_, static_cast<ObjKind>(kind), [this] { return Exclusions(false); });
  ctx_.PictureChanged();
}

// The number is chosen or typed in the dialog; a new number stays in the
// figure even when the command is cancelled later.
void ConstructionController::ChooseNumber(int slot) {
  Figure& fig = ctx_.fig;
  ShowHint(slot);
  const NumberDialogModel model =
      NumberInputDialog(fig, fig.Steps[fig.StepCount].Code.view(), ctx_.settings.KetaDecimal, slot);
  const NumberDialogAnswer answer = ctx_.ForDialog().ChooseNumber(model);
  std::string error;
  // A number of 0 reaches InputChosen as a cancel, even after the error was shown.
  const i16 number = AnsweredNumber(fig, model, answer, &error);
  if (!error.empty()) ctx_.host.ShowMessage(error);
  InputChosen({KindNumber, number});
}

void ConstructionController::ShowHint(int slot) {
  const CatalogueEntry* entry = FindCatalogueEntry(ctx_.fig.Steps[ctx_.fig.StepCount].Code.view());
  ctx_.ShowInputHint(entry != nullptr ? InputHintText(*entry, slot) : std::string());
}

void ConstructionController::StartVertexPick() {
  ctx_.ShowInputHint(VertexHintText(polygon_.PolygonVertexNo, polygon_.PolygonSize));
  OfferObjects(ctx_, KindPoint, [this] { return Exclusions(true); });
  ctx_.PictureChanged();
}

// Polygon vertices already collected are skipped by the keys only; a click
// on one is refused when it arrives.
PickExclusions ConstructionController::Exclusions(bool forKey) const {
  PickExclusions excluded;
  const PickState& pick = ctx_.pick;
  const Figure& fig = ctx_.fig;
  if (pick.CandidateList.empty()) return excluded;
  const i16 kind = pick.CandidateList.front().Kind;
  // One flag per table row, with row 0 unused; exclude ignores row 0 and any row past the table.
  excluded.assign(static_cast<std::size_t>(TableRows(fig, static_cast<ObjKind>(kind))), false);
  const auto exclude = [&](int row) {
    if (row > 0 && static_cast<std::size_t>(row) < excluded.size()) excluded[static_cast<std::size_t>(row)] = true;
  };
  const ConstructionStep& step = fig.Steps[fig.StepCount];
  if (step.Code == "LPG+") {
    // Only vertices 1 up to PolygonVertexNo-1 have been collected; for example, with
    // PolygonVertexNo 3, vertices 1 and 2 are skipped.
    if (forKey)
      for (int k = 1; k < polygon_.PolygonVertexNo && k < static_cast<int>(polygon_.PolygonVertices.size()); ++k)
        exclude(polygon_.PolygonVertices[static_cast<std::size_t>(k)]);
    return excluded;
  }
  // An object that already fills a slot of the same kind cannot fill a second one.
  for (int slot = 1; slot <= kSlots; ++slot)
    if (step.In[slot].Kind == kind) exclude(step.In[slot].Index);
  // Lines are filtered only when the slot asked for a kind; -1 accepts any line.
  if (kind == KindLine && pickLineKind_ >= 0) {
    const int lineRows = LiveRowCount(fig, KindLine);
    for (int i = 1; i <= lineRows; ++i)
      if (fig.Lines[i].LineKind != pickLineKind_) exclude(i);
  }
  return excluded;
}

void ConstructionController::PickConfirmed(ObjRef picked, bool) { HandOverPick(picked); }
void ConstructionController::PickCancelled(ObjRef kind) { HandOverPick(kind); }

void ConstructionController::HandOverPick(ObjRef ref) {
  ctx_.marks.ShowHighlight = false;
  ctx_.ClearPickStatus();
  if (BuildsPolygonEdge(ctx_.fig))
    PolygonVertexChosen(ref);
  else
    InputChosen(ref);
}

void ConstructionController::InputChosen(ObjRef ref) {
  Figure& fig = ctx_.fig;
  if (ref.Index == 0) {
    // Numbers made for the command meanwhile stay; nothing else changed.
    GiveUpLastStep(fig);
    EndCommand();
    return;
  }
  ctx_.marks.AcceptedInputs.push_back(ref);
  FillNextInput(fig, ref);
  // NextOpenSlot returns 0 once every slot is filled.
  if (const int slot = NextOpenSlot(fig); slot != 0) {
    if (fig.Steps[fig.StepCount].In[slot].Kind == kSlotTrigger) {
      const ExpandResult result = ExpandCommand(fig, fig.StepCount, polygon_);
      // The accepted-input marks are cleared because vertex picking starts a new series of marks.
      if (result.Outcome == ExpandOutcome::WaitingForVertices) {
        ctx_.marks.AcceptedInputs.clear();
        StartVertexPick();
        return;
      }
      if (result.Outcome == ExpandOutcome::Refused) ctx_.host.ShowMessage(result.Message);
      EndCommand();
      return;
    }
    pickLineKind_ = fig.Options.RequiredLineKind[slot];
    StartPick(slot);
    return;
  }
  // Outputs are made only after the last slot is filled; on failure the Message may be empty, so
  // it is shown only when set.
  const EditResult created = CreateOutputs(fig);
  if (!created.Done) {
    if (!created.Message.empty()) ctx_.host.ShowMessage(created.Message);
    GiveUpLastStep(fig);
    EndCommand();
    return;
  }
  // Output forms are applied before the labels are built.
  ApplyOutputForms(fig, fig.StepCount);
  BuildLabels(fig);
  EndCommand();
}

// Cancelling keeps the edges made so far as complete segments and gives up
// only the row that waits for the next vertex.
void ConstructionController::PolygonVertexChosen(ObjRef ref) {
  if (ref.Index == 0) {
    GiveUpLastStep(ctx_.fig);
    EndCommand();
    return;
  }
  // A refused vertex keeps the polygon as it is and offers the same vertex pick again.
  const VertexResult result = AddPolygonVertex(ctx_.fig, polygon_, ref.Index);
  switch (result.Outcome) {
    case VertexOutcome::PolygonDone: EndCommand(); return;
    case VertexOutcome::NextVertex:
      ctx_.FigureChanged();
      StartVertexPick();
      return;
    case VertexOutcome::Refused:
      ctx_.host.ShowMessage(result.Message);
      StartVertexPick();
      return;
  }
}

// --- Expressions -------------------------------------------------------------------

// Numbers typed in the dialog stay even when it is cancelled.
void ConstructionController::StartExpression() {
  ModeScope composing(ctx_, ModeExpressionInput);
  // If the expression mode could not be pushed, nothing is shown.
  if (!composing.Entered()) return;
  ctx_.StatusChanged();
  ExpressionBuilder builder(ctx_.fig, ctx_.settings.KetaDecimal);
  if (ctx_.ForDialog().ComposeExpression(builder) && builder.CanFinish()) {
    std::string error;
    // AppendCalcStep returns 0 on failure and fills error.
    if (AppendCalcStep(ctx_.fig, builder.Text(), &error) == 0) ctx_.host.ShowMessage(error);
  }
  // Leaves the mode before the status and figure refresh, so they show the mode below it.
  composing.Leave();
  ctx_.StatusChanged();
  ctx_.FigureChanged();
}

// --- Undo and Redo -------------------------------------------------------------------

void ConstructionController::UndoLastStep() {
  // The vt:: qualifier calls the free function that works on the journal, not this member.
  const UndoResult result = vt::UndoLastStep(ctx_.fig, journal_);
  switch (result.Outcome) {
    case UndoOutcome::NothingToUndo: ctx_.host.Beep(); return;
    case UndoOutcome::Refused: ctx_.host.ShowMessage(result.Message); return;
    case UndoOutcome::Undone: ctx_.FigureChanged(); return;
  }
}

// Repeats the last step's command with the same options. A free point is
// repeated by its own command; steps whose command asks for no input cannot
// be repeated.
void ConstructionController::RedoLastCommand() {
  Figure& fig = ctx_.fig;
  if (fig.StepCount <= 0) {
    ctx_.host.Beep();
    return;
  }
  // A copy is needed because StartCommand begins a new step at StepCount, and the old step's code
  // must stay readable.
  const std::string code(fig.Steps[fig.StepCount].Code.view());
  const CatalogueEntry* entry = FindCatalogueEntry(code);
  if (entry != nullptr && entry->Id == CodeId::PNEW) {
    ctx_.services.StartFreePoint();
    return;
  }
  // Commands whose first input count is 0 would need no picks, and PBND steps are excluded along
  // with them.
  if (entry == nullptr || entry->Inputs[1] == 0 || entry->Id == CodeId::PBND) {
    ctx_.host.Beep();
    return;
  }
  redoPending_ = true;
  StartCommand(code);
  // Writes the repeated code onto the step that StartCommand left at StepCount.
  if (fig.StepCount > 0) fig.Steps[fig.StepCount].Code = code;
}

}  // namespace vt
