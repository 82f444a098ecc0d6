/*
 * Turns the cycles found by the current evaluation plan into problem reports, labelled with the
 * steps and bound points involved, and appends them to the table checks. Each cycle gets at most
 * one report, chosen by its shape: a lone step reading its own output, a lone point bound to
 * itself, bound points alone, or steps with any bindings among them.
 */
#include "engine/DependencyCheck.h"

#include <string>

#include "engine/EvaluationPlan.h"

namespace vt {
namespace {

std::string StepLabel(const Figure& fig, int s) {
  return "手順 " + std::to_string(s) + " (" + std::string(fig.Steps[static_cast<std::size_t>(s)].Code.view()) + ")";
}

std::string PointLabel(const Figure& fig, int p) {
  return "点 " + std::to_string(p) + " (" + fig.Points[static_cast<std::size_t>(p)].Name.str() + ")";
}

// Whether one of the step's input slots names one of its own outputs (the
// table check already says so for that slot).
bool SlotReadsOwnOutput(const ConstructionStep& step) {
  for (int i = 1; i <= kSlots; ++i) {
    const ObjRef in = step.In[i];
    // Inputs end at the first empty slot, as in the plan builder.
    if (in.Kind % 100 == 0 && in.Index == 0) break;
    for (int o = 1; o <= kSlots && !step.Out[o].IsEmpty(); ++o)
      if (in.Kind == step.Out[o].Kind && in.Index == step.Out[o].Index) return true;
  }
  return false;
}

std::string Joined(const std::vector<std::string>& labels) {
  std::string text;
  for (const std::string& label : labels) text += (text.empty() ? "" : "、") + label;
  return text;
}

}  // namespace

std::vector<FigureProblem> CheckDependencyCycles(const Figure& fig) {
  std::vector<FigureProblem> problems;
  const EvaluationPlan& plan = CurrentPlan(fig);
  for (const FigureCycle& cycle : plan.cycles) {
    // When a slot of the step names its own output, the table check has reported it already. Only
    // a self-read that the slots do not show, such as one through a formula or a binding, is
    // reported here.
    if (cycle.readsOwnOutput) {
      const int s = cycle.steps.front();
      if (!SlotReadsOwnOutput(fig.Steps[static_cast<std::size_t>(s)]))
        problems.push_back({true, StepLabel(fig, s) + ": 自分の出力を読んでいるので作れません。"});
      continue;
    }
    if (cycle.boundToItself) {
      problems.push_back({true, PointLabel(fig, cycle.boundPoints.front()) + ": 自分自身に束縛されています。"});
      continue;
    }
    std::vector<std::string> labels;
    for (int s : cycle.steps) labels.push_back(StepLabel(fig, s));
    // A cycle with no steps is made of bindings alone.
    if (cycle.steps.empty()) {
      for (int p : cycle.boundPoints) labels.push_back(PointLabel(fig, p));
      problems.push_back({true, "束縛の循環: " + Joined(labels) + " が互いに束縛されています。"});
      continue;
    }
    for (int p : cycle.boundPoints) labels.push_back(PointLabel(fig, p) + " の束縛");
    problems.push_back({true, "依存の循環: " + Joined(labels) + " が互いの出力を読んでいるので作れません。"});
  }
  return problems;
}

std::vector<FigureProblem> CheckFigureAndDependencies(const Figure& fig) {
  std::vector<FigureProblem> problems = CheckFigure(fig);
  for (FigureProblem& problem : CheckDependencyCycles(fig)) problems.push_back(std::move(problem));
  return problems;
}

}  // namespace vt
