/*
 * Tests FormatNumber and BuildLabels, which renames the outputs of measuring steps from the step
 * code and the names or values of its inputs. The fixture builds default-named points, lines and
 * circles through AppendStep. Each test appends measuring or CALC steps, calls BuildLabels and
 * reads the names back with ObjectName. Labels are built in step order, cut to the output's name
 * field, and settle in one rebuild even for chains and cycles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/FigureEdit.h"
#include "numbers/Labels.h"

namespace vt {
namespace {

TEST(FormatNumber, CutsOrPadsTheDecimals) {
  struct Case {
    const char* text;
    int keta;
    const char* expected;
  };
  // Decimals after the first point are cut without rounding, as -0.999 gives -0.99, and short ones
  // are padded with blanks to the width. Text with an exponent or with no point stays as it is,
  // and 0 or fewer decimals keeps just the point.
  const Case cases[] = {
      {"3.14159", 2, "3.14"},    {"2.5", 2, "2.5 "},         {"-0.999", 2, "-0.99"},
      {"7", 2, "7"},             {"1.5E-07", 2, "1.5E-07"},  {"3.7", 0, "3."},
      {"0.5", 4, "0.5   "},      {"-12.3456", 3, "-12.345"}, {"1.2.3", 3, "1.2  "},  // decimals end at a second point
      {".5", 1, ".5"},           {"3.7", -1, "3."},          {"", 2, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.text, c.keta), c.expected) << c.text << " with " << c.keta;
}

class LabelsTest : public ::testing::Test {
 protected:
  // Points A, B, C; lines 1 and 2; circles 1..3; all named by default.
  void SetUp() override {
    InitFigure(fig, 30);
    for (int i = 0; i < 3; ++i) pts[i] = AppendStep(fig, "PNEW", {}, {KindPoint}).Out[1];
    line1 = AppendStep(fig, "L2", {}, {KindLine}).Out[1];
    line2 = AppendStep(fig, "L2", {}, {KindLine}).Out[1];
    // Only the last of the three circles is kept, circle 3, which is the one the expected labels
    // name.
    for (int i = 0; i < 3; ++i) circle = AppendStep(fig, "C2", {}, {KindCircle}).Out[1];
  }

  // Each call appends one step with one output of the given kind and returns that output, Out[1].
  ObjRef Measure(std::string_view code, std::initializer_list<ObjRef> inputs, ObjKind output = KindNumber) {
    return AppendStep(fig, code, inputs, {output}).Out[1];
  }

  // The number row is appended with AppendObject and not by a step, so BuildLabels has no code to
  // relabel it and its name and value stay.
  ObjRef NamedNumber(std::string_view name, double value) {
    const ObjRef n{KindNumber, AppendObject(fig, KindNumber)};
    SetObjectName(fig, n, name);
    fig.Numbers[n.Index].Value = value;
    return n;
  }

  ObjRef Calc(std::string_view formula) {
    const ObjRef out = AppendStep(fig, "CALC", {}, {KindNumber}).Out[1];
    fig.Numbers[out.Index].Formula = formula;
    return out;
  }

  Figure fig;
  ObjRef pts[3];
  ObjRef line1, line2, circle;
};

TEST_F(LabelsTest, EachLabelledCodeNamesItsOutput) {
  const ObjRef A = pts[0], B = pts[1], C = pts[2];
  const ObjRef angle = NamedNumber("∠ABC", 30);
  const ObjRef unnamed = NamedNumber("", 30);
  struct Case {
    ObjRef out;
    const char* label;
  };
  // All the steps exist before the one BuildLabels call. Two-point codes join the point names, and
  // angle codes add ∠ in input order, so C, B, A gives ∠CBA. Area codes add Δ. Codes on lines and
  // circles write 直線k or 円k inside 距離(…) or 角度(…). Trigonometric codes wrap their input's name,
  // which may be empty.
  const Case cases[] = {
      {Measure("L1", {A, B}, KindLine), "AB"},
      {Measure("ND2P", {A, B}), "AB"},
      {Measure("NA3P", {A, B, C}), "∠ABC"},
      {Measure("NA3+", {C, B, A}), "∠CBA"},
      {Measure("NA3M", {A, B, C}), "∠ABC"},
      {Measure("NA3*", {A, B, C}), "∠ABC"},
      {Measure("NAR3", {A, B, C}), "ΔABC"},
      {Measure("NAR+", {A, B, C}), "ΔABC"},
      {Measure("ND2L", {line1, line2}), "距離(直線1, 直線2)"},
      {Measure("NDLC", {line1, circle}), "距離(直線1, 円3)"},
      {Measure("ND2C", {circle, circle}), "距離(円3, 円3)"},
      {Measure("NDPC", {A, circle}), "距離(A, 円3)"},
      {Measure("NDPL", {A, line1}), "距離(A, 直線1)"},
      {Measure("NA2L", {line1, line2}), "角度(直線1, 直線2)"},
      {Measure("NLC", {circle}), "円3の円周"},
      {Measure("NRC", {circle}), "円3の半径"},
      {Measure("NSIN", {angle}), "SIN(∠ABC)"},
      {Measure("NCOS", {angle}), "COS(∠ABC)"},
      {Measure("NTAN", {angle}), "TAN(∠ABC)"},
      {Measure("NSIN", {unnamed}), "SIN()"},
      {Measure("L1  ", {B, C}, KindLine), "BC"},  // trailing blanks of a code do not matter
  };
  BuildLabels(fig);
  for (const Case& c : cases) EXPECT_EQ(ObjectName(fig, c.out), c.label);
}

TEST_F(LabelsTest, OtherCodesKeepTheirNames) {
  // PC1 and L3 are not labelled codes, so the foot keeps the name it was given and the
  // perpendicular keeps its row number.
  const ObjRef foot = Measure("PC1", {line1, line2}, KindPoint);
  const ObjRef perpendicular = Measure("L3", {line1, pts[0]}, KindLine);
  SetObjectName(fig, foot, "H");
  BuildLabels(fig);
  EXPECT_EQ(ObjectName(fig, foot), "H");
  EXPECT_EQ(ObjectName(fig, perpendicular), std::to_string(perpendicular.Index));
}

TEST_F(LabelsTest, LabelsFollowRenamedInputsAndReplaceHandGivenNames) {
  const ObjRef distance = Measure("ND2P", {pts[0], pts[1]});
  BuildLabels(fig);
  EXPECT_EQ(ObjectName(fig, distance), "AB");
  // The rebuild reads the input's new name and replaces the output's hand-given name, giving "AP".
  SetObjectName(fig, pts[1], "P");
  SetObjectName(fig, distance, "my distance");
  BuildLabels(fig);
  EXPECT_EQ(ObjectName(fig, distance), "AP");
}

TEST_F(LabelsTest, LabelsAreBuiltInStepOrder) {
  // The sine is labelled after its angle, so it sees the angle's new name.
  const ObjRef angle = Measure("NA3P", {pts[0], pts[1], pts[2]});
  const ObjRef sine = Measure("NSIN", {angle});
  BuildLabels(fig);
  EXPECT_EQ(ObjectName(fig, sine), "SIN(∠ABC)");
}

TEST_F(LabelsTest, ExpressionsShowNamesOrFullValues) {
  // These take number rows 1 to 5 in order, so the formulas below can refer to them. Unnamed rows
  // show their values in full, with the zero before the point.
  NamedNumber("AB", 3);
  NamedNumber("CD", 4);
  NamedNumber("", 2);
  NamedNumber("", 1.0 / 3.0);
  NamedNumber("", -0.5);
  struct Case {
    const char* formula;
    const char* label;
  };
  const Case cases[] = {
      {"N1+N2*N3", "AB+CD*2"},
      {"N4", "0.333333333333333"},  // all the digits, not shortened to the decimals setting
      {"N1^N5-N4/N2", "AB^-0.5-0.333333333333333/CD"},
      {"N9", "0"},                  // a row nobody uses yet
      {"N99999+N1", "0+AB"},        // beyond every table: read as nothing, never outside it
  };
  // Each case appends a new CALC output and rebuilds, so the earlier outputs stay in the figure
  // while later cases run.
  for (const Case& c : cases) {
    const ObjRef out = Calc(c.formula);
    BuildLabels(fig);
    EXPECT_EQ(ObjectName(fig, out), c.label) << c.formula;
  }
}

TEST_F(LabelsTest, LongLabelsAreCutToTheirField) {
  // Each point name has 8 characters. The line label "AB" is cut to a line's 10 characters, while
  // a number label keeps all 16.
  SetObjectName(fig, pts[0], "ABCDEFGH");
  SetObjectName(fig, pts[1], "IJKLMNOP");
  const ObjRef line = Measure("L1", {pts[0], pts[1]}, KindLine);
  const ObjRef distance = Measure("ND2P", {pts[0], pts[1]});
  SetObjectName(fig, circle, "円円円円円円円円円円");
  const ObjRef between = Measure("ND2C", {circle, circle});
  BuildLabels(fig);
  EXPECT_EQ(ObjectName(fig, line), "ABCDEFGHIJ");
  EXPECT_EQ(ObjectName(fig, distance), "ABCDEFGHIJKLMNOP");
  // 距離(円 + 10 + , 円 + 10 + ) is 30 characters; counted in characters, not bytes.
  EXPECT_EQ(ObjectName(fig, between), "距離(円円円円円円円円円円円, 円円円円円円円円円円円)");

  // "x…x+y…y" would be 25 + 1 + 25 = 51 characters. The 40 characters a number name holds keep 25
  // x, the plus sign and 14 y.
  const ObjRef x = NamedNumber(std::string(25, 'x'), 1);
  const ObjRef y = NamedNumber(std::string(25, 'y'), 2);
  std::string formula = "N";
  formula += std::to_string(x.Index);
  formula += "+N";
  formula += std::to_string(y.Index);
  const ObjRef sum = Calc(formula);
  BuildLabels(fig);
  EXPECT_EQ(ObjectName(fig, sum), std::string(25, 'x') + "+" + std::string(14, 'y'));
}

TEST_F(LabelsTest, StepsWithoutAnOutputLeaveRowZeroAlone) {
  // These steps have no output, so Out[1] is row 0. The rebuild must not write a label into row 0
  // of either table.
  AppendStep(fig, "ND2P", {pts[0], pts[1]}, {});
  AppendStep(fig, "L1", {pts[0], pts[1]}, {});
  BuildLabels(fig);
  EXPECT_TRUE(fig.Numbers[0].Name.empty());
  EXPECT_TRUE(fig.Lines[0].Name.empty());
}

// Labels that read the names of later rows are built after them: one
// rebuild gives the names every further rebuild gives. A cycle of labels
// reads the names that come out of it as empty, so its names stay too.
TEST_F(LabelsTest, OneRebuildReachesTheFixedPoint) {
  // Each of the six NSIN steps is rewired to read the output of the next step, and the last one
  // reads x. Every label therefore needs the label of a later step, yet one rebuild must give six
  // nested SINs. first is the step of chain[0], five steps before the last.
  const ObjRef x = NamedNumber("x", 0.5);
  std::vector<ObjRef> chain;
  for (int i = 0; i < 6; ++i) chain.push_back(Measure("NSIN", {}));
  const int first = fig.StepCount - 5;
  for (int i = 0; i < 6; ++i) fig.Steps[first + i].In[1] = i < 5 ? chain[static_cast<std::size_t>(i) + 1] : x;
  const ObjRef loopA = Measure("NCOS", {});
  const ObjRef loopB = Measure("NCOS", {loopA});
  // The step before the last is loopA's, so loopA now reads loopB and the two COS steps form a
  // cycle, each showing the other's name as empty.
  fig.Steps[fig.StepCount - 1].In[1] = loopB;
  const ObjRef fromLoop = Measure("NTAN", {loopB});
  const ObjRef sum = Calc("N" + std::to_string(chain[0].Index) + "+N" + std::to_string(loopA.Index));
  // loopA comes out of the cycle with an empty name, so the sum shows its value 0.25 in its place.
  fig.Numbers[loopA.Index].Value = 0.25;

  BuildLabels(fig);
  const std::vector<std::pair<ObjRef, std::string>> expected = {
      {chain[0], "SIN(SIN(SIN(SIN(SIN(SIN(x))))))"},
      {chain[4], "SIN(SIN(x))"},
      {loopA, "COS()"},
      {loopB, "COS()"},
      {fromLoop, "TAN()"},
      {sum, "SIN(SIN(SIN(SIN(SIN(SIN(x))))))+0.25"},
  };
  // The second round checks the same names after another rebuild, which shows that the first
  // rebuild already reached the fixed point.
  for (int round = 1; round <= 2; ++round) {
    for (const auto& [ref, name] : expected) EXPECT_EQ(ObjectName(fig, ref), name) << "rebuild " << round;
    BuildLabels(fig);
  }
}

TEST(ObjectName, ReadsEveryKindAndNothingElse) {
  Figure fig;
  InitFigure(fig, 30);
  // Trailing blanks in a stored name are not returned. Points, lines and circles give their
  // default names, and markers and rows outside a table give an empty string.
  SetObjectName(fig, {KindNumber, 2}, "r   ");
  EXPECT_EQ(ObjectName(fig, {KindNumber, 2}), "r");
  EXPECT_EQ(ObjectName(fig, {KindPoint, 27}), "[");
  EXPECT_EQ(ObjectName(fig, {KindLine, 5}), "5");
  EXPECT_EQ(ObjectName(fig, {KindCircle, 12}), "12");
  EXPECT_EQ(ObjectName(fig, {kPendingNumberMarker, 2}), "");
  EXPECT_EQ(ObjectName(fig, {kTriggerMarker, 0}), "");
  EXPECT_EQ(ObjectName(fig, {KindPoint, 31}), "");  // beyond the table
  EXPECT_EQ(ObjectName(fig, {KindPoint, -1}), "");
}

}  // namespace
}  // namespace vt
