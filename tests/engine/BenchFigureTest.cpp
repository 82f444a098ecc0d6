#include <gtest/gtest.h>

#include <cmath>

#include "BenchFigure.h"
#include "engine/Recompute.h"

namespace vt {
namespace {

double Dist(const PointObj& p, const PointObj& q) { return std::hypot(p.X - q.X, p.Y - q.Y); }

// The chained figure stays geometrically right through a drag: in every unit
// the circumcentre is equidistant from the vertices and both crossings of OH
// lie on the circumcircle.
TEST(BenchFigure, StaysConsistentWhileDragged) {
  Figure fig;
  BuildBenchFigure(fig, 50);
  EXPECT_EQ(fig.StepCount, 753);
  EXPECT_EQ(fig.ObjCount[KindPoint] + fig.ObjCount[KindLine] + fig.ObjCount[KindCircle], 853);
  SilentNotifier quiet;
  const ObjRef moved[] = {{KindPoint, 1}, {}};
  PropagateChanges(fig, moved, quiet);
  EXPECT_EQ(fig.PassCount, 1);
  for (int move = 0; move < 5; ++move) {
    fig.Points[1].X += 0.5;
    RecomputeAll(fig, quiet);
  }
  for (int s = 1; s <= fig.StepCount; ++s) {
    const ConstructionStep& step = fig.Steps[s];
    if (step.Code.id() == CodeId::P1) {
      const PointObj& o = fig.Points[step.Out[1].Index];
      ASSERT_NE(o.chk, 0) << "step " << s;
      const double r = Dist(o, fig.Points[step.In[1].Index]);
      EXPECT_NEAR(Dist(o, fig.Points[step.In[2].Index]), r, 1e-9 * (1 + r));
      EXPECT_NEAR(Dist(o, fig.Points[step.In[3].Index]), r, 1e-9 * (1 + r));
    }
    if (step.Code.id() == CodeId::PC2) {
      const CircleObj& k = fig.Circles[step.In[2].Index];
      for (int i = 1; i <= 2; ++i) {
        const PointObj& x = fig.Points[step.Out[i].Index];
        ASSERT_NE(x.chk, 0) << "step " << s;
        EXPECT_NEAR(std::hypot(x.X - k.X, x.Y - k.Y), k.R, 1e-7 * (1 + k.R));
      }
    }
  }
}

}  // namespace
}  // namespace vt
