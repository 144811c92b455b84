// vapra-cli sweep: the same output on any number of threads, filters and the top rows that a reading of
// the whole table picks, and the exit codes.
#include "cli/CliTestSupport.h"

#include "CliSweep.h"

#include <algorithm>
#include <map>
#include <set>

namespace vapra::cli::test {
namespace {

using Sweep = CliFixture;

TRun SweepRun(TCliArgs args) {
  args.insert(args.begin(), "sweep");
  return CliRun(args);
}

const TCliArgs kRanges = {"--rows",     "1..3",     "--fins", "6..12:2",
                          "--velocity", "2..3:0.5", "--tube", "1/2 inch steam,5/8 inch"};

TCliArgs With(TCliArgs args, const TCliArgs& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST_F(Sweep, ParallelOutputEqualsSerialByteForByte) {
  for (const TCliArgs& extra : {TCliArgs{}, TCliArgs{"--json"}, TCliArgs{"--size", "60"}}) {
    const TRun serial = SweepRun(With(With(kRanges, extra), {"--jobs", "1"}));
    ASSERT_EQ(serial.Code, kExitOk) << serial.Err;
    EXPECT_EQ(Lines(serial.Out).size(), 2u * 3 * 4 * 3 + (extra.empty() || extra[0] != "--json" ? 1 : 0));
    for (const char* jobs : {"2", "8"}) {
      const TRun parallel = SweepRun(With(With(kRanges, extra), {"--jobs", jobs}));
      EXPECT_EQ(parallel.Code, kExitOk);
      EXPECT_EQ(parallel.Out, serial.Out) << jobs << " threads";
      EXPECT_TRUE(parallel.Err.empty()) << "nothing extra on stderr: " << parallel.Err;
    }
  }
}

// A combination's row does not depend on what its thread rated before: rated alone it is the same.
TEST_F(Sweep, EachCombinationIsRatedAsRateWouldRateIt) {
  const TRun all = SweepRun(With(kRanges, {"--jobs", "1"}));
  const auto lines = Lines(all.Out);
  const auto header = SplitCsv(lines[0]);
  for (size_t i : {size_t{1}, size_t{17}, lines.size() - 1}) {
    const auto f = SplitCsv(lines[i]);
    std::map<std::string, std::string> row;
    for (size_t c = 0; c < header.size(); ++c) row[header[c]] = f[c];
    const TRun one = SweepRun(
        {"--rows", row["rows"], "--fins", row["fins"], "--velocity", row["velocity"], "--tube", row["tube"]});
    ASSERT_EQ(Lines(one.Out).size(), 2u);
    EXPECT_EQ(Lines(one.Out)[1], lines[i]);
    const TRun rate = CliRun(
        {"rate", "--model", row["model"], "--tube", row["tube"], "--velocity", row["velocity"], "--csv"});
    const auto rated = SplitCsv(Lines(rate.Out)[1]);
    EXPECT_EQ(rated[11], f[11]) << "the duty of rate with the same inputs";
  }
}

TEST_F(Sweep, WhereAndTopPickTheRowsOfTheWholeTable) {
  const TRun all = SweepRun(With(kRanges, {"--jobs", "1"}));
  const auto lines = Lines(all.Out);
  const auto header = SplitCsv(lines[0]);
  const auto col = [&](const char* name) {
    return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  const size_t duty = col("duty"), airDp = col("air_dp"), weight = col("weight");
  // By hand: the rows with at least 40 kW and at most 25 Pa, lightest first (ties in input order).
  std::vector<std::pair<double, std::string>> expected;
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto f = SplitCsv(lines[i]);
    if (std::stod(f[duty]) >= 40 && std::stod(f[airDp]) <= 25)
      expected.emplace_back(std::stod(f[weight]), lines[i]);
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  ASSERT_GT(expected.size(), 3u) << "a filter that keeps enough rows to choose from";
  ASSERT_LT(expected.size(), lines.size() - 1) << "and drops some";

  const TRun top = SweepRun(With(kRanges, {"--where", "duty>=40", "--where", "air_dp<=25", "--sort", "weight",
                                           "--top", "3", "--jobs", "4"}));
  ASSERT_EQ(top.Code, kExitOk);
  const auto got = Lines(top.Out);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], lines[0]);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(got[i + 1], expected[i].second) << i;

  const TRun first = SweepRun(With(kRanges, {"--top", "5"}));
  const auto firstLines = Lines(first.Out);
  ASSERT_EQ(firstLines.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(firstLines[i], lines[i]) << "without --sort: the first rows";

  const TRun heaviest = SweepRun(With(kRanges, {"--sort", "-weight", "--top", "1"}));
  double most = 0;
  for (size_t i = 1; i < lines.size(); ++i) most = std::max(most, std::stod(SplitCsv(lines[i])[weight]));
  EXPECT_EQ(std::stod(SplitCsv(Lines(heaviest.Out)[1])[weight]), most);
}

TEST_F(Sweep, ExitCodes) {
  for (const TCliArgs& bad :
       {TCliArgs{"--rows", "4..1"}, TCliArgs{"--rows", "1..4:0"}, TCliArgs{"--fins", "x..3"},
        TCliArgs{"--rows", "0,1"}, TCliArgs{"--rows", "19..21"}, TCliArgs{"--fins", "40"},
        TCliArgs{"--where", "colour>=3"}, TCliArgs{"--where", "duty~3"}, TCliArgs{"--sort", "price"},
        TCliArgs{"--tube", "7/8 furlong"}, TCliArgs{"--jobs", "0"}}) {
    const TRun r = SweepRun(bad);
    EXPECT_EQ(r.Code, kExitBadArgs) << bad[0] << " " << bad[1];
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_NE(r.Err.find(bad[0]), std::string::npos) << "names the option: " << r.Err;
  }
  const TRun huge =
      SweepRun({"--height", "0.1..10:0.00001", "--length", "0.1..50:0.0001", "--velocity", "1..1000"});
  EXPECT_EQ(huge.Code, kExitBadArgs) << "1e13 combinations are refused before any work";
  EXPECT_NE(huge.Err.find("combinations"), std::string::npos) << huge.Err;
  const TRun none = SweepRun({"--rows", "1..2", "--factors", "1e300,1,1,1,1"});
  EXPECT_EQ(none.Code, kExitNotSolved) << "no combination solved";
  EXPECT_EQ(Lines(none.Out).size(), 3u) << "the failed rows are still listed";
}

// sweep --volume 2.7778 --height 0.9 --length 1.3 rated 8.30 m³/s (the starting face velocity on the new
// face) while rate of the same coil at that volume rated 2.7778 m³/s.
TEST_F(Sweep, AGivenVolumeIsTheAirflowOfEveryGeometry) {
  const TCliArgs air = {"--air=-10/-10.65", "--steam-pressure", "3.013", "--volume", "2.7778"};
  const TRun swept = SweepRun(With(air, {"--height", "0.9,0.6", "--length", "1.3", "--rows", "1,2"}));
  ASSERT_EQ(swept.Code, kExitOk) << swept.Err;
  const auto lines = Lines(swept.Out);
  ASSERT_EQ(lines.size(), 5u);
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto f = SplitCsv(lines[i]);
    EXPECT_EQ(f[3], "2.7778") << lines[i];
    const TRun rate = CliRun(With({"rate", "--model", f[10], "--csv"}, air));
    ASSERT_EQ(rate.Code, kExitOk) << rate.Err;
    auto rated = SplitCsv(Lines(rate.Out)[1]);
    // The swept pressure is written as given; rate writes the coil's, derived again from its temperature.
    EXPECT_EQ(f[8], "3.013");
    EXPECT_NEAR(std::stod(rated[8]), 3.013, 1e-14);
    rated[8] = f[8];
    EXPECT_EQ(rated, f) << "the row rate gives for the same coil at that volume";
  }
  EXPECT_EQ(SplitCsv(lines[1])[10], "900 x 1300  1r  6f  14c");
  const TRun both = SweepRun({"--volume", "2", "--velocity", "2..3"});
  EXPECT_EQ(both.Code, kExitBadArgs) << "--velocity and --volume are alternatives";
}

// --velocity 2..3:0.1 wrote 2.2000000000000006, so --where "velocity<=2.2" dropped the 2.2 row.
TEST_F(Sweep, RangeValuesAreTheDecimalsTheyStandFor) {
  const TRun all = SweepRun({"--velocity", "2..3:0.1", "--steam-pressure", "3..3.3:0.1"});
  const std::set<std::string> velocities = {"2",   "2.1", "2.2", "2.3", "2.4", "2.5",
                                            "2.6", "2.7", "2.8", "2.9", "3"};
  const std::set<std::string> pressures = {"3", "3.1", "3.2", "3.3"};
  const auto lines = Lines(all.Out);
  ASSERT_EQ(lines.size(), 11u * 4 + 1);
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto f = SplitCsv(lines[i]);
    EXPECT_EQ(velocities.count(f[2]), 1u) << f[2];
    EXPECT_EQ(pressures.count(f[8]), 1u) << f[8];
  }
  struct TCase {
    const char* Where;
    size_t Rows;
  } const cases[] = {{"velocity<=2.2", 3}, {"velocity=2.7", 1}, {"velocity>=2.8", 3}, {"velocity!=2.3", 10}};
  for (const TCase& c : cases)
    EXPECT_EQ(Lines(SweepRun({"--velocity", "2..3:0.1", "--where", c.Where}).Out).size(), c.Rows + 1)
        << c.Where;
}

TEST(SweepValues, RangesAndLists) {
  struct TCase {
    const char* Text;
    std::vector<double> Values;
  } const cases[] = {{"1..4", {1, 2, 3, 4}},
                     {"6..14:2", {6, 8, 10, 12, 14}},
                     {"2..3.5:0.25", {2, 2.25, 2.5, 2.75, 3, 3.25, 3.5}},
                     {"0.1..0.3:0.1", {0.1, 0.2, 0.3}}, // the end itself, not past it by rounding
                     {"2,4, 6", {2, 4, 6}},
                     {"3", {3}},
                     {"1..2:5", {1}},
                     // Each value the decimal of its start and step, not a + i * step in binary.
                     {"2..3:0.1", {2, 2.1, 2.2, 2.3, 2.4, 2.5, 2.6, 2.7, 2.8, 2.9, 3}},
                     {"0.1..1:0.1", {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
                     {"1e-1..4e-1:1e-1", {0.1, 0.2, 0.3, 0.4}},
                     {"0.35..0.7:0.07", {0.35, 0.42, 0.49, 0.56, 0.63, 0.7}},
                     {"1.25..2:0.25", {1.25, 1.5, 1.75, 2}}};
  for (const TCase& c : cases) EXPECT_EQ(ParseSweepValues(c.Text, "--x", 0, false), c.Values) << c.Text;
}

} // namespace
} // namespace vapra::cli::test
