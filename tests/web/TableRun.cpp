/*
 * Reads a figure file's bytes and recomputes it. It then drives a fixed series of point drags,
 * arrow-key moves and number steps, and appends a text dump of every table after each part. Dump
 * collects the text, and WriteTables writes the numbers, points, lines, circles and step swaps.
 * Each time, WriteTables adds only the trace rows recorded after its previous call, using a shared
 * TraceCounts. If the file cannot be read, the result is one "refused" line with the reader's
 * message.
 */
#include "TableRun.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "deform/Drag.h"
#include "deform/LocusStore.h"
#include "deform/VaryNumber.h"
#include "engine/Recompute.h"
#include "io/FigureFile.h"
#include "numbers/Labels.h"

namespace vt::test {
namespace {

// Each row is a tag from Start, then fields each preceded by a space, then End's newline.
class Dump {
 public:
  // The double's bit pattern is written as 16 zero-padded hex digits, and the 24-byte buffer holds
  // the space, the digits and the terminator.
  void Real(double v) {
    char text[24];
    std::snprintf(text, sizeof text, " %016" PRIx64, std::bit_cast<std::uint64_t>(v));
    out_ += text;
  }
  void Int(long v) { out_ += " " + std::to_string(v); }
  void Text(std::string_view s) {
    out_ += " \"";
    out_ += s;
    out_ += "\"";
  }
  void Start(const char* tag) { out_ += tag; }
  void End() { out_ += "\n"; }
  std::string& Out() { return out_; }

 private:
  std::string out_;
};

void WritePoint(Dump& d, const PointObj& p) {
  d.Int(p.chk);
  d.Real(p.X);
  d.Real(p.Y);
  d.Real(p.Param);
  d.Int(p.BindKind);
  d.Int(p.BindIndex);
}
void WriteLine(Dump& d, const LineObj& l) {
  d.Int(l.chk);
  for (double v : {l.X1, l.Y1, l.X2, l.Y2, l.DX, l.DY}) d.Real(v);
}
void WriteCircle(Dump& d, const CircleObj& c) {
  d.Int(c.chk);
  for (double v : {c.X, c.Y, c.R}) d.Real(v);
}

struct TraceCounts {
  std::size_t Points = 0, Lines = 0, Circles = 0;
};

void WriteTables(Dump& d, const Figure& fig, const LocusStore& loci, TraceCounts& written, const std::string& heading) {
  d.Out() += "== " + heading + "\n";
  // Tables are indexed from 1 to ObjCount inclusive, so slot 0 is never written.
  for (int i = 1; i <= fig.ObjCount[KindNumber]; ++i) {
    const NumberObj& n = fig.Numbers[static_cast<std::size_t>(i)];
    d.Start("N");
    d.Int(i);
    d.Int(n.chk);
    d.Real(n.Value);
    d.Text(n.Name.view());
    d.End();
  }
  for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i) {
    d.Start("P");
    d.Int(i);
    WritePoint(d, fig.Points[static_cast<std::size_t>(i)]);
    d.Text(fig.Points[static_cast<std::size_t>(i)].Name.view());
    d.End();
  }
  for (int i = 1; i <= fig.ObjCount[KindLine]; ++i) {
    d.Start("L");
    d.Int(i);
    WriteLine(d, fig.Lines[static_cast<std::size_t>(i)]);
    d.Text(fig.Lines[static_cast<std::size_t>(i)].Name.view());
    d.End();
  }
  for (int i = 1; i <= fig.ObjCount[KindCircle]; ++i) {
    d.Start("C");
    d.Int(i);
    WriteCircle(d, fig.Circles[static_cast<std::size_t>(i)]);
    d.Text(fig.Circles[static_cast<std::size_t>(i)].Name.view());
    d.End();
  }
  d.Start("S");
  // One row holds the Swap of every step, in step order.
  for (int s = 1; s <= fig.StepCount; ++s) d.Int(fig.Steps[static_cast<std::size_t>(s)].Swap);
  d.End();
  // The trace rows recorded since the last part.
  for (std::size_t i = written.Points; i < loci.Points.size(); ++i) {
    d.Start("TP");
    d.Real(loci.Points[i].X);
    d.Real(loci.Points[i].Y);
    d.End();
  }
  for (std::size_t i = written.Lines; i < loci.Lines.size(); ++i) {
    d.Start("TL");
    for (double v : {loci.Lines[i].X1, loci.Lines[i].Y1, loci.Lines[i].X2, loci.Lines[i].Y2}) d.Real(v);
    d.End();
  }
  for (std::size_t i = written.Circles; i < loci.Circles.size(); ++i) {
    d.Start("TC");
    for (double v : {loci.Circles[i].X, loci.Circles[i].Y, loci.Circles[i].R}) d.Real(v);
    d.End();
  }
  // Remembering the store sizes makes the next call emit only newer trace rows, and the T row
  // reports the running totals.
  written = {loci.Points.size(), loci.Lines.size(), loci.Circles.size()};
  d.Start("T");
  d.Int(static_cast<long>(written.Points));
  d.Int(static_cast<long>(written.Lines));
  d.Int(static_cast<long>(written.Circles));
  d.End();
}

// Only present, independent points are dragged.
bool Draggable(const PointObj& p) { return p.chk != kChkMissing && p.Independent != 0; }

// How far a drag goes: a tenth of the figure's extent, at least 0.5.
double Reach(const Figure& fig) {
  double lo = 0, hi = 0;
  bool any = false;
  // Points that are missing, non-finite or beyond 1e6 in either coordinate are skipped. The x and
  // y values are pooled into one range: (0,0) and (10,3) give lo 0 and hi 10, so the reach is 1.0.
  // With no usable point the reach is the 0.5 floor.
  for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i) {
    const PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    if (p.chk == kChkMissing || !std::isfinite(p.X) || !std::isfinite(p.Y) || std::fabs(p.X) > 1e6 ||
        std::fabs(p.Y) > 1e6)
      continue;
    // The first accepted point seeds lo and hi from its own coordinates, so the starting zeros do
    // not widen the range.
    lo = any ? std::min({lo, p.X, p.Y}) : std::min(p.X, p.Y);
    hi = any ? std::max({hi, p.X, p.Y}) : std::max(p.X, p.Y);
    any = true;
  }
  return std::max(0.5, (hi - lo) / 10);
}

}  // namespace

std::string RunTables(std::string_view bytes, std::string_view name) {
  Dump d;
  Figure fig;
  InitFigure(fig, 500);
  const FigureFileResult read = ReadFigureFileBytes(fig, bytes, name, BuildLabels);
  // No recompute or moves happen on a refused file.
  if (!read.ok()) {
    d.Out() += "refused " + read.message + "\n";
    return d.Out();
  }
  SilentNotifier quiet;
  FullRecompute(fig, quiet);
  LocusStore loci;
  TraceCounts traced;
  // The trace counts start at zero, so this part writes every trace row present.
  WriteTables(d, fig, loci, traced, "loaded");

  // Up to four draggable points, spread over the figure: each is dragged
  // along a closed path of 24 moves and then stepped by the arrow keys.
  std::vector<int> draggable;
  for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i)
    if (Draggable(fig.Points[static_cast<std::size_t>(i)])) draggable.push_back(i);
  std::vector<int> chosen;
  for (std::size_t k = 0; k < 4 && k < draggable.size(); ++k)
    chosen.push_back(draggable[k * draggable.size() / std::min<std::size_t>(4, draggable.size())]);
  const double reach = Reach(fig);
  DeformState state;
  state.Loci = &loci;
  for (int point : chosen) {
    state.MovingPoint = static_cast<i16>(point);
    // The flag is raised before each new series of moves.
    state.FirstStepPending = true;
    const double x0 = fig.Points[static_cast<std::size_t>(point)].X;
    const double y0 = fig.Points[static_cast<std::size_t>(point)].Y;
    for (int step = 1; step <= 24; ++step) {
      // Each step turns t by 15 degrees, so step 24 is a full turn. There sin is 0 and 1-cos is 0,
      // and the target is back at (x0, y0).
      const double t = step * 0.2617993877991494;  // 15 degrees
      DragPoint(fig, state, quiet, x0 + reach * std::sin(t) * (1 + step % 3) / 2,
                y0 + reach * (1 - std::cos(t)) * (step % 2 ? 1 : 0.5));
    }
    WriteTables(d, fig, loci, traced, "dragged point " + std::to_string(point));
    state.FirstStepPending = true;
    // The seven key presses each move the point by a seventh of the reach.
    for (int key : {37, 38, 38, 39, 39, 39, 40}) KeyMovePoint(fig, state, quiet, key, reach / 7);
    WriteTables(d, fig, loci, traced, "keys on point " + std::to_string(point));
  }
  // The first two free numbers, up and down by steps.
  state.MovingPoint = 0;
  int varied = 0;
  // Only numbers with Independent set are varied, and the loop stops after two.
  for (int i = 1; i <= fig.ObjCount[KindNumber] && varied < 2; ++i) {
    if (fig.Numbers[static_cast<std::size_t>(i)].Independent == 0) continue;
    ++varied;
    state.VariedNumber = {KindNumber, static_cast<i16>(i)};
    state.FirstStepPending = true;
    // The number takes three steps up, then five down, each of 0.3.
    for (int key : {38, 38, 38, 40, 40, 40, 40, 40}) StepVariable(fig, state, quiet, key, 0.3);
    WriteTables(d, fig, loci, traced, "varied number " + std::to_string(i));
  }
  return d.Out();
}

}  // namespace vt::test
