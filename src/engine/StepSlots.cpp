#include "engine/StepSlots.h"

#include <cmath>

namespace vt {

const NumberObj StepSlots::kNoNumber{};
const PointObj StepSlots::kNoPoint{};
const LineObj StepSlots::kNoLine{};
const CircleObj StepSlots::kNoCircle{};

void StorePoint(PointObj& out, const std::optional<Vec2>& value) {
  if (!value || !IsFinite(*value)) {
    out.chk = kChkMissing;
    return;
  }
  out.X = value->x;
  out.Y = value->y;
  out.chk = kChkExists;
}

void StoreLine(LineObj& out, const std::optional<Line>& value) {
  if (!value || !AllFinite({value->p1.x, value->p1.y, value->p2.x, value->p2.y, value->d.x, value->d.y})) {
    out.chk = kChkMissing;
    return;
  }
  out.X1 = value->p1.x;
  out.Y1 = value->p1.y;
  out.X2 = value->p2.x;
  out.Y2 = value->p2.y;
  out.DX = value->d.x;
  out.DY = value->d.y;
  out.chk = kChkExists;
}

void StoreCircle(CircleObj& out, const std::optional<Circle>& value) {
  if (!value || !AllFinite({value->c.x, value->c.y, value->r})) {
    out.chk = kChkMissing;
    return;
  }
  out.X = value->c.x;
  out.Y = value->c.y;
  out.R = value->r;
  out.chk = kChkExists;
}

void StoreNumber(NumberObj& out, const std::optional<double>& value) {
  if (!value || !std::isfinite(*value)) {
    out.chk = kChkMissing;
    return;
  }
  out.Value = *value;
  out.chk = kChkExists;
}

}  // namespace vt
