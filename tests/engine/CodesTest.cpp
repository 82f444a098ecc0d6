/*
 * Checks that each construction code, once appended as a step over free points and numbers and
 * recomputed, yields the expected existence flag and coordinates or values. Each test builds a
 * small figure with FigureBuilder, appends steps with Make or Step, calls Recompute, then reads
 * outputs back through their ObjRef. An object counts as existing when its chk field is nonzero.
 * Tolerances of 1e-9 or 1e-12 absorb rounding, while exact equality is used where the expected
 * number must come out exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Vec2.h"
#include "support/FigureBuilder.h"

namespace vt {
namespace {

using test::FigureBuilder;

// One table row: the code, the free points and the free numbers it reads in that order, whether
// its single point output should exist, and where it should land. want is ignored when exists is
// false.
struct PointCase {
  const char* code;
  std::vector<Vec2> points;
  std::vector<double> numbers;
  bool exists;
  Vec2 want;
};

// Point codes over free points (first) and free numbers (after them in the
// slot order the code reads).
TEST(PointCodes, Cases) {
  // Rows with exists false leave want empty.
  const PointCase cases[] = {
      {"PN", {{0, 0}, {2, 4}}, {1, 1}, true, {1, 2}},
      {"PN", {{0, 0}, {1, 0}}, {2, -1}, true, {2, 0}},
      {"PN", {{0, 0}, {1, 0}}, {1, -1}, false, {}},
      {"PEXT", {{0, 0}, {1, 0}}, {2}, true, {3, 0}},
      {"PT1", {{1, 0}, {0, 0}}, {90}, true, {0, 1}},
      {"PT3", {{1, 2}, {0, 0}}, {}, true, {-1, -2}},
      {"PO+", {{1, 2}, {3, 4}}, {}, true, {4, 6}},
      {"PO-", {{1, 2}, {3, 4}}, {}, true, {-2, -2}},
      {"PO*", {{0, 1}, {0, 1}}, {}, true, {-1, 0}},
      {"PO/", {{1, 0}, {0, 1}}, {}, true, {0, -1}},
      {"PO/", {{1, 0}, {0.005, 0.005}}, {}, false, {}},
      {"PO-1", {{0.005, 0.005}}, {}, false, {}},
      {"PO-1", {{0, 2}}, {}, true, {0, -0.5}},
      {"PO^", {{0, 1}}, {2}, true, {-1, 0}},
      {"PO^", {{-1, 0}}, {0.5}, true, {0, 1}},
      {"P1", {{0, 0}, {4, 0}, {0, 3}}, {}, true, {2, 1.5}},
      {"P3", {{0, 0}, {3, 0}, {0, 3}}, {}, true, {1, 1}},
      {"P4", {{0, 0}, {4, 0}, {0, 3}}, {}, true, {0, 0}},
      {"P1", {{0, 0}, {1, 0}, {2, 0}}, {}, false, {}},
  };
  for (const PointCase& c : cases) {
    // A fresh builder per row keeps the ObjRefs of one row from mixing with another's.
    FigureBuilder b;
    std::vector<ObjRef> in;
    // Points are created before numbers, so the step always receives all its points first and then
    // all its numbers.
    for (Vec2 p : c.points) in.push_back(b.Free(p.x, p.y));
    for (double n : c.numbers) in.push_back(b.Number(n));
    AppendedStep s;
    // Each branch passes exactly in.size() inputs. Sizes above three fall to the four-input
    // branch, which matches the largest rows: PN, with two points and two numbers.
    switch (in.size()) {
      case 1: s = b.Step(c.code, {in[0]}, {KindPoint}); break;
      case 2: s = b.Step(c.code, {in[0], in[1]}, {KindPoint}); break;
      case 3: s = b.Step(c.code, {in[0], in[1], in[2]}, {KindPoint}); break;
      default: s = b.Step(c.code, {in[0], in[1], in[2], in[3]}, {KindPoint}); break;
    }
    b.Recompute();
    const PointObj& out = b.P(s.Out[1]);
    EXPECT_EQ(out.chk != 0, c.exists) << c.code;
    // Coordinates are compared only when the output should exist and does, so a wrong existence
    // flag is reported once, not again as stale coordinates.
    if (c.exists && out.chk != 0) {
      EXPECT_NEAR(out.X, c.want.x, 1e-9) << c.code;
      EXPECT_NEAR(out.Y, c.want.y, 1e-9) << c.code;
    }
  }
}

TEST(PointCodes, XYFromNumbersNeedsBothNumbers) {
  FigureBuilder b;
  const ObjRef x = b.Number(2), y = b.Number(-1);
  const ObjRef p = b.Make("PXY", {x, y}, KindPoint);
  b.Recompute();
  EXPECT_EQ(b.P(p).X, 2);
  EXPECT_EQ(b.P(p).Y, -1);
  // Clearing chk marks y as missing. After recomputing, the point must vanish even though x still
  // exists.
  b.fig.Numbers[y.Index].chk = 0;
  b.Recompute();
  EXPECT_EQ(b.P(p).chk, 0);
}

TEST(LineCodes, PerpendicularWithFootAndBisector) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0), c = b.Free(4, 0);
  const ObjRef ab = b.Make("L1", {a, c}, KindLine);
  // Step is used rather than Make where a code has more than one output. Here the second output, a
  // point, is expected at (1, 0).
  const AppendedStep perp = b.Step("L3", {ab, b.Free(1, 3)}, {KindLine, KindPoint});
  // The point (1, 0) already lies on ab. The line output is expected to have equal endpoints and a
  // DY of 1.
  const AppendedStep onLine = b.Step("L3", {ab, b.Free(1, 0)}, {KindLine});
  const ObjRef bis = b.Make("L4", {ab}, KindLine);
  b.Recompute();
  EXPECT_NEAR(b.P(perp.Out[2]).X, 1, 1e-12);
  EXPECT_NEAR(b.P(perp.Out[2]).Y, 0, 1e-12);
  const LineObj& l = b.L(onLine.Out[1]);
  EXPECT_EQ(l.X1, l.X2);
  EXPECT_EQ(l.Y1, l.Y2);
  EXPECT_NEAR(l.DY, 1, 1e-12);
  EXPECT_EQ(b.L(bis).X1, 2);
  EXPECT_EQ(b.L(bis).X2, 2);
}

TEST(LineCodes, TangentsAndCommonTangents) {
  FigureBuilder b;
  const ObjRef k1 = b.Make("C1", {b.Free(0, 0), b.Number(1)}, KindCircle);
  const ObjRef k2 = b.Make("C1", {b.Free(4, 0), b.Number(1)}, KindCircle);
  const ObjRef touching = b.Make("C1", {b.Free(2, 0), b.Number(1)}, KindCircle);
  // Both unit circles share a radius. touching is centred at (2, 0), so it meets k1 only at (1,
  // 0).
  const AppendedStep ext = b.Step("L6", {k1, k2}, {KindLine, KindLine});
  const AppendedStep inner = b.Step("L7", {k1, touching}, {KindLine, KindLine});
  const AppendedStep onCircle = b.Step("L5", {b.Free(1, 0), k1}, {KindLine, KindLine});
  // (0.2, 0) lies inside k1, so both outputs are expected missing. (1, 0) lies on k1, and its two
  // outputs are expected vertical with opposite DY.
  const AppendedStep inside = b.Step("L5", {b.Free(0.2, 0), k1}, {KindLine, KindLine});
  b.Recompute();
  // Equal radii: two parallel lines at distance R on either side of the line of centres.
  EXPECT_NEAR(std::fabs(b.L(ext.Out[1]).Y1), 1, 1e-12);
  EXPECT_NEAR(b.L(ext.Out[1]).Y1, -b.L(ext.Out[2]).Y1, 1e-12);
  // Touching from outside: both inner tangents are the tangent at the contact point.
  EXPECT_NEAR(b.L(inner.Out[1]).X1, 1, 1e-9);
  EXPECT_NEAR(b.L(inner.Out[2]).X1, 1, 1e-9);
  EXPECT_NEAR(b.L(onCircle.Out[1]).DX, 0, 1e-12);
  EXPECT_NEAR(b.L(onCircle.Out[1]).DY, -b.L(onCircle.Out[2]).DY, 1e-12);
  EXPECT_EQ(b.L(inside.Out[1]).chk, 0);
  EXPECT_EQ(b.L(inside.Out[2]).chk, 0);
}

TEST(CircleCodes, Cases) {
  FigureBuilder b;
  const ObjRef c = b.Free(0, 0);
  // A radius of -1 must not exist, while a radius of 0 exists with R exactly 0. C2 given the same
  // point twice also exists.
  const ObjRef neg = b.Make("C1", {c, b.Number(-1)}, KindCircle);
  const ObjRef zero = b.Make("C1", {c, b.Number(0)}, KindCircle);
  const ObjRef same = b.Make("C2", {c, c}, KindCircle);
  const ObjRef seg = b.Make("L1", {b.Free(0, 0), b.Free(4, 0)}, KindLine);
  const ObjRef diam = b.Make("C4", {seg}, KindCircle);
  b.Recompute();
  EXPECT_EQ(b.C(neg).chk, 0);
  EXPECT_NE(b.C(zero).chk, 0);
  EXPECT_EQ(b.C(zero).R, 0);
  EXPECT_NE(b.C(same).chk, 0);
  EXPECT_EQ(b.C(diam).R, 2);
  EXPECT_EQ(b.C(diam).X, 2);
}

TEST(NumberCodes, Measurements) {
  FigureBuilder b;
  const ObjRef a = b.Free(1, 0), o = b.Free(0, 0), down = b.Free(0, -1);
  // a (1, 0) and down (0, -1) form a right angle at o. The three angle codes are expected to give
  // 90, -90 and 270 for it.
  const ObjRef abs = b.Make("NA3P", {a, o, down}, KindNumber);
  const ObjRef sgn = b.Make("NA3+", {a, o, down}, KindNumber);
  const ObjRef full = b.Make("NA3*", {a, o, down}, KindNumber);
  const ObjRef k = b.Make("C1", {o, b.Number(2)}, KindCircle);
  const ObjRef axis = b.Make("L1", {b.Free(-3, 0), b.Free(3, 0)}, KindLine);
  const ObjRef dlc = b.Make("NDLC", {axis, k}, KindNumber);
  const ObjRef dpc = b.Make("NDPC", {o, k}, KindNumber);
  const ObjRef unit = b.Make("C1", {o, b.Number(1)}, KindCircle);
  const ObjRef circ = b.Make("NLC", {unit}, KindNumber);
  const ObjRef tan = b.Make("NTAN", {b.Number(90.2)}, KindNumber);
  const ObjRef up = b.Make("L1", {b.Free(-3, 3), b.Free(3, 3)}, KindLine);
  const ObjRef down3 = b.Make("L1", {b.Free(3, 3), b.Free(-3, 3)}, KindLine);
  const ObjRef d2l = b.Make("ND2L", {axis, up}, KindNumber);
  const ObjRef d2lOpp = b.Make("ND2L", {axis, down3}, KindNumber);
  // The value is preset to 5 so the checks below can show that this step's output ends with chk 0
  // and Value 0.
  b.fig.Numbers[tan.Index].Value = 5;
  b.Recompute();
  EXPECT_NEAR(b.N(abs).Value, 90, 1e-9);
  EXPECT_NEAR(b.N(sgn).Value, -90, 1e-9);
  EXPECT_NEAR(b.N(full).Value, 270, 1e-9);
  EXPECT_NEAR(b.N(dlc).Value, -2, 1e-12);
  EXPECT_NEAR(b.N(dpc).Value, 2, 1e-12);
  // Compared exactly, so the result must equal this literal, which is 2π cut to fourteen decimals
  // rather than the nearest double of 2π.
  EXPECT_EQ(b.N(circ).Value, 6.28318530717958);
  EXPECT_EQ(b.N(tan).chk, 0);
  EXPECT_EQ(b.N(tan).Value, 0);
  EXPECT_NEAR(b.N(d2l).Value, 3, 1e-12);
  EXPECT_EQ(b.N(d2lOpp).Value, 0);
}

// The area of a dragged triangle stays while its vertices carry different
// propagation marks.
TEST(NumberCodes, AreaExistsWhileTheTriangleIsDragged) {
  FigureBuilder b;
  const ObjRef a = b.Free(0, 0), c = b.Free(4, 0), d = b.Free(0, 3);
  // Per the PN row above, mid lands halfway between a and c, at (2, 0). After d is dragged to (0,
  // 6), the triangle (2, 0), (4, 0), (0, 6) has area 6.
  const ObjRef mid = b.Make("PN", {a, c, b.Number(1), b.Number(1)}, KindPoint);
  const ObjRef area = b.Make("NAR3", {mid, c, d}, KindNumber);
  b.Recompute();
  b.Drag(d, 0, 6);
  EXPECT_NE(b.N(area).chk, 0);
  EXPECT_NEAR(b.N(area).Value, 6, 1e-9);
}

}  // namespace
}  // namespace vt
