/*
 * Builds a figure of two free points and a line through them for each case, damages one field of
 * it, and counts the problems CheckFigure reports as errors. Each case names its damage and gives
 * the number of errors expected.
 */
#include <gtest/gtest.h>

#include "model/FigureCheck.h"
#include "support/FigureBuilder.h"

namespace vt {
namespace {

// Only problems whose error flag is set add to the count, so a remark adds nothing; the "input
// made later" case relies on this to expect 0.
int Errors(const Figure& fig) {
  int n = 0;
  for (const auto& p : CheckFigure(fig)) n += p.error;
  return n;
}

TEST(CheckFigure, FindsBrokenReferences) {
  struct Case { const char* what; void (*damage)(Figure&); int errors; };
  const Case cases[] = {
      {"intact", [](Figure&) {}, 0},
      {"unknown code", [](Figure& f) { f.Steps[3].Code = "XYZ"; }, 1},
      {"input beyond the table", [](Figure& f) { f.Steps[3].In[2].Index = 9; }, 1},
      {"input made later (a remark: the engine evaluates it)", [](Figure& f) { f.Steps[1].In[1] = ObjRef{KindPoint, 2}; }, 0},
      {"input is the step's own output", [](Figure& f) { f.Steps[3].In[2] = ObjRef{KindLine, 1}; }, 1},
      {"output made twice", [](Figure& f) { f.Steps[2].Out[1].Index = 1; }, 1},
      {"bound to nothing", [](Figure& f) { f.Points[1].BindKind = BindToLine; f.Points[1].BindIndex = 5; }, 1},
  };
  for (const Case& c : cases) {
    test::FigureBuilder b;
    // The damage lambdas address steps and rows by number, so these three calls must stay in this
    // order for each case to spoil what it names.
    const ObjRef p = b.Free(0, 0), q = b.Free(1, 0);
    b.Make("L1", {p, q}, KindLine);
    c.damage(b.fig);
    EXPECT_EQ(Errors(b.fig), c.errors) << c.what;
  }
}

}  // namespace
}  // namespace vt
