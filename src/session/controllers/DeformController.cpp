#include "session/controllers/DeformController.h"

#include <algorithm>

#include "deform/Benchmark.h"
#include "deform/VaryNumber.h"
#include "model/NumberText.h"
#include "session/dialogs/NumberDialog.h"

namespace vt {
namespace {

constexpr i16 kChosenByClick = 4;  // blue
constexpr i16 kChosenByKey = 2;    // green
// Where the benchmark writes its time, in world coordinates.
constexpr double kBenchmarkTextX = 10, kBenchmarkTextY = 8;

constexpr std::string_view kNoNumberToVaryMessage = "変化させる数値がありません。";

bool IsArrowKey(int keyCode) { return keyCode >= KeyLeft && keyCode <= KeyDown; }

}  // namespace

// --- Starting ----------------------------------------------------------------

void DeformController::StartOnePoint() {
  ctx_.deform.FirstStepPending = true;
  base_ = ctx_.Depth();
  if (!ctx_.Push(ModeDeform)) return;
  BeginPointChoice();
}

void DeformController::StartPoints() {
  ctx_.deform.FirstStepPending = true;
  base_ = ctx_.Depth();
  if (!ctx_.Push(ModeMultiDeform)) return;
  ctx_.deform.MultiSelection.clear();
  ctx_.marks.Chosen.clear();
  BeginPointChoice();
}

// The selection mode over the command's mode; without any free point the
// command ends at once.
void DeformController::BeginPointChoice() {
  pickDepth_ = ctx_.Depth();
  const i16 pickMode = ctx_.Mode() == ModeMultiDeform ? ModeMultiSelect : ModeSelectDragPoint;
  if (!ctx_.Push(pickMode)) {
    ctx_.PopTo(base_);
    return;
  }
  if (!OfferFreePoints(ctx_)) {
    ctx_.PopTo(pickDepth_);
    ctx_.StatusChanged();
  }
}

// Without a free number there is nothing to vary: said, and the mode stays.
// A cancelled choice ends the command.
void DeformController::StartVaryNumber() {
  const NumberDialogModel model = IndependentNumberDialog(ctx_.fig, ctx_.settings.KetaDecimal);
  if (model.Rows.empty()) {
    ctx_.host.ShowMessage(kNoNumberToVaryMessage);
    return;
  }
  ctx_.deform.FirstStepPending = true;
  base_ = ctx_.Depth();
  ModeScope varying(ctx_, ModeNumberChange);
  if (!varying.Entered()) return;
  i16 number = 0;
  {
    ModeScope choosing(ctx_, ModeChooseNumberToVary);
    if (!choosing.Entered()) return;
    ctx_.StatusChanged();
    number = AnsweredNumber(ctx_.fig, model, ctx_.ForDialog().ChooseNumber(model));
  }
  ctx_.deform.VariedNumber = number != 0 ? ObjRef{KindNumber, number} : ObjRef{};
  if (number != 0)
    varying.Keep();  // the variation goes on until Esc
  else
    varying.Leave();
  ctx_.StatusChanged();
  ctx_.FigureChanged();
}

void DeformController::StartPositioning(i16 point) {
  ctx_.deform.MovingPoint = point;
  ctx_.deform.FirstStepPending = true;
  base_ = ctx_.Depth();
  ctx_.Push(ModeSetPointPosition);
  ctx_.StatusChanged();
}

// --- Picking the points --------------------------------------------------------

// Choosing more points to move together skips the points already chosen and
// every constructed point.
PickExclusions DeformController::Exclusions(bool) const {
  PickExclusions excluded;
  if (ctx_.Mode() != ModeMultiSelect) return excluded;
  const Figure& fig = ctx_.fig;
  excluded.assign(fig.Points.size(), false);
  const int points = LiveRowCount(fig, KindPoint);
  for (int i = 1; i <= points; ++i)
    excluded[static_cast<std::size_t>(i)] = fig.Points[static_cast<std::size_t>(i)].Independent == 0;
  for (i16 chosen : ctx_.deform.MultiSelection)
    if (chosen > 0 && static_cast<std::size_t>(chosen) < excluded.size()) excluded[static_cast<std::size_t>(chosen)] = true;
  return excluded;
}

bool DeformController::EndPickWithoutCandidates(const PickExclusions& excluded, bool byKey) {
  if (ctx_.Mode() != ModeMultiSelect) return false;
  PickState probe = ctx_.pick;
  SelectFirstCandidate(probe, excluded);
  if (probe.CurrentCandidate != 0) return false;
  if (byKey) ClearPickMarks();
  PopPick();
  ctx_.marks.ShowHighlight = false;
  if (!byKey) ctx_.StatusChanged();
  ctx_.PictureChanged();
  return true;
}

void DeformController::PopPick() { ctx_.PopTo(std::min<i16>(pickDepth_, static_cast<i16>(ctx_.Depth() - 1))); }

void DeformController::PickConfirmed(ObjRef picked, bool byKey) {
  ctx_.marks.ShowHighlight = false;
  ctx_.ClearPickStatus();
  PopPick();
  if (ctx_.Mode() == ModeDeform) {
    ctx_.deform.MovingPoint = picked.Kind == KindPoint ? picked.Index : 0;
    ctx_.marks.CandidateCircles = false;
  } else if (ctx_.Mode() == ModeMultiDeform) {
    if (picked.Kind == KindPoint && picked.Index != 0) {
      ctx_.marks.Chosen.push_back({picked.Index, byKey ? kChosenByKey : kChosenByClick});
      ctx_.deform.MultiSelection.push_back(picked.Index);
    }
    pickDepth_ = ctx_.Depth();
    ctx_.Push(ModeMultiSelect);
    SelectFirstCandidate(ctx_.pick, Exclusions(false));
    if (ctx_.pick.CurrentCandidate == 0) {
      if (byKey) ClearPickMarks();
      PopPick();
    } else {
      ctx_.marks.ShowHighlight = true;
      ctx_.ShowPickStatus();
    }
  }
  ctx_.PictureChanged();
}

// Esc leaves the pick and the command that started it; several points
// already chosen stay chosen for moving.
void DeformController::PickCancelled(ObjRef) {
  ctx_.marks.ShowHighlight = false;
  ctx_.marks.CandidateCircles = false;
  ctx_.ClearPickStatus();
  PopPick();
  if (ctx_.Mode() == ModeMultiDeform && !ctx_.deform.MultiSelection.empty()) {
    ClearPickMarks();
  } else {
    // The command's mode goes, and with it the level the command started
    // from, as it always has (the call history shows the stack).
    ctx_.PopTo(static_cast<i16>(std::max(0, std::min<int>(base_, ctx_.Depth() - 1) - 1)));
  }
  ctx_.PictureChanged();
}

void DeformController::ClearPickMarks() {
  ctx_.marks.Chosen.clear();
  ctx_.marks.CandidateCircles = false;
}

// --- Steps -------------------------------------------------------------------

void DeformController::Press(int button, MousePoint at) {
  if (ctx_.Mode() == ModeNumberChange) {
    if (button == ButtonLeft) StepVariable(KeyUp);
    return;
  }
  DragAt(at);
}

void DeformController::Drag(MousePoint at) {
  if (ctx_.Mode() != ModeNumberChange) DragAt(at);
}

void DeformController::DeformStep(const std::function<DragFrame()>& step) {
  // Recording can be switched on and off between any two steps.
  ctx_.deform.Loci = ctx_.locusSW != 0 ? &ctx_.loci : nullptr;
  DragFrame frame;
  {
    ModeScope computing(ctx_, ModeComputing);
    frame = step();
  }
  ctx_.PaintDragFrame(frame);
}

void DeformController::DragAt(MousePoint at) {
  const double x = at.X, y = at.Y;
  Figure& fig = ctx_.fig;
  DeformState& deform = ctx_.deform;
  if (ctx_.Mode() == ModeMultiDeform) {
    DeformStep([&] { return DragPoints(fig, deform, ctx_.notify, x, y); });
    return;
  }
  if (deform.MovingPoint == 0) {
    ctx_.FigureChanged();
    return;
  }
  DeformStep([&] { return DragPoint(fig, deform, ctx_.notify, x, y); });
}

void DeformController::Key(int keyCode) {
  const i16 mode = ctx_.Mode();
  if (keyCode == KeyEscape) {
    EndDeform();
    return;
  }
  if (mode == ModeNumberChange) {
    StepVariable(keyCode);
    return;
  }
  if (mode == ModeSetPointPosition && keyCode == KeyEnter) {
    ctx_.PopTo(std::min<i16>(base_, static_cast<i16>(ctx_.Depth() - 1)));
    ctx_.FigureChanged();
    ctx_.StatusChanged();
    return;
  }
  if (!IsArrowKey(keyCode)) return;
  const double step = ctx_.KeyStep();
  Figure& fig = ctx_.fig;
  DeformState& deform = ctx_.deform;
  if (mode == ModeDeform) {
    if (deform.MovingPoint == 0) {
      ctx_.FigureChanged();
      return;
    }
    DeformStep([&] { return KeyMovePoint(fig, deform, ctx_.notify, keyCode, step); });
  } else if (mode == ModeMultiDeform) {
    // Keys before any drag move the points as a drag of the first one would.
    if (deform.MovingPoint == 0 && !deform.MultiSelection.empty()) deform.MovingPoint = deform.MultiSelection.front();
    DeformStep([&] { return KeyMovePoints(fig, deform, ctx_.notify, keyCode, step); });
  }
}

void DeformController::EndDeform() {
  ctx_.deform.MovingPoint = 0;
  ctx_.deform.VariedNumber = {};
  ClearPickMarks();
  ctx_.PopTo(std::min<i16>(base_, static_cast<i16>(ctx_.Depth() - 1)));
  ctx_.FigureChanged();
  ctx_.StatusChanged();
}

void DeformController::StepVariable(int keyCode) {
  if (ctx_.deform.VariedNumber.Index == 0) {
    ctx_.FigureChanged();
    return;
  }
  const double delta = ctx_.settings.DeltaVar;
  DeformStep([&] { return vt::StepVariable(ctx_.fig, ctx_.deform, ctx_.notify, keyCode, delta); });
}

// Point 1 goes 25 times up, right, down and left by key steps, drawn as a
// drag draws; the elapsed seconds are written on the picture.
void DeformController::RunBenchmark() {
  if (ctx_.fig.ObjCount[KindPoint] < 1) {
    ctx_.host.Beep();
    return;
  }
  const i16 draggedBefore = ctx_.deform.MovingPoint;
  double seconds = 0;
  {
    ctx_.deform.Loci = ctx_.locusSW != 0 ? &ctx_.loci : nullptr;
    ModeScope computing(ctx_, ModeComputing);
    // Each step's frame is drawn as a drag draws it, inside the timing.
    seconds = RunBenchmarkSeries(ctx_.fig, ctx_.deform, ctx_.notify, ctx_.KeyStep(),
                                 [this](const DragFrame& frame) { ctx_.PaintDragFrame(frame); });
  }
  // A drag in progress keeps its own point.
  if (draggedBefore != 0) ctx_.deform.MovingPoint = draggedBefore;
  const std::string text = PrintNumber(seconds, 7);
  const PixelPoint at = WorldToPixel(ctx_.view, kBenchmarkTextX, kBenchmarkTextY);
  const double fontSize = ctx_.settings.FontSize;
  ctx_.host.Draw([&](Canvas& canvas) { canvas.Text(at, text, Rgb{0, 0, 0}, fontSize); });
}

}  // namespace vt
