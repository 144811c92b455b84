// The chart's lines at known states, checked against the ASHRAE relations written out here rather
// than against the library that draws them.
#include "core/psychro/PsyChart.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vapra;

namespace {

constexpr double P = 101.325;
const TChartRanges Ranges{5, 35, 0.001, 0.02};

// W along a polyline at dry bulb db, by linear interpolation.
double WAt(const TChartLine& line, double db) {
  for (std::size_t i = 1; i < line.Points.size(); ++i) {
    const auto &a = line.Points[i - 1], &b = line.Points[i];
    if ((a.DB - db) * (b.DB - db) <= 0 && a.DB != b.DB)
      return a.W + (b.W - a.W) * (db - a.DB) / (b.DB - a.DB);
  }
  return NAN;
}

const TChartLine* Find(const std::vector<TChartLine>& lines, TChartLineKind kind, double value) {
  for (const auto& l : lines)
    if (l.Kind == kind && std::abs(l.Value - value) < 1e-9) return &l;
  return nullptr;
}

} // namespace

TEST(PsyChart, FiftyPercentLinePassesThroughTheStateAt25C) {
  const auto lines = BuildChartLines(P, Ranges);
  const TChartLine* rh50 = Find(lines, TChartLineKind::RelativeHumidity, 0.5);
  ASSERT_NE(rh50, nullptr);
  EXPECT_EQ(rh50->Label, "50%");
  TAirStateRec s;
  SetState(s, P, 25, 0.5, pcDbRh);
  EXPECT_NEAR(WAt(*rh50, 25), s.W, 2e-6);
  // ASHRAE 2017 ch.1 table 3: ps(25 °C) = 3.1699 kPa; W = 0.621945 pw / (p - pw), eq. 22.
  const double pw = 0.5 * 3.1699;
  EXPECT_NEAR(WAt(*rh50, 25), 0.621945 * pw / (P - pw), 1e-5);
}

TEST(PsyChart, EveryFamilyFollowsItsDefinition) {
  const auto lines = BuildChartLines(P, Ranges);
  int families[5] = {};
  for (const auto& line : lines) {
    ++families[static_cast<int>(line.Kind)];
    ASSERT_GE(line.Points.size(), 2u) << line.Label;
    for (const auto& pt : line.Points) {
      const double t = pt.DB, w = pt.W;
      switch (line.Kind) {
      case TChartLineKind::Enthalpy: // eq. 32
        EXPECT_NEAR(1.006 * t + w * (2501 + 1.86 * t), line.Value, 1e-6) << line.Label;
        break;
      case TChartLineKind::Volume: // eq. 28
        EXPECT_NEAR(0.287042 * (t + 273.15) * (1 + 1.607858 * w) / P, line.Value, 1e-4) << line.Label;
        break;
      default:
        break;
      }
    }
  }
  EXPECT_EQ(families[static_cast<int>(TChartLineKind::Saturation)], 1);
  EXPECT_EQ(families[static_cast<int>(TChartLineKind::RelativeHumidity)], 9);
  EXPECT_GE(families[static_cast<int>(TChartLineKind::WetBulb)], 4);
  EXPECT_GE(families[static_cast<int>(TChartLineKind::Enthalpy)], 4);
  EXPECT_GE(families[static_cast<int>(TChartLineKind::Volume)], 2);
}

TEST(PsyChart, WetBulbLinesStartOnSaturationAndLabelsSitInside) {
  const auto lines = BuildChartLines(P, Ranges);
  const TChartLine* wb15 = Find(lines, TChartLineKind::WetBulb, 15);
  ASSERT_NE(wb15, nullptr);
  EXPECT_EQ(wb15->Label, "15 °C");
  TAirStateRec sat;
  SetState(sat, P, 15, 1.0, pcDbRh);
  EXPECT_NEAR(wb15->Points.front().DB, 15, 1e-12);
  EXPECT_NEAR(wb15->Points.front().W, sat.W, 1e-9);
  for (const auto& line : lines) {
    EXPECT_GE(line.LabelAt.DB, Ranges.DBMin) << line.Label;
    EXPECT_LE(line.LabelAt.DB, Ranges.DBMax) << line.Label;
    EXPECT_GE(line.LabelAt.W, Ranges.WMin) << line.Label;
    EXPECT_LE(line.LabelAt.W, Ranges.WMax) << line.Label;
  }
}

TEST(PsyChart, NiceSteps) {
  const struct {
    double Span;
    int Count;
    double Step;
  } cases[] = {{30, 10, 5},  {30, 15, 2},   {19, 8, 5},  {10, 5, 2},
               {1, 10, 0.1}, {0.7, 7, 0.1}, {45, 8, 10}, {0.05, 4, 0.02}};
  for (const auto& c : cases)
    EXPECT_NEAR(NiceStep(c.Span, c.Count), c.Step, c.Step * 1e-12) << c.Span << "/" << c.Count;
}

TEST(PsyChart, PointStatesAndNodes) {
  TAirStateRec s;
  ASSERT_TRUE(ChartPointState(P, 25, 0.01, s));
  EXPECT_NEAR(s.W, 0.01, 1e-15);
  EXPECT_GT(s.RH, 0.4);
  EXPECT_LT(s.RH, 0.6);
  EXPECT_FALSE(ChartPointState(P, 10, 0.019, s)) << "above saturation";
  EXPECT_TRUE(NodeState(P, TProcessNode{"Node1", "On", 20, 15, ""}, s));
  EXPECT_NEAR(s.WB, 15, 1e-9);
  EXPECT_FALSE(NodeState(P, TProcessNode{"Node1", "On", 20, 25, ""}, s)) << "wet bulb above dry bulb";
}
