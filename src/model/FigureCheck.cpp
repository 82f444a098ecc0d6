/*
 * Checks a figure's steps and objects for consistency and returns each finding as an error (true)
 * or a remark (false), with Japanese text naming the step and its code. A first pass records which
 * step makes each object and reports unknown codes, bad output kinds, objects beyond ObjCount and
 * objects made twice. A second pass checks inputs against that record, because an input may name
 * an object made by a later step. A last pass checks point bindings, point colours and line kinds.
 */
#include "model/FigureCheck.h"

#include <algorithm>
#include <vector>

namespace vt {
namespace {

// `s` must be an existing step row. The label reads like "手順 3 (code)".
std::string StepLabel(const Figure& fig, int s) {
  return "手順 " + std::to_string(s) + " (" + std::string(fig.Steps[static_cast<std::size_t>(s)].Code.view()) + ")";
}

}  // namespace

std::vector<FigureProblem> CheckFigure(const Figure& fig) {
  std::vector<FigureProblem> problems;
  auto error = [&](std::string text) { problems.push_back({true, std::move(text)}); };
  auto remark = [&](std::string text) { problems.push_back({false, std::move(text)}); };

  // The step that makes each object, 0 for objects no step makes (free numbers).
  std::array<std::vector<int>, 4> madeBy;
  // One entry per object row 1 to ObjCount, plus the unused 0; a negative count gives only row 0.
  // Indices are bounded by ObjCount before use, so a count larger than the table still indexes
  // this vector safely.
  for (int k = 0; k < 4; ++k) madeBy[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(std::max<int>(fig.ObjCount[k], 0)) + 1, 0);

  const int steps = LiveStepCount(fig);
  for (int s = 1; s <= steps; ++s) {
    const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(s)];
    if (step.Code.id() == CodeId::Unknown)
      error(StepLabel(fig, s) + ": 知らない作図コードです。");
    for (int i = 1; i <= kSlots; ++i) {
      const ObjRef out = step.Out[i];
      // Outputs end at the first empty slot, and later slots are not examined.
      if (out.IsEmpty()) break;
      if (out.Kind < 0 || out.Kind > 3) {
        error(StepLabel(fig, s) + ": 出力 " + std::to_string(i) + " の種類 " + std::to_string(out.Kind) + " は使えません。");
        continue;
      }
      if (out.Index < 1 || out.Index > fig.ObjCount[out.Kind]) {
        error(StepLabel(fig, s) + ": 出力 " + std::to_string(i) + " の" + KindWord(out.Kind) + " " +
              std::to_string(out.Index) + " はありません。");
        continue;
      }
      // The first step that claims an object keeps it. Example: steps 2 and 5 both output point 3,
      // so step 5 is reported as also made by step 2.
      int& maker = madeBy[static_cast<std::size_t>(out.Kind)][static_cast<std::size_t>(out.Index)];
      if (maker != 0)
        error(StepLabel(fig, s) + ": " + KindWord(out.Kind) + " " + std::to_string(out.Index) + " は手順 " +
              std::to_string(maker) + " でも作られています。");
      else
        maker = s;
    }
  }

  for (int s = 1; s <= steps; ++s) {
    const ConstructionStep& step = fig.Steps[static_cast<std::size_t>(s)];
    for (int i = 1; i <= kSlots; ++i) {
      const ObjRef in = step.In[i];
      // Input kinds may carry markers in the hundreds, so Kind % 100 is the object kind; 101 reads
      // as a point. A slot whose base kind is 0 with Index 0 ends the inputs, so the test comes
      // before the trigger-marker skip.
      if (in.Kind % 100 == 0 && in.Index == 0) break;
      const int kind = in.Kind % 100;
      if (in.Kind == kTriggerMarker) continue;
      if (kind < 0 || kind > 3) {
        error(StepLabel(fig, s) + ": 入力 " + std::to_string(i) + " の種類 " + std::to_string(in.Kind) + " は使えません。");
        continue;
      }
      if (in.Index < 1 || in.Index > fig.ObjCount[kind]) {
        error(StepLabel(fig, s) + ": 入力 " + std::to_string(i) + " の" + KindWord(kind) + " " +
              std::to_string(in.Index) + " はありません。");
        continue;
      }
      const int maker = madeBy[static_cast<std::size_t>(kind)][static_cast<std::size_t>(in.Index)];
      const std::string input =
          StepLabel(fig, s) + ": 入力 " + std::to_string(i) + " の" + KindWord(kind) + " " + std::to_string(in.Index);
      // Reading its own output is an error. Reading a later step's output is only a remark. Maker
      // 0, an object no step makes, passes.
      if (maker == s)
        error(input + " は自分の出力です。");
      else if (maker > s)  // evaluated in the order of what reads what; a cycle is the dependency check's error
        remark(input + " は後の手順 " + std::to_string(maker) + " で作られます。手順の順ではなく,依存の順に計算します。");
    }
  }

  for (int p = 1; p <= LiveRowCount(fig, KindPoint); ++p) {
    const PointObj& point = fig.Points[static_cast<std::size_t>(p)];
    const std::string label = "点 " + std::to_string(p) + " (" + point.Name.str() + ")";
    // BindKind 1 to 3 is checked against the count of that same kind, so BindToPoint is bounded by
    // the point count.
    if (point.BindKind < 0 || point.BindKind > 3) {
      error(label + ": 束縛の種類 " + std::to_string(point.BindKind) + " は使えません。");
    } else if (point.BindKind != BindFree &&
               (point.BindIndex < 1 || point.BindIndex > fig.ObjCount[point.BindKind])) {
      error(label + ": 束縛先の" + std::string(KindWord(point.BindKind)) + " " + std::to_string(point.BindIndex) +
            " はありません。");
    }
    // Colours outside 0 to 7 are only remarked on, not treated as errors.
    if (point.Color < 0 || point.Color > 7) remark(label + ": 色番号 " + std::to_string(point.Color) + " は 0〜7 の外です。");
  }
  for (int l = 1; l <= LiveRowCount(fig, KindLine); ++l) {
    const LineObj& line = fig.Lines[static_cast<std::size_t>(l)];
    // Line kinds outside the four LineKindValue values are likewise only remarked on.
    if (line.LineKind < 0 || line.LineKind > 3)
      remark("直線 " + std::to_string(l) + ": 線の種類 " + std::to_string(line.LineKind) + " は 0〜3 の外です。");
  }
  return problems;
}

}  // namespace vt
