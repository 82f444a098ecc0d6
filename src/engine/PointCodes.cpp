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

// Same pattern as the triangle circles: input slots 1 to 3 give the vertices, output slot 1
// receives the centre.
template <class TriangleCentre>
void StoreTriangleCentre(StepSlots& rows, TriangleCentre centre) {
  StorePoint(rows.OutPoint(1), centre(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)), Pos(rows.InPoint(3))));
}

// These two give Centroid and Incenter a std::optional<Vec2> result, the form StorePoint is handed
// here.
std::optional<Vec2> CentroidOf(Vec2 a, Vec2 b, Vec2 c) { return Centroid(a, b, c); }
std::optional<Vec2> IncenterOf(Vec2 a, Vec2 b, Vec2 c) { return Incenter(a, b, c); }

// With no pair, or either solution not finite, both outputs turn missing and keep their
// coordinates; otherwise KeepSolutionOrder decides which solution goes to which output. It reads
// the figure's current step, which the driver sets before evaluating PC2 and PC3.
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

// Treats points as complex numbers x + iy. Example for POMul: (1, 2) times (3, 4) gives (1*3 -
// 2*4, 1*4 + 3*2) = (-5, 10).
std::optional<Vec2> ComplexOperation(CodeId code, Vec2 z1, Vec2 z2) {
  switch (code) {
    case CodeId::POAdd: return Vec2{z1.x + z2.x, z1.y + z2.y};
    case CodeId::POSub: return Vec2{z1.x - z2.x, z1.y - z2.y};
    case CodeId::POMul: return Vec2{z1.x * z2.x - z1.y * z2.y, z1.x * z2.y + z2.x * z1.y};
    case CodeId::PODiv: {
      if (NearOrigin(z2)) return std::nullopt;
      return ComplexQuotient(z1, z2);
    }
    default: return std::nullopt;
  }
}

// Computes 1/z; refused when z is near the origin, so (0.005, 0.005) gives no point but (0.005,
// 0.5) does.
std::optional<Vec2> ComplexInverse(Vec2 z) {
  if (NearOrigin(z)) return std::nullopt;
  return ComplexQuotient({1, 0}, z);
}

}  // namespace

// Compares the new raw solutions with the positions the outputs had at the last snapshot, found
// through the current step's output rows. Both outputs always end up existing.
void KeepSolutionOrder(Figure& fig, ConstructionStep& step, PointObj& out1, PointObj& out2, Vec2 n1, Vec2 n2) {
  // A row of 0, or one outside the snapshot, reads as the origin.
  auto prevPosition = [&](int index) {
    const bool valid = index > 0 && index < static_cast<int>(fig.PrevPoints.size());
    return valid ? Pos(fig.PrevPoints[static_cast<std::size_t>(index)]) : Vec2{};
  };
  Vec2 o1 = prevPosition(fig.CurrentOut[1]);
  Vec2 o2 = prevPosition(fig.CurrentOut[2]);
  // Undoing the current Swap on the old positions turns them back into where the raw solutions
  // were, so raw is compared with raw.
  if (step.Swap != 0) std::swap(o1, o2);
  const bool m11 = SamePoint(n1, o1), m12 = SamePoint(n1, o2);
  const bool m21 = SamePoint(n2, o1), m22 = SamePoint(n2, o2);
  // Swap flips only when the solutions match crosswise and neither matches straight. Example with
  // Swap 0 and old positions A and B: new n1 = B, n2 = A gives m12 and m21, so Swap becomes true
  // and the outputs stay A and B.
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
  const CodeId code = rows.code();
  switch (code) {
    case CodeId::P1: return StoreTriangleCentre(rows, Circumcenter);
    case CodeId::P2: return StoreTriangleCentre(rows, IncenterOf);
    case CodeId::P3: return StoreTriangleCentre(rows, CentroidOf);
    case CodeId::P4: return StoreTriangleCentre(rows, Orthocenter);
    case CodeId::P5: return StoreTriangleCentre(rows, Excenter);
    case CodeId::P6: return StoreTriangleCentre(rows, NinePointCenter);

    case CodeId::PC1: return StorePoint(rows.OutPoint(1), IntersectLines(AsLine(rows.InLine(1)), AsLine(rows.InLine(2))));
    case CodeId::PC2:
      return StoreTwoSolutions(rows, IntersectLineCircle(AsLine(rows.InLine(1)), AsCircle(rows.InCircle(2))));
    case CodeId::PC3:
      return StoreTwoSolutions(rows, IntersectCircles(AsCircle(rows.InCircle(1)), AsCircle(rows.InCircle(2))));

    case CodeId::PN:
      return StorePoint(rows.OutPoint(1), DividePoint(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)),
                                                      rows.InNumber(3).Value, rows.InNumber(4).Value));
    case CodeId::PBND: {
      // The bound point is placed through EvaluateBoundPoint; an output row of 0 names no point,
      // and the placing's result is not used here.
      if (rows.Out(1) != 0) EvaluateBoundPoint(rows.figure(), rows.Out(1), notify);
      return;
    }
    case CodeId::PEXT:
      return StorePoint(rows.OutPoint(1), ExtendPoint(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)), rows.InNumber(3).Value));
    case CodeId::PT1:
      return StorePoint(rows.OutPoint(1), RotatePoint(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)), rows.InNumber(3).Value));
    case CodeId::PT2: return StorePoint(rows.OutPoint(1), ReflectInLine(Pos(rows.InPoint(1)), AsLine(rows.InLine(2))));
    case CodeId::PT3: return StorePoint(rows.OutPoint(1), ReflectInPoint(Pos(rows.InPoint(1)), Pos(rows.InPoint(2))));
    case CodeId::PT4: return StorePoint(rows.OutPoint(1), InvertInCircle(Pos(rows.InPoint(1)), AsCircle(rows.InCircle(2))));

    case CodeId::POAdd:
    case CodeId::POSub:
    case CodeId::POMul:
    case CodeId::PODiv:
      // All four share ComplexOperation; a divisor near the origin gives no point.
      return StorePoint(rows.OutPoint(1), ComplexOperation(code, Pos(rows.InPoint(1)), Pos(rows.InPoint(2))));
    case CodeId::POPow:
      // The origin to a negative power, or an overflowing power, is not
      // finite and so gives no point.
      return StorePoint(rows.OutPoint(1), ComplexPower(Pos(rows.InPoint(1)), rows.InNumber(2).Value));
    case CodeId::POInv: return StorePoint(rows.OutPoint(1), ComplexInverse(Pos(rows.InPoint(1))));
    // The two numbers become the coordinates directly.
    case CodeId::PXY: return StorePoint(rows.OutPoint(1), Vec2{rows.InNumber(1).Value, rows.InNumber(2).Value});
    default: return;  // PNEW, PNEQ and unknown codes have nothing to compute
  }
}

}  // namespace vt
