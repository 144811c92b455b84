#pragma once
// Saturated steam and condensate property correlations. Temperatures in °C, pressures in bar absolute.
// Each function throws EMathError (platform/MathError.h) where its formula has no finite value.

namespace vapra {

// Saturation pressure of steam at temperature T, bar.
double Psat(double T);
// Saturation temperature at pressure P (bar), °C; the inverse of Psat. P <= 0 throws EMathError.
double Tsat(double P);
// Density of liquid water, kg/m³.
double RhoLiquid(double T);
// Specific heat of liquid water, kJ/(kg·K).
double CpLiquid(double T);
// Thermal conductivity of liquid water, kW/(m·K).
double KLiquid(double T);
// Dynamic viscosity of liquid water, Pa·s. T <= -42.970681 throws EMathError.
double MuLiquid(double T);
// Latent heat of evaporation, kJ/kg.
double Hfg(double T);
// Specific volume of saturated vapour, m³/kg. The fit uses ln of the Celsius temperature, so T <= 0
// throws EMathError.
double VVapour(double T);

} // namespace vapra
