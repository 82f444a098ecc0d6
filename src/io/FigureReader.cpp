#include "io/FigureReader.h"

#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "io/FigureItemStream.h"
#include "io/ShiftJis.h"
#include "model/NumberText.h"
#include "model/RowFields.h"
#include "model/TextHelpers.h"
#include "model/Utf8.h"

namespace vt {
namespace {

enum class Layout { Current, Older };

[[noreturn]] void Fail(int line, std::string message) {
  throw FigureFormatError{line, std::move(message), false};
}

// Where a step slot was read, to name it in a message once the counters
// that decide whether it is valid have been read.
struct SlotOrigin {
  int step = 0;
  int slot = 0;
  bool input = true;
  int line = 0;
};

bool ValidInputKind(i16 kind) { return kind >= KindNumber && kind <= KindCircle; }
// Output slots are saved as held, so the number-slot markers may appear.
bool ValidOutputKind(i16 kind) {
  return ValidInputKind(kind) || kind == kPendingNumberMarker || kind == kTriggerMarker;
}

class FigureParser {
 public:
  FigureParser(std::span<const std::string_view> lines, Layout layout, Figure& fig)
      : in_(lines), layout_(layout), fig_(fig) {}

  void Parse() {
    ReadSteps();
    for (i16& count : fig_.ObjCount) count = in_.ReadCount();
    CheckSlots();
    for (int row = 1; row <= fig_.ObjCount[KindNumber]; ++row) ReadNumber(Row(KindNumber, row));
    for (int row = 1; row <= fig_.ObjCount[KindPoint]; ++row) ReadPoint(Row(KindPoint, row));
    for (int row = 1; row <= fig_.ObjCount[KindLine]; ++row) ReadLine(Row(KindLine, row));
    for (int row = 1; row <= fig_.ObjCount[KindCircle]; ++row) ReadCircle(Row(KindCircle, row));
    ReadTrailer();
  }

 private:
  // Makes room for object row `row` and returns it. Counts are at most
  // 32767, which every table can grow to.
  int Row(ObjKind kind, int row) {
    EnsureObjectRow(fig_, kind, row);
    return row;
  }

  void ReadSteps() {
    const i16 steps = in_.ReadCount();
    for (int i = 1; i <= steps; ++i) {
      EnsureStepRow(fig_, i);  // grown as the file goes, so a short file claiming many steps costs little
      const int line = in_.LineNumber();
      const std::string code = in_.ReadText();
      if (CharCount(TrimTrailingBlanks(code)) > 5)
        Fail(line, "構成コード「" + std::string(LeftChars(code, 12)) + "」が 5 文字を超えています。");
      fig_.Steps[i].Code = code;
    }
    ReadSlots(steps, true);
    ReadSlots(steps, false);
    fig_.StepCount = steps;
  }

  void ReadSlots(int steps, bool input) {
    for (int i = 1; i <= steps; ++i) {
      for (int j = 1; j <= kSlots; ++j) {
        const int line = in_.LineNumber();
        const i16 kind = in_.ReadInteger();
        const i16 index = in_.ReadInteger();
        if (!(input ? ValidInputKind(kind) : ValidOutputKind(kind)))
          Fail(line, SlotName({i, j, input, line}) + "の種類 " + std::to_string(kind) + " が正しくありません。");
        (input ? fig_.Steps[i].In : fig_.Steps[i].Out)[j] = ObjRef{kind, index};
        slotOrigins_.push_back({i, j, input, line});
      }
    }
  }

  static std::string SlotName(const SlotOrigin& s) {
    return "ステップ " + std::to_string(s.step) + " の" + (s.input ? "入力 " : "出力 ") + std::to_string(s.slot) + " ";
  }

  // A slot names row 0 (no object) or one of the rows the file defines.
  void CheckSlots() const {
    for (const SlotOrigin& s : slotOrigins_) {
      const ConstructionStep& step = fig_.Steps[s.step];
      const ObjRef ref = (s.input ? step.In : step.Out)[s.slot];
      const int kind = ref.Kind % 100;
      const int count = fig_.ObjCount[kind];
      if (ref.Index < 0 || ref.Index > count)
        Fail(s.line, SlotName(s) + "が存在しない" + KindWord(kind) + " " + std::to_string(ref.Index) + " を指しています(" +
                         KindWord(kind) + "は " + std::to_string(count) + " 個です)。");
    }
  }

  // Reads one row, field by field as RowFields lists them. The line of a
  // point's binding is kept for the message about it.
  template <class Row>
  class RowReader {
   public:
    RowReader(FigureItemStream& in, Row& row, bool newer) : in_(in), row_(row), newer_(newer) {}
    void Real(const char*, double Row::*field) { row_.*field = in_.ReadReal(); }
    void Int(const char* name, i16 Row::*field) {
      if (std::string_view(name) == "BindKind") bindLine_ = in_.LineNumber();
      row_.*field = in_.ReadInteger();
    }
    void NewerInt(const char* name, i16 Row::*field) {
      if (newer_) Int(name, field);
    }
    template <int Width>
    void Text(const char*, FixedText<Width> Row::*field) {
      row_.*field = in_.ReadText();
    }
    void NameAndFormula(FixedText<40> NumberObj::*name, FixedText<70> NumberObj::*formula) {
      const std::string text = in_.ReadText();
      row_.*name = GetField(text, "@", 1);
      row_.*formula = GetField(text, "@", 2);
    }
    void LineEnd() {}
    int bindLine() const { return bindLine_; }

   private:
    FigureItemStream& in_;
    Row& row_;
    bool newer_;
    int bindLine_ = 0;
  };

  template <class Row>
  int ReadRow(Row& row) {
    RowReader<Row> reader(in_, row, layout_ == Layout::Current);
    RowFields<Row>::Visit(reader);
    return reader.bindLine();
  }

  void ReadNumber(int row) { ReadRow(fig_.Numbers[row]); }

  void ReadPoint(int row) {
    const int bindLine = ReadRow(fig_.Points[row]);
    CheckBinding(row, bindLine);
  }

  // A bound point names its parent row, which may be a cleared row beyond
  // the live ones (its step was undone); the row must exist all the same.
  void CheckBinding(int row, int line) {
    const PointObj& p = fig_.Points[row];
    if (p.BindKind == BindFree) return;
    if (p.BindKind < BindToPoint || p.BindKind > BindToCircle)
      Fail(line, "点 " + std::to_string(row) + " の束縛の種類 " + std::to_string(p.BindKind) + " が正しくありません。");
    if (p.BindIndex < 0)
      Fail(line, "点 " + std::to_string(row) + " の束縛先の番号 " + std::to_string(p.BindIndex) + " が正しくありません。");
    EnsureObjectRow(fig_, static_cast<ObjKind>(p.BindKind), p.BindIndex);
  }

  void ReadLine(int row) { ReadRow(fig_.Lines[row]); }
  void ReadCircle(int row) { ReadRow(fig_.Circles[row]); }

  // Keyword lines KEY=value; only "REV" (the two solutions of a step are
  // exchanged) has a meaning, every other line is skipped.
  void ReadTrailer() {
    int line = in_.LineNumber();
    for (std::string_view text : in_.RemainingLines()) {
      std::string key = GetField(text, "=", 1);
      key = std::string(TrimLeadingBlanks(TrimTrailingBlanks(key)));
      for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (key == "REV") {
        const double step = std::nearbyint(LeadingNumber(GetField(text, "=", 2)));
        if (!(step >= 1 && step <= fig_.StepCount))
          Fail(line, "「" + std::string(LeftChars(text, 24)) + "」のステップ番号がステップの範囲 (1～" +
                         std::to_string(fig_.StepCount) + ") の外です。");
        fig_.Steps[static_cast<int>(step)].Swap = kTrue;
      }
      ++line;
    }
  }

  FigureItemStream in_;
  Layout layout_;
  Figure& fig_;
  std::vector<SlotOrigin> slotOrigins_;
};

// One attempt in one layout; the figure is filled from scratch.
std::optional<FigureFormatError> ReadAttempt(std::span<const std::string_view> lines, Layout layout, int capacity,
                                             Figure& fig) {
  InitFigure(fig, capacity);
  try {
    FigureParser(lines, layout, fig).Parse();
  } catch (const FigureFormatError& e) {
    return e;
  }
  return std::nullopt;
}

std::string Describe(const FigureFormatError& e, std::size_t lineCount) {
  if (lineCount == 0) return "ファイルが空です。";
  if (e.endOfFile) return "ファイルが途中で終わっています(全 " + std::to_string(lineCount) + " 行)。";
  return std::to_string(e.line) + " 行目: " + e.message;
}

// The first line whose bytes are not code page 932.
int FirstUndecodableLine(std::string_view bytes) {
  int line = 1;
  for (std::string_view raw : SplitLines(bytes)) {
    if (!Cp932ToUtf8(raw)) return line;
    ++line;
  }
  return line;
}

// Valid UTF-8 with at least one byte outside ASCII: a text saved as UTF-8,
// which code page 932 also decodes, into other characters.
bool LooksLikeUtf8(std::string_view bytes) {
  bool beyondAscii = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 1;
    if (byte >= 0xF0 && byte <= 0xF4) length = 4;
    else if (byte >= 0xE0) length = byte <= 0xEF ? 3 : 0;
    else if (byte >= 0xC2) length = 2;
    else if (byte >= 0x80) length = 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    const auto second = length > 1 ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    if ((byte == 0xE0 && second < 0xA0) || (byte == 0xED && second >= 0xA0) || (byte == 0xF0 && second < 0x90) ||
        (byte == 0xF4 && second >= 0x90))
      return false;  // overlong forms, surrogates and code points past U+10FFFF
    beyondAscii = beyondAscii || length > 1;
    i += length;
  }
  return beyondAscii;
}

// The furthest failure of both layouts on `lines`; nothing when one fits.
std::optional<FigureFormatError> FurthestFailure(std::span<const std::string_view> lines, int capacity,
                                                 Figure& scratch) {
  const auto current = ReadAttempt(lines, Layout::Current, capacity, scratch);
  if (!current) return std::nullopt;
  const auto older = ReadAttempt(lines, Layout::Older, capacity, scratch);
  if (!older) return std::nullopt;
  return older->line > current->line ? *older : *current;
}

}  // namespace

FigureReadResult ReadFigureBytes(std::string_view bytes, int capacity) {
  FigureReadResult result;
  const std::optional<std::string> text = Cp932ToUtf8(bytes);
  if (!text) {
    result.error = std::to_string(FirstUndecodableLine(bytes)) +
                   " 行目: Shift-JIS (コードページ 932) の文字として読めないバイトがあります。";
    return result;
  }
  const std::vector<std::string_view> lines = SplitLines(*text);

  const auto current = ReadAttempt(lines, Layout::Current, capacity, result.figure);
  if (!current) {
    result.ok = true;
    return result;
  }
  const auto older = ReadAttempt(lines, Layout::Older, capacity, result.figure);
  if (!older) {
    result.ok = true;
    result.olderLayout = true;
    return result;
  }
  // Neither layout fits: the attempt that got further tells best what is wrong.
  FigureFormatError furthest = older->line > current->line ? *older : *current;
  result.figure = Figure{};
  // A text saved as UTF-8 is still not a figure, but what the message
  // quotes from it is read as UTF-8 so that the user recognises it: the
  // same failure on the same line, in the user's own characters.
  if (LooksLikeUtf8(bytes)) {
    const std::vector<std::string_view> utf8Lines = SplitLines(bytes);
    Figure scratch;
    const std::optional<FigureFormatError> asUtf8 = FurthestFailure(utf8Lines, capacity, scratch);
    if (asUtf8 && asUtf8->line == furthest.line && asUtf8->endOfFile == furthest.endOfFile)
      furthest.message = asUtf8->message;
  }
  result.error = Describe(furthest, lines.size());
  return result;
}

}  // namespace vt
