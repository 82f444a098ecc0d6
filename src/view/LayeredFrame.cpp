#include "view/LayeredFrame.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "model/Figure.h"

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

// The still picture's key: what it was drawn for besides the rows, which
// the closure keeps still. The marks are few; they are moving rows anyway.
std::uint64_t StillKey(const DrawContext& ctx, const DragFrame& frame, bool overBase) {
  Fingerprint f;
  f.Add(static_cast<long long>(SurfaceKey(ctx))).Add(static_cast<long long>(frame.Moving->serial));
  f.Add(ctx.namesHideable ? 1 : 0).Add(overBase ? 1 : 0);
  for (const PointMark& mark : frame.Marks) f.Add(mark.Point).Add(mark.Shape).Add(mark.Color);
  return f.Value();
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
    const DrawContext layer{canvas, ctx.view, ctx.options, ctx.notify, ctx.namesHideable, ctx.candidateAsRing};
    if (fresh) DrawBackground(layer);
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

void UpdateStill(const DrawContext& ctx, const Figure& fig, const DragFrame& frame, bool overBase,
                 LayerSurface& layers) {
  LayerBook& book = layers.Book();
  const std::uint64_t key = StillKey(ctx, frame, overBase);
  if (book.StillValid && book.StillKey == key && book.StillOverBase == overBase) return;
  layers.PaintLayer(PictureLayer::Still, true, overBase, [&](Canvas& canvas) {
    const DrawContext layer{canvas, ctx.view, ctx.options, ctx.notify, ctx.namesHideable, ctx.candidateAsRing};
    if (!overBase) DrawBackground(layer);
    DrawObjectsPart(layer, fig, &frame, RowPart::Still);
  });
  book.StillValid = true;
  book.StillKey = key;
  book.StillOverBase = overBase;
}

// Whether at most half of the live rows of the point, line and circle tables move.
bool MostRowsStay(const Figure& fig, const DependencyClosure& moving) {
  std::size_t rows = 0, moves = 0;
  for (const ObjKind kind : {KindPoint, KindLine, KindCircle}) {
    const std::vector<std::uint8_t>& flags = moving.objects[static_cast<std::size_t>(kind)];
    const auto live = static_cast<std::size_t>(LiveRowCount(fig, kind));
    rows += live;
    const auto end = flags.begin() + static_cast<std::ptrdiff_t>(std::min(flags.size(), live + 1));
    moves += static_cast<std::size_t>(std::count_if(flags.begin(), end, [](std::uint8_t f) { return f != 0; }));
  }
  return 2 * moves <= rows;
}

}  // namespace

bool DrawLayeredFrame(const DrawContext& ctx, const Figure& fig, const OverlayLayers& overlays,
                      const DragFrame& frame, LayerSurface& layers) {
  if (frame.Moving == nullptr) return false;
  if (overlays.Loci && !overlays.Traces) return false;
  const TraceRows traces = overlays.Traces ? overlays.Traces() : TraceRows{};
  const bool withTraces = HasRows(traces);
  // When most rows move, a still picture saves less than copying it costs:
  // the objects are drawn whole, over the traces' picture when there is one.
  if (!MostRowsStay(fig, *frame.Moving)) {
    if (!withTraces) return false;
    UpdateBase(ctx, traces, layers);
    layers.ShowLayer(PictureLayer::Base, false);
    DrawObjectsPart(ctx, fig, &frame, RowPart::All);
    if (overlays.NumberList) overlays.NumberList(ctx);
    return true;
  }
  if (withTraces) UpdateBase(ctx, traces, layers);
  UpdateStill(ctx, fig, frame, withTraces, layers);
  if (withTraces) layers.ShowLayer(PictureLayer::Base, false);
  layers.ShowLayer(PictureLayer::Still, withTraces);
  DrawObjectsPart(ctx, fig, &frame, RowPart::Moving);
  if (overlays.NumberList) overlays.NumberList(ctx);
  return true;
}

void DropStillPicture(LayerSurface& layers) { layers.Book().StillValid = false; }

}  // namespace vt
