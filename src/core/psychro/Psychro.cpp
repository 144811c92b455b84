// Moist-air properties after ASHRAE Handbook - Fundamentals (2017, SI), chapter 1.
//
// Every pair code is reduced to the dry bulb and the humidity ratio; all other fields follow from those
// two (the wet bulb and the dew point by inverting their defining relations), except that a given wet
// bulb or dew point is kept as given, so the record always reproduces its inputs.
#include "psychro/Psychro.h"

#include "psychro/PsychroSolve.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace vapra {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kKelvin = 273.15;
constexpr double kTriplePoint = 0.01;      // °C: saturation over ice below it, over liquid water from it up
constexpr double kMassRatio = 0.621945;    // molar mass of water / molar mass of dry air
constexpr double kRDryAir = 0.287042;      // kJ/(kg·K)
constexpr double kVolumeFactor = 1.607858; // 1 / kMassRatio, as ASHRAE rounds it
constexpr double kAbsoluteZero = -kKelvin;
constexpr double kLowestT = -272.15; // 1 K: floor of the saturation-temperature search
constexpr double kHighestT = 200.0;  // upper end of the liquid-water saturation correlation
constexpr double kWetBulbFloor = -150.0;

// Supported range: a state outside it is still computed, with status psOutOfRange.
constexpr double kMinDB = -60.0, kMaxDB = 150.0, kMinP = 50.0, kMaxP = 130.0;
// Rounding allowances before a state counts as supersaturated or as holding negative moisture.
constexpr double kRhAllowance = 1e-9, kWAllowance = 1e-12;
// Allowance on the range limits, so that a state solved onto a limit is not out of range by rounding.
constexpr double kRangeAllowance = 1e-9;

constexpr double kTempTol = 1e-11; // K, root-finder tolerance on wet bulbs
// K, on dry bulbs found along a wet-bulb or enthalpy line: close to machine precision, because along a
// wet-bulb line of very dry air the humidity ratio is the small difference of two large terms.
constexpr double kDbTol = 1e-13;

// Status of the last calculation, one per thread so that coils rated at once do not see each other's.
thread_local std::int32_t gStatus = psOk;

void Raise(std::int32_t& status, std::int32_t code) {
  if (code > status) status = code;
}

// ---- Saturation pressure (Hyland-Wexler, ASHRAE 2017 ch. 1 eqs. 5 and 6), as ln(Ps / kPa) ----

constexpr double kLnPaPerKPa = 6.907755278982137; // ln(1000)

double LnPsIce(double T) {
  constexpr double C1 = -5.6745359e3, C2 = 6.3925247, C3 = -9.6778430e-3, C4 = 6.2215701e-7,
                   C5 = 2.0747825e-9, C6 = -9.4840240e-13, C7 = 4.1635019;
  return C1 / T + C2 + T * (C3 + T * (C4 + T * (C5 + T * C6))) + C7 * std::log(T) - kLnPaPerKPa;
}

double SlopeIce(double T) { // d ln Ps / dT
  constexpr double C1 = -5.6745359e3, C3 = -9.6778430e-3, C4 = 6.2215701e-7, C5 = 2.0747825e-9,
                   C6 = -9.4840240e-13, C7 = 4.1635019;
  return -C1 / (T * T) + C3 + T * (2 * C4 + T * (3 * C5 + T * 4 * C6)) + C7 / T;
}

double LnPsWater(double T) {
  constexpr double C8 = -5.8002206e3, C9 = 1.3914993, C10 = -4.8640239e-2, C11 = 4.1764768e-5,
                   C12 = -1.4452093e-8, C13 = 6.5459673;
  return C8 / T + C9 + T * (C10 + T * (C11 + T * C12)) + C13 * std::log(T) - kLnPaPerKPa;
}

double SlopeWater(double T) {
  constexpr double C8 = -5.8002206e3, C10 = -4.8640239e-2, C11 = 4.1764768e-5, C12 = -1.4452093e-8,
                   C13 = 6.5459673;
  return -C8 / (T * T) + C10 + T * (2 * C11 + T * 3 * C12) + C13 / T;
}

double LnPs(double t) {
  return t < kTriplePoint ? LnPsIce(t + kKelvin) : LnPsWater(t + kKelvin);
}
double Psat(double t) {
  return std::exp(LnPs(t));
}

struct TSatConstants {
  double LnTripleWater, LnTripleIce, LnLowest, LnHighest;
};

const TSatConstants& SatConstants() {
  static const TSatConstants c{LnPsWater(kTriplePoint + kKelvin), LnPsIce(kTriplePoint + kKelvin),
                               LnPsIce(kLowestT + kKelvin), LnPsWater(kHighestT + kKelvin)};
  return c;
}

// The temperature whose saturation pressure is p: the exact inverse of Psat, a frost point below the
// triple point. The ice curve ends 3.5e-9 kPa below the water curve at 0.01 °C; a pressure inside that
// sliver maps to 0.01 °C. Zero pressure is the limit at absolute zero; a negative one has no answer.
double SatTemperature(double p) {
  if (!(p > 0)) return p == 0 ? kAbsoluteZero : kNaN;
  const TSatConstants& c = SatConstants();
  const double lnp = std::log(p);
  if (lnp >= c.LnTripleWater) {
    if (lnp > c.LnHighest) return kNaN;
    const double L = lnp - std::log(0.61094); // Magnus form as a first guess
    auto fdf = [lnp](double t) {
      const double T = t + kKelvin;
      return std::pair{LnPsWater(T) - lnp, SlopeWater(T)};
    };
    return psy::NewtonRoot(fdf, kTriplePoint, kHighestT, c.LnTripleWater - lnp, c.LnHighest - lnp,
                           243.04 * L / (17.625 - L), 1e-12)
        .X;
  }
  if (lnp >= c.LnTripleIce) return kTriplePoint;
  if (lnp < c.LnLowest) return kNaN;
  const double L = lnp - std::log(0.611);
  auto fdf = [lnp](double t) {
    const double T = t + kKelvin;
    return std::pair{LnPsIce(T) - lnp, SlopeIce(T)};
  };
  return psy::NewtonRoot(fdf, kLowestT, kTriplePoint, c.LnLowest - lnp, c.LnTripleIce - lnp,
                         272.62 * L / (22.46 - L), 1e-12)
      .X;
}

// ---- Humidity ratio and the wet-bulb psychrometric relation ----

double WFromPv(double P, double pv) {
  return pv < P ? kMassRatio * pv / (P - pv) : kNaN;
}
double PvFromW(double P, double W) {
  return P * W / (kMassRatio + W);
}
double WFromHDb(double H, double t) {
  return (H - 1.006 * t) / (2501.0 + 1.86 * t);
}
double DbFromHW(double H, double W) {
  return (H - 2501.0 * W) / (1.006 + 1.86 * W);
}

// W = ((A0 + A1·t*)·Ws* - 1.006·(t - t*)) / (B + 1.86·t - C·t*): ASHRAE eq. 33 over water, eq. 35 over
// ice. The ice form applies when the wet bulb itself is below the triple point.
struct TWetBranch {
  double A0, A1, B, C;
};
constexpr TWetBranch kWaterBranch{2501.0, -2.326, 2501.0, 4.186};
constexpr TWetBranch kIceBranch{2830.0, -0.24, 2830.0, 2.1};

const TWetBranch& BranchAt(double ts) {
  return ts < kTriplePoint ? kIceBranch : kWaterBranch;
}

// Humidity ratio on the wet-bulb line of ts at dry bulb t, given the saturation ratio Ws* at ts.
double WOnWetLine(const TWetBranch& br, double wss, double t, double ts) {
  return ((br.A0 + br.A1 * ts) * wss - 1.006 * (t - ts)) / (br.B + 1.86 * t - br.C * ts);
}

// The relation solved for the dry bulb.
double DbOnWetLine(const TWetBranch& br, double wss, double ts, double W) {
  return ((br.A0 + br.A1 * ts) * wss + 1.006 * ts - W * (br.B - br.C * ts)) / (1.006 + 1.86 * W);
}

double WsAt(double P, double ts) {
  return WFromPv(P, Psat(ts));
}

double WFromWetBulb(double P, double t, double ts) {
  return WOnWetLine(BranchAt(ts), WsAt(P, ts), t, ts);
}

// The wet bulb of air at dry bulb t and humidity ratio W; psDB = Psat(t).
//
// Near 0 °C the relation is two-valued over a band a few tenths of a kelvin wide: the ice equation gives more
// moisture than the water equation at the same wet bulb, so one humidity ratio can balance a wick of water
// just above the triple point and a wick of ice just below it. A wick that balances as water at or above 0.01
// °C does not freeze, so the water root is taken whenever it exists; the ice root only otherwise.
double SolveWetBulb(double P, double t, double W, double psDB) {
  if (!std::isfinite(t) || !std::isfinite(W)) return kNaN;
  // Upper end: the dry bulb itself for unsaturated air, else just below the boiling point at P.
  double top = t, fTop = kNaN;
  if (psDB < P) fTop = WFromPv(P, psDB) - W;
  if (!(fTop >= 0)) {
    top = SatTemperature(P * (1.0 - 1e-9));
    if (!std::isfinite(top)) return kNaN;
    fTop = WFromWetBulb(P, t, top) - W;
    if (!(fTop >= 0)) return kNaN;
  }
  auto fdfFor = [P, t, W](const TWetBranch& br, bool ice) {
    return [&br, ice, P, t, W](double ts) {
      const double T = ts + kKelvin;
      const double ps = std::exp(ice ? LnPsIce(T) : LnPsWater(T));
      const double dps = ps * (ice ? SlopeIce(T) : SlopeWater(T));
      const double wss = kMassRatio * ps / (P - ps);
      const double dwss = kMassRatio * P * dps / ((P - ps) * (P - ps));
      const double a = br.A0 + br.A1 * ts;
      const double N = a * wss - 1.006 * (t - ts);
      const double D = br.B + 1.86 * t - br.C * ts;
      const double dN = br.A1 * wss + a * dwss + 1.006;
      return std::pair{N / D - W, (dN * D + br.C * N) / (D * D)};
    };
  };
  if (top >= kTriplePoint) {
    const double f01 = fdfFor(kWaterBranch, false)(kTriplePoint).first;
    if (f01 <= 0) {
      const double guess = kTriplePoint - f01 * (top - kTriplePoint) / (fTop - f01);
      return psy::NewtonRoot(fdfFor(kWaterBranch, false), kTriplePoint, top, f01, fTop, guess, kTempTol).X;
    }
    if (!(f01 > 0)) return kNaN;
  }
  const double hi = std::fmin(top, kTriplePoint);
  const double fHi = hi < top ? fdfFor(kIceBranch, true)(hi).first : fTop;
  if (!(fHi >= 0)) return kTriplePoint; // inside the sliver between the two curves at 0.01 °C
  const double lo = std::fmax(kLowestT, std::fmin(kWetBulbFloor, t - 100.0));
  const double fLo = fdfFor(kIceBranch, true)(lo).first;
  if (!(fLo <= 0)) return kNaN;
  const double guess = lo - fLo * (hi - lo) / (fHi - fLo);
  return psy::NewtonRoot(fdfFor(kIceBranch, true), lo, hi, fLo, fHi, guess, kTempTol).X;
}

// ---- Transport properties ----

// Dynamic viscosity (Pa·s) and thermal conductivity (W/(m·K)) of moist air at dry bulb t with vapour
// mole fraction xv: the dry-air and water-vapour correlations of Tsilingiris (2008) mixed by Wilke's
// rule with the same interaction factors for both properties.
void Transport(double t, double xv, double& k, double& mu) {
  constexpr double MA0 = -9.8601e-1, MA1 = 9.080125e-2, MA2 = -1.17635575e-4, MA3 = 1.2349703e-7,
                   MA4 = -5.7971299e-11;                  // µPa·s, T in K
  constexpr double MV0 = 80.58131868, MV1 = 0.4000549451; // 1e-7 Pa·s, t in °C
  constexpr double KA0 = -2.276501e-3, KA1 = 1.2598485e-4, KA2 = -1.4815235e-7, KA3 = 1.73550646e-10,
                   KA4 = -1.066657e-13, KA5 = 2.47663035e-17;                     // W/(m·K), T in K
  constexpr double KV0 = 17.61758242, KV1 = 5.558941059e-2, KV2 = 1.663336663e-4; // mW/(m·K), t in °C
  constexpr double kMa = 28.966, kMv = 18.015268;                                 // g/mol
  static const double kFactorAV = std::sqrt(2.0) / 4.0 / std::sqrt(1.0 + kMa / kMv);
  static const double kFactorVA = std::sqrt(2.0) / 4.0 / std::sqrt(1.0 + kMv / kMa);
  static const double kRootAV = std::pow(kMv / kMa, 0.25);

  const double T = t + kKelvin;
  const double mua = (MA0 + T * (MA1 + T * (MA2 + T * (MA3 + T * MA4)))) * 1e-6;
  const double muv = (MV0 + MV1 * t) * 1e-7;
  const double ka = KA0 + T * (KA1 + T * (KA2 + T * (KA3 + T * (KA4 + T * KA5))));
  const double kv = (KV0 + t * (KV1 + t * KV2)) * 1e-3;
  const double ratio = std::sqrt(mua / muv);
  const double phiAV = kFactorAV * (1.0 + ratio * kRootAV) * (1.0 + ratio * kRootAV);
  const double phiVA = kFactorVA * (1.0 + 1.0 / (ratio * kRootAV)) * (1.0 + 1.0 / (ratio * kRootAV));
  const double xa = 1.0 - xv;
  const double da = xa + xv * phiAV, dv = xv + xa * phiVA;
  mu = xa * mua / da + xv * muv / dv;
  k = xa * ka / da + xv * kv / dv;
}

// ---- Pair solvers: each finds the dry bulb and humidity ratio ----

struct TSolved {
  double DB = kNaN, W = kNaN;
  double WB = kNaN, DP = kNaN;
  bool HasWB = false, HasDP = false;
};

TSolved DbW(double db, double w) {
  return {db, w};
}
TSolved WithWB(TSolved s, double wb) {
  s.WB = wb;
  s.HasWB = true;
  return s;
}
TSolved WithDP(TSolved s, double dp) {
  s.DP = dp;
  s.HasDP = true;
  return s;
}

// Brent on g, trying the natural interval [m1, m2] first and the outer ones [lo, m1], [m2, hi] after.
template <class G> double SolveBetween(G&& g, double lo, double m1, double m2, double hi) {
  const double g1 = g(m1), g2 = g(m2);
  if (std::isnan(g1) || std::isnan(g2)) return kNaN;
  if ((g1 > 0) != (g2 > 0) || g1 == 0 || g2 == 0) return psy::BrentRoot(g, m1, m2, g1, g2, kDbTol).X;
  const double gLo = g(lo);
  if ((gLo > 0) != (g1 > 0)) return psy::BrentRoot(g, lo, m1, gLo, g1, kDbTol).X;
  const double gHi = g(hi);
  if ((gHi > 0) != (g2 > 0)) return psy::BrentRoot(g, m2, hi, g2, gHi, kDbTol).X;
  return kNaN;
}

// A state on the wet-bulb line of ts whose property `prop`(DB, W) equals target.
template <class Prop> TSolved OnWetLine(double P, double ts, double target, Prop&& prop) {
  const TWetBranch& br = BranchAt(ts);
  const double wss = WsAt(P, ts);
  if (!std::isfinite(wss)) return {};
  // Where the line reaches W = 0; the search stays within the saturation correlation.
  const double dry = std::fmin(DbOnWetLine(br, wss, ts, 0.0), kHighestT);
  auto g = [&](double t) { return prop(t, WOnWetLine(br, wss, t, ts)) - target; };
  const double db =
      SolveBetween(g, std::fmax(kLowestT, ts - 60.0), ts, dry, std::fmin(dry + 60.0, kHighestT));
  return WithWB(DbW(db, WOnWetLine(br, wss, db, ts)), ts);
}

double RelHum(double P, double t, double W) {
  return PvFromW(P, W) / Psat(t);
}
double Enthalpy(double t, double W) {
  return 1.006 * t + W * (2501.0 + 1.86 * t);
}
double SpecVolume(double P, double t, double W) {
  return kRDryAir * (t + kKelvin) * (1.0 + kVolumeFactor * W) / P;
}

using TPairSolver = TSolved (*)(double P, double a, double b);

struct TPairDef {
  std::int32_t Code;
  double TAirStateRec::*First;
  double TAirStateRec::*Second;
  TPairSolver Solve;
};

using R = TAirStateRec;
// clang-format off
const TPairDef kPairs[] = {
  {pcDbWb, &R::DB, &R::WB, [](double P, double a, double b) { return WithWB(DbW(a, WFromWetBulb(P, a, b)), b); }},
  {pcDbH, &R::DB, &R::H, [](double, double a, double b) { return DbW(a, WFromHDb(b, a)); }},
  {pcDbW, &R::DB, &R::W, [](double, double a, double b) { return DbW(a, b); }},
  {pcDbRh, &R::DB, &R::RH, [](double P, double a, double b) { return DbW(a, WFromPv(P, b * Psat(a))); }},
  {pcDbDp, &R::DB, &R::DP, [](double P, double a, double b) { return WithDP(DbW(a, WFromPv(P, Psat(b))), b); }},
  {pcDbPv, &R::DB, &R::Pv, [](double P, double a, double b) { return DbW(a, WFromPv(P, b)); }},
  {pcDbRho, &R::DB, &R::rho, [](double P, double a, double b) {
     return DbW(a, (P / (b * kRDryAir * (a + kKelvin)) - 1.0) / kVolumeFactor); }},
  {pcWbH, &R::WB, &R::H, [](double P, double a, double b) {
     return OnWetLine(P, a, b, [](double t, double W) { return Enthalpy(t, W); }); }},
  {pcWbW, &R::WB, &R::W, [](double P, double a, double b) {
     return WithWB(DbW(DbOnWetLine(BranchAt(a), WsAt(P, a), a, b), b), a); }},
  {pcWbRh, &R::WB, &R::RH, [](double P, double a, double b) {
     return OnWetLine(P, a, b, [P](double t, double W) { return RelHum(P, t, W); }); }},
  {pcWbDp, &R::WB, &R::DP, [](double P, double a, double b) {
     const double W = WFromPv(P, Psat(b));
     return WithDP(WithWB(DbW(DbOnWetLine(BranchAt(a), WsAt(P, a), a, W), W), a), b); }},
  {pcWbPv, &R::WB, &R::Pv, [](double P, double a, double b) {
     const double W = WFromPv(P, b);
     return WithWB(DbW(DbOnWetLine(BranchAt(a), WsAt(P, a), a, W), W), a); }},
  {pcWbPs, &R::WB, &R::Ps, [](double P, double a, double b) {
     const double t = SatTemperature(b);
     return WithWB(DbW(t, WFromWetBulb(P, t, a)), a); }},
  {pcWbRho, &R::WB, &R::rho, [](double P, double a, double b) {
     return OnWetLine(P, a, b, [P](double t, double W) { return 1.0 / SpecVolume(P, t, W); }); }},
  {pcHW, &R::H, &R::W, [](double, double a, double b) { return DbW(DbFromHW(a, b), b); }},
  {pcHRh, &R::H, &R::RH, [](double P, double a, double b) {
     const double dry = std::fmin(a / 1.006, kHighestT); // where W reaches 0
     auto g = [P, a, b](double t) { return RelHum(P, t, WFromHDb(a, t)) - b; };
     const double lo = std::fmax(kLowestT + 1.0, std::fmin(-150.0, dry - 100.0));
     const double t = SolveBetween(g, lo - 1.0, lo, dry, std::fmin(dry + 100.0, kHighestT));
     return DbW(t, WFromHDb(a, t)); }},
  {pcHDp, &R::H, &R::DP, [](double P, double a, double b) {
     const double W = WFromPv(P, Psat(b));
     return WithDP(DbW(DbFromHW(a, W), W), b); }},
  {pcHPv, &R::H, &R::Pv, [](double P, double a, double b) {
     const double W = WFromPv(P, b);
     return DbW(DbFromHW(a, W), W); }},
  {pcHPs, &R::H, &R::Ps, [](double, double a, double b) {
     const double t = SatTemperature(b);
     return DbW(t, WFromHDb(a, t)); }},
  {pcWRh, &R::W, &R::RH, [](double P, double a, double b) { return DbW(SatTemperature(PvFromW(P, a) / b), a); }},
  {pcWPs, &R::W, &R::Ps, [](double, double a, double b) { return DbW(SatTemperature(b), a); }},
  {pcRhDp, &R::RH, &R::DP, [](double P, double a, double b) {
     const double pv = Psat(b);
     return WithDP(DbW(SatTemperature(pv / a), WFromPv(P, pv)), b); }},
  {pcRhPv, &R::RH, &R::Pv, [](double P, double a, double b) { return DbW(SatTemperature(b / a), WFromPv(P, b)); }},
  {pcRhPs, &R::RH, &R::Ps, [](double P, double a, double b) { return DbW(SatTemperature(b), WFromPv(P, a * b)); }},
  {pcDpPs, &R::DP, &R::Ps, [](double P, double a, double b) {
     return WithDP(DbW(SatTemperature(b), WFromPv(P, Psat(a))), a); }},
  {pcPvPs, &R::Pv, &R::Ps, [](double P, double a, double b) { return DbW(SatTemperature(b), WFromPv(P, a)); }},
};
// clang-format on

const TPairDef* FindPair(std::int32_t code) {
  for (const TPairDef& def : kPairs)
    if (def.Code == code) return &def;
  return nullptr;
}

// Rewrites every field but ma with NaN (and P with the given pressure).
void FillUnknown(TAirStateRec& s, double P) {
  const double ma = s.ma;
  s = TAirStateRec{};
  for (double R::*f :
       {&R::DB, &R::WB, &R::H, &R::W, &R::RH, &R::DP, &R::Pv, &R::Ps, &R::rho, &R::cp, &R::v, &R::k, &R::mu})
    s.*f = kNaN;
  s.P = P;
  s.ma = ma;
}

bool AllFinite(const TAirStateRec& s) {
  for (double R::*f : {&R::P, &R::DB, &R::WB, &R::H, &R::W, &R::RH, &R::DP, &R::Pv, &R::Ps, &R::rho, &R::cp,
                       &R::v, &R::k, &R::mu})
    if (!std::isfinite(s.*f)) return false;
  return true;
}

// Status of the moisture and range of a state with these values.
std::int32_t Judge(double P, double DB, double W, double RH) {
  std::int32_t status = psOk;
  constexpr double e = kRangeAllowance;
  if (!(DB >= kMinDB - e && DB <= kMaxDB + e && P >= kMinP - e && P <= kMaxP + e))
    Raise(status, psOutOfRange);
  if (!(W >= -kWAllowance && RH <= 1.0 + kRhAllowance)) Raise(status, psNoSolution);
  return status;
}

// The whole record from the solved dry bulb and humidity ratio. Returns the status.
std::int32_t Fill(TAirStateRec& s, double P, const TSolved& x) {
  const double t = x.DB, W = x.W;
  s.P = P;
  s.DB = t;
  s.W = W;
  s.Ps = Psat(t);
  s.Pv = PvFromW(P, W);
  s.RH = s.Pv / s.Ps;
  s.H = Enthalpy(t, W);
  // Per kg of dry air: the coil multiplies the volume flow by rho to get the dry-air mass flow, and
  // that mass flow by cp and by enthalpy differences, all per kg of dry air, so its air-side duty and
  // the balance of moisture and energy stay consistent.
  s.v = SpecVolume(P, t, W);
  s.rho = 1.0 / s.v;
  s.cp = 1.006 + 1.86 * W;
  s.DP = x.HasDP ? x.DP : SatTemperature(s.Pv);
  s.WB = x.HasWB ? x.WB : SolveWetBulb(P, t, W, s.Ps);
  double kW = kNaN, mu = kNaN;
  Transport(t, s.Pv / P, kW, mu);
  s.k = kW / 1000.0; // kW/(m·K)
  s.mu = mu;
  std::int32_t status = Judge(P, t, W, s.RH);
  // A field missing from a real, finite state means a solver failed; otherwise the inputs had no state.
  if (!AllFinite(s))
    Raise(status, status == psOk && std::isfinite(t) && std::isfinite(W) ? psNotConverged : psNoSolution);
  return status;
}

bool BadInputs(double P, double a, double b) {
  return !std::isfinite(P) || !std::isfinite(a) || !std::isfinite(b) || !(P > 0);
}

} // namespace

bool IsPsyPairCode(std::int32_t code) {
  return FindPair(code) != nullptr;
}

double SaturationPressure(double t) {
  return Psat(t);
}

void SetState(TAirStateRec& state, double P, double first, double second, std::int32_t pair) {
  const TPairDef* def = FindPair(pair);
  if (!def || BadInputs(P, first, second)) {
    FillUnknown(state, P);
    gStatus = def ? psBadInput : psBadPair;
    return;
  }
  gStatus = Fill(state, P, def->Solve(P, first, second));
}

void AirState(TAirStateRec& out, const TAirStateRec& in, std::int32_t pair) {
  const TPairDef* def = FindPair(pair);
  const TAirStateRec copy = in; // out may be in
  out.ma = copy.ma;
  if (!def) {
    FillUnknown(out, copy.P);
    gStatus = psBadPair;
    return;
  }
  SetState(out, copy.P, copy.*def->First, copy.*def->Second, pair);
}

double WetBulb(double P, double DB, double second, std::int32_t pair) {
  const TPairDef* def = FindPair(pair);
  if (!def || def->First != &R::DB) {
    gStatus = psBadPair;
    return kNaN;
  }
  if (BadInputs(P, DB, second)) {
    gStatus = psBadInput;
    return kNaN;
  }
  const TSolved x = def->Solve(P, DB, second);
  const double ps = Psat(DB);
  const double wb = x.HasWB ? x.WB : SolveWetBulb(P, DB, x.W, ps);
  std::int32_t status = Judge(P, DB, x.W, PvFromW(P, x.W) / ps);
  if (!std::isfinite(wb) || !std::isfinite(x.W)) Raise(status, psNoSolution);
  gStatus = status;
  return wb;
}

// Standard atmosphere (ASHRAE 2017 ch. 1 eq. 3).
double Altitude(double P) {
  if (!std::isfinite(P) || !(P > 0)) {
    gStatus = psBadInput;
    return kNaN;
  }
  gStatus = psOk;
  return (1.0 - std::pow(P / 101.325, 1.0 / 5.2559)) / 2.25577e-5;
}

double AtmPressure(double altitude) {
  if (!std::isfinite(altitude)) {
    gStatus = psBadInput;
    return kNaN;
  }
  const double base = 1.0 - 2.25577e-5 * altitude;
  const double p = base > 0 ? 101.325 * std::pow(base, 5.2559) : kNaN;
  gStatus = std::isfinite(p) && p > 0 ? psOk : psNoSolution;
  return gStatus == psOk ? p : kNaN;
}

std::int32_t PsyStatus() {
  return gStatus;
}

} // namespace vapra
