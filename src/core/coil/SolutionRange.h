#pragma once
// Whether a steam coil's solution lies inside the ranges of the property fits it was computed with: the
// steam and condensate fits (0 to 300 °C) and the psychrometric library (dry bulb -60 to 150 °C, 50 to
// 130 kPa); and whether its steam pressure drop leaves the steam any pressure. Outside them the model still
// gives numbers (steam at 1000 °C gives a negative condensate density), which must not pass for a rating.
#include <string>
#include <vector>

namespace vapra {

class TSteamCoil;

struct TSolutionRange {
  bool Steam = true;  // the steam's RangeStatus is 0
  bool AirOn = true;  // the entering air is a state inside the psychrometric range
  bool AirOff = true; // so is the leaving air
  // The steam's pressure drop lies below its supply pressure: a drop at or above it would leave no
  // pressure at the outlet, so the steam cannot flow as computed.
  bool SteamDrop = true;
  bool InRange() const { return Steam && AirOn && AirOff && SteamDrop; }
};

// The range status of the coil's current steam and air states (after a Solve: of its solution).
TSolutionRange SolutionRange(const TSteamCoil& coil);
// The same with the steam pressure drop the caller already computed (kPa; NaN where it could not be, which
// the solution's own failure reports): a sweep row has it at hand, and it costs a friction-factor search.
TSolutionRange SolutionRange(const TSteamCoil& coil, double steamDrop);

// One warning line for every state outside its range, none when all lie inside, e.g.
// "Warning: steam at 1000.0 °C lies outside the range of the steam property fits (0 to 300 °C)".
std::vector<std::string> RangeWarnings(const TSteamCoil& coil);

} // namespace vapra
