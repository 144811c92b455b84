#include "core/coil/SolutionRange.h"

#include "core/coil/CoilLimits.h"
#include "core/coil/SteamCoil.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/text/Format.h"

#include <cmath>
#include <exception>
#include <limits>

namespace vapra {

namespace {

// The psychrometric library's supported range, for the warnings: "-60 to 150 °C, 50 to 130 kPa".
std::string AirRangeText() {
  return RangeText(kPsychroDryBulb) + ", " + RangeText(kBarometer);
}

// True when the state, recomputed from its dry and wet bulb at its barometer, is a valid state inside
// the library's range.
bool AirInRange(const TAirStateRec* state) {
  if (!state) return true;
  TAirStateRec s = *state;
  AirState(s, s, pcDbWb);
  return PsyStatus() == psOk;
}

std::string AirWarning(const char* name, const TAirStateRec& s) {
  return Format("Warning: %s air at %0.1f/%0.1f °C, %0.3f kPa lies outside the range of the psychrometric "
                "properties (%s)",
                name, s.DB, s.WB, s.P, AirRangeText());
}

// The steam's supply pressure, kPa (the steam holds it in bar).
constexpr double kKPaPerBar = 100.0;
double SupplyKPa(const TSteamCoil& coil) {
  return coil.Steam->GetPf() * kKPaPerBar;
}

// The drop, kPa; NaN when it cannot be computed (the solution's failure, reported as such).
double SteamDropOf(const TSteamCoil& coil) {
  if (!coil.Steam) return std::numeric_limits<double>::quiet_NaN();
  try {
    return coil.FluidPressureDrop();
  } catch (const std::exception&) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}

} // namespace

TSolutionRange SolutionRange(const TSteamCoil& coil) {
  return SolutionRange(coil, SteamDropOf(coil));
}

TSolutionRange SolutionRange(const TSteamCoil& coil, double steamDrop) {
  TSolutionRange r;
  r.Steam = !coil.Steam || coil.Steam->RangeStatus == 0;
  r.AirOn = AirInRange(coil.AirOn);
  r.AirOff = AirInRange(coil.AirOff);
  r.SteamDrop = !coil.Steam || std::isnan(steamDrop) || steamDrop < SupplyKPa(coil);
  return r;
}

std::vector<std::string> RangeWarnings(const TSteamCoil& coil) {
  const TSolutionRange r = SolutionRange(coil);
  std::vector<std::string> lines;
  if (!r.Steam)
    lines.push_back(
        Format("Warning: steam at %0.1f °C lies outside the range of the steam property fits (%s)",
               coil.Steam->GetT(), RangeText(kSteamFits)));
  if (!r.AirOn) lines.push_back(AirWarning("entering", *coil.AirOn));
  if (!r.AirOff) lines.push_back(AirWarning("leaving", *coil.AirOff));
  if (!r.SteamDrop)
    lines.push_back(
        Format("Warning: the steam pressure drop of %0.1f kPa is not below the supply pressure of "
               "%0.1f kPa: the steam cannot flow as computed",
               coil.FluidPressureDrop(), SupplyKPa(coil)));
  return lines;
}

} // namespace vapra
