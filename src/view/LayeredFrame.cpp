#include "view/LayeredFrame.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "view/GridAxes.h"

namespace vt {
namespace {

// FNV-1a over the values that decide what a picture shows.
class Fingerprint {
 public:
  Fingerprint& Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    return *this;
  }
  Fingerprint& Add(double v) { return AddBits(std::bit_cast<std::uint64_t>(v)); }
  Fingerprint& Add(long long v) { return AddBits(static_cast<std::uint64_t>(v)); }
  Fingerprint& Add(int v) { return AddBits(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
  Fingerprint& Add(Rgb c) { return Add(c.R * 65536 + c.G * 256 + c.B); }
  Fingerprint& Add(std::string_view s) { return Add(static_cast<int>(s.size())).Add(s.data(), s.size()); }
  std::uint64_t Value() const { return hash_; }

 private:
  Fingerprint& AddBits(std::uint64_t v) {
    // Eight bytes at once: one multiply-mix per value keeps the check cheap.
    hash_ = (hash_ ^ v) * 1099511628211ull;
    hash_ ^= hash_ >> 29;
    return *this;
  }
  std::uint64_t hash_ = 14695981039346656037ull;
};

// Everything of the view and the options that any layer's drawing reads.
std::uint64_t SurfaceKey(const DrawContext& ctx) {
  const ViewState& v = ctx.view;
  const RenderOptions& o = ctx.options;
  const PixelSize size = ctx.canvas.Size();
  Fingerprint f;
  f.Add(v.ViewScale).Add(v.ViewHalfWidth).Add(v.ViewHalfHeight).Add(v.ClientWidth).Add(v.ClientHeight);
  f.Add(v.PixelsPerUnitX).Add(v.PixelsPerUnitY).Add(v.CentreX).Add(v.CentreY).Add(size.Width).Add(size.Height);
  f.Add(static_cast<int>(o.ColorStrength)).Add(static_cast<int>(o.NotChrDisp)).Add(static_cast<int>(o.axissw));
  f.Add(o.AxisColor).Add(o.BackColor).Add(o.DrawWidth).Add(o.FontSize);
  return f.Value();
}

bool Moves(const std::vector<char>& moving, int row) {
  return static_cast<std::size_t>(row) < moving.size() && moving[static_cast<std::size_t>(row)] != 0;
}

template <class Row>
int Rows(const Figure& fig, const std::vector<Row>& table, ObjKind kind) {
  return std::min<int>(fig.ObjCount[static_cast<std::size_t>(kind)], static_cast<int>(table.size()) - 1);
}

// The moving rows and the contents of every still row that a drawing reads.
std::uint64_t StillKey(const DrawContext& ctx, const Figure& fig, const MovingRows& moving, bool overBase) {
  Fingerprint f;
  f.Add(static_cast<long long>(SurfaceKey(ctx))).Add(ctx.currentMode).Add(overBase ? 1 : 0);
  const int points = Rows(fig, fig.Points, KindPoint);
  f.Add(points);
  for (int i = 1; i <= points; ++i) {
    if (Moves(moving.Points, i)) {
      f.Add(-i);
      continue;
    }
    const PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    f.Add(p.X).Add(p.Y).Add(p.chk * 65536 + p.Color * 256 + p.Shape).Add(p.Name.view());
  }
  const int lines = Rows(fig, fig.Lines, KindLine);
  f.Add(lines);
  for (int i = 1; i <= lines; ++i) {
    if (Moves(moving.Lines, i)) {
      f.Add(-i);
      continue;
    }
    const LineObj& l = fig.Lines[static_cast<std::size_t>(i)];
    f.Add(l.X1).Add(l.Y1).Add(l.X2).Add(l.Y2).Add(l.DX).Add(l.DY).Add(l.chk * 65536 + l.Color * 256 + l.LineKind);
  }
  const int circles = Rows(fig, fig.Circles, KindCircle);
  f.Add(circles);
  for (int i = 1; i <= circles; ++i) {
    if (Moves(moving.Circles, i)) {
      f.Add(-i);
      continue;
    }
    const CircleObj& c = fig.Circles[static_cast<std::size_t>(i)];
    f.Add(c.X).Add(c.Y).Add(c.R).Add(c.chk * 256 + c.Color);
  }
  return f.Value();
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

void DrawBackgroundAndGrid(const DrawContext& ctx) {
  ctx.canvas.Clear(ctx.options.BackColor);
  if (ctx.options.axissw != 0) axis(ctx);
}

bool HasRows(const TraceRows& rows) { return !rows.Points.empty() || !rows.Lines.empty() || !rows.Circles.empty(); }

// Brings the base picture up to the stored traces: only the new rows when it
// still shows the first ones, else drawn again from the store.
void UpdateBase(const DrawContext& ctx, const TraceRows& traces, LayerSurface& layers) {
  LayerBook& book = layers.Book();
  const std::uint64_t key = SurfaceKey(ctx);
  const TraceCount drawn = book.BaseTraces;
  const bool extendable = book.BaseValid && book.BaseKey == key && book.TraceGeneration == traces.Generation &&
                          drawn.Points <= traces.Points.size() && drawn.Lines <= traces.Lines.size() &&
                          drawn.Circles <= traces.Circles.size();
  auto drawOn = [&](Canvas& canvas, bool fresh) {
    const DrawContext layer{canvas, ctx.view, ctx.options, ctx.notify, ctx.currentMode};
    if (fresh) DrawBackgroundAndGrid(layer);
    DrawTraceRows(layer, traces, fresh ? TraceCount{} : drawn);
  };
  if (extendable) {
    const bool grown = drawn.Points < traces.Points.size() || drawn.Lines < traces.Lines.size() ||
                       drawn.Circles < traces.Circles.size();
    if (grown) layers.PaintLayer(PictureLayer::Base, false, false, [&](Canvas& canvas) { drawOn(canvas, false); });
  } else {
    layers.PaintLayer(PictureLayer::Base, true, false, [&](Canvas& canvas) { drawOn(canvas, true); });
  }
  book.BaseValid = true;
  book.BaseKey = key;
  book.TraceGeneration = traces.Generation;
  book.BaseTraces = {traces.Points.size(), traces.Lines.size(), traces.Circles.size()};
}

void UpdateStill(const DrawContext& ctx, const Figure& fig, const MovingRows& moving, bool overBase,
                 LayerSurface& layers) {
  LayerBook& book = layers.Book();
  const std::uint64_t key = StillKey(ctx, fig, moving, overBase);
  if (book.StillValid && book.StillKey == key && book.StillOverBase == overBase) return;
  layers.PaintLayer(PictureLayer::Still, true, overBase, [&](Canvas& canvas) {
    const DrawContext layer{canvas, ctx.view, ctx.options, ctx.notify, ctx.currentMode};
    if (!overBase) DrawBackgroundAndGrid(layer);
    DrawObjectsPart(layer, fig, &moving, RowPart::Still);
  });
  book.StillValid = true;
  book.StillKey = key;
  book.StillOverBase = overBase;
}

bool MostRowsStay(const MovingRows& moving) {
  std::size_t rows = 0, moves = 0;
  for (const std::vector<char>* table : {&moving.Points, &moving.Lines, &moving.Circles}) {
    rows += table->size() > 0 ? table->size() - 1 : 0;
    moves += static_cast<std::size_t>(std::count(table->begin(), table->end(), 1));
  }
  return 2 * moves <= rows;
}

}  // namespace

MovingRows MovingRowsOf(const Figure& fig) {
  MovingRows moving;
  std::vector<char> numbers(static_cast<std::size_t>(std::max(Rows(fig, fig.Numbers, KindNumber), 0)) + 1, 0);
  const int points = Rows(fig, fig.Points, KindPoint);
  moving.Points.assign(static_cast<std::size_t>(std::max(points, 0)) + 1, 0);
  moving.Lines.assign(static_cast<std::size_t>(std::max(Rows(fig, fig.Lines, KindLine), 0)) + 1, 0);
  moving.Circles.assign(static_cast<std::size_t>(std::max(Rows(fig, fig.Circles, KindCircle), 0)) + 1, 0);
  auto flags = [&](i16 kind) -> std::vector<char>* {
    switch (kind % 100) {
      case KindNumber: return &numbers;
      case KindPoint: return &moving.Points;
      case KindLine: return &moving.Lines;
      case KindCircle: return &moving.Circles;
      default: return nullptr;
    }
  };
  // The dragged points: those with a drag mark, and those that left their
  // place in the snapshot taken before the step.
  for (int i = 1; i <= points; ++i) {
    const PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    if (p.Independent == 0) continue;
    const bool inSnapshot = static_cast<std::size_t>(i) < fig.PrevPoints.size();
    const PointObj* before = inSnapshot ? &fig.PrevPoints[static_cast<std::size_t>(i)] : nullptr;
    if (p.Shape >= 20 || before == nullptr || !SameBits(p.X, before->X) || !SameBits(p.Y, before->Y))
      moving.Points[static_cast<std::size_t>(i)] = 1;
  }
  // A step moves with any of its inputs; a step without inputs other than a
  // new free point (an expression, say) counts as moving. Points bound to a
  // later object need another sweep, as the evaluation needs another pass.
  const int steps = std::min<int>(fig.StepCount, static_cast<int>(fig.Steps.size()) - 1);
  for (bool changed = true; changed;) {
    changed = false;
    for (int s = 1; s <= steps; ++s) {
      const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(s)];
      bool moves = false, hasInput = false;
      for (int slot = 1; slot <= kSlots && !moves; ++slot) {
        const ObjRef in = step.In[static_cast<std::size_t>(slot)];
        if (in.Kind % 100 == 0 && in.Index == 0) break;
        hasInput = true;
        const std::vector<char>* f = flags(in.Kind);
        moves = f == nullptr || Moves(*f, in.Index);
      }
      if (!hasInput) moves = step.Code.id() != CodeId::PNEW;
      if (!moves) continue;
      for (int slot = 1; slot <= kSlots; ++slot) {
        const ObjRef out = step.Out[static_cast<std::size_t>(slot)];
        if (out.IsEmpty()) break;
        std::vector<char>* f = flags(out.Kind);
        if (f == nullptr || out.Index < 0 || static_cast<std::size_t>(out.Index) >= f->size()) continue;
        if ((*f)[static_cast<std::size_t>(out.Index)] == 0) changed = true;
        (*f)[static_cast<std::size_t>(out.Index)] = 1;
      }
    }
  }
  return moving;
}

bool DrawLayeredFrame(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays, LayerSurface& layers) {
  if (overlays.Loci && !overlays.Traces) return false;
  const TraceRows traces = overlays.Traces ? overlays.Traces() : TraceRows{};
  const bool withTraces = HasRows(traces);
  const MovingRows moving = MovingRowsOf(fig);
  // When most rows move, a still picture saves less than copying it costs:
  // the objects are drawn whole, over the traces' picture when there is one.
  if (!MostRowsStay(moving)) {
    if (!withTraces) return false;
    UpdateBase(ctx, traces, layers);
    layers.ShowLayer(PictureLayer::Base, false);
    DrawObjectsPart(ctx, fig, nullptr, RowPart::All);
    if (overlays.NumberList) overlays.NumberList(ctx);
    return true;
  }
  if (withTraces) UpdateBase(ctx, traces, layers);
  UpdateStill(ctx, fig, moving, withTraces, layers);
  if (withTraces) layers.ShowLayer(PictureLayer::Base, false);
  layers.ShowLayer(PictureLayer::Still, withTraces);
  DrawObjectsPart(ctx, fig, &moving, RowPart::Moving);
  if (overlays.NumberList) overlays.NumberList(ctx);
  return true;
}

void DropStillPicture(LayerSurface& layers) { layers.Book().StillValid = false; }

}  // namespace vt
