/*
 * Tests the figure tables from sizing to growth. InitFigure sets the row counts and default names
 * that every test below starts from. The tests then read and change single rows through an ObjRef,
 * copy live rows to the Prev tables, swap rows, append and remove objects and steps, and push the
 * tables past their initial size up to kMaxRows. Rows and steps count from 1, and a request for a
 * row outside a table is ignored or reads as zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/Figure.h"
#include "model/FigureEdit.h"

namespace vt {
namespace {

TEST(InitFigure, CountersZeroAndDefaultNames) {
  Figure fig;
  // A capacity of 500 gives 501 point rows and 1001 step rows, row 0 included, as the checks below
  // show.
  InitFigure(fig, 500);
  EXPECT_EQ(fig.StepCount, 0);
  for (i16 c : fig.ObjCount) EXPECT_EQ(c, 0);
  // Rows 1 to 52 take the character 64 + row, so row 27 is '[', one past 'Z', and row 33 is 'a'.
  // From row 53 on, the name is the row number in decimal.
  const std::pair<int, const char*> pointNames[] = {
      {1, "A"}, {26, "Z"}, {27, "["}, {28, "\\"}, {32, "`"}, {33, "a"}, {52, "t"}, {53, "53"}, {500, "500"}};
  for (auto [row, name] : pointNames) EXPECT_EQ(fig.Points[row].Name.view(), name) << "point row " << row;
  EXPECT_EQ(fig.Lines[1].Name.view(), "1");
  EXPECT_EQ(fig.Circles[12].Name.view(), "12");
  EXPECT_TRUE(fig.Numbers[1].Name.empty());
  EXPECT_EQ(TableRows(fig, KindPoint), 501);
  EXPECT_EQ(StepRows(fig), 1001);
  EXPECT_EQ(fig.Options.OutputForm[1], -1);

  // Calling InitFigure again sizes the tables anew, so a capacity of 30 leaves 31 point rows, and
  // row 30 is named character 94, '^'.
  InitFigure(fig, 30);
  EXPECT_EQ(TableRows(fig, KindPoint), 31);
  EXPECT_EQ(fig.Points[30].Name.view(), "^");
}

TEST(ClearObject, KeepsTheAttributesTheSpecKeeps) {
  Figure fig;
  InitFigure(fig, 30);
  PointObj& p = fig.Points[3];
  // Every field starts off its default, so each check below shows whether ClearObject resets the
  // field or keeps it. Row 3 gets back its default name "C", and Color becomes 7 rather than 0.
  p = {.X = 1, .Y = 2, .Color = 3, .LocusColor = 4, .chk = -1, .Shape = 5, .Independent = -1,
       .BindKind = 2, .BindIndex = 7, .Param = 1.5, .Name = "Q"};
  ClearObject(fig, {KindPoint, 3});
  EXPECT_EQ(p.X, 0);
  EXPECT_EQ(p.Color, 7);
  EXPECT_EQ(p.chk, 0);
  EXPECT_EQ(p.BindKind, 0);
  EXPECT_EQ(p.Param, 0);
  EXPECT_EQ(p.Name.view(), "C");
  EXPECT_EQ(p.LocusColor, 4);
  EXPECT_EQ(p.Shape, 5);
  EXPECT_EQ(p.Independent, -1);
  EXPECT_EQ(p.BindIndex, 7);

  // A line loses its LineKind but keeps its LocusColor, and a circle keeps its LocusColor too.
  fig.Lines[2].LocusColor = 5;
  fig.Lines[2].LineKind = 1;
  ClearObject(fig, {KindLine, 2});
  EXPECT_EQ(fig.Lines[2].LocusColor, 5);
  EXPECT_EQ(fig.Lines[2].LineKind, 0);
  fig.Circles[2].LocusColor = 6;
  ClearObject(fig, {KindCircle, 2});
  EXPECT_EQ(fig.Circles[2].LocusColor, 6);
}

TEST(SetObjectName, StripsLeadingBlanksAndCutsByCharacters) {
  Figure fig;
  InitFigure(fig, 30);
  SetObjectName(fig, {KindPoint, 1}, "  P");
  EXPECT_EQ(fig.Points[1].Name.view(), "P");
  // Point names are cut to 10 characters. Line names are cut by characters and not bytes, so ten
  // kanji survive whole. Number names are cut to 40.
  SetObjectName(fig, {KindPoint, 1}, "ABCDEFGHIJKLMN");
  EXPECT_EQ(fig.Points[1].Name.view(), "ABCDEFGHIJ");
  SetObjectName(fig, {KindLine, 1}, "直線直線直線直線直線直線");
  EXPECT_EQ(fig.Lines[1].Name.view(), "直線直線直線直線直線");
  SetObjectName(fig, {KindNumber, 1}, std::string(45, 'x'));
  EXPECT_EQ(fig.Numbers[1].Name.view(), std::string(40, 'x'));
  SetObjectName(fig, {kPendingNumberMarker, 1}, "ignored");  // no such table: nothing happens
}

TEST(GetChk, OnlyRealKindsHaveAFlag) {
  Figure fig;
  InitFigure(fig, 30);
  // Markers and rows outside the table have no flag: GetChk gives 0 for them, and SetChk on a
  // marker leaves Numbers[1] as it was.
  fig.Numbers[1].chk = -1;
  EXPECT_EQ(GetChk(fig, {KindNumber, 1}), -1);
  EXPECT_EQ(GetChk(fig, {kPendingNumberMarker, 1}), 0);
  EXPECT_EQ(GetChk(fig, {kTriggerMarker, 0}), 0);
  EXPECT_EQ(GetChk(fig, {KindPoint, 31}), 0);  // beyond the table: never read
  SetChk(fig, {kPendingNumberMarker, 1}, 2);
  EXPECT_EQ(fig.Numbers[1].chk, -1);
  SetChk(fig, {KindPoint, 5000}, -1);           // beyond the table: never written
}

TEST(TakeSnapshot, CopiesLiveRowsOnly) {
  Figure fig;
  InitFigure(fig, 30);
  // With one live point, only row 1 is copied, and row 2 keeps the zero from InitFigure.
  fig.ObjCount[KindPoint] = 1;
  fig.Points[1].X = 5;
  fig.Points[2].X = 6;
  TakeSnapshot(fig);
  EXPECT_EQ(fig.PrevPoints[1].X, 5);
  EXPECT_EQ(fig.PrevPoints[2].X, 0);
}

// A count beyond the table (a damaged file) or below zero reads only rows
// that exist.
TEST(LiveRowCount, NeverPastTheTableNorBelowZero) {
  Figure fig;
  InitFigure(fig, 30);
  struct Case { int count; int live; };
  // With capacity 30 the line table has 30 usable rows, so 31 and 32767 read as 30 and -5 reads as
  // 0. Steps stop at StepRows - 1, which is 60, so 31 stays 31 there.
  for (const Case& c : {Case{0, 0}, Case{7, 7}, Case{30, 30}, Case{31, 30}, Case{32767, 30}, Case{-5, 0}}) {
    fig.ObjCount[KindLine] = static_cast<i16>(c.count);
    fig.StepCount = static_cast<i16>(c.count);
    EXPECT_EQ(LiveRowCount(fig, KindLine), c.live) << "count " << c.count;
    EXPECT_EQ(LiveStepCount(fig), std::min(c.count < 0 ? 0 : c.count, StepRows(fig) - 1)) << "count " << c.count;
  }
  EXPECT_EQ(LiveRowCount(fig, static_cast<ObjKind>(7)), 0);
}

TEST(Swaps, RecordsAndPositions) {
  Figure fig;
  InitFigure(fig, 30);
  fig.Points[1].X = 1;
  fig.Points[1].Color = 2;
  fig.Points[2].X = 3;
  // SwapPositions moves only the coordinates, so Color stays 2 at row 1. SwapPointRecords then
  // moves the whole record, Color and name "A" included, to row 2.
  SwapPositions(fig, 1, 2);
  EXPECT_EQ(fig.Points[1].X, 3);
  EXPECT_EQ(fig.Points[1].Color, 2);
  SwapPointRecords(fig, 1, 2);
  EXPECT_EQ(fig.Points[2].Color, 2);
  EXPECT_EQ(fig.Points[2].Name.view(), "A");
}

TEST(AppendObject, NewPointSkipsDefaultNamesOtherPointsCarry) {
  struct Case {
    const char* what;
    std::vector<const char*> names;  // names of the existing points 1..n
    const char* expected;            // name of the appended point n+1
  };
  // The new row n+1 takes its default name, or the first later default name that no existing point
  // carries. For example, with A, E, F, D, row 5 would be "E", which is taken, and so is "F", so
  // it gets "G". With 27 points ending in "\\", row 28's own "\\" is taken, so it gets "]".
  const Case cases[] = {
      {"default names", {"A", "B", "C"}, "D"},
      {"its name is free", {"P", "Q", "R"}, "D"},
      {"taken by a stored name", {"A", "D", "C"}, "E"},
      {"the next ones taken too", {"A", "B", "C", "O", "G", "H"}, "I"},
      {"a later default name is free only after the taken run", {"A", "E", "F", "D"}, "G"},
      {"past Z into the signs", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
                                 "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "\\"},
       "]"},
  };
  for (const Case& c : cases) {
    Figure fig;
    InitFigure(fig, 60);
    for (const char* name : c.names) {
      const i16 row = AppendObject(fig, KindPoint);
      SetObjectName(fig, {KindPoint, row}, name);
    }
    const i16 row = AppendObject(fig, KindPoint);
    EXPECT_EQ(fig.Points[row].Name.view(), c.expected) << c.what;
    // Taking it off gives the row its default name back.
    RemoveLastObject(fig, KindPoint);
    EXPECT_EQ(fig.Points[row].Name.view(), DefaultName(KindPoint, row)) << c.what;
  }

  // Row 52 is "t"; a taken "t" there goes on with row numbers.
  Figure fig;
  InitFigure(fig, 60);
  for (int i = 1; i <= 51; ++i) AppendObject(fig, KindPoint);
  SetObjectName(fig, {KindPoint, 3}, "t");
  SetObjectName(fig, {KindPoint, 4}, "53");
  EXPECT_EQ(fig.Points[AppendObject(fig, KindPoint)].Name.view(), "54");
  // Lines and circles keep their row names.
  AppendObject(fig, KindLine);
  SetObjectName(fig, {KindLine, 1}, "2");
  EXPECT_EQ(fig.Lines[AppendObject(fig, KindLine)].Name.view(), "2");
}

TEST(Capacity, TablesGrowOnDemandUpToTheSixteenBitLimit) {
  Figure fig;
  InitFigure(fig, 30);
  // Capacity 30 still allows 60 appends, and the grown rows of both Points and PrevPoints get
  // default names.
  for (int i = 0; i < 60; ++i) ASSERT_NE(AppendObject(fig, KindPoint), 0);
  EXPECT_EQ(fig.ObjCount[KindPoint], 60);
  EXPECT_GE(TableRows(fig, KindPoint), 61);
  EXPECT_EQ(fig.Points[60].Name.view(), "60");
  EXPECT_EQ(fig.PrevPoints[60].Name.view(), "60");

  // Setting the count to kMaxRows makes the line table full without appending that many rows. The
  // append must then return row 0, fill the error text and leave the count unchanged.
  fig.ObjCount[KindLine] = kMaxRows;
  std::string error;
  EXPECT_EQ(AppendObject(fig, KindLine, &error), 0);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(fig.ObjCount[KindLine], kMaxRows);

  // A step whose outputs do not fit is refused whole.
  const i16 steps = fig.StepCount;
  const i16 points = fig.ObjCount[KindPoint];
  auto appended = AppendStep(fig, "L1", {{KindPoint, 1}, {KindPoint, 2}}, {KindLine}, &error);
  EXPECT_EQ(appended.step, 0);
  EXPECT_EQ(fig.StepCount, steps);
  EXPECT_EQ(fig.ObjCount[KindPoint], points);
}

TEST(Capacity, StepsGrowBeyondTwiceTheCapacity) {
  Figure fig;
  InitFigure(fig, 30);
  // Step rows start at 61 for capacity 30, so 70 steps need growth. The first output of each PNEW
  // step is the next point row, so step 70 makes point 70.
  for (int i = 0; i < 70; ++i) ASSERT_NE(AppendStep(fig, "PNEW", {}, {KindPoint}).step, 0);
  EXPECT_EQ(fig.StepCount, 70);
  EXPECT_EQ(fig.Steps[70].Out[1], (ObjRef{KindPoint, 70}));
  // Setting StepCount to the limit makes the next step refused, with the message the editor shows
  // for a full step table.
  fig.StepCount = kMaxRows;
  std::string error;
  EXPECT_EQ(AppendStep(fig, "PNEW", {}, {KindPoint}, &error).step, 0);
  EXPECT_EQ(error, StepTableFullMessage());
}

}  // namespace
}  // namespace vt
