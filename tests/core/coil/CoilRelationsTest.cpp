// Effectiveness, air-side coefficient and tube-bank coefficient against hand calculations.
#include "core/coil/Coil.h"
#include "core/math/MathError.h"
#include "core/psychro/Psychro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vapra {
namespace {

struct TEffCase {
  double Ntu;
  double Cr;
  double Expected;
};

TEST(CounterflowEffectiveness, MatchesHandCalculations) {
  const TEffCase cases[] = {
      {1.0, 0.0, 0.6321205588285577}, // 1 − e^−1
      {3.0, 1.0, 0.75},               // balanced flow: Ntu/(Ntu + 1)
      {2.0, 0.5, 0.7746003264394359},
      {0.7, 0.25, 0.47933257458624773},
      {0.0, 0.0, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CounterflowEffectiveness(c.Ntu, c.Cr), c.Expected, 1e-14) << c.Ntu << " " << c.Cr;
}

TEST(CounterflowEffectiveness, NearlyBalancedFlowUsesTheBalancedForm) {
  // Cr·d within 1e-9 of 1 would divide almost 0 by almost 0.
  EXPECT_DOUBLE_EQ(CounterflowEffectiveness(2.0, 1.0 + 1e-12), 2.0 / 3.0);
}

TEST(CounterflowEffectiveness, OverflowFallsBackInsteadOfFailing) {
  // Cr > 1 with a large Ntu overflows the exponential.
  const double Ntu = 1000.0;
  EXPECT_DOUBLE_EQ(CounterflowEffectiveness(Ntu, 2.0), Ntu / (Ntu + 0.5));
}

// A plate-fin construction and air with round numbers.
TAirSideData SampleAirSide(std::uint8_t tp) {
  TAirSideData a;
  a.Rows = 2;
  a.Sx = 0.033;
  a.Sy = 0.0381;
  a.tp = tp;
  a.FaceArea = 1.0;
  a.FinGap = 0.002;
  a.FinHeight = 0.01;
  a.tf = 0.0002;
  a.FinPitch = 0.0022;
  a.CollarDia = 0.0137;
  a.Sigma = 0.5;
  a.HydDia = 0.003;
  return a;
}

TAirStateRec SampleAir(double ma) {
  TAirStateRec air;
  air.mu = 1.8e-5;
  air.cp = 1.006;
  air.k = 2.6e-5;
  air.ma = ma;
  return air;
}

TEST(AirSideCoefficient, StaggeredIsThePlainJFactorValue) {
  EXPECT_NEAR(AirSideCoefficient(SampleAirSide(tpStaggered), SampleAir(2.0)), 0.059987642343693304, 1e-15);
}

TEST(AirSideCoefficient, InLineGetsTheTubeBankRatio) {
  const double staggered = AirSideCoefficient(SampleAirSide(tpStaggered), SampleAir(2.0));
  const double inLine = AirSideCoefficient(SampleAirSide(tpInLine), SampleAir(2.0));
  EXPECT_NEAR(inLine, 0.05936166752962541, 1e-15);
  EXPECT_NEAR(inLine / staggered, 0.05712119172622265 / 0.05772354049535576, 1e-13);
}

TEST(AirSideCoefficient, NoAirFlowIsAMathError) {
  EXPECT_THROW(AirSideCoefficient(SampleAirSide(tpStaggered), SampleAir(0.0)), EMathError);
  TAirSideData noFace = SampleAirSide(tpStaggered);
  noFace.FaceArea = 0;
  EXPECT_THROW(AirSideCoefficient(noFace, SampleAir(2.0)), EMathError);
}

struct TBankCase {
  std::uint8_t tp;
  double ma;
  double Sx;
  double Rows;
  double Expected; // kW/(m²·K)
};

TEST(TubeBankCoefficient, EveryRangeOfTheTable) {
  const TBankCase cases[] = {
      {tpStaggered, 0.5, 0.033, 2, 0.025508226054672543}, // Re_D 761
      {tpInLine, 0.5, 0.033, 2, 0.019388794002297333},    // Re_D 761
      {tpStaggered, 2.0, 0.033, 2, 0.05772354049535576},  // Re_D 3044, ST/SL 1.15
      {tpStaggered, 2.0, 0.015, 3, 0.069948150869594772}, // Re_D 3044, ST/SL 2.54
      {tpInLine, 2.0, 0.033, 3, 0.061289234358632004},    // Re_D 3044
      {tpStaggered, 200.0, 0.033, 4, 1.158513212341832},  // Re_D 304 444
      {tpInLine, 200.0, 0.033, 4, 1.2127189175546402},    // Re_D 304 444
  };
  for (const auto& c : cases) {
    TAirSideData a = SampleAirSide(c.tp);
    a.Sx = c.Sx;
    a.Rows = c.Rows;
    EXPECT_NEAR(TubeBankCoefficient(a, SampleAir(c.ma)), c.Expected, 1e-13 * c.Expected)
        << int(c.tp) << " " << c.ma << " " << c.Sx;
  }
}

TEST(SolveStatusText, NamesEveryCode) {
  EXPECT_EQ(SolveStatusText(0), "None");
  EXPECT_EQ(SolveStatusText(2), "CountOut");
  EXPECT_EQ(SolveStatusText(5), "DataError");
  EXPECT_EQ(SolveStatusText(6), "");
}

} // namespace
} // namespace vapra
