// The point codes: triangle centres, intersections, division points,
// transforms and the operations on points read as complex numbers.
#include <cmath>
#include <optional>

#include "engine/Evaluators.h"
#include "engine/Recompute.h"
#include "geometry/Angles.h"
#include "geometry/TriangleCentres.h"

namespace vt {
namespace {

using TriangleCentre = std::optional<Vec2> (*)(Vec2, Vec2, Vec2);

void StoreTriangleCentre(StepSlots& rows, TriangleCentre centre) {
  const PointObj &a = rows.InPoint(1), &b = rows.InPoint(2), &c = rows.InPoint(3);
  PointObj& out = rows.OutPoint(1);
  if (!Exists(a.chk) || !Exists(b.chk) || !Exists(c.chk)) return StorePoint(out, std::nullopt);
  StorePoint(out, centre(Pos(a), Pos(b), Pos(c)));
}

std::optional<Vec2> CentroidOf(Vec2 a, Vec2 b, Vec2 c) { return Centroid(a, b, c); }
std::optional<Vec2> IncenterOf(Vec2 a, Vec2 b, Vec2 c) { return Incenter(a, b, c); }

void StoreTwoSolutions(StepSlots& rows, const std::optional<PointPair>& solutions) {
  PointObj& out1 = rows.OutPoint(1);
  PointObj& out2 = rows.OutPoint(2);
  if (!solutions || !IsFinite(solutions->first) || !IsFinite(solutions->second)) {
    out1.chk = kChkMissing;
    out2.chk = kChkMissing;
    return;
  }
  KeepSolutionOrder(rows.figure(), rows.step(), out1, out2, solutions->first, solutions->second);
}

// Points whose two coordinates are both within 0.01 of zero cannot divide.
bool NearOrigin(Vec2 z) { return std::fabs(z.x) < 0.01 && std::fabs(z.y) < 0.01; }

std::optional<Vec2> ComplexOperation(CodeId code, Vec2 z1, Vec2 z2) {
  switch (code) {
    case CodeId::POAdd: return Vec2{z1.x + z2.x, z1.y + z2.y};
    case CodeId::POSub: return Vec2{z1.x - z2.x, z1.y - z2.y};
    case CodeId::POMul: return Vec2{z1.x * z2.x - z1.y * z2.y, z1.x * z2.y + z2.x * z1.y};
    case CodeId::PODiv: {
      if (NearOrigin(z2)) return std::nullopt;
      const double q = z2.x * z2.x + z2.y * z2.y;
      return Vec2{(z1.x * z2.x + z1.y * z2.y) / q, (z2.x * z1.y - z1.x * z2.y) / q};
    }
    default: return std::nullopt;
  }
}

}  // namespace

void KeepSolutionOrder(Figure& fig, ConstructionStep& step, PointObj& out1, PointObj& out2, Vec2 n1, Vec2 n2) {
  auto prevPosition = [&](int index) {
    const bool valid = index > 0 && index < static_cast<int>(fig.PrevPoints.size());
    return valid ? Pos(fig.PrevPoints[static_cast<std::size_t>(index)]) : Vec2{};
  };
  Vec2 o1 = prevPosition(fig.CurrentOut[1]);
  Vec2 o2 = prevPosition(fig.CurrentOut[2]);
  if (step.Swap != 0) std::swap(o1, o2);
  const bool m11 = SamePoint(n1, o1), m12 = SamePoint(n1, o2);
  const bool m21 = SamePoint(n2, o1), m22 = SamePoint(n2, o2);
  if ((m12 || m21) && !m11 && !m22) step.Swap = step.Swap != 0 ? kFalse : kTrue;
  if (step.Swap != 0) std::swap(n1, n2);
  out1.X = n1.x;
  out1.Y = n1.y;
  out1.chk = kChkExists;
  out2.X = n2.x;
  out2.Y = n2.y;
  out2.chk = kChkExists;
}

void EvaluatePointStep(StepSlots& rows, Notifier& notify) {
  const CodeId code = rows.step().Code.id();
  switch (code) {
    case CodeId::P1: return StoreTriangleCentre(rows, Circumcenter);
    case CodeId::P2: return StoreTriangleCentre(rows, IncenterOf);
    case CodeId::P3: return StoreTriangleCentre(rows, CentroidOf);
    case CodeId::P4: return StoreTriangleCentre(rows, Orthocenter);
    case CodeId::P5: return StoreTriangleCentre(rows, Excenter);
    case CodeId::P6: return StoreTriangleCentre(rows, NinePointCenter);

    case CodeId::PC1: {
      const LineObj &l1 = rows.InLine(1), &l2 = rows.InLine(2);
      if (!Exists(l1.chk) || !Exists(l2.chk)) return StorePoint(rows.OutPoint(1), std::nullopt);
      return StorePoint(rows.OutPoint(1), IntersectLines(AsLine(l1), AsLine(l2)));
    }
    case CodeId::PC2: {
      const LineObj& l = rows.InLine(1);
      const CircleObj& k = rows.InCircle(2);
      if (!Exists(l.chk) || !Exists(k.chk)) return StoreTwoSolutions(rows, std::nullopt);
      return StoreTwoSolutions(rows, IntersectLineCircle(AsLine(l), AsCircle(k)));
    }
    case CodeId::PC3: {
      const CircleObj &k1 = rows.InCircle(1), &k2 = rows.InCircle(2);
      if (!Exists(k1.chk) || !Exists(k2.chk)) return StoreTwoSolutions(rows, std::nullopt);
      return StoreTwoSolutions(rows, IntersectCircles(AsCircle(k1), AsCircle(k2)));
    }

    case CodeId::PN: {
      const PointObj &p = rows.InPoint(1), &q = rows.InPoint(2);
      const NumberObj &m = rows.InNumber(3), &n = rows.InNumber(4);
      if (!Exists(p.chk) || !Exists(q.chk) || !Exists(m.chk) || !Exists(n.chk))
        return StorePoint(rows.OutPoint(1), std::nullopt);
      return StorePoint(rows.OutPoint(1), DividePoint(Pos(p), Pos(q), m.Value, n.Value));
    }
    case CodeId::PBND: {
      if (rows.Out(1).Kind == KindPoint) EvaluateBoundPoint(rows.figure(), rows.Out(1).Index, notify);
      return;
    }
    case CodeId::PEXT: {
      const PointObj &p = rows.InPoint(1), &q = rows.InPoint(2);
      const NumberObj& k = rows.InNumber(3);
      if (!Exists(p.chk) || !Exists(q.chk) || !Exists(k.chk)) return StorePoint(rows.OutPoint(1), std::nullopt);
      return StorePoint(rows.OutPoint(1), ExtendPoint(Pos(p), Pos(q), k.Value));
    }
    case CodeId::PT1: {
      const PointObj &p = rows.InPoint(1), &c = rows.InPoint(2);
      const NumberObj& a = rows.InNumber(3);
      if (!Exists(p.chk) || !Exists(c.chk) || !Exists(a.chk)) return StorePoint(rows.OutPoint(1), std::nullopt);
      return StorePoint(rows.OutPoint(1), RotatePoint(Pos(p), Pos(c), a.Value));
    }
    case CodeId::PT2: {
      const PointObj& p = rows.InPoint(1);
      const LineObj& l = rows.InLine(2);
      if (!Exists(p.chk) || !Exists(l.chk)) return StorePoint(rows.OutPoint(1), std::nullopt);
      return StorePoint(rows.OutPoint(1), ReflectInLine(Pos(p), AsLine(l)));
    }
    case CodeId::PT3: {
      const PointObj &p = rows.InPoint(1), &c = rows.InPoint(2);
      if (!Exists(p.chk) || !Exists(c.chk)) return StorePoint(rows.OutPoint(1), std::nullopt);
      return StorePoint(rows.OutPoint(1), ReflectInPoint(Pos(p), Pos(c)));
    }
    case CodeId::PT4: {
      const PointObj& p = rows.InPoint(1);
      const CircleObj& k = rows.InCircle(2);
      if (!Exists(p.chk) || !Exists(k.chk)) return StorePoint(rows.OutPoint(1), std::nullopt);
      return StorePoint(rows.OutPoint(1), InvertInCircle(Pos(p), AsCircle(k)));
    }

    case CodeId::POAdd:
    case CodeId::POSub:
    case CodeId::POMul:
    case CodeId::PODiv: {
      const PointObj &z1 = rows.InPoint(1), &z2 = rows.InPoint(2);
      if (!Exists(z1.chk) || !Exists(z2.chk)) return StorePoint(rows.OutPoint(1), std::nullopt);
      return StorePoint(rows.OutPoint(1), ComplexOperation(code, Pos(z1), Pos(z2)));
    }
    case CodeId::POPow: {
      const PointObj& z = rows.InPoint(1);
      const NumberObj& n = rows.InNumber(2);
      if (!Exists(z.chk) || !Exists(n.chk)) return StorePoint(rows.OutPoint(1), std::nullopt);
      // The origin to a negative power, or an overflowing power, is not
      // finite and so gives no point.
      return StorePoint(rows.OutPoint(1), ComplexPower(Pos(z), n.Value));
    }
    case CodeId::POInv: {
      const PointObj& z = rows.InPoint(1);
      if (!Exists(z.chk) || NearOrigin(Pos(z))) return StorePoint(rows.OutPoint(1), std::nullopt);
      const double q = z.X * z.X + z.Y * z.Y;
      return StorePoint(rows.OutPoint(1), Vec2{z.X / q, -z.Y / q});
    }
    case CodeId::PXY: {
      const NumberObj &x = rows.InNumber(1), &y = rows.InNumber(2);
      if (!Exists(x.chk) || !Exists(y.chk)) return StorePoint(rows.OutPoint(1), std::nullopt);
      return StorePoint(rows.OutPoint(1), Vec2{x.Value, y.Value});
    }
    default: return;  // PNEW, PNEQ and unknown codes have nothing to compute
  }
}

}  // namespace vt
