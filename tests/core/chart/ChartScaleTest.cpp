#include "core/chart/ChartScale.h"

#include <gtest/gtest.h>

namespace vapra {
namespace {

TEST(ChartScale, NiceStepForRanges) {
  struct TCase {
    double Min, Max;
    int Ticks;
    double Step;
  } cases[] = {
      {17, 83, 6, 20},        // raw 13.2
      {0, 1, 6, 0.2},         // raw 0.2 stays
      {0, 10, 6, 2},          // raw 2.0
      {0, 10.4, 6, 2},        // raw 2.08 is within 2's margin
      {0, 10.6, 6, 5},        // raw 2.12 is not
      {0, 100, 5, 25},        // raw 25
      {0, 0.0004, 6, 0.0001}, // below the smallest step
      {0, 3000, 6, 1000},     // raw 600: a multiple of 500
      {0, 2600, 6, 1000},     // raw 520 rounds up to 1000
      {0, 10, 1, 10},         // ticks below 2 count as 2
  };
  for (const TCase& c : cases)
    EXPECT_DOUBLE_EQ(NiceStep(c.Min, c.Max, c.Ticks), c.Step)
        << c.Min << ".." << c.Max << " ticks " << c.Ticks;
}

TEST(ChartScale, TicksOfTheTemperatureExample) {
  // 20 … 80 widened by 5 % of the span gives 17 … 83.
  const auto ticks = ScaleTicks(17, 83, 6, 330);
  ASSERT_EQ(ticks.size(), 4u);
  const double values[] = {17, 37, 57, 77};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(ticks[k].Value, values[k]);
  EXPECT_EQ(ticks[0].Offset, 0);
  EXPECT_EQ(ticks[1].Offset, 100); // 330 px over 3.3 steps
  EXPECT_EQ(ticks[3].Offset, 300);
}

TEST(ChartScale, NoTicksWithoutARange) {
  EXPECT_TRUE(ScaleTicks(5, 5, 6, 100).empty());
  EXPECT_TRUE(ScaleTicks(6, 5, 6, 100).empty());
}

TEST(ChartScale, AxisRangeRule) {
  struct TCase {
    double Min, Max, WantMin, WantMax;
  } cases[] = {{5, 5, 2.5, 7.5}, {0, 0, 0, 1}, {-4, -4, -6, -2}, {1, 100, 1, 100}, {9, 3, 9, 3}};
  for (const TCase& c : cases) {
    const TAxisRange r = MakeAxisRange(c.Min, c.Max);
    EXPECT_DOUBLE_EQ(r.Min, c.WantMin);
    EXPECT_DOUBLE_EQ(r.Max, c.WantMax);
  }
}

TEST(ChartScale, LabelTexts) {
  struct TCase {
    double Value;
    const char* Text;
  } cases[] = {{0.05, "0.05"},   {120, "120"},   {12000, "1.2E+4"}, {0, "0"},          {17, "17"},
               {37.5, "37.5"},   {0.25, "0.25"}, {0.005, "0.005"},  {75.4, "75"},      {-2.5, "-2.5"},
               {0.011, "0.011"}, {9999, "9999"}, {1.04, "1"},       {0.0001, "0.0001"}};
  for (const TCase& c : cases) EXPECT_EQ(ScaleLabelText(c.Value), c.Text) << c.Value;
}

TEST(ChartScale, TrimKeepsWholeNumbersAndExponents) {
  EXPECT_EQ(TrimScaleLabel("120"), "120");
  EXPECT_EQ(TrimScaleLabel("100.00"), "100");
  EXPECT_EQ(TrimScaleLabel("1E-05"), "1E-5");
  EXPECT_EQ(TrimScaleLabel("1e-05"), "1e-5");
  EXPECT_EQ(TrimScaleLabel("1e+00"), "1e+0");
}

TEST(ChartScale, ReadOut) {
  const TAxisRange xr{0, 100}, yr{10, 90};
  EXPECT_EQ(ReadOutText(50, 20, xr, yr, "%0.1f", "%0.1f"), "[50.0, 20.0]");
  EXPECT_EQ(ReadOutText(100, 90, xr, yr, "%0.1f", "%0.1f"), "[100.0, 90.0]");
  EXPECT_EQ(ReadOutText(101, 20, xr, yr, "%0.1f", "%0.1f"), "[]");
  EXPECT_EQ(ReadOutText(50, 9, xr, yr, "%0.1f", "%0.1f"), "[]");
  EXPECT_EQ(ReadOutText(50, 20, xr, yr, "", ""), "[50, 20]");
}

} // namespace
} // namespace vapra
