// vapra-cli calibrate: the fitted factors, written to a .cal file, make rate reproduce the measurements.
#include "cli/CliTestSupport.h"

#include "CliCalFile.h"

#include "core/files/AtomicFile.h"

namespace vapra::cli::test {
namespace {

using Calibrate = CliFixture;

TEST_F(Calibrate, FitWriteAndRateReproduceTheMeasurements) {
  const double plain = JsonValue(CliRun({"rate", "--json"}).Out, "Qt");
  struct TCase {
    const char* By;
    double DutyRatio, AirDp, SteamDp;
  } const cases[] = {{"ho", 1.1, 15, 2}, {"duty", 0.9, 9, 1.2}, {"ho", 0.6, 0, 0}};
  for (const TCase& c : cases) {
    const double measured = plain * c.DutyRatio;
    const std::string cal = Dir.File(std::string(c.By) + std::to_string(c.DutyRatio) + ".cal");
    TCliArgs args = {"calibrate", "--by", c.By, "--duty", std::to_string(measured), "--write", cal, "--json"};
    if (c.AirDp > 0) args.insert(args.end(), {"--air-dp", std::to_string(c.AirDp)});
    if (c.SteamDp > 0) args.insert(args.end(), {"--steam-dp", std::to_string(c.SteamDp)});
    const TRun fit = CliRun(args);
    ASSERT_EQ(fit.Code, kExitOk) << fit.Err;
    const std::string measuredText = std::to_string(measured); // what the command read
    const double target = std::stod(measuredText);

    const auto bytes = ReadWholeFile(cal);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 40u);
    TCalFactors f{};
    std::string problem;
    ASSERT_TRUE(DecodeCalFile(*bytes, f, problem)) << problem;
    const std::size_t fitted = std::string(c.By) == "duty" ? 0 : 1;
    EXPECT_EQ(f[fitted], JsonValue(fit.Out, fitted == 0 ? "DutyFactor" : "hoFactor"));
    EXPECT_EQ(f[1 - fitted], 1.0) << "the other duty factor stays";
    EXPECT_EQ(f[2], 1.0);

    const TRun rated = CliRun({"rate", "--factors-file", cal, "--json"});
    ASSERT_EQ(rated.Code, kExitOk) << rated.Err;
    EXPECT_NEAR(JsonValue(rated.Out, "Qt"), target, 1e-6 * target) << c.By;
    if (c.AirDp > 0) {
      EXPECT_NEAR(JsonValue(rated.Out, "AirPressureDrop"), c.AirDp, 1e-9 * c.AirDp);
    } else {
      EXPECT_EQ(f[3], 1.0) << "no measured air pressure drop, no change";
    }
    if (c.SteamDp > 0) {
      EXPECT_NEAR(JsonValue(rated.Out, "FluidPressureDrop"), c.SteamDp, 1e-9 * c.SteamDp);
    }
  }
}

TEST_F(Calibrate, RefusedMeasurements) {
  const TRun far = CliRun({"calibrate", "--duty", "1e6"});
  EXPECT_EQ(far.Code, kExitNotSolved);
  EXPECT_NE(far.Err.find("out of reach"), std::string::npos) << far.Err;
  EXPECT_NE(far.Err.find("0.2 to 5"), std::string::npos) << far.Err;
  EXPECT_TRUE(far.Out.empty());
  const TRun none = CliRun({"calibrate"});
  EXPECT_EQ(none.Code, kExitBadArgs);
  for (const TCliArgs& bad : {TCliArgs{"calibrate", "--duty", "-5"}, TCliArgs{"calibrate", "--air-dp", "x"},
                              TCliArgs{"calibrate", "--duty", "20", "--by", "hi"}}) {
    const TRun r = CliRun(bad);
    EXPECT_EQ(r.Code, kExitBadArgs) << bad[1];
    EXPECT_NE(r.Err.find(bad[1] == "--duty" && bad.size() > 3 ? "--by" : bad[1]), std::string::npos) << r.Err;
  }
}

TEST(CalFile, EncodesFiveLittleEndianDoubles) {
  const TCalFactors f = {1.5, 0.25, 2, 1, 0.125};
  const std::string bytes = EncodeCalFile(f);
  ASSERT_EQ(bytes.size(), 40u);
  // 1.5 is 0x3FF8000000000000: its last byte comes first.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\0\0\0\xF8\x3F", 8));
  TCalFactors back{};
  std::string problem;
  ASSERT_TRUE(DecodeCalFile(bytes, back, problem));
  EXPECT_EQ(back, f);
}

} // namespace
} // namespace vapra::cli::test
