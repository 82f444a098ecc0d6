/*
 * Checks the plain-text report of a figure and the call-history report of a mode stack.
 * FigureDataReport is given the file name and a code-name lookup. It writes CRLF lines: the step
 * list, each step's five in and out slots as "kind: row", the object counts, and then blocks for
 * numbers, points, lines and circles separated by dashes, ending with "以上". Numbers drop the
 * leading zero (-.25) and print a space for the sign of positive values. Name fields are padded
 * with blanks to a fixed width counted in characters.
 */
#include <gtest/gtest.h>

#include <map>

#include "model/Figure.h"
#include "model/FigureEdit.h"
#include "model/Utf8.h"
#include "session/DataReport.h"

namespace vt {
namespace {

// Stands in for the catalogue's CodeName: the name of the trimmed code, or
// the argument unchanged when the code has no name.
std::string FakeCodeName(std::string_view code) {
  // The transparent comparator std::less<> lets find take a key type other than std::string
  // without building one first.
  static const std::map<std::string, std::string, std::less<>> names = {
      {"PNEW", "自由点"}, {"L1", "２点を通る直線"}, {"ND2P", "２点間の距離"}, {"C1", "中心と半径"}};
  // The report passes codes padded with blanks, so the lookup trims them. An unknown code comes
  // back unchanged, padding included, which is why the unfinished step shows as "(L3+  )".
  const auto it = names.find(TrimTrailingBlanks(code));
  return it == names.end() ? std::string(code) : it->second;
}

// Builds the run of blanks that pads fixed-width name and formula fields in the expected text.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// With no steps and no objects, every separator and count line is still written, with zeros.
TEST(FigureDataReport, EmptyFigure) {
  Figure fig;
  InitFigure(fig, 30);
  EXPECT_EQ(FigureDataReport(fig, "untitled", FakeCodeName),
            "FileName : untitled\r\n"
            "作図手続き数 :  0\r\n"
            "----------\r\n"
            "----------\r\n"
            "----------\r\n"
            "幾何的対象の数\r\n"
            "数   :  0\r\n"
            "点   :  0\r\n"
            "直線 :  0\r\n"
            "円   :  0\r\n"
            "\r\n"
            "----------\r\n"
            "----------\r\n"
            "----------\r\n"
            "----------\r\n"
            "----------\r\n"
            "以上\r\n");
}

// A free point A, a point B, the line AB, the distance AB and the circle
// about A with that radius, then an unfinished command with its markers.
Figure SmallFigure() {
  Figure fig;
  InitFigure(fig, 30);
  const ObjRef a = AppendStep(fig, "PNEW", {}, {KindPoint}).Out[1];
  const ObjRef b = AppendStep(fig, "PNEW", {}, {KindPoint}).Out[1];
  AppendStep(fig, "L1", {a, b}, {KindLine});
  const ObjRef ab = AppendStep(fig, "ND2P", {a, b}, {KindNumber}).Out[1];
  AppendStep(fig, "C1", {a, ab}, {KindCircle});
  // The unfinished step's inputs include marker kinds, which the report prints as their plain
  // numbers (100 and 200 in the "in" line) with row 0; it has no outputs.
  AppendStep(fig, "L3+", {{KindLine, 1}, {kPendingNumberMarker, 0}, {kTriggerMarker, 0}}, {});

  PointObj& pa = fig.Points[1];
  // Each line chains its assignments with the comma operator. Independent kTrue and chk kChkExists
  // both appear in the report as -1.
  pa.X = 1.5, pa.Y = -2, pa.chk = kChkExists, pa.Independent = kTrue;
  PointObj& pb = fig.Points[2];
  pb.X = -0.25, pb.Y = 0, pb.chk = kChkExists, pb.Independent = kTrue, pb.Shape = ShapeCross, pb.Color = 1;
  pb.BindKind = BindToLine, pb.BindIndex = 1, pb.Param = -0.5;
  LineObj& l = fig.Lines[1];
  l.X1 = 1.5, l.Y1 = -2, l.X2 = -0.25, l.Y2 = 0, l.DX = -1.75, l.DY = 2, l.chk = kChkExists, l.LineKind = LineSegment;
  l.LocusColor = 3;
  NumberObj& n = fig.Numbers[1];
  n.Name.assign("AB");
  n.Value = 2.65753645318366;
  n.chk = kChkExists;
  n.Formula.assign("d(A,B)");
  CircleObj& c = fig.Circles[1];
  c.X = 1.5, c.Y = -2, c.R = 2.65753645318366, c.chk = kChkExists, c.Color = 4;
  return fig;
}

TEST(FigureDataReport, EveryRowInItsForm) {
  const std::string expected =
      "FileName : /home/teacher/図形/三角形.qx4\r\n"
      "作図手続き数 :  6\r\n"
      "----------\r\n"
      " 1:PNEW (自由点)\r\n"
      " 2:PNEW (自由点)\r\n"
      " 3:L1   (２点を通る直線)\r\n"
      " 4:ND2P (２点間の距離)\r\n"
      " 5:C1   (中心と半径)\r\n"
      " 6:L3+  (L3+  )\r\n"
      "----------\r\n"
      " 1:PNEW (自由点)\r\n"
      "in :  0: 0 ,  0: 0 ,  0: 0 ,  0: 0 ,  0: 0 , \r\n"
      "out:  1: 1 ,  0: 0 ,  0: 0 ,  0: 0 ,  0: 0 , \r\n"
      " 2:PNEW (自由点)\r\n"
      "in :  0: 0 ,  0: 0 ,  0: 0 ,  0: 0 ,  0: 0 , \r\n"
      "out:  1: 2 ,  0: 0 ,  0: 0 ,  0: 0 ,  0: 0 , \r\n"
      " 3:L1   (２点を通る直線)\r\n"
      "in :  1: 1 ,  1: 2 ,  0: 0 ,  0: 0 ,  0: 0 , \r\n"
      "out:  2: 1 ,  0: 0 ,  0: 0 ,  0: 0 ,  0: 0 , \r\n"
      " 4:ND2P (２点間の距離)\r\n"
      "in :  1: 1 ,  1: 2 ,  0: 0 ,  0: 0 ,  0: 0 , \r\n"
      "out:  0: 1 ,  0: 0 ,  0: 0 ,  0: 0 ,  0: 0 , \r\n"
      " 5:C1   (中心と半径)\r\n"
      "in :  1: 1 ,  0: 1 ,  0: 0 ,  0: 0 ,  0: 0 , \r\n"
      "out:  3: 1 ,  0: 0 ,  0: 0 ,  0: 0 ,  0: 0 , \r\n"
      " 6:L3+  (L3+  )\r\n"
      "in :  2: 1 ,  100: 0 ,  200: 0 ,  0: 0 ,  0: 0 , \r\n"
      "out:  0: 0 ,  0: 0 ,  0: 0 ,  0: 0 ,  0: 0 , \r\n"
      "----------\r\n"
      "幾何的対象の数\r\n"
      "数   :  1\r\n"
      "点   :  2\r\n"
      "直線 :  1\r\n"
      "円   :  1\r\n"
      "\r\n"
      "----------\r\n"
      "\r\n"
      "名前     : AB" + Blanks(38) + "\r\n"
      "値       :  2.65753645318366\r\n"
      "独立/従属:  0\r\n"
      "チェック : -1\r\n"
      "数式表示 : d(A,B)" + Blanks(64) + "\r\n"
      "----------\r\n"
      "\r\n"
      "名前     : A" + Blanks(9) + "\r\n"
      "座標     :  1.5,-2\r\n"
      "種類     :  0\r\n"
      "独立/従属: -1\r\n"
      "束縛状態 :  0, 0 0\r\n"
      "チェック : -1\r\n"
      "色       :  7\r\n"
      "束縛の種類:  0\r\n"
      "束縛番号  :  0\r\n"
      "パラメータ  :  0\r\n"
      "\r\n"
      "名前     : B" + Blanks(9) + "\r\n"
      "座標     : -.25, 0\r\n"
      "種類     :  1\r\n"
      "独立/従属: -1\r\n"
      "束縛状態 :  2, 1-.5\r\n"
      "チェック : -1\r\n"
      "色       :  1\r\n"
      "束縛の種類:  2\r\n"
      "束縛番号  :  1\r\n"
      "パラメータ  : -.5\r\n"
      "----------\r\n"
      "\r\n"
      "名前     : 1" + Blanks(9) + "\r\n"
      "( 1.5,-2) -(-.25, 0)\r\n"
      "方向     : -1.75, 2\r\n"
      "種類     :  1\r\n"
      "チェック : -1\r\n"
      "色       :  7\r\n"
      "軌跡の色  :  3\r\n"
      "----------\r\n"
      "\r\n"
      "名前     : 1" + Blanks(9) + "\r\n"
      "中心 ( 1.5,-2), 半径:  2.65753645318366\r\n"
      "チェック : -1\r\n"
      "色       :  4\r\n"
      "軌跡の色  :  0\r\n"
      "----------\r\n"
      "以上\r\n";
  EXPECT_EQ(FigureDataReport(SmallFigure(), "/home/teacher/図形/三角形.qx4", FakeCodeName), expected);
}

// "点ＡＢ" is three characters but nine bytes, so it takes 7 blanks to reach the 10-character field;
// padding counted in bytes would add only 1.
TEST(FigureDataReport, FixedWidthFieldsArePaddedByCharacters) {
  Figure fig;
  InitFigure(fig, 30);
  AppendObject(fig, KindPoint);
  fig.Points[1].Name.assign("点ＡＢ");  // three characters, nine bytes
  const std::string report = FigureDataReport(fig, "x", FakeCodeName);
  EXPECT_NE(report.find("名前     : 点ＡＢ" + Blanks(7) + "\r\n"), std::string::npos);
}

// Each level above the floor gets its own line: the code, two blanks and the mode name, or only
// the code when the mode has no name.
TEST(CallHistoryReport, ListsLevelsAboveTheFloor) {
  ModeStack stack;
  InitModeStack(stack);
  EXPECT_EQ(CallHistoryReport(stack), " 2  標準\r\n");
  PushMode(stack, ModeConstructSetup);
  PushMode(stack, ModeSelectInput);
  PushMode(stack, 99);  // a code without a name
  EXPECT_EQ(CallHistoryReport(stack), " 2  標準\r\n 17  作図構成\r\n 15  選択(作図中)\r\n 99\r\n");
  // Three pops undo the pushes and a fourth removes level 1, leaving only the floor, which is
  // never listed, so the report is empty.
  for (int i = 0; i < 4; ++i) PushMode(stack, kPopMode);
  EXPECT_EQ(CallHistoryReport(stack), "");
}

}  // namespace
}  // namespace vt
