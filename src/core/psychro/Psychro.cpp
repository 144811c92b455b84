// Moist-air properties after ASHRAE Handbook - Fundamentals (2017, SI), chapter 1.
//
// Every pair code is reduced to the dry bulb and the humidity ratio; all other fields follow from those
// two (the wet bulb and the dew point by inverting their defining relations), except that a given wet
// bulb or dew point is kept as given, so the record always reproduces its inputs.
#include "core/psychro/Psychro.h"

#include "core/psychro/PsychroSolve.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace vapra {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kKelvin = 273.15;
constexpr double kTriplePoint = 0.01;      // °C: saturation over ice below it, over liquid water from it up
constexpr double kMassRatio = 0.621945;    // molar mass of water / molar mass of dry air (eq. 20)
constexpr double kRDryAir = 0.287042;      // kJ/(kg·K), gas constant of dry air (eq. 26)
constexpr double kVolumeFactor = 1.607858; // 1 / kMassRatio, as ASHRAE rounds it (eq. 26)
// Enthalpy of moist air, h = cpa·t + W·(hg0 + cpv·t) (eqs. 28-30).
constexpr double kCpDryAir = 1.006;  // kJ/(kg·K), dry air (eq. 28)
constexpr double kHgAtZero = 2501.0; // kJ/kg, saturated water vapour at 0 °C (eq. 29)
constexpr double kCpVapour = 1.86;   // kJ/(kg·K), water vapour (eq. 29)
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

// Magnus form ps = P0·exp(B·t / (C + t)), only the first guess of the inverse: over water after
// Alduchov and Eskridge (1996), over ice after the WMO Guide (2008).
struct TMagnus {
  double P0, B, C; // kPa, -, °C
};
constexpr TMagnus kMagnusWater{0.61094, 17.625, 243.04};
constexpr TMagnus kMagnusIce{0.611, 22.46, 272.62};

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
  double PsTripleWater; // Psat(kTriplePoint), kPa
};

const TSatConstants& SatConstants() {
  static const TSatConstants c{LnPsWater(kTriplePoint + kKelvin), LnPsIce(kTriplePoint + kKelvin),
                               LnPsIce(kLowestT + kKelvin), LnPsWater(kHighestT + kKelvin),
                               std::exp(LnPsWater(kTriplePoint + kKelvin))};
  return c;
}

// The temperature whose saturation pressure is p (eqs. 5 and 6 inverted; with p = pw the dew point of
// eq. 36): the exact inverse of Psat, a frost point below the
// triple point. The ice curve ends 3.5e-9 kPa below the water curve at 0.01 °C; a pressure inside that
// sliver maps to 0.01 °C. Zero pressure is the limit at absolute zero; a negative one has no answer.
double SatTemperature(double p) {
  if (!(p > 0)) return p == 0 ? kAbsoluteZero : kNaN;
  const TSatConstants& c = SatConstants();
  const double lnp = std::log(p);
  if (lnp >= c.LnTripleWater) {
    if (lnp > c.LnHighest) return kNaN;
    const double L = lnp - std::log(kMagnusWater.P0); // Magnus form as a first guess
    auto fdf = [lnp](double t) {
      const double T = t + kKelvin;
      return std::pair{LnPsWater(T) - lnp, SlopeWater(T)};
    };
    return psy::NewtonRoot(fdf, kTriplePoint, kHighestT, c.LnTripleWater - lnp, c.LnHighest - lnp,
                           kMagnusWater.C * L / (kMagnusWater.B - L), 1e-12)
        .X;
  }
  if (lnp >= c.LnTripleIce) return kTriplePoint;
  if (lnp < c.LnLowest) return kNaN;
  const double L = lnp - std::log(kMagnusIce.P0);
  auto fdf = [lnp](double t) {
    const double T = t + kKelvin;
    return std::pair{LnPsIce(T) - lnp, SlopeIce(T)};
  };
  return psy::NewtonRoot(fdf, kLowestT, kTriplePoint, c.LnLowest - lnp, c.LnTripleIce - lnp,
                         kMagnusIce.C * L / (kMagnusIce.B - L), 1e-12)
      .X;
}

// ---- Humidity ratio and the wet-bulb psychrometric relation ----

// Eq. 20 (eq. 23 at saturation).
double WFromPv(double P, double pv) {
  return pv < P ? kMassRatio * pv / (P - pv) : kNaN;
}
// Eq. 20 solved for pw.
double PvFromW(double P, double W) {
  return P * W / (kMassRatio + W);
}
// The dew point of eq. 36 for humidity ratio W; none for negative moisture. A humidity ratio that rounding
// put just below zero (dry air through a wet-bulb line) is dry air, whose dew point is absolute zero.
double DewPoint(double P, double W) {
  if (!(W >= -kWAllowance)) return kNaN;
  return SatTemperature(std::fmax(PvFromW(P, W), 0.0));
}

// Eq. 30 solved for W, and for t.
double WFromHDb(double H, double t) {
  return (H - kCpDryAir * t) / (kHgAtZero + kCpVapour * t);
}
double DbFromHW(double H, double W) {
  return (H - kHgAtZero * W) / (kCpDryAir + kCpVapour * W);
}

// W = ((A0 + A1·t*)·Ws* - cpa·(t - t*)) / (B + cpv·t - C·t*): ASHRAE eq. 33 over water, eq. 35 over
// ice. The ice form applies when the wet bulb itself is below the triple point.
struct TWetBranch {
  double A0, A1, B, C;
};
// Eq. 33: hg0, cpv − cpw (as ASHRAE rounds it), hg0 and the specific heat of liquid water cpw.
constexpr TWetBranch kWaterBranch{kHgAtZero, -2.326, kHgAtZero, 4.186};
// Eq. 35: hg0 plus the heat of fusion (rounded), cpv − cpi, the same, and the specific heat of ice cpi.
constexpr TWetBranch kIceBranch{2830.0, -0.24, 2830.0, 2.1};

const TWetBranch& BranchAt(double ts) {
  return ts < kTriplePoint ? kIceBranch : kWaterBranch;
}

// Humidity ratio on the wet-bulb line of ts at dry bulb t, given the saturation ratio Ws* at ts.
double WOnWetLine(const TWetBranch& br, double wss, double t, double ts) {
  return ((br.A0 + br.A1 * ts) * wss - kCpDryAir * (t - ts)) / (br.B + kCpVapour * t - br.C * ts);
}

// The relation solved for the dry bulb.
double DbOnWetLine(const TWetBranch& br, double wss, double ts, double W) {
  return ((br.A0 + br.A1 * ts) * wss + kCpDryAir * ts - W * (br.B - br.C * ts)) / (kCpDryAir + kCpVapour * W);
}

// Eq. 23: the saturation humidity ratio Ws* at the wet bulb.
double WsAt(double P, double ts) {
  return WFromPv(P, Psat(ts));
}

double WFromWetBulb(double P, double t, double ts) {
  return WOnWetLine(BranchAt(ts), WsAt(P, ts), t, ts);
}

// W(ts) − W of the wet-bulb relation at the wick temperature ts, and its derivative, for the saturation
// pressure ps at ts and its slope d ln ps / dT there.
std::pair<double, double> WetLineResidual(const TWetBranch& br, double P, double t, double W, double ts,
                                          double ps, double slope) {
  const double dps = ps * slope;
  const double wss = kMassRatio * ps / (P - ps);
  const double dwss = kMassRatio * P * dps / ((P - ps) * (P - ps));
  const double a = br.A0 + br.A1 * ts;
  const double N = a * wss - kCpDryAir * (t - ts);
  const double D = br.B + kCpVapour * t - br.C * ts;
  const double dN = br.A1 * wss + a * dwss + kCpDryAir;
  return {N / D - W, (dN * D + br.C * N) / (D * D)};
}

// The wet bulb of air with no or negative moisture (W ≤ 0), from W(ts) − W itself. See SolveWetBulb.
double SolveWetBulbLinear(double P, double t, double W, double psDB) {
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
      return WetLineResidual(br, P, t, W, ts, ps, ice ? SlopeIce(T) : SlopeWater(T));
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
  if (!(fHi >= 0)) return kTriplePoint;
  const double lo = std::fmax(kLowestT, std::fmin(kWetBulbFloor, t - 100.0));
  const double fLo = fdfFor(kIceBranch, true)(lo).first;
  if (!(fLo <= 0)) return kNaN;
  const double guess = lo - fLo * (hi - lo) / (fHi - fLo);
  return psy::NewtonRoot(fdfFor(kIceBranch, true), lo, hi, fLo, fHi, guess, kTempTol).X;
}

// The wet-bulb relation in logarithmic form, with its derivative in ts: ln ps(ts) − ln pn(ts), where pn is
// the vapour pressure a wick at ts needs to balance air of dry bulb t and humidity ratio W (eq. 33/35
// solved for Ws*, eq. 20 for the pressure). Its zero is that of W(ts) − W and it has the same sign, but
// it is nearly linear in ts, so Newton's method reaches the root in a few steps from the chord of the
// bracket. lnps and slope are ln ps(ts) and d ln ps / dT there; lnP = ln P.
std::pair<double, double> WetResidual(const TWetBranch& br, double lnP, double t, double W, double ts,
                                      double lnps, double slope) {
  const double a = br.A0 + br.A1 * ts;
  const double q = W * (br.B + kCpVapour * t - br.C * ts) + kCpDryAir * (t - ts);
  const double wsn = q / a;
  // A wick that needs no vapour at all is above the root.
  if (!(wsn > 0)) return {std::numeric_limits<double>::infinity(), 0.0};
  const double dwsn = ((-W * br.C - kCpDryAir) * a - q * br.A1) / (a * a);
  const double lnpn = lnP + std::log(wsn / (kMassRatio + wsn));
  return {lnps - lnpn, slope - dwsn * kMassRatio / (wsn * (kMassRatio + wsn))};
}

// The wet bulb of air at dry bulb t and humidity ratio W; psDB = Psat(t).
//
// Near 0 °C the relation is two-valued over a band a few tenths of a kelvin wide: the ice equation gives more
// moisture than the water equation at the same wet bulb, so one humidity ratio can balance a wick of water
// just above the triple point and a wick of ice just below it. A wick that balances as water at or above 0.01
// °C does not freeze, so the water root is taken whenever it exists; the ice root only otherwise.
double SolveWetBulb(double P, double t, double W, double psDB) {
  if (!std::isfinite(t) || !std::isfinite(W)) return kNaN;
  // Bone-dry air has no vapour pressure to take the logarithm of: its wet bulb from the plain relation.
  if (!(W > 0)) return SolveWetBulbLinear(P, t, W, psDB);
  const double lnP = std::log(P);
  auto fdfFor = [lnP, t, W](const TWetBranch& br, bool ice) {
    return [&br, ice, lnP, t, W](double ts) {
      const double T = ts + kKelvin;
      return ice ? WetResidual(br, lnP, t, W, ts, LnPsIce(T), SlopeIce(T))
                 : WetResidual(br, lnP, t, W, ts, LnPsWater(T), SlopeWater(T));
    };
  };
  // Upper end: the dry bulb itself for unsaturated air (where pn is the air's own vapour pressure), else
  // just below the boiling point at P.
  double top = t, fTop = kNaN;
  if (psDB < P && PvFromW(P, W) > 0) fTop = std::log(psDB) - std::log(PvFromW(P, W));
  if (!(fTop >= 0)) {
    top = SatTemperature(P * (1.0 - 1e-9));
    if (!std::isfinite(top)) return kNaN;
    fTop = fdfFor(BranchAt(top), top < kTriplePoint)(top).first;
    if (!(fTop >= 0)) return kNaN;
  }
  if (top >= kTriplePoint) {
    const TSatConstants& c = SatConstants();
    const double f01 = WetResidual(kWaterBranch, lnP, t, W, kTriplePoint, c.LnTripleWater,
                                   SlopeWater(kTriplePoint + kKelvin))
                           .first;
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

// Eq. 24 with eq. 20 for pw.
double RelHum(double P, double t, double W) {
  return PvFromW(P, W) / Psat(t);
}
// Eq. 30.
double Enthalpy(double t, double W) {
  return kCpDryAir * t + W * (kHgAtZero + kCpVapour * t);
}
// Eq. 26.
double SpecVolume(double P, double t, double W) {
  return kRDryAir * (t + kKelvin) * (1.0 + kVolumeFactor * W) / P;
}

using TPairSolver = TSolved (*)(double P, double a, double b);

struct TPairDef {
  TPsyPair Code;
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
     const double dry = std::fmin(a / kCpDryAir, kHighestT); // where W reaches 0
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

const TPairDef* FindPair(TPsyPair code) {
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
  s.cp = kCpDryAir + kCpVapour * W; // d h / d t at constant W (eq. 30)
  s.DP = x.HasDP ? x.DP : DewPoint(P, W);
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
  return FindPair(PsyPairOfCode(code)) != nullptr;
}

double SaturationPressure(double t) {
  return Psat(t);
}

void SetState(TAirStateRec& state, double P, double first, double second, TPsyPair pair) {
  const TPairDef* def = FindPair(pair);
  if (!def || BadInputs(P, first, second)) {
    FillUnknown(state, P);
    gStatus = def ? psBadInput : psBadPair;
    return;
  }
  gStatus = Fill(state, P, def->Solve(P, first, second));
}

void AirState(TAirStateRec& out, const TAirStateRec& in, TPsyPair pair) {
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

double WetBulb(double P, double DB, double second, TPsyPair pair) {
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

// ---- Single properties ----
//
// Each computes only what it returns. The status is the one SetState gives for the same inputs: a
// state plainly inside the range and unsaturated is settled by a few comparisons; any other state (near
// saturation, out of range, no moist air) is judged by the full SetState, whose value is then returned.

namespace {

bool InRange(double P, double DB) {
  return DB >= kMinDB && DB <= kMaxDB && P >= kMinP && P <= kMaxP;
}

// K: a wet bulb this far below the dry bulb is plainly unsaturated air, without a saturation pressure.
constexpr double kClearDepression = 1e-3;

double FromState(double P, double first, double second, TPsyPair pair, double R::*field) {
  TAirStateRec s;
  SetState(s, P, first, second, pair);
  return s.*field;
}

} // namespace

double HumRatioFromWetBulb(double P, double DB, double WB) {
  if (InRange(P, DB) && WB <= DB - kClearDepression) {
    const double W = WFromWetBulb(P, DB, WB);
    if (W >= 0) {
      gStatus = psOk;
      return W;
    }
  }
  return FromState(P, DB, WB, pcDbWb, &R::W);
}

double DewPointFromHumRatio(double P, double W) {
  if (!std::isfinite(P) || !std::isfinite(W) || !(P > 0)) {
    gStatus = psBadInput;
    return kNaN;
  }
  const double dp = DewPoint(P, W);
  std::int32_t status = P >= kMinP - kRangeAllowance && P <= kMaxP + kRangeAllowance ? psOk : psOutOfRange;
  if (!std::isfinite(dp)) Raise(status, psNoSolution);
  gStatus = status;
  return dp;
}

double WetBulbFromRelHum(double P, double DB, double RH) {
  if (InRange(P, DB) && RH >= 0 && RH <= 1) {
    const double ps = Psat(DB);
    const double W = WFromPv(P, RH * ps);
    const double wb = W >= 0 ? SolveWetBulb(P, DB, W, ps) : kNaN;
    if (std::isfinite(wb)) {
      gStatus = psOk;
      return wb;
    }
  }
  return FromState(P, DB, RH, pcDbRh, &R::WB);
}

double WetBulbFromHumRatio(double P, double DB, double W) {
  if (InRange(P, DB) && W >= 0) {
    const double ps = Psat(DB);
    if (PvFromW(P, W) <= ps) {
      const double wb = SolveWetBulb(P, DB, W, ps);
      if (std::isfinite(wb)) {
        gStatus = psOk;
        return wb;
      }
    }
  }
  return FromState(P, DB, W, pcDbW, &R::WB);
}

double EnthalpyFromHumRatio(double P, double DB, double W) {
  if (InRange(P, DB) && W >= 0 && PvFromW(P, W) <= Psat(DB)) {
    gStatus = psOk;
    return Enthalpy(DB, W);
  }
  return FromState(P, DB, W, pcDbW, &R::H);
}

double VolumeFromHumRatio(double P, double DB, double W) {
  if (InRange(P, DB) && W >= 0 && PvFromW(P, W) <= Psat(DB)) {
    gStatus = psOk;
    return SpecVolume(P, DB, W);
  }
  return FromState(P, DB, W, pcDbW, &R::v);
}

// Standard atmosphere, p = p0·(1 − a·Z)^n (ASHRAE 2017 ch. 1 eq. 3).
namespace {
constexpr double kSeaLevelP = 101.325;      // kPa
constexpr double kLapseFactor = 2.25577e-5; // 1/m
constexpr double kAtmExponent = 5.2559;
} // namespace

double Altitude(double P) {
  if (!std::isfinite(P) || !(P > 0)) {
    gStatus = psBadInput;
    return kNaN;
  }
  gStatus = psOk;
  return (1.0 - std::pow(P / kSeaLevelP, 1.0 / kAtmExponent)) / kLapseFactor;
}

double AtmPressure(double altitude) {
  if (!std::isfinite(altitude)) {
    gStatus = psBadInput;
    return kNaN;
  }
  const double base = 1.0 - kLapseFactor * altitude;
  const double p = base > 0 ? kSeaLevelP * std::pow(base, kAtmExponent) : kNaN;
  gStatus = std::isfinite(p) && p > 0 ? psOk : psNoSolution;
  return gStatus == psOk ? p : kNaN;
}

std::int32_t PsyStatus() {
  return gStatus;
}

} // namespace vapra
