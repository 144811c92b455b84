// Every factor of the unit tables against a derivation from SI definitions, written here independently
// of the tables. Factors that differ by more than 1e-4 relative are rounded conventions the program has
// always shown; they are listed as known so that a new deviation (a mistyped factor) fails.
#include "core/units/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <numbers>
#include <set>
#include <string>

namespace vapra {
namespace {

// Exact definitions (SI, international yard and pound, IT calorie and British thermal unit).
constexpr double m = 1.0, kg = 1.0, s = 1.0, J = 1.0, K = 1.0, Pa = 1.0;
constexpr double kJ = 1000 * J, W = J / s, kW = 1000 * W, kPa = 1000 * Pa;
constexpr double minute = 60 * s, hr = 3600 * s, day = 86400 * s;
constexpr double ft = 0.3048 * m, inch = 0.0254 * m, mm = 0.001 * m, cm = 0.01 * m;
constexpr double lb = 0.45359237 * kg, oz = lb / 16, grain = lb / 7000, g = 0.001 * kg;
constexpr double gn = 9.80665;             // standard gravity, m/s²
constexpr double lbf = lb * gn;            // N
constexpr double BTU = 1.05505585262 * kJ; // BTU_IT
constexpr double kcal = 4.1868 * kJ;       // kcal_IT
constexpr double degF = K / 1.8;           // a Fahrenheit degree as an interval
constexpr double litre = 0.001 * m * m * m;
constexpr double USgal = 231 * inch * inch * inch, IPgal = 4.54609 * litre;
constexpr double psi = lbf / (inch * inch);
constexpr double atm = 101.325 * kPa, bar = 100 * kPa;
constexpr double inHg = 3.386389 * kPa;   // inch of mercury at 32 °F
constexpr double inWG = inch * 1000 * gn; // conventional inch of water (1000 kg/m³)
constexpr double mHead = m * 1000 * gn;   // metre of water column
constexpr double hp = 550 * ft * lbf / s; // mechanical horsepower
constexpr double m2 = m * m, m3 = m * m * m, ft2 = ft * ft, ft3 = ft * ft * ft;

// How many of a unit make one unit of the reference: reference size / unit size.
constexpr double Per(double reference, double unit) {
  return reference / unit;
}

using TKey = std::pair<std::string, std::string>; // table name, label

const std::map<TKey, double>& Derived() {
  static const std::map<TKey, double> d = {
      // U1 air flow, reference m³/s
      {{"U1", "m³/s"}, 1},
      {{"U1", "m³/min"}, Per(m3 / s, m3 / minute)},
      {{"U1", "m³/hr"}, Per(m3 / s, m3 / hr)},
      {{"U1", "l/s"}, Per(m3 / s, litre / s)},
      {{"U1", "cfm"}, Per(m3 / s, ft3 / minute)},
      // U2 small air flow, reference l/s
      {{"U2", "l/s"}, 1},
      {{"U2", "m³/min"}, Per(litre / s, m3 / minute)},
      {{"U2", "cfm"}, Per(litre / s, ft3 / minute)},
      // U3 air flow rate, reference m³/s/m²
      {{"U3", "m³/s/m²"}, 1},
      {{"U3", "m³/min/m²"}, Per(m3 / s / m2, m3 / minute / m2)},
      {{"U3", "m³/hr/m²"}, Per(m3 / s / m2, m3 / hr / m2)},
      {{"U3", "l/s/m²"}, Per(m3 / s / m2, litre / s / m2)},
      {{"U3", "cfm/ft²"}, Per(m3 / s / m2, ft3 / minute / ft2)},
      // U4 and U32 pressure, reference kPa
      {{"U4", "kPa"}, 1},
      {{"U4", "Pa"}, Per(kPa, Pa)},
      {{"U4", "Psi"}, Per(kPa, psi)},
      {{"U4", "Bar"}, Per(kPa, bar)},
      {{"U4", "Atm"}, Per(kPa, atm)},
      {{"U4", "InchWg"}, Per(kPa, inWG)},
      {{"U4", "InchHg"}, Per(kPa, inHg)},
      {{"U4", "mHead"}, Per(kPa, mHead)},
      {{"U32", "kPa"}, 1},
      {{"U32", "Psi"}, Per(kPa, psi)},
      {{"U32", "Bar"}, Per(kPa, bar)},
      {{"U32", "Atm"}, Per(kPa, atm)},
      {{"U32", "InchHg"}, Per(kPa, inHg)},
      {{"U32", "mHead"}, Per(kPa, mHead)},
      // U5, U22 altitude and big lengths, reference m
      {{"U5", "m"}, 1},
      {{"U5", "ft"}, Per(m, ft)},
      {{"U22", "m"}, 1},
      {{"U22", "ft"}, Per(m, ft)},
      // U6 angular speed, reference rpm
      {{"U6", "rpm"}, 1},
      {{"U6", "Rad/s"}, Per(2 * std::numbers::pi / minute, 1 / s)},
      {{"U6", "Rev/s"}, Per(1 / minute, 1 / s)},
      // U7 area, reference m²
      {{"U7", "m²"}, 1},
      {{"U7", "cm²"}, Per(m2, cm * cm)},
      {{"U7", "mm²"}, Per(m2, mm * mm)},
      {{"U7", "inch²"}, Per(m2, inch * inch)},
      {{"U7", "ft²"}, Per(m2, ft2)},
      // U8 condensate rate, reference g/s
      {{"U8", "g/s"}, 1},
      {{"U8", "kg/s"}, Per(g / s, kg / s)},
      {{"U8", "kg/min"}, Per(g / s, kg / minute)},
      {{"U8", "lb/hr"}, Per(g / s, lb / hr)},
      // U9 conductance, reference kW/°C
      {{"U9", "kW/°C"}, 1},
      {{"U9", "W/°C"}, Per(kW / K, W / K)},
      {{"U9", "MBH/°F"}, Per(kW / K, 1000 * BTU / hr / degF)},
      {{"U9", "Btu/h°F"}, Per(kW / K, BTU / hr / degF)},
      // U10 conductivity, reference kW/m·K
      {{"U10", "kW/m·K"}, 1},
      {{"U10", "W/m·K"}, Per(kW / m / K, W / m / K)},
      {{"U10", "mW/m·K"}, Per(kW / m / K, 0.001 * W / m / K)},
      {{"U10", "Btu/hr·ft°F"}, Per(kW / m / K, BTU / hr / ft / degF)},
      // U11 density, reference kg/m³
      {{"U11", "kg/m³"}, 1},
      {{"U11", "mg/L"}, Per(kg / m3, 1e-6 * kg / litre)},
      {{"U11", "lb/ft³"}, Per(kg / m3, lb / ft3)},
      // U12 diameter, reference m
      {{"U12", "m"}, 1},
      {{"U12", "mm"}, Per(m, mm)},
      {{"U12", "inch"}, Per(m, inch)},
      {{"U12", "1/8\""}, Per(m, inch / 8)},
      {{"U12", "ft"}, Per(m, ft)},
      // U13 duty, reference kW
      {{"U13", "kW"}, 1},
      {{"U13", "W"}, Per(kW, W)},
      {{"U13", "Btu/hr"}, Per(kW, BTU / hr)},
      {{"U13", "MBh"}, Per(kW, 1000 * BTU / hr)},
      {{"U13", "kcal/hr"}, Per(kW, kcal / hr)},
      // U14 duty rate, reference W/m²
      {{"U14", "W/m²"}, 1},
      {{"U14", "kW/m²"}, Per(W / m2, kW / m2)},
      {{"U14", "Btu/hr·ft²"}, Per(W / m2, BTU / hr / ft2)},
      {{"U14", "MBh/ft²"}, Per(W / m2, 1000 * BTU / hr / ft2)},
      {{"U14", "kcal/hr·ft²"}, Per(W / m2, kcal / hr / ft2)},
      // U15 energy, reference kJ
      {{"U15", "kJ"}, 1},
      {{"U15", "J"}, Per(kJ, J)},
      {{"U15", "kW-hr"}, Per(kJ, kW * hr)},
      {{"U15", "W-hr"}, Per(kJ, W * hr)},
      {{"U15", "Btu"}, Per(kJ, BTU)},
      // U16 energy per volume, reference kW per m³/s = kJ/m³
      {{"U16", "kW/cms"}, 1},
      {{"U16", "kJ/m³"}, Per(kW / (m3 / s), kJ / m3)},
      {{"U16", "Btu/ft³"}, Per(kJ / m3, BTU / ft3)},
      // U17 enthalpy, reference kJ/kg
      {{"U17", "kJ/kg"}, 1},
      {{"U17", "Btu/lb"}, Per(kJ / kg, BTU / lb)},
      // U18 fin density, reference fins per inch
      {{"U18", "fpi"}, 1},
      {{"U18", "fin/mm"}, Per(1 / inch, 1 / mm)},
      {{"U18", "fins/m"}, Per(1 / inch, 1 / m)},
      {{"U18", "fins/ft"}, Per(1 / inch, 1 / ft)},
      // U19 heat of respiration, reference kJ/kg/day
      {{"U19", "kJ/kg/day"}, 1},
      {{"U19", "mW/kg"}, Per(kJ / kg / day, 0.001 * W / kg)},
      {{"U19", "Btu/lb/day"}, Per(kJ / kg / day, BTU / lb / day)},
      // U20 heat-transfer coefficient, reference W/m²°C
      {{"U20", "W/m²°C"}, 1},
      {{"U20", "Btu/hr·ft²°F"}, Per(W / m2 / K, BTU / hr / ft2 / degF)},
      // U21 humidity, reference kg/kg
      {{"U21", "kg/kg"}, 1},
      {{"U21", "g/kg"}, Per(kg / kg, g / kg)},
      {{"U21", "gr/lb"}, Per(kg / kg, grain / lb)},
      // U23 lengths, reference m
      {{"U23", "m"}, 1},
      {{"U23", "cm"}, Per(m, cm)},
      {{"U23", "mm"}, Per(m, mm)},
      {{"U23", "inch"}, Per(m, inch)},
      {{"U23", "ft"}, Per(m, ft)},
      // U24 small lengths, reference mm
      {{"U24", "mm"}, 1},
      {{"U24", "um"}, Per(mm, 1e-6 * m)},
      {{"U24", "Thou\""}, Per(mm, inch / 1000)},
      // U25 mass, reference kg
      {{"U25", "kg"}, 1},
      {{"U25", "ton SI"}, Per(kg, 1000 * kg)},
      {{"U25", "lb"}, Per(kg, lb)},
      // U26 small mass, reference g
      {{"U26", "g"}, 1},
      {{"U26", "oz"}, Per(g, oz)},
      // U27 mass flow, reference kg/s
      {{"U27", "kg/s"}, 1},
      {{"U27", "g/s"}, Per(kg / s, g / s)},
      {{"U27", "kg/hr"}, Per(kg / s, kg / hr)},
      {{"U27", "lb/s"}, Per(kg / s, lb / s)},
      {{"U27", "lb/min"}, Per(kg / s, lb / minute)},
      {{"U27", "lb/hr"}, Per(kg / s, lb / hr)},
      // U28 mass flux, reference kg/m²s
      {{"U28", "kg/m²s"}, 1},
      {{"U28", "g/m²s"}, Per(kg / m2 / s, g / m2 / s)},
      {{"U28", "kg/m²hr"}, Per(kg / m2 / s, kg / m2 / hr)},
      {{"U28", "lb/ft²s"}, Per(kg / m2 / s, lb / ft2 / s)},
      {{"U28", "lb/ft²min"}, Per(kg / m2 / s, lb / ft2 / minute)},
      {{"U28", "lb/ft²hr"}, Per(kg / m2 / s, lb / ft2 / hr)},
      // U29 metabolic rate, reference W per person
      {{"U29", "W/P"}, 1},
      {{"U29", "Btu/hr/P"}, Per(W, BTU / hr)},
      // U30 people density, reference m² per person
      {{"U30", "m²/P"}, 1},
      {{"U30", "ft²/P"}, Per(m2, ft2)},
      // U31 power, reference kW
      {{"U31", "kW"}, 1},
      {{"U31", "W"}, Per(kW, W)},
      {{"U31", "HP"}, Per(kW, hp)},
      // U33 pressure rate, reference Pa/m
      {{"U33", "Pa/m"}, 1},
      {{"U33", "kPa/m"}, Per(Pa / m, kPa / m)},
      {{"U33", "iwg/100'"}, Per(Pa / m, inWG / (100 * ft))},
      {{"U33", "Psi/ft"}, Per(Pa / m, psi / ft)},
      // U34 proportion
      {{"U34", ""}, 1},
      {{"U34", "%"}, 100},
      {{"U34", "ratio"}, 1},
      // U35 rate, reference per second
      {{"U35", "/sec"}, 1},
      {{"U35", "/min"}, Per(1 / s, 1 / minute)},
      {{"U35", "/hr"}, Per(1 / s, 1 / hr)},
      // U36 specific heat, reference kJ/kg·K
      {{"U36", "kJ/kg·K"}, 1},
      {{"U36", "Btu/lb°F"}, Per(kJ / kg / K, BTU / lb / degF)},
      // U37 specific volume, reference m³/kg
      {{"U37", "m³/kg"}, 1},
      {{"U37", "ft³/lb"}, Per(m3 / kg, ft3 / lb)},
      // U38 temperature, reference °C (interval sizes)
      {{"U38", "°C"}, 1},
      {{"U38", "°F"}, Per(K, degF)},
      {{"U38", "K"}, 1},
      // U39 thermal capacity, reference W-hr/m²°C
      {{"U39", "W-hr/m²°C"}, 1},
      {{"U39", "Btu/ft²°F"}, Per(W * hr / m2 / K, BTU / ft2 / degF)},
      // U40 thermal resistance, reference m²°C/W
      {{"U40", "m²°C/W"}, 1},
      {{"U40", "ft²·hr·°F/Btu"}, Per(m2 * K / W, ft2 * hr * degF / BTU)},
      // U41 time, reference s
      {{"U41", "sec"}, 1},
      {{"U41", "min"}, Per(s, minute)},
      {{"U41", "hr"}, Per(s, hr)},
      // U42 velocity, reference m/s
      {{"U42", "m/s"}, 1},
      {{"U42", "fpm"}, Per(m / s, ft / minute)},
      // U43 viscosity, reference kg/m·s
      {{"U43", "kg/m·s"}, 1},
      {{"U43", "N·s/m²"}, Per(kg / m / s, Pa * s)},
      {{"U43", "µPa·s"}, Per(kg / m / s, 1e-6 * Pa * s)},
      {{"U43", "cP"}, Per(kg / m / s, 0.001 * Pa * s)},
      {{"U43", "lbm/ft·s"}, Per(kg / m / s, lb / ft / s)},
      {{"U43", "lbf·s/ft²"}, Per(kg / m / s, lbf * s / ft2)},
      {{"U43", "lbf·hr/ft²"}, Per(kg / m / s, lbf * hr / ft2)},
      // U44 volume, reference m³
      {{"U44", "m³"}, 1},
      {{"U44", "litre"}, Per(m3, litre)},
      {{"U44", "cc"}, Per(m3, 1e-6 * m3)},
      {{"U44", "ft³"}, Per(m3, ft3)},
      {{"U44", "inch³"}, Per(m3, inch * inch * inch)},
      // U45 fluid volume, reference kl
      {{"U45", "kl"}, 1},
      {{"U45", "litre"}, Per(1000 * litre, litre)},
      {{"U45", "IP Gal"}, Per(1000 * litre, IPgal)},
      {{"U45", "US Gal"}, Per(1000 * litre, USgal)},
      // U46 water flow, reference l/s
      {{"U46", "l/s"}, 1},
      {{"U46", "l/min"}, Per(litre / s, litre / minute)},
      {{"U46", "dm³/hr"}, Per(litre / s, litre / hr)},
      {{"U46", "m³/hr"}, Per(litre / s, m3 / hr)},
      {{"U46", "m³/s"}, Per(litre / s, m3 / s)},
      {{"U46", "usgpm"}, Per(litre / s, USgal / minute)},
  };
  return d;
}

// Rounded conventions kept in the tables on purpose.
const std::set<TKey> kKnownRounded = {
    {"U10", "Btu/hr·ft°F"}, // 577.7 for 577.789
    {"U44", "ft³"},         // 35.32 for 35.3147
    {"U45", "IP Gal"},      // 220 for 219.969
};

TEST(UnitFactors, AgreeWithDerivationsFromSIDefinitions) {
  std::set<std::string> tablesSeen;
  std::set<TKey> deviating;
  for (int i = 1; i < kUnitsTypeCount; ++i) {
    const auto t = static_cast<TUnitsType>(i);
    const std::string table(UnitsTableName(t));
    if (!tablesSeen.insert(table).second) continue;
    for (const TUnitDef& u : UnitsTableOf(t)) {
      const TKey key{table, std::string(u.Label)};
      auto it = Derived().find(key);
      if (it == Derived().end()) {
        ADD_FAILURE() << "no derivation for " << table << " \"" << u.Label << "\"";
        continue;
      }
      const double rel = std::fabs(u.Factor - it->second) / it->second;
      if (rel > 1e-4) {
        deviating.insert(key);
        std::cout << "rounded factor: " << table << " \"" << u.Label << "\" table " << u.Factor << " derived "
                  << it->second << " (relative " << rel << ")\n";
      }
    }
  }
  EXPECT_EQ(tablesSeen.size(), 46u);
  for (const TKey& k : deviating)
    EXPECT_TRUE(kKnownRounded.count(k)) << "factor of " << k.first << " \"" << k.second << "\" is off";
  for (const TKey& k : kKnownRounded)
    EXPECT_TRUE(deviating.count(k)) << k.first << " \"" << k.second << "\" no longer deviates; drop it";
}

TEST(UnitFactors, MendedFactorsAreExactToTheirDefinition) {
  auto rel = [](double a, double b) { return std::fabs(a - b) / b; };
  EXPECT_LT(rel(UnitsTableOf(utPressure)[6].Factor, Per(kPa, inHg)), 1e-12);
  EXPECT_LT(rel(UnitsTableOf(utPressureBar)[4].Factor, Per(kPa, inHg)), 1e-12);
  EXPECT_LT(rel(UnitsTableOf(utDutyPrim)[4].Factor, Per(kW, kcal / hr)), 1e-12);
  EXPECT_LT(rel(UnitsTableOf(utDutyRate)[4].Factor, Per(W / m2, kcal / hr / ft2)), 1e-12);
}

} // namespace
} // namespace vapra
