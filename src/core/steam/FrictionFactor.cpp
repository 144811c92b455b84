#include "core/steam/FrictionFactor.h"

#include "core/math/MathError.h"

#include <cmath>

namespace vapra {

namespace {
constexpr double kTransitionRe = 2300.0;
constexpr double kTolerance = 0.000001;
constexpr int kMaxSteps = 21;
constexpr double kDefaultFactor = 0.02;
// 2 / ln(10): the derivative of 2·log10(y) is this over y.
constexpr double kTwoOverLn10 = 0.868588963;
constexpr double kMinSecantStep = 1e-12;

double Log10(double x, const char* what) {
  if (!(x > 0.0)) throw EMathError(std::string("Invalid floating point operation in ") + what);
  return CheckFinite(std::log10(x), what);
}

double InverseSquare(double x, const char* what) {
  return SafeDiv(1.0, x * x, what);
}

// The no-flow result: a starting value in 0..1, else the default.
double NoFlowFactor(double f0) {
  return (f0 >= 0.0 && f0 <= 1.0) ? f0 : kDefaultFactor;
}

// Colebrook residual g(x) = x + 2·log10(A·x + B).
double ColebrookResidual(double x, double A, double B) {
  return x + 2.0 * Log10(A * x + B, "Colebrook");
}
} // namespace

double Rough(double rr) {
  const double d = 1.14 - 2.0 * Log10(rr, "Rough");
  return InverseSquare(d, "Rough");
}

double Smooth(double Re, double f0) {
  double x = (f0 == 0.0) ? 7.0 : SafeDiv(1.0, SafeSqrt(f0, "Smooth"), "Smooth");
  for (int step = 0; step < kMaxSteps; ++step) {
    const double next = 2.0 * Log10(SafeDiv(Re, x, "Smooth"), "Smooth") - 0.8;
    const bool done = std::fabs(next - x) <= kTolerance;
    x = next;
    if (done) break;
  }
  return InverseSquare(x, "Smooth");
}

double Colebrook(double Re, double rr, double f0) {
  const double A = SafeDiv(2.51, Re, "Colebrook");
  const double B = rr / 3.7;
  double x = SafeDiv(1.0, SafeSqrt(f0, "Colebrook"), "Colebrook");
  double s = SafeDiv(A * x + B, (x + kTwoOverLn10) * A + B, "Colebrook");
  double g0 = ColebrookResidual(x, A, B);
  for (int step = 0; step < kMaxSteps; ++step) {
    const double r = -s * g0;
    x += r;
    const double g1 = ColebrookResidual(x, A, B);
    double v = r * s * (g1 - g0);
    if (std::fabs(v) < kMinSecantStep) v = (v >= 0.0) ? kMinSecantStep : -kMinSecantStep;
    s -= s * (v - r * r) / v;
    g0 = g1;
    if (std::fabs(g1) <= kTolerance) break;
  }
  return InverseSquare(CheckFinite(x, "Colebrook"), "Colebrook");
}

double FrictionFactor(double Re, double D, double e, double f0, bool forceColebrook, int& regime) {
  if (forceColebrook) {
    regime = kFrictionColebrook;
    return Re > 10.0 ? Colebrook(Re, SafeDiv(e, D, "FrictionFactor"), f0) : NoFlowFactor(f0);
  }
  if (Re >= kTransitionRe && e == 0.0) {
    regime = kFrictionSmooth;
    return Smooth(Re, f0);
  }
  if (Re >= kTransitionRe) {
    const double rr = SafeDiv(e, D, "FrictionFactor");
    if (f0 == 0.0) f0 = Rough(rr);
    if (SafeSqrt(f0, "FrictionFactor") * Re * rr > 200.0) {
      regime = kFrictionRough;
      return Rough(rr);
    }
    regime = kFrictionColebrook;
    return Colebrook(Re, rr, f0);
  }
  if (Re > 0.0) {
    regime = kFrictionLaminar;
    const double f = 64.0 / Re;
    return f > 1.0 ? kDefaultFactor : f;
  }
  regime = kFrictionNoFlow;
  return NoFlowFactor(f0);
}

double FrictionFactor(double Re, double D, double e, double f0, bool forceColebrook) {
  int regime = 0;
  return FrictionFactor(Re, D, e, f0, forceColebrook, regime);
}

} // namespace vapra
