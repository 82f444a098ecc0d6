// The evaluation over the dependency order: the same figures as before for
// figures in their own order, the same figures for any order of rows, drag
// updates of the dependency closure only, and the one existence rule.
#include "engine/EvaluationPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

#include "BenchFigure.h"
#include "deform/Drag.h"
#include "engine/CodeLayout.h"
#include "engine/DependencyCheck.h"
#include "engine/RandomFigure.h"
#include "io/FigureReader.h"
#include "io/FigureWriter.h"
#include "numbers/Labels.h"
#include "support/FigureBuilder.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string SavedBytes(Figure& fig) {
  BuildLabels(fig);
  return WriteFigureBytes(fig).bytes;
}

const fs::path kExamples = fs::path(VT_TEST_DATA_DIR).parent_path().parent_path() / "examples";

// The shipped examples were written by the sweeping engine this one
// replaces: reading one and recomputing it, or building the benchmark
// figure afresh, must give the same file to the last digit and mark.
TEST(ExampleFigures, RecomputeToTheSameFile) {
  for (const char* name : {"triangle-centres.qx4", "bench-5-units.qx4", "bench-50-units.qx4"}) {
    const std::string original = FileBytes(kExamples / name);
    ASSERT_FALSE(original.empty()) << name;
    FigureReadResult read = ReadFigureBytes(original, 500);
    ASSERT_TRUE(read.ok) << name << ": " << read.error;
    BuildLabels(read.figure);
    RecordingNotifier quiet;
    FullRecompute(read.figure, quiet);
    EXPECT_EQ(SavedBytes(read.figure), original) << name;
  }
  for (int units : {5, 50}) {
    Figure fig;
    BuildBenchFigure(fig, units);
    EXPECT_EQ(SavedBytes(fig), FileBytes(kExamples / ("bench-" + std::to_string(units) + "-units.qx4"))) << units;
  }
}

// The examples the program wrote hold no forward reference and nothing
// else the check would report.
TEST(ExampleFigures, CheckFindsNothing) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".qx4") continue;
    ++files;
    FigureReadResult read = ReadFigureBytes(FileBytes(entry.path()), 500);
    ASSERT_TRUE(read.ok) << entry.path() << ": " << read.error;
    BuildLabels(read.figure);
    RecordingNotifier quiet;
    FullRecompute(read.figure, quiet);
    for (const FigureProblem& problem : CheckFigureAndDependencies(read.figure))
      ADD_FAILURE() << entry.path().filename() << ": " << problem.text;
  }
  EXPECT_GT(files, 0);
}

// Positions, values and existence of every object, and the solution order.
void ExpectSameFigure(const Figure& a, const Figure& b, const std::string& what) {
  ASSERT_EQ(a.ObjCount, b.ObjCount) << what;
  for (int i = 1; i <= a.ObjCount[KindNumber]; ++i) {
    EXPECT_EQ(a.Numbers[i].chk != 0, b.Numbers[i].chk != 0) << what << " number " << i;
    EXPECT_EQ(a.Numbers[i].Value, b.Numbers[i].Value) << what << " number " << i;
  }
  for (int i = 1; i <= a.ObjCount[KindPoint]; ++i) {
    const PointObj &p = a.Points[i], &q = b.Points[i];
    EXPECT_EQ(p.chk != 0, q.chk != 0) << what << " point " << i;
    EXPECT_TRUE(p.X == q.X && p.Y == q.Y && p.Param == q.Param) << what << " point " << i;
  }
  for (int i = 1; i <= a.ObjCount[KindLine]; ++i) {
    const LineObj &l = a.Lines[i], &m = b.Lines[i];
    EXPECT_EQ(l.chk != 0, m.chk != 0) << what << " line " << i;
    EXPECT_TRUE(l.X1 == m.X1 && l.Y1 == m.Y1 && l.X2 == m.X2 && l.Y2 == m.Y2 && l.DX == m.DX && l.DY == m.DY)
        << what << " line " << i;
  }
  for (int i = 1; i <= a.ObjCount[KindCircle]; ++i) {
    const CircleObj &c = a.Circles[i], &d = b.Circles[i];
    EXPECT_EQ(c.chk != 0, d.chk != 0) << what << " circle " << i;
    EXPECT_TRUE(c.X == d.X && c.Y == d.Y && c.R == d.R) << what << " circle " << i;
  }
}

// The same construction with its step rows shuffled, so that many steps
// read objects of later rows: one pass still gives every object its place.
TEST(EvaluationOrder, ShuffledStepRowsGiveTheSameFigure) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Figure natural;
    BuildBenchFigure(natural, 4);
    Figure shuffled = natural;
    std::vector<int> rows(static_cast<std::size_t>(natural.StepCount));
    std::iota(rows.begin(), rows.end(), 1);
    std::shuffle(rows.begin(), rows.end(), std::mt19937(seed));
    for (int s = 1; s <= natural.StepCount; ++s) shuffled.Steps[s] = natural.Steps[rows[static_cast<std::size_t>(s - 1)]];
    // Nothing left from the first evaluation: every computed object starts missing at the origin.
    for (int s = 1; s <= natural.StepCount; ++s)
      for (int i = 1; i <= kSlots; ++i) {
        const ObjRef out = natural.Steps[s].Out[i];
        if (out.Kind == KindLine) shuffled.Lines[out.Index] = LineObj{};
        if (out.Kind == KindCircle) shuffled.Circles[out.Index] = CircleObj{};
        if (out.Kind == KindPoint && natural.Points[out.Index].Independent == 0)
          shuffled.Points[out.Index].X = shuffled.Points[out.Index].Y = shuffled.Points[out.Index].chk = 0;
      }
    RecordingNotifier quiet;
    FullRecompute(shuffled, quiet);
    EXPECT_EQ(shuffled.PassCount, 1);
    EXPECT_TRUE(CurrentPlan(shuffled).cycles.empty());
    ExpectSameFigure(natural, shuffled, "seed " + std::to_string(seed));
  }
}

// Two triangles with nothing in common: dragging a vertex of the first
// evaluates only the first; a row of the second is not even looked at.
TEST(DragClosure, HoldsOnlyWhatDependsOnTheMovedPoints) {
  FigureBuilder b;
  const ObjRef a1 = b.Free(0, 0), b1 = b.Free(4, 0), c1 = b.Free(0, 3);
  const ObjRef o1 = b.Make("P1", {a1, b1, c1}, KindPoint);
  const ObjRef k1 = b.Make("C3", {a1, b1, c1}, KindCircle);
  const ObjRef a2 = b.Free(10, 0), b2 = b.Free(14, 0), c2 = b.Free(10, 3);
  const ObjRef o2 = b.Make("P1", {a2, b2, c2}, KindPoint);
  const ObjRef side = b.Make("L1", {a2, o1}, KindLine);  // the one link between them
  b.Recompute();

  const DependencyClosure closure = ClosureOf(b.fig, std::vector<ObjRef>{b1, {}});
  for (ObjRef moving : {b1, o1, k1, side}) EXPECT_TRUE(closure.Moves(moving)) << moving.Kind << "/" << moving.Index;
  for (ObjRef still : {a1, c1, a2, b2, c2, o2}) EXPECT_FALSE(closure.Moves(still)) << still.Kind << "/" << still.Index;
  EXPECT_EQ(closure.nodes.size(), 4u);  // b1's own step, O1, the circle, the side

  const ObjRef moved[] = {b1, {}};
  PropagateChanges(b.fig, moved, b.notify);
  ASSERT_NE(CurrentDragClosure(b.fig), nullptr);
  b.fig.Points[o2.Index].X = 99;  // not evaluated in this drag, so it stays
  b.fig.Points[b1.Index].X = 6;
  RecomputeAll(b.fig, b.notify);
  EXPECT_DOUBLE_EQ(b.P(o1).X, 3);
  EXPECT_EQ(b.P(o2).X, 99);
  b.Recompute();  // the full recompute evaluates everything again
  EXPECT_EQ(CurrentDragClosure(b.fig), nullptr);
  EXPECT_DOUBLE_EQ(b.P(o2).X, 12);
}

// Random drags of random figures and of the benchmark figure: after every
// step the plan-driven update leaves the tables exactly as an evaluation of
// the whole figure does.
TEST(DragClosure, UpdatesMatchAWholeEvaluation) {
  std::vector<Figure> figures;
  for (unsigned seed = 1; seed <= 12; ++seed) figures.push_back(RandomFigureMaker(seed).Make(40));
  figures.emplace_back();
  BuildBenchFigure(figures.back(), 3);
  RandomFigureMaker dice(99);
  RecordingNotifier notify;
  for (std::size_t f = 0; f < figures.size(); ++f) {
    Figure& fig = figures[f];
    FullRecompute(fig, notify);
    std::vector<i16> draggable;
    for (int p = 1; p <= fig.ObjCount[KindPoint]; ++p)
      if (fig.Points[p].Independent != 0) draggable.push_back(static_cast<i16>(p));
    for (int drag = 0; drag < 4; ++drag) {
      DeformState state;
      state.FirstStepPending = true;
      state.MovingPoint = draggable[static_cast<std::size_t>(dice.Int(0, static_cast<int>(draggable.size()) - 1))];
      DragPoint(fig, state, notify, dice.Uniform(-12, 12), dice.Uniform(-12, 12));
      for (int move = 0; move < 5; ++move) {
        Figure whole = fig;  // a copy has no plan: it evaluates everything
        DeformState wholeState = state;
        const double x = dice.Uniform(-12, 12), y = dice.Uniform(-12, 12);
        DragPoint(fig, state, notify, x, y);
        DragPoint(whole, wholeState, notify, x, y);
        ExpectSameFigure(whole, fig, "figure " + std::to_string(f) + " drag " + std::to_string(drag));
        for (int s = 1; s <= fig.StepCount; ++s) ASSERT_EQ(fig.Steps[s].Swap, whole.Steps[s].Swap) << "step " << s;
      }
      FullRecompute(fig, notify);
    }
  }
}

// The plan keeps where each step's rows lie in the tables. Tables that have
// moved since (the same rows swapped in from new memory) are read and
// written in their new place, not in the memory they left, which here stays
// allocated so that writes still going there would pass unseen.
TEST(DragClosure, UpdatesFollowTablesThatHaveMoved) {
  RecordingNotifier notify;
  Figure fig;
  BuildBenchFigure(fig, 3);
  DeformState state;
  state.FirstStepPending = true;
  state.MovingPoint = 1;
  DragPoint(fig, state, notify, -2, -1);
  std::vector<NumberObj> numbers = fig.Numbers;
  std::vector<PointObj> points = fig.Points;
  std::vector<LineObj> lines = fig.Lines;
  std::vector<CircleObj> circles = fig.Circles;
  fig.Numbers.swap(numbers);
  fig.Points.swap(points);
  fig.Lines.swap(lines);
  fig.Circles.swap(circles);
  Figure whole = fig;  // no plan: it evaluates everything
  DeformState wholeState = state;
  DragPoint(fig, state, notify, 1, 2);
  DragPoint(whole, wholeState, notify, 1, 2);
  ExpectSameFigure(whole, fig, "tables moved");
  EXPECT_NE(fig.Points[1].X, points[1].X);  // the drag moved the point where the figure now keeps it
}

// Every evaluated code with one input missing: all its outputs go missing
// and keep their values, whatever the code. The kinds come from the
// hand-written code list.
TEST(InputsExistRule, AMissingInputMakesEveryOutputMissing) {
  for (const CodeKinds& kinds : kCodeKinds) {
    const CodeId code = kinds.Code;
    if (!kinds.Evaluated || kinds.In.empty()) continue;
    const int inputs = static_cast<int>(kinds.In.size()), outputs = static_cast<int>(kinds.Out.size());
    for (int missing = 1; missing <= inputs; ++missing) {
      FigureBuilder b;
      const AppendedStep step = b.Step(CodeText(code), {}, {});
      for (int i = 1; i <= inputs; ++i) {
        ObjRef in;
        switch (KindOfLetter(kinds.In[static_cast<std::size_t>(i - 1)])) {
          case KindNumber: in = b.Number(i); break;
          case KindPoint: in = b.Free(i, i * i); break;
          case KindLine: in = b.Make("L1", {b.Free(0, i), b.Free(1, 2 * i)}, KindLine); break;
          case KindCircle: in = b.Make("C1", {b.Free(i, 0), b.Number(1 + i)}, KindCircle); break;
        }
        b.fig.Steps[step.step].In[i] = in;
      }
      // The step reads objects made after it; its outputs come last.
      for (int i = 1; i <= outputs; ++i) {
        const auto kind = static_cast<ObjKind>(KindOfLetter(kinds.Out[static_cast<std::size_t>(i - 1)]));
        b.fig.Steps[step.step].Out[i] = {kind, AppendObject(b.fig, kind)};
      }
      b.Recompute();
      const ObjRef gone = b.fig.Steps[step.step].In[missing];
      if (gone.Kind == KindNumber) b.fig.Numbers[gone.Index].chk = 0;
      if (gone.Kind == KindPoint) b.fig.Points[gone.Index].chk = 0;
      if (gone.Kind == KindLine) b.fig.Lines[gone.Index].chk = 0;
      if (gone.Kind == KindCircle) b.fig.Circles[gone.Index].chk = 0;
      for (int i = 1; i <= outputs; ++i) {
        const ObjRef out = b.fig.Steps[step.step].Out[i];
        if (out.Kind == KindNumber) b.fig.Numbers[out.Index].Value = 7;
        if (out.Kind == KindPoint) b.fig.Points[out.Index].X = 7;
        if (out.Kind == KindLine) b.fig.Lines[out.Index].X1 = 7;
        if (out.Kind == KindCircle) b.fig.Circles[out.Index].R = 7;
      }
      EvaluateStep(b.fig, step.step, b.notify);
      for (int i = 1; i <= outputs; ++i) {
        const ObjRef out = b.fig.Steps[step.step].Out[i];
        EXPECT_EQ(GetChk(b.fig, out), 0) << CodeText(code) << " input " << missing << " output " << i;
        const double kept = out.Kind == KindNumber  ? b.fig.Numbers[out.Index].Value
                            : out.Kind == KindPoint ? b.fig.Points[out.Index].X
                            : out.Kind == KindLine  ? b.fig.Lines[out.Index].X1
                                                    : b.fig.Circles[out.Index].R;
        EXPECT_EQ(kept, 7) << CodeText(code) << " output " << i;
      }
    }
  }
}

// The plan is kept while the figure stays as it is and made again when a
// step, an expression or a binding changes.
TEST(EvaluationPlan, IsMadeAgainOnlyWhenTheFigureChanges) {
  FigureBuilder b;
  const ObjRef p = b.Free(0, 0), q = b.Free(3, 4);
  const ObjRef line = b.Make("L1", {p, q}, KindLine);
  const ObjRef sum = b.Make("CALC", {}, KindNumber);
  b.fig.Numbers[sum.Index].Formula = "N" + std::to_string(b.Number(2).Index);
  b.Recompute();
  const EvaluationPlan* first = &CurrentPlan(b.fig);
  b.fig.Points[p.Index].X = 5;  // positions are not part of the plan
  b.Recompute();
  EXPECT_EQ(&CurrentPlan(b.fig), first);
  struct Change { const char* what; void (*apply)(Figure&, ObjRef); };
  const Change changes[] = {
      {"an input", [](Figure& f, ObjRef) { std::swap(f.Steps[3].In[1], f.Steps[3].In[2]); }},
      {"a formula", [](Figure& f, ObjRef) { f.Numbers[1].Formula = "N2+N2"; }},
      {"a binding", [](Figure& f, ObjRef l) { f.Points[1].BindKind = BindToLine, f.Points[1].BindIndex = l.Index; }},
  };
  for (const Change& c : changes) {
    const std::uint64_t before = CurrentPlan(b.fig).fingerprint;
    c.apply(b.fig, line);
    EXPECT_NE(PlanFingerprint(b.fig), before) << c.what;
  }
}

// Steps that write one object over and over (a damaged file): the plan holds
// an edge per read and per write, not one per reader and writer; a reader
// comes after every writer; a drag evaluates every writer, the last one has the
// last word, and the figure is the one its first five steps alone give.
TEST(EvaluationPlan, DuplicateWritersKeepThePlanLinear) {
  for (int steps : {41, 400}) {
    SCOPED_TRACE(steps);
    Figure fig;
    BuildDuplicateWriterFigure(fig, steps);
    const EvaluationPlan& plan = CurrentPlan(fig);
    EXPECT_TRUE(plan.cycles.empty());
    EXPECT_LE(plan.dependents.size(), static_cast<std::size_t>(steps) * (2 * kSlots + 1));
    // Every step once; the writers of line 1 (even rows from 4) in their row
    // order, and all of them before its readers (odd rows from 5).
    ASSERT_EQ(plan.evaluation.size(), static_cast<std::size_t>(steps));
    std::vector<int> position(static_cast<std::size_t>(steps) + 1, -1);
    for (std::size_t i = 0; i < plan.evaluation.size(); ++i) position[static_cast<std::size_t>(plan.evaluation[i].row)] = static_cast<int>(i);
    int lastWriter = -1, firstReader = steps;
    for (int s = 4; s <= steps; ++s) {
      ASSERT_GE(position[static_cast<std::size_t>(s)], 0) << s;
      if (s % 2 == 0) {
        EXPECT_GT(position[static_cast<std::size_t>(s)], lastWriter) << s;
        lastWriter = position[static_cast<std::size_t>(s)];
      } else {
        firstReader = std::min(firstReader, position[static_cast<std::size_t>(s)]);
      }
    }
    EXPECT_LT(lastWriter, firstReader);

    Figure single;
    BuildDuplicateWriterFigure(single, 5);
    RecordingNotifier notify;
    for (Figure* f : {&fig, &single}) {
      DeformState state;
      state.FirstStepPending = true;
      state.MovingPoint = 1;
      DragPoint(*f, state, notify, -4, 2);
      DragPoint(*f, state, notify, -5, 3);
    }
    const DependencyClosure* closure = CurrentDragClosure(fig);
    ASSERT_NE(closure, nullptr);
    EXPECT_EQ(closure->nodes.size(), static_cast<std::size_t>(steps) - 2);  // all but B's and C's steps
    const LineObj& line = fig.Lines[1];
    EXPECT_EQ(line.X1, single.Lines[1].X1);
    EXPECT_EQ(line.DY, single.Lines[1].DY);
    EXPECT_EQ(fig.Points[4].X, single.Points[4].X);
    EXPECT_EQ(fig.Points[4].Y, single.Points[4].Y);
    EXPECT_EQ(fig.Points[4].chk, kChkExists);
  }
}

}  // namespace
}  // namespace vt::test
