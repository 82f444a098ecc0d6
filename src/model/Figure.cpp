/*
 * Sizes, grows, clears and copies the tables of a figure. InitFigure gives each object table and
 * its Prev twin capacity+1 rows and gives the steps up to twice that, then ResetFigure writes
 * default names from row 1 on. EnsureObjectRow grows a table and its twin together, so a row
 * number means the same row in both and TakeSnapshot can copy row for row. The per-object
 * accessors go through ValidObject, and on a bad kind or index they do nothing or return 0.
 */
#include "model/Figure.h"

#include <algorithm>
#include <utility>

namespace vt {
namespace {

// Never shrinks a table. Rows already present keep their contents, and added rows are
// value-initialised.
template <class Row>
void ResizeKeepingRows(std::vector<Row>& table, std::size_t rows) {
  if (table.size() < rows) table.resize(rows);
}

// Rows of a table grown to hold `row`: doubling, capped at the 16-bit limit.
int GrownSize(int current, int row) {
  // Starting from at least 1, the size doubles until it passes `row`, capped at kMaxRows+1 so row
  // 32767 still fits. Example: current 31, row 40 gives 62. Current 20000, row 30000 gives
  // min(40000, 32768) = 32768.
  int size = std::max(current, 1);
  while (size <= row) size = std::min(size * 2, kMaxRows + 1);
  return size;
}

void ClearNumber(NumberObj& n) {
  n.Value = 0;
  n.chk = 0;
  n.Name.clear();
  n.Independent = 0;
  n.Formula.clear();
}

// Resets position, colour 7, Param, chk and BindKind, and names the row by DefaultName. Shape,
// LocusColor, Independent and BindIndex keep their values.
void ClearPoint(PointObj& p, int row) {
  p.X = p.Y = 0;
  p.Color = 7;
  p.Param = 0;
  p.chk = 0;
  p.BindKind = 0;
  p.Name = DefaultName(KindPoint, row);
}

void ClearLine(LineObj& l, int row) {
  l.X1 = l.Y1 = l.X2 = l.Y2 = 0;
  l.chk = 0;
  l.LineKind = 0;
  l.DX = l.DY = 0;
  l.Color = 7;
  l.Name = DefaultName(KindLine, row);
}

void ClearCircle(CircleObj& c, int row) {
  c.X = c.Y = c.R = 0;
  c.chk = 0;
  c.Color = 7;
  c.Name = DefaultName(KindCircle, row);
}

// Clears rows [from, to) in both the live table and its Prev twin, so a snapshot of a fresh row
// matches the row itself. Both tables must hold at least `to` rows.
void ClearRows(Figure& fig, ObjKind kind, int from, int to) {
  for (int i = from; i < to; ++i) {
    switch (kind) {
      case KindNumber: ClearNumber(fig.Numbers[i]); ClearNumber(fig.PrevNumbers[i]); break;
      case KindPoint: ClearPoint(fig.Points[i], i); ClearPoint(fig.PrevPoints[i], i); break;
      case KindLine: ClearLine(fig.Lines[i], i); ClearLine(fig.PrevLines[i], i); break;
      case KindCircle: ClearCircle(fig.Circles[i], i); ClearCircle(fig.PrevCircles[i], i); break;
    }
  }
}

// Row 0 passes this test, so writers called with Index 0 change the unused row 0.
bool ValidObject(const Figure& fig, ObjRef ref) {
  return ref.Kind >= 0 && ref.Kind <= 3 && ref.Index >= 0 &&
         ref.Index < TableRows(fig, static_cast<ObjKind>(ref.Kind));
}

}  // namespace

const char* KindWord(int kind) {
  switch (kind) {
    case KindNumber: return "変数";
    case KindPoint: return "点";
    case KindLine: return "直線";
    case KindCircle: return "円";
    default: return "?";
  }
}

std::string DefaultName(ObjKind kind, int row) {
  if (kind == KindNumber) return {};
  if (kind == KindPoint && row >= 1 && row <= 52) return std::string(1, static_cast<char>(64 + row));
  return std::to_string(row);
}

void ResetCommandOptions(CommandOptions& options) {
  options.RequiredLineKind.fill(-1);
  options.OutputForm.fill(-1);
}

void InitFigure(Figure& fig, int capacity) {
  // Example: capacity 30 gives 31 rows per object table and min(60, 32767)+1 = 61 step rows.
  // Capacity 20000 gives 32768 step rows.
  capacity = std::clamp(capacity, 1, kMaxRows);
  const std::size_t rows = static_cast<std::size_t>(capacity) + 1;
  const std::size_t stepRows = static_cast<std::size_t>(std::min(2 * capacity, kMaxRows)) + 1;
  // Replacing the whole figure zeroes every counter and drops any evaluation plan before the
  // tables are allocated again.
  fig = Figure{};
  fig.Capacity = static_cast<i16>(capacity);
  fig.Numbers.assign(rows, {});
  fig.PrevNumbers.assign(rows, {});
  fig.Points.assign(rows, {});
  fig.PrevPoints.assign(rows, {});
  fig.Lines.assign(rows, {});
  fig.PrevLines.assign(rows, {});
  fig.Circles.assign(rows, {});
  fig.PrevCircles.assign(rows, {});
  fig.Steps.assign(stepRows, {});
  fig.LocusVariable = 0;
  // The assigned rows are value-initialised with empty names, and this pass gives rows 1 and up
  // their default names.
  ResetFigure(fig);
  ResetCommandOptions(fig.Options);
}

// Sets StepCount to 0 and clears object rows 1 to the end of each table. ObjCount and the step
// rows keep their values, and row 0 is not touched.
void ResetFigure(Figure& fig) {
  fig.StepCount = 0;
  for (ObjKind kind : {KindNumber, KindPoint, KindLine, KindCircle})
    ClearRows(fig, kind, 1, TableRows(fig, kind));
}

int TableRows(const Figure& fig, ObjKind kind) {
  switch (kind) {
    case KindNumber: return static_cast<int>(fig.Numbers.size());
    case KindPoint: return static_cast<int>(fig.Points.size());
    case KindLine: return static_cast<int>(fig.Lines.size());
    case KindCircle: return static_cast<int>(fig.Circles.size());
  }
  return 0;
}

int LiveRowCount(const Figure& fig, ObjKind kind) {
  if (kind < KindNumber || kind > KindCircle) return 0;
  // Example: ObjCount 50 over a table of 31 rows gives 30. A negative count gives 0.
  return std::max(0, std::min<int>(fig.ObjCount[static_cast<std::size_t>(kind)], TableRows(fig, kind) - 1));
}

int LiveStepCount(const Figure& fig) { return std::max(0, std::min<int>(fig.StepCount, StepRows(fig) - 1)); }

// A row already present returns true without any change. Otherwise both twin tables grow to
// GrownSize, and only the added rows are cleared, from the old size but never below 1. Example: 31
// point rows, row 40, grows to 62 rows, and rows 31 to 61 get default names.
bool EnsureObjectRow(Figure& fig, ObjKind kind, int row) {
  if (row < 0 || row > kMaxRows) return false;
  const int old = TableRows(fig, kind);
  if (row < old) return true;
  const auto size = static_cast<std::size_t>(GrownSize(old, row));
  switch (kind) {
    case KindNumber: ResizeKeepingRows(fig.Numbers, size); ResizeKeepingRows(fig.PrevNumbers, size); break;
    case KindPoint: ResizeKeepingRows(fig.Points, size); ResizeKeepingRows(fig.PrevPoints, size); break;
    case KindLine: ResizeKeepingRows(fig.Lines, size); ResizeKeepingRows(fig.PrevLines, size); break;
    case KindCircle: ResizeKeepingRows(fig.Circles, size); ResizeKeepingRows(fig.PrevCircles, size); break;
  }
  ClearRows(fig, kind, std::max(old, 1), static_cast<int>(size));
  return true;
}

// Added step rows are value-initialised and need no clearing.
bool EnsureStepRow(Figure& fig, int row) {
  if (row < 0 || row > kMaxRows) return false;
  const int old = StepRows(fig);
  if (row < old) return true;
  fig.Steps.resize(static_cast<std::size_t>(GrownSize(old, row)));
  return true;
}

// Clears only the live row; the Prev row keeps the snapshot.
void ClearObject(Figure& fig, ObjRef ref) {
  if (!ValidObject(fig, ref)) return;
  const int i = ref.Index;
  switch (ref.Kind) {
    case KindNumber: ClearNumber(fig.Numbers[i]); break;
    case KindPoint: ClearPoint(fig.Points[i], i); break;
    case KindLine: ClearLine(fig.Lines[i], i); break;
    case KindCircle: ClearCircle(fig.Circles[i], i); break;
    default: break;
  }
}

// Leading blanks are dropped before the text is stored in the object's name field.
void SetObjectName(Figure& fig, ObjRef ref, std::string_view text) {
  if (!ValidObject(fig, ref)) return;
  text = TrimLeadingBlanks(text);
  const int i = ref.Index;
  switch (ref.Kind) {
    case KindNumber: fig.Numbers[i].Name = text; break;
    case KindPoint: fig.Points[i].Name = text; break;
    case KindLine: fig.Lines[i].Name = text; break;
    case KindCircle: fig.Circles[i].Name = text; break;
    default: break;
  }
}

// A bad reference reads as 0, the same as kChkMissing.
i16 GetChk(const Figure& fig, ObjRef ref) {
  if (!ValidObject(fig, ref)) return 0;
  switch (ref.Kind) {
    case KindNumber: return fig.Numbers[ref.Index].chk;
    case KindPoint: return fig.Points[ref.Index].chk;
    case KindLine: return fig.Lines[ref.Index].chk;
    case KindCircle: return fig.Circles[ref.Index].chk;
    default: return 0;
  }
}

void SetChk(Figure& fig, ObjRef ref, i16 value) {
  if (!ValidObject(fig, ref)) return;
  switch (ref.Kind) {
    case KindNumber: fig.Numbers[ref.Index].chk = value; break;
    case KindPoint: fig.Points[ref.Index].chk = value; break;
    case KindLine: fig.Lines[ref.Index].chk = value; break;
    case KindCircle: fig.Circles[ref.Index].chk = value; break;
    default: break;
  }
}

// Copies rows 1 to count, with count clamped to the live table's last row; row 0 is not copied.
// Example: ObjCount[KindPoint] 5 copies Points[1..5] into PrevPoints[1..5]. The Prev table must
// have at least as many rows as the live one.
void TakeSnapshot(Figure& fig) {
  auto copy = [](const auto& from, auto& to, int count) {
    const auto n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(from.size()) - 1));
    std::copy(from.begin() + 1, from.begin() + 1 + static_cast<std::ptrdiff_t>(n), to.begin() + 1);
  };
  copy(fig.Numbers, fig.PrevNumbers, fig.ObjCount[KindNumber]);
  copy(fig.Points, fig.PrevPoints, fig.ObjCount[KindPoint]);
  copy(fig.Lines, fig.PrevLines, fig.ObjCount[KindLine]);
  copy(fig.Circles, fig.PrevCircles, fig.ObjCount[KindCircle]);
}

// Swaps whole records, names and bindings included, while SwapPositions below swaps only X and Y.
// Either one ignores an index outside the point table.
void SwapPointRecords(Figure& fig, int a, int b) {
  const int rows = TableRows(fig, KindPoint);
  if (a < 0 || b < 0 || a >= rows || b >= rows) return;
  std::swap(fig.Points[a], fig.Points[b]);
}

void SwapPositions(Figure& fig, int a, int b) {
  const int rows = TableRows(fig, KindPoint);
  if (a < 0 || b < 0 || a >= rows || b >= rows) return;
  std::swap(fig.Points[a].X, fig.Points[b].X);
  std::swap(fig.Points[a].Y, fig.Points[b].Y);
}

}  // namespace vt
