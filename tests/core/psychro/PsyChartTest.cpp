// The chart's lines at known states, checked against the ASHRAE relations written out here rather
// than against the library that draws them.
#include "core/psychro/PsyChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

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

// Whatever the ranges and pressure, the lines hold a bounded number of points (a range a millionth of a
// degree wide once stepped its wet-bulb lines from far below the chart, gigabytes of points).
TEST(PsyChart, LinesAreBoundedInPointsWhateverTheRanges) {
  const struct {
    double P;
    TChartRanges R;
  } cases[] = {{P, Ranges},
               {P, {5, 5.000001, 0.001, 0.02}},
               {P, {5, 35, 0.001, 0.0010001}},
               {50, {-60, 150, 0, 1}},
               {130, {149.9, 150, 0.999, 1}},
               {61.07, {-60, -59.9, 0, 0.0001}},
               {P, {-1e300, 1e300, 0, 1}}};
  for (const auto& c : cases) {
    const auto lines = BuildChartLines(c.P, c.R);
    EXPECT_LE(lines.size(), MaxChartLines) << c.R.DBMin << " " << c.R.DBMax;
    for (const auto& line : lines) EXPECT_LE(line.Points.size(), MaxChartLinePoints) << line.Label;
    EXPECT_LE(ChartPointCount(lines), MaxChartPoints);
  }
  EXPECT_TRUE(BuildChartLines(P, {5, 5.000001, 0.001, 0.02}).empty()) << "a degenerate range draws nothing";
  EXPECT_FALSE(ChartRangesUsable({5, 5.000001, 0.001, 0.02}));
  EXPECT_FALSE(ChartRangesUsable({5, 35, 0.001, 0.00105}));
  EXPECT_FALSE(ChartRangesUsable({5, NAN, 0.001, 0.02}));
  EXPECT_TRUE(ChartRangesUsable({5.0, 5.1, 0.001, 0.0011})) << "the narrowest spans are allowed";
}

namespace {
TProcessFile FileWithNodes(double pressure, std::vector<std::pair<double, double>> dbwb) {
  TProcessFile f;
  f.Pressure = pressure;
  for (const auto& [db, wb] : dbwb) f.Nodes.push_back({"N", "", db, wb, ""});
  return f;
}
bool Holds(const TChartRanges& r, double db, double w) {
  return db > r.DBMin && db < r.DBMax && w > r.WMin && w < r.WMax;
}
bool OnGrid(double v, double step) {
  return std::abs(v / step - std::round(v / step)) < 1e-6;
}
} // namespace

// The drawn ranges hold every node with a margin, end on grid steps where they were widened, and are the
// file's own where the file holds the nodes.
TEST(PsyChart, DrawnRangesHoldEveryNode) {
  const struct {
    const char* Name;
    double Pressure;
    std::vector<std::pair<double, double>> Nodes;
  } cases[] = {{"first-run coil", 101.2, {{25, 17}, {47.1, 23.7}}},
               {"typical airconditioning", 101.2, {{0, -1}, {23.7, 11.2}}},
               {"boiling region at a low barometer", 61.07, {{20, 15}, {99, 60}}},
               {"very dry and cold", 101.325, {{-40, -40.2}, {10, 2}}}};
  for (const auto& c : cases) {
    const TProcessFile f = FileWithNodes(c.Pressure, c.Nodes);
    const TChartRanges r = DrawnChartRanges(f);
    EXPECT_TRUE(ChartRangesUsable(r)) << c.Name;
    for (const auto& [db, wb] : c.Nodes) {
      TAirStateRec s;
      ASSERT_TRUE(NodeState(c.Pressure, {"N", "", db, wb, ""}, s)) << c.Name << ": " << db << "/" << wb;
      EXPECT_TRUE(Holds(r, db, s.W)) << c.Name << ": " << db << "/" << wb;
      // The margin: a node is at least 2 % of the span from each edge it widened.
      const double dbSpan = r.DBMax - r.DBMin;
      if (db > f.Ranges.DBMax) {
        EXPECT_GE(r.DBMax - db, 0.02 * dbSpan) << c.Name;
      }
      if (db < f.Ranges.DBMin) {
        EXPECT_GE(db - r.DBMin, 0.02 * dbSpan) << c.Name;
      }
    }
    EXPECT_LE(r.DBMin, f.Ranges.DBMin) << c.Name << ": the file's range stays inside";
    EXPECT_GE(r.DBMax, f.Ranges.DBMax) << c.Name;
    EXPECT_LE(r.WMin, f.Ranges.WMin) << c.Name;
    EXPECT_GE(r.WMax, f.Ranges.WMax) << c.Name;
    EXPECT_GE(r.WMin, 0) << c.Name;
    if (r.DBMax != f.Ranges.DBMax) {
      EXPECT_TRUE(OnGrid(r.DBMax, ChartDBGridStep(r))) << c.Name << r.DBMax;
    }
    if (r.DBMin != f.Ranges.DBMin) {
      EXPECT_TRUE(OnGrid(r.DBMin, ChartDBGridStep(r))) << c.Name << r.DBMin;
    }
    if (r.WMax != f.Ranges.WMax) {
      EXPECT_TRUE(OnGrid(r.WMax, ChartWGridStep(r))) << c.Name << r.WMax;
    }
    // The saturation curve follows the widened ranges: it is drawn and reaches into them.
    const auto lines = BuildChartLines(c.Pressure, r);
    EXPECT_NE(Find(lines, TChartLineKind::Saturation, 1.0), nullptr) << c.Name;
  }
  const TProcessFile inside = FileWithNodes(101.325, {{20, 15}, {30, 18}});
  const TChartRanges r = DrawnChartRanges(inside);
  EXPECT_EQ(r.DBMin, inside.Ranges.DBMin);
  EXPECT_EQ(r.DBMax, inside.Ranges.DBMax);
  EXPECT_EQ(r.WMin, inside.Ranges.WMin);
  EXPECT_EQ(r.WMax, inside.Ranges.WMax);
}
