#include "view/PickMarks.h"

#include "view/DrawRows.h"
#include "view/Render.h"

namespace vt {
namespace {

constexpr int kModeAddFreePoint = 28;
constexpr i16 kRed = 1, kBlue = 4, kBlack = 7;

template <class Row>
bool CopyRow(const std::vector<Row>& table, ObjRef ref, Row& copy) {
  if (ref.Index < 1 || static_cast<std::size_t>(ref.Index) >= table.size()) return false;
  copy = table[static_cast<std::size_t>(ref.Index)];
  return true;
}

}  // namespace

void DrawObjectWith(const DrawContext& ctx, const Figure& fig, ObjRef ref, i16 shape, i16 color) {
  switch (ref.Kind) {
    case KindPoint: {
      PointObj row;
      if (!CopyRow(fig.Points, ref, row)) return;
      if (shape >= 0) row.Shape = shape;
      if (color >= 0) row.Color = color;
      DrawPoint(ctx, row);
      return;
    }
    case KindLine: {
      LineObj row;
      if (!CopyRow(fig.Lines, ref, row)) return;
      if (color >= 0) row.Color = color;
      DrawLine(ctx, row);
      return;
    }
    case KindCircle: {
      CircleObj row;
      if (!CopyRow(fig.Circles, ref, row)) return;
      if (color >= 0) row.Color = color;
      DrawCircle(ctx, row);
      return;
    }
    default: return;
  }
}

void ShowCandidate(const DrawContext& ctx, const Figure& fig, ObjRef ref) {
  if (ref.Index == 0) return;
  if (ctx.currentMode == kModeAddFreePoint) {
    DrawObjectWith(ctx, fig, ref, ShapeCircle, kBlack);
    return;
  }
  DrawObjectWith(ctx, fig, ref, ShapeCross, kRed);
  DrawPointLabel(ctx, fig, ref, kBlue, false);
}

void MarkChosenInput(const DrawContext& ctx, const Figure& fig, ObjRef ref) {
  if (ref.Index == 0) return;
  DrawObjectWith(ctx, fig, ref, ShapeCross, kBlue);
  DrawPointLabel(ctx, fig, ref, kRed, false);
}

void DrawPickMarks(const DrawContext& ctx, const Figure& fig, const PickState& pick, const PickMarks& marks) {
  for (const ObjRef& ref : marks.AcceptedInputs) MarkChosenInput(ctx, fig, ref);
  ShowCandidate(ctx, fig, marks.PendingPoint);
  if (marks.CandidateCircles)
    for (const ObjRef& ref : pick.CandidateList) DrawObjectWith(ctx, fig, ref, ShapeCircle, kBlack);
  for (const ChosenPointMark& chosen : marks.Chosen)
    DrawObjectWith(ctx, fig, {KindPoint, chosen.Point}, ShapeSquare, chosen.Color);
  if (marks.ShowHighlight) ShowCandidate(ctx, fig, pick.CurrentPick);
}

}  // namespace vt
