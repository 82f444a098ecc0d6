#pragma once
// The check of a figure's dependencies, beside the table checks of
// model/FigureCheck: every cycle among its steps and bindings (a step that
// reads what it makes, directly or through other steps; a point bound to
// itself, to another point bound back to it, or to an object made from it).
// The engine leaves the members of a cycle missing; the check names them.
#include <vector>

#include "model/FigureCheck.h"

namespace vt {

std::vector<FigureProblem> CheckDependencyCycles(const Figure& fig);

// The table checks and the cycles together, as `check` reports them.
std::vector<FigureProblem> CheckFigureAndDependencies(const Figure& fig);

}  // namespace vt
