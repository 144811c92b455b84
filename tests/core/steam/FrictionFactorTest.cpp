// Pipe friction factor: regimes, the three turbulent correlations against their equations solved
// independently, and the degenerate inputs.
#include "core/steam/FrictionFactor.h"
#include "core/math/MathError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vapra {
namespace {

// Colebrook-White and Prandtl-Karman solutions, found with a high-precision root finder.
constexpr double kColebrook1e5 = 0.0185138660774716;    // Re 1e5, e/D 1e-4
constexpr double kColebrookCoil = 0.0261406973051705;   // Re 20000, e/D 1.5e-6/0.0127
constexpr double kColebrookRe1000 = 0.0625891149518909; // Re 1000, smooth wall
constexpr double kSmooth2300 = 0.0472946027308912;
constexpr double kSmooth1e5 = 0.0179925939176934;
constexpr double kSmooth1e7 = 0.00810355237179821;
constexpr double kRough001 = 0.0378506866114551; // e/D 0.01

struct TRegimeCase {
  const char* name;
  double Re, D, e, f0;
  bool force;
  int regime;
  double f;
  double rel;
};

const TRegimeCase kCases[] = {
    {"smooth at transition", 2300, 0.02, 0, 0.015, false, kFrictionSmooth, kSmooth2300, 1e-5},
    {"smooth, f0 = 0 start", 1e5, 0.02, 0, 0, false, kFrictionSmooth, kSmooth1e5, 1e-5},
    {"smooth, high Re", 1e7, 0.02, 0, 0.015, false, kFrictionSmooth, kSmooth1e7, 1e-5},
    {"colebrook", 1e5, 0.01, 1e-6, 0.015, false, kFrictionColebrook, kColebrook1e5, 1e-5},
    {"colebrook, f0 = 0 starts rough", 1e5, 0.01, 1e-6, 0, false, kFrictionColebrook, kColebrook1e5, 1e-5},
    {"coil tube", 20000, 0.0127, 0.0000015, 0.015, false, kFrictionColebrook, kColebrookCoil, 1e-5},
    {"fully rough", 1e6, 0.1, 0.001, 0, false, kFrictionRough, kRough001, 1e-12},
    {"forced colebrook, laminar Re", 1000, 0.02, 0, 0.015, true, kFrictionColebrook, kColebrookRe1000, 1e-5},
    {"forced, Re <= 10 gives f0", 10, 0.02, 0, 0.015, true, kFrictionColebrook, 0.015, 0},
    {"forced, Re <= 10, f0 out of range", 5, 0.02, 0, 3, true, kFrictionColebrook, 0.02, 0},
    {"laminar", 1000, 0.02, 1e-5, 0.015, false, kFrictionLaminar, 0.064, 1e-15},
    {"laminar just below transition", 2299, 0.02, 0, 0.015, false, kFrictionLaminar, 64.0 / 2299, 1e-15},
    {"laminar 64/Re = 1 kept", 64, 0.02, 0, 0.015, false, kFrictionLaminar, 1.0, 0},
    {"laminar 64/Re > 1 replaced", 32, 0.02, 0, 0.015, false, kFrictionLaminar, 0.02, 0},
    {"no flow keeps f0", 0, 0.02, 0, 0.015, false, kFrictionNoFlow, 0.015, 0},
    {"no flow f0 = 1", 0, 0.02, 0, 1, false, kFrictionNoFlow, 1, 0},
    {"no flow f0 > 1", 0, 0.02, 0, 1.5, false, kFrictionNoFlow, 0.02, 0},
    {"negative Re, negative f0", -100, 0.02, 0, -0.1, false, kFrictionNoFlow, 0.02, 0},
};

TEST(FrictionFactor, RegimesAndValues) {
  for (const auto& c : kCases) {
    int regime = 99;
    const double f = FrictionFactor(c.Re, c.D, c.e, c.f0, c.force, regime);
    EXPECT_EQ(regime, c.regime) << c.name;
    EXPECT_NEAR(f, c.f, c.f * c.rel) << c.name;
    EXPECT_EQ(FrictionFactor(c.Re, c.D, c.e, c.f0, c.force), f) << c.name;
  }
}

TEST(FrictionFactor, ColebrookSatisfiesItsEquation) {
  for (double Re : {4000.0, 1e4, 1e5, 1e6, 1e8}) {
    for (double rr : {0.0, 1e-6, 1e-4, 1e-3, 0.02}) {
      const double f = Colebrook(Re, rr, 0.015);
      const double x = 1.0 / std::sqrt(f);
      EXPECT_NEAR(x, -2.0 * std::log10(rr / 3.7 + 2.51 / (Re * std::sqrt(f))), 1e-5) << Re << " " << rr;
    }
  }
}

TEST(FrictionFactor, ColebrookDoesNotDependOnAReasonableStart) {
  for (double f0 : {0.005, 0.015, 0.05, 0.2})
    EXPECT_NEAR(Colebrook(1e5, 1e-4, f0), kColebrook1e5, 1e-7) << f0;
}

TEST(FrictionFactor, SmoothSatisfiesItsEquation) {
  for (double Re : {2300.0, 5e4, 1e6}) {
    const double f = Smooth(Re, 0);
    EXPECT_NEAR(1.0 / std::sqrt(f), 2.0 * std::log10(Re * std::sqrt(f)) - 0.8, 1e-5) << Re;
  }
}

TEST(FrictionFactor, RoughFormula) {
  EXPECT_NEAR(Rough(0.01), kRough001, 1e-15);
  EXPECT_NEAR(Rough(1e-4), 1.0 / ((1.14 + 8.0) * (1.14 + 8.0)), 1e-15);
}

TEST(FrictionFactor, RoughAboveTheBoundaryColebrookBelow) {
  // sqrt(f0)·Re·rr > 200 selects the fully rough wall.
  int regime = 0;
  const double rr = 0.001, f0 = 0.04; // sqrt(f0) = 0.2: boundary at Re = 1e6
  FrictionFactor(1.01e6, 1.0, rr, f0, false, regime);
  EXPECT_EQ(regime, kFrictionRough);
  FrictionFactor(0.99e6, 1.0, rr, f0, false, regime);
  EXPECT_EQ(regime, kFrictionColebrook);
}

TEST(FrictionFactor, ImpossibleInputsThrowMathError) {
  int regime = 0;
  EXPECT_THROW(FrictionFactor(1e5, 0.0, 1e-5, 0.015, false, regime), EMathError);   // D = 0
  EXPECT_THROW(FrictionFactor(1e5, 0.02, -1e-5, 0, false, regime), EMathError);     // Rough of e < 0
  EXPECT_THROW(FrictionFactor(1e5, 0.02, 1e-5, -0.015, false, regime), EMathError); // f0 < 0
  EXPECT_THROW(FrictionFactor(1e5, 0.02, 0, 0, true, regime), EMathError);          // Colebrook from f0 = 0
  EXPECT_THROW(Rough(0.0), EMathError);
  EXPECT_THROW(Smooth(1e5, -1.0), EMathError);
}

} // namespace
} // namespace vapra
