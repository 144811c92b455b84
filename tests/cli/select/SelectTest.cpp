// vapra-cli select: the same coils, in the same order, as a sweep over the same grid filtered and sorted
// by hand; the closest miss when none qualifies; and the exit codes.
#include "cli/CliTestSupport.h"

#include "CliCoil.h"
#include "CliSelect.h"
#include "CliSweep.h"

#include "core/coil/CoilLimits.h"

#include <algorithm>
#include <map>

namespace vapra::cli::test {
namespace {

using Select = CliFixture;

const TCliArgs kCoil = {"--volume", "2.7778", "--air=-10/-10.65",       "--steam-temp",
                        "133.65",   "--tube", "1/2 inch steam,5/8 inch"}; // both on 38.1 mm tube pitches
constexpr double kDuty = 100;
const TCliArgs kLimits = {"--duty",         "100", "--max-air-dp",   "150",
                          "--max-velocity", "7",   "--max-steam-dp", "40"};
const TCliArgs kGrid = {"--rows",   "1..3",     "--fins",   "8..12:2",
                        "--height", "0.3..0.8", "--length", "0.8..1.6:0.2"};

TCliArgs Join(std::initializer_list<TCliArgs> parts) {
  TCliArgs all;
  for (const TCliArgs& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The sweep of the same grid: every whole number of tubes from 0.3 to 0.8 m, one circuit per tube.
struct TBrute {
  std::vector<std::string> Header;
  std::vector<std::vector<std::string>> Rows; // those that qualify, in the sweep's order
};

TBrute BruteForce() {
  const double sy = JsonValue(CliRun(Join({{"rate", "--json"}, {"--tube", "1/2 inch steam"}})).Out, "Sy");
  EXPECT_EQ(sy, 0.0381);
  std::string heights, circuits;
  for (int n = 8; n * sy <= 0.8; ++n) { // 0.3 m is 7.9 tubes
    heights += (heights.empty() ? "" : ",") + CsvNumber(n * sy);
    circuits += (circuits.empty() ? "" : ",") + std::to_string(n);
  }
  const TRun sweep = CliRun(Join(
      {{"sweep"}, kCoil, {"--rows",   "1..3",         "--fins",     "8..12:2",     "--height", heights,
                          "--length", "0.8..1.6:0.2", "--circuits", circuits,      "--where",  "duty>=100",
                          "--where",  "air_dp<=150",  "--where",    "velocity<=7", "--where",  "steam_dp<=40",
                          "--where",  "status=0",     "--where",    "in_range=1"}}));
  EXPECT_EQ(sweep.Code, kExitOk) << sweep.Err;
  const auto lines = Lines(sweep.Out);
  TBrute b;
  b.Header = SplitCsv(lines.at(0));
  const auto col = [&](const char* name) {
    return static_cast<size_t>(std::find(b.Header.begin(), b.Header.end(), name) - b.Header.begin());
  };
  for (size_t i = 1; i < lines.size(); ++i) {
    auto f = SplitCsv(lines[i]);
    // One circuit per tube of the face, as the selection builds its coils; a drop below the supply.
    if (std::stod(f[col("circuits")]) != std::nearbyint(std::stod(f[col("height")]) / sy)) continue;
    if (!(std::stod(f[col("steam_dp")]) < 100 * std::stod(f[col("steam_pressure")]))) continue;
    b.Rows.push_back(std::move(f));
  }
  return b;
}

TEST_F(Select, TheSameCoilsAsABruteForceSweepBestFirst) {
  const TBrute brute = BruteForce();
  ASSERT_GT(brute.Rows.size(), 20u) << "a grid with coils to choose from";
  const auto col = [&](const char* name) {
    return static_cast<size_t>(std::find(brute.Header.begin(), brute.Header.end(), name) -
                               brute.Header.begin());
  };
  using TKey = double (*)(const std::vector<std::string>&, size_t, size_t);
  const struct {
    const char* By;
    const char* Column;
    const char* Other; // face area: height × length
  } keys[] = {{"weight", "weight", nullptr},
              {"air_dp", "air_dp", nullptr},
              {"steam_dp", "steam_dp", nullptr},
              {"face_area", "height", "length"}};
  for (const auto& k : keys) {
    const size_t a = col(k.Column), b = k.Other ? col(k.Other) : a;
    const TKey key = [](const std::vector<std::string>& f, size_t x, size_t y) {
      return x == y ? std::stod(f[x]) : std::stod(f[x]) * std::stod(f[y]);
    };
    std::vector<std::vector<std::string>> expected = brute.Rows;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const auto& p, const auto& q) { return key(p, a, b) < key(q, a, b); });
    for (const char* top : {"0", "1", "7"}) {
      const TRun r = CliRun(Join({{"select"}, kCoil, kLimits, kGrid, {"--by", k.By, "--top", top, "--csv"}}));
      ASSERT_EQ(r.Code, kExitOk) << k.By << ": " << r.Err;
      const auto lines = Lines(r.Out);
      std::vector<std::string> header = brute.Header;
      header.push_back("margin");
      ASSERT_EQ(SplitCsv(lines.at(0)), header);
      const size_t n =
          std::string(top) == "0" ? expected.size() : std::min<size_t>(std::stoul(top), expected.size());
      ASSERT_EQ(lines.size(), n + 1) << k.By << " --top " << top;
      for (size_t i = 0; i < n; ++i) {
        auto f = SplitCsv(lines[i + 1]);
        const double margin = std::stod(f.back());
        f.pop_back();
        EXPECT_EQ(f, expected[i]) << k.By << " --top " << top << " row " << i;
        EXPECT_NEAR(margin, 100 * (std::stod(f[col("duty")]) - kDuty) / kDuty, 1e-9);
      }
    }
  }
}

TEST_F(Select, TheAnswerDoesNotDependOnTheThreads) {
  const TCliArgs args =
      Join({{"select"}, kCoil, {"--duty", "130", "--rows", "1..6", "--fins", "6..14", "--top", "20"}});
  const TRun one = CliRun(Join({args, {"--jobs", "1"}}));
  ASSERT_EQ(one.Code, kExitOk) << one.Err;
  EXPECT_EQ(Lines(one.Out).size(), 21u) << "a header and the 20 best";
  for (const char* jobs : {"3", "8"}) EXPECT_EQ(CliRun(Join({args, {"--jobs", jobs}})).Out, one.Out) << jobs;
}

TEST_F(Select, NoneQualifiesNamesTheClosestMissAndItsLimit) {
  struct TCase {
    TCliArgs Limits;
    const char* Names;
  } const cases[] = {{{"--duty", "100000"}, "below the duty of 100000 kW"},
                     {{"--duty", "100", "--max-air-dp", "0.5"}, "above --max-air-dp 0.5 Pa"},
                     {{"--duty", "100", "--max-steam-dp", "0.01"}, "above --max-steam-dp 0.01 kPa"}};
  for (const TCase& c : cases) {
    const TRun r = CliRun(Join({{"select"}, kCoil, kGrid, c.Limits}));
    EXPECT_EQ(r.Code, 1) << c.Names;
    EXPECT_TRUE(Lines(r.Out).empty()) << r.Out;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_NE(r.Err.find("no coil qualifies; the closest, "), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find(c.Names), std::string::npos) << r.Err;
  }
}

TEST_F(Select, BadArguments) {
  for (const TCliArgs& bad :
       {TCliArgs{"--duty", "100"}, TCliArgs{"--volume", "2"}, TCliArgs{"--volume", "2", "--duty", "-1"},
        TCliArgs{"--volume", "2", "--duty", "100", "--rows", "0..3"},
        TCliArgs{"--volume", "2", "--duty", "100", "--fins", "31"},
        TCliArgs{"--volume", "2", "--duty", "100", "--height", "1..0.5"},
        TCliArgs{"--volume", "2", "--duty", "100", "--height", "0.001..0.002"},
        TCliArgs{"--volume", "2", "--duty", "100", "--by", "price"},
        TCliArgs{"--volume", "2", "--duty", "100", "--tube", "7/8 furlong"},
        TCliArgs{"--volume", "2", "--duty", "100", "--velocity", "2"},
        TCliArgs{"--volume", "2", "--duty", "100", "--csv", "--json"}}) {
    TCliArgs args = bad;
    args.insert(args.begin(), "select");
    const TRun r = CliRun(args);
    EXPECT_EQ(r.Code, kExitBadArgs) << args.back() << ": " << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
  }
}

TEST(SelectHeights, WholeTubesOrTheGivenHeights) {
  const double sy = 0.0381;
  std::vector<double> every;
  for (int n = 1; n <= 240; ++n) every.push_back(n * sy); // 1.5 in to 30 ft, the editor's range
  struct TCase {
    const char* Text;
    std::vector<double> Heights;
  } const cases[] = {{"", every},
                     {"0.3..0.5", {8 * sy, 9 * sy, 10 * sy, 11 * sy, 12 * sy, 13 * sy}},
                     {"0.381..0.4572", {10 * sy, 11 * sy, 12 * sy}}, // ends that are whole tubes stay
                     {"0.6..0.9:0.1", {0.6, 0.7, 0.8, 0.9}},
                     {"0.9,0.3, 0.6", {0.3, 0.6, 0.9}}};
  for (const TCase& c : cases) EXPECT_EQ(SelectHeights(c.Text, sy), c.Heights) << c.Text;
  for (const char* bad : {"...2", "0.5..", "0.31..0.33", "1..0.5", "0.3..0.6..0.9", "0.001..1", "x..1"})
    EXPECT_THROW(SelectHeights(bad, sy), EBadArgument) << bad;
}

// The engine's default lengths are the ones the command always took: 0.1..10:0.05 as a range of --length.
TEST(SelectLengths, TheEnginesDefaultsAreTheLengthRangeOfFiftyMillimetres) {
  EXPECT_EQ(SelectionLengths(),
            ParseSweepValues("0.1..10:0.05", "--length", kFatLengthEdit.Low, true, kFatLengthEdit.High));
}

} // namespace
} // namespace vapra::cli::test
