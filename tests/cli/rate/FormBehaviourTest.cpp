// vapra-cli rate behaves as the desktop calculation form does, each case with the input that showed the
// difference; and the options that reach what only the form could reach before.
#include "cli/CliTestSupport.h"

#include "core/files/AtomicFile.h"
#include "core/files/FileProperties.h"
#include "core/files/FileText.h"
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"
#include "core/units/UnitRecs.h"

#include <ctime>
#include <sys/stat.h>

namespace vapra::cli::test {
namespace {

using RateForm = CliFixture;

TRun Rate(TCliArgs args) {
  args.insert(args.begin(), "rate");
  return CliRun(args);
}

TEST_F(RateForm, SizingThatCannotReachOrRefusesTheDutyKeepsItsStatus) {
  struct TCase {
    const char* Duty;
    const char* Reason;
  } const cases[] = {{"1e7", "no face within"}, {"0.005", "below 0.01 kW"}};
  for (const TCase& c : cases) {
    const TRun r = Rate({"--size", c.Duty, "--json"});
    EXPECT_EQ(r.Code, kExitNotSolved) << c.Duty;
    EXPECT_EQ(JsonValue(r.Out, "SolveStatus"), 5) << c.Duty;
    EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("--size"), std::string::npos) << r.Err;
  }
  const TRun fine = Rate({"--size", "50", "--json"});
  EXPECT_EQ(fine.Code, kExitOk) << fine.Err;
  EXPECT_EQ(JsonValue(fine.Out, "SolveStatus"), 0);
}

TEST_F(RateForm, BarometerRestatesTheEnteringAirFromItsGridText) {
  const std::string file = Dir.File("air.sqx");
  ASSERT_EQ(Rate({"--air", "24.96/17.03", "--save", file, "--json"}).Code, kExitOk);
  const TRun r = Rate({file, "--barometer", "90", "--json"});
  ASSERT_EQ(r.Code, kExitOk) << r.Err;
  // The grid shows 25.0/17.0; that text, not 24.96/17.03, is re-stated at 90 kPa.
  const TAirStateRec expected = ParseDbWb("25.0/17.0", 90, 0.5);
  const size_t on = r.Out.find("\"AirOn\"");
  ASSERT_NE(on, std::string::npos);
  EXPECT_EQ(JsonValue(r.Out.substr(on), "DB"), 25.0);
  EXPECT_NEAR(JsonValue(r.Out.substr(on), "WB"), expected.WB, 1e-12);
  EXPECT_EQ(JsonValue(r.Out.substr(on), "P"), 90);
}

TEST_F(RateForm, DesignDutyBecomesTheComputedDuty) {
  const TRun r = Rate({"--json"});
  ASSERT_EQ(r.Code, kExitOk) << r.Err;
  EXPECT_GT(std::fabs(JsonValue(r.Out, "Qt") - 20.0), 1.0)
      << "the default coil does not give its design duty";
  EXPECT_EQ(JsonValue(r.Out, "DesignDuty"), JsonValue(r.Out, "Qt"));
}

TEST_F(RateForm, NewCalculationSavesTheNewDocumentProperties) {
  std::filesystem::create_directories(Dir.Path() / "config" / "Vantrel");
  vapra::test::WriteFileBytes(Dir.Path() / "config" / "Vantrel" / "Vapra.ini",
                              "[File%20Properties]\nAuthor=Ann Example\nCompany=\"Example, Ltd\"\n");
  const std::string file = Dir.File("new.sqx");
  ASSERT_EQ(Rate({"--save", file}).Code, kExitOk);
  const std::string text = *ReadWholeFile(file);
  EXPECT_NE(text.find("<author>Ann Example</author>"), std::string::npos) << text;
  EXPECT_NE(text.find("<company>Example, Ltd</company>"), std::string::npos) << text;
  EXPECT_EQ(text.find("30 12 1899"), std::string::npos) << text;
  EXPECT_NE(text.find("<date>" + FormatProjectDate(Now()) + "</date>"), std::string::npos) << text;
}

TEST_F(RateForm, FailingSolveStillPrintsTheDiagnostics) {
  const TRun r = Rate({"--factors", "1e300,1,1,1,1", "--diagnostics"});
  EXPECT_EQ(r.Code, kExitNotSolved);
  EXPECT_NE(r.Out.find("Steam Coil Diagnostics"), std::string::npos);
  EXPECT_NE(r.Out.find("NOT SOLVED"), std::string::npos);
  EXPECT_NE(r.Err.find("Data Error"), std::string::npos) << r.Err;
}

TEST_F(RateForm, JsonCarriesTheConstructionsWeights) {
  const TRun r = Rate({"--json"});
  ASSERT_EQ(r.Code, kExitOk);
  const double parts = JsonValue(r.Out, "WtTubes") + JsonValue(r.Out, "WtFins") +
                       JsonValue(r.Out, "WtCasing") + JsonValue(r.Out, "WtBends") +
                       JsonValue(r.Out, "WtHeaders");
  EXPECT_GT(JsonValue(r.Out, "WtTubes"), 0);
  EXPECT_GT(JsonValue(r.Out, "WtFins"), 0);
  EXPECT_GT(JsonValue(r.Out, "Weight"), parts) << "the parts and an allowance";
}

// ---- Options the desktop form offers and the command line did not ----

TEST_F(RateForm, TubeByNameFromTheMakersCatalogue) {
  const TRun half = Rate({"--json"});
  const TRun fiveEighths = Rate({"--tube", "5/8 inch", "--json"});
  ASSERT_EQ(fiveEighths.Code, kExitOk) << fiveEighths.Err;
  EXPECT_NE(fiveEighths.Out.find("\"Model\": \"5/8 inch\""), std::string::npos);
  EXPECT_GT(JsonValue(fiveEighths.Out, "OD"), JsonValue(half.Out, "OD"));
  const TRun missing = Rate({"--tube", "7/8 furlong"});
  EXPECT_EQ(missing.Code, kExitBadArgs);
  EXPECT_NE(missing.Err.find("--tube"), std::string::npos);
  EXPECT_NE(missing.Err.find("\"5/8 inch\""), std::string::npos)
      << "lists the maker's models: " << missing.Err;
}

TEST_F(RateForm, AnotherCatalogueFile) {
  std::string xml = *ReadWholeFile(Dir.Path() / "data" / "CoilMakers.xml");
  const std::string typical = "<maker>Typical</maker>";
  const size_t at = xml.find(typical);
  ASSERT_NE(at, std::string::npos);
  xml.replace(at, typical.size(), "<maker>Solo</maker>");
  const std::string other = Dir.File("other makers.xml");
  vapra::test::WriteFileBytes(other, xml);
  EXPECT_EQ(Rate({"--maker", "Solo"}).Code, kExitBadArgs) << "not in the installed catalogue";
  const TRun r = Rate({"--catalogue", other, "--maker", "Solo", "--json"});
  EXPECT_EQ(r.Code, kExitOk) << r.Err;
  EXPECT_NE(r.Out.find("\"Mnf\": \"Solo\""), std::string::npos);
  EXPECT_EQ(Rate({"--catalogue", Dir.File("absent.xml")}).Code, kExitBadArgs);
}

TEST_F(RateForm, UnitsChooseTheTextsUnitRecords) {
  const TRun metric = Rate({"--units", "metric"});
  const TRun imperial = Rate({"--units", "imperial"});
  ASSERT_EQ(metric.Code, kExitOk);
  ASSERT_EQ(imperial.Code, kExitOk);
  EXPECT_NE(metric.Out.find("°C"), std::string::npos);
  EXPECT_EQ(metric.Out.find("°F"), std::string::npos);
  EXPECT_NE(imperial.Out.find("°F"), std::string::npos) << imperial.Out;
  EXPECT_NE(imperial.Out.find("cfm"), std::string::npos) << imperial.Out;
  // JSON stays in model units.
  EXPECT_EQ(Rate({"--units", "imperial", "--json"}).Out, Rate({"--json"}).Out);
  EXPECT_EQ(Rate({"--units", "kelvin"}).Code, kExitBadArgs);
  ResetUnitRecs(); // the registered units again for the tests after this one
}

TEST_F(RateForm, UnitsLeaveTheProgramsUnitRecordsAsTheyAre) {
  ResetUnitRecs();
  std::vector<int> before;
  for (const UnitRec* rec : UnitRecs()) before.push_back(rec->UnitsValue);
  const TRun registered = Rate({});
  for (const char* units : {"imperial", "metric"}) {
    for (const char* mode : {"--report", "--diagnostics", "--copy"}) {
      const TRun r = Rate({"--units", units, mode});
      ASSERT_EQ(r.Code, kExitOk) << r.Err;
    }
    std::vector<int> after;
    for (const UnitRec* rec : UnitRecs()) after.push_back(rec->UnitsValue);
    EXPECT_EQ(after, before) << units;
  }
  // Without --units the texts stay in the registered units, whatever ran before.
  EXPECT_EQ(Rate({}).Out, registered.Out);
  EXPECT_NE(Rate({"--units", "imperial"}).Out, registered.Out);
}

TEST_F(RateForm, CsvIsOneHeaderAndOneValueLine) {
  const TRun csv = Rate({"--csv"});
  const TRun json = Rate({"--json"});
  ASSERT_EQ(csv.Code, kExitOk);
  const auto lines = Lines(csv.Out);
  ASSERT_EQ(lines.size(), 2u);
  const auto names = SplitCsv(lines[0]), values = SplitCsv(lines[1]);
  ASSERT_EQ(names.size(), values.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "duty") {
      EXPECT_EQ(std::stod(values[i]), JsonValue(json.Out, "Qt"));
    } else if (names[i] == "air_dp") {
      EXPECT_EQ(std::stod(values[i]), JsonValue(json.Out, "AirPressureDrop"));
    } else if (names[i] == "status") {
      EXPECT_EQ(values[i], "0");
    }
  }
}

TEST_F(RateForm, RefusedCalibrationFiles) {
  const auto cal = [](std::vector<double> f, size_t extra) {
    std::string bytes(reinterpret_cast<const char*>(f.data()), f.size() * sizeof(double));
    return bytes + std::string(extra, '\0');
  };
  struct TCase {
    const char* Name;
    std::string Bytes;
  } const cases[] = {{"39 bytes", cal({1, 1, 1, 1, 1}, 0).substr(0, 39)},
                     {"41 bytes", cal({1, 1, 1, 1, 1}, 1)},
                     {"negative", cal({1, -1, 1, 1, 1}, 0)},
                     {"zero", cal({1, 1, 1, 0, 1}, 0)},
                     {"NaN", cal({1, 1, NAN, 1, 1}, 0)},
                     {"infinite", cal({1, 1, 1, 1, INFINITY}, 0)}};
  for (const TCase& c : cases) {
    const std::string file = Dir.File(std::string(c.Name) + ".cal");
    vapra::test::WriteFileBytes(file, c.Bytes);
    const TRun r = Rate({"--factors-file", file});
    EXPECT_EQ(r.Code, kExitBadArgs) << c.Name;
    EXPECT_TRUE(r.Out.empty()) << c.Name;
    EXPECT_NE(r.Err.find("--factors-file"), std::string::npos) << r.Err;
  }
  EXPECT_EQ(Rate({"--factors-file", Dir.File("absent.cal")}).Code, kExitBadArgs);
  // A file that cannot be read names its cause; a FIFO is refused without waiting for a writer.
  const std::string fifo = Dir.File("fifo.cal");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& [file, cause] :
       {std::pair{Dir.File("absent.cal"), "no such file"}, std::pair{fifo, "not a regular file (a FIFO)"}}) {
    const TRun r = Rate({"--factors-file", file});
    EXPECT_EQ(r.Code, kExitBadArgs) << file;
    EXPECT_NE(r.Err.find(std::string("--factors-file: Cannot read file \"") + file + "\": " + cause),
              std::string::npos)
        << r.Err;
  }
}

} // namespace
} // namespace vapra::cli::test
