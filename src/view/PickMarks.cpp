/*
 * Draws what picking adds on top of the figure. DrawObjectWith redraws one point, line or circle
 * from a copy of its row with the shape or colour swapped. The other functions use it to mark a
 * candidate, the chosen inputs, the hovered object and the chosen points. DrawPickMarks sets their
 * order, and HoverTarget finds the object under the cursor from the pick state's candidate list.
 */
#include "view/PickMarks.h"

#include <cmath>

#include "view/ColorOf.h"
#include "view/DrawRows.h"
#include "view/Render.h"

namespace vt {
namespace {

constexpr i16 kRed = 1, kBlue = 4, kBlack = 7;
// The hover band: light magenta, or light cyan on an object of that colour.
constexpr i16 kHoverColor = 13, kHoverColorOnMagenta = 11;
// Pixels the band reaches beyond each side of a stroke; the ring round a
// point: its radius beyond the line width and its own width.
constexpr int kHoverBandPixels = 3;
constexpr double kHoverRingRadius = 8, kHoverRingWidth = 3;

// Index 0 and any index past the table are refused. Working on a copy lets callers change the
// shape and colour without touching the figure.
template <class Row>
bool CopyRow(const std::vector<Row>& table, ObjRef ref, Row& copy) {
  if (ref.Index < 1 || static_cast<std::size_t>(ref.Index) >= table.size()) return false;
  copy = table[static_cast<std::size_t>(ref.Index)];
  return true;
}

// The index is used unchecked; DrawHoverMark calls this only after checking it against ObjCount
// and the table size.
i16 ObjectColor(const Figure& fig, ObjRef ref) {
  switch (ref.Kind) {
    case KindPoint: return fig.Points[static_cast<std::size_t>(ref.Index)].Color;
    case KindLine: return fig.Lines[static_cast<std::size_t>(ref.Index)].Color;
    case KindCircle: return fig.Circles[static_cast<std::size_t>(ref.Index)].Color;
    default: return 0;
  }
}

}  // namespace

// A negative shape or colour keeps the row's own value. Only points take a shape; lines and
// circles take only the colour.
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

// An index of 0 means there is no candidate. With candidateAsRing the candidate gets a black ring
// only; otherwise it gets a red cross with a blue label.
void ShowCandidate(const DrawContext& ctx, const Figure& fig, ObjRef ref) {
  if (ref.Index == 0) return;
  if (ctx.candidateAsRing) {
    DrawObjectWith(ctx, fig, ref, ShapeCircle, kBlack);
    return;
  }
  DrawObjectWith(ctx, fig, ref, ShapeCross, kRed);
  DrawPointLabel(ctx, fig, ref, kBlue, false);
}

// A chosen input is a blue cross with a red label, the candidate's two colours swapped.
void MarkChosenInput(const DrawContext& ctx, const Figure& fig, ObjRef ref) {
  if (ref.Index == 0) return;
  DrawObjectWith(ctx, fig, ref, ShapeCross, kBlue);
  DrawPointLabel(ctx, fig, ref, kRed, false);
}

ObjRef HoverTarget(const PickState& pick, const Figure& fig, double x, double y, const PickExclusions& excluded,
                   double reach) {
  // FindNearest gives a 1-based position in CandidateList, or 0 for none. The object is returned
  // only when its PickDistance is non-negative and within reach.
  const int nearest = FindNearest(pick, fig, x, y, excluded);
  if (nearest == 0) return {};
  const ObjRef ref = pick.CandidateList[static_cast<std::size_t>(nearest - 1)];
  const double distance = PickDistance(fig, ref, x, y);
  return distance >= 0 && distance <= reach ? ref : ObjRef{};
}

void DrawHoverMark(const DrawContext& ctx, const Figure& fig, ObjRef ref) {
  // The kind must be a point, line or circle, and the index must lie within both ObjCount and the
  // table, which keeps ObjectColor's lookup in range.
  if (ref.Kind < KindPoint || ref.Kind > KindCircle || ref.Index < 1 || ref.Index > fig.ObjCount[ref.Kind] ||
      ref.Index >= TableRows(fig, static_cast<ObjKind>(ref.Kind)))
    return;
  // An object already in the hover colour gets the other band colour, so the band still shows
  // against it.
  const i16 color = ObjectColor(fig, ref) == kHoverColor ? kHoverColorOnMagenta : kHoverColor;
  if (ref.Kind == KindPoint) {
    const PointObj& p = fig.Points[static_cast<std::size_t>(ref.Index)];
    // A point whose chk is 0, or that lies beyond kDrawLimit on either axis, gets no ring; the
    // negated comparison also drops NaN coordinates.
    if (p.chk == 0 || !(std::fabs(p.X) <= kDrawLimit && std::fabs(p.Y) <= kDrawLimit)) return;
    // For example, DrawWidth 2 gives a ring of radius 10 drawn with a 3-pixel pen.
    const double radius = kHoverRingRadius + ctx.options.DrawWidth;
    ctx.canvas.Circle(WorldToPixel(ctx.view, p.X, p.Y), radius, radius, ColorOf(color, ctx), kHoverRingWidth);
    return;
  }
  RenderOptions wide = ctx.options;
  // The band is the stroke widened by 3 pixels on each side; with DrawWidth 2 it is 8 wide. The
  // object is then redrawn at its own width and colour on top, so it stays visible inside the
  // band.
  wide.DrawWidth = ctx.options.DrawWidth + 2 * kHoverBandPixels;
  const DrawContext band{ctx.canvas, ctx.view, wide, ctx.notify, ctx.namesHideable, ctx.candidateAsRing};
  DrawObjectWith(band, fig, ref, kShapeKeep, color);
  DrawObjectWith(ctx, fig, ref, kShapeKeep, kColorKeep);
}

// The hover band goes first, under everything else, and the current pick is drawn last so that it
// lies on top of every other mark.
void DrawPickMarks(const DrawContext& ctx, const Figure& fig, const PickState& pick, const PickMarks& marks) {
  if (marks.ShowHighlight) DrawHoverMark(ctx, fig, marks.Hover);
  for (const ObjRef& ref : marks.AcceptedInputs) MarkChosenInput(ctx, fig, ref);
  ShowCandidate(ctx, fig, marks.PendingPoint);
  if (marks.CandidateCircles)
    for (const ObjRef& ref : pick.CandidateList) DrawObjectWith(ctx, fig, ref, ShapeCircle, kBlack);
  for (const ChosenPointMark& chosen : marks.Chosen)
    DrawObjectWith(ctx, fig, {KindPoint, chosen.Point}, ShapeSquare, chosen.Color);
  if (marks.ShowHighlight) ShowCandidate(ctx, fig, pick.CurrentPick);
}

}  // namespace vt
