#pragma once
// Darcy friction factor of flow in a pipe, laminar to fully rough.

namespace vapra {

// Regime codes returned by FrictionFactor.
inline constexpr int kFrictionNoFlow = -1;   // Re <= 0: the starting value (or 0.02) is returned
inline constexpr int kFrictionSmooth = 0;    // turbulent, smooth wall
inline constexpr int kFrictionColebrook = 1; // turbulent, transitional roughness
inline constexpr int kFrictionRough = 2;     // turbulent, fully rough wall
inline constexpr int kFrictionLaminar = 3;   // Re < 2300

// Friction factor for Reynolds number Re, diameter D and absolute roughness e (same length unit as D),
// starting from the estimate f0; forceColebrook uses the Colebrook equation for every Re > 10. The
// regime code is stored in regime (with forceColebrook it is always kFrictionColebrook). Throws
// EMathError for inputs the formulas cannot take: D = 0 with e != 0, a negative starting value, a rough
// wall of negative roughness, a Colebrook start of f0 = 0, a secant step that leaves the logarithm's
// domain.
double FrictionFactor(double Re, double D, double e, double f0, bool forceColebrook, int& regime);
// The same, without the regime code.
double FrictionFactor(double Re, double D, double e, double f0, bool forceColebrook);

// Fully rough wall: 1 / (1.14 - 2 log10(rr))², rr = e/D.
double Rough(double rr);
// Smooth wall (Prandtl-Kármán), fixed-point iteration on x = 1/sqrt(f) from f0 (0: start at x = 7).
double Smooth(double Re, double f0);
// Colebrook-White equation solved for x = 1/sqrt(f) by the secant method, starting from f0 (> 0).
double Colebrook(double Re, double rr, double f0);

} // namespace vapra
