/*
 * Grows and shrinks the figure's object and step tables only at their ends. AppendStep checks the
 * slot counts and, per kind, whether the new output rows still fit before it writes anything. It
 * then fills one step row and creates its outputs through AppendObject, so a refusal leaves the
 * figure as it was. AppendObject raises ObjCount and, for a point, moves a clashing default name
 * aside; the removers lower the counts again.
 */
#include "model/FigureEdit.h"

#include <algorithm>
#include <array>

namespace vt {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Compares only against live point rows 1..LiveRowCount and skips row `except`, so a point never
// clashes with itself.
bool PointNameTaken(const Figure& fig, std::string_view name, int except) {
  const int points = LiveRowCount(fig, KindPoint);
  for (int i = 1; i <= points; ++i)
    if (i != except && fig.Points[i].Name == name) return true;
  return false;
}

// A new point whose default name another point already carries (a stored
// figure may name any point "G") takes the first default name of a later row
// that no point carries. Names given by a file are never touched here.
void GiveFreeDefaultName(Figure& fig, int row) {
  PointObj& point = fig.Points[row];
  // Leaves the name alone unless it is still this row's default name and another point carries it.
  // Example: row 3 holds DefaultName(KindPoint, 3) and row 1 was stored with that same name; the
  // loop then tries the default names of rows 4, 5 and so on, and takes the first that no other
  // point has.
  if (!(point.Name == DefaultName(KindPoint, row)) || !PointNameTaken(fig, point.Name.view(), row)) return;
  for (int next = row + 1;; ++next) {
    const std::string name = DefaultName(KindPoint, next);
    if (!PointNameTaken(fig, name, row)) {
      point.Name = name;
      return;
    }
  }
}

}  // namespace

std::string TableFullMessage(ObjKind kind) {
  return std::string("これ以上") + KindWord(kind) + "を追加できません(" + KindWord(kind) + "は " +
         std::to_string(kMaxRows) + " 個までです)。";
}

std::string StepTableFullMessage() {
  return "これ以上作図手順を追加できません(作図手順は " + std::to_string(kMaxRows) + " 個までです)。";
}

i16 AppendObject(Figure& fig, ObjKind kind, std::string* error) {
  const int row = fig.ObjCount[kind] + 1;
  if (!EnsureObjectRow(fig, kind, row)) {
    SetError(error, TableFullMessage(kind));
    return 0;
  }
  fig.ObjCount[kind] = static_cast<i16>(row);
  if (kind == KindPoint) GiveFreeDefaultName(fig, row);
  return static_cast<i16>(row);
}

void DropLastObject(Figure& fig, ObjKind kind) {
  if (fig.ObjCount[kind] > 0) --fig.ObjCount[kind];
}

void RemoveLastObject(Figure& fig, ObjKind kind) {
  const i16 row = fig.ObjCount[kind];
  if (row <= 0) return;
  ClearObject(fig, {kind, row});
  --fig.ObjCount[kind];
}

void RemoveLastStep(Figure& fig) {
  if (fig.StepCount <= 0) return;
  if (fig.StepCount < StepRows(fig)) fig.Steps[fig.StepCount] = ConstructionStep{};
  --fig.StepCount;
}

AppendedStep AppendStep(Figure& fig, std::string_view code, std::initializer_list<ObjRef> inputs,
                        std::initializer_list<ObjKind> outputs, std::string* error) {
  AppendedStep result;
  if (inputs.size() > kSlots || outputs.size() > kSlots) {
    SetError(error, "作図手順の入出力は 5 個までです。");
    return result;
  }
  const int stepRow = fig.StepCount + 1;
  // Outputs are counted per kind because two outputs of one kind take two rows of that table: with
  // ObjCount[KindPoint] at kMaxRows - 1, the outputs {KindPoint, KindPoint} are refused.
  std::array<int, 4> needed{};
  for (ObjKind kind : outputs) ++needed[kind];
  for (ObjKind kind : {KindNumber, KindPoint, KindLine, KindCircle}) {
    if (fig.ObjCount[kind] + needed[kind] > kMaxRows) {
      SetError(error, TableFullMessage(kind));
      return result;
    }
  }
  if (!EnsureStepRow(fig, stepRow)) {
    SetError(error, StepTableFullMessage());
    return result;
  }
  ConstructionStep& step = fig.Steps[stepRow];
  step = ConstructionStep{};
  step.Code = code;
  int slot = 1;
  for (ObjRef in : inputs) step.In[slot++] = in;
  slot = 1;
  for (ObjKind kind : outputs) {
    const i16 row = AppendObject(fig, kind);  // cannot fail: checked above
    step.Out[slot] = ObjRef{kind, row};
    result.Out[slot] = step.Out[slot];
    ++slot;
  }
  fig.StepCount = static_cast<i16>(stepRow);
  result.step = static_cast<i16>(stepRow);
  return result;
}

}  // namespace vt
