// The measurement codes: distances, angles, areas, lengths and the
// trigonometric functions of a number of degrees.
#include <optional>

#include "engine/Evaluators.h"
#include "geometry/Angles.h"

namespace vt {
namespace {

using ThreePointAngle = SignedAngle (*)(Vec2, Vec2, Vec2);
using ThreePointValue = double (*)(Vec2, Vec2, Vec2);

bool ThreePointsExist(const StepSlots& rows) {
  return Exists(rows.InPoint(1).chk) && Exists(rows.InPoint(2).chk) && Exists(rows.InPoint(3).chk);
}

void StoreAngle(StepSlots& rows, ThreePointAngle angle, Notifier& notify) {
  if (!ThreePointsExist(rows)) return StoreNumber(rows.OutNumber(1), std::nullopt);
  const SignedAngle a = angle(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)), Pos(rows.InPoint(3)));
  if (a.angleError) notify.Message(kAngleErrorMessage);
  StoreNumber(rows.OutNumber(1), a.degrees);
}

// Each input is tested for existence on its own. (A bitwise AND of the three
// flags would read two existing points marked 2 and -3 during a drag as a
// missing input, and the area would vanish while the triangle is dragged.)
void StoreArea(StepSlots& rows, ThreePointValue area) {
  if (!ThreePointsExist(rows)) return StoreNumber(rows.OutNumber(1), std::nullopt);
  StoreNumber(rows.OutNumber(1), area(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)), Pos(rows.InPoint(3))));
}

template <class F>
void StoreOfNumber(StepSlots& rows, F f) {
  const NumberObj& x = rows.InNumber(1);
  if (!Exists(x.chk)) return StoreNumber(rows.OutNumber(1), std::nullopt);
  StoreNumber(rows.OutNumber(1), f(x.Value));
}

template <class F>
void StoreOfCircle(StepSlots& rows, F f) {
  const CircleObj& k = rows.InCircle(1);
  if (!Exists(k.chk)) return StoreNumber(rows.OutNumber(1), std::nullopt);
  StoreNumber(rows.OutNumber(1), f(AsCircle(k)));
}

}  // namespace

void EvaluateNumberStep(StepSlots& rows, Notifier& notify) {
  NumberObj& out = rows.OutNumber(1);
  switch (rows.step().Code.id()) {
    case CodeId::ND2P: {
      const PointObj &p = rows.InPoint(1), &q = rows.InPoint(2);
      if (!Exists(p.chk) || !Exists(q.chk)) return StoreNumber(out, std::nullopt);
      return StoreNumber(out, Distance(Pos(p), Pos(q)));
    }
    case CodeId::ND2L: {
      const LineObj &l1 = rows.InLine(1), &l2 = rows.InLine(2);
      if (!Exists(l1.chk) || !Exists(l2.chk)) return StoreNumber(out, std::nullopt);
      return StoreNumber(out, DistanceLines(AsLine(l1), AsLine(l2)));
    }
    case CodeId::ND2C: {
      const CircleObj &k1 = rows.InCircle(1), &k2 = rows.InCircle(2);
      if (!Exists(k1.chk) || !Exists(k2.chk)) return StoreNumber(out, std::nullopt);
      return StoreNumber(out, DistanceCircles(AsCircle(k1), AsCircle(k2)));
    }
    case CodeId::NDLC: {
      const LineObj& l = rows.InLine(1);
      const CircleObj& k = rows.InCircle(2);
      if (!Exists(l.chk) || !Exists(k.chk)) return StoreNumber(out, std::nullopt);
      return StoreNumber(out, DistanceLineCircle(AsLine(l), AsCircle(k)));
    }
    case CodeId::NDPC: {
      const PointObj& p = rows.InPoint(1);
      const CircleObj& k = rows.InCircle(2);
      if (!Exists(p.chk) || !Exists(k.chk)) return StoreNumber(out, std::nullopt);
      return StoreNumber(out, DistancePointCircle(Pos(p), AsCircle(k)));
    }
    case CodeId::NDPL: {
      const PointObj& p = rows.InPoint(1);
      const LineObj& l = rows.InLine(2);
      if (!Exists(p.chk) || !Exists(l.chk)) return StoreNumber(out, std::nullopt);
      return StoreNumber(out, DistancePointLine(Pos(p), AsLine(l)));
    }
    case CodeId::NA3Plus: return StoreAngle(rows, SignedAngle3, notify);
    case CodeId::NA3P:
    case CodeId::NA3M: return StoreAngle(rows, AbsAngle3, notify);
    case CodeId::NA3Star: return StoreAngle(rows, FullAngle3, notify);
    case CodeId::NAR3: return StoreArea(rows, TriangleArea);
    case CodeId::NARPlus: return StoreArea(rows, SignedArea);
    case CodeId::NA2L: {
      const LineObj &l1 = rows.InLine(1), &l2 = rows.InLine(2);
      if (!Exists(l1.chk) || !Exists(l2.chk)) return StoreNumber(out, std::nullopt);
      return StoreNumber(out, AngleOfLines(AsLine(l1), AsLine(l2)));
    }
    case CodeId::NLC: return StoreOfCircle(rows, Circumference);
    case CodeId::NRC: return StoreOfCircle(rows, Radius);
    case CodeId::NSIN: return StoreOfNumber(rows, SinDeg);
    case CodeId::NCOS: return StoreOfNumber(rows, CosDeg);
    case CodeId::NTAN: {
      const NumberObj& x = rows.InNumber(1);
      if (!Exists(x.chk)) return StoreNumber(out, std::nullopt);
      const auto tan = TanDeg(x.Value);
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
