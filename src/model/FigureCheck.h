#pragma once
// Consistency checks of a figure's tables, for figures that come from files:
// every slot names a row that exists when its step runs, no object is made by
// two steps, bound points hang on real rows, attributes are in range.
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
