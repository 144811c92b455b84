#include "core/coil/CoilRelations.h"

#include "core/coil/FinAndTube.h"
#include "core/math/MathError.h"
#include "core/psychro/Psychro.h"

#include <cmath>

namespace vapra {

// Counterflow effectiveness-NTU relation (Kays & London, Compact Heat Exchangers, 3rd ed. 1984, ch. 2).
double CounterflowEffectiveness(double Ntu, double Cr) {
  // Below this |Cr·d − 1| the general form loses its digits and the balanced form is used.
  constexpr double kBalancedTolerance = 1e-9;
  if (Cr == 0.0) return 1.0 - std::exp(-Ntu);
  if (Cr == 1.0) return Ntu / (Ntu + 1.0);
  const double d = std::exp(-(1.0 - Cr) * Ntu);
  double result;
  if (std::fabs(Cr * d - 1.0) < kBalancedTolerance)
    result = Ntu / (Ntu + 1.0);
  else
    result = (1.0 - d) / (1.0 - Cr * d);
  // An overflowing exponential has no finite effectiveness: fall back to the balanced-flow form.
  if (!std::isfinite(d) || !std::isfinite(result)) return Ntu / (Ntu + 0.5); // the fallback, as released
  return result;
}

namespace {

// Tube bank in cross flow, Nu = C·Re_D^m·F·Pr^0.34·(row factor): Zukauskas (1987), "Convective heat
// transfer in cross flow", in Kakaç, Shah & Aung, Handbook of Single-Phase Convective Heat Transfer,
// ch. 6 (C and m by Reynolds band, F = (ST/SL)^0.2 for staggered banks).
struct TBankConstants {
  double C;
  double m;
  double F;
};
constexpr double kBankLowRe = 1000.0;    // upper end of the band "Re_D up to 10³"
constexpr double kBankHighRe = 200000.0; // lower end of the band "Re_D above 2·10⁵"
constexpr double kWidePitchRatio = 2.0;  // ST/SL above which a staggered bank takes C 0.4, F 1
constexpr double kPitchRatioExp = 0.2;   // F = (ST/SL)^0.2
constexpr double kBankPrandtlExp = 0.34; // Pr exponent, as released (Zukauskas: 0.36)
constexpr TBankConstants kStaggeredLow = {0.71, 0.5, 1.0};
constexpr TBankConstants kStaggeredWide = {0.4, 0.6, 1.0};
constexpr TBankConstants kStaggeredMid = {0.35, 0.6, 1.0};   // F = (ST/SL)^0.2
constexpr TBankConstants kStaggeredHigh = {0.031, 0.8, 1.0}; // F = (ST/SL)^0.2
constexpr TBankConstants kInLineLow = {0.52, 0.5, 1.0};
constexpr TBankConstants kInLineMid = {0.27, 0.63, 1.0};
constexpr TBankConstants kInLineHigh = {0.033, 0.8, 1.0};
// Row factor (n + a)/(n + b), n = N^p: a fit of Zukauskas's correction for banks of fewer than 20 rows,
// kept as released.
struct TRowFactorFit {
  double p;
  double a;
  double b;
};
constexpr TRowFactorFit kStaggeredRows = {1.45, 0.94, 2.0};
constexpr TRowFactorFit kInLineRows = {1.36, 0.95, 1.8};

TBankConstants StaggeredBank(double ReD, double pitchRatio) {
  if (ReD <= kBankLowRe) return kStaggeredLow;
  TBankConstants c = kStaggeredHigh;
  if (ReD <= kBankHighRe) {
    if (pitchRatio > kWidePitchRatio) return kStaggeredWide;
    c = kStaggeredMid;
  }
  c.F = SafePow(pitchRatio, kPitchRatioExp, "TubeBankCoefficient");
  return c;
}

TBankConstants InLineBank(double ReD) {
  if (ReD <= kBankLowRe) return kInLineLow;
  if (ReD <= kBankHighRe) return kInLineMid;
  return kInLineHigh;
}

// Plate-fin j-factor, j = a·(tf/l)^b·(Dh/tf)^c·Re^x with x = d·(tf/l)^e·(s/tf)^f, l the fin height, s the
// fin gap: a power-law correlation of this program's air-side model, coefficients kept as released (the
// original author is not recorded).
constexpr double kJCoeff = 0.159;
constexpr double kJFinRatioExp = 0.141;
constexpr double kJDhRatioExp = 0.065;
constexpr double kJReExpCoeff = -0.323;
constexpr double kJReExpFinRatioExp = 0.049;
constexpr double kJReExpGapRatioExp = 0.077;
// Allowance on the correlation's coefficient, as released.
constexpr double kJAllowance = 0.85;
// Colburn analogy h = j·G·cp·Pr^(−2/3) (Colburn 1933), the exponent kept as released.
constexpr double kColburnPrandtlExp = -0.667;

// Mass velocity in the free-flow area, kg/(m²·s).
double MassVelocity(const TAirSideData& a, const TAirStateRec& air) {
  const char* what = "AirSideCoefficient";
  return SafeDiv(SafeDiv(air.ma, a.Sigma, what), a.FaceArea, what);
}

} // namespace

double TubeBankCoefficient(const TAirSideData& a, const TAirStateRec& air) {
  const char* what = "TubeBankCoefficient";
  const double D = a.CollarDia;
  const double ReD = SafeDiv(MassVelocity(a, air) * D, air.mu, what);
  const double Pr = SafeDiv(air.mu * air.cp, air.k, what);
  const double pitchRatio = SafeDiv(a.Sy, a.Sx, what);
  const bool inLine = a.tp == tpInLine;
  const TBankConstants c = inLine ? InLineBank(ReD) : StaggeredBank(ReD, pitchRatio);
  const TRowFactorFit& rows = inLine ? kInLineRows : kStaggeredRows;
  const double n = SafePow(a.Rows, rows.p, what);
  const double rowFactor = (n + rows.a) / (n + rows.b);
  const double B =
      c.C * SafePow(ReD, c.m, what) * c.F * SafePow(Pr, kBankPrandtlExp, what) * rowFactor * air.k;
  return SafeDiv(B, D, what);
}

double AirSideCoefficient(const TAirSideData& a, const TAirStateRec& air) {
  const char* what = "AirSideCoefficient";
  const double G = MassVelocity(a, air);
  const double Re = SafeDiv(G * a.HydDia, air.mu, what);
  const double Pr = SafeDiv(air.mu * air.cp, air.k, what);
  const double finRatio = SafeDiv(a.tf, a.FinHeight, what);
  const double x = kJReExpCoeff * SafePow(finRatio, kJReExpFinRatioExp, what) *
                   SafePow(SafeDiv(a.FinGap, a.tf, what), kJReExpGapRatioExp, what);
  const double j = kJCoeff * SafePow(finRatio, kJFinRatioExp, what) *
                   SafePow(SafeDiv(a.HydDia, a.tf, what), kJDhRatioExp, what) * SafePow(Re, x, what);
  double h = CheckFinite(kJAllowance * j * G * air.cp * SafePow(Pr, kColburnPrandtlExp, what), what);
  if (a.tp == tpInLine) {
    TAirSideData staggered = a;
    staggered.tp = tpStaggered;
    h *= SafeDiv(TubeBankCoefficient(a, air), TubeBankCoefficient(staggered, air), what);
  }
  return CheckFinite(h, what);
}

} // namespace vapra
