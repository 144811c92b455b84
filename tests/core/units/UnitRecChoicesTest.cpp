// Unit record texts in a given display unit, and the per-record unit choices reports are written in.
// Expected texts are converted by hand from the unit definitions (international foot and pound, BTU_IT,
// conventional inch of water and of mercury), not from the unit tables.
#include "core/units/UnitRecChoices.h"

#include "core/units/UnitChoices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace vapra {
namespace {

class UnitRecChoicesTest : public ::testing::Test {
protected:
  void SetUp() override { ResetUnitRecs(); }
  void TearDown() override { ResetUnitRecs(); }
};

auto Fields(const UnitRec& r) {
  return std::tie(r.Section, r.Ident, r.UnitsType, r.UnitsValue, r.UnitsBase, r.Factor, r.Offset,
                  r.UnitsLabel, r.FormatStr);
}

std::string Name(const UnitRec& r) {
  return r.Section + "/" + r.Ident;
}

constexpr double kNoB = std::numeric_limits<double>::quiet_NaN(); // a single value, not a pair

struct TTextCase {
  UnitRec* Rec;
  int Unit;
  bool Fixed;
  double A, B; // B: second value of a pair, kNoB for a single value
  const char* Value;
  const char* Label;
};

// Automatic formats follow the size of the (first) displayed value: 1 decimal from 10, none from 100,
// "g" below 0.001 or from 1e9; a barometer gets 3 more decimals.
const TTextCase kTexts[] = {
    {&urAirT, 1, false, 20, kNoB, "68.0", "°F"},
    {&urAirT, 2, true, 0, kNoB, "273.15", "K"},
    {&urAirT, 1, false, 25, 17, "77.0/62.6", "°F"},
    {&urAirT, 1, false, -10, 120, "14.0/248.0", "°F"},
    {&urSteamP, 0, true, 3, kNoB, "300.000", "kPa"},                       // kept in bar
    {&urSteamP, 2, false, 3, kNoB, "43.5", "Psi"},                         // 300 kPa / 6.894757 kPa
    {&urPlaceBaromPressure, 4, false, 101.325, kNoB, "29.9213", "InchHg"}, // / 3.386389 kPa
    {&urAirVolFlow, 4, false, 1, kNoB, "2119", "cfm"},                     // 60 / 0.3048³
    {&urAirDp, 5, false, 50, kNoB, "0.201", "InchWg"},                     // kept in Pa; / 249.08891 Pa
    {&urHexDuty, 2, false, 10, kNoB, "34121", "Btu/hr"},                   // 10 kW · 3600 / 1.05505585262 kJ
    {&urHexDuty, 0, false, 0.0005, kNoB, "0.0005", "kW"},                  // general below 0.001
    {&urHexDuty, 1, false, 2e6, kNoB, "2E+09", "W"}, // general from 1e9, as the program writes it
    {&urAirRh, 1, true, 0.456, kNoB, "45.6", "%"},
    {&urGeneralFraction, 0, false, 25, kNoB, "0.250", ""}, // kept in %
    {&urFatFinSpacing, 1, false, 12, kNoB, "0.472", "fin/mm"},
    {&urSteamMassFlow, 5, true, 0.01, kNoB, "79.4", "lb/hr"}, // 36 / 0.45359237
    {&urAirV, 1, false, 2.5, kNoB, "492", "fpm"},
    {&urPlaceAltitude, 7, false, 100, kNoB, "328", "ft"}, // beyond the table: its last unit
    {&urPlaceAltitude, -3, false, 100, kNoB, "100", "m"}, // negative: its first unit
};

TEST_F(UnitRecChoicesTest, TextsInAGivenUnitAreTheHandConvertedValues) {
  for (const TTextCase& c : kTexts) {
    const UnitRec& rec = *c.Rec;
    SCOPED_TRACE(Name(rec) + " unit " + std::to_string(c.Unit) + " " + c.Value);
    const std::string v = c.Value, l = c.Label;
    const bool pair = !std::isnan(c.B);
    if (pair) {
      EXPECT_EQ(FormatUnitsPair("[%s|%s]", rec, c.Unit, c.Fixed, c.A, c.B), "[" + v + "|" + l + "]");
      EXPECT_EQ(UnitsPairText(rec, c.Unit, true, ",", c.Fixed, c.A, c.B), v + "," + l);
      EXPECT_EQ(UnitsPairText(rec, c.Unit, false, ",", c.Fixed, c.A, c.B), v);
    } else {
      EXPECT_EQ(FormatUnits("[%s|%s]", rec, c.Unit, c.Fixed, c.A), "[" + v + "|" + l + "]");
      EXPECT_EQ(UnitsText(rec, c.Unit, true, "\t", c.Fixed, c.A), v + "\t" + l);
      EXPECT_EQ(UnitsText(rec, c.Unit, false, "\t", c.Fixed, c.A), v);
    }
    // The record-refreshing texts, as every report wrote them so far, with the record set to the unit.
    c.Rec->UnitsValue = c.Unit;
    if (pair) {
      EXPECT_EQ(FormatUnitsPair("[%s|%s]", *c.Rec, c.Fixed, c.A, c.B), "[" + v + "|" + l + "]");
      EXPECT_EQ(UnitsPairText(*c.Rec, true, ",", c.Fixed, c.A, c.B), v + "," + l);
    } else {
      EXPECT_EQ(FormatUnits("[%s|%s]", *c.Rec, c.Fixed, c.A), "[" + v + "|" + l + "]");
      EXPECT_EQ(UnitsText(*c.Rec, true, "\t", c.Fixed, c.A), v + "\t" + l);
    }
    ResetUnitRecs();
  }
}

TEST_F(UnitRecChoicesTest, TheRefreshingTextsStillLeaveTheFormatTheyUsed) {
  urAirT.UnitsValue = 1;
  EXPECT_EQ(UnitsText(urAirT, false, "", false, 40), "104"); // 104 °F: no decimals
  EXPECT_EQ(urAirT.FormatStr, "%0.0f");
  EXPECT_EQ(urAirT.UnitsLabel, "°F");
  EXPECT_DOUBLE_EQ(urAirT.Factor, 1.8);
  EXPECT_DOUBLE_EQ(urAirT.Offset, 32);
}

// Every record in a unit other than its own, through all four texts, automatic and fixed: each text is
// the one a refreshed copy of the record gives, and no field of any record changes. The records start
// from a stale conversion and format that a refresh would overwrite (and a text using them would show).
TEST_F(UnitRecChoicesTest, FormattingWithChoicesWritesNoRecord) {
  for (UnitRec* rec : UnitRecs()) {
    rec->FormatStr = "%0.9f";
    rec->UnitsLabel = "stale";
    rec->Factor = 7;
    rec->Offset = 3;
  }
  std::vector<UnitRec> before;
  for (const UnitRec* rec : UnitRecs()) before.push_back(*rec);

  TUnitRecChoices units;
  for (const UnitRec* rec : UnitRecs())
    units.SetUnitsOf(*rec, (rec->UnitsValue + 1) % UnitsCount(rec->UnitsType));
  for (const UnitRec* rec : UnitRecs())
    for (const bool fixed : {false, true}) {
      SCOPED_TRACE(Name(*rec) + (fixed ? " fixed" : " automatic"));
      UnitRec copy = *rec;
      copy.UnitsValue = units.UnitsOf(*rec);
      EXPECT_EQ(FormatUnits("%s %s", *rec, units, fixed, 0.5), FormatUnits("%s %s", copy, fixed, 0.5));
      EXPECT_EQ(FormatUnitsPair("%s %s", *rec, units, fixed, 12, 0.2),
                FormatUnitsPair("%s %s", copy, fixed, 12, 0.2));
      EXPECT_EQ(UnitsText(*rec, units, true, "|", fixed, 3), UnitsText(copy, true, "|", fixed, 3));
      EXPECT_EQ(UnitsPairText(*rec, units, true, ",", fixed, 150, 4),
                UnitsPairText(copy, true, ",", fixed, 150, 4));
      EXPECT_NE(UnitsText(*rec, units, true, "|", fixed, 3).find(copy.UnitsLabel), std::string::npos);
    }

  const auto& recs = UnitRecs();
  ASSERT_EQ(recs.size(), before.size());
  for (std::size_t i = 0; i < recs.size(); ++i)
    EXPECT_EQ(Fields(*recs[i]), Fields(before[i])) << Name(before[i]);
  // A refreshing text on the real record would have shown as a change.
  UnitsText(*recs[0], false, "", false, 1);
  EXPECT_NE(Fields(*recs[0]), Fields(before[0]));
}

TEST_F(UnitRecChoicesTest, CurrentChoicesAreASnapshotOfTheRecords) {
  urAirT.UnitsValue = 1;
  const TUnitRecChoices taken = CurrentUnitRecChoices();
  for (const UnitRec* rec : UnitRecs()) EXPECT_EQ(taken.UnitsOf(*rec), rec->UnitsValue) << Name(*rec);
  EXPECT_EQ(taken.UnitsOf(urSteamP), 3); // the registered bar
  urAirT.UnitsValue = 2;
  urSteamP.UnitsValue = 0;
  EXPECT_EQ(UnitsText(urAirT, taken, true, " ", false, 20), "68.0 °F");
  EXPECT_EQ(UnitsText(urSteamP, taken, true, " ", true, 3), "3.00000 Bar");
  const TUnitRecChoices copy = taken;
  EXPECT_EQ(copy.UnitsOf(urAirT), 1);
}

TEST_F(UnitRecChoicesTest, PerTypeChoicesGiveEveryRecordItsTypesUnit) {
  TUnitChoices types;
  types.SetImperialUnits();
  const TUnitRecChoices imperial = UnitRecChoicesFor(types);
  for (const UnitRec* rec : UnitRecs())
    EXPECT_EQ(imperial.UnitsOf(*rec), types.UnitsFor(rec->UnitsType)) << Name(*rec);
  EXPECT_EQ(UnitsText(urAirT, imperial, true, " ", false, 25), "77.0 °F");
  EXPECT_EQ(UnitsText(urHexPipeConn, imperial, true, " ", false, 20), "0.787 inch"); // kept in mm
  // Records of one type follow one choice, whatever their own units were.
  EXPECT_EQ(imperial.UnitsOf(urFatHeight), imperial.UnitsOf(urFatLength));
  EXPECT_NE(urFatHeight.UnitsValue, urFatLength.UnitsValue);
}

TEST_F(UnitRecChoicesTest, ARecordTheChoicesDoNotNameShowsInItsOwnUnit) {
  TUnitRecChoices units;
  EXPECT_EQ(units.UnitsOf(urSteamP), 3);
  units.SetUnitsOf(urSteamP, 0);
  EXPECT_EQ(units.UnitsOf(urSteamP), 0);
  units.SetUnitsOf(urSteamP, 2);
  EXPECT_EQ(units.UnitsOf(urSteamP), 2);
  EXPECT_EQ(units.UnitsOf(urSteamT), urSteamT.UnitsValue);
}

} // namespace
} // namespace vapra
