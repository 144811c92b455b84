#include "steam/SteamProps.h"

#include "math/MathError.h"

#include <cmath>

namespace vapra {

namespace {
// Antoine-type fit of the saturation line, P in bar.
constexpr double kPsatScale = 0.0059;
constexpr double kPsatA = 16.747;
constexpr double kPsatB = 225.29;
// kPsatB / kPsatA and 1 / kPsatA, kept as the constants the inverse has always used.
constexpr double kTsatBOverA = 13.4525586672239804145;
constexpr double kTsatInvA = 0.059712187257419239264;
} // namespace

double Psat(double T) {
  return CheckFinite(kPsatScale * std::exp(SafeDiv(kPsatA * T, T + kPsatB, "Psat")), "Psat");
}

double Tsat(double P) {
  const double L = SafeLn(P / kPsatScale, "Tsat");
  return SafeDiv(kTsatBOverA * L, 1.0 - L * kTsatInvA, "Tsat");
}

double RhoLiquid(double T) {
  return CheckFinite(1002.018 - 0.17232 * T - 0.0025928 * T * T, "RhoLiquid");
}

double CpLiquid(double T) {
  return CheckFinite(4.2079 - 0.0012618 * T + 0.000013547 * T * T, "CpLiquid");
}

double KLiquid(double T) {
  return CheckFinite((569.8519 + 1.817 * T - 0.0074308 * T * T + 0.0000035535 * T * T * T) * 0.000001,
                     "KLiquid");
}

double MuLiquid(double T) {
  const double base = T + 42.970681;
  if (!(base > 0.0)) throw EMathError("Invalid floating point operation in MuLiquid");
  return SafePow(base, -1.5171238, "MuLiquid") * 0.53155084;
}

double Hfg(double T) {
  return CheckFinite(2500.7 - 2.3536 * T, "Hfg");
}

double VVapour(double T) {
  const double lnT = SafeLn(T, "VVapour");
  return CheckFinite(std::exp(23.716612 - SafeDiv(140.87615, T, "VVapour") - 4.7325983 * lnT), "VVapour");
}

} // namespace vapra
