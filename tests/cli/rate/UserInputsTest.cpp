// What the user gives is what is rated: a sizing holds the given airflow, entering air outside the air
// rules is refused instead of moved into range, and a catalogue named on the command line is never
// written. Each case carries the input that showed the fault.
#include "cli/CliTestSupport.h"

#include <cmath>
#include <filesystem>

namespace vapra::cli::test {
namespace {

using UserInputs = CliFixture;

TRun Rate(TCliArgs args) {
  args.insert(args.begin(), "rate");
  return CliRun(args);
}

// --size 50 sized at the design face velocity of 3 m/s whatever --velocity said, while sweep honoured it.
TEST_F(UserInputs, SizingHoldsTheGivenVelocityOrVolume) {
  struct TCase {
    TCliArgs Flow;
    const char* Held; // the JSON value that must be the given one
    double Value;
  } const cases[] = {{{"--velocity", "2"}, "FaceVelocity", 2.0},
                     {{"--volume", "2"}, "VolumeFlow", 2.0},
                     {{"--velocity", "2.5"}, "FaceVelocity", 2.5},
                     {{}, "FaceVelocity", 3.0}}; // neither: the design face velocity of a steam coil
  for (const TCase& c : cases) {
    TCliArgs args = {"--size", "50", "--json"};
    args.insert(args.end(), c.Flow.begin(), c.Flow.end());
    const TRun r = Rate(args);
    ASSERT_EQ(r.Code, kExitOk) << r.Err;
    EXPECT_NEAR(JsonValue(r.Out, c.Held), c.Value, 1e-12 * c.Value) << c.Held;
    EXPECT_NEAR(JsonValue(r.Out, "Qt"), 50, 0.01) << "sized for the duty at that airflow";
  }
  // The velocity is this sizing's: the saved calculation sizes at its own design face velocity again.
  const std::string saved = Dir.File("sized.sqx");
  ASSERT_EQ(Rate({"--size", "50", "--velocity", "2", "--save", saved}).Code, kExitOk);
  EXPECT_NEAR(JsonValue(Rate({saved, "--size", "50", "--json"}).Out, "FaceVelocity"), 3.0, 1e-12);
  // The same coil as the sweep's row for the same inputs.
  for (const TCliArgs& flow : {TCliArgs{"--velocity", "2"}, TCliArgs{"--volume", "2"}}) {
    TCliArgs rate = {"rate", "--size", "50", "--csv"}, sweep = {"sweep", "--size", "50"};
    rate.insert(rate.end(), flow.begin(), flow.end());
    sweep.insert(sweep.end(), flow.begin(), flow.end());
    const TRun rated = CliRun(rate), swept = CliRun(sweep);
    ASSERT_EQ(Lines(swept.Out).size(), 2u) << swept.Err;
    EXPECT_EQ(Lines(rated.Out)[1], Lines(swept.Out)[1]) << flow[0];
  }
}

// --volume 2 --size 30 gave "381 x 406.801  1r  6f  20c": the search kept the circuits of its first face
// while the face shrank to 10 tubes. The coil is rated with the nearest buildable circuits, as the
// window's "Coil Size" rates it.
TEST_F(UserInputs, ASizedCoilHasNoMoreCircuitsThanTubes) {
  for (const char* duty : {"30", "45", "60"}) {
    const TRun r = Rate({"--volume", "2", "--size", duty, "--json"});
    ASSERT_EQ(r.Code, kExitOk) << duty << ": " << r.Err;
    const double tubesHigh = std::round(JsonValue(r.Out, "fHeight") / 0.0381);
    EXPECT_LE(JsonValue(r.Out, "Circ"), tubesHigh * JsonValue(r.Out, "Rows")) << duty;
  }
}

// --air 150/25 rated 99/25 and --air 20/25 rated 20/20, both with exit code 0.
TEST_F(UserInputs, EnteringAirOutsideTheAirRulesIsRefused) {
  struct TCase {
    const char* Air;
    const char* Rule;
  } const cases[] = {{"150/25", "Dry bulb too high..."},
                     {"20/25", "Wet Bulb > Dry Bulb °C..."},
                     {"-70/-70", "Dry bulb too low..."},
                     {"-70", "Dry bulb too low..."},
                     {"120", "Dry bulb too high..."},
                     // At 25 °C a wet bulb of 5 °C lies below the wet bulb of perfectly dry air.
                     {"25/5", "Low Relative Humidity..."}};
  for (const TCase& c : cases) {
    const TRun r = Rate({"--air=" + std::string(c.Air), "--csv"});
    EXPECT_EQ(r.Code, kExitBadArgs) << c.Air;
    EXPECT_NE(r.Err.find(std::string("--air: ") + c.Rule), std::string::npos) << c.Air << ": " << r.Err;
    EXPECT_TRUE(r.Out.empty()) << "nothing rated for " << c.Air;
  }
  // Air inside the rules is rated as typed.
  const TRun fine = Rate({"--air", "10/5", "--json"});
  ASSERT_EQ(fine.Code, kExitOk) << fine.Err;
  EXPECT_EQ(JsonValue(fine.Out.substr(fine.Out.find("\"AirOn\"")), "DB"), 10);
  EXPECT_EQ(JsonValue(fine.Out.substr(fine.Out.find("\"AirOn\"")), "WB"), 5);
  // A batch row says the same in its error column.
  const std::string csv = Dir.File("air.csv");
  vapra::test::WriteFileBytes(csv, "air\n150/25\n");
  const TRun batch = CliRun({"batch", csv});
  EXPECT_NE(batch.Out.find("Dry bulb too high..."), std::string::npos) << batch.Out;
}

// The catalogue named with --catalogue is the user's: a look-up it cannot answer added "Default" to it,
// and an unreadable one was moved aside and replaced.
TEST_F(UserInputs, ANamedCatalogueIsNeverWritten) {
  namespace fs = std::filesystem;
  const std::string installed = vapra::test::ReadFileBytes(Dir.Path() / "data" / "CoilMakers.xml");
  std::string solo = installed;
  const std::string typical = "<maker>Typical</maker>";
  solo.replace(solo.find(typical), typical.size(), "<maker>Solo</maker>");
  const fs::path folder = Dir.Path() / "mine";
  fs::create_directory(folder);
  struct TCase {
    const char* Name;
    std::string Bytes;
    int Code;
  } const cases[] = {
      {"solo.xml", solo, kExitOk},                                 // lacks the first-run coil's maker
      {"CoilMakers.xml", installed.substr(0, 3000), kExitBadArgs}, // truncated
      {"empty.xml", "", kExitBadArgs},
      {"nothing.xml", "<catalog kind=\"coil\"/>", kExitBadArgs}, // well-formed, no maker
  };
  for (const TCase& c : cases) {
    const fs::path file = folder / c.Name;
    vapra::test::WriteFileBytes(file, c.Bytes);
    const TRun r = Rate({"--catalogue", file.string(), "--maker", "Solo", "--csv"});
    EXPECT_EQ(r.Code, c.Code) << c.Name << ": " << r.Err;
    if (c.Code == kExitBadArgs) {
      EXPECT_NE(r.Err.find("--catalogue"), std::string::npos) << r.Err;
      EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
    EXPECT_EQ(vapra::test::ReadFileBytes(file), c.Bytes) << c.Name << " is left as it was";
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, std::size(cases)) << "no backup and no new file beside them";
  EXPECT_EQ(vapra::test::ReadFileBytes(Dir.Path() / "data" / "CoilMakers.xml"), installed)
      << "nor is the installed catalogue touched";
}

} // namespace
} // namespace vapra::cli::test
