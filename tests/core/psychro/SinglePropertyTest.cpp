// The single-property calls give SetState's value and status for the same inputs: over the reference
// grid of the pair tests, over random pairs across and beyond the range, and for the failure cases.
#include "core/psychro/Psychro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vapra {
namespace {

constexpr double kAtm = 101.325;
using R = TAirStateRec;

// One call: the pair SetState is compared with, the record fields its two inputs are taken from, and the
// field it returns. DewPointFromHumRatio has no dry bulb and is checked apart.
struct TCall {
  const char* Name;
  std::function<double(double P, double a, double b)> Fn;
  TPsyPair Pair;
  double R::*Result;
};

const TCall kCalls[] = {
    {"HumRatioFromWetBulb", HumRatioFromWetBulb, pcDbWb, &R::W},
    {"WetBulbFromRelHum", WetBulbFromRelHum, pcDbRh, &R::WB},
    {"WetBulbFromHumRatio", WetBulbFromHumRatio, pcDbW, &R::WB},
    {"EnthalpyFromHumRatio", EnthalpyFromHumRatio, pcDbW, &R::H},
    {"VolumeFromHumRatio", VolumeFromHumRatio, pcDbW, &R::v},
};

double R::*SecondOf(TPsyPair pair) {
  return pair == pcDbWb ? &R::WB : pair == pcDbRh ? &R::RH : &R::W;
}

// Values agree to 1e-12 (relative for the moisture and volume, absolute in K for temperatures); both NaN
// also agrees.
bool Agree(double expected, double actual) {
  if (std::isnan(expected) || std::isnan(actual)) return std::isnan(expected) && std::isnan(actual);
  return std::fabs(actual - expected) <= 1e-12 * std::fmax(1.0, std::fabs(expected));
}

void ExpectSameAsSetState(const TCall& call, double P, double DB, double second, const std::string& where) {
  TAirStateRec s;
  SetState(s, P, DB, second, call.Pair);
  const std::int32_t status = PsyStatus();
  const double value = call.Fn(P, DB, second);
  EXPECT_EQ(PsyStatus(), status) << call.Name << " " << where;
  if (status == psOk || status == psOutOfRange) {
    EXPECT_PRED2(Agree, s.*call.Result, value) << call.Name << " " << where;
  }
}

TEST(PsychroSingleProperty, AgreesWithSetStateOverTheReferenceGrid) {
  int states = 0;
  for (double P : {50.0, 80.0, kAtm, 130.0})
    for (double DB : {-60.0, -25.0, -5.0, -0.3, 0.005, 0.6, 4.0, 15.0, 30.0, 48.0, 75.0, 99.0, 125.0, 150.0})
      for (double RH : {0.0, 0.03, 0.35, 0.8, 1.0}) {
        TAirStateRec base;
        SetState(base, P, DB, RH, pcDbRh);
        if (PsyStatus() != psOk) continue;
        ++states;
        const std::string where =
            "P " + std::to_string(P) + " DB " + std::to_string(DB) + " RH " + std::to_string(RH);
        for (const TCall& call : kCalls) {
          const double value = call.Fn(P, DB, base.*SecondOf(call.Pair));
          EXPECT_EQ(PsyStatus(), psOk) << call.Name << " " << where;
          EXPECT_PRED2(Agree, base.*call.Result, value) << call.Name << " " << where;
        }
        EXPECT_PRED2(Agree, base.DP, DewPointFromHumRatio(P, base.W)) << where;
        EXPECT_EQ(PsyStatus(), psOk) << where;
      }
  EXPECT_GT(states, 180);
}

// Random inputs across and beyond the range, saturated and supersaturated air included: the status always
// matches, and so does the value of every state that exists.
TEST(PsychroSingleProperty, SameStatusAsSetStateForAnyInputs) {
  unsigned long long seed = 271828;
  const auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  for (const TCall& call : kCalls)
    for (int i = 0; i < 3000; ++i) {
      const double P = 40 + 100 * next(), DB = -80 + 250 * next();
      double second = 0;
      if (call.Pair == pcDbWb) second = DB - 40 * next() * next() + 0.01; // a few above the dry bulb
      if (call.Pair == pcDbRh) second = -0.05 + 1.15 * next();
      if (call.Pair == pcDbW) second = -0.002 + 0.1 * next() * next();
      ExpectSameAsSetState(call, P, DB, second,
                           "P " + std::to_string(P) + " DB " + std::to_string(DB) + " second " +
                               std::to_string(second));
    }
}

TEST(PsychroSingleProperty, FailuresGiveNaNWithSetStatesStatus) {
  struct TBad {
    const char* Name;
    double P, DB, Second;
  } const bad[] = {{"NaN dry bulb", kAtm, NAN, 0.5},
                   {"infinite second", kAtm, 20, INFINITY},
                   {"zero pressure", 0, 20, 0.5},
                   {"wet bulb far above dry bulb", kAtm, 20, 30},
                   {"above boiling", kAtm, 120, 1.0}};
  for (const TBad& b : bad)
    for (const TCall& call : kCalls) ExpectSameAsSetState(call, b.P, b.DB, b.Second, b.Name);
  EXPECT_TRUE(std::isnan(WetBulbFromRelHum(kAtm, NAN, 0.5)));
  EXPECT_EQ(PsyStatus(), psBadInput);
  EXPECT_TRUE(std::isnan(HumRatioFromWetBulb(kAtm, 105, 104))); // the wick would boil
  EXPECT_EQ(PsyStatus(), psNoSolution);
}

TEST(PsychroSingleProperty, DewPointFromHumRatioStatus) {
  EXPECT_DOUBLE_EQ(DewPointFromHumRatio(kAtm, 0), -273.15);
  EXPECT_EQ(PsyStatus(), psOk);
  EXPECT_TRUE(std::isnan(DewPointFromHumRatio(kAtm, -0.001))) << "negative moisture has no dew point";
  EXPECT_EQ(PsyStatus(), psNoSolution);
  EXPECT_TRUE(std::isfinite(DewPointFromHumRatio(140, 0.01)));
  EXPECT_EQ(PsyStatus(), psOutOfRange);
  EXPECT_TRUE(std::isnan(DewPointFromHumRatio(kAtm, NAN)));
  EXPECT_EQ(PsyStatus(), psBadInput);
  EXPECT_TRUE(std::isnan(DewPointFromHumRatio(-1, 0.01)));
  EXPECT_EQ(PsyStatus(), psBadInput);
}

} // namespace
} // namespace vapra
