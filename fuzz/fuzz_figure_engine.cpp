// Any bytes as a figure file, then the engine: a figure the reader accepts
// is recomputed and a few of its points are dragged. Every step must end
// (a hang is a fault: run with -timeout), no value that is not finite may
// reach a table, and each drag update over the dependency closure must leave
// the tables exactly as an evaluation of the whole figure does.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "deform/Drag.h"
#include "engine/Recompute.h"
#include "io/FigureReader.h"
#include "model/KeyCodes.h"
#include "numbers/Labels.h"

namespace {

constexpr int kCapacity = 30;

void Fail(const char* what, int row) {
  std::fprintf(stderr, "%s (row %d)\n", what, row);
  std::abort();
}

void CheckFinite(const vt::Figure& fig) {
  for (int i = 1; i <= fig.ObjCount[vt::KindNumber]; ++i)
    if (!std::isfinite(fig.Numbers[i].Value)) Fail("a number that is not finite", i);
  for (int i = 1; i <= fig.ObjCount[vt::KindPoint]; ++i) {
    const vt::PointObj& p = fig.Points[i];
    if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Param)) Fail("a point that is not finite", i);
  }
  for (int i = 1; i <= fig.ObjCount[vt::KindLine]; ++i) {
    const vt::LineObj& l = fig.Lines[i];
    for (double v : {l.X1, l.Y1, l.X2, l.Y2, l.DX, l.DY})
      if (!std::isfinite(v)) Fail("a line that is not finite", i);
  }
  for (int i = 1; i <= fig.ObjCount[vt::KindCircle]; ++i) {
    const vt::CircleObj& c = fig.Circles[i];
    if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.R)) Fail("a circle that is not finite", i);
  }
}

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void CheckSame(const vt::Figure& a, const vt::Figure& b) {
  for (int i = 1; i <= a.ObjCount[vt::KindNumber]; ++i)
    if ((a.Numbers[i].chk != 0) != (b.Numbers[i].chk != 0) || !Same(a.Numbers[i].Value, b.Numbers[i].Value))
      Fail("a drag update differs from a whole evaluation: number", i);
  for (int i = 1; i <= a.ObjCount[vt::KindPoint]; ++i) {
    const vt::PointObj &p = a.Points[i], &q = b.Points[i];
    if ((p.chk != 0) != (q.chk != 0) || !Same(p.X, q.X) || !Same(p.Y, q.Y))
      Fail("a drag update differs from a whole evaluation: point", i);
  }
  for (int i = 1; i <= a.ObjCount[vt::KindLine]; ++i) {
    const vt::LineObj &l = a.Lines[i], &m = b.Lines[i];
    if ((l.chk != 0) != (m.chk != 0) || !Same(l.X1, m.X1) || !Same(l.Y1, m.Y1) || !Same(l.DX, m.DX) || !Same(l.DY, m.DY))
      Fail("a drag update differs from a whole evaluation: line", i);
  }
  for (int i = 1; i <= a.ObjCount[vt::KindCircle]; ++i) {
    const vt::CircleObj &c = a.Circles[i], &d = b.Circles[i];
    if ((c.chk != 0) != (d.chk != 0) || !Same(c.X, d.X) || !Same(c.Y, d.Y) || !Same(c.R, d.R))
      Fail("a drag update differs from a whole evaluation: circle", i);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vt::FigureReadResult read = vt::ReadFigureBytes(bytes, kCapacity);
  if (!read.ok) return 0;
  vt::Figure& fig = read.figure;
  vt::BuildLabels(fig);
  vt::SilentNotifier quiet;
  vt::FullRecompute(fig, quiet);
  CheckFinite(fig);

  // Each evaluation takes one circumference off a point bound to a circle
  // beyond its first turn; those that stay still in a drag are not
  // evaluated again. Within one turn the two updates must agree exactly.
  const int live = std::min<int>(fig.ObjCount[vt::KindPoint], static_cast<int>(fig.Points.size()) - 1);
  for (int p = 1; p <= live; ++p) {
    vt::PointObj& point = fig.Points[p];
    if (point.BindKind != vt::BindToCircle || point.BindIndex < 1 ||
        point.BindIndex >= static_cast<int>(fig.Circles.size()))
      continue;
    const double turn = 6.28318530717958 * fig.Circles[point.BindIndex].R;
    if (turn > 0 && std::isfinite(turn)) point.Param = std::fmod(std::fabs(point.Param), turn);
  }
  vt::FullRecompute(fig, quiet);

  // Drag up to three draggable points, to places taken from the bytes.
  std::uint32_t dice = 2166136261u;
  for (unsigned char c : bytes) dice = (dice ^ c) * 16777619u;
  auto roll = [&] {
    dice = dice * 1664525u + 1013904223u;
    return static_cast<double>(static_cast<std::int32_t>(dice)) / 1e8;  // about -21 .. 21
  };
  int dragged = 0;
  for (int p = 1; p <= live && dragged < 3; ++p) {
    if (fig.Points[p].Independent == 0) continue;
    ++dragged;
    vt::DeformState state;
    state.FirstStepPending = true;
    state.MovingPoint = static_cast<vt::i16>(p);
    vt::DragPoint(fig, state, quiet, roll(), roll());
    for (int move = 0; move < 3; ++move) {
      vt::Figure whole = fig;  // a copy has no plan: it evaluates everything
      vt::DeformState wholeState = state;
      const double x = roll(), y = roll();
      vt::DragPoint(fig, state, quiet, x, y);
      vt::DragPoint(whole, wholeState, quiet, x, y);
      CheckSame(whole, fig);
    }
    vt::KeyMovePoint(fig, state, quiet, vt::KeyLeft + (p % 4), 0.5);
    CheckFinite(fig);
    vt::FullRecompute(fig, quiet);
  }
  CheckFinite(fig);
  return 0;
}
