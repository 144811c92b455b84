// Steam and condensate correlations: the exact values of the fits (which catch a wrong constant) and
// their agreement with IAPWS-IF97 steam-table values over the range a steam coil uses.
#include "core/steam/SteamProps.h"
#include "core/math/MathError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vapra {
namespace {

// The fits evaluated at 40 significant digits, independently of the code under test.
struct TExactCase {
  double T, Psat, Rho, Cp, K, Mu, Hfg, VV;
};
constexpr TExactCase kExact[] = {
    {20.0, 0.023113990937413873, 997.53448, 4.1880828, 0.000603248008, 0.00099089842425072783, 2453.628,
     12.124243400565734},
    {100.0, 1.0156474136528976, 958.858, 4.21719, 0.0006807974, 0.000285606647695053, 2265.34,
     1.6710127948438802},
    {151.8, 4.9968585207050771, 916.11331132799999, 4.32852553228, 0.000686872806685012,
     0.00017867100932103832, 2143.42352, 0.37485983817486774},
    {250.0, 39.489293091602162, 796.888, 4.7391375, 0.0006152003375, 9.6176100485784881e-5, 1912.3,
     0.050907289505472112},
};

void ExpectRel(double actual, double expected, double rel, const char* what, double T) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << what << " at " << T << " °C";
}

TEST(SteamProps, FitsMatchTheirFormulasAtFullPrecision) {
  for (const auto& c : kExact) {
    ExpectRel(Psat(c.T), c.Psat, 1e-13, "Psat", c.T);
    ExpectRel(RhoLiquid(c.T), c.Rho, 1e-14, "RhoLiquid", c.T);
    ExpectRel(CpLiquid(c.T), c.Cp, 1e-14, "CpLiquid", c.T);
    ExpectRel(KLiquid(c.T), c.K, 1e-14, "KLiquid", c.T);
    ExpectRel(MuLiquid(c.T), c.Mu, 1e-13, "MuLiquid", c.T);
    ExpectRel(Hfg(c.T), c.Hfg, 1e-14, "Hfg", c.T);
    ExpectRel(VVapour(c.T), c.VV, 1e-12, "VVapour", c.T);
  }
}

TEST(SteamProps, TsatMatchesItsFormula) {
  const struct {
    double P, T;
  } cases[] = {{0.1, 45.816609652154265},
               {1.0, 99.565141223566312},
               {5.0, 151.82368858081316},
               {10.0, 179.89565835164061},
               {40.0, 250.77062140887505}};
  for (const auto& c : cases) EXPECT_NEAR(Tsat(c.P), c.T, 1e-11) << c.P << " bar";
}

// Saturated water and steam, IAPWS-IF97 (liquid transport properties from the IAPWS formulations).
struct TTableRow {
  double T, Psat, Rho, Cp, K, Mu, Hfg, VV;
};
constexpr TTableRow kIF97[] = {
    {100.0, 1.01418, 957.9, 4.217, 0.679e-3, 0.282e-3, 2256.4, 1.6720},
    {120.0, 1.9867, 943.4, 4.244, 0.683e-3, 0.232e-3, 2202.1, 0.89133},
    {150.0, 4.7616, 916.6, 4.311, 0.682e-3, 0.183e-3, 2113.8, 0.39248},
    {180.0, 10.028, 887.3, 4.410, 0.673e-3, 0.150e-3, 2014.2, 0.19384},
    {200.0, 15.549, 864.3, 4.497, 0.665e-3, 0.134e-3, 1939.8, 0.12721},
};

TEST(SteamProps, FitsAgreeWithSteamTables) {
  // What each fit achieves over 100-200 °C: the latent heat and the viscosity are linear/power fits
  // that drift to about 5 % at 200 °C; the rest stay within a fraction of a percent.
  for (const auto& r : kIF97) {
    ExpectRel(Psat(r.T), r.Psat, 0.003, "Psat", r.T);
    ExpectRel(RhoLiquid(r.T), r.Rho, 0.003, "RhoLiquid", r.T);
    ExpectRel(CpLiquid(r.T), r.Cp, 0.005, "CpLiquid", r.T);
    ExpectRel(KLiquid(r.T), r.K, 0.01, "KLiquid", r.T);
    ExpectRel(MuLiquid(r.T), r.Mu, 0.05, "MuLiquid", r.T);
    ExpectRel(Hfg(r.T), r.Hfg, 0.05, "Hfg", r.T);
    ExpectRel(VVapour(r.T), r.VV, 0.005, "VVapour", r.T);
  }
}

TEST(SteamProps, SaturationTemperatureAgreesWithSteamTables) {
  const struct {
    double P, T;
  } cases[] = {{1.01325, 100.0}, {2.0, 120.21}, {5.0, 151.83}, {10.0, 179.88}, {15.0, 198.29}};
  for (const auto& c : cases) EXPECT_NEAR(Tsat(c.P), c.T, 0.1) << c.P << " bar";
}

TEST(SteamProps, KnownPoints) {
  EXPECT_NEAR(Psat(100.0), 1.0155, 0.0005);
  EXPECT_NEAR(Tsat(5.0), 151.8, 0.05);
}

TEST(SteamProps, TsatInvertsPsat) {
  for (double T : {-40.0, 0.0, 0.5, 20.0, 100.0, 151.8, 200.0, 300.0, 370.0}) {
    EXPECT_NEAR(Tsat(Psat(T)), T, 1e-9 * (1.0 + std::fabs(T))) << T;
  }
}

TEST(SteamProps, OutOfDomainThrowsMathError) {
  EXPECT_THROW(Tsat(0.0), EMathError);
  EXPECT_THROW(Tsat(-1.0), EMathError);
  EXPECT_THROW(Tsat(std::nan("")), EMathError);
  EXPECT_THROW(VVapour(0.0), EMathError);
  EXPECT_THROW(VVapour(-10.0), EMathError);
  EXPECT_THROW(MuLiquid(-42.970681), EMathError);
  EXPECT_THROW(MuLiquid(-50.0), EMathError);
  EXPECT_THROW(Psat(-225.29), EMathError);
  EXPECT_THROW(Psat(1e308), EMathError);
  // ln P / 16.747 = 1: the inverse has a pole there.
  EXPECT_THROW(Tsat(0.0059 * std::exp(1.0 / 0.059712187257419239264)), EMathError);
}

TEST(SteamProps, VVapourJustAboveZeroIsFinite) {
  // The fit is meaningless near 0 °C but must stay a finite, positive number.
  const double v = VVapour(1e-3);
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_GE(v, 0.0);
}

} // namespace
} // namespace vapra
