#include "session/ViewFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt {
namespace {

// The share of each half extent left free around the figure, so that names
// and marks beside the outermost points stay visible.
constexpr double kMarginShare = 0.1;

class BoxBuilder {
 public:
  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!box_) {
      box_ = WorldBox{x, y, x, y};
      return;
    }
    box_->MinX = std::min(box_->MinX, x);
    box_->MaxX = std::max(box_->MaxX, x);
    box_->MinY = std::min(box_->MinY, y);
    box_->MaxY = std::max(box_->MaxY, y);
  }
  const std::optional<WorldBox>& Box() const { return box_; }

 private:
  std::optional<WorldBox> box_;
};

bool FitsIn(const WorldBox& box, double centreX, double centreY, double halfWidth, double halfHeight) {
  const double w = halfWidth * (1 - kMarginShare), h = halfHeight * (1 - kMarginShare);
  return box.MinX >= centreX - w && box.MaxX <= centreX + w && box.MinY >= centreY - h && box.MaxY <= centreY + h;
}

}  // namespace

std::optional<WorldBox> DrawnBox(const Figure& fig) {
  BoxBuilder box;
  for (int i = 1; i <= LiveRowCount(fig, KindPoint); ++i) {
    const PointObj& p = fig.Points[static_cast<std::size_t>(i)];
    if (p.chk != 0) box.Add(p.X, p.Y);
  }
  for (int i = 1; i <= LiveRowCount(fig, KindLine); ++i) {
    const LineObj& l = fig.Lines[static_cast<std::size_t>(i)];
    if (l.chk == 0) continue;
    box.Add(l.X1, l.Y1);
    box.Add(l.X2, l.Y2);
  }
  for (int i = 1; i <= LiveRowCount(fig, KindCircle); ++i) {
    const CircleObj& c = fig.Circles[static_cast<std::size_t>(i)];
    if (c.chk == 0 || !std::isfinite(c.R)) continue;
    const double r = std::fabs(c.R);
    box.Add(c.X - r, c.Y - r);
    box.Add(c.X + r, c.Y + r);
  }
  return box.Box();
}

void FrameFigure(ViewState& view, const Figure& fig) {
  const std::optional<WorldBox> drawn = DrawnBox(fig);
  if (!drawn) return;
  const WorldBox& box = *drawn;
  ViewState standard = view;
  ZoomDefault(standard);
  if (FitsIn(box, 0, 0, standard.ViewHalfWidth, standard.ViewHalfHeight)) {
    view = standard;
    return;
  }
  // The scale at which the box takes the free share of each extent.
  const double usable = 1 - kMarginShare;
  const double width = std::max(view.ClientWidth - 1, 1), height = std::max(view.ClientHeight - 1, 1);
  const double needed = std::max((box.MaxX - box.MinX) / (width * usable), (box.MaxY - box.MinY) / (height * usable));
  view = standard;
  if (std::isfinite(needed) && needed > view.ViewScale) {
    // ZoomOut's limit keeps the mapping finite; a box beyond it is framed as
    // far as that goes.
    const double largest = std::numeric_limits<double>::max() / (std::max(width, height) * 64.0);
    view.ViewScale = std::min(needed, largest);
    SetScreen(view, view.ClientWidth, view.ClientHeight);
  }
  view.CentreX = std::clamp((box.MinX + box.MaxX) / 2, -kMaxPanDistance, kMaxPanDistance);
  view.CentreY = std::clamp((box.MinY + box.MaxY) / 2, -kMaxPanDistance, kMaxPanDistance);
}

}  // namespace vt
