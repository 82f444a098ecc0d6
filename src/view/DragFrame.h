#pragma once
// What one drag step changed, as the step hands it to the picture: the rows
// that move (the engine's dependency closure of the drag, the one answer to
// what moves) and the marks the moved points show in the frame. The marks
// are drawn over copies of the rows; no row of the figure carries them.
#include <span>
#include <vector>

#include "engine/EvaluationPlan.h"
#include "model/Figure.h"

namespace vt {

// A point shown in one frame with another shape, and with another colour
// when Color is 0 or more.
struct PointMark {
  i16 Point = 0;
  i16 Shape = 0;
  i16 Color = -1;
};

struct DragFrame {
  // The closure the step evaluated (CurrentDragClosure of the figure), valid
  // until the figure is evaluated again; nullptr when the step evaluated
  // nothing (no point or number to move): the frame is then drawn whole.
  const DependencyClosure* Moving = nullptr;
  std::vector<PointMark> Marks;
};

// The mark `marks` gives point row `point`, or nullptr.
inline const PointMark* MarkOf(std::span<const PointMark> marks, int point) {
  for (const PointMark& mark : marks)
    if (mark.Point == point) return &mark;
  return nullptr;
}

}  // namespace vt
