// The line codes (lines, tangents, bisectors) and the circle codes.
#include <optional>

#include "engine/Evaluators.h"
#include "geometry/TriangleCentres.h"

namespace vt {
namespace {

bool AllPointsExist(const StepSlots& rows, int count) {
  for (int slot = 1; slot <= count; ++slot)
    if (!Exists(rows.InPoint(slot).chk)) return false;
  return true;
}

void StoreTangentPair(StepSlots& rows, const std::optional<Line>& first, const std::optional<Line>& second) {
  StoreLine(rows.OutLine(1), first);
  StoreLine(rows.OutLine(2), second);
}

void StoreCommonTangents(StepSlots& rows, int mode1, int mode2) {
  const CircleObj &k1 = rows.InCircle(1), &k2 = rows.InCircle(2);
  if (!Exists(k1.chk) || !Exists(k2.chk)) return StoreTangentPair(rows, std::nullopt, std::nullopt);
  StoreTangentPair(rows, CommonTangent(AsCircle(k1), AsCircle(k2), mode1),
                   CommonTangent(AsCircle(k1), AsCircle(k2), mode2));
}

using TriangleCircle = std::optional<Circle> (*)(Vec2, Vec2, Vec2);

void StoreTriangleCircle(StepSlots& rows, TriangleCircle circle) {
  CircleObj& out = rows.OutCircle(1);
  if (!AllPointsExist(rows, 3)) return StoreCircle(out, std::nullopt);
  StoreCircle(out, circle(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)), Pos(rows.InPoint(3))));
}

}  // namespace

void EvaluateLineStep(StepSlots& rows, Notifier& notify) {
  switch (rows.step().Code.id()) {
    case CodeId::L1: {
      if (!AllPointsExist(rows, 2)) return StoreLine(rows.OutLine(1), std::nullopt);
      return StoreLine(rows.OutLine(1), LineThrough(Pos(rows.InPoint(1)), Pos(rows.InPoint(2))));
    }
    case CodeId::L2:
    case CodeId::L3: {
      const LineObj& l = rows.InLine(1);
      const PointObj& p = rows.InPoint(2);
      const bool exists = Exists(l.chk) && Exists(p.chk);
      const bool perpendicular = rows.step().Code.id() == CodeId::L3;
      std::optional<Line> result;
      if (exists) result = perpendicular ? PerpendicularThrough(AsLine(l), Pos(p)) : ParallelThrough(AsLine(l), Pos(p));
      StoreLine(rows.OutLine(1), result);
      // The perpendicular may also name its foot as a second output.
      if (perpendicular && rows.Out(2).Kind == KindPoint && rows.Out(2).Index != 0) {
        const LineObj& made = rows.OutLine(1);
        std::optional<Vec2> foot;
        if (Exists(l.chk) && Exists(made.chk)) foot = IntersectLines(AsLine(l), AsLine(made));
        StorePoint(rows.OutPoint(2), foot);
      }
      return;
    }
    case CodeId::L4: {
      const LineObj& s = rows.InLine(1);
      if (!Exists(s.chk)) return StoreLine(rows.OutLine(1), std::nullopt);
      return StoreLine(rows.OutLine(1), PerpendicularBisector(AsLine(s)));
    }
    case CodeId::L5: {
      const PointObj& p = rows.InPoint(1);
      const CircleObj& k = rows.InCircle(2);
      std::optional<std::pair<Line, Line>> tangents;
      if (Exists(p.chk) && Exists(k.chk)) tangents = TangentsFromPoint(Pos(p), AsCircle(k));
      if (!tangents) return StoreTangentPair(rows, std::nullopt, std::nullopt);
      return StoreTangentPair(rows, tangents->first, tangents->second);
    }
    case CodeId::L6: return StoreCommonTangents(rows, 1, 2);  // external
    case CodeId::L7: return StoreCommonTangents(rows, 3, 0);  // internal
    case CodeId::L8: {
      const PointObj& p = rows.InPoint(1);
      const CircleObj& k = rows.InCircle(2);
      if (!Exists(p.chk) || !Exists(k.chk)) return StoreLine(rows.OutLine(1), std::nullopt);
      return StoreLine(rows.OutLine(1), PolarLine(Pos(p), AsCircle(k)));
    }
    case CodeId::LH1: {
      if (!AllPointsExist(rows, 3)) return StoreLine(rows.OutLine(1), std::nullopt);
      return StoreLine(rows.OutLine(1),
                       AngleBisectorLine(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)), Pos(rows.InPoint(3))));
    }
    case CodeId::LH2: {
      const NumberObj &n = rows.InNumber(4), &m = rows.InNumber(5);
      if (!AllPointsExist(rows, 3) || !Exists(n.chk) || !Exists(m.chk))
        return StoreLine(rows.OutLine(1), std::nullopt);
      const DivisionLine division = AngleDivisionLine(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)),
                                                      Pos(rows.InPoint(3)), n.Value, m.Value);
      if (division.angleError) notify.Message(kAngleErrorMessage);
      return StoreLine(rows.OutLine(1), division.line);
    }
    default: return;  // compound and transient codes compute nothing
  }
}

void EvaluateCircleStep(StepSlots& rows, Notifier&) {
  switch (rows.step().Code.id()) {
    case CodeId::C1: {
      const PointObj& c = rows.InPoint(1);
      const NumberObj& r = rows.InNumber(2);
      if (!Exists(c.chk) || !Exists(r.chk)) return StoreCircle(rows.OutCircle(1), std::nullopt);
      return StoreCircle(rows.OutCircle(1), CircleWithRadius(Pos(c), r.Value));
    }
    case CodeId::C2: {
      if (!AllPointsExist(rows, 2)) return StoreCircle(rows.OutCircle(1), std::nullopt);
      return StoreCircle(rows.OutCircle(1), CircleThroughPoint(Pos(rows.InPoint(1)), Pos(rows.InPoint(2))));
    }
    case CodeId::C3: return StoreTriangleCircle(rows, Circumcircle);
    case CodeId::C4: {
      const LineObj& s = rows.InLine(1);
      if (!Exists(s.chk)) return StoreCircle(rows.OutCircle(1), std::nullopt);
      return StoreCircle(rows.OutCircle(1), CircleOnDiameter(AsLine(s)));
    }
    case CodeId::C5: return StoreTriangleCircle(rows, Incircle);
    case CodeId::C6: return StoreTriangleCircle(rows, Excircle);
    case CodeId::C7: return StoreTriangleCircle(rows, NinePointCircle);
    default: return;  // "CALC" arrives here after its own evaluation
  }
}

}  // namespace vt
