// vapra-cli units: the catalogue lists every type and unit as the library holds them; --convert goes
// through the reference unit; bad arguments give one line and exit 2.
#include "CliCommand.h"
#include "core/text/TextUtils.h"
#include "core/units/Units.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vapra::cli {
namespace {

struct TRun {
  int code;
  std::string out, err;
};

TRun Units(const TCliArgs& args) {
  std::ostringstream out, err;
  TCliArgs argv{"units"};
  argv.insert(argv.end(), args.begin(), args.end());
  const int code = RunCli(argv, out, err);
  return {code, out.str(), err.str()};
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) parts.push_back(part);
  if (!s.empty() && s.back() == sep) parts.emplace_back();
  return parts;
}

TEST(CliUnits, TextCatalogueHoldsEveryTypeAndUnit) {
  const TRun r = Units({});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto lines = Split(r.out, '\n');
  std::size_t i = 0;
  for (int t = 0; t < kUnitsTypeCount; ++t) {
    const auto type = static_cast<TUnitsType>(t);
    ASSERT_LT(i, lines.size());
    const auto f = Split(lines[i++], '\t');
    ASSERT_EQ(f.size(), 7u) << lines[i - 1];
    EXPECT_EQ(f[0], "type");
    EXPECT_EQ(f[1], std::to_string(t));
    EXPECT_EQ(f[2], UnitsTypeNames[t]);
    EXPECT_EQ(f[3], UnitsTypeId(type));
    if (type != utNone) {
      EXPECT_EQ(f[4], UnitsTableName(type));
      EXPECT_EQ(f[5], std::to_string(MetricUnitsValue(type, 0)));
      EXPECT_EQ(f[6], std::to_string(ImperialUnitsValue(type, 0)));
    }
    for (int u = 0; u < UnitsCount(type); ++u) {
      ASSERT_LT(i, lines.size());
      const auto g = Split(lines[i++], '\t');
      ASSERT_EQ(g.size(), 6u) << lines[i - 1];
      const TUnitDef& def = UnitsTableOf(type)[u];
      EXPECT_EQ(g[0], "unit");
      EXPECT_EQ(g[1], std::to_string(u));
      EXPECT_EQ(g[2], def.Label);
      EXPECT_EQ(StrToFloat(g[3]), def.Factor); // round-trip text: exact
      EXPECT_EQ(StrToFloat(g[4]), def.Offset);
      EXPECT_EQ(g[5], def.Format);
    }
  }
  EXPECT_EQ(i + 1, lines.size()); // and the empty remainder after the last line feed
}

TEST(CliUnits, JsonCatalogue) {
  const TRun r = Units({"--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("{\"types\": [", 0), 0u);
  EXPECT_NE(
      r.out.find("{\"ordinal\": 0, \"name\": \"None\", \"id\": \"utNone\", \"table\": null, \"metric\": "
                 "null, \"imperial\": null, \"units\": []}"),
      std::string::npos);
  EXPECT_NE(
      r.out.find("{\"index\": 3, \"label\": \"1/8\\\"\", \"factor\": 314.96062992125985, \"offset\": 0, "
                 "\"format\": \"%0.0f\"}"),
      std::string::npos);
  EXPECT_NE(r.out.find(
                "{\"index\": 2, \"label\": \"K\", \"factor\": 1, \"offset\": 273.15, \"format\": \"%0.2f\"}"),
            std::string::npos);
  EXPECT_NE(r.out.find("\"ordinal\": 56, \"name\": \"Water Pressure Drop\""), std::string::npos);
  std::size_t units = 0;
  for (std::size_t p = 0; (p = r.out.find("{\"index\": ", p)) != std::string::npos; ++p) ++units;
  EXPECT_EQ(units, 228u);
}

TEST(CliUnits, Convert) {
  struct TCase {
    TCliArgs Args;
    std::string Out;
  } cases[] = {
      {{"--convert", "20", "--type", "Temperature", "--from", "°C", "--to", "°F"}, "68 °F\n"},
      {{"--convert", "68", "--type", "temperature", "--from", "°F", "--to", "K"}, "293.15 K\n"},
      {{"--convert", "10", "--type", "utTemperatureChange", "--from", "°C", "--to", "°F"}, "18 °F\n"},
      {{"--convert", "3", "--type", "Pressure - Steam", "--from", "bar", "--to", "kPa"}, "300 kPa\n"},
      {{"--convert", "101.325", "--type", "Pressure - Barometric", "--from", "0", "--to", "Atm"},
       "0.99999972975 Atm\n"},
      {{"--convert", "1", "--type", "Diameter", "--from", "inch", "--to", "1/8\""}, "8 1/8\"\n"},
      {{"--convert", "0.25", "--type", "Proportion", "--from", "", "--to", "%"}, "25 %\n"},
      {{"--convert", "25", "--type", "Proportion", "--from", "%", "--to", "ratio"}, "0.25 ratio\n"},
      {{"--convert", "25", "--type", "Proportion", "--from", "%", "--to", ""}, "0.25\n"},
      {{"--to", "m", "--convert", "-1.5", "--from", "ft", "--type", "Length - Primary"}, "-0.4572 m\n"},
  };
  for (const auto& c : cases) {
    const TRun r = Units(c.Args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, c.Out);
  }
}

TEST(CliUnits, ConvertJson) {
  const TRun r = Units({"--convert", "100", "--type", "Temperature", "--from", "°C", "--to", "°F", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"type\": \"Temperature\", \"value\": 100, \"from\": \"°C\", \"to\": \"°F\", \"result\": 212, "
            "\"text\": \"212.0\"}\n");
}

TEST(CliUnits, BadArgumentsGiveOneLineAndExitTwo) {
  const TCliArgs cases[] = {
      {"--bogus"},
      {"extra"},
      {"--type", "Temperature"},
      {"--convert"},
      {"--convert", "20", "--type", "Temperature", "--from", "°C"},
      {"--convert", "abc", "--type", "Temperature", "--from", "°C", "--to", "°F"},
      {"--convert", "nan", "--type", "Temperature", "--from", "°C", "--to", "°F"},
      {"--convert", "1", "--type", "Warmth", "--from", "°C", "--to", "°F"},
      {"--convert", "1", "--type", "None", "--from", "", "--to", ""},
      {"--convert", "1", "--type", "Temperature", "--from", "°C", "--to", "°R"},
      {"--convert", "1", "--type", "Temperature", "--from", "3", "--to", "°F"},
      {"--convert", "1e308", "--type", "Area", "--from", "m²", "--to", "mm²"},
  };
  for (const auto& args : cases) {
    const TRun r = Units(args);
    EXPECT_EQ(r.code, 2) << args[0];
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("vapra-cli units: ", 0), 0u) << r.err;
  }
}

} // namespace
} // namespace vapra::cli
