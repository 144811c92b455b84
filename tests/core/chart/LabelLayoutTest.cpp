// The label layout and the polyline clipping of the charts, on boxes and lines whose answers are worked
// out by hand.
#include "core/chart/LabelLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vapra;

TEST(LabelLayout, EachLabelTakesItsFirstFreePlaceOrIsDropped) {
  TLabelLayout layout({0, 0, 100, 50});
  layout.Reserve({40, 0, 20, 20}); // a node marker
  // Its first place covers the marker, its second lies partly outside: the third is taken.
  EXPECT_EQ(layout.Place({{45, 5, 10, 10}, {95, 0, 10, 10}, {0, 0, 30, 10}}), 2u);
  // The place just taken is no longer free; touching it is allowed.
  EXPECT_EQ(layout.Place({{10, 5, 10, 10}, {30, 0, 10, 10}}), 1u);
  // Nothing left for a label whose every place is taken: it is dropped, and nothing is placed.
  EXPECT_EQ(layout.Place({{0, 0, 5, 5}, {41, 1, 5, 5}}), std::nullopt);
  ASSERT_EQ(layout.Placed().size(), 2u);
  EXPECT_EQ(layout.Placed()[1].Left, 30);
  EXPECT_EQ(layout.Place({}), std::nullopt);
}

TEST(LabelLayout, Boxes) {
  const TLabelBox a{0, 0, 10, 10};
  const struct {
    TLabelBox B;
    bool Overlaps;
  } cases[] = {{{5, 5, 10, 10}, true}, {{10, 0, 5, 5}, false},   {{0, 10, 5, 5}, false},
               {{2, 2, 1, 1}, true},   {{-5, -5, 30, 30}, true}, {{-5, 3, 4.9, 2}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(a.Overlaps(c.B), c.Overlaps) << c.B.Left << "," << c.B.Top;
    EXPECT_EQ(c.B.Overlaps(a), c.Overlaps) << "symmetric";
  }
  EXPECT_TRUE(a.Holds({0, 0, 10, 10}));
  EXPECT_FALSE(a.Holds({1, 1, 10, 1}));
}

TEST(ClipPolyline, PartsInsideTheBox) {
  const TLabelBox box{0, 0, 10, 10};
  const struct {
    const char* Name;
    std::vector<TPlotPoint> Line;
    std::vector<std::vector<TPlotPoint>> Parts;
  } cases[] = {
      {"inside", {{1, 1}, {5, 5}, {9, 1}}, {{{1, 1}, {5, 5}, {9, 1}}}},
      {"outside", {{-5, -5}, {-1, 20}}, {}},
      {"crossing", {{-10, 5}, {20, 5}}, {{{0, 5}, {10, 5}}}},
      {"leaving and coming back", {{5, 5}, {5, 15}, {8, 15}, {8, 5}}, {{{5, 5}, {5, 10}}, {{8, 10}, {8, 5}}}},
      {"diagonal through a corner region", {{-5, 5}, {5, 15}}, {{{0, 10}}}},
      {"entering", {{5, -10}, {5, 5}, {6, 6}}, {{{5, 0}, {5, 5}, {6, 6}}}},
      {"single point", {{5, 5}}, {}},
  };
  for (const auto& c : cases) {
    const auto parts = ClipPolyline(c.Line, box);
    if (std::string(c.Name) == "diagonal through a corner region") {
      // Touches the corner (0, 10) only: at most a degenerate part, never one reaching outside.
      for (const auto& part : parts)
        for (const auto& pt : part) EXPECT_NEAR(std::hypot(pt.X - 0, pt.Y - 10), 0, 1e-12);
      continue;
    }
    ASSERT_EQ(parts.size(), c.Parts.size()) << c.Name;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      ASSERT_EQ(parts[i].size(), c.Parts[i].size()) << c.Name << " part " << i;
      for (std::size_t j = 0; j < parts[i].size(); ++j) {
        EXPECT_NEAR(parts[i][j].X, c.Parts[i][j].X, 1e-12) << c.Name;
        EXPECT_NEAR(parts[i][j].Y, c.Parts[i][j].Y, 1e-12) << c.Name;
      }
    }
  }
}
