#pragma once
// The values an opened calculation brings into a model pass the checks that typed values pass: a file
// is outside data, and a value that the grid or a setter would refuse must not reach the model through
// it (a dry bulb of -200 °C, a barometer of 10 kPa, 1e9 rows). Where a setter clamps instead of refusing
// (the circuits), the opened value is clamped the same way.
#include "core/coil/CoilLimits.h"

#include <string>

namespace vapra {

class TCustomHeatExchanger;

// Barometer: the psychrometric library's range, which also holds every barometer the grid and the
// command line accept.
inline constexpr const TLimit& kOpenedBarometer = kBarometer;
// Construction sizes: the ranges of the model text, which the grid and the fin-and-tube editor enforce.
inline constexpr const TLimit& kOpenedHeight = kModelHeight;
inline constexpr const TLimit& kOpenedLength = kModelLength;
inline constexpr const TLimit& kOpenedRows = kModelRows;
inline constexpr const TLimit& kOpenedFins = kModelFins;
// Circuits: clamped as the circuit setter clamps.
inline constexpr const TLimit& kOpenedCircuits = kCircuits;
// Saturated steam: from the triple point to the top of the steam property fits.
inline constexpr const TLimit& kOpenedSteamTemp = kSteamTemp;

// Checks the model's values after a file was read into it, in the order barometer, entering air,
// leaving air, air flow, construction, steam; clamps the circuits into their range. Returns the first
// value that is refused as one line naming it, e.g. "Rows 1E+09 is out of range (1 to 20)" or
// "Entering air -200/17 °C: Dry bulb too low...", or empty when every value is acceptable. Models
// other than coils have nothing to check.
std::string CheckOpenedValues(TCustomHeatExchanger& model);

} // namespace vapra
