#pragma once
// The benchmark figure: K chained units built through the step tables. Each
// unit takes a triangle ABC and adds its three sides, circumcentre O with the
// circumcircle, incentre with the incircle, orthocentre H, centroid, the line
// OH, the perpendicular from C to AB with its foot, the two intersections of
// OH with the circumcircle, and A, B, C rotated about O by 10 degrees, which
// start the next unit. Unit 1 starts from free points (-3,-2), (4,-1), (0,4).
#include "model/Figure.h"

namespace vt {

// Appends a "PNEW" step whose point sits at (x, y), draggable, drawn as a circle.
ObjRef AppendFreePoint(Figure& fig, double x, double y);

// Builds the figure into `fig` (re-initialised) and recomputes it once.
void BuildBenchFigure(Figure& fig, int units);

// K units as above that share nothing but the turning angle: each starts
// from free points of its own, so a drag of point 1 (in the first unit)
// moves 1/K of the figure.
void BuildIndependentBenchFigure(Figure& fig, int units);

}  // namespace vt
