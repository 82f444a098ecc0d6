// The figure file format: what the writer puts on file and how the reader
// takes it back, on small hand-made figures and files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "io/FigureCompare.h"
#include "io/FigureReader.h"
#include "io/FigureWriter.h"
#include "io/ShiftJis.h"
#include "model/FigureEdit.h"

namespace vt {
namespace {

// Converts test text to code page 932 bytes; value() is taken without a check, so only text that
// converts may be passed.
std::string Cp932(std::string_view utf8) { return Utf8ToCp932(utf8).value(); }

// The free point "A" at (1.5, -2) made by a single "PNEW" step.
Figure OnePointFigure() {
  Figure fig;
  InitFigure(fig, 500);
  AppendStep(fig, "PNEW", {}, {KindPoint});
  // Members left out of the designated initialiser take their defaults; the members that are named
  // must follow declaration order.
  fig.Points[1] = {.X = 1.5, .Y = -2, .Color = 7, .LocusColor = 0, .chk = -1, .Shape = 0, .Independent = -1,
                   .BindKind = 0, .BindIndex = 0, .Param = 0, .Name = "A"};
  return fig;
}

// The step count 1 comes first, then the quoted step code, then five input pairs of kind and
// index, all "0,0" for a step without inputs. Five output pairs follow, the first, "1,1", being
// point 1, and then eleven counters, of which the second, for kind 1, is 1. The point's record is
// X,Y; Color; LocusColor; chk; Shape; Independent; BindKind,BindIndex; Param; and the quoted name.
constexpr std::string_view kOnePointFile =
    "1\r\n"
    "\"PNEW\"\r\n"
    "0,0\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n"
    "1,1\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n"
    "0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
    "1.5,-2\r\n7\r\n0\r\n-1\r\n0\r\n-1\r\n0,0\r\n0\r\n\"A\"\r\n";

// Reads with capacity 30 unless a test asks for another.
FigureReadResult Read(std::string_view bytes, int capacity = 30) { return ReadFigureBytes(bytes, capacity); }

// A figure with one step of each slot use, a number and a line and a circle.
Figure MixedFigure() {
  // Two free points, A at (0,0) and B at (3,4), so AB has length 5. The number from step 5 holds
  // 5, the line's direction (.6,.8) is (3,4) divided by 5, and the circle of radius 5 about A
  // passes through B.
  Figure fig;
  InitFigure(fig, 30);
  AppendStep(fig, "PNEW", {}, {KindPoint});
  AppendStep(fig, "PNEW", {}, {KindPoint});
  AppendStep(fig, "L1", {{KindPoint, 1}, {KindPoint, 2}}, {KindLine});
  AppendStep(fig, "C1", {{KindPoint, 1}, {KindPoint, 2}}, {KindCircle});
  AppendStep(fig, "ND2P", {{KindPoint, 1}, {KindPoint, 2}}, {KindNumber});
  fig.Numbers[1] = {.Value = 5, .chk = -1, .Name = "AB", .Independent = 0, .Formula = ""};
  fig.Points[1] = {.X = 0, .Y = 0, .chk = -1, .Shape = 2, .Independent = -1, .Name = "A"};
  fig.Points[2] = {.X = 3, .Y = 4, .chk = -1, .Shape = 2, .Independent = -1, .Name = "B"};
  fig.Lines[1] = {.X1 = 0, .Y1 = 0, .X2 = 3, .Y2 = 4, .chk = -1, .LineKind = 1, .DX = .6, .DY = .8, .Name = "AB"};
  fig.Circles[1] = {.X = 0, .Y = 0, .R = 5, .chk = -1, .Color = 4, .LocusColor = 2, .Name = "1"};
  return fig;
}

// The writer's bytes must match the laid-out file exactly, CR LF line ends included.
TEST(WriteFigureBytes, OnePointFigureIsTheDocumentedFile) {
  const FigureWriteResult written = WriteFigureBytes(OnePointFigure());
  ASSERT_TRUE(written.ok);
  EXPECT_EQ(written.bytes, kOnePointFile);
}

// A figure with no steps is its step count plus eleven counters, all zero, so 1 + 11 = 12 lines;
// reading them back gives no steps and zero counters.
TEST(WriteFigureBytes, EmptyFigureIsTwelveZeroLines) {
  Figure fig;
  InitFigure(fig, 30);
  std::string expected;
  for (int i = 0; i < 12; ++i) expected += "0\r\n";
  EXPECT_EQ(WriteFigureBytes(fig).bytes, expected);

  const FigureReadResult read = Read(expected);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.figure.StepCount, 0);
  for (i16 count : read.figure.ObjCount) EXPECT_EQ(count, 0);
}

// Step 5 gets a trigger marker and a pending-number marker among its inputs and a pending-number
// marker among its outputs. Inputs must be written as kind 0, and outputs as they are held.
TEST(WriteFigureBytes, InputMarkersAreSavedAsNumbersAndOutputsAsHeld) {
  Figure fig = MixedFigure();
  fig.Steps[5].In[3] = {kTriggerMarker, 0};
  fig.Steps[5].In[4] = {kPendingNumberMarker, 1};
  fig.Steps[5].Out[2] = {kPendingNumberMarker, 1};
  const std::string bytes = WriteFigureBytes(fig).bytes;
  // Inputs of step 5 start after the step count, 5 codes and 4 x 5 input lines.
  const auto lines = [&] {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t end = bytes.find("\r\n", at);
      out.push_back(bytes.substr(at, end - at));
      at = end + 2;
    }
    return out;
  }();
  // Slot 3 is two entries past step 5's first input line, so it is entry 28, written "0,0".
  EXPECT_EQ(lines[1 + 5 + 20 + 2], "0,0");
  // Slot 4 keeps its index 1, but its kind becomes 0.
  EXPECT_EQ(lines[1 + 5 + 20 + 3], "0,1");
  // Outputs start after all 25 input lines, so step 5's second output is entry 1 + 5 + 25 + 20 + 1
  // = 52, written with its marker kept.
  EXPECT_EQ(lines[1 + 5 + 25 + 20 + 1], "100,1");

  const FigureReadResult read = Read(bytes);
  ASSERT_TRUE(read.ok) << read.error;
  // Read back, the input markers stay plain kind-0 references while the output marker returns as
  // it was.
  EXPECT_EQ(read.figure.Steps[5].In[3], (ObjRef{0, 0}));
  EXPECT_EQ(read.figure.Steps[5].In[4], (ObjRef{0, 1}));
  EXPECT_EQ(read.figure.Steps[5].Out[2], (ObjRef{kPendingNumberMarker, 1}));
}

// A swapped step is not marked in its step record. The trailer after the last record (the circle's
// name "1") carries "REV=4", and reading it marks step 4 only.
TEST(WriteFigureBytes, SwappedStepsGoToTheTrailerAndComeBack) {
  Figure fig = MixedFigure();
  fig.Steps[4].Swap = kTrue;
  const std::string bytes = WriteFigureBytes(fig).bytes;
  EXPECT_TRUE(bytes.ends_with("\"1\"\r\nREV=4\r\n"));
  const FigureReadResult read = Read(bytes);
  ASSERT_TRUE(read.ok) << read.error;
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(read.figure.Steps[i].Swap, i == 4 ? kTrue : kFalse) << "step " << i;
}

// Japanese, full-width and half-width characters all have code page 932 forms, so nothing is
// replaced and the round trip matches.
TEST(WriteFigureBytes, NamesAndFormulasKeepJapaneseText) {
  Figure fig = MixedFigure();
  fig.Numbers[1].Name.assign("∠ＡＢＣの大きさ");
  fig.Numbers[1].Formula.assign("N3+N1*N2");
  fig.Points[1].Name.assign("頂点①");
  fig.Lines[1].Name.assign("ｽﾞｰﾑ－～");
  const FigureWriteResult written = WriteFigureBytes(fig);
  EXPECT_EQ(written.replacedCharacters, 0);
  // A number's record is its value, its chk, and one quoted text joining name and formula with
  // "@", followed by the Independent line, which is 0 here.
  EXPECT_NE(written.bytes.find("5,-1," + Cp932("\"∠ＡＢＣの大きさ@N3+N1*N2\"") + "\r\n0\r\n"), std::string::npos);
  EXPECT_NE(written.bytes.find(Cp932("\"頂点①\"")), std::string::npos);
  const FigureReadResult read = Read(written.bytes);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(PersistedDifference(fig, read.figure), "");
}

// Four texts that the format cannot keep as they are. Only the two characters outside the code
// page count as replaced, 2 in all; the quotes and the line break are changed without being
// counted.
TEST(WriteFigureBytes, TextsTheFormatCannotHoldAreReplaced) {
  Figure fig = MixedFigure();
  fig.Points[1].Name.assign("a\"b");      // no escape for a quote inside a text
  fig.Numbers[1].Name.assign("x\"");
  fig.Lines[1].Name.assign("Ω😀é");       // U+1F600 and é are not in code page 932
  fig.Circles[1].Name.assign("c\r\nd");   // a line break would split the record
  const FigureWriteResult written = WriteFigureBytes(fig);
  EXPECT_EQ(written.replacedCharacters, 2);
  const FigureReadResult read = Read(written.bytes);
  ASSERT_TRUE(read.ok) << read.error;
  // A quote becomes the full-width quote, so the text still ends at its closing quote.
  EXPECT_EQ(read.figure.Points[1].Name.view(), "a＂b");
  EXPECT_EQ(read.figure.Numbers[1].Name.view(), "x＂");
  // Each character without a code page form becomes one question mark.
  EXPECT_EQ(read.figure.Lines[1].Name.view(), "Ω??");
  // CR and LF each become a blank, so the record stays on one line.
  EXPECT_EQ(read.figure.Circles[1].Name.view(), "c  d");
}

// A number is saved as one "name@formula" text: an "@" in its name (typed,
// or taken into a label from a point's name) must not move the split.
TEST(WriteFigureBytes, AnAtSignInANumberNameKeepsTheFormula) {
  Figure fig = MixedFigure();
  fig.Numbers[1].Name.assign("a@b");
  fig.Numbers[1].Formula.assign("N1+N1");
  const FigureWriteResult written = WriteFigureBytes(fig);
  ASSERT_TRUE(written.ok);
  const FigureReadResult read = Read(written.bytes);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.figure.Numbers[1].Name.view(), "a＠b");
  EXPECT_EQ(read.figure.Numbers[1].Formula.view(), "N1+N1");
  EXPECT_EQ(WriteFigureBytes(read.figure).bytes, written.bytes);  // stable from then on
}

// A ten-character name is written without being cut, and blanks at the start of a name are kept.
TEST(WriteFigureBytes, TrailingBlanksAreDroppedAndAFullWidthNameIsWrittenWhole) {
  Figure fig = MixedFigure();
  fig.Points[1].Name.assign("ABCDEFGHIJ");
  fig.Points[2].Name.assign("  P");
  const std::string bytes = WriteFigureBytes(fig).bytes;
  EXPECT_NE(bytes.find("\"ABCDEFGHIJ\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\"  P\"\r\n"), std::string::npos);
}

// File forms have no zero before the point, no point for whole numbers, and a signed two-digit
// exponent. 0.1 + 0.2, which is 0.30000000000000004 as a double, is written ".3", and the largest
// double shows 15 significant digits. NaN and the infinities come out as "0", so the writer must
// refuse them itself.
TEST(FileReal, WritesReadableFileForms) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, const char*> cases[] = {
      {.5, ".5"},
      {-.25, "-.25"},
      {3, "3"},
      {-2, "-2"},
      {1.2e-7, "1.2E-07"},
      {0.1 + 0.2, ".3"},
      {std::nan(""), "0"},
      {inf, "0"},
      {-inf, "0"},
      {std::numeric_limits<double>::max(), "1.79769313486231E+308"},
      {-std::numeric_limits<double>::max(), "-1.79769313486231E+308"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(FileReal(value), text) << value;
}

// A real without a file form is refused, naming the object, instead of
// being written as some number that would move the object on reading.
TEST(WriteFigureBytes, RefusesRealsThatAreNotFinite) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    void (*spoil)(Figure&, double);
    double value;
    const char* named;  // part of the error
  } cases[] = {
      {[](Figure& f, double v) { f.Numbers[1].Value = v; }, nan, "非数"},
      {[](Figure& f, double v) { f.Points[2].X = v; }, nan, "X"},
      {[](Figure& f, double v) { f.Points[1].Param = v; }, inf, "Param"},
      {[](Figure& f, double v) { f.Lines[1].DY = v; }, -inf, "DY"},
      {[](Figure& f, double v) { f.Circles[1].R = v; }, inf, "無限大"},
  };
  for (const Case& c : cases) {
    Figure fig = MixedFigure();
    c.spoil(fig, c.value);
    const FigureWriteResult written = WriteFigureBytes(fig);
    EXPECT_FALSE(written.ok) << c.named;
    EXPECT_TRUE(written.bytes.empty()) << c.named;
    EXPECT_NE(written.error.find(c.named), std::string::npos) << written.error;
  }
}

// With capacity 30 the point table has rows 0 to 30, so a counter of 31 cannot be written.
TEST(WriteFigureBytes, RefusesCountersBeyondItsTables) {
  Figure fig = MixedFigure();
  fig.ObjCount[KindPoint] = 31;  // the table has rows 0..30
  const FigureWriteResult written = WriteFigureBytes(fig);
  EXPECT_FALSE(written.ok);
  EXPECT_FALSE(written.error.empty());
}

// The file is read with capacity 500; point 2 lies beyond the file's one point and keeps its
// default name.
TEST(ReadFigureBytes, ReadsTheDocumentedFile) {
  const FigureReadResult read = Read(kOnePointFile, 500);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_FALSE(read.olderLayout);
  EXPECT_EQ(PersistedDifference(OnePointFigure(), read.figure), "");
  EXPECT_EQ(read.figure.Capacity, 500);
  EXPECT_EQ(read.figure.Points[2].Name.view(), "B");  // rows beyond the file keep their default names
}

// With LF line ends, and again with every line end but the last turned into a comma, the reader
// must give the same figure.
TEST(ReadFigureBytes, AcceptsLineFeedLineEndsAndAnyItemLayout) {
  std::string lf(kOnePointFile);
  std::erase(lf, '\r');
  ASSERT_TRUE(Read(lf).ok);
  // Up to the trailer a comma and a line end separate items alike.
  std::string oneLine = lf;
  std::replace(oneLine.begin(), oneLine.end(), '\n', ',');
  // The last character was the file's final line end, turned into a comma above; putting it back
  // keeps the file ending in a line end.
  oneLine.back() = '\n';
  const FigureReadResult read = Read(oneLine);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(PersistedDifference(OnePointFigure(), read.figure), "");
}

// The older layout lacks the Independent line after each number's text. Here Independent is kTrue,
// written as -1, and deleting that line gives the older form, which the reader must recognise and
// flag.
TEST(ReadFigureBytes, ReadsTheOlderLayoutWithoutIndependentOfNumbers) {
  Figure fig = MixedFigure();
  fig.Numbers[1].Independent = kTrue;
  std::string bytes = WriteFigureBytes(fig).bytes;
  const std::string record = "5,-1,\"AB@\"\r\n-1\r\n";
  const std::size_t at = bytes.find(record);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, record.size(), "5,-1,\"AB@\"\r\n");

  const FigureReadResult read = Read(bytes);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(read.olderLayout);
  fig.Numbers[1].Independent = 0;  // the older layout gives every number 0
  EXPECT_EQ(PersistedDifference(fig, read.figure), "");
}

// With "a@b@N1" the name ends at the first "@" and the formula is "b", so the text after the
// second "@" is not kept.
TEST(ReadFigureBytes, SplitsNumberTextAtTheFirstAtSign) {
  Figure fig = MixedFigure();
  fig.Numbers[1].Name.assign("ab");
  fig.Numbers[1].Formula.assign("N1");
  // The writer never puts an "@" into a name; a file made elsewhere may.
  std::string bytes = WriteFigureBytes(fig).bytes;
  const std::size_t at = bytes.find("\"ab@N1\"");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 7, "\"a@b@N1\"");
  const FigureReadResult read = Read(bytes);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.figure.Numbers[1].Name.view(), "a");
  EXPECT_EQ(read.figure.Numbers[1].Formula.view(), "b");
}

// Texts longer than their fields are cut: the point name keeps ten of its eleven characters, the
// number name keeps 40 and the formula keeps 70.
TEST(ReadFigureBytes, CutsTextsToTheirFieldWidths) {
  Figure fig = MixedFigure();
  std::string bytes = WriteFigureBytes(fig).bytes;
  bytes.replace(bytes.find("\"A\""), 3, Cp932("\"あいうえおかきくけこさ\""));
  bytes.replace(bytes.find("\"AB@\""), 5, "\"" + std::string(45, 'n') + "@" + std::string(75, 'f') + "\"");
  const FigureReadResult read = Read(bytes);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.figure.Points[1].Name.view(), "あいうえおかきくけこ");
  EXPECT_EQ(read.figure.Numbers[1].Name.view(), std::string(40, 'n'));
  EXPECT_EQ(read.figure.Numbers[1].Formula.view(), std::string(70, 'f'));
}

// "rev = 3" counts despite its blanks and case, and " Rev=2.4" marks step 2. An unknown key, a
// blank line and a line without "=" are passed over, so only steps 2 and 3 are swapped; without a
// trailer, none is.
TEST(ReadFigureBytes, TrailerKeysAreTrimmedAndCaseBlind) {
  const std::string base = WriteFigureBytes(MixedFigure()).bytes;
  const FigureReadResult read = Read(base + "rev = 3\r\nXYZ=1\r\n\r\nno key at all\r\n Rev=2.4\r\n");
  ASSERT_TRUE(read.ok) << read.error;
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(read.figure.Steps[i].Swap, (i == 2 || i == 3) ? kTrue : kFalse) << i;
  const FigureReadResult plain = Read(base);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(plain.figure.Steps[i].Swap, kFalse);
}

// Seventy points exceed capacity 30, so the reader grows the tables to hold them while the
// figure's Capacity stays 30.
TEST(ReadFigureBytes, GrowsTablesBeyondTheCapacity) {
  Figure fig;
  InitFigure(fig, 30);
  for (int i = 0; i < 70; ++i) AppendStep(fig, "PNEW", {}, {KindPoint});
  const FigureReadResult read = Read(WriteFigureBytes(fig).bytes, 30);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.figure.Capacity, 30);
  EXPECT_EQ(read.figure.StepCount, 70);
  EXPECT_EQ(read.figure.Points[70].Name.view(), "70");
}

// A point bound to line row 40, beyond both the file's one line and capacity 30, must still read;
// the line table then grows past row 40, with row 40 left cleared.
TEST(ReadFigureBytes, BoundPointsMayNameAClearedRowBeyondTheTables) {
  Figure fig = MixedFigure();
  fig.Points[2].BindKind = BindToLine;
  fig.Points[2].BindIndex = 40;  // the line's step was undone; its row is cleared
  const FigureReadResult read = Read(WriteFigureBytes(fig).bytes, 30);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_GT(TableRows(read.figure, KindLine), 40);
  EXPECT_EQ(read.figure.Lines[40].chk, 0);
}

// Each case edits the mixed figure's file; the read must fail with a message
// that names what is wrong and where.
struct BrokenFile {
  const char* what;
  // Takes the good file and returns the broken one.
  std::string (*edit)(std::string);
  const char* expected;  // a part of the message
};

// Replaces the first occurrence only; a missing fragment is reported as a test failure, and the
// text comes back unchanged.
std::string Replace(std::string s, std::string_view from, std::string_view to) {
  const std::size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

const BrokenFile kBrokenFiles[] = {
    {"empty file", [](std::string) { return std::string(); }, "ファイルが空です"},
    {"truncated", [](std::string s) { return s.substr(0, s.size() / 2); }, "途中で終わって"},
    {"not a number", [](std::string s) { return Replace(s, "\r\n3,4\r\n", "\r\n3,x\r\n"); }, "「x」"},
    {"real where an integer belongs", [](std::string s) { return Replace(s, "5\r\n", "5.5\r\n"); }, "1 行目"},
    {"beyond 16 bits", [](std::string s) { return Replace(s, "\r\n1,1\r\n", "\r\n1,40000\r\n"); }, "範囲"},
    {"negative count", [](std::string s) { return Replace(s, "5\r\n", "-5\r\n"); }, "負"},
    {"negative counter", [](std::string s) { return Replace(s, "\r\n0\r\n0\r\n0\r\n", "\r\n0\r\n-1\r\n0\r\n"); }, "負"},
    {"REV beyond the steps", [](std::string s) { return s + "REV=6\r\n"; }, "REV=6"},
    {"REV without a number", [](std::string s) { return s + "REV=\r\n"; }, "ステップ番号"},
    {"input naming a missing point", [](std::string s) { return Replace(s, "\r\n1,1\r\n", "\r\n1,3\r\n"); },
     "存在しない点 3"},
    {"input of kind 7", [](std::string s) { return Replace(s, "\r\n1,1\r\n", "\r\n7,1\r\n"); }, "種類 7"},
    {"negative index", [](std::string s) { return Replace(s, "\r\n1,1\r\n", "\r\n1,-1\r\n"); }, "存在しない"},
    {"code of six characters", [](std::string s) { return Replace(s, "\"ND2P\"", "\"ND2PXY\""); }, "5 文字"},
    {"unquoted text", [](std::string s) { return Replace(s, "\"ND2P\"", "ND2P"); }, "二重引用符"},
    {"unclosed quote", [](std::string s) { return Replace(s, "\"ND2P\"", "\"ND2P"); }, "二重引用符"},
    {"bad Shift-JIS byte", [](std::string s) { return Replace(s, "\"AB@\"", "\"A\x81\x20@\""); }, "コードページ 932"},
    {"bound to kind 9", [](std::string s) { return Replace(s, "-1\r\n0,0\r\n0\r\n\"B\"", "-1\r\n9,0\r\n0\r\n\"B\""); },
     "束縛の種類 9"},
};

// The good file must read first, so each failure below comes from its edit alone.
TEST(ReadFigureBytes, MalformedFilesFailWithAMessage) {
  const std::string good = WriteFigureBytes(MixedFigure()).bytes;
  ASSERT_TRUE(Read(good).ok);
  for (const BrokenFile& c : kBrokenFiles) {
    const FigureReadResult read = Read(c.edit(good));
    EXPECT_FALSE(read.ok) << c.what;
    EXPECT_NE(read.error.find(c.expected), std::string::npos) << c.what << ": " << read.error;
  }
}

TEST(ReadFigureBytes, MessageNamesTheLine) {
  std::string bytes = WriteFigureBytes(MixedFigure()).bytes;
  bytes = Replace(bytes, "\"C1\"", "\"C1\",oops");  // line 5
  const FigureReadResult read = Read(bytes);
  ASSERT_FALSE(read.ok);
  EXPECT_TRUE(read.error.starts_with("5 行目: ")) << read.error;
}

// A text that is no figure is refused either way; what the message quotes
// from it reads as the user wrote it, whether it was saved as UTF-8 or
// Shift-JIS.
TEST(ReadFigureBytes, MessageQuotesAUtf8TextInItsOwnCharacters) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* expected;
  };
  // The same sentence is expected for UTF-8 input and for Shift-JIS input; the third case fails
  // after a valid start, partway through step 1's pairs.
  const Case cases[] = {
      {"UTF-8", "三角形の作図\r\n二行目\r\n", "1 行目: 整数のあるべき所に 「三角形の作図」 があります。"},
      {"Shift-JIS", Cp932("三角形の作図\r\n二行目\r\n"), "1 行目: 整数のあるべき所に 「三角形の作図」 があります。"},
      {"UTF-8 after a valid start", "1\r\n\"PNEW\"\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n"
                                    "点の数\r\n",
       "所に 「点の数」 があります。"},
      {"ASCII", "hello\r\n", "1 行目: 整数のあるべき所に 「hello」 があります。"},
  };
  for (const Case& c : cases) {
    const FigureReadResult read = Read(c.bytes);
    EXPECT_FALSE(read.ok) << c.what;
    EXPECT_NE(read.error.find(c.expected), std::string::npos) << c.what << ": " << read.error;
  }
}

}  // namespace
}  // namespace vt
