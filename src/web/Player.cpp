/*
 * Holds one figure for the page together with its view, traces, deform state and a batching
 * canvas, and turns the page's calls into steps on them. Load reads into a fresh figure, so a
 * failed read leaves the shown one in place; a successful one recomputes it, keeps its bytes for
 * Restore and resets the drag state, traces and view. Press chooses a point, and DragTo, Key and
 * VaryNumber each call StartStep, run one deform step and paint the returned drag frame, while
 * Draw paints the whole scene. ZoomAt and Pan set viewChanged_, which stops Resize from reframing
 * the figure.
 */
#include "web/Player.h"

#include <algorithm>
#include <cmath>

#include "deform/VaryNumber.h"
#include "engine/Recompute.h"
#include "io/FigureFile.h"
#include "io/FigureWriter.h"
#include "model/KeyCodes.h"
#include "numbers/Labels.h"
#include "view/FigureBounds.h"
#include "view/NumberList.h"
#include "view/Scene.h"

namespace vt::web {
namespace {

// Capacity passed to InitFigure both for the starting empty figure and for every fresh figure a
// Load reads into.
constexpr int kStartCapacity = 500;
// Room left around the figure by 全体表示, as a share of the area.
constexpr double kFitMargin = 0.06;

// Indices are 1-based and must lie within both the object count and the vector, so the loops stop
// at whichever bound is smaller: with ObjCount 5 and Points.size() 4, only 1..3 pass.
bool ValidPoint(const Figure& fig, int index) {
  return index >= 1 && index <= fig.ObjCount[KindPoint] && static_cast<std::size_t>(index) < fig.Points.size();
}

bool ValidNumber(const Figure& fig, int index) {
  return index >= 1 && index <= fig.ObjCount[KindNumber] && static_cast<std::size_t>(index) < fig.Numbers.size();
}

}  // namespace

Player::Player() {
  InitFigure(fig_, kStartCapacity);
  SetScreen(view_, 640, 480);
}

std::string Player::Load(std::string_view bytes, std::string_view name) {
  Figure fresh;
  InitFigure(fresh, kStartCapacity);
  // Reading into `fresh` means that on failure fig_, the traces and the view are left exactly as
  // they were.
  const FigureFileResult result = ReadFigureFileBytes(fresh, bytes, name, BuildLabels);
  if (!result.ok()) return result.message;
  fig_ = std::move(fresh);
  FullRecompute(fig_, notice_);
  loadedBytes_.assign(bytes);
  loadedName_.assign(name);
  loaded_ = true;
  deform_ = DeformState{};
  ClearLoci(loci_);
  viewChanged_ = false;
  // ResetView measures fig_ through FigureBounds, so it runs after the move and the full
  // recompute.
  ResetView();
  return {};
}

void Player::ResetView() {
  // The client size survives the reset of ViewState, which would otherwise return to its defaults.
  const int width = view_.ClientWidth, height = view_.ClientHeight;
  view_ = ViewState{};
  SetScreen(view_, width, height);
  // A figure drawn for a larger window than this area is shown whole.
  const auto box = FigureBounds(fig_, view_, options_);
  // The box is compared with the visible half-extents around the centre; if any side reaches
  // outside, Fit is called, otherwise the default framing stays.
  if (box && (box->MinX < view_.CentreX - view_.ViewHalfWidth || box->MaxX > view_.CentreX + view_.ViewHalfWidth ||
              box->MinY < view_.CentreY - view_.ViewHalfHeight || box->MaxY > view_.CentreY + view_.ViewHalfHeight))
    Fit();
}

void Player::Resize(int width, int height) {
  SetScreen(view_, width, height);
  canvas_.SetSize(view_.ClientWidth, view_.ClientHeight);
  // Until the user zooms or pans, the figure is framed afresh for the new
  // size (a page still laying itself out, a turned tablet); after that the
  // world point at the centre stays there and the scale stays.
  if (loaded_ && !viewChanged_) ResetView();
}

OverlayLayers Player::Overlays() {
  OverlayLayers layers;
  layers.NumberList = [this](const DrawContext& ctx) {
    DrawNumberList(ctx, fig_, deform_.VariedNumber, 2);
  };
  layers.Traces = [this] { return TraceRowsOf(loci_); };
  return layers;
}

void Player::Paint(const DragFrame* frame) {
  canvas_.StartFrame();
  const DrawContext ctx{canvas_, view_, options_, notice_};
  if (frame != nullptr)
    DrawDragFrame(ctx, fig_, Overlays(), *frame);
  else
    DrawScene(ctx, fig_, Overlays());
}

void Player::Draw() { Paint(); }

int Player::Press(double pixelX, double pixelY, double tolerance) {
  int best = 0;
  // Starting from `tolerance` and keeping points with `<=` accepts a point exactly at the limit
  // and lets a later point win a tie.
  double bestDistance = tolerance;
  for (int i = 1; ValidPoint(fig_, i); ++i) {
    const PointObj& p = fig_.Points[static_cast<std::size_t>(i)];
    // Same test as Draggable in Points: free (-1), not missing, and with a non-zero colour.
    if (p.Independent != -1 || p.chk == kChkMissing || p.Color == 0) continue;
    const PixelPoint at = WorldToPixel(view_, p.X, p.Y);
    const double d = std::hypot(at.X - pixelX, at.Y - pixelY);
    if (d <= bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  if (best == 0) return 0;
  // A new first step is flagged only when the choice changes, so pressing the same point again
  // continues the current run.
  if (best != deform_.MovingPoint) deform_.FirstStepPending = true;
  deform_.MovingPoint = static_cast<i16>(best);
  deform_.VariedNumber = {};
  const PointObj& p = fig_.Points[static_cast<std::size_t>(best)];
  const MousePoint w = PixelToWorld(view_, pixelX, pixelY);
  // The press offset is kept so the point does not jump onto the pointer when DragTo starts.
  grabDX_ = p.X - w.X;
  grabDY_ = p.Y - w.Y;
  dragging_ = true;
  return best;
}

void Player::StartStep() {
  // Recording can be switched on and off between any two steps.
  deform_.Loci = tracesOn_ ? &loci_ : nullptr;
}

void Player::DragTo(double pixelX, double pixelY) {
  if (!dragging_ || deform_.MovingPoint == 0) return;
  const MousePoint w = PixelToWorld(view_, pixelX, pixelY);
  StartStep();
  const DragFrame frame = DragPoint(fig_, deform_, notice_, w.X + grabDX_, w.Y + grabDY_);
  Paint(&frame);
}

void Player::Release() {
  dragging_ = false;
  Draw();
}

bool Player::Key(int keyCode) {
  // The step of keyDelta_ pixels is converted to world units by ViewScale: 10 pixels at scale 0.5
  // moves 5 units.
  if (keyCode < KeyLeft || keyCode > KeyDown || deform_.MovingPoint == 0) return false;
  StartStep();
  const DragFrame frame = KeyMovePoint(fig_, deform_, notice_, keyCode, keyDelta_ * view_.ViewScale);
  Paint(&frame);
  return true;
}

void Player::ZoomAt(double pixelX, double pixelY, double factor) {
  vt::ZoomAt(view_, pixelX, pixelY, factor);
  viewChanged_ = true;
}

void Player::Pan(double dx, double dy) {
  vt::Pan(view_, dx, dy);
  viewChanged_ = true;
}

void Player::Fit() {
  const auto box = FigureBounds(fig_, view_, options_);
  if (!box) return;
  // Marks and names keep their size in pixels: measured at the new scale
  // once more, the box settles.
  for (int round = 0; round < 2; ++round) {
    const auto b = FigureBounds(fig_, view_, options_);
    if (!b) return;
    // The 1e-9 floors keep a figure of a single point from producing a zero scale. Example: a box
    // 300 by 200 in a 640 by 480 area gives usable 563.2 by 422.4 and a scale of max(0.533, 0.473)
    // = 0.533.
    const double w = std::max(b->MaxX - b->MinX, 1e-9), h = std::max(b->MaxY - b->MinY, 1e-9);
    const double usableX = std::max(view_.ClientWidth * (1 - 2 * kFitMargin), 1.0);
    const double usableY = std::max(view_.ClientHeight * (1 - 2 * kFitMargin), 1.0);
    const double scale = std::max(w / usableX, h / usableY);
    if (!std::isfinite(scale)) return;
    view_.ViewScale = std::clamp(scale, kMinViewScale, 1e12);
    view_.CentreX = std::clamp((b->MinX + b->MaxX) / 2, -kMaxPanDistance, kMaxPanDistance);
    view_.CentreY = std::clamp((b->MinY + b->MaxY) / 2, -kMaxPanDistance, kMaxPanDistance);
    SetScreen(view_, view_.ClientWidth, view_.ClientHeight);
  }
}

void Player::Restore() {
  if (!loaded_) return;
  // Local copies are needed because Load assigns loadedBytes_ and loadedName_ from the views it
  // receives.
  const std::string bytes = loadedBytes_, name = loadedName_;
  Load(bytes, name);
}

void Player::ClearTraces() { ClearLoci(loci_); }

std::vector<FreeNumber> Player::FreeNumbers() const {
  std::vector<FreeNumber> numbers;
  for (int i = 1; ValidNumber(fig_, i); ++i) {
    const NumberObj& n = fig_.Numbers[static_cast<std::size_t>(i)];
    // Numbers with Independent 0 are not free and are neither listed nor varied.
    if (n.Independent == 0) continue;
    numbers.push_back({i, n.Name.str(), n.Value});
  }
  return numbers;
}

void Player::VaryNumber(int index, int direction) {
  if (!ValidNumber(fig_, index) || fig_.Numbers[static_cast<std::size_t>(index)].Independent == 0) return;
  const ObjRef number{KindNumber, static_cast<i16>(index)};
  if (!(deform_.VariedNumber == number)) deform_.FirstStepPending = true;
  deform_.VariedNumber = number;
  StartStep();
  // Direction 0 maps to key 0; SetNumber uses it to rerun the step after it has written the value.
  const int key = direction > 0 ? KeyUp : direction < 0 ? KeyDown : 0;
  const DragFrame frame = StepVariable(fig_, deform_, notice_, key, deltaVar_);
  Paint(&frame);
}

void Player::SetNumber(int index, double value) {
  if (!std::isfinite(value) || !ValidNumber(fig_, index) || fig_.Numbers[static_cast<std::size_t>(index)].Independent == 0)
    return;
  fig_.Numbers[static_cast<std::size_t>(index)].Value = value;
  VaryNumber(index, 0);
}

std::vector<PlayerPoint> Player::Points() const {
  std::vector<PlayerPoint> points;
  for (int i = 1; ValidPoint(fig_, i); ++i) {
    const PointObj& p = fig_.Points[static_cast<std::size_t>(i)];
    const PixelPoint at = WorldToPixel(view_, p.X, p.Y);
    // Draggable repeats the Press filter, so the page and Press always agree on which points can
    // be grabbed.
    points.push_back({i, p.Name.str(), p.X, p.Y, at.X, at.Y, p.chk != kChkMissing,
                      p.Independent == -1 && p.chk != kChkMissing && p.Color != 0, p.BindKind != BindFree});
  }
  return points;
}

std::string Player::FigureBytes(std::string& error) {
  // Labels are built again from the current figure before it is written out.
  BuildLabels(fig_);
  FigureWriteResult written = WriteFigureBytes(fig_);
  if (!written.ok) {
    error = "図形ファイルを書き出せません。" + written.error;
    return {};
  }
  return std::move(written.bytes);
}

}  // namespace vt::web
