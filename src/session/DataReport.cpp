/*
 * Renders a figure and the mode history as plain report text. ReportText collects the lines.
 * FigureDataReport writes a header, the step list, each step again with its input and output
 * slots, and the object counts. It then writes the number, point, line and circle rows in that
 * order and ends with a closing line. Tables are read from row 1 up to their counts, and steps up
 * to StepCount, so those counts must not exceed the rows held.
 */
#include "session/DataReport.h"

#include <initializer_list>

#include "model/NumberText.h"
#include "model/Utf8.h"

namespace vt {
namespace {

// Every line ends in CR LF, whatever the platform.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSeparator = "----------";

std::string N(double value) { return PrintNumber(value); }

// A fixed-width field as stored in its row: blank-padded to its width,
// counted in characters.
template <int Width>
std::string Padded(const FixedText<Width>& text) {
  std::string out = text.str();
  const std::size_t chars = CharCount(out);
  // Padding counts characters, not bytes: a name of three Japanese characters (nine bytes) in a
  // ten-character field gets seven blanks.
  if (chars < static_cast<std::size_t>(Width)) out.append(static_cast<std::size_t>(Width) - chars, ' ');
  return out;
}

// Builds the text a line at a time; a line is given as its pieces.
class ReportText {
 public:
  // With no pieces an empty line is written, which the row writers use to set each object apart.
  void Line(std::initializer_list<std::string_view> pieces = {}) {
    for (std::string_view piece : pieces) text_ += piece;
    text_ += kLineEnd;
  }
  void Separator() { Line({kSeparator}); }
  // Moves the text out, so it is meant to be called once, after the last line.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

std::string StepLine(const ConstructionStep& step, int row, const CodeNameLookup& codeName) {
  // The code is padded to five characters before the lookup, so codeName receives it with its
  // trailing blanks, for example "L1" followed by three blanks.
  const std::string code = Padded(FixedText<5>(step.Code.view()));
  return N(row) + ":" + code + "(" + codeName(code) + ")";
}

std::string SlotsLine(std::string_view label, const std::array<ObjRef, kSlots + 1>& slots) {
  std::string line(label);
  // Slot 0 is skipped, and every slot, the last one included, ends in " , ".
  for (int j = 1; j <= kSlots; ++j) line += N(slots[j].Kind) + ":" + N(slots[j].Index) + " , ";
  return line;
}

void NumberRows(const Figure& fig, ReportText& out) {
  for (int i = 1; i <= fig.ObjCount[KindNumber]; ++i) {
    const NumberObj& n = fig.Numbers[static_cast<std::size_t>(i)];
    out.Line();
    out.Line({"名前     : ", Padded(n.Name)});
    out.Line({"値       : ", N(n.Value)});
    out.Line({"独立/従属: ", N(n.Independent)});
    out.Line({"チェック : ", N(n.chk)});
    out.Line({"数式表示 : ", Padded(n.Formula)});
  }
  out.Separator();
}

void PointRows(const Figure& fig, ReportText& out) {
  for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i) {
    const PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    out.Line();
    out.Line({"名前     : ", Padded(p.Name)});
    out.Line({"座標     : ", N(p.X), ",", N(p.Y)});
    out.Line({"種類     : ", N(p.Shape)});
    out.Line({"独立/従属: ", N(p.Independent)});
    // The parameter follows the index with nothing but its own sign place.
    out.Line({"束縛状態 : ", N(p.BindKind), ",", N(p.BindIndex), N(p.Param)});
    out.Line({"チェック : ", N(p.chk)});
    out.Line({"色       : ", N(p.Color)});
    // Bind kind, index and parameter are repeated here on lines of their own after the combined
    // line above.
    out.Line({"束縛の種類: ", N(p.BindKind)});
    out.Line({"束縛番号  : ", N(p.BindIndex)});
    out.Line({"パラメータ  : ", N(p.Param)});
  }
  out.Separator();
}

void LineRows(const Figure& fig, ReportText& out) {
  for (int i = 1; i <= fig.ObjCount[KindLine]; ++i) {
    const LineObj& l = fig.Lines[static_cast<std::size_t>(i)];
    out.Line();
    out.Line({"名前     : ", Padded(l.Name)});
    out.Line({"(", N(l.X1), ",", N(l.Y1), ") -(", N(l.X2), ",", N(l.Y2), ")"});
    out.Line({"方向     : ", N(l.DX), ",", N(l.DY)});
    out.Line({"種類     : ", N(l.LineKind)});
    out.Line({"チェック : ", N(l.chk)});
    out.Line({"色       : ", N(l.Color)});
    out.Line({"軌跡の色  : ", N(l.LocusColor)});
  }
  out.Separator();
}

// Unlike the other tables, no separator follows the circles; FigureDataReport writes that one.
void CircleRows(const Figure& fig, ReportText& out) {
  for (int i = 1; i <= fig.ObjCount[KindCircle]; ++i) {
    const CircleObj& c = fig.Circles[static_cast<std::size_t>(i)];
    out.Line();
    out.Line({"名前     : ", Padded(c.Name)});
    out.Line({"中心 (", N(c.X), ",", N(c.Y), "), 半径: ", N(c.R)});
    out.Line({"チェック : ", N(c.chk)});
    out.Line({"色       : ", N(c.Color)});
    out.Line({"軌跡の色  : ", N(c.LocusColor)});
  }
}

}  // namespace

std::string FigureDataReport(const Figure& fig, std::string_view figurePath, const CodeNameLookup& codeName) {
  ReportText out;
  out.Line({"FileName : ", figurePath});
  out.Line({"作図手続き数 : ", N(fig.StepCount)});
  out.Separator();

  for (int i = 1; i <= fig.StepCount; ++i) out.Line({StepLine(fig.Steps[static_cast<std::size_t>(i)], i, codeName)});
  out.Separator();

  // The second pass over the steps writes the same step line, now followed by the kinds and
  // indices of its slots.
  for (int i = 1; i <= fig.StepCount; ++i) {
    const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(i)];
    out.Line({StepLine(step, i, codeName)});
    out.Line({SlotsLine("in : ", step.In)});
    out.Line({SlotsLine("out: ", step.Out)});
  }

  out.Separator();
  out.Line({"幾何的対象の数"});
  out.Line({"数   : ", N(fig.ObjCount[KindNumber])});
  out.Line({"点   : ", N(fig.ObjCount[KindPoint])});
  out.Line({"直線 : ", N(fig.ObjCount[KindLine])});
  out.Line({"円   : ", N(fig.ObjCount[KindCircle])});
  out.Line();
  out.Separator();

  NumberRows(fig, out);
  PointRows(fig, out);
  LineRows(fig, out);
  CircleRows(fig, out);

  out.Separator();
  out.Line({"以上"});
  return out.Take();
}

std::string CallHistoryReport(const ModeStack& modes) {
  ReportText out;
  // The code first, then the name the status bar gives the mode.
  for (i16 code : ModeHistory(modes)) {
    // A code without a name still gets a line with the code alone.
    if (HasModeName(code))
      out.Line({N(code), "  ", ModeName(code)});
    else
      out.Line({N(code)});
  }
  return out.Take();
}

}  // namespace vt
