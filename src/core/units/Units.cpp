#include "core/units/Units.h"

#include "core/math/MathError.h"

#include <algorithm>

namespace vapra {

namespace {

// The unit tables, units in index order: label, factor (per unit 0), offset, default format.
// Factors are kept as the program has always shown them; rounded conventions such as 35.32 ft³ per m³ are
// intentional. The inHg factor is the conventional 0.2952998 per kPa (a standard atmosphere reads 29.92),
// and the kcal/hr factors follow from 1 kcal_IT = 4.1868 kJ.
constexpr TUnitDef U1[] = {
    {"m³/s", 1, 0, "%0.3f"},
    {"m³/min", 60, 0, "%0.2f"},
    {"m³/hr", 3600, 0, "%0.0f"},
    {"l/s", 1000, 0, "%0.0f"},
    {"cfm", 2118.8800032893155, 0, "%0.2f"},
};
constexpr TUnitDef U2[] = {
    {"l/s", 1, 0, "%0.1f"},
    {"m³/min", 0.06, 0, "%0.2f"},
    {"cfm", 2.1188800032893154, 0, "%0.3f"},
};
constexpr TUnitDef U3[] = {
    {"m³/s/m²", 1, 0, "%0.3f"},
    {"m³/min/m²", 60, 0, "%0.2f"},
    {"m³/hr/m²", 3600, 0, "%0.0f"},
    {"l/s/m²", 1000, 0, "%0.0f"},
    {"cfm/ft²", 196.8503937007874, 0, "%0.2f"},
};
constexpr TUnitDef U4[] = {
    {"kPa", 1, 0, "%0.3f"},
    {"Pa", 1000, 0, "%0.0f"},
    {"Psi", 0.1450376807894691, 0, "%0.4f"},
    {"Bar", 0.01, 0, "%0.5f"},
    {"Atm", 0.00986923, 0, "%0.5f"},
    {"InchWg", 4.014630759755623, 0, "%0.4f"},
    {"InchHg", 0.2952998016471232, 0, "%0.4f"},
    {"mHead", 0.10197162129779283, 0, "%0.4f"},
};
constexpr TUnitDef U5[] = {
    {"m", 1, 0, "%0.1f"},
    {"ft", 3.2808398950131235, 0, "%0.1f"},
};
constexpr TUnitDef U6[] = {
    {"rpm", 1, 0, "%0.0f"},
    {"Rad/s", 0.10471975511965978, 0, "%0.3f"},
    {"Rev/s", 0.016666666666666666, 0, "%0.0f"},
};
constexpr TUnitDef U7[] = {
    {"m²", 1, 0, "%0.1f"},
    {"cm²", 10000, 0, "%0.1f"},
    {"mm²", 1000000, 0, "%0.0f"},
    {"inch²", 1550.0031000062, 0, "%0.2f"},
    {"ft²", 10.763910416709722, 0, "%0.1f"},
};
constexpr TUnitDef U8[] = {
    {"g/s", 1, 0, "%0.1f"},
    {"kg/s", 0.001, 0, "%0.4f"},
    {"kg/min", 0.06, 0, "%0.3f"},
    {"lb/hr", 7.936641438655593, 0, "%0.3f"},
};
constexpr TUnitDef U9[] = {
    {"kW/°C", 1, 0, "%0.3f"},
    {"W/°C", 1000, 0, "%0.0f"},
    {"MBH/°F", 1.8956339758268757, 0, "%0.3f"},
    {"Btu/h°F", 1895.6339758268755, 0, "%0.0f"},
};
constexpr TUnitDef U10[] = {
    {"kW/m·K", 1, 0, "%0.6g"},
    {"W/m·K", 1000, 0, "%0.6g"},
    {"mW/m·K", 1000000, 0, "%0.6g"},
    {"Btu/hr·ft°F", 577.7, 0, "%0.6g"},
};
constexpr TUnitDef U11[] = {
    {"kg/m³", 1, 0, "%0.5g"},
    {"mg/L", 1000, 0, "%0.1g"},
    {"lb/ft³", 0.06242796057614461, 0, "%0.4g"},
};
constexpr TUnitDef U12[] = {
    {"m", 1, 0, "%0.3f"},
    {"mm", 1000, 0, "%0.0f"},
    {"inch", 39.37007874015748, 0, "%0.2f"},
    {"1/8\"", 314.96062992125985, 0, "%0.0f"},
    {"ft", 3.2808398950131235, 0, "%0.3f"},
};
constexpr TUnitDef U13[] = {
    {"kW", 1, 0, "%0.3f"},
    {"W", 1000, 0, "%0.0f"},
    {"Btu/hr", 3412.141156488376, 0, "%0.0f"},
    {"MBh", 3.412141156488376, 0, "%0.3f"},
    {"kcal/hr", 859.8452278589854, 0, "%0.1f"},
};
constexpr TUnitDef U14[] = {
    {"W/m²", 1, 0, "%0.1f"},
    {"kW/m²", 0.001, 0, "%0.3f"},
    {"Btu/hr·ft²", 0.31699828634688587, 0, "%0.1f"},
    {"MBh/ft²", 0.00031699828634688585, 0, "%0.3f"},
    {"kcal/hr·ft²", 0.07988223559759243, 0, "%0.1f"},
};
constexpr TUnitDef U15[] = {
    {"kJ", 1, 0, "%0.3f"},
    {"J", 1000, 0, "%0.0f"},
    {"kW-hr", 0.0002777777777777778, 0, "%0.5g"},
    {"W-hr", 0.2777777777777778, 0, "%0.5g"},
    {"Btu", 0.9478169879134378, 0, "%0.5g"},
};
constexpr TUnitDef U16[] = {
    {"kW/cms", 1, 0, "%0.3f"},
    {"kJ/m³", 1, 0, "%0.3f"},
    {"Btu/ft³", 0.026839188244036336, 0, "%0.3f"},
};
constexpr TUnitDef U17[] = {
    {"kJ/kg", 1, 0, "%0.1f"},
    {"Btu/lb", 0.4299226139294927, 0, "%0.1f"},
};
constexpr TUnitDef U18[] = {
    {"fpi", 1, 0, "%0.4f"},
    {"fin/mm", 0.03937007874015748, 0, "%0.5f"},
    {"fins/m", 39.37007874015748, 0, "%0.3f"},
    {"fins/ft", 12, 0, "%0.3f"},
};
constexpr TUnitDef U19[] = {
    {"kJ/kg/day", 1, 0, "%0.2f"},
    {"mW/kg", 11.574074074074074, 0, "%0.4f"},
    {"Btu/lb/day", 0.4299226139294927, 0, "%0.2f"},
};
constexpr TUnitDef U20[] = {
    {"W/m²°C", 1, 0, "%0.5g"},
    {"Btu/hr·ft²°F", 0.17611835153222966, 0, "%0.5g"},
};
constexpr TUnitDef U21[] = {
    {"kg/kg", 1, 0, "%0.4f"},
    {"g/kg", 1000, 0, "%0.2f"},
    {"gr/lb", 7000, 0, "%0.1f"},
};
constexpr TUnitDef U22[] = {
    {"m", 1, 0, "%0.2f"},
    {"ft", 3.2808398950131235, 0, "%0.1f"},
};
constexpr TUnitDef U23[] = {
    {"m", 1, 0, "%0.3f"},
    {"cm", 100, 0, "%0.2f"},
    {"mm", 1000, 0, "%0.1f"},
    {"inch", 39.37007874015748, 0, "%0.2f"},
    {"ft", 3.2808398950131235, 0, "%0.3f"},
};
constexpr TUnitDef U24[] = {
    {"mm", 1, 0, "%0.4f"},
    {"um", 1000, 0, "%0.1f"},
    {"Thou\"", 39.37007874015748, 0, "%0.3f"},
};
constexpr TUnitDef U25[] = {
    {"kg", 1, 0, "%0.0f"},
    {"ton SI", 0.001, 0, "%0.3f"},
    {"lb", 2.2046226218487757, 0, "%0.1f"},
};
constexpr TUnitDef U26[] = {
    {"g", 1, 0, "%0.1f"},
    {"oz", 0.035273961949580414, 0, "%0.3f"},
};
constexpr TUnitDef U27[] = {
    {"kg/s", 1, 0, "%0.4f"},
    {"g/s", 1000, 0, "%0.1f"},
    {"kg/hr", 3600, 0, "%0.2f"},
    {"lb/s", 2.2046226218487757, 0, "%0.5f"},
    {"lb/min", 132.27735731092656, 0, "%0.3f"},
    {"lb/hr", 7936.6414386555925, 0, "%0.1f"},
};
constexpr TUnitDef U28[] = {
    {"kg/m²s", 1, 0, "%0.3f"},
    {"g/m²s", 1000, 0, "%0.0f"},
    {"kg/m²hr", 3600, 0, "%0.1f"},
    {"lb/ft²s", 0.20481614362252168, 0, "%0.4f"},
    {"lb/ft²min", 12.288968617351301, 0, "%0.2f"},
    {"lb/ft²hr", 737.3381170410781, 0, "%0.0f"},
};
constexpr TUnitDef U29[] = {
    {"W/P", 1, 0, "%0.1f"},
    {"Btu/hr/P", 3.412141156488376, 0, "%0.0f"},
};
constexpr TUnitDef U30[] = {
    {"m²/P", 1, 0, "%0.1f"},
    {"ft²/P", 10.763910416709722, 0, "%0.2f"},
};
constexpr TUnitDef U31[] = {
    {"kW", 1, 0, "%0.3f"},
    {"W", 1000, 0, "%0.0f"},
    {"HP", 1.341021858656296, 0, "%0.2f"},
};
constexpr TUnitDef U32[] = {
    {"kPa", 1, 0, "%0.3f"},
    {"Psi", 0.1450376807894691, 0, "%0.4f"},
    {"Bar", 0.01, 0, "%0.5f"},
    {"Atm", 0.00986923, 0, "%0.5f"},
    {"InchHg", 0.2952998016471232, 0, "%0.4f"},
    {"mHead", 0.10197162129779283, 0, "%0.4f"},
};
constexpr TUnitDef U33[] = {
    {"Pa/m", 1, 0, "%0.2f"},
    {"kPa/m", 0.001, 0, "%0.5f"},
    {"iwg/100'", 0.12236594555735139, 0, "%0.4f"},
    {"Psi/ft", 4.4207485104630184e-05, 0, "%0.6f"},
};
constexpr TUnitDef U34[] = {
    {"", 1, 0, "%0.3f"},
    {"%", 100, 0, "%0.1f"},
    {"ratio", 1, 0, "%0.3f"},
};
constexpr TUnitDef U35[] = {
    {"/sec", 1, 0, "%0.4f"},
    {"/min", 60, 0, "%0.2f"},
    {"/hr", 3600, 0, "%0.0f"},
};
constexpr TUnitDef U36[] = {
    {"kJ/kg·K", 1, 0, "%0.4g"},
    {"Btu/lb°F", 0.23883448770002388, 0, "%0.4g"},
};
constexpr TUnitDef U37[] = {
    {"m³/kg", 1, 0, "%0.3f"},
    {"ft³/lb", 16.018463373960138, 0, "%0.3f"},
};
constexpr TUnitDef U38[] = {
    {"°C", 1, 0, "%0.1f"},
    {"°F", 1.8, 32, "%0.1f"},
    {"K", 1, 273.15, "%0.2f"},
};
constexpr TUnitDef U39[] = {
    {"W-hr/m²°C", 1, 0, "%0.1f"},
    {"Btu/ft²°F", 0.17611835153222966, 0, "%0.1f"},
};
constexpr TUnitDef U40[] = {
    {"m²°C/W", 1, 0, "%0.4f"},
    {"ft²·hr·°F/Btu", 5.678264134306047, 0, "%0.3f"},
};
constexpr TUnitDef U41[] = {
    {"sec", 1, 0, "%0.0f"},
    {"min", 0.016666666666666666, 0, "%0.2f"},
    {"hr", 0.0002777777777777778, 0, "%0.4f"},
};
constexpr TUnitDef U42[] = {
    {"m/s", 1, 0, "%0.2f"},
    {"fpm", 196.8503937007874, 0, "%0.1f"},
};
constexpr TUnitDef U43[] = {
    {"kg/m·s", 1, 0, "%0.6g"},
    {"N·s/m²", 1, 0, "%0.6g"},
    {"µPa·s", 1000000, 0, "%0.6g"},
    {"cP", 1000, 0, "%0.6g"},
    {"lbm/ft·s", 0.6719689751395068, 0, "%0.6g"},
    {"lbf·s/ft²", 0.020885, 0, "%0.6g"},
    {"lbf·hr/ft²", 5.8014e-06, 0, "%0.6g"},
};
constexpr TUnitDef U44[] = {
    {"m³", 1, 0, "%0.4f"},      {"litre", 1000, 0, "%0.2f"},  {"cc", 1000000, 0, "%0.0f"},
    {"ft³", 35.32, 0, "%0.4f"}, {"inch³", 61023, 0, "%0.1f"},
};
constexpr TUnitDef U45[] = {
    {"kl", 1, 0, "%0.3f"},
    {"litre", 1000, 0, "%0.5g"},
    {"IP Gal", 220, 0, "%0.5g"},
    {"US Gal", 264.1720523581484, 0, "%0.5g"},
};
constexpr TUnitDef U46[] = {
    {"l/s", 1, 0, "%0.3f"},     {"l/min", 60, 0, "%0.2f"},   {"dm³/hr", 3600, 0, "%0.2f"},
    {"m³/hr", 3.6, 0, "%0.2f"}, {"m³/s", 0.001, 0, "%0.4f"}, {"usgpm", 15.850323141488905, 0, "%0.1f"},
};

struct TTypeDef {
  std::string_view Id;
  std::string_view Name;
  std::string_view TableName;
  std::span<const TUnitDef> Table;
  int Metric;
  int Imperial;
};

// The quantity types in ordinal order: identifier, display name, unit table, metric and imperial defaults.
constexpr TTypeDef kTypes[kUnitsTypeCount] = {
    {"utNone", "None", "", {}, 0, 0},
    {"utAirFlowPrim", "Air Flow - Primary", "U1", U1, 0, 4},
    {"utAirFlowSec", "Air Flow - Secondary", "U1", U1, 3, 4},
    {"utAirFlowSmall", "Air Flow - Small", "U2", U2, 0, 2},
    {"utAirFlowRate", "Air Flow Rate", "U3", U3, 3, 4},
    {"utAirPressDrop", "Air Pressure Drop", "U4", U4, 1, 5},
    {"utAltitude", "Altitude", "U5", U5, 0, 1},
    {"utAngularSpeed", "Angular Speed", "U6", U6, 0, 0},
    {"utArea", "Area", "U7", U7, 0, 4},
    {"utCondensateRate", "Condensate Rate", "U8", U8, 0, 3},
    {"utConductance", "Conductance", "U9", U9, 0, 2},
    {"utConductivity", "Conductivity", "U10", U10, 1, 3},
    {"utDensity", "Density", "U11", U11, 0, 2},
    {"utDiameter", "Diameter", "U12", U12, 1, 2},
    {"utDutyPrim", "Duty - Primary", "U13", U13, 0, 2},
    {"utDutySec", "Duty - Secondary", "U13", U13, 1, 2},
    {"utDutyRate", "Duty Rate", "U14", U14, 0, 2},
    {"utEnergy", "Energy", "U15", U15, 2, 4},
    {"utEnergyPerVol", "Energy Per Volume", "U16", U16, 0, 2},
    {"utEnthalpy", "Enthalpy", "U17", U17, 0, 1},
    {"utFinDensity", "Fin Density", "U18", U18, 2, 0},
    {"utHeatOfRespir", "Heat of Respiration", "U19", U19, 0, 2},
    {"utHeatTransCoeff", "Heat Transfer Coefficient", "U20", U20, 0, 1},
    {"utHumidity", "Humidity", "U21", U21, 1, 2},
    {"utLengthBig", "Length - Big", "U22", U22, 0, 1},
    {"utLengthMeasure", "Length - Measurement", "U23", U23, 2, 3},
    {"utLengthPrim", "Length - Primary", "U23", U23, 0, 4},
    {"utLengthSec", "Length - Secondary", "U23", U23, 2, 3},
    {"utLengthSmall", "Length - Small", "U24", U24, 0, 2},
    {"utMass", "Mass", "U25", U25, 0, 2},
    {"utMassSmall", "Mass - Small", "U26", U26, 0, 1},
    {"utMassFlow", "MassFlow", "U27", U27, 0, 3},
    {"utMassFlowGas", "MassFlow - Refrig./Steam", "U27", U27, 2, 5},
    {"utMassFlux", "MassFlux", "U28", U28, 0, 3},
    {"utMetRate", "Metabolic Rate", "U29", U29, 0, 1},
    {"utPeopleDensity", "People Density", "U30", U30, 0, 1},
    {"utPower", "Power", "U31", U31, 0, 2},
    {"utPressure", "Pressure - Absolute or Gauge", "U4", U4, 0, 2},
    {"utPressureBar", "Pressure - Barometric", "U32", U32, 0, 4},
    {"utPressureSteam", "Pressure - Steam", "U4", U4, 3, 2},
    {"utPressureRateGas", "Pressure Rate - Gas", "U33", U33, 0, 2},
    {"utPressureRateLiquid", "Pressure Rate - Liquid", "U33", U33, 1, 3},
    {"utProportion", "Proportion", "U34", U34, 0, 0},
    {"utRate", "Rate", "U35", U35, 0, 1},
    {"utSpecificHeat", "Specific Heat", "U36", U36, 0, 1},
    {"utSpecificVol", "Specific Volume", "U37", U37, 0, 1},
    {"utTemperature", "Temperature", "U38", U38, 0, 1},
    {"utTemperatureChange", "Temperature Change", "U38", U38, 0, 1},
    {"utThermalCapacity", "Thermal Capacity", "U39", U39, 0, 1},
    {"utThermalResist", "Thermal Resistance", "U40", U40, 0, 1},
    {"utTime", "Time", "U41", U41, 0, 1},
    {"utVelocity", "Velocity", "U42", U42, 0, 1},
    {"utViscosity", "Viscosity", "U43", U43, 0, 4},
    {"utVolume", "Volume", "U44", U44, 0, 3},
    {"utVolumeFluid", "Fluid Volume", "U45", U45, 0, 3},
    {"utWaterFlow", "Water Flow", "U46", U46, 0, 5},
    {"utWaterPressDrop", "Water Pressure Drop", "U4", U4, 0, 2},
};

constexpr std::array<std::string_view, kUnitsTypeCount> MakeTypeNames() {
  std::array<std::string_view, kUnitsTypeCount> names{};
  for (std::size_t t = 0; t < names.size(); ++t) names[t] = kTypes[t].Name;
  return names;
}

// Out-of-range enum values (from a cast of outside data) fall back to utNone rather than read past the
// type table.
const TTypeDef& TypeDef(TUnitsType t) {
  return kTypes[t < kUnitsTypeCount ? t : utNone];
}

bool SameAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

int Clamp(int count, int u) {
  return u < 0 ? 0 : (u >= count ? count - 1 : u);
}

} // namespace

const std::array<std::string_view, kUnitsTypeCount> UnitsTypeNames = MakeTypeNames();

std::span<const TUnitDef> UnitsTableOf(TUnitsType t) {
  return TypeDef(t).Table;
}
std::string_view UnitsTableName(TUnitsType t) {
  return TypeDef(t).TableName;
}
int UnitsCount(TUnitsType t) {
  return static_cast<int>(TypeDef(t).Table.size());
}
std::string_view UnitsTypeId(TUnitsType t) {
  return TypeDef(t).Id;
}

std::optional<TUnitsType> UnitsTypeFromName(std::string_view name) {
  for (int t = 0; t < kUnitsTypeCount; ++t)
    if (SameAscii(kTypes[t].Name, name) || SameAscii(kTypes[t].Id, name)) return static_cast<TUnitsType>(t);
  return std::nullopt;
}

int FindUnitsLabel(TUnitsType t, std::string_view label) {
  auto table = UnitsTableOf(t);
  for (std::size_t u = 0; u < table.size(); ++u)
    if (table[u].Label == label) return static_cast<int>(u);
  for (std::size_t u = 0; u < table.size(); ++u)
    if (SameAscii(table[u].Label, label)) return static_cast<int>(u);
  return -1;
}

std::string UnitsLabelOf(TUnitsType t, int u) {
  auto table = UnitsTableOf(t);
  if (table.empty()) return {};
  return std::string(table[static_cast<std::size_t>(Clamp(static_cast<int>(table.size()), u))].Label);
}

std::string UnitsFormatOf(TUnitsType t, int u) {
  auto table = UnitsTableOf(t);
  if (table.empty()) return "%0.1f";
  return std::string(table[static_cast<std::size_t>(Clamp(static_cast<int>(table.size()), u))].Format);
}

void GetUnits(TUnitsType t, int u, int base, std::string& label, double& factor, double& offset,
              std::string& fmt) {
  auto table = UnitsTableOf(t);
  if (table.empty()) {
    label.clear();
    fmt = "%0.1f";
    return;
  }
  const int count = static_cast<int>(table.size());
  const TUnitDef& shown = table[static_cast<std::size_t>(Clamp(count, u))];
  const TUnitDef& kept = table[static_cast<std::size_t>(Clamp(count, base))];
  label = shown.Label;
  fmt = shown.Format;
  factor = shown.Factor / kept.Factor;
  offset = (t == utTemperature) ? shown.Offset : 0.0;
}

double UnitsFromDisplay(double y, double factor, double offset) {
  return SafeDiv(y - offset, factor, "UnitsFromDisplay");
}

int CheckUnitsValue(TUnitsType t, int u) {
  const int count = UnitsCount(t);
  return count == 0 ? u : Clamp(count, u);
}

int MetricUnitsValue(TUnitsType t, int u) {
  return t == utNone ? u : TypeDef(t).Metric;
}
int ImperialUnitsValue(TUnitsType t, int u) {
  return t == utNone ? u : TypeDef(t).Imperial;
}

} // namespace vapra
