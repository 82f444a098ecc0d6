#pragma once
// Slot access for the evaluators of one step: inputs are read from the table
// the code expects, outputs written into the rows the step names. A slot
// that names a row outside the table reads as a missing object and writes
// nowhere, so a damaged step can never reach outside the tables. Results
// that are not finite make the output missing and keep its old coordinates.
#include <optional>

#include "geometry/Primitives.h"
#include "model/Figure.h"

namespace vt {

class StepSlots {
 public:
  StepSlots(Figure& fig, ConstructionStep& step) : fig_(fig), step_(step) {}

  const NumberObj& InNumber(int slot) const { return InRow(fig_.Numbers, step_.In[slot].Index, kNoNumber); }
  const PointObj& InPoint(int slot) const { return InRow(fig_.Points, step_.In[slot].Index, kNoPoint); }
  const LineObj& InLine(int slot) const { return InRow(fig_.Lines, step_.In[slot].Index, kNoLine); }
  const CircleObj& InCircle(int slot) const { return InRow(fig_.Circles, step_.In[slot].Index, kNoCircle); }

  NumberObj& OutNumber(int slot) { return OutRow(fig_.Numbers, step_.Out[slot].Index); }
  PointObj& OutPoint(int slot) { return OutRow(fig_.Points, step_.Out[slot].Index); }
  LineObj& OutLine(int slot) { return OutRow(fig_.Lines, step_.Out[slot].Index); }
  CircleObj& OutCircle(int slot) { return OutRow(fig_.Circles, step_.Out[slot].Index); }

  const ObjRef& Out(int slot) const { return step_.Out[slot]; }
  Figure& figure() { return fig_; }
  const ConstructionStep& step() const { return step_; }
  ConstructionStep& step() { return step_; }

 private:
  template <class Row>
  static const Row& InRow(const std::vector<Row>& table, int index, const Row& missing) {
    return (index > 0 && index < static_cast<int>(table.size())) ? table[static_cast<std::size_t>(index)] : missing;
  }
  template <class Row>
  static Row& OutRow(std::vector<Row>& table, int index) {
    if (index > 0 && index < static_cast<int>(table.size())) return table[static_cast<std::size_t>(index)];
    thread_local Row scratch;  // where writes to a slot without a valid row go; never read
    return scratch;
  }

  static const NumberObj kNoNumber;
  static const PointObj kNoPoint;
  static const LineObj kNoLine;
  static const CircleObj kNoCircle;

  Figure& fig_;
  ConstructionStep& step_;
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
