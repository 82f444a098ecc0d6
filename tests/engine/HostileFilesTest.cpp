// Hand-made figure files that once froze the program or changed the figure
// quietly (tests/data/hostile-*.qx4): each loads, recomputes and drags in
// one pass, its cycles stay missing with their values, the check names the
// fault, and nothing that is not finite reaches a table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "deform/Drag.h"
#include "engine/DependencyCheck.h"
#include "engine/EvaluationPlan.h"
#include "engine/Recompute.h"
#include "io/FigureReader.h"
#include "io/FigureWriter.h"
#include "numbers/Labels.h"
#include "support/RecordingNotifier.h"

namespace vt::test {
namespace {

Figure LoadHostile(const std::string& name) {
  std::ifstream in(std::filesystem::path(VT_TEST_DATA_DIR) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  FigureReadResult read = ReadFigureBytes(bytes.str(), 30);
  EXPECT_TRUE(read.ok) << name << ": " << read.error;
  BuildLabels(read.figure);
  return std::move(read.figure);
}

bool Exists(const Figure& fig, ObjRef ref) { return GetChk(fig, ref) != 0; }

bool AllStoredValuesFinite(const Figure& fig) {
  for (int i = 1; i <= fig.ObjCount[KindNumber]; ++i)
    if (!std::isfinite(fig.Numbers[i].Value)) return false;
  for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i) {
    const PointObj& p = fig.Points[i];
    if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Param)) return false;
  }
  for (int i = 1; i <= fig.ObjCount[KindLine]; ++i) {
    const LineObj& l = fig.Lines[i];
    for (double v : {l.X1, l.Y1, l.X2, l.Y2, l.DX, l.DY})
      if (!std::isfinite(v)) return false;
  }
  for (int i = 1; i <= fig.ObjCount[KindCircle]; ++i) {
    const CircleObj& c = fig.Circles[i];
    if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.R)) return false;
  }
  return true;
}

std::string AllProblems(const Figure& fig) {
  std::string text;
  for (const FigureProblem& problem : CheckFigureAndDependencies(fig)) text += problem.text + "\n";
  return text;
}

constexpr ObjRef N(int i) { return {KindNumber, static_cast<i16>(i)}; }
constexpr ObjRef P(int i) { return {KindPoint, static_cast<i16>(i)}; }
constexpr ObjRef L(int i) { return {KindLine, static_cast<i16>(i)}; }

TEST(HostileFiles, CyclesAreMissingAndNamed) {
  struct Case {
    const char* file;
    std::vector<ObjRef> missing, present;
    const char* problem;  // what the check says
  };
  const Case cases[] = {
      {"hostile-cycle.qx4", {P(2), P(3), P(4)}, {P(1)}, "依存の循環: 手順 2 (PO-1)、手順 3 (PO+)、手順 4 (PT3)"},
      {"hostile-own-output.qx4", {P(2)}, {P(1)}, "入力 2 の点 2 は自分の出力です"},
      {"hostile-calc-cycle.qx4", {N(2), N(3), P(2)}, {N(1), P(1)}, "依存の循環: 手順 1 (CALC)、手順 2 (CALC)"},
      {"hostile-self-binding.qx4", {P(2), L(1)}, {P(1)}, "点 2 (B): 自分自身に束縛されています"},
      {"hostile-binding-cycle.qx4", {P(1), P(2), L(1)}, {P(3)}, "束縛の循環: 点 1 (A)、点 2 (B)"},
      {"hostile-bound-to-own-line.qx4", {P(2), L(1)}, {P(1)}, "依存の循環: 手順 3 (L1)、点 2 (B) の束縛"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Figure fig = LoadHostile(c.file);
    const Figure asRead = fig;
    RecordingNotifier notify;
    FullRecompute(fig, notify);
    EXPECT_NE(AllProblems(fig).find(c.problem), std::string::npos) << AllProblems(fig);
    // A drag of every draggable point ends, and the cycle stays missing.
    for (int p = 1; p <= fig.ObjCount[KindPoint]; ++p) {
      if (fig.Points[p].Independent == 0 || fig.Points[p].chk == 0) continue;
      DeformState state;
      state.FirstStepPending = true;
      state.MovingPoint = static_cast<i16>(p);
      for (int move = 0; move < 3; ++move) DragPoint(fig, state, notify, 2.0 + move, -1.0 - move);
    }
    FullRecompute(fig, notify);
    for (ObjRef ref : c.missing) {
      EXPECT_FALSE(Exists(fig, ref)) << ref.Kind << "/" << ref.Index;
      if (ref.Kind == KindPoint) {
        EXPECT_EQ(fig.Points[ref.Index].X, asRead.Points[ref.Index].X) << "kept: point " << ref.Index;
        EXPECT_EQ(fig.Points[ref.Index].Y, asRead.Points[ref.Index].Y) << "kept: point " << ref.Index;
      }
      if (ref.Kind == KindNumber) EXPECT_EQ(fig.Numbers[ref.Index].Value, asRead.Numbers[ref.Index].Value);
    }
    for (ObjRef ref : c.present) EXPECT_TRUE(Exists(fig, ref)) << ref.Kind << "/" << ref.Index;
    EXPECT_TRUE(AllStoredValuesFinite(fig));
  }
}

// Point s = point s+1 + point 1 and the last = 2 * point 1: every step reads
// a later row, yet one pass places every point, and so does every drag step.
TEST(HostileFiles, ReversedChainIsPlacedInOnePass) {
  Figure fig = LoadHostile("hostile-reversed-chain.qx4");
  RecordingNotifier notify;
  FullRecompute(fig, notify);
  EXPECT_EQ(fig.PassCount, 1);
  const int n = fig.ObjCount[KindPoint];
  ASSERT_EQ(n, 200);
  DeformState state;
  state.FirstStepPending = true;
  state.MovingPoint = 1;
  DragPoint(fig, state, notify, 3, -2);
  DragPoint(fig, state, notify, 0.25, 0.5);
  for (int s = 2; s <= n; ++s) {
    ASSERT_NE(fig.Points[s].chk, 0) << s;
    EXPECT_DOUBLE_EQ(fig.Points[s].X, 0.25 * (n - s + 2)) << s;
    EXPECT_DOUBLE_EQ(fig.Points[s].Y, 0.5 * (n - s + 2)) << s;
  }
  EXPECT_NE(AllProblems(fig).find("後の手順"), std::string::npos);
}

// A step that reads what a later step makes is evaluated in dependency
// order: the check only remarks on it. Where the reading runs in a cycle the
// engine cannot evaluate it, and that is an error.
TEST(HostileFiles, ForwardReferencesAreErrorsOnlyInACycle) {
  struct Case {
    const char* file;
    int errors;
    const char* error;  // the text of the first error, when there is one
    bool forwardSlots;  // whether a step's slot names an object a later step makes
  };
  const Case cases[] = {
      {"hostile-reversed-chain.qx4", 0, "", true},
      {"forward-label-chain.qx4", 0, "", true},
      {"hostile-cycle.qx4", 1, "依存の循環", true},
      {"hostile-calc-cycle.qx4", 1, "依存の循環", false},  // read through formulas, not slots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Figure fig = LoadHostile(c.file);
    RecordingNotifier notify;
    FullRecompute(fig, notify);
    int errors = 0, forwardNotes = 0;
    std::string firstError;
    for (const FigureProblem& problem : CheckFigureAndDependencies(fig)) {
      const bool forward = problem.text.find("後の手順") != std::string::npos;
      if (problem.error && firstError.empty()) firstError = problem.text;
      errors += problem.error;
      EXPECT_FALSE(forward && problem.error) << problem.text;
      forwardNotes += forward && !problem.error;
    }
    EXPECT_EQ(errors, c.errors);
    EXPECT_NE(firstError.find(c.error), std::string::npos) << firstError;
    EXPECT_EQ(forwardNotes > 0, c.forwardSlots);
  }
}

// What `veltragon-cli recompute` does to a file (read, labels, whole
// evaluation, labels, write), done to the file it wrote, writes the same
// bytes: the labels and the values reach their fixed point in one round,
// also where labels read the names of later rows or run in a cycle.
TEST(HostileFiles, RecomputingTwiceWritesTheSameBytes) {
  auto recomputed = [](const std::string& bytes) {
    FigureReadResult read = ReadFigureBytes(bytes, 30);
    EXPECT_TRUE(read.ok) << read.error;
    BuildLabels(read.figure);
    RecordingNotifier notify;
    FullRecompute(read.figure, notify);
    BuildLabels(read.figure);
    const FigureWriteResult written = WriteFigureBytes(read.figure);
    EXPECT_TRUE(written.ok) << written.error;
    return written.bytes;
  };
  for (const auto& entry : std::filesystem::directory_iterator(VT_TEST_DATA_DIR)) {
    if (entry.path().extension() != ".qx4") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string once = recomputed(bytes.str());
    EXPECT_EQ(recomputed(once), once);
  }
  Figure chain = LoadHostile("forward-label-chain.qx4");
  EXPECT_EQ(ObjectName(chain, N(1)), "SIN(SIN(SIN(SIN(SIN(SIN(x))))))");
  EXPECT_EQ(ObjectName(chain, N(5)), "SIN(SIN(x))");
}

// A line from (-1e200, 0) to (1e200, 0) has the direction (1, 0); a line
// between points whose difference is beyond the largest double still has
// one; a point bound to the first stays on it while dragged.
TEST(HostileFiles, HugeCoordinatesKeepTheirDirections) {
  Figure fig = LoadHostile("hostile-huge-coordinates.qx4");
  RecordingNotifier notify;
  FullRecompute(fig, notify);
  EXPECT_EQ(AllProblems(fig), "");
  ASSERT_TRUE(Exists(fig, L(1)));
  EXPECT_EQ(fig.Lines[1].DX, 1);
  EXPECT_EQ(fig.Lines[1].DY, 0);
  ASSERT_TRUE(Exists(fig, L(2)));
  EXPECT_NEAR(std::hypot(fig.Lines[2].DX, fig.Lines[2].DY), 1, 1e-15);
  EXPECT_NEAR(fig.Lines[2].DY / fig.Lines[2].DX, 1 / 1.7, 1e-15);
  EXPECT_DOUBLE_EQ(fig.Numbers[1].Value, 2e200);
  ASSERT_TRUE(Exists(fig, P(3)));
  EXPECT_EQ(fig.Points[3].X, 0);

  DeformState state;
  state.FirstStepPending = true;
  state.MovingPoint = 3;
  DragPoint(fig, state, notify, 5e199, 3);
  EXPECT_TRUE(Exists(fig, P(3)));
  EXPECT_DOUBLE_EQ(fig.Points[3].X, 5e199);
  EXPECT_DOUBLE_EQ(fig.Points[3].Param, 1.5e200);
  EXPECT_TRUE(AllStoredValuesFinite(fig));
}


// Steps 4 and 5 both write line 2: whichever point a drag moves, the later
// step has the last word, as when the whole figure is evaluated.
TEST(HostileFiles, StepsWritingOneObjectKeepTheirOrderInADrag) {
  Figure fig = LoadHostile("hostile-output-made-twice.qx4");
  RecordingNotifier notify;
  FullRecompute(fig, notify);
  for (i16 moving : {i16{1}, i16{3}}) {
    DeformState state;
    state.FirstStepPending = true;
    state.MovingPoint = moving;
    DragPoint(fig, state, notify, 4, 5);
    DragPoint(fig, state, notify, -3, 2);
    const PointObj &b = fig.Points[2], &c = fig.Points[3];
    EXPECT_EQ(fig.Lines[2].X1, b.X) << "moving point " << moving;
    EXPECT_EQ(fig.Lines[2].X2, c.X) << "moving point " << moving;
    EXPECT_EQ(fig.Lines[2].Y2, c.Y) << "moving point " << moving;
  }
}

}  // namespace
}  // namespace vt::test
