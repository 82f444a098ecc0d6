/*
 * Implements the shared context's mode-stack helpers, pick status, command exit and arrow-key
 * step, plus the two helpers that start a pick of free points or of objects.
 */
#include "session/controllers/SessionContext.h"



namespace vt {
namespace {

constexpr i16 kStandardDelta = 10;

}  // namespace

bool SessionContext::Push(i16 mode) {
  if (PushMode(modes, mode)) return true;
  host.Beep();
  return false;
}

void SessionContext::PopTo(i16 depth) {
  while (modes.ModeTop() > depth) PushMode(modes, kPopMode);
}

void SessionContext::ShowPickStatus() { host.SetStatusPanel(4, PickStatusText(fig, pick.CurrentPick)); }

void SessionContext::LeaveCommand(i16 depth) {
  marks.AcceptedInputs.clear();
  marks.ShowHighlight = false;
  ClearPickStatus();
  PopTo(depth);
  StatusChanged();
  FigureChanged();
}

double SessionContext::KeyStep() const {
  // A delta of 0 means the standard 10. With ViewScale 0.05 that gives a step of 0.5 world units.
  const i16 delta = settings.delta == 0 ? kStandardDelta : settings.delta;
  return delta * view.ViewScale;
}

bool OfferFreePoints(SessionContext& ctx) {
  if (!StartFreePointPick(ctx.pick, ctx.fig)) {
    ctx.marks.ShowHighlight = false;
    return false;
  }
  ctx.marks.CandidateCircles = true;
  ctx.marks.ShowHighlight = true;
  ctx.ShowPickStatus();
  ctx.StatusChanged();
  ctx.PictureChanged();
  return true;
}

void OfferObjects(SessionContext& ctx, ObjKind kind, const std::function<PickExclusions()>& excluded) {
  StartObjectPick(ctx.pick, ctx.fig, kind);
  // `excluded` is called only once, after StartObjectPick has listed the candidates.
  SelectFirstCandidate(ctx.pick, excluded());
  ctx.marks.ShowHighlight = true;
  ctx.ShowPickStatus();
}

}  // namespace vt
