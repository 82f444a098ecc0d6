#include "view/Render.h"

#include <algorithm>
#include <type_traits>

#include "engine/Recompute.h"
#include "view/ColorOf.h"
#include "view/DrawRows.h"
#include "view/GridAxes.h"

namespace vt {
namespace {

template <class Row>
const Row* RowOf(const std::vector<Row>& table, ObjRef ref) {
  if (ref.Index < 1 || ref.Index >= static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(ref.Index)];
}

bool NamesHiddenInMode(int mode) {
  return mode == kModeStandard || mode == kModeDeform || mode == kModeComputing;
}

template <class Row>
void DrawObjectRow(const DrawContext& ctx, Row copy, int code, bool forLocus, bool forced) {
  if (code < 8 && copy.Color == 0) copy.Color = static_cast<i16>(code);
  if (forLocus) copy.Color = copy.LocusColor;
  if (forced) copy.Color = static_cast<i16>(code);
  if constexpr (std::is_same_v<Row, PointObj>) DrawPoint(ctx, copy);
  if constexpr (std::is_same_v<Row, LineObj>) DrawLine(ctx, copy);
  if constexpr (std::is_same_v<Row, CircleObj>) DrawCircle(ctx, copy);
}

void DrawLayer(const DrawContext& ctx, const std::function<void(const DrawContext&)>& layer) {
  if (layer) layer(ctx);
}

void DrawBackground(const DrawContext& ctx) {
  ctx.canvas.Clear(ctx.options.BackColor);
  if (ctx.options.axissw != 0) axis(ctx);
}

void DrawForeground(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays) {
  DrawAllObjects(ctx, fig);
  DrawLayer(ctx, overlays.NumberList);
  DrawLayer(ctx, overlays.Loci);
}

}  // namespace

void DrawPointLabel(const DrawContext& ctx, const Figure& fig, ObjRef ref, int code, bool previous) {
  if (ref.Kind != KindPoint) return;
  if (code != 0 && ctx.options.NotChrDisp != 0 && NamesHiddenInMode(ctx.currentMode)) return;
  const PointObj* current = RowOf(fig.Points, ref);
  if (current == nullptr || current->chk == 0) return;
  const PointObj* at = previous ? RowOf(fig.PrevPoints, ref) : current;
  if (at == nullptr || !InsideVisibleArea(ctx.view, at->X, at->Y)) return;  // NaN is outside too
  if (current->Name.empty()) return;
  const Rgb color = code >= 0 && code <= 7 ? ColorOf(code, ctx) : ctx.options.BackColor;
  ctx.canvas.Text(WorldToPixel(ctx.view, at->X, at->Y), current->Name.view(), color, ctx.options.FontSize);
}

void DrawObject(const DrawContext& ctx, const Figure& fig, ObjRef ref, int code) {
  const bool forLocus = code > 9;
  const bool forced = code > 19;
  if (forced) code %= 10;
  switch (ref.Kind) {
    case KindPoint: {
      const PointObj* row = RowOf(fig.Points, ref);
      if (row == nullptr) return;
      DrawObjectRow(ctx, *row, code, forLocus, forced);
      if (forLocus)
        DrawPointLabel(ctx, fig, ref, 0, true);
      else
        DrawPointLabel(ctx, fig, ref, 7, false);
      return;
    }
    case KindLine:
      if (const LineObj* row = RowOf(fig.Lines, ref)) DrawObjectRow(ctx, *row, code, forLocus, forced);
      return;
    case KindCircle:
      if (const CircleObj* row = RowOf(fig.Circles, ref)) DrawObjectRow(ctx, *row, code, forLocus, forced);
      return;
    default: return;
  }
}

void DrawAllObjects(const DrawContext& ctx, const Figure& fig) {
  auto rows = [&](ObjKind kind) {
    return std::min<int>(fig.ObjCount[static_cast<std::size_t>(kind)], TableRows(fig, kind) - 1);
  };
  auto ref = [](ObjKind kind, int row) { return ObjRef{kind, static_cast<i16>(row)}; };
  const int points = rows(KindPoint);
  for (int i = 1; i <= points; ++i) {
    const PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    if (p.Shape < 10 && p.Color != 0) DrawObject(ctx, fig, ref(KindPoint, i), kDrawOwnColor);
  }
  const int lines = rows(KindLine);
  for (int i = 1; i <= lines; ++i)
    if (fig.Lines[static_cast<std::size_t>(i)].Color != 0) DrawObject(ctx, fig, ref(KindLine, i), kDrawOwnColor);
  const int circles = rows(KindCircle);
  for (int i = 1; i <= circles; ++i)
    if (fig.Circles[static_cast<std::size_t>(i)].Color != 0) DrawObject(ctx, fig, ref(KindCircle, i), kDrawOwnColor);
  // Marks of a dragged point and of locus-variable markers lie on top.
  for (int i = 1; i <= points; ++i)
    if (fig.Points[static_cast<std::size_t>(i)].Shape >= 10) DrawObject(ctx, fig, ref(KindPoint, i), kDrawOwnColor);
}

void DrawScene(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays) {
  DrawBackground(ctx);
  DrawForeground(ctx, fig, overlays);
}

void RedrawAll(const DrawContext& ctx, Figure& fig, const OverlayLayers& overlays) {
  DrawBackground(ctx);
  FullRecompute(fig, ctx.notify);
  DrawForeground(ctx, fig, overlays);
}

}  // namespace vt
