#include "io/FigureWriter.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "io/ShiftJis.h"
#include "model/NumberText.h"
#include "model/TextHelpers.h"
#include "model/Utf8.h"

namespace vt {
namespace {

// The largest 15-digit value a double holds; 1.79769313486232E+308, the
// 15-digit form of the largest double, is beyond it.
constexpr double kLargestFileReal = 1.79769313486231E+308;
constexpr std::string_view kFullWidthQuote = "\xEF\xBC\x82";  // U+FF02
constexpr std::string_view kFullWidthAt = "\xEF\xBC\xA0";     // U+FF20

// A number's name or formula as one side of its "name@formula" item: an "@"
// inside it would move the split on reading (a name "a@b" would come back as
// the name "a" with the formula "b"), so it is written full-width.
std::string NumberField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '@') out += kFullWidthAt;
    else out += c;
  }
  return out;
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The text as it may stand between the quotes of a text item.
std::string Writable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '"') out += kFullWidthQuote;
    else if (c == '\r' || c == '\n') out += ' ';
    else out += c;
  }
  return out;
}

// Code page 932 bytes of the text; characters it cannot hold become "?".
std::string ToFileCharacters(std::string_view text, int& replaced) {
  if (IsAscii(text)) return std::string(text);  // the same bytes in code page 932
  if (auto whole = Utf8ToCp932(text)) return *whole;
  std::string out;
  while (!text.empty()) {
    const std::size_t length = ByteOffsetOfChar(text, 1);
    if (auto one = Utf8ToCp932(text.substr(0, length))) {
      out += *one;
    } else {
      out += '?';
      ++replaced;
    }
    text.remove_prefix(length);
  }
  return out;
}

// The file being composed. Texts are kept in UTF-8 and the whole file is
// converted at once; only when that fails is each text converted on its own,
// with "?" for what code page 932 cannot hold.
class FileText {
 public:
  explicit FileText(bool convertEachText) : convertEachText_(convertEachText) {}

  void Integer(int value) { Item(std::to_string(value)); }
  void Real(double value) { Item(FileReal(value)); }
  void Text(std::string_view text) {
    std::string item = "\"";
    const std::string writable = Writable(TrimTrailingBlanks(text));
    item += convertEachText_ ? ToFileCharacters(writable, replaced_) : writable;
    item += '"';
    Item(item);
  }
  void EndLine() {
    out_ += "\r\n";
    lineStart_ = true;
  }
  void Line(std::string_view text) {
    out_ += text;
    EndLine();
  }

  std::string& text() { return out_; }
  int replaced() const { return replaced_; }

 private:
  void Item(std::string_view item) {
    if (!lineStart_) out_ += ',';
    out_ += item;
    lineStart_ = false;
  }

  bool convertEachText_;
  std::string out_;
  bool lineStart_ = true;
  int replaced_ = 0;
};

std::string CheckTables(const Figure& fig) {
  if (fig.StepCount < 0 || fig.StepCount >= StepRows(fig)) return "作図手順の数が表の大きさと合いません。";
  for (ObjKind kind : {KindNumber, KindPoint, KindLine, KindCircle})
    if (fig.ObjCount[kind] < 0 || fig.ObjCount[kind] >= TableRows(fig, kind)) return "図形の数が表の大きさと合いません。";
  return {};
}

// The first stored real that is not a finite number, named for the user;
// empty when there is none. Such a value has no file form: writing it as
// some number would put the object elsewhere after the next read.
std::string FindNonFiniteReal(const Figure& fig) {
  struct Field {
    std::string_view name;
    double value;
  };
  auto check = [](ObjKind kind, int row, std::string_view name, std::initializer_list<Field> fields) -> std::string {
    for (const Field& field : fields) {
      if (std::isfinite(field.value)) continue;
      std::string what = std::string(KindWord(kind)) + " " + std::to_string(row);
      const std::string_view shown = TrimTrailingBlanks(name);
      if (!shown.empty()) what += "「" + std::string(shown) + "」";
      return what + "の " + std::string(field.name) + " が有限の数ではありません(" +
             (std::isnan(field.value) ? "非数" : "無限大") + ")。";
    }
    return {};
  };
  std::string found;
  for (int i = 1; found.empty() && i <= fig.ObjCount[KindNumber]; ++i) {
    const NumberObj& n = fig.Numbers[i];
    found = check(KindNumber, i, n.Name.view(), {{"値", n.Value}});
  }
  for (int i = 1; found.empty() && i <= fig.ObjCount[KindPoint]; ++i) {
    const PointObj& p = fig.Points[i];
    found = check(KindPoint, i, p.Name.view(), {{"X", p.X}, {"Y", p.Y}, {"Param", p.Param}});
  }
  for (int i = 1; found.empty() && i <= fig.ObjCount[KindLine]; ++i) {
    const LineObj& l = fig.Lines[i];
    found = check(KindLine, i, l.Name.view(),
                  {{"X1", l.X1}, {"Y1", l.Y1}, {"X2", l.X2}, {"Y2", l.Y2}, {"DX", l.DX}, {"DY", l.DY}});
  }
  for (int i = 1; found.empty() && i <= fig.ObjCount[KindCircle]; ++i) {
    const CircleObj& c = fig.Circles[i];
    found = check(KindCircle, i, c.Name.view(), {{"X", c.X}, {"Y", c.Y}, {"R", c.R}});
  }
  return found;
}

void WriteSlots(FileText& out, const Figure& fig, bool input) {
  for (int i = 1; i <= fig.StepCount; ++i) {
    const ConstructionStep& step = fig.Steps[i];
    for (int j = 1; j <= kSlots; ++j) {
      const ObjRef ref = input ? step.In[j] : step.Out[j];
      // The command-flow markers 100 and 200 on input slots are saved as a number.
      out.Integer(input ? ref.Kind % 100 : ref.Kind);
      out.Integer(ref.Index);
      out.EndLine();
    }
  }
}

void WriteNumber(FileText& out, const NumberObj& n) {
  out.Real(n.Value);
  out.Integer(n.chk);
  std::string text = NumberField(n.Name.view());
  text += '@';
  text += NumberField(n.Formula.view());
  out.Text(text);
  out.EndLine();
  out.Integer(n.Independent);
  out.EndLine();
}

void WritePoint(FileText& out, const PointObj& p) {
  out.Real(p.X);
  out.Real(p.Y);
  out.EndLine();
  for (i16 v : {p.Color, p.LocusColor, p.chk, p.Shape, p.Independent}) {
    out.Integer(v);
    out.EndLine();
  }
  out.Integer(p.BindKind);
  out.Integer(p.BindIndex);
  out.EndLine();
  out.Real(p.Param);
  out.EndLine();
  out.Text(p.Name.view());
  out.EndLine();
}

void WriteLine(FileText& out, const LineObj& l) {
  out.Real(l.X1);
  out.Real(l.Y1);
  out.EndLine();
  out.Real(l.X2);
  out.Real(l.Y2);
  out.EndLine();
  out.Integer(l.chk);
  out.EndLine();
  out.Integer(l.LineKind);
  out.EndLine();
  out.Real(l.DX);
  out.Real(l.DY);
  out.EndLine();
  out.Integer(l.Color);
  out.EndLine();
  out.Integer(l.LocusColor);
  out.EndLine();
  out.Text(l.Name.view());
  out.EndLine();
}

void WriteCircle(FileText& out, const CircleObj& c) {
  out.Real(c.X);
  out.Real(c.Y);
  out.EndLine();
  out.Real(c.R);
  out.EndLine();
  for (i16 v : {c.chk, c.Color, c.LocusColor}) {
    out.Integer(v);
    out.EndLine();
  }
  out.Text(c.Name.view());
  out.EndLine();
}

void Compose(FileText& out, const Figure& fig) {
  out.Integer(fig.StepCount);
  out.EndLine();
  for (int i = 1; i <= fig.StepCount; ++i) {
    out.Text(fig.Steps[i].Code.view());
    out.EndLine();
  }
  WriteSlots(out, fig, true);
  WriteSlots(out, fig, false);
  for (i16 count : fig.ObjCount) {
    out.Integer(count);
    out.EndLine();
  }
  for (int i = 1; i <= fig.ObjCount[KindNumber]; ++i) WriteNumber(out, fig.Numbers[i]);
  for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i) WritePoint(out, fig.Points[i]);
  for (int i = 1; i <= fig.ObjCount[KindLine]; ++i) WriteLine(out, fig.Lines[i]);
  for (int i = 1; i <= fig.ObjCount[KindCircle]; ++i) WriteCircle(out, fig.Circles[i]);
  for (int i = 1; i <= fig.StepCount; ++i)
    if (fig.Steps[i].Swap != 0) out.Line("REV=" + std::to_string(i));
}

}  // namespace

std::string FileReal(double value) {
  if (!std::isfinite(value)) return "0";  // never stored by the model; 0 keeps the file readable
  if (std::fabs(value) > kLargestFileReal) value = std::copysign(kLargestFileReal, value);
  return FileNumber(value);
}

FigureWriteResult WriteFigureBytes(const Figure& fig) {
  FigureWriteResult result;
  result.error = CheckTables(fig);
  if (result.error.empty()) result.error = FindNonFiniteReal(fig);
  if (!result.error.empty()) return result;

  FileText utf8(false);
  Compose(utf8, fig);
  if (auto whole = Utf8ToCp932(utf8.text())) {
    result.bytes = std::move(*whole);
  } else {
    FileText each(true);
    Compose(each, fig);
    result.bytes = std::move(each.text());
    result.replacedCharacters = each.replaced();
  }
  result.ok = true;
  return result;
}

}  // namespace vt
