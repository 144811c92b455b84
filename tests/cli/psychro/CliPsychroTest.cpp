// vapra-cli psychro and altitude: the printed record matches the library; bad arguments give one line
// and exit 2; a state that does not solve is printed with its status and exits 3.
#include "CliCommand.h"
#include "core/psychro/Psychro.h"
#include "core/text/TextUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vapra::cli {
namespace {

struct TRun {
  int code;
  std::string out, err;
};

TRun RunArgs(const TCliArgs& args) {
  std::ostringstream out, err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

// "name<TAB>value[ units]" lines to name -> value text.
std::map<std::string, std::string> ParseText(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string rest = line.substr(tab + 1);
    values[line.substr(0, tab)] = rest.substr(0, rest.find(' '));
  }
  return values;
}

// A flat JSON object of numbers (or null) to name -> value text; checks the shape strictly.
std::map<std::string, std::string> ParseJson(const std::string& text, std::vector<std::string>& order) {
  std::map<std::string, std::string> values;
  EXPECT_EQ(text.front(), '{');
  EXPECT_EQ(text.substr(text.size() - 2), "}\n");
  std::string body = text.substr(1, text.size() - 3);
  std::istringstream in(body);
  std::string item;
  while (std::getline(in, item, ',')) {
    const auto colon = item.find(':');
    EXPECT_NE(colon, std::string::npos) << item;
    std::string key = Trim(item.substr(0, colon));
    EXPECT_EQ(key.front(), '"');
    EXPECT_EQ(key.back(), '"');
    key = key.substr(1, key.size() - 2);
    order.push_back(key);
    values[key] = Trim(item.substr(colon + 1));
  }
  return values;
}

using R = TAirStateRec;
const std::pair<const char*, double R::*> kKeys[] = {
    {"P", &R::P},   {"DB", &R::DB}, {"WB", &R::WB}, {"H", &R::H},   {"W", &R::W},
    {"RH", &R::RH}, {"DP", &R::DP}, {"Pv", &R::Pv}, {"Ps", &R::Ps}, {"rho", &R::rho},
    {"cp", &R::cp}, {"v", &R::v},   {"k", &R::k},   {"mu", &R::mu}};

TEST(CliPsychro, TextPrintsWholeRecordExactly) {
  const TRun r = RunArgs({"psychro", "--pair", "0", "--p", "101.325", "--a", "30", "--b", "20"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  EXPECT_TRUE(r.err.empty());
  TAirStateRec s;
  SetState(s, 101.325, 30, 20, pcDbWb);
  const auto values = ParseText(r.out);
  for (const auto& [key, member] : kKeys) {
    ASSERT_TRUE(values.count(key)) << key;
    double v = 0;
    ASSERT_TRUE(TryStrToFloat(values.at(key), v)) << key;
    EXPECT_EQ(v, s.*member) << key; // shortest round-trip text reads back exactly
  }
  EXPECT_EQ(values.at("status"), "0");
  EXPECT_NE(r.out.find("DB\t30 °C\n"), std::string::npos);
}

TEST(CliPsychro, JsonHasTheKeysInOrder) {
  const TRun r = RunArgs({"psychro", "--pair", "3", "--p", "95", "--a", "-5.5", "--b", "0.6", "--json"});
  ASSERT_EQ(r.code, kExitOk) << r.err;
  std::vector<std::string> order;
  const auto values = ParseJson(r.out, order);
  const std::vector<std::string> expected = {"P",  "DB",  "WB", "H", "W", "RH", "DP",    "Pv",
                                             "Ps", "rho", "cp", "v", "k", "mu", "status"};
  EXPECT_EQ(order, expected);
  TAirStateRec s;
  SetState(s, 95, -5.5, 0.6, pcDbRh);
  for (const auto& [key, member] : kKeys) {
    double v = 0;
    ASSERT_TRUE(TryStrToFloat(values.at(key), v)) << key << " " << values.at(key);
    EXPECT_EQ(v, s.*member) << key;
  }
  EXPECT_EQ(values.at("status"), "0");
  EXPECT_EQ(values.at("RH"), "0.6");
}

TEST(CliPsychro, UnsolvedStatePrintsStatusAndNullsAndExits3) {
  const TRun r =
      RunArgs({"psychro", "--pair", "2", "--p", "101.325", "--a", "20", "--b", "-0.001", "--json"});
  EXPECT_EQ(r.code, kExitNotSolved);
  std::vector<std::string> order;
  const auto values = ParseJson(r.out, order);
  EXPECT_EQ(values.at("status"), std::to_string(psNoSolution));
  EXPECT_EQ(values.at("W"), "-0.001"); // kept, not clamped
  EXPECT_EQ(values.at("DP"), "null");  // no dew point for negative moisture
  const TRun hot = RunArgs({"psychro", "--pair", "2", "--p", "101.325", "--a", "170", "--b", "0.01"});
  EXPECT_EQ(hot.code, kExitNotSolved);
  EXPECT_EQ(ParseText(hot.out).at("status"), std::to_string(psOutOfRange));
}

TEST(CliAltitude, PressureAndAltitudeBothWays) {
  const TRun fromP = RunArgs({"altitude", "--p", "101.325"});
  ASSERT_EQ(fromP.code, kExitOk) << fromP.err;
  const auto a = ParseText(fromP.out);
  EXPECT_EQ(a.at("altitude"), "0");
  EXPECT_EQ(a.at("P"), "101.325");
  EXPECT_EQ(a.at("status"), "0");
  const TRun fromZ = RunArgs({"altitude", "--z", "1500", "--json"});
  ASSERT_EQ(fromZ.code, kExitOk) << fromZ.err;
  std::vector<std::string> order;
  const auto b = ParseJson(fromZ.out, order);
  EXPECT_EQ(order, (std::vector<std::string>{"altitude", "P", "status"}));
  double p = 0;
  ASSERT_TRUE(TryStrToFloat(b.at("P"), p));
  EXPECT_EQ(p, AtmPressure(1500));
  EXPECT_NEAR(p, 84.556, 0.001);
  const TRun high = RunArgs({"altitude", "--z", "60000", "--json"});
  EXPECT_EQ(high.code, kExitNotSolved);
  EXPECT_NE(high.out.find("\"P\": null"), std::string::npos);
}

TEST(CliPsychro, BadArgumentsOneLineExit2) {
  const std::vector<TCliArgs> cases = {
      {"psychro"},
      {"psychro", "--pair", "0", "--p", "101.325", "--a", "30"},
      {"psychro", "--pair", "6", "--p", "101.325", "--a", "30", "--b", "20"},
      {"psychro", "--pair", "x", "--p", "101.325", "--a", "30", "--b", "20"},
      {"psychro", "--pair", "0", "--p", "101,3", "--a", "30", "--b", "20"},
      {"psychro", "--pair", "0", "--p", "101.325", "--a", "nan", "--b", "20"},
      {"psychro", "--pair", "0", "--p", "101.325", "--a", "30", "--b", "1e999"},
      {"psychro", "--pair", "0", "--p", "-1", "--a", "30", "--b", "20"},
      {"psychro", "--pair", "0", "--p", "101.325", "--a", "30", "--b", "20", "extra"},
      {"psychro", "--pair", "0", "--p", "101.325", "--a", "30", "--b", "20", "--c", "1"},
      {"psychro", "--pair", "0", "--p", "101.325", "--a", "30", "--b"},
      {"altitude"},
      {"altitude", "--p", "100", "--z", "0"},
      {"altitude", "--p", "0"},
      {"altitude", "--z", "abc"},
  };
  for (const TCliArgs& args : cases) {
    const TRun r = RunArgs(args);
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(r.code, kExitBadArgs) << joined;
    EXPECT_TRUE(r.out.empty()) << joined;
    ASSERT_FALSE(r.err.empty()) << joined;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << joined << ": " << r.err;
  }
}

} // namespace
} // namespace vapra::cli
