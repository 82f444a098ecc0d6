#pragma once
// Slot access for the evaluators of one step, through the rows its plan
// resolved: inputs are read from the table the code expects, outputs written
// into the rows the step names. A slot that names no row of the expected
// kind (a damaged step) reads as a missing object and writes nowhere, so a
// step can never reach outside the tables. Results that are not finite make
// the output missing and keep its old coordinates.
#include <optional>

#include "engine/EvaluationPlan.h"
#include "geometry/Primitives.h"
#include "model/Figure.h"

namespace vt {

class StepSlots {
 public:
  StepSlots(Figure& fig, ConstructionStep& step, const PlannedStep& rows) : fig_(fig), step_(step), rows_(rows) {}

  const NumberObj& InNumber(int slot) const { return InRow(fig_.Numbers, In(slot), kNoNumber); }
  const PointObj& InPoint(int slot) const { return InRow(fig_.Points, In(slot), kNoPoint); }
  const LineObj& InLine(int slot) const { return InRow(fig_.Lines, In(slot), kNoLine); }
  const CircleObj& InCircle(int slot) const { return InRow(fig_.Circles, In(slot), kNoCircle); }

  NumberObj& OutNumber(int slot) { return OutRow(fig_.Numbers, Out(slot)); }
  PointObj& OutPoint(int slot) { return OutRow(fig_.Points, Out(slot)); }
  LineObj& OutLine(int slot) { return OutRow(fig_.Lines, Out(slot)); }
  CircleObj& OutCircle(int slot) { return OutRow(fig_.Circles, Out(slot)); }

  // The row output slot `slot` writes, 0 when it names none of the kind the
  // code makes there.
  int Out(int slot) const { return rows_.out[static_cast<std::size_t>(slot)]; }
  Figure& figure() { return fig_; }
  const ConstructionStep& step() const { return step_; }
  ConstructionStep& step() { return step_; }
  CodeId code() const { return rows_.code; }

 private:
  int In(int slot) const { return rows_.in[static_cast<std::size_t>(slot)]; }
  template <class Row>
  static const Row& InRow(const std::vector<Row>& table, int row, const Row& missing) {
    return row != 0 ? table[static_cast<std::size_t>(row)] : missing;
  }
  template <class Row>
  static Row& OutRow(std::vector<Row>& table, int row) {
    if (row != 0) return table[static_cast<std::size_t>(row)];
    thread_local Row scratch;  // where writes to a slot without a valid row go; never read
    return scratch;
  }

  static const NumberObj kNoNumber;
  static const PointObj kNoPoint;
  static const LineObj kNoLine;
  static const CircleObj kNoCircle;

  Figure& fig_;
  ConstructionStep& step_;
  const PlannedStep& rows_;
};

inline bool Exists(i16 chk) { return chk != 0; }

inline Vec2 Pos(const PointObj& p) { return {p.X, p.Y}; }
inline Line AsLine(const LineObj& l) { return {{l.X1, l.Y1}, {l.X2, l.Y2}, {l.DX, l.DY}}; }
inline Circle AsCircle(const CircleObj& c) { return {{c.X, c.Y}, c.R}; }

void StorePoint(PointObj& out, const std::optional<Vec2>& value);
void StoreLine(LineObj& out, const std::optional<Line>& value);
void StoreCircle(CircleObj& out, const std::optional<Circle>& value);
void StoreNumber(NumberObj& out, const std::optional<double>& value);

}  // namespace vt
