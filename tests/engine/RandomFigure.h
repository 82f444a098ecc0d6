/*
 * Every draw comes from the one mt19937 seeded in the constructor, so a seed always rebuilds the
 * same figure, and the public Uniform and Int let tests draw further values from that same stream.
 * Make starts a figure with four free points and three free numbers. Each of the requested steps
 * then adds a free point, a bound point, an expression or a construction. A last pass rebinds some
 * free points.
 */
#pragma once
// Random figures for the engine's comparison tests: free points and numbers,
// then steps of every evaluated code over earlier objects of the right
// kinds, points bound to lines and circles, expressions, and some free
// points bound afterwards to objects made later (which may close a cycle).
// The codes' kinds come from the hand-written code list, not from the
// engine's own layout.
#include <random>
#include <string>
#include <vector>

#include "model/FigureEdit.h"
#include "support/CodeKinds.h"

namespace vt::test {

class RandomFigureMaker {
 public:
  explicit RandomFigureMaker(unsigned seed) : rng_(seed) {}

  Figure Make(int steps) {
    Figure fig;
    InitFigure(fig, 60);
    for (int i = 0; i < 4; ++i) FreePoint(fig);
    for (int i = 0; i < 3; ++i) FreeNumber(fig, Uniform(-40, 40));
    for (int i = 0; i < steps; ++i) {
      // A pick of 0, 1 or 2 chooses a free point, a bound point or an expression, and 3 to 19
      // choose a construction, so constructions take 17 of every 20 draws.
      const int pick = Int(0, 19);
      if (pick == 0) FreePoint(fig);
      else if (pick == 1) BoundPoint(fig);
      else if (pick == 2) Expression(fig);
      else Construction(fig);
    }
    // Some free points now hang on objects made after them.
    for (int p = 1; p <= fig.ObjCount[KindPoint]; ++p) {
      PointObj& point = fig.Points[p];
      // Only independent points that are still free are candidates, and Int(0, 5) lets about one
      // in six through; the chosen line or circle may be built from this very point.
      if (point.Independent == 0 || point.BindKind != BindFree || Int(0, 5) != 0) continue;
      const ObjKind kind = Int(0, 1) ? KindLine : KindCircle;
      // Without any object of the kind, Any would call Int(1, 0), breaking the distribution's a <=
      // b precondition.
      if (fig.ObjCount[kind] == 0) continue;
      point.BindKind = kind == KindLine ? BindToLine : BindToCircle;
      point.BindIndex = static_cast<i16>(Int(1, fig.ObjCount[kind]));
      point.Param = kind == KindLine ? Uniform(0, 3) : Uniform(0, 0.05);
    }
    return fig;
  }

  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

 private:
  // Draws an index uniformly from 1 to the current count of that kind; callers must make sure the
  // count is at least one.
  ObjRef Any(const Figure& fig, ObjKind kind) { return {kind, static_cast<i16>(Int(1, fig.ObjCount[kind]))}; }

  void FreePoint(Figure& fig) {
    const ObjRef p = AppendStep(fig, "PNEW", {}, {KindPoint}).Out[1];
    PointObj& row = fig.Points[p.Index];
    row.X = Uniform(-10, 10);
    row.Y = Uniform(-10, 10);
    row.chk = kChkExists;
    row.Independent = kTrue;
  }

  void FreeNumber(Figure& fig, double value) {
    const i16 n = AppendObject(fig, KindNumber);
    fig.Numbers[n].Value = value;
    fig.Numbers[n].chk = kChkExists;
    fig.Numbers[n].Independent = kTrue;
  }

  void BoundPoint(Figure& fig) {
    const ObjKind kind = Int(0, 1) ? KindLine : KindCircle;
    if (fig.ObjCount[kind] == 0) return;
    const ObjRef parent = Any(fig, kind);
    const ObjRef p = AppendStep(fig, "PBND", {parent}, {KindPoint}).Out[1];
    PointObj& row = fig.Points[p.Index];
    row.Independent = kTrue;
    row.chk = kChkExists;
    row.BindKind = kind == KindLine ? BindToLine : BindToCircle;
    row.BindIndex = parent.Index;
    row.Param = kind == KindLine ? Uniform(-2, 2) : Uniform(0, 0.05);  // within one turn of a circle
  }

  void Expression(Figure& fig) {
    std::string formula;
    const int operands = Int(1, 3);
    for (int i = 0; i < operands; ++i) {
      // Joins operands with one operator drawn from the five characters, so two operands give
      // something like N3*N1; every N index names a number that already exists.
      if (i > 0) formula += "+-*/^"[Int(0, 4)];
      formula += "N" + std::to_string(Int(1, fig.ObjCount[KindNumber]));
    }
    const ObjRef n = AppendStep(fig, "CALC", {}, {KindNumber}).Out[1];
    fig.Numbers[n.Index].Formula = formula;
  }

  void Construction(Figure& fig) {
    std::vector<CodeId> usable;
    for (int c = 1; c <= static_cast<int>(CodeId::CALC); ++c) {
      const CodeId code = static_cast<CodeId>(c);
      const CodeKinds* kinds = KindsOf(code);
      if (kinds == nullptr || !kinds->Evaluated || kinds->In.empty()) continue;
      bool available = true;
      for (const char in : kinds->In)
        available = available && fig.ObjCount[static_cast<std::size_t>(KindOfLetter(in))] > 0;
      if (available) usable.push_back(code);
    }
    const CodeId code = usable[static_cast<std::size_t>(Int(0, static_cast<int>(usable.size()) - 1))];
    const CodeKinds& kinds = *KindsOf(code);
    const AppendedStep step = AppendStep(fig, CodeText(code), {}, {});
    // A step number of 0 means no row was appended, so no inputs or outputs are written.
    if (step.step == 0) return;
    ConstructionStep& row = fig.Steps[step.step];
    // Inputs are drawn before any output is appended, so a construction reads only objects that
    // existed before it.
    for (std::size_t i = 0; i < kinds.In.size(); ++i)
      row.In[i + 1] = Any(fig, static_cast<ObjKind>(KindOfLetter(kinds.In[i])));
    // Half the L3 steps get only their first output, and their further output slots stay unset.
    const int outputs = code == CodeId::L3 && Int(0, 1) ? 1 : static_cast<int>(kinds.Out.size());
    for (int i = 1; i <= outputs; ++i) {
      const auto kind = static_cast<ObjKind>(KindOfLetter(kinds.Out[static_cast<std::size_t>(i - 1)]));
      row.Out[i] = {kind, AppendObject(fig, kind)};
    }
  }

  std::mt19937 rng_;
};

}  // namespace vt::test
