// The deformation commands of the session: choosing the point (or points) to
// move, the drag and key steps, Esc, and the benchmark; the number list that
// every picture shows.
#include <algorithm>

#include "deform/Benchmark.h"
#include "model/NumberText.h"
#include "session/Session.h"
#include "view/NumberList.h"

namespace vt {
namespace {

// Colour codes kept with each chosen point in pickMarks_.Chosen; ConfirmPick takes the key one
// when the pick was made with a key.
constexpr i16 kChosenByClick = 4;  // blue
constexpr i16 kChosenByKey = 2;    // green
// Key step used while settings_.delta is zero.
constexpr i16 kStandardDelta = 10;
// Where the benchmark writes its time, in world coordinates.
constexpr double kBenchmarkTextX = 10, kBenchmarkTextY = 8;

// Every code from KeyLeft to KeyDown counts, so the four arrow codes must lie in that range.
bool IsArrowKey(int keyCode) { return keyCode >= KeyLeft && keyCode <= KeyDown; }

}  // namespace

OverlayLayers Session::Overlays() const {
  OverlayLayers layers;
  // The lambdas capture this and read fig_, deform_ and loci_ when they are drawn, so the list
  // follows the current varied number; the session must outlive the layers.
  layers.NumberList = [this](const DrawContext& ctx) {
    DrawNumberList(ctx, fig_, deform_.VariedNumber, settings_.KetaDecimal);
  };
  layers.Traces = [this] { return TraceRowsOf(loci_); };
  return layers;
}

// --- Starting ----------------------------------------------------------------

void Session::StartDeformOnePoint() {
  // Reset before any mode is pushed, so a new deformation starts without values saved by an
  // earlier one.
  deform_.FirstStepPending = true;
  deform_.SavedShape = 0;
  deform_.SavedLocusColor = 0;
  // ModeDeform stays under the selection; when no free point exists, the single pop leaves
  // ModeDeform current until Esc ends it.
  if (!PushMode(ModeDeform) || !PushMode(ModeSelectDragPoint)) return;
  StartFreePointChoice(1);
}

void Session::StartDeformPoints() {
  deform_.FirstStepPending = true;
  deform_.SavedShape = 0;
  deform_.SavedLocusColor = 0;
  if (!PushMode(ModeMultiDeform)) return;
  // Cleared only once ModeMultiDeform is entered, so a refused push keeps the earlier selection.
  deform_.MultiSelection.clear();
  pickMarks_.Chosen.clear();
  if (!PushMode(ModeMultiSelect)) return;
  StartFreePointChoice(1);
}

// The free points become the candidates, each with a black circle, and the
// first one is highlighted. Without any, the command's `popsWhenNone` modes
// end at once.
void Session::StartFreePointChoice(int popsWhenNone) {
  if (!StartFreePointPick(pick_, fig_)) {
    // Each pop ends one of the command's modes, from the top.
    for (int i = 0; i < popsWhenNone; ++i) PushMode(kPopMode);
    pickMarks_.ShowHighlight = false;
    UpdateStatus();
    return;
  }
  pickMarks_.CandidateCircles = true;
  pickMarks_.ShowHighlight = true;
  ShowPickStatus();
  UpdateStatus();
  Repaint();
}

// --- Picking -----------------------------------------------------------------

bool Session::IsPickMode(i16 mode) {
  return mode == ModeSelectDragPoint || mode == ModeMultiSelect || mode == ModeSelectInput || mode == ModeSelectEdit ||
         mode == ModeSelectPointToBind || mode == ModeSelectBindTarget;
}

// Choosing more points to move together skips the points already chosen and
// every constructed point.
PickExclusions Session::CurrentExclusions(bool forKey) const {
  if (CurrentMode(modes_) == ModeSelectInput) return ConstructionExclusions(forKey);
  if (CurrentMode(modes_) == ModeSelectBindTarget) return BindingExclusions();
  PickExclusions excluded;
  if (CurrentMode(modes_) != ModeMultiSelect) return excluded;
  // Index 0 is unused; a true entry removes that point from the candidates.
  excluded.assign(fig_.Points.size(), false);
  // Clamped to the last row, e.g. ObjCount 5 with 4 rows checks rows 1 to 3.
  const int points = std::min<int>(fig_.ObjCount[KindPoint], static_cast<int>(fig_.Points.size()) - 1);
  // Constructed points, with Independent 0, are never candidates here.
  for (int i = 1; i <= points; ++i) excluded[static_cast<std::size_t>(i)] = fig_.Points[static_cast<std::size_t>(i)].Independent == 0;
  // Chosen indices outside the table are skipped instead of written.
  for (i16 chosen : deform_.MultiSelection)
    if (chosen > 0 && static_cast<std::size_t>(chosen) < excluded.size()) excluded[static_cast<std::size_t>(chosen)] = true;
  return excluded;
}

bool Session::NoCandidateLeft(const PickExclusions& excluded) const {
  // A copy, so the check does not move the highlight in pick_.
  PickState probe = pick_;
  SelectFirstCandidate(probe, excluded);
  return probe.CurrentCandidate == 0;
}

void Session::ShowPickStatus() { host_.SetStatusPanel(4, PickStatusText(fig_, pick_.CurrentPick)); }

void Session::PickAtPosition(MousePoint at) {
  const PickExclusions excluded = CurrentExclusions();
  // With nothing left to choose, a click ends the multi-select and leaves ModeMultiDeform current
  // with the chosen points kept.
  if (CurrentMode(modes_) == ModeMultiSelect && NoCandidateLeft(excluded)) {
    PushMode(kPopMode);
    pickMarks_.ShowHighlight = false;
    UpdateStatus();
    Repaint();
    return;
  }
  switch (PickAt(pick_, fig_, at.X, at.Y, excluded)) {
    case PickOutcome::Confirmed: ConfirmPick(false); break;
    case PickOutcome::Highlighted:
      ShowPickStatus();
      Repaint();
      break;
    // For clicks, the other outcomes, a cancel included, are ignored.
    default: break;
  }
  UpdateStatus();
}

void Session::PickWithKey(int keyCode) {
  const PickExclusions excluded = CurrentExclusions(true);
  // Unlike a click, the key path also clears the chosen marks before ending the selection.
  if (CurrentMode(modes_) == ModeMultiSelect && NoCandidateLeft(excluded)) {
    ClearPickMarks();
    PushMode(kPopMode);
    pickMarks_.ShowHighlight = false;
    Repaint();
    return;
  }
  switch (PickKey(pick_, keyCode, excluded)) {
    case PickOutcome::Confirmed: ConfirmPick(true); break;
    case PickOutcome::Cancelled: CancelPick(); break;
    case PickOutcome::Highlighted:
      ShowPickStatus();
      Repaint();
      break;
    case PickOutcome::Unchanged: break;
  }
}

// The confirmed pick goes to the deformation the selection mode serves.
void Session::ConfirmPick(bool byKey) {
  if (CurrentMode(modes_) == ModeSelectInput) {
    HandOverPick(pick_.CurrentPick);
    return;
  }
  if (CurrentMode(modes_) == ModeSelectPointToBind || CurrentMode(modes_) == ModeSelectBindTarget) {
    BindingPickDone(pick_.CurrentPick);
    return;
  }
  pickMarks_.ShowHighlight = false;
  host_.SetStatusPanel(4, "");
  // Pops the selection mode so the switch below sees the command it serves.
  PushMode(kPopMode);
  const ObjRef picked = pick_.CurrentPick;
  switch (CurrentMode(modes_)) {
    case ModeDeform:
      // A pick of another kind leaves nothing to move.
      deform_.MovingPoint = picked.Kind == KindPoint ? picked.Index : 0;
      pickMarks_.CandidateCircles = false;
      break;
    case ModeMultiDeform: {
      // Index 0 means no point and is not recorded.
      if (picked.Kind == KindPoint && picked.Index != 0) {
        pickMarks_.Chosen.push_back({picked.Index, byKey ? kChosenByKey : kChosenByClick});
        deform_.MultiSelection.push_back(picked.Index);
      }
      // Selection resumes at once for the next point, with the one just chosen now excluded.
      PushMode(ModeMultiSelect);
      const PickExclusions excluded = CurrentExclusions();
      SelectFirstCandidate(pick_, excluded);
      // No candidate remains: the selection ends and the points chosen so far are ready to move.
      if (pick_.CurrentCandidate == 0) {
        if (byKey) ClearPickMarks();
        PushMode(kPopMode);
      } else {
        pickMarks_.ShowHighlight = true;
        ShowPickStatus();
      }
      break;
    }
    case ModeEditPoint:
    case ModeEditLine:
    // Returns without Repaint; ShowAttributeDialog pops the edit mode and redraws.
    case ModeEditCircle: ShowAttributeDialog(picked); return;
    default: break;
  }
  Repaint();
}

// Esc leaves the pick and the command that started it; several points
// already chosen stay chosen for moving.
void Session::CancelPick() {
  if (CurrentMode(modes_) == ModeSelectInput) {
    // Index 0 tells the receiver that nothing was picked.
    HandOverPick({pick_.CurrentPick.Kind, 0});
    return;
  }
  if (CurrentMode(modes_) == ModeSelectPointToBind || CurrentMode(modes_) == ModeSelectBindTarget) {
    BindingPickDone({pick_.CurrentPick.Kind, 0});
    return;
  }
  pickMarks_.ShowHighlight = false;
  pickMarks_.CandidateCircles = false;
  host_.SetStatusPanel(4, "");
  PushMode(kPopMode);
  const i16 below = CurrentMode(modes_);
  // With points already chosen, Esc ends only the selection and keeps ModeMultiDeform.
  if (below == ModeMultiDeform && !deform_.MultiSelection.empty()) {
    ClearPickMarks();
  } else {
    // Otherwise a deformation command pops itself and the mode under it; any other mode below,
    // such as an edit mode, pops once.
    if (below == ModeDeform || below == ModeMultiDeform) PushMode(kPopMode);
    PushMode(kPopMode);
  }
  Repaint();
}

void Session::ClearPickMarks() {
  pickMarks_.Chosen.clear();
  pickMarks_.CandidateCircles = false;
}

// --- Steps -------------------------------------------------------------------

double Session::KeyStep() const {
  // E.g. delta 0 and ViewScale 0.5 give 10 * 0.5 = 5 world units per key.
  const i16 delta = settings_.delta == 0 ? kStandardDelta : settings_.delta;
  return delta * view_.ViewScale;
}

void Session::DeformStep(const std::function<void(const StepPainter&)>& step) {
  // Recording can be switched on and off between any two steps.
  deform_.Loci = locusSW_ != 0 ? &loci_ : nullptr;
  // The pop runs only if the push succeeded, so a refused ModeComputing cannot pop the deformation
  // mode.
  const bool pushed = PushMode(ModeComputing);
  // The painter handed to the step repaints the whole picture each time the step calls it.
  step([this] { Repaint(); });
  if (pushed) PushMode(kPopMode);
}

void Session::DragAt(MousePoint at) {
  const double x = at.X, y = at.Y;
  if (CurrentMode(modes_) == ModeMultiDeform) {
    DeformStep([&](const StepPainter& paint) { DragPoints(fig_, deform_, notify_, x, y, paint); });
    return;
  }
  // No point was chosen, so the drag only redraws.
  if (deform_.MovingPoint == 0) {
    RedrawAll();
    return;
  }
  DeformStep([&](const StepPainter& paint) { DragPoint(fig_, deform_, notify_, x, y, paint); });
}

void Session::DeformKey(int keyCode) {
  const i16 mode = CurrentMode(modes_);
  // Esc ends every deformation mode here, the number change included.
  if (keyCode == KeyEscape) {
    EndDeform();
    return;
  }
  // In number change every other key is passed to StepVariable.
  if (mode == ModeNumberChange) {
    StepVariable(keyCode);
    return;
  }
  // Enter closes the position setting by popping that mode.
  if (mode == ModeSetPointPosition && keyCode == KeyEnter) {
    PushMode(kPopMode);
    RedrawAll();
    UpdateStatus();
    return;
  }
  if (!IsArrowKey(keyCode)) return;
  const double step = KeyStep();
  if (mode == ModeDeform) {
    if (deform_.MovingPoint == 0) {
      RedrawAll();
      return;
    }
    DeformStep([&](const StepPainter& paint) { KeyMovePoint(fig_, deform_, notify_, keyCode, step, paint); });
  } else if (mode == ModeMultiDeform) {
    // Keys before any drag move the points as a drag of the first one would.
    if (deform_.MovingPoint == 0 && !deform_.MultiSelection.empty()) deform_.MovingPoint = deform_.MultiSelection.front();
    DeformStep([&](const StepPainter& paint) { KeyMovePoints(fig_, deform_, notify_, keyCode, step, paint); });
  }
}

void Session::EndDeform() {
  // Clears what the next deformation would otherwise inherit, before the single pop.
  deform_.MovingPoint = 0;
  deform_.VariedNumber = {};
  ClearPickMarks();
  PushMode(kPopMode);
  RedrawAll();
  UpdateStatus();
}

// Point 1 goes 25 times up, right, down and left by key steps, drawn as a
// drag draws; the elapsed seconds are written on the picture.
void Session::RunBenchmark() {
  // The benchmark moves point 1, so a figure without points only beeps.
  if (fig_.ObjCount[KindPoint] < 1) {
    host_.Beep();
    return;
  }
  const i16 draggedBefore = deform_.MovingPoint;
  double seconds = 0;
  // Runs inside DeformStep, so traces are recorded when switched on and ModeComputing guards the
  // series.
  DeformStep([&](const StepPainter& paint) { seconds = RunBenchmarkSeries(fig_, deform_, notify_, KeyStep(), paint); });
  // A drag in progress keeps its own point.
  if (draggedBefore != 0) deform_.MovingPoint = draggedBefore;
  const std::string text = PrintNumber(seconds, 7);
  // World (10, 8) goes through the current view, so the text lands where that point is shown.
  const PixelPoint at = WorldToPixel(view_, kBenchmarkTextX, kBenchmarkTextY);
  const double fontSize = settings_.FontSize;
  // Drawn straight on the host canvas, not stored in the figure.
  host_.Draw([&](Canvas& canvas) { canvas.Text(at, text, Rgb{0, 0, 0}, fontSize); });
}

}  // namespace vt
