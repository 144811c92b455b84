// The six sizing operations: convergence, the flow rule, the secant's floor and limits, the exhaustive
// searches with their tie rule, and the status codes.
#include "CoilTestSupport.h"

#include "core/math/MathError.h"
#include "core/psychro/Psychro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vapra {
namespace {

using test::SteamCoilFixture;

// What the trial solutions saw: the face area and the air mass flow of each solution. Every pass of a
// solution evaluates the air side with the same face and flow; a trial differs from the one before it
// (two equal trials in a row end an area search), so a repeat is the same solution's next pass.
struct TTrialLog {
  std::vector<double> FaceAreas;
  std::vector<double> MassFlows;
};
TTrialLog Log;

double LoggingAirSide(const TAirSideData& a, const TAirStateRec& air) {
  const bool nextPass =
      !Log.FaceAreas.empty() && Log.FaceAreas.back() == a.FaceArea && Log.MassFlows.back() == air.ma;
  if (!nextPass) {
    Log.FaceAreas.push_back(a.FaceArea);
    Log.MassFlows.push_back(air.ma);
  }
  return AirSideCoefficient(a, air);
}

double ThrowingAirSide(const TAirSideData&, const TAirStateRec&) {
  throw EMathError("test");
}

double ConstantEff(double, double) {
  return 0.2;
}

int FlipFlopCalls = 0;
double FlipFlopEff(double Ntu, double Cr) {
  return CounterflowEffectiveness(Ntu, Cr) * (++FlipFlopCalls % 2 == 0 ? 1.0 : 0.9);
}

// An effectiveness with a cusp at the face area 0.25 m²: a residual like sign(x)·|x|^0.35, on which the
// relaxed secant keeps oscillating round the root.
double CuspEff(double, double) {
  const double d = Log.FaceAreas.back() - 0.25;
  return std::clamp(0.3 + 0.5 * std::copysign(std::pow(std::fabs(d), 0.35), d), 0.0, 1.0);
}

class SizingTest : public SteamCoilFixture {
protected:
  void SetUp() override {
    SteamCoilFixture::SetUp();
    Log = {};
    Coil().AirSideFunc = LoggingAirSide;
  }
  double TubeStep() { return 2.0 * Coil().Construction.GetTubePitch(); }
};

TEST_F(SizingTest, SizeForDutyFromTheDutyPerFlow) {
  TSteamCoil& c = Coil();
  ASSERT_EQ(c.SizeForDuty(0, 50.0), ssNone);
  EXPECT_EQ(c.SolveStatus, ssNone);
  EXPECT_NEAR(c.Qt, 50.0, 0.0001);
  // The first trial's face holds 50 kW / 34.9 kW per m³/s at the design face velocity.
  ASSERT_GE(Log.FaceAreas.size(), 3u);
  EXPECT_NEAR(Log.FaceAreas[0], 50.0 / 34.9 / 3.0, 1e-12);
  EXPECT_NEAR(Log.FaceAreas[1], 0.98 * Log.FaceAreas[0], 1e-12);
  // Every trial keeps the face velocity at DesignVf.
  for (std::size_t i = 0; i < Log.FaceAreas.size(); ++i)
    EXPECT_NEAR(Log.MassFlows[i], 3.0 * Log.FaceAreas[i] * On().rho, 1e-12) << i;
  EXPECT_NEAR(c.FaceVelocity, 3.0, 1e-12);
  // Height in whole double tube pitches, length for the area.
  const double steps = c.GetHeight() / TubeStep();
  EXPECT_NEAR(steps, std::round(steps), 1e-9);
  EXPECT_NEAR(c.GetHeight() * c.GetLength(), Log.FaceAreas.back(), 1e-12);
  EXPECT_NEAR(c.DutyPerFlow, std::clamp(c.Qt / c.VolumeFlow, 10.0, 40.0), 1e-12);
  EXPECT_NE(c.DutyPerFlow, 34.9);
}

TEST_F(SizingTest, SizeForDutyWithAGivenFlowKeepsIt) {
  TSteamCoil& c = Coil();
  ASSERT_EQ(c.SizeForDuty(2.0, 60.0), ssNone);
  EXPECT_NEAR(c.Qt, 60.0, 0.0001);
  EXPECT_NEAR(c.VolumeFlow, 2.0, 1e-12);
  for (double m : Log.MassFlows) EXPECT_NEAR(m, 2.0 * On().rho, 1e-12);
  EXPECT_NEAR(Log.FaceAreas[0], 2.0 / 3.0, 1e-12);
}

TEST_F(SizingTest, SecantStepBelowTheSmallestAreaUsesTheFloor) {
  // With 1 m³/s over the whole face a 5 kW duty needs far less area than the first two trials: the
  // first secant step lands below zero and is raised to 0.00254 m², which gives the smallest face
  // (two tube pitches by the shortest length). It does not fail on the square root of a negative area.
  // The search ends held at that floor, far above the duty: no face gives it, which is the outcome.
  TSteamCoil& c = Coil();
  EXPECT_EQ(c.SizeForDuty(1.0, 5.0), ssDataError);
  EXPECT_EQ(c.SolveMessage, "sizing: no face within the size limits gives this duty");
  const double smallest = TubeStep() * c.MinLength;
  EXPECT_NEAR(c.GetFaceArea(), smallest, 1e-12);
  EXPECT_NE(std::find_if(Log.FaceAreas.begin(), Log.FaceAreas.end(),
                         [&](double a) { return std::fabs(a - smallest) < 1e-12; }),
            Log.FaceAreas.end());
  EXPECT_GT(c.Qt, 5.0) << "even the smallest face gives more";
}

TEST_F(SizingTest, FlatResidualIsADataError) {
  Coil().EffFunc = ConstantEff; // the same duty whatever the face
  const double dutyPerFlow = Coil().DutyPerFlow;
  EXPECT_EQ(Coil().SizeForDuty(1.0, 50.0), ssDataError);
  EXPECT_EQ(Coil().SolveStatus, ssDataError);
  EXPECT_EQ(Coil().SolveMessage, "sizing: the duty does not change with the face area");
  EXPECT_EQ(Log.FaceAreas.size(), 2u);
  EXPECT_EQ(Coil().DutyPerFlow, dutyPerFlow);
}

TEST_F(SizingTest, FailedTrialSolutionIsADataError) {
  Coil().EffFunc = FlipFlopEff;
  EXPECT_EQ(Coil().SizeForDuty(0, 50.0), ssDataError);
  EXPECT_EQ(Coil().SolveMessage, "sizing: a trial solution did not converge");
  EXPECT_EQ(Coil().SizeLength(0, 50.0), ssDataError);
}

TEST_F(SizingTest, MoreThanFiftySecantStepsCountOut) {
  Coil().EffFunc = CuspEff;
  const double dutyPerFlow = Coil().DutyPerFlow;
  // The root sits on the cusp: Qd = 0.3 · Qmax at 1 m³/s.
  const double Qmax = (150.0 - 25.0) * 1.0 * On().rho * On().cp;
  EXPECT_EQ(Coil().SizeForDuty(1.0, 0.3 * Qmax), ssCountOut);
  EXPECT_EQ(Coil().SolveStatus, ssCountOut);
  EXPECT_EQ(Coil().SolveMessage, "sizing: no face area found within the step limit");
  EXPECT_EQ(Log.FaceAreas.size(), 2u + 51u) << "two starting trials and 51 steps";
  EXPECT_EQ(Coil().DutyPerFlow, dutyPerFlow) << "learnt only from a successful search";
}

TEST_F(SizingTest, ErrorsDuringAnAreaSearchGiveDataError) {
  Coil().AirSideFunc = ThrowingAirSide;
  EXPECT_EQ(Coil().SizeForDuty(0, 50.0), ssDataError);
  EXPECT_EQ(Coil().SizeLength(0, 50.0), ssDataError);
  EXPECT_EQ(Coil().SizeHeight(0, 50.0), ssDataError);
  EXPECT_EQ(Coil().SolveStatus, ssDataError);
  // The reason of the failure is kept for the status bar, the diagnostics and vapra-cli.
  EXPECT_NE(Coil().SolveMessage.find("sizing: "), std::string::npos);
  EXPECT_GT(Coil().SolveMessage.size(), std::string("sizing: ").size());
  // The exhaustive searches do not catch: the error reaches the caller.
  EXPECT_THROW(Coil().SizeRows(0, 50.0), EMathError);
  EXPECT_THROW(Coil().SizeFins(0, 50.0), EMathError);
  EXPECT_THROW(Coil().SizeRowsFins(0, 50.0), EMathError);
}

TEST_F(SizingTest, TooSmallADutyChangesNothing) {
  using TSizing = std::uint8_t (TCoil::*)(double, double);
  const TSizing operations[] = {&TCoil::SizeForDuty,  &TCoil::SizeHeight, &TCoil::SizeLength,
                                &TCoil::SizeRowsFins, &TCoil::SizeRows,   &TCoil::SizeFins};
  TSteamCoil& c = Coil();
  const std::string model = c.GetModelText();
  const double massFlow = c.MassFlow;
  for (TSizing op : operations) {
    c.SolveStatus = ssNone;
    EXPECT_EQ((c.*op)(0, 0.0099), ssDataError);
    EXPECT_EQ(c.SolveStatus, ssDataError);
    EXPECT_EQ(c.SolveMessage, "sizing: the required duty is below 0.01 kW");
    EXPECT_EQ(c.GetModelText(), model);
    EXPECT_EQ(c.MassFlow, massFlow);
    EXPECT_EQ(c.DutyPerFlow, 34.9);
    EXPECT_EQ(c.Qt, 0.0);
  }
  EXPECT_TRUE(Log.FaceAreas.empty()) << "no trial ran";
}

TEST_F(SizingTest, SizeLengthKeepsTheHeight) {
  TSteamCoil& c = Coil();
  const double height = c.GetHeight();
  ASSERT_EQ(c.SizeLength(0, 40.0), ssNone);
  EXPECT_EQ(c.GetHeight(), height);
  EXPECT_NEAR(c.Qt, 40.0, 0.0001);
  EXPECT_NEAR(Log.FaceAreas[0], 40.0 / 34.9 / 3.0, 1e-12);
  EXPECT_NEAR(c.DutyPerFlow, std::clamp(c.Qt / c.VolumeFlow, 10.0, 40.0), 1e-12);
  EXPECT_EQ(c.GetSerpIndex(), SerpOneIndex) << "prepared for sizing";
}

TEST_F(SizingTest, SizeLengthContinuesFromTheLimitedArea) {
  TSteamCoil& c = Coil();
  c.MaxLength = 1.0;
  // Far more duty than a metre of this coil gives: every trial ends at the longest coil.
  c.SizeLength(0, 500.0);
  EXPECT_EQ(c.GetLength(), 1.0);
  EXPECT_NEAR(Log.FaceAreas[0], 1.0 * c.GetHeight(), 1e-12);
  EXPECT_LT(c.Qt, 500.0);
}

TEST_F(SizingTest, ASearchHeldAtAFaceLimitFarFromTheDutyIsNoSizing) {
  // Each search ends at its largest or smallest face; what that face gives is rated on a fresh coil of
  // the same construction, so the failure is judged against the duty it really falls short of or
  // exceeds. The coil is left as the search ended (its last trial).
  using TSizing = std::uint8_t (TCoil::*)(double, double);
  struct TCase {
    const char* Name;
    TSizing Op;
    double Duty;
  };
  const TCase cases[] = {
      {"length, too much duty", &TCoil::SizeLength, 100000.0},
      {"height, too much duty", &TCoil::SizeHeight, 100000.0},
      {"face area, too much duty", &TCoil::SizeForDuty, 100000.0},
      {"face area, too little duty", &TCoil::SizeForDuty, 0.1},
      {"height, too little duty", &TCoil::SizeHeight, 0.1},
      {"rows, too much duty", &TCoil::SizeRows, 1000.0},
      {"rows and fins, too much duty", &TCoil::SizeRowsFins, 1000.0},
  };
  for (const TCase& k : cases) {
    Setup = test::DefaultSetup();
    TSteamCoil& c = Coil();
    EXPECT_EQ((c.*k.Op)(0, k.Duty), ssDataError) << k.Name;
    EXPECT_EQ(c.SolveStatus, ssDataError) << k.Name;
    EXPECT_EQ(c.SolveMessage.rfind("sizing: ", 0), 0u) << k.Name << ": " << c.SolveMessage;
    EXPECT_EQ(c.DutyPerFlow, 34.9) << k.Name << ": a failed search teaches nothing";
    // The face it ends at is one the limits allow (a height search's last whole step may pass them).
    EXPECT_LE(c.GetHeight(), c.MaxHeight + TubeStep()) << k.Name;
    EXPECT_LE(c.GetLength(), c.MaxLength) << k.Name;
    TSteamCoilSetup fresh = test::DefaultSetup();
    fresh.Coil->SetModelRec(c.Construction.GetModelRec());
    fresh.Coil->SetVolumeFlow(c.VolumeFlow);
    ASSERT_EQ(fresh.Coil->Solve(), ssNone) << k.Name;
    EXPECT_GT(std::fabs(fresh.Coil->Qt - k.Duty), 0.01 * k.Duty) << k.Name << ": far from the duty";
  }
}

TEST_F(SizingTest, SizeHeightStepsInWholeTubePitches) {
  for (double duty : {15.0, 40.0, 80.0}) {
    Setup = test::DefaultSetup();
    Coil().AirSideFunc = LoggingAirSide;
    TSteamCoil& c = Coil();
    const double length = c.GetLength();
    ASSERT_EQ(c.SizeHeight(0, duty), ssNone) << duty;
    const double s = TubeStep();
    const double H = c.GetHeight();
    const double Qt = c.Qt;
    EXPECT_NEAR(H / s, std::round(H / s), 1e-9) << duty;
    EXPECT_EQ(c.GetLength(), length);
    EXPECT_NEAR(c.FaceVelocity, 3.0, 1e-12);
    EXPECT_NEAR(c.DutyPerFlow, std::clamp(Qt / c.VolumeFlow, 10.0, 40.0), 1e-12);
    EXPECT_GE(Qt, 0.98 * duty) << duty;
    // Either close enough above the duty, or one step lower would not reach it.
    if (Qt > 1.01 * duty) {
      c.SetHeight(H - s);
      c.SetFaceVelocity(3.0);
      c.Solve();
      EXPECT_LT(c.Qt, duty) << duty;
    }
  }
}

struct TBest {
  double Rows;
  double Fpi;
  double HighestQt = 0; // of a brute-force search: the most any trial gave
};

// A search reaches the duty when some trial gives it (to 0.1 %); else it fails with DataError.
std::uint8_t ReachStatus(const TBest& b, double Qd) {
  return b.HighestQt >= Qd * (1 - 0.001) ? ssNone : ssDataError;
}

// The trial a brute-force search of fresh coils picks: the least |Qt − Qd|, the earlier on a tie.
TBest BruteForce(const std::vector<TBest>& trials, double Qd) {
  TBest best{};
  double bestMiss = 1e300;
  double highest = 0;
  for (const TBest& t : trials) {
    TSteamCoilSetup s = test::DefaultSetup();
    s.Coil->SetFaceVelocity(s.Coil->DesignVf);
    s.Coil->PrepareSizing(Qd);
    if (t.Rows > 0) s.Coil->SetRows(t.Rows);
    if (t.Fpi > 0) s.Coil->SetFpi(t.Fpi);
    s.Coil->Solve();
    const double miss = std::fabs(s.Coil->Qt - Qd);
    highest = std::max(highest, s.Coil->Qt);
    if (miss < bestMiss) {
      bestMiss = miss;
      best = t;
    }
  }
  best.HighestQt = highest;
  return best;
}

TEST_F(SizingTest, SizeRowsFinsPicksTheClosestTrial) {
  std::vector<TBest> trials;
  for (double rows : {3.0, 4.0, 5.0, 6.0})
    for (double fins : {8.0, 10.0, 12.0, 14.0}) trials.push_back({rows, fins});
  for (double duty : {90.0, 140.0, 200.0}) {
    Setup = test::DefaultSetup();
    const TBest best = BruteForce(trials, duty);
    EXPECT_EQ(Coil().SizeRowsFins(0, duty), ReachStatus(best, duty)) << duty;
    EXPECT_EQ(Coil().GetRows(), best.Rows) << duty;
    EXPECT_EQ(Coil().GetFpi(), best.Fpi) << duty;
    EXPECT_NEAR(Coil().FaceVelocity, 3.0, 1e-12);
    EXPECT_EQ(Coil().DutyPerFlow, 34.9) << "the exhaustive searches learn nothing";
  }
}

TEST_F(SizingTest, SizeRowsAndSizeFinsPickTheClosestTrial) {
  const double duty = 120.0;
  const TBest rows = BruteForce({{3, 0}, {4, 0}, {5, 0}, {6, 0}}, duty);
  EXPECT_EQ(Coil().SizeRows(0, duty), ReachStatus(rows, duty));
  EXPECT_EQ(Coil().GetRows(), rows.Rows);
  EXPECT_EQ(Coil().GetFpi(), 6.0);

  Setup = test::DefaultSetup();
  const TBest fins = BruteForce({{0, 8}, {0, 10}, {0, 12}}, 30.0);
  EXPECT_EQ(Coil().SizeFins(0, 30.0), ReachStatus(fins, 30.0));
  EXPECT_EQ(Coil().GetFpi(), fins.Fpi);
  EXPECT_EQ(Coil().GetRows(), 1.0);
}

TEST_F(SizingTest, ExhaustiveTiesKeepTheFirstTrial) {
  // Every trial gives the same duty (the effectiveness and the flow do not depend on rows or fins), so
  // every trial misses the duty equally: by the same overshoot at 20 kW, short of it at 50 kW.
  Coil().EffFunc = ConstantEff;
  for (const auto& [duty, status] : {std::pair{20.0, ssNone}, std::pair{50.0, ssDataError}}) {
    Coil().SetRows(2);
    Coil().SetFpi(6);
    EXPECT_EQ(Coil().SizeRows(0, duty), status) << duty;
    EXPECT_EQ(Coil().GetRows(), 4.0);
    EXPECT_EQ(Coil().SizeFins(0, duty), status) << duty;
    EXPECT_EQ(Coil().GetFpi(), 10.0);
  }
  Coil().SetRows(2);
  Coil().SetFpi(6);
  EXPECT_EQ(Coil().SizeRowsFins(0, 20.0), ssNone);
  EXPECT_EQ(Coil().GetRows(), 4.0);
  EXPECT_EQ(Coil().GetFpi(), 10.0);
}

TEST_F(SizingTest, ExhaustiveSearchWithAGivenFlow) {
  EXPECT_EQ(Coil().SizeRows(1.5, 100.0), ssNone);
  EXPECT_NEAR(Coil().VolumeFlow, 1.5, 1e-12);
  for (double m : Log.MassFlows) EXPECT_NEAR(m, 1.5 * On().rho, 1e-12);
}

} // namespace
} // namespace vapra
