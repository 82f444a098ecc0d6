/*
 * Wraps one Figure and one RecordingNotifier so tests can build small figures, recompute them and
 * drag points. Free and bound points are appended through AppendStep like any constructed object,
 * and the builder then fills the row's coordinates, existence check and independence by hand.
 * Numbers are appended with no step. Tests build first, call Recompute, and may then call Drag for
 * each move; every engine call reports to the same notifier.
 */
#pragma once
// Builds small figures for tests through the real step tables.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Notifier.h"
#include "engine/Recompute.h"
#include "model/FigureEdit.h"
#include "support/RecordingNotifier.h"

namespace vt::test {

class FigureBuilder {
 public:
  // The capacity goes straight to InitFigure; 30 is the same capacity the export tests use.
  explicit FigureBuilder(int capacity = 30) { InitFigure(fig, capacity); }

  ObjRef Free(double x, double y) {
    const ObjRef p = Step("PNEW", {}, {KindPoint}).Out[1];
    PointObj& row = fig.Points[p.Index];
    row.X = x;
    row.Y = y;
    row.chk = kChkExists;
    row.Independent = kTrue;
    return p;
  }

  ObjRef Number(double value) {
    // Numbers skip the step table: AppendObject adds a bare row, and only the value, check and
    // independence are set.
    const ObjRef n{KindNumber, AppendObject(fig, KindNumber)};
    fig.Numbers[n.Index].Value = value;
    fig.Numbers[n.Index].chk = kChkExists;
    fig.Numbers[n.Index].Independent = kTrue;
    return n;
  }

  AppendedStep Step(std::string_view code, std::initializer_list<ObjRef> in, std::initializer_list<ObjKind> out) {
    return AppendStep(fig, code, in, out);
  }
  ObjRef Make(std::string_view code, std::initializer_list<ObjRef> in, ObjKind out) {
    return Step(code, in, {out}).Out[1];
  }

  // A point that hangs on a line, circle or point and sits at `param` on it.
  ObjRef Bound(ObjRef parent, double param) {
    const ObjRef p = Step("PBND", {parent}, {KindPoint}).Out[1];
    PointObj& row = fig.Points[p.Index];
    row.Independent = kTrue;
    row.chk = kChkExists;
    // Any parent that is neither a point nor a line is bound as a circle.
    row.BindKind = parent.Kind == KindPoint ? BindToPoint : parent.Kind == KindLine ? BindToLine : BindToCircle;
    row.BindIndex = parent.Index;
    row.Param = param;
    return p;
  }

  void Recompute() { FullRecompute(fig, notify); }

  // Moves a free point the way a drag does: propagate once, then update.
  void Drag(ObjRef p, double x, double y) {
    // The list passed to PropagateChanges ends with a default ObjRef after the one moved point.
    const ObjRef moved[] = {p, {}};
    PropagateChanges(fig, moved, notify);
    fig.Points[p.Index].X = x;
    fig.Points[p.Index].Y = y;
    RecomputeAll(fig, notify);
  }

  // These accessors index by r.Index alone and never check that r.Kind matches the table read.
  const PointObj& P(ObjRef r) const { return fig.Points[r.Index]; }
  const LineObj& L(ObjRef r) const { return fig.Lines[r.Index]; }
  const CircleObj& C(ObjRef r) const { return fig.Circles[r.Index]; }
  const NumberObj& N(ObjRef r) const { return fig.Numbers[r.Index]; }

  Figure fig;
  RecordingNotifier notify;
};

}  // namespace vt::test
