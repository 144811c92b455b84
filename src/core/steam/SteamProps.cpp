#include "core/steam/SteamProps.h"

#include "core/math/MathError.h"

#include <cmath>

namespace vapra {

namespace {
// Saturation line in the Magnus form P = a·exp(b·T/(T + c)) (Magnus 1844), with coefficients fitted to
// saturated steam up to 300 °C, kept as released; P in bar.
constexpr double kPsatScale = 0.0059;
constexpr double kPsatA = 16.747;
constexpr double kPsatB = 225.29;
// kPsatB / kPsatA and 1 / kPsatA, kept as the constants the inverse has always used.
constexpr double kTsatBOverA = 13.4525586672239804145;
constexpr double kTsatInvA = 0.059712187257419239264;

// Condensate (saturated liquid water) and vapour properties: polynomial and power-law fits of this
// program to saturated-water tables over 0-300 °C (the range TSteam reports in RangeStatus), kept as
// released; the coefficients are in ascending powers of T.
constexpr double kRho[] = {1002.018, -0.17232, -0.0025928};          // kg/m³
constexpr double kCp[] = {4.2079, -0.0012618, 0.000013547};          // kJ/(kg·K)
constexpr double kK[] = {569.8519, 1.817, -0.0074308, 0.0000035535}; // mW/(m·K)
constexpr double kKScale = 0.000001;                                 // mW/(m·K) to kW/(m·K)
// Viscosity mu = a·(T + b)^c, Pa·s.
constexpr double kMuScale = 0.53155084;
constexpr double kMuOffset = 42.970681;
constexpr double kMuExp = -1.5171238;
// Latent heat hfg = a + b·T, kJ/kg.
constexpr double kHfg[] = {2500.7, -2.3536};
// Vapour specific volume vv = exp(a − b/T − c·ln T), m³/kg, T in °C as the fit was made.
constexpr double kVvA = 23.716612;
constexpr double kVvB = 140.87615;
constexpr double kVvC = 4.7325983;
} // namespace

double Psat(double T) {
  return CheckFinite(kPsatScale * std::exp(SafeDiv(kPsatA * T, T + kPsatB, "Psat")), "Psat");
}

double Tsat(double P) {
  const double L = SafeLn(P / kPsatScale, "Tsat");
  return SafeDiv(kTsatBOverA * L, 1.0 - L * kTsatInvA, "Tsat");
}

double RhoLiquid(double T) {
  return CheckFinite(kRho[0] + kRho[1] * T + kRho[2] * T * T, "RhoLiquid");
}

double CpLiquid(double T) {
  return CheckFinite(kCp[0] + kCp[1] * T + kCp[2] * T * T, "CpLiquid");
}

double KLiquid(double T) {
  return CheckFinite((kK[0] + kK[1] * T + kK[2] * T * T + kK[3] * T * T * T) * kKScale, "KLiquid");
}

double MuLiquid(double T) {
  const double base = T + kMuOffset;
  if (!(base > 0.0)) throw EMathError("Invalid floating point operation in MuLiquid");
  return SafePow(base, kMuExp, "MuLiquid") * kMuScale;
}

double Hfg(double T) {
  return CheckFinite(kHfg[0] + kHfg[1] * T, "Hfg");
}

double VVapour(double T) {
  const double lnT = SafeLn(T, "VVapour");
  return CheckFinite(std::exp(kVvA - SafeDiv(kVvB, T, "VVapour") - kVvC * lnT), "VVapour");
}

} // namespace vapra
