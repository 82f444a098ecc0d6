// The construction commands of the session: a menu item starts a step, its
// inputs are picked on the drawing one after another, the last input creates
// the outputs; free points placed by clicks; Undo and Redo of the last step.
#include <algorithm>
#include <cctype>

#include "construct/BindingCandidates.h"
#include "model/FigureEdit.h"
#include "numbers/Labels.h"
#include "session/Session.h"

namespace vt {
namespace {

constexpr std::string_view kUndoOutOfOrderMessage =
    "最後の作図手順で作られたものが表の最後にないので,この手順は抹消できません。";
constexpr std::string_view kShortageHead = "「";
constexpr std::string_view kShortageTail = "」の元にするものが足りません。まず,それを作ってください。";

std::string NormalizedCode(std::string_view code) {
  while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  std::string text(code);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool IsObjectKind(int kind) { return kind >= KindNumber && kind <= KindCircle; }

// Undo takes the step's outputs off the ends of their tables; that is only
// right when they are the last rows there, as the command flow leaves them.
// A figure read from a file may have them elsewhere.
bool OutputsAreLastRows(const Figure& fig, const ConstructionStep& step) {
  std::array<int, 4> taken{};
  for (int slot = 1; slot <= kSlots; ++slot) {
    const ObjRef out = step.Out[slot];
    if (out.Index == 0) continue;
    if (!IsObjectKind(out.Kind)) return false;
    ++taken[out.Kind];
  }
  for (int slot = 1; slot <= kSlots; ++slot) {
    const ObjRef out = step.Out[slot];
    if (out.Index == 0) continue;
    if (out.Index > fig.ObjCount[out.Kind] || out.Index <= fig.ObjCount[out.Kind] - taken[out.Kind]) return false;
  }
  return true;
}

}  // namespace

// --- Menu items ------------------------------------------------------------------

void Session::RunCatalogueItem(const vt::MenuCommand& command) {
  switch (command.Item->Action) {
    case MenuAction::StartFreePoint: StartFreePoint(); return;
    case MenuAction::StartCommand: StartCommand(CodeText(command.Entry->Id), command.Item); return;
    case MenuAction::ExpressionDialog: StartExpression(); return;
    case MenuAction::StartBoundPoint: StartBoundPoint(command.Item->BoundKind); return;
  }
  NotAvailable();
}

// --- Starting a command --------------------------------------------------------------

void Session::StartCommand(std::string_view code, const MenuItem* item) {
  if (!PushMode(ModeConstructSetup)) return;
  UpdateStatus();
  const int row = fig_.StepCount + 1;
  if (!EnsureStepRow(fig_, row)) {
    host_.ShowMessage(StepTableFullMessage());
    PushMode(kPopMode);
    UpdateStatus();
    return;
  }
  fig_.StepCount = static_cast<i16>(row);
  fig_.Steps[row].Code = NormalizedCode(code);
  if (redoPending_)
    redoPending_ = false;
  else
    ResetCommandOptions(fig_.Options);
  SetCommandSlots(fig_, row);
  if (item != nullptr) ApplyMenuOption(fig_.Options, *item);
  pickLineKind_ = -1;

  if (!CheckPrerequisites()) {
    GiveUpLastStep();
    host_.ShowMessage(std::string(kShortageHead) + CodeName(code) + std::string(kShortageTail));
    PushMode(kPopMode);
    UpdateStatus();
    return;
  }
  PushMode(ModeSelectInput);
  UpdateStatus();
  AskFirstInput();
}

// Every row up to a count is counted, whether its object exists now or not.
bool Session::CheckPrerequisites() const {
  const ConstructionStep& step = fig_.Steps[fig_.StepCount];
  std::array<int, 4> needed{};
  std::array<int, 3> neededLineKind{};
  for (int slot = 1; slot <= kSlots; ++slot) {
    const int kind = step.In[slot].Kind % 100;
    if (kind >= KindPoint && kind <= KindCircle) ++needed[kind];
    const i16 lineKind = fig_.Options.RequiredLineKind[slot];
    if (lineKind >= 0 && lineKind <= 2) ++neededLineKind[lineKind];
  }
  for (int kind = KindPoint; kind <= KindCircle; ++kind)
    if (fig_.ObjCount[kind] < needed[kind]) return false;
  std::array<int, 3> lines{};
  const int lineRows = std::min<int>(fig_.ObjCount[KindLine], TableRows(fig_, KindLine) - 1);
  for (int i = 1; i <= lineRows; ++i) {
    const i16 kind = fig_.Lines[i].LineKind;
    if (kind >= 0 && kind <= 2) ++lines[kind];
  }
  for (int kind = 0; kind <= 2; ++kind)
    if (lines[kind] < neededLineKind[kind]) return false;
  return true;
}

void Session::AskFirstInput() {
  const ObjRef first = fig_.Steps[fig_.StepCount].In[1];
  if (first.Kind == kSlotNumber) {
    SelNumSet();
    return;
  }
  if (first.Index != 0) return;
  pickLineKind_ = fig_.Options.RequiredLineKind[1];
  StartPick(1);
}

// --- Choosing the inputs -------------------------------------------------------------

void Session::StartPick(int slot) {
  const i16 kind = fig_.Steps[fig_.StepCount].In[slot].Kind;
  if (kind == kSlotNumber) {
    SelNumSet();
    return;
  }
  if (!IsObjectKind(kind) || kind == KindNumber) {
    InputChosen({kind, 0});
    return;
  }
  StartObjectPick(pick_, fig_, static_cast<ObjKind>(kind));
  SelectFirstCandidate(pick_, ConstructionExclusions(false));
  pickMarks_.ShowHighlight = true;
  ShowPickStatus();
  Repaint();
}

// The number is chosen or typed in the dialog; a new number stays in the
// figure even when the command is cancelled later.
void Session::SelNumSet() {
  const NumberDialogModel model =
      NumberInputDialog(fig_, fig_.Steps[fig_.StepCount].Code.view(), settings_.KetaDecimal);
  const NumberDialogAnswer answer = host_.ChooseNumber(model);
  std::string error;
  const i16 number = AnsweredNumber(fig_, model, answer, &error);
  if (!error.empty()) host_.ShowMessage(error);
  InputChosen({KindNumber, number});
}

void Session::StartVertexPick() {
  StartObjectPick(pick_, fig_, KindPoint);
  SelectFirstCandidate(pick_, ConstructionExclusions(true));
  pickMarks_.ShowHighlight = true;
  ShowPickStatus();
  Repaint();
}

// The inputs already held by the step cannot be chosen again, nor a line of
// another kind than the slot requires. Polygon vertices already collected
// are skipped by the keys only; a click on one is refused when it arrives.
PickExclusions Session::ConstructionExclusions(bool forKey) const {
  PickExclusions excluded;
  if (pick_.CandidateList.empty()) return excluded;
  const i16 kind = pick_.CandidateList.front().Kind;
  excluded.assign(static_cast<std::size_t>(TableRows(fig_, static_cast<ObjKind>(kind))), false);
  const auto exclude = [&](int row) {
    if (row > 0 && static_cast<std::size_t>(row) < excluded.size()) excluded[static_cast<std::size_t>(row)] = true;
  };
  const ConstructionStep& step = fig_.Steps[fig_.StepCount];
  if (step.Code == "LPG+") {
    if (forKey)
      for (int k = 1; k < polygon_.PolygonVertexNo && k < static_cast<int>(polygon_.PolygonVertices.size()); ++k)
        exclude(polygon_.PolygonVertices[static_cast<std::size_t>(k)]);
    return excluded;
  }
  for (int slot = 1; slot <= kSlots; ++slot)
    if (step.In[slot].Kind == kind) exclude(step.In[slot].Index);
  if (kind == KindLine && pickLineKind_ >= 0) {
    const int lineRows = std::min<int>(fig_.ObjCount[KindLine], TableRows(fig_, KindLine) - 1);
    for (int i = 1; i <= lineRows; ++i)
      if (fig_.Lines[i].LineKind != pickLineKind_) exclude(i);
  }
  return excluded;
}

void Session::HandOverPick(ObjRef ref) {
  pickMarks_.ShowHighlight = false;
  host_.SetStatusPanel(4, "");
  if (fig_.Steps[fig_.StepCount].Code == "LPG+")
    PolygonVertexChosen(ref);
  else
    InputChosen(ref);
}

void Session::InputChosen(ObjRef ref) {
  ConstructionStep& step = fig_.Steps[fig_.StepCount];
  if (step.Code == "PBND") {
    FinishBoundPoint(ref);
    return;
  }
  if (ref.Index == 0) {
    // Numbers made for the command meanwhile stay; nothing else changed.
    GiveUpLastStep();
    EndCommand();
    return;
  }
  pickMarks_.AcceptedInputs.push_back(ref);
  for (int slot = 1; slot <= kSlots; ++slot) {
    ObjRef& in = step.In[slot];
    if (in.Kind == 0 || in.Index != 0) continue;
    in.Index = ref.Index;
    if (in.Kind == kSlotNumber) in.Kind = KindNumber;
    break;
  }
  for (int slot = 1; slot <= kSlots; ++slot) {
    const ObjRef in = step.In[slot];
    if (in.Kind == kSlotTrigger) {
      const ExpandResult result = ExpandCommand(fig_, fig_.StepCount, polygon_);
      if (result.Outcome == ExpandOutcome::WaitingForVertices) {
        pickMarks_.AcceptedInputs.clear();
        StartVertexPick();
        return;
      }
      if (result.Outcome == ExpandOutcome::Refused) host_.ShowMessage(result.Message);
      EndCommand();
      return;
    }
    if (in.Kind != 0 && in.Index == 0) {
      pickLineKind_ = fig_.Options.RequiredLineKind[slot];
      StartPick(slot);
      return;
    }
  }
  if (!CreateOutputs()) {
    GiveUpLastStep();
    EndCommand();
    return;
  }
  ApplyOutputForms(fig_, fig_.StepCount);
  BuildLabels(fig_);
  EndCommand();
}

// Each output slot gets a new object at the end of its table. When a table
// is full the objects made so far are taken back and the user is told.
bool Session::CreateOutputs() {
  ConstructionStep& step = fig_.Steps[fig_.StepCount];
  for (int slot = 1; slot <= kSlots; ++slot) {
    ObjRef& out = step.Out[slot];
    if (out.Kind == 0) continue;
    const i16 kind = out.Kind == kPendingNumberMarker ? i16{KindNumber} : out.Kind;
    std::string error;
    const i16 row = IsObjectKind(kind) ? AppendObject(fig_, static_cast<ObjKind>(kind), &error) : 0;
    if (row == 0) {
      for (int made = slot - 1; made >= 1; --made) {
        ObjRef& done = step.Out[made];
        if (done.Index == 0) continue;
        --fig_.ObjCount[done.Kind];
        ClearObject(fig_, done);
      }
      if (!error.empty()) host_.ShowMessage(error);
      return false;
    }
    out = {kind, row};
    // A row that last held a free point must not stay draggable.
    if (kind == KindPoint) fig_.Points[row].Independent = 0;
  }
  return true;
}

// Gives the last step's row up: its slots emptied, its code blank.
void Session::GiveUpLastStep() {
  if (fig_.StepCount <= 0) return;
  ConstructionStep& step = fig_.Steps[fig_.StepCount];
  step.In.fill({});
  step.Out.fill({});
  step.Code = "";
  --fig_.StepCount;
}

// Back to the mode the command started from, with the figure recomputed.
void Session::EndCommand() {
  pickMarks_.AcceptedInputs.clear();
  pickMarks_.ShowHighlight = false;
  host_.SetStatusPanel(4, "");
  PushMode(kPopMode);
  PushMode(kPopMode);
  UpdateStatus();
  RedrawAll();
}

// Cancelling keeps the edges made so far as complete segments and gives up
// only the row that waits for the next vertex.
void Session::PolygonVertexChosen(ObjRef ref) {
  if (ref.Index == 0) {
    GiveUpLastStep();
    EndCommand();
    return;
  }
  const VertexResult result = AddPolygonVertex(fig_, polygon_, ref.Index);
  switch (result.Outcome) {
    case VertexOutcome::PolygonDone: EndCommand(); return;
    case VertexOutcome::NextVertex:
      RedrawAll();
      StartVertexPick();
      return;
    case VertexOutcome::Refused:
      host_.ShowMessage(result.Message);
      StartVertexPick();
      return;
  }
}

// --- Expressions -------------------------------------------------------------------

// Numbers typed in the dialog stay even when it is cancelled.
void Session::StartExpression() {
  if (!PushMode(ModeExpressionInput)) return;
  UpdateStatus();
  ExpressionBuilder builder(fig_, settings_.KetaDecimal);
  if (host_.ComposeExpression(builder) && builder.CanFinish()) {
    std::string error;
    if (AppendCalcStep(fig_, builder.Text(), &error) == 0) host_.ShowMessage(error);
  }
  PushMode(kPopMode);
  UpdateStatus();
  RedrawAll();
}

// --- Free points ---------------------------------------------------------------------

i16 Session::BeginPointStep(i16 mode, std::string_view code) {
  if (!PushMode(mode)) return 0;
  UpdateStatus();
  const int row = fig_.StepCount + 1;
  std::string error = StepTableFullMessage();
  const i16 point = EnsureStepRow(fig_, row) ? AppendObject(fig_, KindPoint, &error) : 0;
  if (point == 0) {
    host_.ShowMessage(error);
    PushMode(kPopMode);
    UpdateStatus();
    return 0;
  }
  fig_.StepCount = static_cast<i16>(row);
  fig_.Steps[row].Code = code;
  ResetCommandOptions(fig_.Options);
  SetCommandSlots(fig_, row);
  fig_.Options.OutputForm[1] = ShapeDot;
  return point;
}

void Session::BeginFreePoint() {
  const i16 point = BeginPointStep(ModeAddFreePoint, "PNEW");
  if (point == 0) return;
  PointObj& p = fig_.Points[point];
  p.Shape = ShapeCircle;
  p.Independent = kTrue;
  p.chk = kChkExists;
  p.Color = 7;
  pendingPoint_ = {KindPoint, point};
  pickMarks_.PendingPoint = pendingPoint_;
  Repaint();
}

void Session::FreePointClick(MousePoint at) {
  if (pendingPoint_.Index == 0) return;
  PointObj& p = fig_.Points[pendingPoint_.Index];
  p.X = at.X;
  p.Y = at.Y;
  PlacePendingPoint();
}

void Session::PlacePendingPoint() {
  fig_.Points[pendingPoint_.Index].Shape = ShapeDot;
  pendingPoint_ = {};
  pickMarks_.PendingPoint = {};
  PushMode(kPopMode);
  RedrawAll();
  BeginFreePoint();
}

void Session::FreePointKey(int keyCode) {
  if (pendingPoint_.Index == 0) return;
  PointObj& p = fig_.Points[pendingPoint_.Index];
  const double step = KeyStep();
  switch (keyCode) {
    case KeyEnter: PlacePendingPoint(); return;
    case KeyEscape: CancelFreePoint(); return;
    case KeyLeft: p.X -= step; break;
    case KeyRight: p.X += step; break;
    case KeyUp: p.Y += step; break;
    case vt::KeyDown: p.Y -= step; break;
    default: return;
  }
  Repaint();
}

void Session::CancelFreePoint() {
  PointObj& p = fig_.Points[pendingPoint_.Index];
  p.Independent = 0;
  p.chk = kChkMissing;
  p.Shape = ShapeDot;
  GiveUpLastStep();
  --fig_.ObjCount[KindPoint];
  pendingPoint_ = {};
  pickMarks_.PendingPoint = {};
  PushMode(kPopMode);
  UpdateStatus();
  RedrawAll();
}

// --- Undo and Redo -------------------------------------------------------------------

// Removes exactly the last step with its outputs, which are the last rows of
// their tables.
void Session::UndoLastStep() {
  if (fig_.StepCount <= 0) {
    host_.Beep();
    return;
  }
  ConstructionStep& step = fig_.Steps[fig_.StepCount];
  if (!OutputsAreLastRows(fig_, step)) {
    host_.ShowMessage(kUndoOutOfOrderMessage);
    return;
  }
  step.In.fill({});
  for (int slot = 1; slot <= kSlots; ++slot) {
    const ObjRef out = step.Out[slot];
    if (out.Index != 0) {
      --fig_.ObjCount[out.Kind];
      ClearObject(fig_, out);
      ReleaseBindingsTo(fig_, out);
    }
    step.Out[slot] = {};
  }
  step.Code = "";
  --fig_.StepCount;
  RedrawAll();
}

// Repeats the last step's command with the same options. A free point is
// repeated by its own command; steps whose command asks for no input cannot
// be repeated.
void Session::RedoLastCommand() {
  if (fig_.StepCount <= 0) {
    host_.Beep();
    return;
  }
  const std::string code(fig_.Steps[fig_.StepCount].Code.view());
  const CatalogueEntry* entry = FindCatalogueEntry(code);
  if (entry != nullptr && entry->Id == CodeId::PNEW) {
    StartFreePoint();
    return;
  }
  if (entry == nullptr || entry->Inputs[1] == 0 || entry->Id == CodeId::PBND) {
    host_.Beep();
    return;
  }
  redoPending_ = true;
  StartCommand(code);
  if (fig_.StepCount > 0) fig_.Steps[fig_.StepCount].Code = code;
}

}  // namespace vt
