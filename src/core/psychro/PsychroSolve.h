#pragma once
// Bracketed one-dimensional root finders used by the psychrometric functions. Both keep a sign-change
// bracket for the whole search, so they always converge; the iteration cap only guards against a
// function that is not continuous, and reaching it is reported, never hidden.
#include <cmath>
#include <tuple>
#include <utility>

namespace vapra::psy {

struct TRoot {
  double X = NAN;
  bool Ok = false;
};

inline constexpr int kMaxSolverSteps = 300;

// Brent's method for f on [a, b] with f(a) = fa, f(b) = fb of opposite signs (or one of them zero).
// Stops when the bracket is narrower than about xtol. Kept whole as Brent (1973) gives it.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
template <class F> TRoot BrentRoot(F&& f, double a, double b, double fa, double fb, double xtol) {
  if (fa == 0) return {a, true};
  if (fb == 0) return {b, true};
  if ((fa > 0) == (fb > 0) || !std::isfinite(fa) || !std::isfinite(fb)) return {};
  double c = a, fc = fa, d = b - a, e = d;
  for (int step = 0; step < kMaxSolverSteps; ++step) {
    if ((fb > 0) == (fc > 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol = 4.0 * 2.220446049250313e-16 * std::fabs(b) + 0.5 * xtol;
    const double m = 0.5 * (c - b);
    if (std::fabs(m) <= tol || fb == 0) return {b, true};
    if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
      // Inverse quadratic interpolation, or the secant when only two points are distinct.
      double p, q;
      const double s = fb / fa;
      if (a == c) {
        p = 2.0 * m * s;
        q = 1.0 - s;
      } else {
        const double qa = fa / fc, r = fb / fc;
        p = s * (2.0 * m * qa * (qa - r) - (b - a) * (r - 1.0));
        q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0)
        q = -q;
      else
        p = -p;
      if (2.0 * p < std::fmin(3.0 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = m;
        e = m;
      }
    } else {
      d = m;
      e = m;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
    fb = f(b);
    if (!std::isfinite(fb)) return {};
  }
  return {};
}

// Newton's method kept inside a sign-change bracket, falling back to bisection whenever the Newton step
// would leave the bracket or does not at least halve the step before it. fdf(x) returns {f, f'}.
// f(lo) = flo and f(hi) = fhi must have opposite signs (or one be zero); x0 is the first guess. The
// safeguarded Newton iteration of Press et al. (Numerical Recipes, rtsafe), kept whole.
template <class F>
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
TRoot NewtonRoot(F&& fdf, double lo, double hi, double flo, double fhi, double x0, double xtol) {
  if (flo == 0) return {lo, true};
  if (fhi == 0) return {hi, true};
  if ((flo > 0) == (fhi > 0) || std::isnan(flo) || std::isnan(fhi)) return {};
  double xl = lo, xh = hi; // f(xl) < 0 < f(xh)
  if (flo > 0) std::swap(xl, xh);
  double x = (x0 > std::fmin(lo, hi) && x0 < std::fmax(lo, hi)) ? x0 : 0.5 * (lo + hi);
  double dxOld = std::fabs(hi - lo), dx = dxOld;
  auto [f, df] = fdf(x);
  for (int step = 0; step < kMaxSolverSteps; ++step) {
    if (f == 0) return {x, true};
    if (std::isnan(f)) return {};
    if (f < 0)
      xl = x;
    else
      xh = x;
    const bool newtonOut = !(((x - xh) * df - f) * ((x - xl) * df - f) < 0);
    if (newtonOut || std::fabs(2.0 * f) > std::fabs(dxOld * df)) {
      dxOld = dx;
      dx = 0.5 * (xh - xl);
      x = xl + dx;
      if (x == xl || x == xh) return {x, true};
    } else {
      dxOld = dx;
      dx = f / df;
      const double prev = x;
      x -= dx;
      if (x == prev) return {x, true};
    }
    if (std::fabs(dx) < xtol) return {x, true};
    std::tie(f, df) = fdf(x);
  }
  return {};
}

} // namespace vapra::psy
