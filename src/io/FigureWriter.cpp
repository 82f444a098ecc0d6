#include "io/FigureWriter.h"

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "io/ShiftJis.h"
#include "model/NumberText.h"
#include "model/RowFields.h"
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
// The name of the first real field of `row` that is not finite, or null.
template <class Row>
class NonFiniteField {
 public:
  explicit NonFiniteField(const Row& row) : row_(row) {}
  void Real(const char* name, double Row::*field) {
    if (found_ == nullptr && !std::isfinite(row_.*field)) {
      found_ = name;
      value_ = row_.*field;
    }
  }
  void Int(const char*, i16 Row::*) {}
  void NewerInt(const char*, i16 Row::*) {}
  template <int Width>
  void Text(const char*, FixedText<Width> Row::*) {}
  void NameAndFormula(FixedText<40> NumberObj::*, FixedText<70> NumberObj::*) {}
  void LineEnd() {}
  const char* found() const { return found_; }
  double value() const { return value_; }

 private:
  const Row& row_;
  const char* found_ = nullptr;
  double value_ = 0;
};

template <class Row>
std::string NonFiniteIn(const std::vector<Row>& table, int count, ObjKind kind) {
  for (int i = 1; i <= count; ++i) {
    const Row& row = table[static_cast<std::size_t>(i)];
    NonFiniteField<Row> check(row);
    RowFields<Row>::Visit(check);
    if (check.found() == nullptr) continue;
    std::string what = std::string(KindWord(kind)) + " " + std::to_string(i);
    const std::string_view shown = TrimTrailingBlanks(row.Name.view());
    if (!shown.empty()) what += "「" + std::string(shown) + "」";
    // A number's value is called by its Japanese name.
    const std::string field = kind == KindNumber ? std::string("値") : std::string(check.found());
    return what + "の " + field + " が有限の数ではありません(" + (std::isnan(check.value()) ? "非数" : "無限大") +
           ")。";
  }
  return {};
}

// The first stored real that is not a finite number, named for the user;
// empty when there is none. Such a value has no file form: writing it as
// some number would put the object elsewhere after the next read.
std::string FindNonFiniteReal(const Figure& fig) {
  std::string found = NonFiniteIn(fig.Numbers, fig.ObjCount[KindNumber], KindNumber);
  if (found.empty()) found = NonFiniteIn(fig.Points, fig.ObjCount[KindPoint], KindPoint);
  if (found.empty()) found = NonFiniteIn(fig.Lines, fig.ObjCount[KindLine], KindLine);
  if (found.empty()) found = NonFiniteIn(fig.Circles, fig.ObjCount[KindCircle], KindCircle);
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

// Writes one row, field by field as RowFields lists them.
template <class Row>
class RowWriter {
 public:
  RowWriter(FileText& out, const Row& row) : out_(out), row_(row) {}
  void Real(const char*, double Row::*field) { out_.Real(row_.*field); }
  void Int(const char*, i16 Row::*field) { out_.Integer(row_.*field); }
  void NewerInt(const char* name, i16 Row::*field) { Int(name, field); }
  template <int Width>
  void Text(const char*, FixedText<Width> Row::*field) {
    out_.Text((row_.*field).view());
  }
  void NameAndFormula(FixedText<40> NumberObj::*name, FixedText<70> NumberObj::*formula) {
    std::string text = NumberField((row_.*name).view());
    text += '@';
    text += NumberField((row_.*formula).view());
    out_.Text(text);
  }
  void LineEnd() { out_.EndLine(); }

 private:
  FileText& out_;
  const Row& row_;
};

template <class Row>
void WriteRows(FileText& out, const std::vector<Row>& table, int count) {
  for (int i = 1; i <= count; ++i) {
    RowWriter<Row> writer(out, table[static_cast<std::size_t>(i)]);
    RowFields<Row>::Visit(writer);
  }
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
  WriteRows(out, fig.Numbers, fig.ObjCount[KindNumber]);
  WriteRows(out, fig.Points, fig.ObjCount[KindPoint]);
  WriteRows(out, fig.Lines, fig.ObjCount[KindLine]);
  WriteRows(out, fig.Circles, fig.ObjCount[KindCircle]);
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
