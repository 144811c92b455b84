#pragma once
// Where a chart's text labels go without one covering another: a greedy layout that takes labels in
// order of importance, gives each the first of its candidate places that is free, and drops a label that
// has none. Also the clipping of polylines to a rectangle, for drawing devices that cannot clip.
#include <cstddef>
#include <optional>
#include <vector>

namespace vapra {

// An axis-aligned box, y growing downwards as on a drawing device.
struct TLabelBox {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  double Right() const { return Left + Width; }
  double Bottom() const { return Top + Height; }
  // Boxes that only touch do not overlap.
  bool Overlaps(const TLabelBox& Other) const;
  bool Holds(const TLabelBox& Inner) const;
};

class TLabelLayout {
public:
  explicit TLabelLayout(const TLabelBox& Area) : FArea(Area) {}
  // A place no label may cover (a node marker, the legend).
  void Reserve(const TLabelBox& Box) { FReserved.push_back(Box); }
  // The index of the first candidate inside the area that overlaps nothing placed or reserved (it is
  // placed), or nothing when none is free (the label is dropped).
  std::optional<std::size_t> Place(const std::vector<TLabelBox>& Candidates);
  const std::vector<TLabelBox>& Placed() const { return FPlaced; }

private:
  bool Free(const TLabelBox& Box) const;
  TLabelBox FArea;
  std::vector<TLabelBox> FReserved;
  std::vector<TLabelBox> FPlaced;
};

struct TPlotPoint {
  double X = 0, Y = 0;
};
// The parts of the polyline that lie inside Box, each a polyline of its own (a line leaving and entering
// again gives two parts); segments are cut where they cross the box's edges.
std::vector<std::vector<TPlotPoint>> ClipPolyline(const std::vector<TPlotPoint>& Points,
                                                  const TLabelBox& Box);

} // namespace vapra
