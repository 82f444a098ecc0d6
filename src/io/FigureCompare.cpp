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

// Names a compared field; turned into text only for a difference.
struct Field {
  const char* table;
  int row;
  const char* name;
  const char* side = nullptr;  // "In" or "Out" for a step slot
  int slot = 0;

  std::string Text() const {
    std::string out(table);
    out += '[';
    out += std::to_string(row);
    out += "].";
    if (side) {
      out += side;
      out += '[';
      out += std::to_string(slot);
      out += "].";
    }
    out += name;
    return out;
  }
};

class Comparer {
 public:
  explicit Comparer(RealMatch reals) : reals_(reals) {}

  void Int(const Field& what, int a, int b) {
    if (a != b) Note(what, std::to_string(a), std::to_string(b));
  }
  void Real(const Field& what, double a, double b) {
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
  void Text(const Field& what, std::string_view a, std::string_view b) {
    if (a != b) Note(what, InQuotes(a), InQuotes(b));
  }
  void Count(const std::string& what, int a, int b) {
    if (a != b && first_.empty()) first_ = what + ": " + std::to_string(a) + " / " + std::to_string(b);
  }
  bool Differs() const { return !first_.empty(); }
  const std::string& First() const { return first_; }

 private:
  void Note(const Field& what, const std::string& a, const std::string& b) {
    if (first_.empty()) first_ = what.Text() + ": " + a + " / " + b;
  }
  RealMatch reals_;
  std::string first_;
};

void CompareSteps(Comparer& c, const Figure& a, const Figure& b) {
  for (int i = 1; i <= a.StepCount && !c.Differs(); ++i) {
    const ConstructionStep& s = a.Steps[i];
    const ConstructionStep& t = b.Steps[i];
    c.Text(Field{"Steps", i, "Code"}, s.Code.view(), t.Code.view());
    for (int j = 1; j <= kSlots; ++j) {
      c.Int(Field{"Steps", i, "Kind", "In", j}, s.In[j].Kind % 100, t.In[j].Kind % 100);
      c.Int(Field{"Steps", i, "Index", "In", j}, s.In[j].Index, t.In[j].Index);
      c.Int(Field{"Steps", i, "Kind", "Out", j}, s.Out[j].Kind, t.Out[j].Kind);
      c.Int(Field{"Steps", i, "Index", "Out", j}, s.Out[j].Index, t.Out[j].Index);
    }
    c.Int(Field{"Steps", i, "Swap"}, s.Swap != 0, t.Swap != 0);
  }
}

void CompareObjects(Comparer& c, const Figure& a, const Figure& b) {
  for (int i = 1; i <= a.ObjCount[KindNumber] && !c.Differs(); ++i) {
    const NumberObj& x = a.Numbers[i];
    const NumberObj& y = b.Numbers[i];
    c.Real(Field{"Numbers", i, "Value"}, x.Value, y.Value);
    c.Int(Field{"Numbers", i, "chk"}, x.chk, y.chk);
    c.Text(Field{"Numbers", i, "Name"}, x.Name.view(), y.Name.view());
    c.Int(Field{"Numbers", i, "Independent"}, x.Independent, y.Independent);
    c.Text(Field{"Numbers", i, "Formula"}, x.Formula.view(), y.Formula.view());
  }
  for (int i = 1; i <= a.ObjCount[KindPoint] && !c.Differs(); ++i) {
    const PointObj& x = a.Points[i];
    const PointObj& y = b.Points[i];
    c.Real(Field{"Points", i, "X"}, x.X, y.X);
    c.Real(Field{"Points", i, "Y"}, x.Y, y.Y);
    c.Int(Field{"Points", i, "Color"}, x.Color, y.Color);
    c.Int(Field{"Points", i, "LocusColor"}, x.LocusColor, y.LocusColor);
    c.Int(Field{"Points", i, "chk"}, x.chk, y.chk);
    c.Int(Field{"Points", i, "Shape"}, x.Shape, y.Shape);
    c.Int(Field{"Points", i, "Independent"}, x.Independent, y.Independent);
    c.Int(Field{"Points", i, "BindKind"}, x.BindKind, y.BindKind);
    c.Int(Field{"Points", i, "BindIndex"}, x.BindIndex, y.BindIndex);
    c.Real(Field{"Points", i, "Param"}, x.Param, y.Param);
    c.Text(Field{"Points", i, "Name"}, x.Name.view(), y.Name.view());
  }
  for (int i = 1; i <= a.ObjCount[KindLine] && !c.Differs(); ++i) {
    const LineObj& x = a.Lines[i];
    const LineObj& y = b.Lines[i];
    c.Real(Field{"Lines", i, "X1"}, x.X1, y.X1);
    c.Real(Field{"Lines", i, "Y1"}, x.Y1, y.Y1);
    c.Real(Field{"Lines", i, "X2"}, x.X2, y.X2);
    c.Real(Field{"Lines", i, "Y2"}, x.Y2, y.Y2);
    c.Int(Field{"Lines", i, "chk"}, x.chk, y.chk);
    c.Int(Field{"Lines", i, "LineKind"}, x.LineKind, y.LineKind);
    c.Real(Field{"Lines", i, "DX"}, x.DX, y.DX);
    c.Real(Field{"Lines", i, "DY"}, x.DY, y.DY);
    c.Int(Field{"Lines", i, "Color"}, x.Color, y.Color);
    c.Int(Field{"Lines", i, "LocusColor"}, x.LocusColor, y.LocusColor);
    c.Text(Field{"Lines", i, "Name"}, x.Name.view(), y.Name.view());
  }
  for (int i = 1; i <= a.ObjCount[KindCircle] && !c.Differs(); ++i) {
    const CircleObj& x = a.Circles[i];
    const CircleObj& y = b.Circles[i];
    c.Real(Field{"Circles", i, "X"}, x.X, y.X);
    c.Real(Field{"Circles", i, "Y"}, x.Y, y.Y);
    c.Real(Field{"Circles", i, "R"}, x.R, y.R);
    c.Int(Field{"Circles", i, "chk"}, x.chk, y.chk);
    c.Int(Field{"Circles", i, "Color"}, x.Color, y.Color);
    c.Int(Field{"Circles", i, "LocusColor"}, x.LocusColor, y.LocusColor);
    c.Text(Field{"Circles", i, "Name"}, x.Name.view(), y.Name.view());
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
  c.Count("StepCount", a.StepCount, b.StepCount);
  for (std::size_t k = 0; k < a.ObjCount.size(); ++k)
    c.Count("ObjCount[" + std::to_string(k) + "]", a.ObjCount[k], b.ObjCount[k]);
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
