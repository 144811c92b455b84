#pragma once
// The values an opened calculation brings into a model pass the checks that typed values pass: a file
// is outside data, and a value that the grid or a setter would refuse must not reach the model through
// it (a dry bulb of -200 °C, a barometer of 10 kPa, 1e9 rows). Where a setter clamps instead of refusing
// (the circuits), the opened value is clamped the same way.
#include <string>

namespace vapra {

class TCustomHeatExchanger;

// The range every opened value must lie in, with the units of the message.
struct TOpenedRange {
  const char* Name;  // "Barometer", "Rows"
  const char* Units; // "kPa", "" for a plain number
  double Low;
  double High;
};

// Barometer: the psychrometric library's range, which also holds every barometer the grid (70 to 120)
// and the command line (50 to 130) accept.
inline constexpr TOpenedRange kOpenedBarometer{"Barometer", "kPa", 50.0, 130.0};
// Construction sizes: the ranges of the model text, which the grid and the fin-and-tube editor enforce.
inline constexpr TOpenedRange kOpenedHeight{"Finned height", "m", 0.00625, 25.0};
inline constexpr TOpenedRange kOpenedLength{"Finned length", "m", 0.1, 50.0};
inline constexpr TOpenedRange kOpenedRows{"Rows", "", 1.0, 20.0};
inline constexpr TOpenedRange kOpenedFins{"Fins", "fpi", 0.0, 30.0};
// Circuits: clamped as the circuit setter clamps.
inline constexpr TOpenedRange kOpenedCircuits{"Circuits", "", 1.0, 1600.0};
// Saturated steam: from the triple point to the top of the steam property fits, 300 °C.
inline constexpr TOpenedRange kOpenedSteamTemp{"Steam temperature", "°C", 0.01, 300.0};

// Checks the model's values after a file was read into it, in the order barometer, entering air,
// leaving air, air flow, construction, steam; clamps the circuits into their range. Returns the first
// value that is refused as one line naming it, e.g. "Rows 1E+09 is out of range (1 to 20)" or
// "Entering air -200/17 °C: Dry bulb too low...", or empty when every value is acceptable. Models
// other than coils have nothing to check.
std::string CheckOpenedValues(TCustomHeatExchanger& model);

} // namespace vapra
