#include "core/psychro/Psychro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace vapra {
// Failure messages name a pair by its number.
std::ostream& operator<<(std::ostream& os, TPsyPair pair) {
  return os << PsyPairCode(pair);
}

namespace {

constexpr double kAtm = 101.325;

using R = TAirStateRec;
struct TField {
  const char* Name;
  double R::*Member;
};
const TField kFields[] = {{"P", &R::P},   {"DB", &R::DB}, {"WB", &R::WB}, {"H", &R::H},   {"W", &R::W},
                          {"RH", &R::RH}, {"DP", &R::DP}, {"Pv", &R::Pv}, {"Ps", &R::Ps}, {"rho", &R::rho},
                          {"cp", &R::cp}, {"v", &R::v},   {"k", &R::k},   {"mu", &R::mu}};

struct TPairFields {
  TPsyPair Code;
  double R::*First;
  double R::*Second;
};
const TPairFields kPairFields[] = {
    {pcDbWb, &R::DB, &R::WB},   {pcDbH, &R::DB, &R::H},     {pcDbW, &R::DB, &R::W},
    {pcDbRh, &R::DB, &R::RH},   {pcDbDp, &R::DB, &R::DP},   {pcDbPv, &R::DB, &R::Pv},
    {pcDbRho, &R::DB, &R::rho}, {pcWbH, &R::WB, &R::H},     {pcWbW, &R::WB, &R::W},
    {pcWbRh, &R::WB, &R::RH},   {pcWbDp, &R::WB, &R::DP},   {pcWbPv, &R::WB, &R::Pv},
    {pcWbPs, &R::WB, &R::Ps},   {pcWbRho, &R::WB, &R::rho}, {pcHW, &R::H, &R::W},
    {pcHRh, &R::H, &R::RH},     {pcHDp, &R::H, &R::DP},     {pcHPv, &R::H, &R::Pv},
    {pcHPs, &R::H, &R::Ps},     {pcWRh, &R::W, &R::RH},     {pcWPs, &R::W, &R::Ps},
    {pcRhDp, &R::RH, &R::DP},   {pcRhPv, &R::RH, &R::Pv},   {pcRhPs, &R::RH, &R::Ps},
    {pcDpPs, &R::DP, &R::Ps},   {pcPvPs, &R::Pv, &R::Ps}};

bool IsTemperature(double R::*m) {
  return m == &R::DB || m == &R::WB || m == &R::DP;
}

TAirStateRec State(double P, double a, double b, TPsyPair pair) {
  TAirStateRec s;
  SetState(s, P, a, b, pair);
  return s;
}

TEST(PsychroRecord, LayoutIsFifteenPackedDoublesInOrder) {
  EXPECT_EQ(sizeof(TAirStateRec), 120u);
  const double R::*order[] = {&R::P,  &R::DB,  &R::WB, &R::H, &R::W, &R::RH, &R::DP, &R::Pv,
                              &R::Ps, &R::rho, &R::cp, &R::v, &R::k, &R::mu, &R::ma};
  TAirStateRec s;
  const char* base = reinterpret_cast<const char*>(&s);
  for (std::size_t i = 0; i < std::size(order); ++i)
    EXPECT_EQ(reinterpret_cast<const char*>(&(s.*order[i])) - base, static_cast<std::ptrdiff_t>(8 * i)) << i;
}

TEST(PsychroRecord, PairCodeListMatchesTable) {
  ASSERT_EQ(std::size(kPsyPairCodes), std::size(kPairFields));
  for (std::size_t i = 0; i < std::size(kPairFields); ++i) {
    EXPECT_EQ(kPsyPairCodes[i], kPairFields[i].Code);
    EXPECT_TRUE(IsPsyPairCode(PsyPairCode(kPairFields[i].Code)));
  }
  for (std::int32_t code : {-1, 6, 20, 21, 24, 27, 33, 1000}) EXPECT_FALSE(IsPsyPairCode(code)) << code;
}

// ASHRAE Handbook - Fundamentals 2017, ch. 1, Table 3 (saturation pressure of water, kPa). The
// Hyland-Wexler equations reproduce the table (which rests on IAPWS-95) to within 0.04 %.
TEST(PsychroSaturation, MatchesAshraeTable) {
  struct {
    double T, Ps;
  } const table[] = {{-40, 0.01285}, {-20, 0.10326}, {-10, 0.25990}, {-1, 0.56272}, {0.01, 0.61165},
                     {10, 1.2282},   {20, 2.3392},   {25, 3.1699},   {30, 4.2470},  {40, 7.3849},
                     {60, 19.946},   {80, 47.414},   {100, 101.42}};
  for (const auto& row : table) EXPECT_NEAR(SaturationPressure(row.T), row.Ps, 4e-4 * row.Ps) << row.T;
}

TEST(PsychroSaturation, IceBelowTriplePointWaterAbove) {
  // At 0 °C the ice and liquid curves differ (0.61115 and 0.61121 kPa); ice applies below 0.01 °C.
  EXPECT_NEAR(SaturationPressure(0.0), 0.61115, 2e-5);
  EXPECT_NEAR(SaturationPressure(0.01), 0.611657, 2e-6);
  // Continuous across the switch to a few parts in 1e9.
  EXPECT_NEAR(SaturationPressure(0.01 - 1e-12), SaturationPressure(0.01), 1e-8);
}

// Table 2 humidity ratios at saturation include the enhancement factor of real moist air; the
// ideal-mixture relation used here lies 0.4-0.55 % below them.
TEST(PsychroSaturation, SaturationHumidityRatioNearAshraeTable) {
  struct {
    double T, Ws;
  } const table[] = {{-20, 0.000637}, {0, 0.003789}, {20, 0.014758}, {40, 0.049141}};
  for (const auto& row : table) {
    const TAirStateRec s = State(kAtm, row.T, 1.0, pcDbRh);
    EXPECT_EQ(PsyStatus(), psOk);
    EXPECT_LT(s.W, row.Ws) << row.T;
    EXPECT_NEAR(s.W, row.Ws, 0.007 * row.Ws) << row.T;
  }
}

// ASHRAE 2017 ch. 1, example 2: 40 °C dry bulb, 20 °C wet bulb, 101.325 kPa. The handbook solves it
// with the tabulated Ws* (0.014758, see above) and finds W = 0.00646, h = 56.7 kJ/kg, v = 0.8966 m³/kg,
// dew point 7.3 °C; with the ideal-mixture Ws* the humidity ratio is about 1 % lower.
TEST(PsychroWorkedExample, AshraeDryBulbWetBulb) {
  const TAirStateRec s = State(kAtm, 40, 20, pcDbWb);
  EXPECT_EQ(PsyStatus(), psOk);
  EXPECT_NEAR(s.W, 0.00646, 0.0001);
  EXPECT_NEAR(s.H, 56.7, 0.3);
  EXPECT_NEAR(s.v, 0.8966, 0.0005);
  EXPECT_NEAR(s.DP, 7.3, 0.2);
}

TEST(PsychroWorkedExample, HandCalculation) {
  // 40/20 °C at 101.325 kPa by hand from the equations:
  const double ps20 = SaturationPressure(20), ps40 = SaturationPressure(40);
  const double wss = 0.621945 * ps20 / (kAtm - ps20);
  const double W = ((2501 - 2.326 * 20) * wss - 1.006 * 20) / (2501 + 1.86 * 40 - 4.186 * 20);
  const double pv = kAtm * W / (0.621945 + W);
  const TAirStateRec s = State(kAtm, 40, 20, pcDbWb);
  EXPECT_NEAR(s.W, W, 1e-15);
  EXPECT_NEAR(s.H, 1.006 * 40 + W * (2501 + 1.86 * 40), 1e-12);
  EXPECT_NEAR(s.Pv, pv, 1e-12);
  EXPECT_NEAR(s.RH, pv / ps40, 1e-12);
  EXPECT_NEAR(s.v, 0.287042 * 313.15 * (1 + 1.607858 * W) / kAtm, 1e-14);
  EXPECT_DOUBLE_EQ(s.rho, 1 / s.v);
  EXPECT_DOUBLE_EQ(s.cp, 1.006 + 1.86 * W);
  EXPECT_NEAR(SaturationPressure(s.DP), pv, 1e-12);
  // Below freezing the ice form of the wet-bulb equation applies.
  const TAirStateRec c = State(kAtm, -5, -7, pcDbWb);
  const double psi = SaturationPressure(-7);
  const double wsi = 0.621945 * psi / (kAtm - psi);
  EXPECT_NEAR(c.W, ((2830 + 0.24 * 7) * wsi - 1.006 * 2) / (2830 - 1.86 * 5 + 2.1 * 7), 1e-15);
  EXPECT_LT(c.DP, -7);
  EXPECT_NEAR(SaturationPressure(c.DP), c.Pv, 1e-13);
}

TEST(PsychroTransport, DryAirReferenceValues) {
  struct {
    double T, Mu, K; // Pa·s, W/(m·K)
  } const table[] = {{-40, 1.51e-5, 0.0209}, {20, 1.81e-5, 0.0257}, {100, 2.18e-5, 0.0314}};
  for (const auto& row : table) {
    const TAirStateRec s = State(kAtm, row.T, 0.0, pcDbW);
    EXPECT_EQ(PsyStatus(), psOk);
    EXPECT_NEAR(s.mu, row.Mu, 0.01 * row.Mu) << row.T;
    EXPECT_NEAR(s.k * 1000, row.K, 0.01 * row.K) << row.T; // stored in kW/(m·K)
  }
}

TEST(PsychroTransport, VapourLowersViscosityOfWarmAir) {
  const TAirStateRec dry = State(kAtm, 40, 0, pcDbW), wet = State(kAtm, 40, 1, pcDbRh);
  EXPECT_LT(wet.mu, dry.mu);
  EXPECT_LT(wet.k, dry.k);
  EXPECT_GT(wet.mu, 0.9 * dry.mu);
}

TEST(PsychroAtmosphere, StandardAtmosphereAndInverse) {
  EXPECT_DOUBLE_EQ(AtmPressure(0), kAtm);
  EXPECT_EQ(PsyStatus(), psOk);
  EXPECT_NEAR(Altitude(kAtm), 0, 1e-9);
  EXPECT_NEAR(AtmPressure(1000), 89.875, 0.001); // ASHRAE 2017 ch. 1 Table 1
  EXPECT_NEAR(AtmPressure(1500), 84.556, 0.001);
  EXPECT_NEAR(AtmPressure(-500), 107.478, 0.001);
  for (double z : {-1401.35, -300.0, 0.0, 250.0, 1609.0, 3063.8, 8000.0}) {
    EXPECT_NEAR(Altitude(AtmPressure(z)), z, 1e-8) << z;
    EXPECT_EQ(PsyStatus(), psOk);
  }
  for (double p : {70.0, 95.0, 120.0}) EXPECT_NEAR(AtmPressure(Altitude(p)), p, 1e-12 * p);
}

TEST(PsychroAtmosphere, InvalidArgumentsSetStatus) {
  EXPECT_TRUE(std::isnan(Altitude(0)));
  EXPECT_NE(PsyStatus(), psOk);
  EXPECT_TRUE(std::isnan(Altitude(-5)));
  EXPECT_NE(PsyStatus(), psOk);
  EXPECT_TRUE(std::isnan(AtmPressure(50000))); // above the top of the standard atmosphere
  EXPECT_NE(PsyStatus(), psOk);
  EXPECT_TRUE(std::isnan(AtmPressure(NAN)));
  EXPECT_NE(PsyStatus(), psOk);
  Altitude(100);
  EXPECT_EQ(PsyStatus(), psOk);
}

// ---- Every pair: solved state reproduces its inputs, and round trips reproduce every field ----

struct TGridState {
  double P, DB, RH;
};

std::vector<TGridState> Grid() {
  std::vector<TGridState> grid;
  for (double P : {50.0, 80.0, kAtm, 130.0})
    for (double DB : {-60.0, -25.0, -5.0, -0.3, 0.005, 0.6, 4.0, 15.0, 30.0, 48.0, 75.0, 99.0, 125.0, 150.0})
      for (double RH : {0.03, 0.35, 0.8, 1.0}) grid.push_back({P, DB, RH});
  return grid;
}

bool Near(double expected, double actual, double rel, double abs) {
  return std::fabs(actual - expected) <= rel * std::fabs(expected) + abs;
}

TEST(PsychroPairs, EveryPairRoundTripsOverGrid) {
  int states = 0;
  for (const TGridState& g : Grid()) {
    TAirStateRec base;
    base.ma = 2.5;
    SetState(base, g.P, g.DB, g.RH, pcDbRh);
    if (PsyStatus() != psOk) continue; // saturated air cannot exist above the boiling point at P
    ++states;
    for (const TPairFields& pair : kPairFields) {
      TAirStateRec out;
      AirState(out, base, pair.Code);
      const std::string where = "pair " + std::to_string(PsyPairCode(pair.Code)) + " P " +
                                std::to_string(g.P) + " DB " + std::to_string(g.DB) + " RH " +
                                std::to_string(g.RH);
      ASSERT_EQ(PsyStatus(), psOk) << where;
      EXPECT_EQ(out.ma, 2.5) << where;
      for (const TField& f : kFields) {
        // Temperatures to 1e-6 relative or 1e-6 K; other fields to 1e-6 relative (tiny absolute floor for
        // the moisture fields of very dry air).
        const double abs = IsTemperature(f.Member) ? 1e-6 : 1e-12;
        EXPECT_PRED4(Near, base.*f.Member, out.*f.Member, 1e-6, abs) << where << " field " << f.Name;
      }
      // The solved state satisfies its two given values.
      for (double R::*m : {pair.First, pair.Second}) {
        const double abs = IsTemperature(m) ? 1e-6 : 1e-15;
        EXPECT_PRED4(Near, base.*m, out.*m, 1e-9, abs) << where;
      }
    }
  }
  EXPECT_GT(states, 150);
}

// Round trips through every pair from states at random places, including dew points across 0 °C.
TEST(PsychroPairs, RoundTripsFromDryBulbWetBulbStates) {
  for (double P : {62.0, kAtm, 118.0})
    for (double DB = -58.0; DB <= 148.0; DB += 7.3)
      for (double depression : {0.0, 0.7, 3.1, 11.0, 26.0}) {
        TAirStateRec base;
        SetState(base, P, DB, DB - depression, pcDbWb);
        if (PsyStatus() != psOk) continue;
        // Skip wet bulbs in the two-valued band just below 0.01 °C: the inverse takes the water root there.
        TAirStateRec check;
        AirState(check, base, pcDbW);
        if (std::fabs(check.WB - base.WB) > 1e-6) {
          EXPECT_LT(base.WB, 0.01);
          EXPECT_GE(check.WB, 0.01);
          continue;
        }
        for (TPsyPair code : kPsyPairCodes) {
          TAirStateRec out;
          AirState(out, base, code);
          ASSERT_EQ(PsyStatus(), psOk) << code << " " << DB;
          for (const TField& f : kFields)
            EXPECT_PRED4(Near, base.*f.Member, out.*f.Member, 1e-6, IsTemperature(f.Member) ? 1e-6 : 1e-12)
                << "pair " << code << " DB " << DB << " dep " << depression << " " << f.Name;
        }
      }
}

// Arbitrary pairs of values across and beyond the range: whenever a call reports success, the record
// is complete and reproduces both given values; otherwise the status says why.
TEST(PsychroPairs, AnySuccessfulStateSatisfiesItsInputs) {
  struct TSpan {
    double Lo, Hi;
  };
  const auto span = [](double R::*m) -> TSpan {
    if (IsTemperature(m)) return {-80, 170};
    if (m == &R::H) return {-100, 1500};
    if (m == &R::W) return {-0.005, 1.5};
    if (m == &R::RH) return {-0.05, 1.1};
    if (m == &R::rho) return {0.4, 2.0};
    return {-0.5, 140}; // Pv, Ps
  };
  unsigned long long seed = 12345;
  const auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  int solved = 0;
  for (const TPairFields& pair : kPairFields)
    for (int i = 0; i < 400; ++i) {
      const TSpan sa = span(pair.First), sb = span(pair.Second);
      const double P = 45 + 90 * next();
      const double a = sa.Lo + (sa.Hi - sa.Lo) * next(), b = sb.Lo + (sb.Hi - sb.Lo) * next();
      const TAirStateRec s = State(P, a, b, pair.Code);
      const std::int32_t status = PsyStatus();
      const std::string where = "pair " + std::to_string(PsyPairCode(pair.Code)) + " P " + std::to_string(P) +
                                " a " + std::to_string(a) + " b " + std::to_string(b);
      EXPECT_TRUE(status == psOk || status == psOutOfRange || status == psNoSolution)
          << where << " " << status;
      if (status != psOk) continue;
      ++solved;
      for (const TField& f : kFields) ASSERT_TRUE(std::isfinite(s.*f.Member)) << where << " " << f.Name;
      EXPECT_PRED4(Near, a, s.*pair.First, 1e-9, IsTemperature(pair.First) ? 1e-6 : 1e-15) << where;
      EXPECT_PRED4(Near, b, s.*pair.Second, 1e-9, IsTemperature(pair.Second) ? 1e-6 : 1e-15) << where;
      EXPECT_GE(s.W, -1e-12) << where;
      EXPECT_LE(s.RH, 1 + 1e-9) << where;
      EXPECT_LE(s.WB, s.DB + 1e-6) << where;
      EXPECT_LE(s.DP, s.WB + 1e-6) << where;
    }
  EXPECT_GT(solved, 1500);
}

TEST(PsychroPairs, DryAirAllowedAndDewPointAtAbsoluteZero) {
  const TAirStateRec s = State(kAtm, 25, 0, pcDbW);
  EXPECT_EQ(PsyStatus(), psOk);
  EXPECT_EQ(s.RH, 0);
  EXPECT_EQ(s.Pv, 0);
  EXPECT_DOUBLE_EQ(s.DP, -273.15);
  EXPECT_LT(s.WB, 25);
  for (TPsyPair code : {pcDbWb, pcDbH, pcDbRh, pcDbPv, pcDbRho, pcWbW, pcWbRh, pcWbPv, pcHW, pcHRh, pcHPv}) {
    TAirStateRec out;
    AirState(out, s, code);
    EXPECT_EQ(PsyStatus(), psOk) << code;
    EXPECT_NEAR(out.DB, 25, 1e-6) << code;
    EXPECT_NEAR(out.W, 0, 1e-12) << code;
  }
}

TEST(PsychroPairs, InPlaceAirStateKeepsMassFlow) {
  TAirStateRec s = State(kAtm, 20, 0.5, pcDbRh);
  s.ma = 3.0;
  const double W = s.W;
  s.DB = 45;
  AirState(s, s, pcDbW);
  EXPECT_EQ(PsyStatus(), psOk);
  EXPECT_EQ(s.DB, 45);
  EXPECT_EQ(s.W, W);
  EXPECT_EQ(s.ma, 3.0);
  EXPECT_LT(s.RH, 0.5);
}

TEST(PsychroWetBulb, NearFreezingPrefersTheWaterRoot) {
  // A humidity ratio in the two-valued band: it balances a water wick above 0.01 °C and an ice wick
  // below it. The water root is the one reported.
  const TAirStateRec ice = State(kAtm, 5, -0.1, pcDbWb);
  ASSERT_EQ(PsyStatus(), psOk);
  TAirStateRec back;
  AirState(back, ice, pcDbW);
  EXPECT_GE(back.WB, 0.01);
  EXPECT_LT(back.WB, 0.5);
  const TAirStateRec water = State(kAtm, 5, back.WB, pcDbWb);
  EXPECT_NEAR(water.W, ice.W, 1e-12);
  // Well below freezing only the ice root exists.
  const TAirStateRec cold = State(kAtm, -10, 0.5, pcDbRh);
  EXPECT_LT(cold.WB, -10);
  EXPECT_NEAR(State(kAtm, -10, cold.WB, pcDbWb).W, cold.W, 1e-13);
}

TEST(PsychroWetBulb, FunctionMatchesState) {
  for (double DB : {-30.0, 0.0, 12.0, 25.0, 60.0, 140.0})
    for (double RH : {0.01, 0.2, 0.5}) {
      const TAirStateRec s = State(kAtm, DB, RH, pcDbRh);
      if (PsyStatus() != psOk) continue; // more vapour than the barometer allows
      for (const TPairFields& pair : kPairFields) {
        if (pair.First != &R::DB) continue;
        EXPECT_NEAR(WetBulb(kAtm, DB, s.*pair.Second, pair.Code), s.WB, 1e-8) << pair.Code << " " << DB;
        EXPECT_EQ(PsyStatus(), psOk);
      }
    }
  // The lowest admissible wet bulb of a typed entry (1 % RH) lies below the dry bulb.
  EXPECT_LT(WetBulb(kAtm, 25, 0.01, pcDbRh), 10);
  EXPECT_TRUE(std::isnan(WetBulb(kAtm, 25, 10, pcWbH)));
  EXPECT_EQ(PsyStatus(), psBadPair);
  EXPECT_TRUE(std::isnan(WetBulb(kAtm, 25, 1.5, PsyPairOfCode(6))));
  EXPECT_EQ(PsyStatus(), psBadPair);
  WetBulb(kAtm, 25, 1.2, pcDbRh);
  EXPECT_EQ(PsyStatus(), psNoSolution);
  EXPECT_TRUE(std::isnan(WetBulb(kAtm, NAN, 0.5, pcDbRh)));
  EXPECT_EQ(PsyStatus(), psBadInput);
}

// ---- Failures ----

struct TBadCase {
  const char* Name;
  double P, A, B;
  TPsyPair Pair;
  std::int32_t Status;
};

const TBadCase kBadCases[] = {
    {"dry bulb above range", kAtm, 160, 0.01, pcDbW, psOutOfRange},
    {"dry bulb below range", kAtm, -70, 0.0, pcDbW, psOutOfRange},
    {"pressure below range", 40, 20, 0.5, pcDbRh, psOutOfRange},
    {"pressure above range", 140, 20, 0.5, pcDbRh, psOutOfRange},
    {"RH above 1", kAtm, 20, 1.2, pcDbRh, psNoSolution},
    {"negative RH", kAtm, 20, -0.1, pcDbRh, psNoSolution},
    {"negative W", kAtm, 20, -0.001, pcDbW, psNoSolution},
    {"dew point above dry bulb", kAtm, 20, 25, pcDbDp, psNoSolution},
    {"wet bulb above dry bulb", kAtm, 20, 22, pcDbWb, psNoSolution},
    {"vapour pressure at barometer", kAtm, 20, kAtm, pcDbPv, psNoSolution},
    {"wet bulb above boiling", kAtm, 105, 0.01, pcWbW, psNoSolution},
    {"saturated above boiling", kAtm, 120, 1.0, pcDbRh, psNoSolution},
    {"zero RH fixes no dry bulb", kAtm, 0.0, 1.0, pcRhPv, psNoSolution},
    {"negative saturation pressure", kAtm, 0.5, -1.0, pcRhPs, psNoSolution},
    {"enthalpy too low for RH", kAtm, -500, 0.5, pcHRh, psNoSolution},
    {"unknown pair 6", kAtm, 20, 0.5, PsyPairOfCode(6), psBadPair},
    {"unknown pair 33", kAtm, 20, 0.5, PsyPairOfCode(33), psBadPair},
    {"NaN value", kAtm, NAN, 0.5, pcDbRh, psBadInput},
    {"infinite value", kAtm, 20, INFINITY, pcDbRh, psBadInput},
    {"zero pressure", 0, 20, 0.5, pcDbRh, psBadInput},
};

TEST(PsychroFailures, StatusAndWellDefinedRecord) {
  for (const TBadCase& c : kBadCases) {
    State(kAtm, 20, 0.5, pcDbRh);
    ASSERT_EQ(PsyStatus(), psOk);
    TAirStateRec s;
    s.ma = 1.25;
    SetState(s, c.P, c.A, c.B, c.Pair);
    EXPECT_EQ(PsyStatus(), c.Status) << c.Name;
    EXPECT_EQ(s.ma, 1.25) << c.Name;
    if (c.Status == psOutOfRange) { // still a complete state
      for (const TField& f : kFields) EXPECT_TRUE(std::isfinite(s.*f.Member)) << c.Name << " " << f.Name;
    }
  }
}

TEST(PsychroFailures, NothingIsClampedSilently) {
  const TAirStateRec neg = State(kAtm, 20, -0.001, pcDbW);
  EXPECT_EQ(PsyStatus(), psNoSolution);
  EXPECT_EQ(neg.W, -0.001);
  EXPECT_LT(neg.RH, 0);
  EXPECT_LT(neg.Pv, 0);
  EXPECT_TRUE(std::isnan(neg.DP)); // no dew point for negative moisture
  EXPECT_TRUE(std::isfinite(neg.WB));
  const TAirStateRec wet = State(kAtm, 20, 1.2, pcDbRh);
  EXPECT_DOUBLE_EQ(wet.RH, 1.2);
  EXPECT_GT(wet.WB, 20);
  EXPECT_GT(wet.DP, 20);
  const TAirStateRec bad = State(kAtm, 20, 0.5, PsyPairOfCode(6));
  EXPECT_EQ(bad.P, kAtm);
  EXPECT_TRUE(std::isnan(bad.DB));
  EXPECT_TRUE(std::isnan(bad.mu));
}

} // namespace
} // namespace vapra
