// Writes the example figures: each is built step by step with the same
// construction codes the menus issue, recomputed, and saved as a figure file.
//   make-examples OUTPUT-FOLDER
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/Notifier.h"
#include "engine/Recompute.h"
#include "io/FigureFile.h"
#include "model/FigureEdit.h"
#include "numbers/Labels.h"

namespace {

using namespace vt;

class QuietNotifier final : public Notifier {
 public:
  void Message(std::string_view text) override { std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data()); }
  void Beep() override {}
};

// Colours of the 16-colour palette.
constexpr i16 kRed = 12, kBlue = 9, kGreen = 2, kMagenta = 13, kBrown = 6;

class Builder {
 public:
  Builder() { InitFigure(fig, 200); }

  ObjRef Free(const char* name, double x, double y) {
    const ObjRef p = Step("PNEW", {}, {KindPoint}).Out[1];
    PointObj& row = fig.Points[p.Index];
    row.X = x;
    row.Y = y;
    row.chk = kChkExists;
    row.Independent = kTrue;
    row.Shape = ShapeCircle;
    SetObjectName(fig, p, name);
    return p;
  }
  // A point bound to the circle at `angle` radians from its rightmost point
  // (a bound point keeps its place as the arc length from there).
  ObjRef OnCircle(const char* name, ObjRef circle, double angle) {
    QuietNotifier notify;
    FullRecompute(fig, notify);
    const double param = angle * fig.Circles[circle.Index].R;
    const ObjRef p = Step("PBND", {circle}, {KindPoint}).Out[1];
    PointObj& row = fig.Points[p.Index];
    row.Independent = kTrue;
    row.chk = kChkExists;
    row.BindKind = BindToCircle;
    row.BindIndex = circle.Index;
    row.Param = param;
    row.Shape = ShapeCircle;
    SetObjectName(fig, p, name);
    return p;
  }
  ObjRef Number(double value) {
    const ObjRef n{KindNumber, AppendObject(fig, KindNumber)};
    fig.Numbers[n.Index].Value = value;
    fig.Numbers[n.Index].chk = kChkExists;
    fig.Numbers[n.Index].Independent = kTrue;
    return n;
  }
  AppendedStep Step(std::string_view code, std::initializer_list<ObjRef> in, std::initializer_list<ObjKind> out) {
    std::string error;
    AppendedStep step = AppendStep(fig, code, in, out, &error);
    if (step.step == 0) std::fprintf(stderr, "%s\n", error.c_str());
    return step;
  }
  ObjRef Point(const char* name, std::string_view code, std::initializer_list<ObjRef> in) {
    const ObjRef p = Step(code, in, {KindPoint}).Out[1];
    fig.Points[p.Index].Shape = ShapeCross;
    SetObjectName(fig, p, name);
    return p;
  }
  ObjRef Line(std::string_view code, std::initializer_list<ObjRef> in, i16 kind = LineFull, i16 color = 7) {
    const ObjRef l = Step(code, in, {KindLine}).Out[1];
    fig.Lines[l.Index].LineKind = kind;
    fig.Lines[l.Index].Color = color;
    return l;
  }
  ObjRef Segment(ObjRef a, ObjRef b, i16 color = 7) { return Line("L1", {a, b}, LineSegment, color); }
  ObjRef Circle(std::string_view code, std::initializer_list<ObjRef> in, i16 color = 7) {
    const ObjRef c = Step(code, in, {KindCircle}).Out[1];
    fig.Circles[c.Index].Color = color;
    return c;
  }
  ObjRef Measure(std::string_view code, std::initializer_list<ObjRef> in) { return Step(code, in, {KindNumber}).Out[1]; }

  // The foot of the perpendicular from p to l.
  ObjRef Foot(const char* name, ObjRef l, ObjRef p) {
    const ObjRef perpendicular = Line("L3", {l, p}, LineFull, 8);
    return Point(name, "PC1", {l, perpendicular});
  }

  bool Save(const std::string& path) {
    QuietNotifier notify;
    FullRecompute(fig, notify);
    const FigureFileResult written = FigFileIO(fig, path, "W", BuildLabels);
    if (!written.ok()) std::fprintf(stderr, "%s: %s\n", path.c_str(), written.message.c_str());
    return written.ok();
  }

  Figure fig;
};

// Circumcentre, centroid and orthocentre lie on one line.
void EulerLine(Builder& b) {
  const ObjRef A = b.Free("A", -8, -5), B = b.Free("B", 9, -5), C = b.Free("C", -2, 8);
  b.Segment(A, B), b.Segment(B, C), b.Segment(C, A);
  const ObjRef O = b.Point("O", "P1", {A, B, C});
  const ObjRef G = b.Point("G", "P3", {A, B, C});
  const ObjRef H = b.Point("H", "P4", {A, B, C});
  b.Circle("C3", {A, B, C}, 8);
  b.Line("L1", {O, H}, LineFull, kRed);
  b.Measure("ND2P", {O, G});
  b.Measure("ND2P", {G, H});
  (void)G;
}

// Midpoints of the sides and feet of the altitudes on one circle.
void NinePointCircle(Builder& b) {
  const ObjRef A = b.Free("A", -9, -5), B = b.Free("B", 10, -5), C = b.Free("C", -1, 9);
  const ObjRef a = b.Segment(B, C), bb = b.Segment(C, A), c = b.Segment(A, B);
  const ObjRef one = b.Number(1);
  b.Point("L", "PN", {B, C, one, one});
  b.Point("M", "PN", {C, A, one, one});
  b.Point("N", "PN", {A, B, one, one});
  b.Foot("D", a, A);
  b.Foot("E", bb, B);
  b.Foot("F", c, C);
  b.Point("H", "P4", {A, B, C});
  b.Point("K", "P6", {A, B, C});
  b.Circle("C7", {A, B, C}, kBlue);
}

// The feet from a point of the circumcircle on the three sides are collinear;
// the Simson line leaves its trace while P moves round (its envelope).
void SimsonLine(Builder& b) {
  const ObjRef A = b.Free("A", -7, -4), B = b.Free("B", 8, -4), C = b.Free("C", -1, 7);
  const ObjRef ab = b.Line("L1", {A, B}), bc = b.Line("L1", {B, C}), ca = b.Line("L1", {C, A});
  const ObjRef circle = b.Circle("C3", {A, B, C}, kBlue);
  const ObjRef P = b.OnCircle("P", circle, 5.0);
  const ObjRef D = b.Foot("D", bc, P), E = b.Foot("E", ca, P);
  b.Foot("F", ab, P);
  const ObjRef simson = b.Line("L1", {D, E}, LineFull, kRed);
  b.fig.Lines[simson.Index].LocusColor = kMagenta;
}

// The image of a circle under inversion in another circle is a circle.
void InversionOfACircle(Builder& b) {
  const ObjRef O = b.Free("O", 0, 0), R = b.Free("R", 5, 0);
  const ObjRef k = b.Circle("C2", {O, R}, kBlue);
  const ObjRef Q = b.Free("Q", 6, 3), S = b.Free("S", 8, 5);
  const ObjRef c = b.Circle("C2", {Q, S}, kGreen);
  const ObjRef P = b.OnCircle("P", c, 1.0);
  const ObjRef image = b.Point("P'", "PT4", {P, k});
  b.fig.Points[image.Index].LocusColor = kRed;
  b.Line("L1", {O, P}, LineFull, 8);
  (void)image;
}

// Thales: the angle at a point of the circle over a diameter is a right angle.
void AngleInASemicircle(Builder& b) {
  const ObjRef A = b.Free("A", -7, 0), B = b.Free("B", 7, 0);
  const ObjRef diameter = b.Segment(A, B);
  const ObjRef circle = b.Circle("C4", {diameter}, kBlue);
  const ObjRef P = b.OnCircle("P", circle, 1.2);
  b.Segment(A, P, kRed), b.Segment(P, B, kRed);
  b.Measure("NA3P", {A, P, B});
}

// The centres of equilateral triangles raised outwards on the sides of any
// triangle form an equilateral triangle.
void NapoleonTheorem(Builder& b) {
  const ObjRef A = b.Free("A", -6, -3), B = b.Free("B", 6, -4), C = b.Free("C", 0, 5);
  b.Segment(A, B), b.Segment(B, C), b.Segment(C, A);
  const ObjRef turn = b.Number(-60);
  // A, B, C run counter-clockwise: turning clockwise puts the apex outside.
  const ObjRef D = b.Point("D", "PT1", {B, A, turn});  // on AB
  const ObjRef E = b.Point("E", "PT1", {C, B, turn});  // on BC
  const ObjRef F = b.Point("F", "PT1", {A, C, turn});  // on CA
  b.Segment(A, D, 8), b.Segment(D, B, 8);
  b.Segment(B, E, 8), b.Segment(E, C, 8);
  b.Segment(C, F, 8), b.Segment(F, A, 8);
  const ObjRef X = b.Point("X", "P3", {A, B, D});
  const ObjRef Y = b.Point("Y", "P3", {B, C, E});
  const ObjRef Z = b.Point("Z", "P3", {C, A, F});
  b.Segment(X, Y, kRed), b.Segment(Y, Z, kRed), b.Segment(Z, X, kRed);
  b.Measure("ND2P", {X, Y});
  b.Measure("ND2P", {Y, Z});
  b.Measure("ND2P", {Z, X});
}

// The feet of the perpendiculars from Q to the tangents of a circle trace a
// limaçon; with Q on the circle, a cardioid.
void Limacon(Builder& b) {
  const ObjRef O = b.Free("O", 0, 0), R = b.Free("R", 5, 0);
  const ObjRef circle = b.Circle("C2", {O, R}, kBlue);
  const ObjRef Q = b.Free("Q", -2, 0);
  const ObjRef P = b.OnCircle("P", circle, 2.0);
  const ObjRef radius = b.Line("L1", {O, P}, LineFull, 8);
  const ObjRef tangent = b.Line("L3", {radius, P}, LineFull, kGreen);
  const ObjRef F = b.Foot("F", tangent, Q);
  b.fig.Points[F.Index].LocusColor = kRed;
}

// Regular polygons with three to eight sides standing on one side AB: each
// vertex is the one before last turned about the last by the polygon's angle.
void RegularPolygons(Builder& b) {
  const ObjRef A = b.Free("A", -2.5, -9), B = b.Free("B", 2.5, -9);
  b.Segment(A, B);
  const i16 colors[] = {kRed, kBlue, kGreen, kMagenta, kBrown, 8};
  for (int n = 3; n <= 8; ++n) {
    const ObjRef angle = b.Number(-(180.0 - 360.0 / n));
    ObjRef before = A, last = B;
    for (int k = 3; k <= n; ++k) {
      const ObjRef next = b.Point("", "PT1", {before, last, angle});
      b.fig.Points[next.Index].Shape = ShapeDot;
      b.Segment(last, next, colors[n - 3]);
      before = last;
      last = next;
    }
    b.Segment(last, A, colors[n - 3]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "使い方: make-examples OUTPUT-FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::pair<const char*, std::function<void(Builder&)>> examples[] = {
      {"euler-line.qx4", EulerLine},
      {"nine-point-circle.qx4", NinePointCircle},
      {"simson-line.qx4", SimsonLine},
      {"inversion-of-a-circle.qx4", InversionOfACircle},
      {"angle-in-a-semicircle.qx4", AngleInASemicircle},
      {"napoleon-theorem.qx4", NapoleonTheorem},
      {"limacon.qx4", Limacon},
      {"regular-polygons.qx4", RegularPolygons},
  };
  int failures = 0;
  for (const auto& [name, build] : examples) {
    Builder b;
    build(b);
    failures += !b.Save(folder + "/" + name);
  }
  return failures == 0 ? 0 : 1;
}
