/*
 * Finds, for a source object, every object whose place depends on it, and frees the points bound
 * to a row that is being removed. DependentObjects spreads marks outward from the source in two
 * ways. Through the construction steps, a step with any marked input marks all its outputs.
 * Through bindings, a point bound to a marked object is marked. It repeats both sweeps until a
 * pass marks nothing new. Marked and Mark are the bounds-checked read and write of the flag table
 * that this loop relies on.
 */
#include "construct/BindingCandidates.h"

#include <algorithm>

namespace vt {
namespace {

// An out-of-range kind, a non-positive index or a row past the table reads as unmarked rather than
// being indexed.
bool Marked(const DependentFlags& flags, ObjRef ref) {
  if (ref.Kind < KindNumber || ref.Kind > KindCircle || ref.Index <= 0) return false;
  const std::vector<bool>& rows = flags[static_cast<std::size_t>(ref.Kind)];
  return static_cast<std::size_t>(ref.Index) < rows.size() && rows[static_cast<std::size_t>(ref.Index)];
}

// Returns true only when a flag goes from false to true. That return value is what tells the sweep
// something changed, so re-marking an object, or marking an invalid reference, cannot keep the
// loop running.
bool Mark(DependentFlags& flags, ObjRef ref) {
  if (ref.Kind < KindNumber || ref.Kind > KindCircle || ref.Index <= 0) return false;
  std::vector<bool>& rows = flags[static_cast<std::size_t>(ref.Kind)];
  if (static_cast<std::size_t>(ref.Index) >= rows.size() || rows[static_cast<std::size_t>(ref.Index)]) return false;
  rows[static_cast<std::size_t>(ref.Index)] = true;
  return true;
}

}  // namespace

DependentFlags DependentObjects(const Figure& fig, ObjRef source) {
  DependentFlags flags;
  for (int kind = KindNumber; kind <= KindCircle; ++kind)
    flags[static_cast<std::size_t>(kind)].assign(static_cast<std::size_t>(TableRows(fig, static_cast<ObjKind>(kind))), false);
  // Row 0 is never marked, so a source with index 0 leaves every flag false.
  Mark(flags, source);
  // A bound point may be bound to an object made by a later step, so the
  // sweep repeats until nothing new is marked.
  const int steps = LiveStepCount(fig);
  const int points = LiveRowCount(fig, KindPoint);
  // The loop goes on only while some flag newly became true, and each flag can do that once. So it
  // ends after at most one pass more than there are flags.
  for (bool changed = true; changed;) {
    changed = false;
    for (int s = 1; s <= steps; ++s) {
      const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(s)];
      bool fromSource = false;
      for (int slot = 1; slot <= kSlots; ++slot) fromSource = fromSource || Marked(flags, step.In[slot]);
      if (!fromSource) continue;
      // Mark stands left of || so that it runs for every slot, even after changed is already true.
      for (int slot = 1; slot <= kSlots; ++slot) changed = Mark(flags, step.Out[slot]) || changed;
    }
    for (int i = 1; i <= points; ++i) {
      const PointObj& p = fig.Points[static_cast<std::size_t>(i)];
      if (p.BindKind != BindFree && Marked(flags, {p.BindKind, p.BindIndex}))
        changed = Mark(flags, {KindPoint, static_cast<i16>(i)}) || changed;
    }
  }
  return flags;
}

void ReleaseBindingsTo(Figure& fig, ObjRef removed) {
  // Only point, line and circle rows count as bind targets here. A number or an invalid reference
  // changes nothing.
  if (removed.Kind < KindPoint || removed.Kind > KindCircle || removed.Index <= 0) return;
  const int points = LiveRowCount(fig, KindPoint);
  for (int i = 1; i <= points; ++i) {
    PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    if (p.BindKind != removed.Kind || p.BindIndex != removed.Index) continue;
    p.BindKind = BindFree;
    p.BindIndex = 0;
    // The binding's parameter is cleared together with the kind and index, so nothing of the old
    // binding remains.
    p.Param = 0;
  }
}

}  // namespace vt
