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

// A damaged figure of `steps` steps in which the steps write the same two
// objects over and over: after three free points A, B, C, step 4 makes
// line 1 through A and B and step 5 point 4, the mirror image of C in line
// 1; every further even step makes line 1 again and every odd one point 4
// again. Their unused input slots repeat B or line 1. No step reads a later
// row, and there is no cycle.
void BuildDuplicateWriterFigure(Figure& fig, int steps);

// A chain of `steps` named points: point 1 free, each further point bound
// to the one before it (they all stand where point 1 stands, each with its
// own name), so a drag of point 1 moves every row.
void BuildBoundChainFigure(Figure& fig, int steps);

}  // namespace vt
