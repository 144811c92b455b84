#pragma once
// Moist-air (psychrometric) properties: one air state as a flat record of 15 doubles, computed from the
// barometric pressure and any two further properties named by a pair code.
//
// Units: pressure kPa, temperature °C, enthalpy kJ/kg dry air, humidity ratio kg/kg dry air, relative
// humidity as a fraction (0-1), density kg/m³, specific heat kJ/(kg·K), conductivity kW/(m·K),
// viscosity Pa·s, altitude m.
//
// Equations: ASHRAE Handbook - Fundamentals (2017, SI), chapter 1 (Hyland-Wexler saturation pressure,
// ideal-gas mixture relations, the wet-bulb psychrometric equation); transport properties after
// Tsilingiris (2008) mixed by Wilke's rule.
//
// Calculations never throw. Each one sets the calling thread's status that PsyStatus() returns: 0 when the
// state is valid and inside the supported range (dry bulb -60..150 °C, pressure 50..130 kPa), non-zero
// otherwise. A record is always written completely; a field that has no value for the given inputs
// (the dew point of air with a negative humidity ratio, everything after an unknown pair code) is NaN,
// and only ever together with a non-zero status.
#include <cstdint>
#include <type_traits>

namespace vapra {

// One moist-air state. Always copied whole; the layout (15 consecutive doubles, 120 bytes) is also the
// raw form of an air state in older data files.
struct TAirStateRec {
  double P = 0;   // barometric pressure, kPa
  double DB = 0;  // dry bulb, °C
  double WB = 0;  // thermodynamic wet bulb, °C (over ice below 0.01 °C)
  double H = 0;   // enthalpy, kJ/kg dry air
  double W = 0;   // humidity ratio, kg water / kg dry air
  double RH = 0;  // relative humidity, fraction (over ice below 0.01 °C)
  double DP = 0;  // dew point, °C (frost point below 0.01 °C)
  double Pv = 0;  // partial pressure of the water vapour, kPa
  double Ps = 0;  // saturation pressure at the dry bulb, kPa
  double rho = 0; // density: kg of dry air per m³ of moist air (1/v)
  double cp = 0;  // humid specific heat, kJ/(kg dry air·K)
  double v = 0;   // twelfth field, ours: specific volume, m³ of moist air per kg of dry air
  double k = 0;   // thermal conductivity, kW/(m·K)
  double mu = 0;  // dynamic viscosity, Pa·s
  double ma = 0;  // air mass flow, kg/s: kept for the coil model, never computed here
};
static_assert(sizeof(TAirStateRec) == 15 * sizeof(double), "TAirStateRec must be 15 packed doubles");
static_assert(sizeof(TAirStateRec) == 120);
static_assert(std::is_standard_layout_v<TAirStateRec>);
static_assert(std::is_trivially_copyable_v<TAirStateRec>);

// Pair codes: the two given properties besides the pressure, in argument order. The numbers are the
// codes stored and typed by users (the air-state dialog, vapra-cli); `using enum` keeps the short names.
enum class TPsyPair : std::int32_t {
  pcDbWb = 0,
  pcDbH = 1,
  pcDbW = 2,
  pcDbRh = 3,
  pcDbDp = 4,
  pcDbPv = 5,
  pcDbRho = 7,
  pcWbH = 8,
  pcWbW = 9,
  pcWbRh = 10,
  pcWbDp = 11,
  pcWbPv = 12,
  pcWbPs = 13,
  pcWbRho = 14,
  pcHW = 15,
  pcHRh = 16,
  pcHDp = 17,
  pcHPv = 18,
  pcHPs = 19,
  pcWRh = 25,
  pcWPs = 26,
  pcRhDp = 28,
  pcRhPv = 29,
  pcRhPs = 30,
  pcDpPs = 31,
  pcPvPs = 32,
};
using enum TPsyPair;

// All 26 pair codes, ascending.
inline constexpr TPsyPair kPsyPairCodes[] = {
    pcDbWb,  pcDbH, pcDbW, pcDbRh, pcDbDp, pcDbPv, pcDbRho, pcWbH, pcWbW,  pcWbRh, pcWbDp, pcWbPv, pcWbPs,
    pcWbRho, pcHW,  pcHRh, pcHDp,  pcHPv,  pcHPs,  pcWRh,   pcWPs, pcRhDp, pcRhPv, pcRhPs, pcDpPs, pcPvPs};

// Values of PsyStatus(). When several apply, the larger code wins.
inline constexpr std::int32_t psOk = 0;
// The state was computed but its dry bulb or pressure lies outside -60..150 °C, 50..130 kPa.
inline constexpr std::int32_t psOutOfRange = 1;
// The two values describe no real moist air (RH > 1, W < 0, dew point above dry bulb, vapour pressure
// not below the barometer, ...). Fields that the formulas still give are filled in, the rest are NaN.
inline constexpr std::int32_t psNoSolution = 2;
// A solver could not bracket or reach its root; the record holds what could be computed.
inline constexpr std::int32_t psNotConverged = 3;
// The pair code is not one of kPsyPairCodes.
inline constexpr std::int32_t psBadPair = 4;
// An argument is NaN or infinite, or the pressure is not positive.
inline constexpr std::int32_t psBadInput = 5;

// True when code is one of the 26 pair codes (a number from outside: a file, a dialog, the command line).
bool IsPsyPairCode(std::int32_t code);
// The pair of a number that IsPsyPairCode accepts.
constexpr TPsyPair PsyPairOfCode(std::int32_t code) {
  return static_cast<TPsyPair>(code);
}
// The number of a pair, as stored and shown.
constexpr std::int32_t PsyPairCode(TPsyPair pair) {
  return static_cast<std::int32_t>(pair);
}

// The state at pressure P (kPa) whose two properties named by pair are first and second.
// Leaves state.ma untouched; every other field is rewritten.
void SetState(TAirStateRec& state, double P, double first, double second, TPsyPair pair);

// The state recomputed from in.P and the two fields of `in` that pair names; ma is copied from `in`.
// `out` and `in` may be the same record.
void AirState(TAirStateRec& out, const TAirStateRec& in, TPsyPair pair);

// Wet bulb (°C) of the state given by dry bulb DB and `second`, the property paired with DB by pair
// (pair codes 0-7 only). NaN with a non-zero status when there is no wet bulb.
double WetBulb(double P, double DB, double second, TPsyPair pair);

// Single properties, each computing only what it returns (ASHRAE 2017 ch. 1 equation in brackets). Each
// gives the value SetState gives for the same inputs and sets the status SetState would set; a value
// that does not exist is NaN with a non-zero status.
// Humidity ratio of air at dry bulb DB and wet bulb WB (eq. 33 over water, eq. 35 over ice).
double HumRatioFromWetBulb(double P, double DB, double WB);
// Dew point (frost point below 0.01 °C) of air with humidity ratio W (eq. 20 for pw, then eqs. 5 and 6
// inverted, eq. 36). Needs no dry bulb, so only the pressure is range-checked; negative moisture has none.
double DewPointFromHumRatio(double P, double W);
// Wet bulb of air at dry bulb DB with relative humidity RH (eqs. 24 and 20, then eq. 33/35 inverted).
double WetBulbFromRelHum(double P, double DB, double RH);
// Wet bulb of air at dry bulb DB with humidity ratio W (eq. 33/35 inverted).
double WetBulbFromHumRatio(double P, double DB, double W);
// Enthalpy, kJ/kg dry air (eq. 30), and specific volume, m³/kg dry air (eq. 26), of air at DB and W.
double EnthalpyFromHumRatio(double P, double DB, double W);
double VolumeFromHumRatio(double P, double DB, double W);

// Altitude (m) of the standard atmosphere at pressure P (kPa), and its exact inverse.
double Altitude(double P);
double AtmPressure(double altitude);

// Status of the last calculation of this module on the calling thread, 0 = success (see the ps... values).
std::int32_t PsyStatus();

// Saturation pressure (kPa) over ice below 0.01 °C, over liquid water above.
double SaturationPressure(double t);

} // namespace vapra
