// The line codes (lines, tangents, bisectors) and the circle codes.
#include <optional>

#include "engine/Evaluators.h"
#include "geometry/TriangleCentres.h"

namespace vt {
namespace {

// Writes both slots every time, so a pair that has no tangents still updates output 1 and output 2
// through StoreLine with an empty value.
void StoreTangentPair(StepSlots& rows, const std::optional<Line>& first, const std::optional<Line>& second) {
  StoreLine(rows.OutLine(1), first);
  StoreLine(rows.OutLine(2), second);
}

// Both input circles are read once; the two modes choose which common tangent goes to each output
// slot, 1 and 2 for L6 and 3 and 0 for L7.
void StoreCommonTangents(StepSlots& rows, int mode1, int mode2) {
  const Circle k1 = AsCircle(rows.InCircle(1)), k2 = AsCircle(rows.InCircle(2));
  StoreTangentPair(rows, CommonTangent(k1, k2, mode1), CommonTangent(k1, k2, mode2));
}

// Works with any function of three positions whose result StoreCircle takes; the points are read
// from input slots 1, 2 and 3 in that order.
template <class TriangleCircle>
void StoreTriangleCircle(StepSlots& rows, TriangleCircle circle) {
  StoreCircle(rows.OutCircle(1), circle(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)), Pos(rows.InPoint(3))));
}

}  // namespace

// Picks the construction by the step's code; each case reads its inputs by slot position and
// stores into output slot 1, or into slots 1 and 2 for the tangent pairs. Only LH2 uses the
// notifier.
void EvaluateLineStep(StepSlots& rows, Notifier& notify) {
  switch (rows.code()) {
    case CodeId::L1: return StoreLine(rows.OutLine(1), LineThrough(Pos(rows.InPoint(1)), Pos(rows.InPoint(2))));
    case CodeId::L2: return StoreLine(rows.OutLine(1), ParallelThrough(AsLine(rows.InLine(1)), Pos(rows.InPoint(2))));
    case CodeId::L3: {
      const LineObj& in = rows.InLine(1);
      const Line l = AsLine(in);
      const Line perpendicular = PerpendicularThrough(l, Pos(rows.InPoint(2)));
      LineObj& made = rows.OutLine(1);
      StoreLine(made, perpendicular);
      // The perpendicular may also name its foot as a second output: where
      // the line as it is now meets the perpendicular made (a damaged step
      // may have written the perpendicular over its own input line).
      if (rows.Out(2) != 0) {
        std::optional<Vec2> foot;
        // Comparing addresses finds that case: then `in` already holds the stored perpendicular,
        // so both lines are read back from the row; otherwise the lines computed before the store
        // are used. A perpendicular that was not stored as existing leaves the foot empty.
        if (Exists(made.chk)) foot = &in == &made ? IntersectLines(AsLine(in), AsLine(made)) : IntersectLines(l, perpendicular);
        StorePoint(rows.OutPoint(2), foot);
      }
      return;
    }
    case CodeId::L4: return StoreLine(rows.OutLine(1), PerpendicularBisector(AsLine(rows.InLine(1))));
    case CodeId::L5: {
      const auto tangents = TangentsFromPoint(Pos(rows.InPoint(1)), AsCircle(rows.InCircle(2)));
      // No tangents from this point: both outputs are stored empty.
      if (!tangents) return StoreTangentPair(rows, std::nullopt, std::nullopt);
      return StoreTangentPair(rows, tangents->first, tangents->second);
    }
    case CodeId::L6: return StoreCommonTangents(rows, 1, 2);  // external
    case CodeId::L7: return StoreCommonTangents(rows, 3, 0);  // internal
    case CodeId::L8: return StoreLine(rows.OutLine(1), PolarLine(Pos(rows.InPoint(1)), AsCircle(rows.InCircle(2))));
    case CodeId::LH1:
      return StoreLine(rows.OutLine(1),
                       AngleBisectorLine(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)), Pos(rows.InPoint(3))));
    case CodeId::LH2: {
      const DivisionLine division = AngleDivisionLine(Pos(rows.InPoint(1)), Pos(rows.InPoint(2)), Pos(rows.InPoint(3)),
                                                      rows.InNumber(4).Value, rows.InNumber(5).Value);
      // The message does not stop the step: the division line is still stored after it.
      if (division.angleError) notify.Message(kAngleErrorMessage);
      return StoreLine(rows.OutLine(1), division.line);
    }
    default: return;  // compound and transient codes compute nothing
  }
}

// The notifier goes unused, as no circle code here reports a message.
void EvaluateCircleStep(StepSlots& rows, Notifier&) {
  switch (rows.code()) {
    case CodeId::C1: return StoreCircle(rows.OutCircle(1), CircleWithRadius(Pos(rows.InPoint(1)), rows.InNumber(2).Value));
    case CodeId::C2: return StoreCircle(rows.OutCircle(1), CircleThroughPoint(Pos(rows.InPoint(1)), Pos(rows.InPoint(2))));
    case CodeId::C3: return StoreTriangleCircle(rows, Circumcircle);
    case CodeId::C4: return StoreCircle(rows.OutCircle(1), CircleOnDiameter(AsLine(rows.InLine(1))));
    case CodeId::C5: return StoreTriangleCircle(rows, Incircle);
    case CodeId::C6: return StoreTriangleCircle(rows, Excircle);
    case CodeId::C7: return StoreTriangleCircle(rows, NinePointCircle);
    default: return;  // "CALC" arrives here after its own evaluation
  }
}

}  // namespace vt
