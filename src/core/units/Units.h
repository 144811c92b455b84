#pragma once
// Quantity types, their tables of display units and the conversion between a consumer's base unit and
// the unit the user sees: display = value x factor + offset. Pure data and arithmetic, no state.
//
// A unit is identified by its index in its type's table (0 = the table's reference unit, factor 1).
// Labels are UTF-8 ("°C", "m³/s", "µPa·s").
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vapra {

enum TUnitsType : std::uint8_t {
  utNone,
  utAirFlowPrim,
  utAirFlowSec,
  utAirFlowSmall,
  utAirFlowRate,
  utAirPressDrop,
  utAltitude,
  utAngularSpeed,
  utArea,
  utCondensateRate,
  utConductance,
  utConductivity,
  utDensity,
  utDiameter,
  utDutyPrim,
  utDutySec,
  utDutyRate,
  utEnergy,
  utEnergyPerVol,
  utEnthalpy,
  utFinDensity,
  utHeatOfRespir,
  utHeatTransCoeff,
  utHumidity,
  utLengthBig,
  utLengthMeasure,
  utLengthPrim,
  utLengthSec,
  utLengthSmall,
  utMass,
  utMassSmall,
  utMassFlow,
  utMassFlowGas,
  utMassFlux,
  utMetRate,
  utPeopleDensity,
  utPower,
  utPressure,
  utPressureBar,
  utPressureSteam,
  utPressureRateGas,
  utPressureRateLiquid,
  utProportion,
  utRate,
  utSpecificHeat,
  utSpecificVol,
  utTemperature,
  utTemperatureChange,
  utThermalCapacity,
  utThermalResist,
  utTime,
  utVelocity,
  utViscosity,
  utVolume,
  utVolumeFluid,
  utWaterFlow,
  utWaterPressDrop,
};

inline constexpr int kUnitsTypeCount = 57;
inline constexpr TUnitsType kFirstUnitsType = utNone;
inline constexpr TUnitsType kLastUnitsType = utWaterPressDrop;

// Display name of every quantity type, indexed by its ordinal ("Air Flow - Primary", ...). The names also
// name the stored per-type unit choices.
extern const std::array<std::string_view, kUnitsTypeCount> UnitsTypeNames;

// One display unit of a table.
struct TUnitDef {
  std::string_view Label;  // blank for a dimensionless value
  double Factor;           // how many of this unit make one unit of index 0
  double Offset;           // what this unit reads at 0 of unit 0 (only temperature has one)
  std::string_view Format; // default printf-style display format, e.g. "%0.3f"
};

// The unit table of a type (empty for utNone). Types may share a table.
std::span<const TUnitDef> UnitsTableOf(TUnitsType t);
// Name of the type's table ("U1" .. "U46"; "" for utNone).
std::string_view UnitsTableName(TUnitsType t);
// Number of units of the type's table (0 for utNone).
int UnitsCount(TUnitsType t);
// Source identifier of the type ("utAirFlowPrim").
std::string_view UnitsTypeId(TUnitsType t);
// The type whose display name or identifier is `name` (ASCII case ignored); nullopt when none.
std::optional<TUnitsType> UnitsTypeFromName(std::string_view name);
// Index of the unit of type t labelled `label` (exact match first, then ASCII case ignored); -1 if none.
int FindUnitsLabel(TUnitsType t, std::string_view label);

// Label of unit u of t's table; blank for utNone.
std::string UnitsLabelOf(TUnitsType t, int u);
// Format of unit u of t's table; "%0.1f" for utNone.
std::string UnitsFormatOf(TUnitsType t, int u);

// Sets a consumer up for display unit u and base unit `base` (indices of t's table): label and format of
// u; factor = factor(u) / factor(base); offset = offset(u) for utTemperature, 0 otherwise (a temperature
// change converts by factor alone). For utNone factor and offset keep the values passed in.
// Indices outside the table are clamped with CheckUnitsValue so no read leaves the table.
void GetUnits(TUnitsType t, int u, int base, std::string& label, double& factor, double& offset,
              std::string& fmt);

// From the base unit to the display unit.
inline double UnitsToDisplay(double x, double factor, double offset) {
  return x * factor + offset;
}
// From the display unit back to the base unit. Throws EMathError for a zero factor (only possible with
// a caller's own utNone factor) or a result that overflows.
double UnitsFromDisplay(double y, double factor, double offset);

// u made valid for t: 0 when negative, the last index when beyond the table, u otherwise; utNone keeps u.
int CheckUnitsValue(TUnitsType t, int u);
// The metric and imperial default units of t; utNone returns u unchanged.
int MetricUnitsValue(TUnitsType t, int u);
int ImperialUnitsValue(TUnitsType t, int u);

} // namespace vapra
