#include "core/chart/LabelLayout.h"

#include <algorithm>

namespace vapra {

bool TLabelBox::Overlaps(const TLabelBox& o) const {
  return Left < o.Right() && o.Left < Right() && Top < o.Bottom() && o.Top < Bottom();
}

bool TLabelBox::Holds(const TLabelBox& b) const {
  return b.Left >= Left && b.Right() <= Right() && b.Top >= Top && b.Bottom() <= Bottom();
}

bool TLabelLayout::Free(const TLabelBox& box) const {
  if (!FArea.Holds(box)) return false;
  const auto hit = [&box](const TLabelBox& other) { return box.Overlaps(other); };
  return std::none_of(FPlaced.begin(), FPlaced.end(), hit) &&
         std::none_of(FReserved.begin(), FReserved.end(), hit);
}

std::optional<std::size_t> TLabelLayout::Place(const std::vector<TLabelBox>& Candidates) {
  for (std::size_t i = 0; i < Candidates.size(); ++i) {
    if (!Free(Candidates[i])) continue;
    FPlaced.push_back(Candidates[i]);
    return i;
  }
  return std::nullopt;
}

namespace {

// Liang-Barsky: the parameters t0 <= t1 of the part of a→b inside the box; false when none is.
bool ClipSegment(const TPlotPoint& a, const TPlotPoint& b, const TLabelBox& box, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.X - box.Left, box.Right() - a.X, a.Y - box.Top, box.Bottom() - a.Y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

TPlotPoint Along(const TPlotPoint& a, const TPlotPoint& b, double t) {
  return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}

} // namespace

std::vector<std::vector<TPlotPoint>> ClipPolyline(const std::vector<TPlotPoint>& Points,
                                                  const TLabelBox& Box) {
  std::vector<std::vector<TPlotPoint>> parts;
  bool open = false; // the last part ends at the previous segment's end
  for (std::size_t i = 1; i < Points.size(); ++i) {
    double t0 = 0, t1 = 0;
    if (!ClipSegment(Points[i - 1], Points[i], Box, t0, t1)) {
      open = false;
      continue;
    }
    if (!open || t0 > 0) parts.push_back({Along(Points[i - 1], Points[i], t0)});
    parts.back().push_back(Along(Points[i - 1], Points[i], t1));
    open = t1 >= 1;
  }
  return parts;
}

} // namespace vapra
