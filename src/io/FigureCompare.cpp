#include "io/FigureCompare.h"

#include <sstream>
#include <string_view>

#include "io/FigureReader.h"
#include "io/FigureWriter.h"

namespace vt {
namespace {

std::string InQuotes(std::string_view text) {
  std::string out(1, '"');
  out += text;
  out += '"';
  return out;
}

class Comparer {
 public:
  explicit Comparer(RealMatch reals) : reals_(reals) {}

  void Int(const std::string& what, int a, int b) {
    if (a != b) Note(what, std::to_string(a), std::to_string(b));
  }
  void Real(const std::string& what, double a, double b) {
    const bool same = reals_ == RealMatch::Exact ? a == b : FileReal(a) == FileReal(b);
    if (!same) {
      std::ostringstream x, y;
      x.precision(17);
      y.precision(17);
      x << a;
      y << b;
      Note(what, x.str(), y.str());
    }
  }
  void Text(const std::string& what, std::string_view a, std::string_view b) {
    if (a != b) Note(what, InQuotes(a), InQuotes(b));
  }
  bool Differs() const { return !first_.empty(); }
  const std::string& First() const { return first_; }

 private:
  void Note(const std::string& what, const std::string& a, const std::string& b) {
    if (first_.empty()) first_ = what + ": " + a + " / " + b;
  }
  RealMatch reals_;
  std::string first_;
};

std::string Row(const char* table, int row, const char* field) {
  std::string out(table);
  out += '[';
  out += std::to_string(row);
  out += "].";
  out += field;
  return out;
}

std::string Slot(int step, const char* side, int slot, const char* field) {
  std::string out = Row("Steps", step, side);
  out += '[';
  out += std::to_string(slot);
  out += "].";
  out += field;
  return out;
}

void CompareSteps(Comparer& c, const Figure& a, const Figure& b) {
  for (int i = 1; i <= a.StepCount && !c.Differs(); ++i) {
    const ConstructionStep& s = a.Steps[i];
    const ConstructionStep& t = b.Steps[i];
    c.Text(Row("Steps", i, "Code"), s.Code.view(), t.Code.view());
    for (int j = 1; j <= kSlots; ++j) {
      c.Int(Slot(i, "In", j, "Kind"), s.In[j].Kind % 100, t.In[j].Kind % 100);
      c.Int(Slot(i, "In", j, "Index"), s.In[j].Index, t.In[j].Index);
      c.Int(Slot(i, "Out", j, "Kind"), s.Out[j].Kind, t.Out[j].Kind);
      c.Int(Slot(i, "Out", j, "Index"), s.Out[j].Index, t.Out[j].Index);
    }
    c.Int(Row("Steps", i, "Swap"), s.Swap != 0, t.Swap != 0);
  }
}

void CompareObjects(Comparer& c, const Figure& a, const Figure& b) {
  for (int i = 1; i <= a.ObjCount[KindNumber] && !c.Differs(); ++i) {
    const NumberObj& x = a.Numbers[i];
    const NumberObj& y = b.Numbers[i];
    c.Real(Row("Numbers", i, "Value"), x.Value, y.Value);
    c.Int(Row("Numbers", i, "chk"), x.chk, y.chk);
    c.Text(Row("Numbers", i, "Name"), x.Name.view(), y.Name.view());
    c.Int(Row("Numbers", i, "Independent"), x.Independent, y.Independent);
    c.Text(Row("Numbers", i, "Formula"), x.Formula.view(), y.Formula.view());
  }
  for (int i = 1; i <= a.ObjCount[KindPoint] && !c.Differs(); ++i) {
    const PointObj& x = a.Points[i];
    const PointObj& y = b.Points[i];
    c.Real(Row("Points", i, "X"), x.X, y.X);
    c.Real(Row("Points", i, "Y"), x.Y, y.Y);
    c.Int(Row("Points", i, "Color"), x.Color, y.Color);
    c.Int(Row("Points", i, "LocusColor"), x.LocusColor, y.LocusColor);
    c.Int(Row("Points", i, "chk"), x.chk, y.chk);
    c.Int(Row("Points", i, "Shape"), x.Shape, y.Shape);
    c.Int(Row("Points", i, "Independent"), x.Independent, y.Independent);
    c.Int(Row("Points", i, "BindKind"), x.BindKind, y.BindKind);
    c.Int(Row("Points", i, "BindIndex"), x.BindIndex, y.BindIndex);
    c.Real(Row("Points", i, "Param"), x.Param, y.Param);
    c.Text(Row("Points", i, "Name"), x.Name.view(), y.Name.view());
  }
  for (int i = 1; i <= a.ObjCount[KindLine] && !c.Differs(); ++i) {
    const LineObj& x = a.Lines[i];
    const LineObj& y = b.Lines[i];
    c.Real(Row("Lines", i, "X1"), x.X1, y.X1);
    c.Real(Row("Lines", i, "Y1"), x.Y1, y.Y1);
    c.Real(Row("Lines", i, "X2"), x.X2, y.X2);
    c.Real(Row("Lines", i, "Y2"), x.Y2, y.Y2);
    c.Int(Row("Lines", i, "chk"), x.chk, y.chk);
    c.Int(Row("Lines", i, "LineKind"), x.LineKind, y.LineKind);
    c.Real(Row("Lines", i, "DX"), x.DX, y.DX);
    c.Real(Row("Lines", i, "DY"), x.DY, y.DY);
    c.Int(Row("Lines", i, "Color"), x.Color, y.Color);
    c.Int(Row("Lines", i, "LocusColor"), x.LocusColor, y.LocusColor);
    c.Text(Row("Lines", i, "Name"), x.Name.view(), y.Name.view());
  }
  for (int i = 1; i <= a.ObjCount[KindCircle] && !c.Differs(); ++i) {
    const CircleObj& x = a.Circles[i];
    const CircleObj& y = b.Circles[i];
    c.Real(Row("Circles", i, "X"), x.X, y.X);
    c.Real(Row("Circles", i, "Y"), x.Y, y.Y);
    c.Real(Row("Circles", i, "R"), x.R, y.R);
    c.Int(Row("Circles", i, "chk"), x.chk, y.chk);
    c.Int(Row("Circles", i, "Color"), x.Color, y.Color);
    c.Int(Row("Circles", i, "LocusColor"), x.LocusColor, y.LocusColor);
    c.Text(Row("Circles", i, "Name"), x.Name.view(), y.Name.view());
  }
}

// The counters must name rows the tables hold before any row is looked at.
bool CountsFitTables(const Figure& f) {
  if (f.StepCount < 0 || f.StepCount >= StepRows(f)) return false;
  for (ObjKind kind : {KindNumber, KindPoint, KindLine, KindCircle})
    if (f.ObjCount[kind] < 0 || f.ObjCount[kind] >= TableRows(f, kind)) return false;
  return true;
}

}  // namespace

std::string PersistedDifference(const Figure& a, const Figure& b, RealMatch reals) {
  Comparer c(reals);
  c.Int("StepCount", a.StepCount, b.StepCount);
  for (std::size_t k = 0; k < a.ObjCount.size(); ++k)
    c.Int("ObjCount[" + std::to_string(k) + "]", a.ObjCount[k], b.ObjCount[k]);
  if (c.Differs()) return c.First();
  if (!CountsFitTables(a) || !CountsFitTables(b)) return "the counters exceed the tables";
  CompareSteps(c, a, b);
  CompareObjects(c, a, b);
  return c.First();
}

std::string RoundTripFault(const Figure& fig, int capacity) {
  const FigureWriteResult first = WriteFigureBytes(fig);
  if (!first.ok) return "cannot write: " + first.error;
  const FigureReadResult read = ReadFigureBytes(first.bytes, capacity);
  if (!read.ok) return "the written file does not read back: " + read.error;
  if (read.olderLayout) return "the written file was read in the older layout";
  if (std::string diff = PersistedDifference(fig, read.figure, RealMatch::AsWritten); !diff.empty())
    return "read back differently: " + diff;
  const FigureWriteResult second = WriteFigureBytes(read.figure);
  if (second.bytes != first.bytes) {
    std::size_t at = 0;
    while (at < first.bytes.size() && at < second.bytes.size() && first.bytes[at] == second.bytes[at]) ++at;
    return "a second save differs from the first at byte " + std::to_string(at);
  }
  return {};
}

}  // namespace vt
