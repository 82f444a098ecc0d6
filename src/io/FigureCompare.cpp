/*
 * Compares two figures by what a figure file keeps, and checks that saving, reading back and
 * saving again reproduces a figure. A Comparer keeps only the first difference, as text.
 * CompareSteps and CompareRows feed it one field at a time and stop once a difference has been
 * noted; RowComparer turns the field calls of RowFields into calls on the Comparer.
 * PersistedDifference compares the counters first and checks that they fit the tables before any
 * row is indexed. RoundTripFault writes the figure, reads it back, compares the result with reals
 * as written, then writes again and compares the bytes.
 */
#include "io/FigureCompare.h"

#include <sstream>
#include <string_view>
#include <vector>

#include "io/FigureReader.h"
#include "io/FigureWriter.h"
#include "model/RowFields.h"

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

  // Gives "table[row].name", or "table[row].side[slot].name" for a step slot: for example
  // Steps[3].In[2].Kind.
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

// Only the first difference is recorded; once first_ is set, later Note and Count calls change
// nothing, so callers test Differs to stop early.
class Comparer {
 public:
  explicit Comparer(RealMatch reals) : reals_(reals) {}

  void Int(const Field& what, int a, int b) {
    if (a != b) Note(what, std::to_string(a), std::to_string(b));
  }
  void Real(const Field& what, double a, double b) {
    // With AsWritten, two reals match when FileReal gives them the same file form, so doubles that
    // differ only beyond what the file keeps count as equal.
    const bool same = reals_ == RealMatch::Exact ? a == b : FileReal(a) == FileReal(b);
    if (!same) {
      std::ostringstream x, y;
      // 17 significant digits make two different doubles print differently in the message.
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
  // Rows are 1-based and bounded by a's StepCount alone, which holds for b too because
  // PersistedDifference has already found both counts equal and within the tables.
  for (int i = 1; i <= a.StepCount && !c.Differs(); ++i) {
    const ConstructionStep& s = a.Steps[i];
    const ConstructionStep& t = b.Steps[i];
    c.Text(Field{"Steps", i, "Code"}, s.Code.view(), t.Code.view());
    for (int j = 1; j <= kSlots; ++j) {
      // Input kinds are compared modulo 100 while output kinds are compared whole: for example 105
      // and 5 match as inputs.
      c.Int(Field{"Steps", i, "Kind", "In", j}, s.In[j].Kind % 100, t.In[j].Kind % 100);
      c.Int(Field{"Steps", i, "Index", "In", j}, s.In[j].Index, t.In[j].Index);
      c.Int(Field{"Steps", i, "Kind", "Out", j}, s.Out[j].Kind, t.Out[j].Kind);
      c.Int(Field{"Steps", i, "Index", "Out", j}, s.Out[j].Index, t.Out[j].Index);
    }
    // Swap is compared as a flag, so any two nonzero values count as equal.
    c.Int(Field{"Steps", i, "Swap"}, s.Swap != 0, t.Swap != 0);
  }
}

// Compares one row of each figure, field by field as RowFields lists them.
template <class Row>
class RowComparer {
 public:
  RowComparer(Comparer& c, const char* table, int row, const Row& a, const Row& b)
      : c_(c), table_(table), row_(row), a_(a), b_(b) {}
  void Real(const char* name, double Row::*field) { c_.Real(Field{table_, row_, name}, a_.*field, b_.*field); }
  void Int(const char* name, i16 Row::*field) { c_.Int(Field{table_, row_, name}, a_.*field, b_.*field); }
  void NewerInt(const char* name, i16 Row::*field) { Int(name, field); }
  template <int Width>
  void Text(const char* name, FixedText<Width> Row::*field) {
    c_.Text(Field{table_, row_, name}, (a_.*field).view(), (b_.*field).view());
  }
  void NameAndFormula(FixedText<40> NumberObj::*name, FixedText<70> NumberObj::*formula) {
    Text("Name", name);
    Text("Formula", formula);
  }
  void LineEnd() {}

 private:
  Comparer& c_;
  const char* table_;
  int row_;
  const Row& a_;
  const Row& b_;
};

template <class Row>
void CompareRows(Comparer& c, const char* table, const std::vector<Row>& a, const std::vector<Row>& b, int count) {
  // Rows run from 1 to count; the count comes from a, which the earlier counter check has shown
  // equals b's.
  for (int i = 1; i <= count && !c.Differs(); ++i) {
    RowComparer<Row> rows(c, table, i, a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)]);
    RowFields<Row>::Visit(rows);
  }
}

void CompareObjects(Comparer& c, const Figure& a, const Figure& b) {
  CompareRows(c, "Numbers", a.Numbers, b.Numbers, a.ObjCount[KindNumber]);
  CompareRows(c, "Points", a.Points, b.Points, a.ObjCount[KindPoint]);
  CompareRows(c, "Lines", a.Lines, b.Lines, a.ObjCount[KindLine]);
  CompareRows(c, "Circles", a.Circles, b.Circles, a.ObjCount[KindCircle]);
}

// The counters must name rows the tables hold before any row is looked at.
bool CountsFitTables(const Figure& f) {
  // Row StepCount itself is read, so StepCount must be below StepRows(f); the same holds for each
  // object count against its table.
  if (f.StepCount < 0 || f.StepCount >= StepRows(f)) return false;
  for (ObjKind kind : {KindNumber, KindPoint, KindLine, KindCircle})
    if (f.ObjCount[kind] < 0 || f.ObjCount[kind] >= TableRows(f, kind)) return false;
  return true;
}

}  // namespace

std::string PersistedDifference(const Figure& a, const Figure& b, RealMatch reals) {
  Comparer c(reals);
  // Counters come first: only when all of them match may a's counts bound the loops over both
  // figures.
  c.Count("StepCount", a.StepCount, b.StepCount);
  for (std::size_t k = 0; k < a.ObjCount.size(); ++k)
    c.Count("ObjCount[" + std::to_string(k) + "]", a.ObjCount[k], b.ObjCount[k]);
  if (c.Differs()) return c.First();
  // Both figures are checked, because b's tables may hold fewer rows than a's.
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
  // Reals are compared as written, because the figure read back holds reals parsed from their file
  // form.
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
