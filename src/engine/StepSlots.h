#pragma once
// Slot access for the evaluators of one step, through the rows its plan
// resolved: inputs are read from the table the code expects, outputs written
// into the rows the step names. A slot that names no row of the expected
// kind (a damaged step) reads as a missing object and writes nowhere, so a
// step can never reach outside the tables. Results that are not finite make
// the output missing and keep its old coordinates.
#include <cmath>
#include <optional>

#include "engine/EvaluationPlan.h"
#include "geometry/Primitives.h"
#include "model/Figure.h"

namespace vt {

// The addresses of `step`'s rows in `fig`'s tables as they are now.
StepAddresses AddressesOf(Figure& fig, const PlannedStep& step);

// The addresses of every planned step of `plan` (the plan of `fig`), made
// again when a table of `fig` has moved since they were made.
const std::vector<StepAddresses>& StepAddressesOf(EvaluationPlan& plan, Figure& fig);

class StepSlots {
 public:
  StepSlots(Figure& fig, ConstructionStep& step, const PlannedStep& rows, const StepAddresses& at)
      : fig_(fig), step_(step), rows_(rows), at_(at) {}

  const NumberObj& InNumber(int slot) const { return InRow<NumberObj>(slot); }
  const PointObj& InPoint(int slot) const { return InRow<PointObj>(slot); }
  const LineObj& InLine(int slot) const { return InRow<LineObj>(slot); }
  const CircleObj& InCircle(int slot) const { return InRow<CircleObj>(slot); }

  NumberObj& OutNumber(int slot) { return OutRow<NumberObj>(slot); }
  PointObj& OutPoint(int slot) { return OutRow<PointObj>(slot); }
  LineObj& OutLine(int slot) { return OutRow<LineObj>(slot); }
  CircleObj& OutCircle(int slot) { return OutRow<CircleObj>(slot); }

  // The row output slot `slot` writes, 0 when it names none of the kind the
  // code makes there.
  int Out(int slot) const { return rows_.out[static_cast<std::size_t>(slot)]; }
  Figure& figure() { return fig_; }
  const ConstructionStep& step() const { return step_; }
  ConstructionStep& step() { return step_; }
  CodeId code() const { return rows_.code; }

 private:
  template <class Row>
  const Row& InRow(int slot) const {
    if (const void* row = at_.in[static_cast<std::size_t>(slot)]) return *static_cast<const Row*>(row);
    static const Row missing{};  // a slot the code's layout does not list
    return missing;
  }
  template <class Row>
  Row& OutRow(int slot) {
    if (void* row = at_.out[static_cast<std::size_t>(slot)]) return *static_cast<Row*>(row);
    thread_local Row scratch;  // where writes to a slot without a valid row go; never read
    return scratch;
  }

  Figure& fig_;
  ConstructionStep& step_;
  const PlannedStep& rows_;
  const StepAddresses& at_;
};

inline bool Exists(i16 chk) { return chk != 0; }

inline Vec2 Pos(const PointObj& p) { return {p.X, p.Y}; }
inline Line AsLine(const LineObj& l) { return {{l.X1, l.Y1}, {l.X2, l.Y2}, {l.DX, l.DY}}; }
inline Circle AsCircle(const CircleObj& c) { return {{c.X, c.Y}, c.R}; }

// (Always inline, also across files with link-time optimisation: each
// evaluator ends in one, and its value stays in registers.)
[[gnu::always_inline]] inline void StorePoint(PointObj& out, const std::optional<Vec2>& value) {
  if (!value || !IsFinite(*value)) {
    out.chk = kChkMissing;
    return;
  }
  out.X = value->x;
  out.Y = value->y;
  out.chk = kChkExists;
}

[[gnu::always_inline]] inline void StoreLine(LineObj& out, const std::optional<Line>& value) {
  if (!value || !AllFinite(value->p1, value->p2, value->d)) {
    out.chk = kChkMissing;
    return;
  }
  out.X1 = value->p1.x;
  out.Y1 = value->p1.y;
  out.X2 = value->p2.x;
  out.Y2 = value->p2.y;
  out.DX = value->d.x;
  out.DY = value->d.y;
  out.chk = kChkExists;
}

[[gnu::always_inline]] inline void StoreCircle(CircleObj& out, const std::optional<Circle>& value) {
  if (!value || !AllFinite(value->c.x, value->c.y, value->r)) {
    out.chk = kChkMissing;
    return;
  }
  out.X = value->c.x;
  out.Y = value->c.y;
  out.R = value->r;
  out.chk = kChkExists;
}

inline void StoreNumber(NumberObj& out, const std::optional<double>& value) {
  if (!value || !std::isfinite(*value)) {
    out.chk = kChkMissing;
    return;
  }
  out.Value = *value;
  out.chk = kChkExists;
}

}  // namespace vt
