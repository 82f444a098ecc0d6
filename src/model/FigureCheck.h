#pragma once
// Consistency checks of a figure's tables, for figures that come from files:
// every slot names a row that exists, no step reads its own output, no object
// is made by two steps, bound points hang on real rows, attributes are in
// range. A step that reads an object a later step makes is only remarked on:
// the engine evaluates in the order of what reads what, and the cycles it
// cannot evaluate are named by the dependency check (engine/DependencyCheck).
#include <string>
#include <vector>

#include "model/Figure.h"

namespace vt {

struct FigureProblem {
  bool error = true;  // false: a remark that does not make the figure wrong
  std::string text;
};

std::vector<FigureProblem> CheckFigure(const Figure& fig);

}  // namespace vt
