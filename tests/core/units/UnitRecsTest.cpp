// Unit records: registration, the preferences file, the settings-store values and the value texts.
#include "core/units/UnitRecs.h"

#include "core/files/IniSettingsStore.h"
#include "core/platform/SettingsStore.h"
#include "core/text/Format.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace vapra {
namespace {

// The records are program-wide: every test starts and ends with the start-up defaults.
class UnitRecsTest : public ::testing::Test {
protected:
  void SetUp() override { ResetUnitRecs(); }
  void TearDown() override { ResetUnitRecs(); }

  void WriteUnitsIni(const std::string& text) {
    std::filesystem::create_directories(Dir.Path() / "Coils");
    test::WriteFileBytes(UnitsIniPath(Dir.Path()), text);
  }

  test::TTempDir Dir;
};

const char* const kSectionsInOrder[] = {"fat", "place",   "air",   "ref",      "liquid", "steam",  "sat",
                                        "wcc", "chiller", "plate", "barepipe", "hex",    "general"};

TEST_F(UnitRecsTest, SeventyFiveRecordsInThirteenSections) {
  const auto& recs = UnitRecs();
  ASSERT_EQ(recs.size(), 75u);
  std::vector<std::string> sections;
  std::set<std::string> names;
  for (const UnitRec* r : recs) {
    if (sections.empty() || sections.back() != r->Section) sections.push_back(r->Section);
    EXPECT_TRUE(names.insert(r->Section + "/" + r->Ident).second) << r->Section << "/" << r->Ident;
    EXPECT_EQ(FindUnitRec(r->Section, r->Ident), r);
  }
  EXPECT_EQ(sections, std::vector<std::string>(std::begin(kSectionsInOrder), std::end(kSectionsInOrder)));
  EXPECT_EQ(recs.front(), &urFatHeight);
  EXPECT_EQ(recs.back(), &urGeneralIceRate);
  EXPECT_EQ(FindUnitRec("STEAM", "P"), &urSteamP);
  EXPECT_EQ(FindUnitRec("steam", "q"), nullptr);
}

TEST_F(UnitRecsTest, RegisteredUnitsAndTheirConversions) {
  struct TCase {
    UnitRec* Rec;
    TUnitsType Type;
    int Unit, Base;
    const char* Label;
    double Factor;
  } cases[] = {
      {&urFatHeight, utLengthMeasure, 3, 0, "inch", 39.37007874015748},
      {&urFatFinSpacing, utFinDensity, 0, 0, "fpi", 1},
      {&urAirW, utHumidity, 1, 0, "g/kg", 1000},
      {&urAirRh, utProportion, 1, 0, "%", 100},
      {&urAirDp, utAirPressDrop, 1, 1, "Pa", 1},
      {&urRefP, utPressure, 0, 1, "kPa", 0.001},
      {&urSteamP, utPressureSteam, 3, 3, "Bar", 1},
      {&urSteamMassFlow, utMassFlowGas, 2, 0, "kg/hr", 3600},
      {&urHexVol, utVolume, 1, 0, "litre", 1000},
      {&urHexPipeConn, utLengthMeasure, 2, 2, "mm", 1},
      {&urGeneralFraction, utProportion, 0, 1, "", 0.01},
      {&urGeneralCondRate, utCondensateRate, 0, 1, "g/s", 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rec->Section + "/" + c.Rec->Ident);
    EXPECT_EQ(c.Rec->UnitsType, c.Type);
    EXPECT_EQ(c.Rec->UnitsValue, c.Unit);
    EXPECT_EQ(c.Rec->UnitsBase, c.Base);
    EXPECT_EQ(c.Rec->UnitsLabel, c.Label);
    EXPECT_DOUBLE_EQ(c.Rec->Factor, c.Factor);
    EXPECT_EQ(c.Rec->FormatStr, UnitsFormatOf(c.Type, c.Unit));
  }
}

// Every record in registration order with its type, and its display and base units by label, so a
// mistyped index or a record out of place shows.
TEST_F(UnitRecsTest, EveryRecordInOrderWithItsDisplayAndBaseUnit) {
  struct TRow {
    const char* Section;
    const char* Ident;
    TUnitsType Type;
    const char* Shown;
    const char* Kept;
  } rows[] = {
      {"fat", "height", utLengthMeasure, "inch", "m"},
      {"fat", "length", utLengthMeasure, "mm", "m"},
      {"fat", "depth", utLengthMeasure, "mm", "m"},
      {"fat", "fin_spacing", utFinDensity, "fpi", "fpi"},
      {"fat", "tube_diameter", utLengthMeasure, "mm", "m"},
      {"fat", "tube_pitch", utLengthMeasure, "mm", "m"},
      {"fat", "fin_thickness", utLengthMeasure, "mm", "m"},
      {"place", "barom_pressure", utPressureBar, "kPa", "kPa"},
      {"place", "altitude", utAltitude, "m", "m"},
      {"place", "ambient", utTemperature, "°C", "°C"},
      {"air", "mass_flow", utMassFlow, "kg/s", "kg/s"},
      {"air", "vol_flow", utAirFlowPrim, "m³/s", "m³/s"},
      {"air", "t", utTemperature, "°C", "°C"},
      {"air", "h", utEnthalpy, "kJ/kg", "kJ/kg"},
      {"air", "w", utHumidity, "g/kg", "kg/kg"},
      {"air", "cp", utSpecificHeat, "kJ/kg·K", "kJ/kg·K"},
      {"air", "k", utConductivity, "kW/m·K", "kW/m·K"},
      {"air", "rh", utProportion, "%", ""},
      {"air", "rho", utDensity, "kg/m³", "kg/m³"},
      {"air", "v", utVelocity, "m/s", "m/s"},
      {"air", "dp", utAirPressDrop, "Pa", "Pa"},
      {"air", "dt", utTemperatureChange, "°C", "°C"},
      {"air", "mc", utConductance, "kW/°C", "kW/°C"},
      {"ref", "t", utTemperature, "°C", "°C"},
      {"ref", "p", utPressure, "kPa", "Pa"},
      {"ref", "mass_flow", utMassFlowGas, "kg/hr", "kg/s"},
      {"ref", "mass_flux", utMassFlux, "kg/m²s", "kg/m²s"},
      {"ref", "rho", utDensity, "kg/m³", "kg/m³"},
      {"ref", "h", utEnthalpy, "kJ/kg", "kJ/kg"},
      {"ref", "dp_rate", utPressureRateLiquid, "kPa/m", "kPa/m"},
      {"ref", "dp", utPressure, "kPa", "kPa"},
      {"ref", "v", utVelocity, "m/s", "m/s"},
      {"ref", "dt", utTemperatureChange, "°C", "°C"},
      {"liquid", "dp", utWaterPressDrop, "kPa", "kPa"},
      {"liquid", "t", utTemperature, "°C", "°C"},
      {"liquid", "dt", utTemperatureChange, "°C", "°C"},
      {"liquid", "vol_flow", utWaterFlow, "l/s", "l/s"},
      {"liquid", "mass_flow", utMassFlow, "kg/s", "kg/s"},
      {"liquid", "v", utVelocity, "m/s", "m/s"},
      {"liquid", "rho", utDensity, "kg/m³", "kg/m³"},
      {"liquid", "mc", utConductance, "kW/°C", "kW/°C"},
      {"steam", "t", utTemperature, "°C", "°C"},
      {"steam", "p", utPressureSteam, "Bar", "Bar"},
      {"steam", "mass_flow", utMassFlowGas, "kg/hr", "kg/s"},
      {"steam", "dp", utPressure, "kPa", "kPa"},
      {"sat", "length", utLengthPrim, "m", "m"},
      {"sat", "diam", utLengthSec, "mm", "m"},
      {"wcc", "mass_flow", utMassFlowGas, "kg/hr", "kg/s"},
      {"wcc", "t", utTemperature, "°C", "°C"},
      {"wcc", "dt", utTemperatureChange, "°C", "°C"},
      {"chiller", "mass_flow", utMassFlowGas, "kg/hr", "kg/s"},
      {"chiller", "t", utTemperature, "°C", "°C"},
      {"chiller", "dt", utTemperatureChange, "°C", "°C"},
      {"plate", "height", utLengthPrim, "m", "m"},
      {"plate", "width", utLengthPrim, "m", "m"},
      {"plate", "spacing", utLengthPrim, "m", "m"},
      {"barepipe", "length", utLengthPrim, "m", "m"},
      {"barepipe", "diam", utLengthPrim, "m", "m"},
      {"hex", "duty", utDutyPrim, "kW", "kW"},
      {"hex", "duty_per_volflow", utEnergyPerVol, "kW/cms", "kW/cms"},
      {"hex", "energy", utEnergy, "kJ", "kJ"},
      {"hex", "power", utPower, "kW", "kW"},
      {"hex", "mass", utMass, "kg", "kg"},
      {"hex", "vol", utVolume, "litre", "m³"},
      {"hex", "area", utArea, "m²", "m²"},
      {"hex", "dt", utTemperatureChange, "°C", "°C"},
      {"hex", "u_value", utHeatTransCoeff, "W/m²°C", "W/m²°C"},
      {"hex", "pipe_conn", utLengthMeasure, "mm", "mm"},
      {"general", "duty_rate", utDutyRate, "W/m²", "W/m²"},
      {"general", "time", utTime, "sec", "sec"},
      {"general", "fraction", utProportion, "", "%"},
      {"general", "proportion", utProportion, "", "%"},
      {"general", "respiration", utHeatOfRespir, "kJ/kg/day", "kJ/kg/day"},
      {"general", "cond_rate", utCondensateRate, "g/s", "kg/s"},
      {"general", "ice_rate", utVelocity, "m/s", "m/s"},
  };
  const auto& recs = UnitRecs();
  ASSERT_EQ(recs.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const TRow& r = rows[i];
    const UnitRec& rec = *recs[i];
    SCOPED_TRACE(std::string(r.Section) + "/" + r.Ident);
    EXPECT_EQ(rec.Section, r.Section);
    EXPECT_EQ(rec.Ident, r.Ident);
    EXPECT_EQ(rec.UnitsType, r.Type);
    EXPECT_EQ(UnitsLabelOf(rec.UnitsType, rec.UnitsValue), r.Shown);
    EXPECT_EQ(UnitsLabelOf(rec.UnitsType, rec.UnitsBase), r.Kept);
    EXPECT_EQ(rec.UnitsValue, FindUnitsLabel(r.Type, r.Shown));
    EXPECT_EQ(rec.UnitsBase, FindUnitsLabel(r.Type, r.Kept));
    EXPECT_EQ(rec.UnitsLabel, r.Shown);
  }
}

TEST_F(UnitRecsTest, WithoutAPreferencesFileTheDefaultsStay) {
  urSteamP.UnitsValue = 5;
  LoadUnitRecs(Dir.Path() / "nowhere");
  EXPECT_EQ(urSteamP.UnitsValue, 5);
  ResetUnitRecs();
  LoadUnitRecs(Dir.Path());
  EXPECT_EQ(urSteamP.UnitsValue, 3);
  EXPECT_EQ(UnitsText(urSteamP, true, " ", true, 3), "3.00000 Bar");
  EXPECT_EQ(UnitsText(urFatFinSpacing, true, " ", true, 10), "10.0000 fpi");
}

TEST_F(UnitRecsTest, PreferencesFileOverridesTheDisplayUnits) {
  WriteUnitsIni("[steam]\r\np=0\r\n\r\n[fat]\r\nfin_spacing = 2\r\n");
  LoadUnitRecs(Dir.Path());
  EXPECT_EQ(urSteamP.UnitsValue, 0);
  EXPECT_EQ(urFatFinSpacing.UnitsValue, 2);
  EXPECT_EQ(urSteamT.UnitsValue, 0); // absent: kept
  // Steam pressure is still kept in bar: 3 bar shows as 300 kPa.
  EXPECT_EQ(UnitsText(urSteamP, false, "", true, 3), "300.000");
  EXPECT_EQ(urSteamP.FormatStr, "%0.3f");
}

TEST_F(UnitRecsTest, UnusablePreferenceValuesAreKeptOrClamped) {
  WriteUnitsIni("[steam]\np=abc\nt=99\nmass_flow=-4\ndp=0x2\n[air]\nw=\n");
  urSteamP.UnitsValue = 1;
  LoadUnitRecs(Dir.Path());
  EXPECT_EQ(urSteamP.UnitsValue, 1);        // not a number: kept
  EXPECT_EQ(urSteamT.UnitsValue, 2);        // beyond the table: its last unit (K)
  EXPECT_EQ(urSteamMassFlow.UnitsValue, 0); // negative: unit 0
  EXPECT_EQ(urSteamDp.UnitsValue, 2);       // hexadecimal, as the INI classes read integers
  EXPECT_EQ(urAirW.UnitsValue, 1);          // empty: kept
  EXPECT_EQ(UnitsText(urSteamT, true, " ", true, 0), "273.15 K");
}

TEST_F(UnitRecsTest, SaveWritesAllRecordsInRegistrationOrder) {
  urSteamP.UnitsValue = 2;
  ASSERT_TRUE(SaveUnitRecs(Dir.Path() / "maker" / "new"));
  const std::string text = test::ReadFileBytes(UnitsIniPath(Dir.Path() / "maker" / "new"));

  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    pos = end + 1;
  }
  std::vector<std::string> expected;
  std::string section;
  for (const UnitRec* r : UnitRecs()) {
    if (r->Section != section) {
      section = r->Section;
      expected.push_back("[" + section + "]");
    }
    expected.push_back(r->Ident + "=" + std::to_string(r->UnitsValue));
  }
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(expected.size(), 75u + 13u);

  ResetUnitRecs();
  LoadUnitRecs(Dir.Path() / "maker" / "new");
  EXPECT_EQ(urSteamP.UnitsValue, 2);
}

TEST_F(UnitRecsTest, SaveKeepsCommentsAndBlankLines) {
  const std::string before = "; units of the maker's coil programs\r\n[other]\r\nkey=7\r\n\r\n"
                             "; steam as the site uses it\r\n[steam]\r\np=1\r\n\r\n";
  WriteUnitsIni(before);
  urSteamP.UnitsValue = 2;
  ASSERT_TRUE(SaveUnitRecs(Dir.Path()));
  const std::string after = test::ReadFileBytes(UnitsIniPath(Dir.Path()));
  EXPECT_EQ(after.substr(0, after.find("[steam]")), before.substr(0, before.find("[steam]")));
  EXPECT_NE(after.find("; steam as the site uses it\r\n[steam]\r\np=2\r\n"), std::string::npos) << after;
  TIniSettingsStore ini(UnitsIniPath(Dir.Path()).string());
  EXPECT_EQ(ini.ReadInteger("steam", "p", -1), 2);
  EXPECT_EQ(ini.ReadSection("fat").size(), 7u);
}

TEST_F(UnitRecsTest, SaveKeepsWhatOtherProgramsWrote) {
  WriteUnitsIni("[other]\nkey=7\n[steam]\np=1\nextra=x\n");
  ASSERT_TRUE(SaveUnitRecs(Dir.Path()));
  TIniSettingsStore ini(UnitsIniPath(Dir.Path()).string());
  EXPECT_EQ(ini.ReadString("other", "key", ""), "7");
  EXPECT_EQ(ini.ReadString("steam", "extra", ""), "x");
  EXPECT_EQ(ini.ReadInteger("steam", "p", -1), 3);
  EXPECT_EQ(ini.ReadSection("fat").size(), 7u);
}

TEST_F(UnitRecsTest, AFolderThatCannotBeMadePreventsSaving) {
  test::WriteFileBytes(Dir.Path() / "blocker", "a file where the maker folder should be");
  EXPECT_FALSE(SaveUnitRecs(Dir.Path() / "blocker"));
  EXPECT_FALSE(SaveUnitRecs(Dir.Path() / "blocker" / "deeper"));
  EXPECT_EQ(test::ReadFileBytes(Dir.Path() / "blocker"), "a file where the maker folder should be");
}

TEST_F(UnitRecsTest, LoadFromTextReadsLikeTheFile) {
  LoadUnitRecsFromText("; comment\n[hex]\nduty=2\nmass=7\n[HEX]\nduty=1\n");
  EXPECT_EQ(urHexDuty.UnitsValue, 2); // a repeated section is not seen by look-ups
  EXPECT_EQ(urHexMass.UnitsValue, 2); // clamped to the last of three mass units
}

// Five steam values with the current unit as default; ten form values with fixed defaults.
TEST_F(UnitRecsTest, EmptySettingsStoreResetsTheCoilFormRecordsNotTheSteamOnes) {
  WriteUnitsIni("[fat]\nlength=3\n[steam]\nt=1\np=2\n[air]\ndp=0\n");
  LoadUnitRecs(Dir.Path());
  ASSERT_EQ(urFatLength.UnitsValue, 3);
  TMemSettingsStore empty;
  ReadCoilFormUnits(empty);
  ReadSteamUnits(empty);
  EXPECT_EQ(urFatLength.UnitsValue, 0);
  EXPECT_EQ(UnitsText(urFatLength, true, " ", true, 1.5), "1.500 m");
  EXPECT_EQ(urAirDp.UnitsValue, 1); // "UnitsPressDrop" defaults to Pa
  EXPECT_EQ(urSteamT.UnitsValue, 1);
  EXPECT_EQ(urSteamP.UnitsValue, 2);
}

TEST_F(UnitRecsTest, SteamAndCoilFormUnitsThroughTheSettingsStores) {
  test::TTempDir cfg;
  const std::string path = cfg.File("Common.ini");
  urSteamT.UnitsValue = 1;
  urSteamP.UnitsValue = 0;
  urSteamMassFlow.UnitsValue = 5;
  urHexPipeConn.UnitsValue = 3;
  urSteamDp.UnitsValue = 2;
  urPlaceAltitude.UnitsValue = 1;
  urAirDp.UnitsValue = 5;
  urFatLength.UnitsValue = 4;
  TMemSettingsStore mem;
  {
    TIniSettingsStore ini(path);
    for (TSettingsStore* s : {static_cast<TSettingsStore*>(&mem), static_cast<TSettingsStore*>(&ini)}) {
      WriteCoilFormUnits(*s);
      WriteSteamUnits(*s);
    }
  }
  TIniSettingsStore ini(path);
  EXPECT_EQ(ini.ReadSection("Coils"),
            (std::vector<std::string>{
                "UnitsPressure", "UnitsAltitude", "UnitsAirOn", "UnitsAirVol", "UnitsAirVel", "UnitsDesDuty",
                "UnitsPressDrop", "UnitsMass", "UnitsFATLength", "UnitsFATFaceArea", "UnitsSteamTemp",
                "UnitsSteamPress", "UnitsSteamMassFlow", "UnitsSteamPipeConn", "UnitsSteamPressDrop"}));
  for (const TSettingsStore* s :
       {static_cast<const TSettingsStore*>(&mem), static_cast<const TSettingsStore*>(&ini)}) {
    ResetUnitRecs();
    ReadCoilFormUnits(*s);
    ReadSteamUnits(*s);
    EXPECT_EQ(urSteamT.UnitsValue, 1);
    EXPECT_EQ(urSteamP.UnitsValue, 0);
    EXPECT_EQ(urSteamMassFlow.UnitsValue, 5);
    EXPECT_EQ(urHexPipeConn.UnitsValue, 3);
    EXPECT_EQ(urSteamDp.UnitsValue, 2);
    EXPECT_EQ(urPlaceAltitude.UnitsValue, 1);
    EXPECT_EQ(urAirDp.UnitsValue, 5);
    EXPECT_EQ(urFatLength.UnitsValue, 4);
    EXPECT_EQ(urHexDuty.UnitsValue, 0);
  }
}

TEST_F(UnitRecsTest, StoredUnitsOutsideTheTableAreClamped) {
  TMemSettingsStore s;
  s.WriteInteger("Coils", "UnitsSteamPress", 42);
  s.WriteInteger("Coils", "UnitsAltitude", -3);
  s.WriteString("Coils", "UnitsSteamTemp", "warm");
  urSteamT.UnitsValue = 2;
  ReadSteamUnits(s);
  ReadCoilFormUnits(s);
  EXPECT_EQ(urSteamP.UnitsValue, 7);
  EXPECT_EQ(urPlaceAltitude.UnitsValue, 0);
  EXPECT_EQ(urSteamT.UnitsValue, 2);
}

TEST(AutoFormat, ChoosesDigitsBySize) {
  struct TCase {
    TUnitsType T;
    int Extra;
    double X;
    const char* Expected;
  } cases[] = {
      {utDutyPrim, 0, 1234.5, "%0.0f"},     {utDutyPrim, 0, 100, "%0.0f"},
      {utDutyPrim, 0, 99.9, "%0.1f"},       {utDutyPrim, 0, 12.3, "%0.1f"},
      {utDutyPrim, 0, 10, "%0.1f"},         {utDutyPrim, 0, 9.99, "%0.2f"},
      {utDutyPrim, 0, 1, "%0.2f"},          {utDutyPrim, 0, 0.5, "%0.3f"},
      {utDutyPrim, 0, 0.1, "%0.4f"},        {utDutyPrim, 0, 0.05, "%0.4f"},
      {utDutyPrim, 0, -0.02, "%0.4f"},      {utDutyPrim, 0, 0.005, "%0.5f"},
      {utDutyPrim, 0, 0.001, "%0.3g"},      {utDutyPrim, 0, 0.0005, "%0.3g"},
      {utDutyPrim, 0, 0, "%0.0f"},          {utDutyPrim, 0, 5e-10, "%0.0f"},
      {utDutyPrim, 0, 2e9, "%0.0g"},        {utDutyPrim, 0, 999999999, "%0.0f"},
      {utDutyPrim, 2, 12.3, "%0.3f"},       {utDutyPrim, -5, 0.5, "%0.0f"},
      {utPressureBar, 0, 101.325, "%0.3f"}, {utPressureBar, 1, 101.325, "%0.1f"},
      {utPressureBar, 0, 0.5, "%0.6f"},     {utDutyPrim, 0, -1234.5, "%0.0f"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AutoFormat(c.T, "%0.9f", c.Extra, c.X), c.Expected) << c.X << " extra " << c.Extra;
}

TEST(AutoFormat, NonFiniteAndHugeValuesGiveAFormat) {
  EXPECT_EQ(AutoFormat(utNone, "", 0, std::numeric_limits<double>::infinity()), "%0.0g");
  EXPECT_EQ(AutoFormat(utNone, "", 0, 1e300), "%0.0g");
  EXPECT_EQ(AutoFormat(utNone, "", 0, std::nan("")), "%0.3f");
  EXPECT_EQ(AutoFormat(utNone, "", std::numeric_limits<int>::max(), 1.0), "%0.102f");
  EXPECT_EQ(AutoFormat(utNone, "", std::numeric_limits<int>::min(), 1.0), "%0.0f");
}

TEST_F(UnitRecsTest, ValueTexts) {
  urSteamT.UnitsValue = 1;
  EXPECT_EQ(UnitsText(urSteamT, true, " ", true, 100), "212.0 °F");
  EXPECT_EQ(UnitsText(urSteamT, false, " ", true, 100), "212.0");
  urAirT.UnitsValue = 1;
  EXPECT_EQ(FormatUnitsPair("DB/WB %s %s", urAirT, false, 20, 15), "DB/WB 68.0/59.0 °F");
  EXPECT_EQ(UnitsPairText(urAirT, true, "\t", false, 20, 15), "68.0/59.0\t°F");
  EXPECT_EQ(UnitsPairText(urAirT, false, "\t", true, 20, 15), "68.0/59.0");
  // The pair's format is sized by its first value.
  EXPECT_EQ(UnitsPairText(urAirT, false, "", false, -12, 40), "10.4/104.0");
  urHexDuty.UnitsValue = 2;
  EXPECT_EQ(FormatUnits("Duty = %s %s", urHexDuty, false, 10), "Duty = 34121 Btu/hr");
  EXPECT_EQ(FormatUnits("%s|%s", urHexDuty, true, 10), "34121|Btu/hr");
  EXPECT_EQ(UnitsText(urGeneralCondRate, true, " ", false, 0.0125), "12.5 g/s");
  EXPECT_EQ(UnitsText(urAirRh, true, "", false, 0.456), "45.6%");
  EXPECT_EQ(UnitsText(urHexDuty, false, "", false, 2e9 / 3412.141156488376), "2E+09");
  EXPECT_EQ(UnitsText(urHexDuty, false, "", false, 0.0005 / 3412.141156488376), "0.0005");
}

TEST_F(UnitRecsTest, ARecordIsRefreshedOnEveryUse) {
  EXPECT_EQ(UnitsText(urHexDuty, true, " ", false, 0.5), "0.500 kW");
  EXPECT_EQ(urHexDuty.FormatStr, "%0.3f");
  EXPECT_EQ(UnitsText(urHexDuty, true, " ", false, 5000), "5000 kW");
  EXPECT_EQ(urHexDuty.FormatStr, "%0.0f");                         // the automatic format stays in the record
  EXPECT_EQ(UnitsText(urHexDuty, true, " ", true, 5), "5.000 kW"); // a fixed use restores the table's
  urHexDuty.UnitsValue = 1;
  urHexDuty.UnitsLabel = "stale";
  urHexDuty.Factor = 0;
  EXPECT_EQ(UnitsText(urHexDuty, true, " ", true, 5), "5000 W");
  EXPECT_EQ(urHexDuty.UnitsLabel, "W");
  EXPECT_EQ(urHexDuty.Factor, 1000);
}

// The short path for the table's formats gives what the program's Format gives, for every record.
TEST_F(UnitRecsTest, ValueTextsMatchFormat) {
  const double values[] = {0,          -0.0, 0.5,     1.005, 2.675,      -3.14159,
                           12345.6789, 1e-7, 6.02e23, -1e15, 0.000123456};
  for (UnitRec* r : UnitRecs())
    for (int u = 0; u < UnitsCount(r->UnitsType); ++u) {
      r->UnitsValue = u;
      for (double x : values) {
        std::string label, fmt;
        double factor = 1, offset = 0;
        GetUnits(r->UnitsType, u, r->UnitsBase, label, factor, offset, fmt);
        const double y = UnitsToDisplay(x, factor, offset);
        ASSERT_EQ(UnitsText(*r, false, "", true, x), Format(fmt, y))
            << r->Section << "/" << r->Ident << " " << x;
        ASSERT_EQ(UnitsText(*r, false, "", false, x), Format(AutoFormat(r->UnitsType, fmt, 0, y), y));
      }
    }
}

} // namespace
} // namespace vapra

namespace vapra {
namespace {

// A preferences "file" that is a FIFO or a folder keeps the defaults at once and is never replaced.
TEST_F(UnitRecsTest, APreferencesNameThatIsNoRegularFileKeepsTheDefaultsAndIsLeftAlone) {
  const std::filesystem::path path = UnitsIniPath(Dir.Path());
  std::filesystem::create_directories(path.parent_path());
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"folder", [&] { std::filesystem::create_directory(path); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    std::filesystem::remove(path);
    make();
    const auto type = std::filesystem::status(path).type();
    ResetUnitRecs();
    LoadUnitRecs(Dir.Path());
    EXPECT_EQ(urSteamP.UnitsValue, 3);
    EXPECT_FALSE(SaveUnitRecs(Dir.Path()));
    EXPECT_EQ(std::filesystem::status(path).type(), type);
  }
}

} // namespace
} // namespace vapra
