// vapra-cli steam: the printed state matches the steam model; bad arguments give one line and exit 2.
#include "CliCommand.h"
#include "core/steam/Fluid.h"
#include "core/steam/SteamProps.h"
#include "core/text/TextUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace vapra::cli {
namespace {

struct TRun {
  int code;
  std::string out, err;
};

TRun RunSteamCli(const TCliArgs& args) {
  std::ostringstream out, err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

// "name<TAB>value[ units]" lines to name -> value.
std::map<std::string, double> ParseText(const std::string& text) {
  std::map<std::string, double> values;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string number = line.substr(tab + 1, line.find(' ', tab) - tab - 1);
    values[line.substr(0, tab)] = StrToFloat(number);
  }
  return values;
}

void ExpectState(const std::map<std::string, double>& v, const TCondensingSteam& s) {
  EXPECT_EQ(v.size(), 10u);
  EXPECT_EQ(v.at("t"), s.t);
  EXPECT_EQ(v.at("Pf"), s.GetPf());
  EXPECT_EQ(v.at("ro"), s.ro);
  EXPECT_EQ(v.at("Cp"), s.Cp);
  EXPECT_EQ(v.at("mu"), s.mu);
  EXPECT_EQ(v.at("Ko"), s.Ko);
  EXPECT_EQ(v.at("Pr"), s.Pr);
  EXPECT_EQ(v.at("hfg"), s.hfg);
  EXPECT_EQ(v.at("vv"), s.vv);
  EXPECT_EQ(v.at("RangeStatus"), s.RangeStatus);
}

TEST(CliSteam, ByTemperature) {
  const TRun r = RunSteamCli({"steam", "--t", "120"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  TCondensingSteam s("Steam", 20.0);
  s.SetT(120.0);
  ExpectState(ParseText(r.out), s);
  EXPECT_NE(r.out.find("t\t120 °C\n"), std::string::npos) << r.out;
}

TEST(CliSteam, ByPressure) {
  const TRun r = RunSteamCli({"steam", "--p", "5"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  TCondensingSteam s("Steam", 20.0);
  s.SetPf(5.0);
  ExpectState(ParseText(r.out), s);
  EXPECT_NEAR(ParseText(r.out).at("t"), Tsat(5.0), 0.0);
}

TEST(CliSteam, OutOfRangeTemperatureIsFlagged) {
  const TRun r = RunSteamCli({"steam", "--t", "320"});
  ASSERT_EQ(r.code, kExitOk);
  EXPECT_EQ(ParseText(r.out).at("RangeStatus"), 1.0);
}

TEST(CliSteam, Json) {
  const TRun r = RunSteamCli({"steam", "--json", "--t", "100"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  TCondensingSteam s("Steam", 20.0);
  s.SetT(100.0);
  const std::string expected =
      "{\"t\": 100, \"Pf\": " + FloatToStrRoundTrip(s.GetPf()) + ", \"ro\": " + FloatToStrRoundTrip(s.ro) +
      ", \"Cp\": " + FloatToStrRoundTrip(s.Cp) + ", \"mu\": " + FloatToStrRoundTrip(s.mu) +
      ", \"Ko\": " + FloatToStrRoundTrip(s.Ko) + ", \"Pr\": " + FloatToStrRoundTrip(s.Pr) +
      ", \"hfg\": " + FloatToStrRoundTrip(s.hfg) + ", \"vv\": " + FloatToStrRoundTrip(s.vv) +
      ", \"RangeStatus\": 0}\n";
  EXPECT_EQ(r.out, expected);
}

TEST(CliSteam, BadArgumentsGiveOneLineAndExitTwo) {
  const TCliArgs cases[] = {
      {"steam"},
      {"steam", "--t", "100", "--p", "2"},
      {"steam", "--t"},
      {"steam", "--t", "hot"},
      {"steam", "--t", "1,5"},
      {"steam", "--t", "nan"},
      {"steam", "--t", "0"}, // no vapour volume at 0 °C
      {"steam", "--t", "-10"},
      {"steam", "--p", "0"}, // no saturation temperature
      {"steam", "--p", "-1"},
      {"steam", "--t", "1e300"}, // overflows the fits
      {"steam", "--x", "1"},
      {"steam", "--t", "100", "extra"},
  };
  for (const auto& args : cases) {
    const TRun r = RunSteamCli(args);
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(r.code, kExitBadArgs) << joined;
    EXPECT_EQ(r.out, "") << joined;
    ASSERT_FALSE(r.err.empty()) << joined;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << joined << ": " << r.err;
  }
}

} // namespace
} // namespace vapra::cli
