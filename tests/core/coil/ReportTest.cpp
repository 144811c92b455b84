// The steam coil's report, diagnostics and copy text: labels, order, styles, records and the lines that
// depend on the solution status or the maker.
#include "CoilTestSupport.h"

#include "core/platform/ReportSink.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/text/Format.h"
#include "core/units/UnitChoices.h"
#include "core/units/UnitRecChoices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace vapra {
namespace {

using test::SteamCoilFixture;

double FlipFlopEff(double Ntu, double Cr) {
  static int calls = 0;
  return CounterflowEffectiveness(Ntu, Cr) * (++calls % 2 == 0 ? 1.0 : 0.9);
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

std::vector<std::string> Texts(const TRecordingReportSink& sink) {
  std::vector<std::string> texts;
  for (const auto& l : sink.Lines()) texts.push_back(l.Text);
  return texts;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  lines.push_back(text.substr(from));
  return lines;
}

class CoilReportTest : public SteamCoilFixture {
protected:
  void SetUp() override {
    ResetUnitRecs();
    SteamCoilFixture::SetUp();
  }
  TRecordingReportSink Sink;
};

TEST_F(CoilReportTest, ReportOfASolvedCoil) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  Coil().Report(Sink);
  const std::vector<std::string> expectedStarts = {"",
                                                   "Steam Coil",
                                                   "",
                                                   "Model",
                                                   "Typical (1/2 inch steam)",
                                                   "544 x 720  1r  6f  14c",
                                                   "",
                                                   "Air",
                                                   "Barometer\t",
                                                   "Altitude\t",
                                                   "Airflow\t",
                                                   "Velocity\t",
                                                   "On Coil\t",
                                                   "Off Coil\t",
                                                   "Cond Rate\t",
                                                   "Pressure drop\t",
                                                   "",
                                                   "Condensing Steam",
                                                   "Temperature\t",
                                                   "Abs. Press\t",
                                                   "Mass Flow\t",
                                                   "Press Drop\t",
                                                   "Pipe Conn\t",
                                                   "",
                                                   "Performance",
                                                   "Duty\t"};
  const auto texts = Texts(Sink);
  ASSERT_EQ(texts.size(), expectedStarts.size()) << Sink.PlainText();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (expectedStarts[i].empty() || expectedStarts[i].back() != '\t')
      EXPECT_EQ(texts[i], expectedStarts[i]) << i;
    else
      EXPECT_TRUE(StartsWith(texts[i], expectedStarts[i])) << texts[i];
  }
  for (const auto& l : Sink.Lines()) {
    EXPECT_EQ(l.Size, 8);
    EXPECT_EQ(l.Color, clWindowText);
    const bool heading = l.Text == "Steam Coil" || l.Text == "Model" || l.Text == "Air" ||
                         l.Text == "Condensing Steam" || l.Text == "Performance";
    EXPECT_EQ(l.Style, heading ? fsBold : 0u) << l.Text;
  }
  // Each value through its own record.
  EXPECT_EQ(texts[8], FormatUnits("Barometer\t%s\t%s", urPlaceBaromPressure, false, 101.2));
  EXPECT_EQ(texts[9], FormatUnits("Altitude\t%s\t%s", urPlaceAltitude, false, Altitude(101.2)));
  EXPECT_EQ(texts[12], FormatUnitsPair("On Coil\t%s\t%s", urAirT, false, 25.0, On().WB));
  EXPECT_EQ(texts[14], FormatUnits("Cond Rate\t%s\t%s", urGeneralCondRate, true, 0.0));
  EXPECT_EQ(texts[18], "Temperature\t" + UnitsText(urSteamT, true, "\t", false, 150.0));
  EXPECT_EQ(texts[20], "Mass Flow\t" + UnitsText(urSteamMassFlow, true, "\t", false, Coil().SteamMassFlow));
  EXPECT_EQ(texts[22], "Pipe Conn\t" + UnitsText(urHexPipeConn, true, "\t", false, Coil().ConnectionSize()));
  EXPECT_EQ(texts[25], "Duty\t" + UnitsText(urHexDuty, true, "\t", false, Coil().Qt));
}

TEST_F(CoilReportTest, UnsolvedReportEndsWithTheStatus) {
  Coil().EffFunc = FlipFlopEff;
  ASSERT_EQ(Coil().Solve(), ssCountOut);
  Coil().Report(Sink);
  EXPECT_EQ(Sink.Lines().back().Text, "\rSolve Status\tCountOut");
  EXPECT_EQ(Sink.Lines().back().Style, 0u);
}

TEST_F(CoilReportTest, MakerDesignationFollowsTheModelText) {
  TSteamCoilSettings settings;
  settings.Maker = "Corvane";
  TSteamCoilSetup corvane = MakeSteamCoil(settings);
  ASSERT_EQ(corvane.Coil->Solve(), ssNone);
  const std::string designation = corvane.Coil->Construction.MakerModelCode();
  ASSERT_FALSE(designation.empty());
  corvane.Coil->Report(Sink);
  const auto texts = Texts(Sink);
  ASSERT_GT(texts.size(), 8u);
  EXPECT_EQ(texts[5], corvane.Coil->GetModelText());
  EXPECT_EQ(texts[6], designation);
  EXPECT_EQ(texts[7], "");
  EXPECT_EQ(texts[8], "Air");
}

TEST_F(CoilReportTest, SteamCoilNeverShowsAnIceRate) {
  Coil().SetAirOnText("-10/-11");
  ASSERT_EQ(Coil().Solve(), ssNone);
  ASSERT_LT(Coil().EnteringDP, 0.0);
  Coil().Report(Sink);
  for (const auto& t : Texts(Sink)) EXPECT_FALSE(StartsWith(t, "Ice Rate")) << t;
}

TEST_F(CoilReportTest, IceRateFollowsTheCondensateRateWhenMoistureFreezesOut) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  // Drier leaving air below a frosty entering dew point, as a cooling coil would leave it.
  Off().W = On().W - 0.001;
  Coil().EnteringDP = -2.0;
  Coil().Report(Sink);
  const auto texts = Texts(Sink);
  const auto cond = std::find_if(texts.begin(), texts.end(),
                                 [](const std::string& t) { return StartsWith(t, "Cond Rate\t"); });
  ASSERT_NE(cond, texts.end());
  ASSERT_NE(cond + 1, texts.end());
  const double rate = 0.001 * Coil().MassFlow;
  EXPECT_EQ(*cond, FormatUnits("Cond Rate\t%s\t%s", urGeneralCondRate, true, rate));
  EXPECT_EQ(*(cond + 1), FormatUnits("Ice Rate\t%s\t%s", urGeneralIceRate, false, rate / 920.0 / Coil().Ao));
  EXPECT_TRUE(StartsWith(*(cond + 2), "Pressure drop\t"));
  EXPECT_EQ(Sink.Lines()[static_cast<std::size_t>(cond + 1 - texts.begin())].Style, 0u);
}

TEST_F(CoilReportTest, OutsideAreaPerFaceAndRow) {
  Coil().SetRows(3);
  ASSERT_EQ(Coil().Solve(), ssNone);
  Coil().Diagnostics(Sink);
  const auto texts = Texts(Sink);
  ASSERT_GT(texts.size(), 8u);
  EXPECT_EQ(texts[8], Format("Ao' = %0.3f Ao/Af-rows", Coil().Ao / (Coil().GetFaceArea() * 3.0)));
}

TEST_F(CoilReportTest, DiagnosticsOfASolvedCoil) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  Coil().Diagnostics(Sink);
  const auto texts = Texts(Sink);
  const std::vector<std::string> headings = {"Steam Coil Diagnostics", "Model",         "Areas and Volumes",
                                             "Pipe Connections",       "Heat Transfer", "Air Side Duty",
                                             "Psychrometrics",         "Steam Duty"};
  std::vector<std::string> bold;
  for (const auto& l : Sink.Lines())
    if (l.Style == fsBold) bold.push_back(l.Text);
  EXPECT_EQ(bold, headings);
  EXPECT_EQ(texts[1], "");
  EXPECT_EQ(texts[3], "Typical (1/2 inch steam)");
  EXPECT_EQ(texts[4], "544 x 720  1r  6f  14c");
  EXPECT_EQ(texts[7], FormatUnits("Ao = %s %s", urHexArea, false, Coil().Ao));
  EXPECT_EQ(texts[8], Format("Ao' = %0.3f Ao/Af-rows", Coil().Ao / Coil().GetFaceArea()));
  EXPECT_EQ(texts[13], FormatUnits("Size = %s %s", urHexPipeConn, false, Coil().ConnectionSize()));
  EXPECT_EQ(texts[16], FormatUnits("ho = %s %s", urHexUValue, false, Coil().ho * 1000));
  EXPECT_EQ(texts[19], Format("Ntu = %0.3f", Coil().Ntu));
  EXPECT_EQ(texts[20], "Cr = 0.000");
  EXPECT_EQ(texts[21], "Qt = e x Qmax");
  EXPECT_EQ(texts[25], "Qt = ma (hao - hai)");
  EXPECT_EQ(texts[27], "Qs = ma x Cpa (dbo - dbi)");
  EXPECT_EQ(texts[29],
            FormatUnits("Rate = %s %s", urHexDutyPerVolflow, false, Coil().Qt / Coil().VolumeFlow));
  EXPECT_EQ(texts[32], Format("Bypass factor = %0.3f", Coil().ExpNtuAir));
  EXPECT_EQ(texts[33], FormatUnits("Apparatus Dew Point = %s %s", urAirT, false, On().DP));
  const std::size_t n = texts.size();
  EXPECT_EQ(texts[n - 3], "Qt = ms x hfg");
  EXPECT_EQ(texts[n - 2], FormatUnits("   = %s %s", urHexDuty, false, Steam().m * Steam().hfg));
  EXPECT_EQ(texts[n - 1], "");
  for (const auto& t : texts) EXPECT_NE(t, "NOT SOLVED");
}

TEST_F(CoilReportTest, UnsolvedDiagnosticsSayNotSolvedAfterThePipeSize) {
  Coil().EffFunc = FlipFlopEff;
  ASSERT_EQ(Coil().Solve(), ssCountOut);
  Coil().Diagnostics(Sink);
  const auto texts = Texts(Sink);
  ASSERT_GT(texts.size(), 16u);
  EXPECT_EQ(texts[12], "Pipe Connections");
  EXPECT_EQ(texts[14], "");
  EXPECT_EQ(texts[15], "NOT SOLVED");
  EXPECT_EQ(Sink.Lines()[15].Style, fsBold);
  // The reason follows, so the diagnostics say why.
  EXPECT_EQ(texts[16], "the duty did not converge within the pass limit");
  EXPECT_EQ(texts[17], "");
  EXPECT_EQ(texts[18], "Heat Transfer");
}

TEST_F(CoilReportTest, CopyText) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  const std::string text = Coil().CopyText();
  EXPECT_NE(text.substr(text.size() - 2), "\r\n");
  const auto lines = SplitCrLf(text);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "Make,Typical");
  EXPECT_EQ(lines[1], "Tube,1/2 inch steam");
  EXPECT_EQ(lines[2], "Model,544 x 720  1r  6f  14c");
  EXPECT_EQ(lines[3], "Barometer," + UnitsText(urPlaceBaromPressure, true, ",", false, 101.2));
  const char* labels[] = {"Altitude,",      "Airflow,",     "Velocity,",   "On Coil,", "Off Coil,",
                          "Pressure drop,", "Temperature,", "Abs. Press,", "Duty,"};
  for (std::size_t i = 0; i < std::size(labels); ++i)
    EXPECT_TRUE(StartsWith(lines[4 + i], labels[i])) << lines[4 + i];
  EXPECT_EQ(lines[7], "On Coil," + UnitsPairText(urAirT, true, ",", false, 25.0, On().WB));
  EXPECT_EQ(lines[10], "Temperature," + UnitsText(urSteamT, true, ",", false, 150.0));
  EXPECT_EQ(lines[12], "Duty," + UnitsText(urHexDuty, true, ",", false, Coil().Qt));
}

// What every record holds that a text function could write.
std::vector<std::tuple<int, std::string, std::string, double, double>> RecordStates() {
  std::vector<std::tuple<int, std::string, std::string, double, double>> states;
  for (const UnitRec* r : UnitRecs())
    states.emplace_back(r->UnitsValue, r->FormatStr, r->UnitsLabel, r->Factor, r->Offset);
  return states;
}

// The three texts in given units are the texts the records set to those units give (as the command line
// chose units until now), and no record is written.
TEST_F(CoilReportTest, TextsInGivenUnitsAreThoseOfTheRecordsSetToThem) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  TRecordingReportSink registeredDiagnostics;
  Coil().Diagnostics(registeredDiagnostics);
  for (const bool imperial : {false, true}) {
    SCOPED_TRACE(imperial ? "imperial" : "metric");
    TUnitChoices types;
    if (imperial)
      types.SetImperialUnits();
    else
      types.SetMetricUnits();
    for (UnitRec* rec : UnitRecs()) rec->UnitsValue = types.UnitsFor(rec->UnitsType);
    TRecordingReportSink report, diagnostics;
    Coil().Report(report);
    Coil().Diagnostics(diagnostics);
    const std::string copy = Coil().CopyText();

    ResetUnitRecs();
    const auto before = RecordStates();
    const TUnitRecChoices units = UnitRecChoicesFor(types);
    TRecordingReportSink givenReport, givenDiagnostics;
    Coil().Report(givenReport, units);
    Coil().Diagnostics(givenDiagnostics, units);
    EXPECT_EQ(givenReport.PlainText(), report.PlainText());
    EXPECT_TRUE(givenReport.Lines() == report.Lines());
    EXPECT_EQ(givenDiagnostics.PlainText(), diagnostics.PlainText());
    EXPECT_TRUE(givenDiagnostics.Lines() == diagnostics.Lines());
    EXPECT_EQ(Coil().CopyText(units), copy);
    EXPECT_EQ(RecordStates(), before);
    // Neither is the registered units' text: the units given were used.
    EXPECT_NE(givenDiagnostics.PlainText(), registeredDiagnostics.PlainText());
  }
  TRecordingReportSink imperialReport;
  TUnitChoices types;
  types.SetImperialUnits();
  Coil().Report(imperialReport, UnitRecChoicesFor(types));
  EXPECT_NE(imperialReport.PlainText().find("\t°F"), std::string::npos) << imperialReport.PlainText();
}

} // namespace
} // namespace vapra
