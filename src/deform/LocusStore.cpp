#include "deform/LocusStore.h"

#include <algorithm>
#include <atomic>
#include <type_traits>

#include "engine/EvaluationPlan.h"
#include "view/DrawRows.h"

namespace vt {
namespace {

// The stores grow in steps rather than by doubling, so a long drag
// reallocates rarely without holding much unused room.
constexpr std::size_t kLocusStoreGrowth = 50;

template <class Row>
bool Store(std::vector<Row>& rows, const Row& row) {
  if (row.chk == kChkMissing || row.LocusColor == 0) return false;
  if (rows.size() >= kLocusStoreLimit) return false;
  if (rows.size() == rows.capacity()) rows.reserve(std::min(rows.size() + kLocusStoreGrowth, kLocusStoreLimit));
  Row& copy = rows.emplace_back(row);
  copy.Color = row.LocusColor;
  return true;
}

// A free point keeps the state it had before the propagation, so it counts
// as moving only when it is one of the moved points, which are traced apart.
bool Stays(const PointObj& p) { return p.Independent != 0 && p.BindKind == BindFree; }
bool Stays(const LineObj&) { return false; }
bool Stays(const CircleObj&) { return false; }

// A row moves in the change being propagated: within the drag's dependency
// closure when there is one, else by its mark.
template <class Row>
void TraceTable(std::vector<Row>& rows, const std::vector<Row>& table, int last, ObjKind kind,
                const DependencyClosure* closure, std::span<const PointMark> marks) {
  for (int i = 1; i <= last; ++i) {
    const Row& row = table[static_cast<std::size_t>(i)];
    if (row.chk == kChkUnaffected || Stays(row)) continue;
    if (closure != nullptr && !closure->Moves({kind, static_cast<i16>(i)})) continue;
    if constexpr (std::is_same_v<Row, PointObj>) {
      if (const PointMark* mark = MarkOf(marks, i)) {
        PointObj marked = row;
        marked.Shape = mark->Shape;
        Store(rows, marked);
        continue;
      }
    }
    Store(rows, row);
  }
}

}  // namespace

void ClearLoci(LocusStore& store) {
  // Every store draws from one sequence of generations, so that no two
  // states of any stores are ever taken for each other.
  static std::atomic<std::uint64_t> generations{0};
  store = LocusStore{};
  store.Generation = ++generations;
  store.Points.reserve(kLocusStoreStart);
  store.Lines.reserve(kLocusStoreStart);
  store.Circles.reserve(kLocusStoreStart);
}

bool TraceRow(LocusStore& store, const PointObj& row) { return Store(store.Points, row); }
bool TraceRow(LocusStore& store, const LineObj& row) { return Store(store.Lines, row); }
bool TraceRow(LocusStore& store, const CircleObj& row) { return Store(store.Circles, row); }

void TraceMovingObjects(LocusStore& store, const Figure& fig, std::span<const PointMark> marks) {
  const TraceCount start{store.Points.size(), store.Lines.size(), store.Circles.size()};
  const bool empty = start.Points + start.Lines + start.Circles == 0;
  const bool repeated = !store.StepStarts.empty() && store.StepStarts.back().Points == start.Points &&
                        store.StepStarts.back().Lines == start.Lines && store.StepStarts.back().Circles == start.Circles;
  if (!empty && !repeated) store.StepStarts.push_back(start);
  const DependencyClosure* closure = CurrentDragClosure(fig);
  TraceTable(store.Points, fig.Points, LiveRowCount(fig, KindPoint), KindPoint, closure, marks);
  TraceTable(store.Lines, fig.Lines, LiveRowCount(fig, KindLine), KindLine, closure, {});
  TraceTable(store.Circles, fig.Circles, LiveRowCount(fig, KindCircle), KindCircle, closure, {});
}

void SetLocusMarker(const Figure& fig, PointObj& p) {
  const int v = fig.LocusVariable;
  if (v < 1 || v > fig.ObjCount[KindNumber] || static_cast<std::size_t>(v) >= fig.Numbers.size()) return;
  const double value = fig.Numbers[static_cast<std::size_t>(v)].Value;
  i16 shape = kShapeLocusZero, color = 7;  // black
  if (value > kLocusZeroBand) {
    shape = kShapeLocusPositive;
    color = 4;  // blue
  } else if (value < -kLocusZeroBand) {
    shape = kShapeLocusNegative;
    color = 2;  // green
  }
  p.Shape = shape;
  p.Color = color;
  p.LocusColor = color;
}

void DrawLoci(const DrawContext& ctx, const LocusStore& store) { DrawTraceRows(ctx, TraceRowsOf(store)); }

TraceRows TraceRowsOf(const LocusStore& store) {
  return TraceRows{store.Points, store.Lines, store.Circles, store.Generation, store.StepStarts};
}

}  // namespace vt
