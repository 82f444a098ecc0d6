// The measurement codes: distances, angles, areas, lengths and the
// trigonometric functions of a number of degrees.
#include <optional>

#include "engine/Evaluators.h"
#include "geometry/Angles.h"

namespace vt {
namespace {

using ThreePointAngle = SignedAngle (*)(Vec2, Vec2, Vec2);
using ThreePointValue = double (*)(Vec2, Vec2, Vec2);

Vec2 InPos(const StepSlots& rows, int slot) { return Pos(rows.InPoint(slot)); }

void StoreAngle(StepSlots& rows, ThreePointAngle angle, Notifier& notify) {
  const SignedAngle a = angle(InPos(rows, 1), InPos(rows, 2), InPos(rows, 3));
  if (a.angleError) notify.Message(kAngleErrorMessage);
  StoreNumber(rows.OutNumber(1), a.degrees);
}

// Each input is tested for existence on its own, by the driver. (A bitwise
// AND of the three flags would read two existing points marked 2 and -3
// during a drag as a missing input, and the area would vanish while the
// triangle is dragged.)
void StoreArea(StepSlots& rows, ThreePointValue area) {
  StoreNumber(rows.OutNumber(1), area(InPos(rows, 1), InPos(rows, 2), InPos(rows, 3)));
}

}  // namespace

void EvaluateNumberStep(StepSlots& rows, Notifier& notify) {
  NumberObj& out = rows.OutNumber(1);
  switch (rows.code()) {
    case CodeId::ND2P: return StoreNumber(out, Distance(InPos(rows, 1), InPos(rows, 2)));
    case CodeId::ND2L: return StoreNumber(out, DistanceLines(AsLine(rows.InLine(1)), AsLine(rows.InLine(2))));
    case CodeId::ND2C: return StoreNumber(out, DistanceCircles(AsCircle(rows.InCircle(1)), AsCircle(rows.InCircle(2))));
    case CodeId::NDLC: return StoreNumber(out, DistanceLineCircle(AsLine(rows.InLine(1)), AsCircle(rows.InCircle(2))));
    case CodeId::NDPC: return StoreNumber(out, DistancePointCircle(InPos(rows, 1), AsCircle(rows.InCircle(2))));
    case CodeId::NDPL: return StoreNumber(out, DistancePointLine(InPos(rows, 1), AsLine(rows.InLine(2))));
    case CodeId::NA3Plus: return StoreAngle(rows, SignedAngle3, notify);
    case CodeId::NA3P:
    case CodeId::NA3M: return StoreAngle(rows, AbsAngle3, notify);
    case CodeId::NA3Star: return StoreAngle(rows, FullAngle3, notify);
    case CodeId::NAR3: return StoreArea(rows, TriangleArea);
    case CodeId::NARPlus: return StoreArea(rows, SignedArea);
    case CodeId::NA2L: return StoreNumber(out, AngleOfLines(AsLine(rows.InLine(1)), AsLine(rows.InLine(2))));
    case CodeId::NLC: return StoreNumber(out, Circumference(AsCircle(rows.InCircle(1))));
    case CodeId::NRC: return StoreNumber(out, Radius(AsCircle(rows.InCircle(1))));
    case CodeId::NSIN: return StoreNumber(out, SinDeg(rows.InNumber(1).Value));
    case CodeId::NCOS: return StoreNumber(out, CosDeg(rows.InNumber(1).Value));
    case CodeId::NTAN: {
      const auto tan = TanDeg(rows.InNumber(1).Value);
      if (!tan) {
        // At a multiple of 90 degrees the tangent reads 0 and does not exist.
        out.Value = 0;
        out.chk = kChkMissing;
        return;
      }
      return StoreNumber(out, *tan);
    }
    default: return;
  }
}

}  // namespace vt
