// Quantity types, unit tables and conversions.
#include "core/units/Units.h"
#include "core/math/MathError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>

namespace vapra {
namespace {

struct TUnitsSetup {
  std::string Label;
  double Factor;
  double Offset;
  std::string Fmt;
};

TUnitsSetup Conv(TUnitsType t, int u, int base, double factor = -7, double offset = -9) {
  TUnitsSetup s{"unset", factor, offset, "unset"};
  GetUnits(t, u, base, s.Label, s.Factor, s.Offset, s.Fmt);
  return s;
}

TEST(GetUnits, TemperatureConvertsWithOffsetOnlyForAbsoluteTemperature) {
  auto f = Conv(utTemperature, 1, 0);
  EXPECT_EQ(f.Label, "°F");
  EXPECT_DOUBLE_EQ(f.Factor, 1.8);
  EXPECT_DOUBLE_EQ(f.Offset, 32);
  EXPECT_EQ(f.Fmt, "%0.1f");
  EXPECT_DOUBLE_EQ(UnitsToDisplay(20, f.Factor, f.Offset), 68.0);
  EXPECT_DOUBLE_EQ(UnitsFromDisplay(68, f.Factor, f.Offset), 20.0);

  auto k = Conv(utTemperature, 2, 0);
  EXPECT_EQ(k.Label, "K");
  EXPECT_DOUBLE_EQ(k.Factor, 1);
  EXPECT_DOUBLE_EQ(k.Offset, 273.15);
  EXPECT_EQ(k.Fmt, "%0.2f");
  EXPECT_DOUBLE_EQ(UnitsToDisplay(-273.15, k.Factor, k.Offset), 0.0);

  // A temperature difference: 10 K of difference is 18 °F of difference, never 50.
  auto d = Conv(utTemperatureChange, 1, 0);
  EXPECT_EQ(d.Label, "°F");
  EXPECT_DOUBLE_EQ(d.Factor, 1.8);
  EXPECT_DOUBLE_EQ(d.Offset, 0);
  EXPECT_DOUBLE_EQ(UnitsToDisplay(10, d.Factor, d.Offset), 18.0);
  EXPECT_DOUBLE_EQ(Conv(utTemperatureChange, 2, 0).Offset, 0);
}

TEST(GetUnits, TemperatureIgnoresTheOffsetOfTheBaseUnit) {
  // Temperature is always kept in °C; even a base of K uses only the displayed unit's offset.
  auto f = Conv(utTemperature, 1, 2);
  EXPECT_DOUBLE_EQ(f.Factor, 1.8);
  EXPECT_DOUBLE_EQ(f.Offset, 32);
}

TEST(GetUnits, NoneKeepsTheCallersFactorAndOffset) {
  auto s = Conv(utNone, 3, 1, 2.5, 7.25);
  EXPECT_EQ(s.Label, "");
  EXPECT_EQ(s.Fmt, "%0.1f");
  EXPECT_EQ(s.Factor, 2.5);
  EXPECT_EQ(s.Offset, 7.25);
}

TEST(GetUnits, SteamPressureKeptInBarShowsInKilopascal) {
  auto kpa = Conv(utPressureSteam, 0, 3);
  EXPECT_EQ(kpa.Label, "kPa");
  EXPECT_DOUBLE_EQ(kpa.Factor, 100);
  EXPECT_DOUBLE_EQ(kpa.Offset, 0);
  EXPECT_DOUBLE_EQ(UnitsToDisplay(3, kpa.Factor, kpa.Offset), 300);
  EXPECT_EQ(Conv(utPressureSteam, 3, 3).Factor, 1);
  // Through the reference unit: bar to psi is 100 kPa/bar x 0.14504 psi/kPa.
  EXPECT_NEAR(Conv(utPressureSteam, 2, 3).Factor, 14.50376807894691, 1e-12);
}

TEST(GetUnits, PressureHasNoOffset) {
  for (TUnitsType t : {utAirPressDrop, utPressure, utPressureBar, utPressureSteam, utWaterPressDrop})
    for (int u = 0; u < UnitsCount(t); ++u) EXPECT_EQ(Conv(t, u, 0).Offset, 0) << UnitsTypeNames[t] << u;
}

TEST(GetUnits, StandardAtmosphereInInchesOfMercury) {
  auto hg = Conv(utPressureBar, 4, 0);
  EXPECT_EQ(hg.Label, "InchHg");
  EXPECT_NEAR(UnitsToDisplay(101.325, hg.Factor, hg.Offset), 29.921, 0.0005);
}

TEST(GetUnits, ProportionUnits) {
  auto pc = Conv(utProportion, 1, 0);
  EXPECT_EQ(pc.Label, "%");
  EXPECT_DOUBLE_EQ(pc.Factor, 100);
  EXPECT_EQ(Conv(utProportion, 2, 0).Label, "ratio");
  EXPECT_EQ(Conv(utProportion, 2, 0).Factor, 1);
  EXPECT_EQ(Conv(utProportion, 0, 0).Label, "");
  EXPECT_EQ(Conv(utProportion, 0, 0).Factor, 1);
}

TEST(GetUnits, IndicesOutsideTheTableAreClampedNotReadPastTheEnd) {
  auto high = Conv(utAltitude, 99, 0);
  EXPECT_EQ(high.Label, "ft");
  auto low = Conv(utAltitude, 0, -5);
  EXPECT_EQ(low.Factor, 1);
  EXPECT_EQ(UnitsLabelOf(utAltitude, -1), "m");
  EXPECT_EQ(UnitsFormatOf(utWaterFlow, 100), "%0.1f");
}

TEST(Units, LabelAndFormatOfNone) {
  EXPECT_EQ(UnitsLabelOf(utNone, 0), "");
  EXPECT_EQ(UnitsFormatOf(utNone, 4), "%0.1f");
  EXPECT_EQ(UnitsCount(utNone), 0);
}

TEST(Units, CheckUnitsValue) {
  struct TCase {
    TUnitsType T;
    int U, Expected;
  } cases[] = {
      {utAltitude, 5, 1},
      {utAltitude, -1, 0},
      {utAltitude, 1, 1},
      {utNone, 7, 7},
      {utNone, -3, -3},
      {utAirPressDrop, 7, 7},
      {utAirPressDrop, 8, 7},
      {utViscosity, 6, 6},
      {utViscosity, 1000, 6},
      {utTemperature, 0, 0},
      {utWaterFlow, INT32_MIN, 0},
      {utWaterFlow, INT32_MAX, 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckUnitsValue(c.T, c.U), c.Expected) << UnitsTypeNames[c.T] << " " << c.U;
}

TEST(Units, DefaultsOfNoneFollowTheArgument) {
  EXPECT_EQ(ImperialUnitsValue(utNone, 2), 2);
  EXPECT_EQ(MetricUnitsValue(utNone, 5), 5);
  EXPECT_EQ(MetricUnitsValue(utAirFlowSec, 0), 3);
  EXPECT_EQ(ImperialUnitsValue(utAirFlowSec, 0), 4);
  EXPECT_EQ(MetricUnitsValue(utAirFlowSec, 4), 3); // other types ignore the argument
}

TEST(Units, UnitsFromDisplayRefusesAZeroFactor) {
  EXPECT_THROW(UnitsFromDisplay(1.0, 0.0, 0.0), EMathError);
}

// Every type's display name, table, size and its defaults given by label. The labels come from the
// catalogue's description of the defaults, so an index typed wrong in the type table shows here.
struct TTypeRow {
  TUnitsType T;
  const char* Name;
  const char* Table;
  int Count;
  const char* Metric;
  const char* Imperial;
};

const TTypeRow kTypeRows[] = {
    {utAirFlowPrim, "Air Flow - Primary", "U1", 5, "m³/s", "cfm"},
    {utAirFlowSec, "Air Flow - Secondary", "U1", 5, "l/s", "cfm"},
    {utAirFlowSmall, "Air Flow - Small", "U2", 3, "l/s", "cfm"},
    {utAirFlowRate, "Air Flow Rate", "U3", 5, "l/s/m²", "cfm/ft²"},
    {utAirPressDrop, "Air Pressure Drop", "U4", 8, "Pa", "InchWg"},
    {utAltitude, "Altitude", "U5", 2, "m", "ft"},
    {utAngularSpeed, "Angular Speed", "U6", 3, "rpm", "rpm"},
    {utArea, "Area", "U7", 5, "m²", "ft²"},
    {utCondensateRate, "Condensate Rate", "U8", 4, "g/s", "lb/hr"},
    {utConductance, "Conductance", "U9", 4, "kW/°C", "MBH/°F"},
    {utConductivity, "Conductivity", "U10", 4, "W/m·K", "Btu/hr·ft°F"},
    {utDensity, "Density", "U11", 3, "kg/m³", "lb/ft³"},
    {utDiameter, "Diameter", "U12", 5, "mm", "inch"},
    {utDutyPrim, "Duty - Primary", "U13", 5, "kW", "Btu/hr"},
    {utDutySec, "Duty - Secondary", "U13", 5, "W", "Btu/hr"},
    {utDutyRate, "Duty Rate", "U14", 5, "W/m²", "Btu/hr·ft²"},
    {utEnergy, "Energy", "U15", 5, "kW-hr", "Btu"},
    {utEnergyPerVol, "Energy Per Volume", "U16", 3, "kW/cms", "Btu/ft³"},
    {utEnthalpy, "Enthalpy", "U17", 2, "kJ/kg", "Btu/lb"},
    {utFinDensity, "Fin Density", "U18", 4, "fins/m", "fpi"},
    {utHeatOfRespir, "Heat of Respiration", "U19", 3, "kJ/kg/day", "Btu/lb/day"},
    {utHeatTransCoeff, "Heat Transfer Coefficient", "U20", 2, "W/m²°C", "Btu/hr·ft²°F"},
    {utHumidity, "Humidity", "U21", 3, "g/kg", "gr/lb"},
    {utLengthBig, "Length - Big", "U22", 2, "m", "ft"},
    {utLengthMeasure, "Length - Measurement", "U23", 5, "mm", "inch"},
    {utLengthPrim, "Length - Primary", "U23", 5, "m", "ft"},
    {utLengthSec, "Length - Secondary", "U23", 5, "mm", "inch"},
    {utLengthSmall, "Length - Small", "U24", 3, "mm", "Thou\""},
    {utMass, "Mass", "U25", 3, "kg", "lb"},
    {utMassSmall, "Mass - Small", "U26", 2, "g", "oz"},
    {utMassFlow, "MassFlow", "U27", 6, "kg/s", "lb/s"},
    {utMassFlowGas, "MassFlow - Refrig./Steam", "U27", 6, "kg/hr", "lb/hr"},
    {utMassFlux, "MassFlux", "U28", 6, "kg/m²s", "lb/ft²s"},
    {utMetRate, "Metabolic Rate", "U29", 2, "W/P", "Btu/hr/P"},
    {utPeopleDensity, "People Density", "U30", 2, "m²/P", "ft²/P"},
    {utPower, "Power", "U31", 3, "kW", "HP"},
    {utPressure, "Pressure - Absolute or Gauge", "U4", 8, "kPa", "Psi"},
    {utPressureBar, "Pressure - Barometric", "U32", 6, "kPa", "InchHg"},
    {utPressureSteam, "Pressure - Steam", "U4", 8, "Bar", "Psi"},
    {utPressureRateGas, "Pressure Rate - Gas", "U33", 4, "Pa/m", "iwg/100'"},
    {utPressureRateLiquid, "Pressure Rate - Liquid", "U33", 4, "kPa/m", "Psi/ft"},
    {utProportion, "Proportion", "U34", 3, "", ""},
    {utRate, "Rate", "U35", 3, "/sec", "/min"},
    {utSpecificHeat, "Specific Heat", "U36", 2, "kJ/kg·K", "Btu/lb°F"},
    {utSpecificVol, "Specific Volume", "U37", 2, "m³/kg", "ft³/lb"},
    {utTemperature, "Temperature", "U38", 3, "°C", "°F"},
    {utTemperatureChange, "Temperature Change", "U38", 3, "°C", "°F"},
    {utThermalCapacity, "Thermal Capacity", "U39", 2, "W-hr/m²°C", "Btu/ft²°F"},
    {utThermalResist, "Thermal Resistance", "U40", 2, "m²°C/W", "ft²·hr·°F/Btu"},
    {utTime, "Time", "U41", 3, "sec", "min"},
    {utVelocity, "Velocity", "U42", 2, "m/s", "fpm"},
    {utViscosity, "Viscosity", "U43", 7, "kg/m·s", "lbm/ft·s"},
    {utVolume, "Volume", "U44", 5, "m³", "ft³"},
    {utVolumeFluid, "Fluid Volume", "U45", 4, "kl", "US Gal"},
    {utWaterFlow, "Water Flow", "U46", 6, "l/s", "usgpm"},
    {utWaterPressDrop, "Water Pressure Drop", "U4", 8, "kPa", "Psi"},
};

TEST(UnitsCatalogue, TypesInOrderWithTheirTablesAndDefaults) {
  ASSERT_EQ(std::size(kTypeRows), std::size_t(kUnitsTypeCount - 1));
  EXPECT_EQ(UnitsTypeNames[utNone], "None");
  for (std::size_t i = 0; i < std::size(kTypeRows); ++i) {
    const TTypeRow& r = kTypeRows[i];
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(int(r.T), int(i + 1));
    EXPECT_EQ(UnitsTypeNames[r.T], r.Name);
    EXPECT_EQ(UnitsTableName(r.T), r.Table);
    EXPECT_EQ(UnitsCount(r.T), r.Count);
    EXPECT_EQ(UnitsLabelOf(r.T, MetricUnitsValue(r.T, 0)), r.Metric);
    EXPECT_EQ(UnitsLabelOf(r.T, ImperialUnitsValue(r.T, 0)), r.Imperial);
    EXPECT_EQ(UnitsTypeFromName(r.Name), r.T);
    EXPECT_EQ(UnitsTypeFromName(UnitsTypeId(r.T)), r.T);
  }
  EXPECT_EQ(UnitsTypeFromName("temperature"), utTemperature);
  EXPECT_EQ(UnitsTypeFromName("no such type"), std::nullopt);
}

TEST(UnitsCatalogue, SharedTablesShareUnitsButNotDefaults) {
  EXPECT_EQ(UnitsTableOf(utAirFlowPrim).data(), UnitsTableOf(utAirFlowSec).data());
  EXPECT_NE(MetricUnitsValue(utAirFlowPrim, 0), MetricUnitsValue(utAirFlowSec, 0));
  EXPECT_EQ(UnitsLabelOf(utAirFlowPrim, 3), UnitsLabelOf(utAirFlowSec, 3));
}

TEST(UnitsCatalogue, TableInvariants) {
  const std::regex fmt("%0\\.[0-9][fg]");
  for (int i = 1; i < kUnitsTypeCount; ++i) {
    const auto t = static_cast<TUnitsType>(i);
    auto table = UnitsTableOf(t);
    SCOPED_TRACE(std::string(UnitsTypeNames[i]));
    ASSERT_GE(table.size(), 2u);
    ASSERT_LE(table.size(), 8u);
    EXPECT_EQ(table[0].Factor, 1.0);
    std::set<std::string_view> labels;
    for (const TUnitDef& u : table) {
      EXPECT_GT(u.Factor, 0.0);
      EXPECT_TRUE(std::regex_match(std::string(u.Format), fmt)) << u.Format;
      if (UnitsTableName(t) != "U38") {
        EXPECT_EQ(u.Offset, 0.0) << u.Label;
      }
      EXPECT_TRUE(labels.insert(u.Label).second) << "duplicate label " << u.Label;
      EXPECT_EQ(FindUnitsLabel(t, u.Label), int(&u - table.data()));
    }
  }
  auto t38 = UnitsTableOf(utTemperature);
  EXPECT_EQ(t38[0].Offset, 0);
  EXPECT_EQ(t38[1].Offset, 32);
  EXPECT_EQ(t38[2].Offset, 273.15);
}

// The default display format of every unit of every table, in index order.
TEST(UnitsCatalogue, EveryUnitHasItsDisplayFormat) {
  const std::map<std::string_view, std::string> formats = {
      {"U1", "%0.3f %0.2f %0.0f %0.0f %0.2f"},
      {"U2", "%0.1f %0.2f %0.3f"},
      {"U3", "%0.3f %0.2f %0.0f %0.0f %0.2f"},
      {"U4", "%0.3f %0.0f %0.4f %0.5f %0.5f %0.4f %0.4f %0.4f"},
      {"U5", "%0.1f %0.1f"},
      {"U6", "%0.0f %0.3f %0.0f"},
      {"U7", "%0.1f %0.1f %0.0f %0.2f %0.1f"},
      {"U8", "%0.1f %0.4f %0.3f %0.3f"},
      {"U9", "%0.3f %0.0f %0.3f %0.0f"},
      {"U10", "%0.6g %0.6g %0.6g %0.6g"},
      {"U11", "%0.5g %0.1g %0.4g"},
      {"U12", "%0.3f %0.0f %0.2f %0.0f %0.3f"},
      {"U13", "%0.3f %0.0f %0.0f %0.3f %0.1f"},
      {"U14", "%0.1f %0.3f %0.1f %0.3f %0.1f"},
      {"U15", "%0.3f %0.0f %0.5g %0.5g %0.5g"},
      {"U16", "%0.3f %0.3f %0.3f"},
      {"U17", "%0.1f %0.1f"},
      {"U18", "%0.4f %0.5f %0.3f %0.3f"},
      {"U19", "%0.2f %0.4f %0.2f"},
      {"U20", "%0.5g %0.5g"},
      {"U21", "%0.4f %0.2f %0.1f"},
      {"U22", "%0.2f %0.1f"},
      {"U23", "%0.3f %0.2f %0.1f %0.2f %0.3f"},
      {"U24", "%0.4f %0.1f %0.3f"},
      {"U25", "%0.0f %0.3f %0.1f"},
      {"U26", "%0.1f %0.3f"},
      {"U27", "%0.4f %0.1f %0.2f %0.5f %0.3f %0.1f"},
      {"U28", "%0.3f %0.0f %0.1f %0.4f %0.2f %0.0f"},
      {"U29", "%0.1f %0.0f"},
      {"U30", "%0.1f %0.2f"},
      {"U31", "%0.3f %0.0f %0.2f"},
      {"U32", "%0.3f %0.4f %0.5f %0.5f %0.4f %0.4f"},
      {"U33", "%0.2f %0.5f %0.4f %0.6f"},
      {"U34", "%0.3f %0.1f %0.3f"},
      {"U35", "%0.4f %0.2f %0.0f"},
      {"U36", "%0.4g %0.4g"},
      {"U37", "%0.3f %0.3f"},
      {"U38", "%0.1f %0.1f %0.2f"},
      {"U39", "%0.1f %0.1f"},
      {"U40", "%0.4f %0.3f"},
      {"U41", "%0.0f %0.2f %0.4f"},
      {"U42", "%0.2f %0.1f"},
      {"U43", "%0.6g %0.6g %0.6g %0.6g %0.6g %0.6g %0.6g"},
      {"U44", "%0.4f %0.2f %0.0f %0.4f %0.1f"},
      {"U45", "%0.3f %0.5g %0.5g %0.5g"},
      {"U46", "%0.3f %0.2f %0.2f %0.2f %0.4f %0.1f"},
  };
  std::set<std::string_view> seen;
  for (int i = 1; i < kUnitsTypeCount; ++i) {
    const auto t = static_cast<TUnitsType>(i);
    if (!seen.insert(UnitsTableName(t)).second) continue;
    std::string list;
    for (const TUnitDef& u : UnitsTableOf(t)) list += (list.empty() ? "" : " ") + std::string(u.Format);
    ASSERT_TRUE(formats.count(UnitsTableName(t))) << UnitsTableName(t);
    EXPECT_EQ(list, formats.at(UnitsTableName(t))) << UnitsTableName(t);
    for (int u = 0; u < UnitsCount(t); ++u)
      EXPECT_EQ(UnitsFormatOf(t, u), std::string(UnitsTableOf(t)[u].Format));
  }
  EXPECT_EQ(seen.size(), formats.size());
}

// Labels are UTF-8: "°" is C2 B0, never the single code-page byte B0.
bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

TEST(UnitsCatalogue, LabelsAreUtf8) {
  for (int i = 1; i < kUnitsTypeCount; ++i)
    for (const TUnitDef& u : UnitsTableOf(static_cast<TUnitsType>(i)))
      EXPECT_TRUE(ValidUtf8(u.Label)) << UnitsTypeNames[i] << " unit " << u.Label;
  EXPECT_EQ(UnitsLabelOf(utViscosity, 2), "\xC2\xB5Pa\xC2\xB7s");
  EXPECT_EQ(UnitsLabelOf(utTemperature, 0), "\xC2\xB0"
                                            "C");
  EXPECT_EQ(UnitsLabelOf(utDiameter, 3), "1/8\"");
}

TEST(UnitsCatalogue, FindUnitsLabelIgnoresCaseAsASecondChoice) {
  EXPECT_EQ(FindUnitsLabel(utPressure, "psi"), 2);
  EXPECT_EQ(FindUnitsLabel(utPressure, "Psi"), 2);
  EXPECT_EQ(FindUnitsLabel(utPressure, "furlong"), -1);
  EXPECT_EQ(FindUnitsLabel(utProportion, ""), 0);
  EXPECT_EQ(FindUnitsLabel(utNone, ""), -1);
}

// Every unit of every table, for every base unit of the same table, converts there and back, and the
// factor between two units equals the route through the reference unit.
TEST(UnitsConversion, RoundTripsForEveryUnitOfEveryTable) {
  const double values[] = {-40.0, 0.0, 1e-6, 0.5, 20.0, 101.325, 12345.678};
  for (int i = 1; i < kUnitsTypeCount; ++i) {
    const auto t = static_cast<TUnitsType>(i);
    for (int base = 0; base < UnitsCount(t); ++base)
      for (int u = 0; u < UnitsCount(t); ++u) {
        auto s = Conv(t, u, base);
        auto toRef = Conv(t, 0, base);
        auto fromRef = Conv(t, u, 0);
        EXPECT_NEAR(s.Factor, toRef.Factor * fromRef.Factor, 1e-13 * s.Factor)
            << UnitsTypeNames[i] << u << base;
        for (double x : values) {
          const double y = UnitsToDisplay(x, s.Factor, s.Offset);
          EXPECT_NEAR(UnitsFromDisplay(y, s.Factor, s.Offset), x, 1e-12 * std::max(1.0, std::fabs(x)))
              << UnitsTypeNames[i] << " u=" << u << " base=" << base << " x=" << x;
        }
      }
  }
}

} // namespace
} // namespace vapra
