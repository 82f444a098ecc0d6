/*
 * Draws the figure's tables onto the context's canvas. DrawWholeScene clears the background, draws
 * traces under the objects and the number list over them. DrawObjectsPart draws point marks,
 * lines, circles, then names through LabelPlacer, then marks of shape 10 and above. It filters
 * rows by a drag frame's closure with InPart and puts the frame's marks in place of the points'
 * own with ShownPoint. Colour codes are applied to a copy of each row, so drawing never changes
 * the figure. DrawTraceRows resumes trace drawing from a count reached earlier.
 */
#include "view/Render.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <type_traits>

#include "view/ColorOf.h"
#include "view/DrawRows.h"
#include "view/GridAxes.h"

namespace vt {
namespace {

template <class Row>
const Row* RowOf(const std::vector<Row>& table, ObjRef ref) {
  // Row 0 is unused, so Index 0 and indices past the end give null.
  if (ref.Index < 1 || ref.Index >= static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(ref.Index)];
}

template <class Row>
void DrawObjectRow(const DrawContext& ctx, Row copy, int code, bool forLocus, bool forced) {
  // Codes below 8 colour only rows whose Color is 0. Forced codes are applied last, so they
  // override LocusColor. Example: code 7 turns Color 0 into 7, while code 0 leaves it 0.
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

void DrawTraces(const DrawContext& ctx, const OverlayLayers& overlays) {
  // Traces, when given, takes the place of Loci; the two are never both drawn.
  if (overlays.Traces)
    DrawTraceRows(ctx, overlays.Traces());
  else
    DrawLayer(ctx, overlays.Loci);
}

// Whether row `row` of a table belongs to `part`: `moving` holds the
// closure's flags of the table, or is null when nothing counts as moving.
bool InPart(const std::vector<std::uint8_t>* moving, RowPart part, int row) {
  // With part All or no flags, every row is in All and Still, and none is in Moving.
  if (part == RowPart::All || moving == nullptr) return part != RowPart::Moving;
  // Rows beyond the flag vector count as still.
  const bool moves = row >= 0 && static_cast<std::size_t>(row) < moving->size() && (*moving)[static_cast<std::size_t>(row)] != 0;
  return moves == (part == RowPart::Moving);
}

// Point row `i` as the frame shows it: with its mark, when it has one.
const PointObj& ShownPoint(const Figure& fig, std::span<const PointMark> marks, int i, PointObj& scratch) {
  const PointObj& row = fig.Points[static_cast<std::size_t>(i)];
  // An empty span skips the lookup.
  const PointMark* mark = marks.empty() ? nullptr : MarkOf(marks, i);
  // The result refers either to the table row or to scratch, so it holds only until scratch is
  // next reused. A mark always replaces the shape, but replaces the colour only when its Color is
  // 0 or more.
  if (mark == nullptr) return row;
  scratch = row;
  scratch.Shape = mark->Shape;
  if (mark->Color >= 0) scratch.Color = mark->Color;
  return scratch;
}

// Names whose anchors fall on the same pixel are set side by side: each
// anchor remembers where the next name written there starts.
class LabelPlacer {
 public:
  explicit LabelPlacer(const DrawContext& ctx) : ctx_(ctx) {}

  void Write(PixelPoint anchor, std::string_view name, Rgb color) {
    const double fontSize = ctx_.options.FontSize;
    // Anchors are keyed by rounded pixel: (100.4, 50.2) and (99.6, 49.8) both map to (100, 50), so
    // the second name is set beside the first.
    const auto key = std::pair{std::lround(anchor.X), std::lround(anchor.Y)};
    auto [it, fresh] = last_.try_emplace(key, Placed{anchor.X, name});
    PixelPoint at = anchor;
    if (!fresh) {
      // Measured only here: most names have their pixel to themselves.
      const Placed& before = it->second;
      // The next name starts after the previous one's width plus half the font size as a gap; at
      // FontSize 9 that gap is 4.5 points converted by kPixelsPerPoint.
      at.X = before.X + ctx_.canvas.TextWidth(before.Name, fontSize) + kLabelGapPoints * fontSize * kPixelsPerPoint;
      it->second = Placed{at.X, name};
    }
    // Written outlined in the background colour so it stays readable over lines.
    ctx_.canvas.Label(at, name, color, fontSize, ctx_.options.BackColor);
  }

 private:
  struct Placed {
    double X;
    std::string_view Name;
  };
  static constexpr double kLabelGapPoints = 0.5;  // in units of the font size
  const DrawContext& ctx_;
  std::map<std::pair<long, long>, Placed> last_;  // the last name written at each anchor pixel
};

}  // namespace

namespace {

// Where and in which colour point `ref`'s name is written, or nothing.
std::optional<std::pair<PixelPoint, Rgb>> LabelPlace(const DrawContext& ctx, const Figure& fig, ObjRef ref, int code,
                                                     bool previous) {
  if (ref.Kind != KindPoint) return std::nullopt;
  // NotChrDisp suppresses writing but never an erase (code 0), so an old name can still be
  // removed.
  if (code != 0 && ctx.options.NotChrDisp != 0 && ctx.namesHideable) return std::nullopt;
  const PointObj* current = RowOf(fig.Points, ref);
  if (current == nullptr || current->chk == 0) return std::nullopt;
  // The position can come from PrevPoints, but existence and the name are always taken from the
  // current row.
  const PointObj* at = previous ? RowOf(fig.PrevPoints, ref) : current;
  if (at == nullptr || !InsideVisibleArea(ctx.view, at->X, at->Y)) return std::nullopt;  // NaN is outside too
  if (current->Name.empty()) return std::nullopt;
  // Codes 0..7 take their palette colour and any other code writes in the background colour.
  const Rgb color = code >= 0 && code <= 7 ? ColorOf(code, ctx) : ctx.options.BackColor;
  return std::pair{WorldToPixel(ctx.view, at->X, at->Y), color};
}

}  // namespace

void DrawPointLabel(const DrawContext& ctx, const Figure& fig, ObjRef ref, int code, bool previous) {
  const auto place = LabelPlace(ctx, fig, ref, code, previous);
  if (!place) return;
  const PointObj& row = fig.Points[static_cast<std::size_t>(ref.Index)];
  // Plain Text, without the outline that LabelPlacer gives names.
  ctx.canvas.Text(place->first, row.Name.view(), place->second, ctx.options.FontSize);
}

void DrawObject(const DrawContext& ctx, const Figure& fig, ObjRef ref, int code) {
  // Codes 10 and above draw in LocusColor, and codes 20 and above are forced and reduced modulo
  // 10. Example: 20 gives locus and forced with code 0, and 23 paints in code 3.
  const bool forLocus = code > 9;
  const bool forced = code > 19;
  if (forced) code %= 10;
  switch (ref.Kind) {
    case KindPoint: {
      const PointObj* row = RowOf(fig.Points, ref);
      if (row == nullptr) return;
      DrawObjectRow(ctx, *row, code, forLocus, forced);
      // After a locus or erase drawing, the name is erased at the previous position; otherwise it
      // is written with code 7.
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

void DrawObjectsPart(const DrawContext& ctx, const Figure& fig, const DragFrame* frame, RowPart part) {
  const DependencyClosure* closure = frame != nullptr ? frame->Moving : nullptr;
  // The closure holds one flag vector per object kind, indexed by the kind's value.
  auto moving = [&](ObjKind kind) { return closure != nullptr ? &closure->objects[static_cast<std::size_t>(kind)] : nullptr; };
  const std::span<const PointMark> marks = frame != nullptr ? std::span<const PointMark>(frame->Marks) : std::span<const PointMark>();
  const std::vector<std::uint8_t>* movingPoints = moving(KindPoint);
  const std::vector<std::uint8_t>* movingLines = moving(KindLine);
  const std::vector<std::uint8_t>* movingCircles = moving(KindCircle);
  auto ref = [](ObjKind kind, int row) { return ObjRef{kind, static_cast<i16>(row)}; };
  PointObj scratch;
  const int points = LiveRowCount(fig, KindPoint);
  for (int i = 1; i <= points; ++i) {
    const PointObj& p = ShownPoint(fig, marks, i, scratch);
    // DrawObjectRow is called directly so that points write no name here; names come later, over
    // every line and circle. Points of shape 10 and above wait for the last pass.
    if (p.Shape < 10 && p.Color != 0 && InPart(movingPoints, part, i)) DrawObjectRow(ctx, p, kDrawOwnColor, false, false);
  }
  const int lines = LiveRowCount(fig, KindLine);
  for (int i = 1; i <= lines; ++i)
    if (fig.Lines[static_cast<std::size_t>(i)].Color != 0 && InPart(movingLines, part, i))
      DrawObject(ctx, fig, ref(KindLine, i), kDrawOwnColor);
  const int circles = LiveRowCount(fig, KindCircle);
  for (int i = 1; i <= circles; ++i)
    if (fig.Circles[static_cast<std::size_t>(i)].Color != 0 && InPart(movingCircles, part, i))
      DrawObject(ctx, fig, ref(KindCircle, i), kDrawOwnColor);
  // Names lie over every line and circle.
  LabelPlacer names(ctx);
  for (int i = 1; i <= points; ++i) {
    const PointObj& p = ShownPoint(fig, marks, i, scratch);
    // Points of shape 10 and above get their name even with Color 0.
    if ((p.Shape < 10 && p.Color == 0) || !InPart(movingPoints, part, i)) continue;
    if (const auto place = LabelPlace(ctx, fig, ref(KindPoint, i), 7, false))
      names.Write(place->first, p.Name.view(), place->second);
  }
  // Marks of a dragged point and of locus-variable markers lie on top.
  for (int i = 1; i <= points; ++i) {
    const PointObj& p = ShownPoint(fig, marks, i, scratch);
    // Drawn whatever their Color, on top of everything, with any frame mark applied.
    if (p.Shape >= 10 && InPart(movingPoints, part, i)) DrawObjectRow(ctx, p, kDrawOwnColor, false, false);
  }
}

void DrawAllObjects(const DrawContext& ctx, const Figure& fig) { DrawObjectsPart(ctx, fig, nullptr, RowPart::All); }

void DrawTraceRows(const DrawContext& ctx, const TraceRows& rows, TraceCount from) {
  auto drawUpTo = [&](TraceCount end) {
    // Clamps each count to its table, so a step start beyond the stored rows draws no more than
    // there is.
    end = {std::min(end.Points, rows.Points.size()), std::min(end.Lines, rows.Lines.size()),
           std::min(end.Circles, rows.Circles.size())};
    for (std::size_t i = from.Points; i < end.Points; ++i) DrawPoint(ctx, rows.Points[i]);
    for (std::size_t i = from.Lines; i < end.Lines; ++i) DrawLine(ctx, rows.Lines[i]);
    for (std::size_t i = from.Circles; i < end.Circles; ++i) DrawCircle(ctx, rows.Circles[i]);
    // Taking the maximum keeps from from moving backwards in any table.
    from = {std::max(from.Points, end.Points), std::max(from.Lines, end.Lines), std::max(from.Circles, end.Circles)};
  };
  // Steps that end at or before `from` were drawn already.
  const auto first = std::upper_bound(rows.StepStarts.begin(), rows.StepStarts.end(), from,
                                      [](const TraceCount& a, const TraceCount& b) {
                                        // Steps are ordered by total row count. Example: starts
                                        // totalling 5, 12 and 20 with from totalling 12 resume at
                                        // the step starting at 20.
                                        return a.Points + a.Lines + a.Circles < b.Points + b.Lines + b.Circles;
                                      });
  for (auto it = first; it != rows.StepStarts.end(); ++it) drawUpTo(*it);
  // Draws the last step, up to the end of every table.
  drawUpTo({rows.Points.size(), rows.Lines.size(), rows.Circles.size()});
}

void DrawBackground(const DrawContext& ctx) {
  ctx.canvas.Clear(ctx.options.BackColor);
  // The axes are drawn only when axissw is non-zero.
  if (ctx.options.axissw != 0) axis(ctx);
}

void DrawWholeScene(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays, const DragFrame* frame) {
  DrawBackground(ctx);
  DrawTraces(ctx, overlays);
  // The objects lie over the traces, and the number list lies over both.
  DrawObjectsPart(ctx, fig, frame, RowPart::All);
  DrawLayer(ctx, overlays.NumberList);
}

}  // namespace vt
