#include "CliCommand.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

using namespace vapra::cli;

namespace {

struct TRun {
  int Code;
  std::string Out, Err;
};

TRun Rate(TCliArgs args) {
  args.insert(args.begin(), "rate");
  std::ostringstream out, err;
  int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

// The number after "name": in the JSON text (first occurrence).
double JsonValue(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\": ");
  EXPECT_NE(at, std::string::npos) << name;
  return at == std::string::npos ? 0 : std::strtod(json.c_str() + at + name.size() + 4, nullptr);
}

class RateTest : public ::testing::Test {
protected:
  // A copy of the installed catalogue: looking up a model the catalogue lacks adds it to the file.
  void SetUp() override {
    std::filesystem::create_directory(Dir.Path() / "data");
    std::filesystem::copy_file(vapra::test::SourceDir() / "data" / "CoilMakers.xml",
                               Dir.Path() / "data" / "CoilMakers.xml");
    setenv("VAPRA_DATA_DIR", (Dir.Path() / "data").c_str(), 1);
  }
  vapra::test::TTempDir Dir;
};

} // namespace

TEST_F(RateTest, DefaultCoilSolvesWithBalancedEnergy) {
  TRun r = Rate({"--json"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  const double qt = JsonValue(r.Out, "Qt");
  EXPECT_GT(qt, 1.0);
  EXPECT_EQ(JsonValue(r.Out, "SolveStatus"), 0);
  EXPECT_EQ(JsonValue(r.Out, "FaceVelocity"), 2.5);
  EXPECT_EQ(JsonValue(r.Out, "Pressure"), 101.2);
  // The steam's latent heat carries the whole duty.
  EXPECT_NEAR(JsonValue(r.Out, "SteamMassFlow") * JsonValue(r.Out, "hfg"), qt, 1e-6 * qt);
  EXPECT_NE(r.Out.find("\"ModelText\": \"544 x 720  1r  6f  14c\""), std::string::npos);
}

TEST_F(RateTest, OptionsChangeTheRating) {
  const double base = JsonValue(Rate({"--json"}).Out, "Qt");
  struct Case {
    TCliArgs Args;
    bool More; // more duty than the default coil
  };
  const Case cases[] = {
      {{"--model", "544 720 2r 10f 14c"}, true},
      {{"--steam-temp", "120"}, false},
      {{"--steam-pressure", "10"}, true},
      {{"--air", "10/5"}, true},
      {{"--velocity", "1.5"}, false},
      {{"--volume", "2"}, true},
      {{"--factors", "0.5,1,1,1,1"}, false},
  };
  for (const Case& c : cases) {
    TCliArgs args = c.Args;
    args.push_back("--json");
    TRun r = Rate(args);
    ASSERT_EQ(r.Code, 0) << c.Args[0] << ": " << r.Err;
    EXPECT_EQ(JsonValue(r.Out, "Qt") > base, c.More) << c.Args[0];
  }
}

TEST_F(RateTest, SizeSaveAndReopenRoundTrips) {
  const std::string file = Dir.File("x.sqx");
  TRun sized = Rate({"--size", "50", "--save", file, "--json"});
  ASSERT_EQ(sized.Code, 0) << sized.Err;
  EXPECT_NEAR(JsonValue(sized.Out, "Qt"), 50.0, 0.5);
  TRun reopened = Rate({file, "--json"});
  ASSERT_EQ(reopened.Code, 0) << reopened.Err;
  for (const char* key : {"fHeight", "fLength", "Rows", "fpi", "Circ", "MassFlow"})
    EXPECT_NEAR(JsonValue(reopened.Out, key), JsonValue(sized.Out, key), 1e-3 * JsonValue(sized.Out, key))
        << key;
  EXPECT_NEAR(JsonValue(reopened.Out, "Qt"), JsonValue(sized.Out, "Qt"), 0.01 * JsonValue(sized.Out, "Qt"));
}

TEST_F(RateTest, FailedSizingSaysWhyAndExitsWithThree) {
  TRun r = Rate({"--size", "0.005", "--json"});
  EXPECT_EQ(r.Code, 3);
  EXPECT_EQ(r.Err, "vapra-cli rate: sizing: the required duty is below 0.01 kW\n");
  EXPECT_GT(JsonValue(r.Out, "Qt"), 1.0) << "the coil is still rated as it stands";
}

TEST_F(RateTest, BadArgumentsExitWithTwoAndOneLine) {
  const std::string notXml = Dir.File("junk.sqx");
  vapra::test::WriteFileBytes(notXml, "junk");
  const TCliArgs cases[] = {
      {"--velocity"},
      {"--velocity", "fast"},
      {"--velocity", "-1"},
      {"--volume", "1", "--velocity", "2"},
      {"--steam-temp", "150", "--steam-pressure", "5"},
      {"--barometer", "20"},
      {"--air", "hot"},
      {"--maker", "Nobody"},
      {"--model", "not a coil"},
      {"--factors", "1,1,1"},
      {"--json", "--copy"},
      {"--bogus"},
      {Dir.File("absent.sqx")},
      {notXml},
      {"a.sqx", "b.sqx"},
  };
  for (const TCliArgs& args : cases) {
    TRun r = Rate(args);
    EXPECT_EQ(r.Code, 2) << args[0];
    EXPECT_TRUE(r.Out.empty()) << args[0];
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << args[0] << ": " << r.Err;
  }
}
