// The steam coil: start-up state, solution loop, status codes, floating-point failures, steam-side
// results, air pressure drop and the air-state setters.
#include "CoilTestSupport.h"

#include "core/math/MathError.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/steam/FrictionFactor.h"
#include "core/steam/SteamProps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vapra {
namespace {

using test::SteamCoilFixture;

// A coil with the plain coil's own initial values (the solution loop is not needed for them).
class TPlainCoil : public TCoil {
public:
  TPlainCoil() : TCoil("Typical", "544 720 4r 12f 14c", ctCW, 4) {}
  std::uint8_t Solve() override { return SolveStatus; }
  double SolveAtTemperature(double) override { return Qt; }
  double Simulate() override { return 0; }
};

TEST(CoilInitialValues, PlainCoilAndSteamCoilDiffer) {
  test::DefaultSetup();
  TPlainCoil plain;
  EXPECT_EQ(plain.TypeCaption, "Coil");
  EXPECT_EQ(plain.DesignVf, 2.5);
  EXPECT_EQ(plain.DesignRows, 4.0);
  EXPECT_EQ(plain.DesignFins, 10);
  EXPECT_EQ(plain.DutyPerFlow, 15.8);
  EXPECT_EQ(plain.DefaultAspect, 1.4);
  EXPECT_EQ(plain.DefaultAirOn, "");
  EXPECT_EQ(plain.MaxFluidDP, 50);
  EXPECT_EQ(plain.DefaultFluidIn, 0);
  EXPECT_EQ(plain.FluidPressureDrop(), 0.0);
  EXPECT_EQ(plain.ConnectionSize(), -1);

  TSteamCoil steam("Typical", "544 720 1r 6f 14c", 4);
  EXPECT_EQ(steam.TypeCaption, "Steam Coil");
  EXPECT_EQ(steam.Construction.Rec.Code, 2) << "coil type ST";
  EXPECT_EQ(steam.DesignVf, 3.0);
  EXPECT_EQ(steam.DesignAspect, 1.4);
  EXPECT_EQ(steam.DesignRows, 1.0);
  EXPECT_EQ(steam.DesignFins, 6);
  EXPECT_EQ(steam.DutyPerFlow, 34.9);
  EXPECT_EQ(steam.DefaultAirOn, "0.0/-1.0");
  EXPECT_EQ(steam.DefaultFluidIn, 150.0);
  EXPECT_EQ(steam.DefaultVf, 3.0);
  EXPECT_EQ(steam.DefaultAspect, 1.0);
  EXPECT_EQ(steam.DefaultRows, 1.0);
  EXPECT_EQ(steam.DefaultFins, 6);
  EXPECT_EQ(steam.MaxFluidDP, 80);
  EXPECT_EQ(steam.SteamDPMult, 10.0);
  for (const TCoil* c : {static_cast<const TCoil*>(&plain), static_cast<const TCoil*>(&steam)}) {
    EXPECT_EQ(c->MaxHeight, 9.144);
    EXPECT_EQ(c->MinHeight, 0.0254);
    EXPECT_EQ(c->MaxLength, 10.0);
    EXPECT_EQ(c->MinLength, 0.1);
    EXPECT_EQ(c->MaxAirDP, 250);
    EXPECT_EQ(c->Cr, 0.0);
    EXPECT_TRUE(c->UseFouling);
    EXPECT_TRUE(c->ModelValid);
    EXPECT_EQ(c->SolveStatus, ssNone);
    EXPECT_EQ(c->EffFunc, &CounterflowEffectiveness);
    EXPECT_EQ(c->AirSideFunc, &AirSideCoefficient);
  }
}

TEST(CoilInitialValues, RejectedModelTextFallsBack) {
  test::DefaultSetup();
  TSteamCoil coil("Typical", "544 720 1r 40f 14c", 4); // 40 fins per inch are out of range
  EXPECT_TRUE(coil.ModelValid) << "the fallback text is valid";
  EXPECT_EQ(coil.GetModelText(), "544 x 720  4r  12f  14c");
  EXPECT_EQ(coil.GetRows(), 4.0);
}

TEST(CoilInitialValues, NewCoilStartsFromTheLastEnteringDewPoint) {
  test::DefaultSetup();
  LastEnteringDP = -3.5;
  TSteamCoil coil("Typical", "544 720 1r 6f 14c", 4);
  EXPECT_EQ(coil.EnteringDP, -3.5);
  LastEnteringDP = 10.0;
}

TEST_F(SteamCoilFixture, FirstRunState) {
  EXPECT_EQ(Coil().Construction.Rec.Mnf, "Typical");
  EXPECT_EQ(Coil().GetModelText(), "544 x 720  1r  6f  14c");
  EXPECT_EQ(Setup.Pressure, 101.2);
  EXPECT_EQ(Setup.DesignDuty, 20.0);
  EXPECT_EQ(On().P, 101.2);
  EXPECT_EQ(On().DB, 25.0);
  EXPECT_NEAR(On().WB, 17.0, 1e-9);
  EXPECT_EQ(Off().DB, 11.0);
  EXPECT_NEAR(Off().WB, 10.0, 1e-9);
  EXPECT_NEAR(Coil().FaceVelocity, 2.5, 1e-12);
  EXPECT_EQ(Coil().GetSteamTemp(), 150.0);
  EXPECT_EQ(Coil().Fluid, &Steam());
  EXPECT_EQ(Coil().Steam, &Steam());
  // Copper tubes of the catalogue's 1/2 inch steam model.
  EXPECT_EQ(Coil().kWall, 0.384);
  EXPECT_NEAR(Coil().tWall, (0.0127 - 0.01188) / 2, 1e-12);
  EXPECT_EQ(Coil().Ao, Coil().Construction.OuterArea);
  EXPECT_EQ(Coil().Ai, Coil().Construction.InnerArea);
  EXPECT_EQ(Coil().SurfEff, Coil().Construction.SurfEff);
}

TEST_F(SteamCoilFixture, SolveBalancesAirAndSteam) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  const TSteamCoil& c = Coil();
  EXPECT_GT(c.Qt, 10.0);
  EXPECT_EQ(c.Qs, c.Qt);
  // Air side: the enthalpy rise of the air flow.
  EXPECT_NEAR(c.MassFlow * (Off().H - On().H), c.Qt, 0.002 * c.Qt);
  // Steam side: the condensate flow times the latent heat.
  EXPECT_NEAR(c.SteamMassFlow * Steam().hfg, c.Qt, 1e-12 * c.Qt);
  EXPECT_EQ(Steam().m, c.SteamMassFlow);
  // A sensible process: same humidity, leaving dry bulb from the capacity rate.
  EXPECT_EQ(Off().W, On().W);
  EXPECT_NEAR(Off().DB, On().DB + c.Qt / c.Cair, 1e-12);
  EXPECT_EQ(Off().P, 101.2);
  EXPECT_EQ(c.EnteringDP, On().DP);
  EXPECT_EQ(LastEnteringDP, On().DP);
  // The next pass's condensation works at the heat flux of this one.
  EXPECT_NEAR(Steam().Flux, c.Qt / c.Ai, 1e-6 * Steam().Flux);
}

TEST_F(SteamCoilFixture, SolveRelations) {
  TSteamCoil& c = Coil();
  c.DutyFactor = 1.1;
  ASSERT_EQ(c.Solve(), ssNone);
  EXPECT_EQ(c.Rf, 0.0048);
  EXPECT_NEAR(c.Uo, 1.0 / (1.01 / c.ho + c.AoAi / c.Ui + 0.0048), 1e-15);
  EXPECT_NEAR(c.Ntu, c.Uo * c.Ao / c.Cair, 1e-15);
  EXPECT_NEAR(c.e, 1.1 * (1.0 - std::exp(-c.Ntu)), 1e-15);
  EXPECT_NEAR(c.Qmax, (150.0 - 25.0) * c.Cair, 1e-12);
  EXPECT_NEAR(c.Qt, c.e * c.Qmax, 1e-12);
  EXPECT_NEAR(c.Ui, c.hi * c.kWall / (c.kWall + c.hi * c.tWall), 1e-12);
  EXPECT_NEAR(c.ResistanceRatio, c.ho * c.Ao / (c.Ui * c.Ai), 1e-12);
  EXPECT_NEAR(c.NtuAir, c.ho * c.Ao / c.Cair, 1e-15);
  EXPECT_NEAR(c.ExpNtuAir, std::exp(-c.NtuAir), 1e-15);
  EXPECT_NEAR(c.ho, AirSideCoefficient(c.AirSide, On()) * c.SurfEff, 1e-15);

  c.UseFouling = false;
  c.hoFactor = 1.2;
  ASSERT_EQ(c.Solve(), ssNone);
  EXPECT_EQ(c.Rf, 0.0);
  EXPECT_NEAR(c.Uo, 1.0 / (1.01 / c.ho + c.AoAi / c.Ui), 1e-15);
  EXPECT_NEAR(c.ho, 1.2 * AirSideCoefficient(c.AirSide, On()) * c.SurfEff, 1e-15);
}

TEST(CondensingCoefficient, HandCalculationAt150C) {
  TCondensingSteam steam("Steam", 150.0);
  steam.SetT(150.0);
  steam.Flux = 10.0;
  TTubeSideData tube;
  tube.ID = 0.01188;
  tube.Perimeter = std::numbers::pi * 0.01188;
  EXPECT_NEAR(CondensingCoefficient(tube, steam), 33.442077746693215, 1e-9);
  EXPECT_NEAR(steam.CondRate, 0.00017378039691872429, 1e-15);
}

int EffCalls = 0;
double CountingEff(double Ntu, double Cr) {
  ++EffCalls;
  return CounterflowEffectiveness(Ntu, Cr);
}
// Never settles: every second pass gives another duty.
double FlipFlopEff(double Ntu, double Cr) {
  ++EffCalls;
  return CounterflowEffectiveness(Ntu, Cr) * (EffCalls % 2 == 0 ? 1.0 : 0.9);
}

TEST_F(SteamCoilFixture, RepeatedSolveEndsAfterOneOrTwoPasses) {
  Coil().EffFunc = CountingEff;
  EffCalls = 0;
  ASSERT_EQ(Coil().Solve(), ssNone);
  const int firstPasses = EffCalls;
  const double Qt = Coil().Qt;
  EXPECT_GT(firstPasses, 2);
  EffCalls = 0;
  ASSERT_EQ(Coil().Solve(), ssNone);
  EXPECT_LE(EffCalls, 2);
  EXPECT_NEAR(Coil().Qt, Qt, 0.00001);
}

int AirSideCalls = 0;
double CountingAirSide(const TAirSideData& a, const TAirStateRec& air) {
  ++AirSideCalls;
  return AirSideCoefficient(a, air);
}

TEST_F(SteamCoilFixture, EveryPassEvaluatesTheAirSide) {
  Coil().EffFunc = CountingEff;
  Coil().AirSideFunc = CountingAirSide;
  EffCalls = 0;
  AirSideCalls = 0;
  ASSERT_EQ(Coil().Solve(), ssNone);
  EXPECT_GT(EffCalls, 2);
  EXPECT_EQ(AirSideCalls, EffCalls);
}

TEST_F(SteamCoilFixture, CountOutAfter102PassesStillGivesLeavingAir) {
  Coil().EffFunc = FlipFlopEff;
  EffCalls = 0;
  EXPECT_EQ(Coil().Solve(), ssCountOut);
  EXPECT_EQ(EffCalls, 102);
  EXPECT_EQ(Coil().SolveStatus, ssCountOut);
  EXPECT_EQ(Coil().SolveMessage, "the duty did not converge within the pass limit");
  EXPECT_NEAR(Off().DB, On().DB + Coil().Qt / Coil().Cair, 1e-12);
  EXPECT_NEAR(Coil().SteamMassFlow, Coil().Qt / Steam().hfg, 1e-15);
  EXPECT_EQ(Coil().EnteringDP, On().DP);
}

TEST_F(SteamCoilFixture, NoAirFlowOrZeroAreaIsAMathError) {
  Coil().SetMassFlow(0.0);
  Coil().hi = 0.0;
  Coil().Ui = 0.0;
  Steam().CondRate = 0.0;
  EXPECT_THROW(Coil().Solve(), EMathError);
  // The pass fails at the air side, after the steam and the tube side of that pass.
  EXPECT_GT(Steam().CondRate, 0.0);
  EXPECT_GT(Coil().hi, 0.0);
  EXPECT_GT(Coil().Ui, 0.0);
  EXPECT_EQ(Coil().ho, 0.0) << "never reached";

  Setup = test::DefaultSetup();
  Coil().Ai = 0.0;
  EXPECT_THROW(Coil().Solve(), EMathError);

  Setup = test::DefaultSetup();
  Coil().AirSide.FaceArea = 0.0;
  EXPECT_THROW(Coil().Solve(), EMathError);
}

TEST_F(SteamCoilFixture, TrySolveKeepsTheReasonOfAFailure) {
  Coil().SetMassFlow(0.0);
  EXPECT_EQ(Coil().TrySolve(), ssDataError);
  EXPECT_EQ(Coil().SolveStatus, ssDataError);
  // No air flow: the air side is the first relation without a value.
  EXPECT_NE(Coil().SolveMessage.find("AirSideCoefficient"), std::string::npos) << Coil().SolveMessage;
  // A later success clears the reason.
  Coil().SetFaceVelocity(2.5);
  EXPECT_EQ(Coil().TrySolve(), ssNone);
  EXPECT_EQ(Coil().SolveMessage, "");
}

TEST_F(SteamCoilFixture, SteamBelowTheAirCoolsIt) {
  Coil().SetSteamTemp(20.0);
  ASSERT_EQ(Coil().Solve(), ssNone);
  EXPECT_LT(Coil().Qmax, 0.0);
  EXPECT_LT(Coil().Qt, 0.0);
  EXPECT_LT(Off().DB, On().DB);
  EXPECT_LT(Coil().SteamMassFlow, 0.0);
  const double x = 7.0 * std::pow(1000.0 * -Coil().SteamMassFlow, 0.4);
  EXPECT_GE(Coil().ConnectionSize(), x);
}

TEST_F(SteamCoilFixture, SteamTemperatureOutsideTheCorrelationsStillSolves) {
  Coil().SetSteamTemp(320.0);
  EXPECT_EQ(Coil().Solve(), ssNone);
  EXPECT_EQ(Steam().RangeStatus, 1);
  EXPECT_GT(Coil().Qt, 0.0);
}

TEST_F(SteamCoilFixture, SolveAtTemperature) {
  const double at150 = Coil().SolveAtTemperature(150.0);
  const double at120 = Coil().SolveAtTemperature(120.0);
  EXPECT_EQ(Coil().GetSteamTemp(), 120.0);
  EXPECT_EQ(at120, Coil().Qt);
  EXPECT_LT(at120, at150);
}

struct TConnCase {
  double m; // kg/s
  int Expected;
};

TEST_F(SteamCoilFixture, ConnectionSizeIsTheFirstListedSizeNotBelowTheEstimate) {
  const TConnCase cases[] = {
      {0.0, 15},   {0.0001, 15}, {0.05, 35}, // 7·50^0.4 = 33.3: 35, not 32
      {0.012, 20}, {0.2, 65},    {10.0, 300}, {100.0, 750}, {1000.0, 750},
  };
  for (const auto& c : cases) {
    Steam().m = c.m;
    EXPECT_EQ(Coil().ConnectionSize(), c.Expected) << c.m;
  }
}

TEST_F(SteamCoilFixture, FluidPressureDrop) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  const TTubeSideData& t = Coil().TubeSide;
  const TCondensingSteam& s = Steam();
  const double V = s.m * s.vv / (t.TubeBore * Coil().Construction.Rec.Circ);
  const double Re = t.ID * V / (s.mu * s.vv);
  const double f = FrictionFactor(Re, t.ID, 0.0000015, 0.015, false);
  const double expected = V * V * 0.001 * 10.0 * f * t.EqLength / (2 * t.ID * s.vv);
  EXPECT_GT(expected, 0.0);
  EXPECT_NEAR(Coil().FluidPressureDrop(), expected, 1e-12 * expected);
  Coil().FluidDPFactor = 2.0;
  Coil().SteamDPMult = 1.0;
  EXPECT_NEAR(Coil().FluidPressureDrop(), expected / 5.0, 1e-12 * expected);
  Steam().m = 0.0;
  EXPECT_EQ(Coil().FluidPressureDrop(), 0.0);
}

struct TAirDPCase {
  double Rows;
  double Factor;
  double DewPoint;
  double tfi;
  double fpi;
  double Expected; // Pa
};

TEST_F(SteamCoilFixture, AirPressureDropHandCalculations) {
  TSteamCoil& c = Coil();
  const TAirDPCase cases[] = {
      {2, 1.0, 12, 150, 10, 35.755318780953729},   // dry surface
      {2, 1.0, 12, 5, 10, 48.441156294611254},     // wet: factor 1.3548
      {2.5, 1.5, 12, 150, 10, 74.280767020047378}, // rows rounded up to 3, factor 1.5
      {2, 1.0, 12, 10, 2, 35.755318780953729},     // wet factor below 1 is raised to 1
  };
  for (const auto& k : cases) {
    c.FaceVelocity = 2.5;
    c.AirSide.Sigma = 0.55;
    c.AirSide.HydDia = 0.003;
    c.Construction.AreaPerRow = 15;
    c.Construction.Rec.Rows = k.Rows;
    c.Construction.Rec.fpi = k.fpi;
    c.AirDPFactor = k.Factor;
    On().rho = 1.2;
    On().mu = 1.8e-5;
    On().DP = k.DewPoint;
    Off().rho = 1.1;
    Steam().tfi = k.tfi;
    EXPECT_NEAR(c.AirPressureDrop(), k.Expected, 1e-11) << k.Rows << " " << k.tfi;
  }
}

TEST_F(SteamCoilFixture, AirPressureDropWithoutFlowIsFivePascalPerRow) {
  Coil().AirDPFactor = 3.0;
  Coil().FaceVelocity = 0.001;
  Coil().Construction.Rec.Rows = 2.5;
  EXPECT_EQ(Coil().AirPressureDrop(), 15.0);
  Coil().FaceVelocity = 0.0;
  Coil().Construction.Rec.Rows = 1;
  EXPECT_EQ(Coil().AirPressureDrop(), 5.0);
}

TEST_F(SteamCoilFixture, AirPressureDropOfTheDefaultCoilIsPlausible) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  const double dp = Coil().AirPressureDrop();
  EXPECT_GT(dp, 5.0);
  EXPECT_LT(dp, 50.0);
  Coil().AirDPFactor = 2.0;
  EXPECT_NEAR(Coil().AirPressureDrop(), 2 * dp, 1e-12 * dp);
}

TEST_F(SteamCoilFixture, CondensateAndIceRate) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  EXPECT_EQ(Coil().CondensateRate(), 0.0) << "a steam coil never dries the air";
  EXPECT_EQ(Coil().IceRate, 0.0);
  Off().W = On().W - 0.001;
  EXPECT_NEAR(Coil().CondensateRate(), 0.001 * Coil().MassFlow, 1e-15);
  EXPECT_EQ(Coil().IceRate, 0.0) << "entering dew point above 0";
  Coil().EnteringDP = -5;
  const double rate = Coil().CondensateRate();
  EXPECT_NEAR(Coil().IceRate, rate / 920 / Coil().Ao, 1e-18);
}

TEST_F(SteamCoilFixture, FlowSettersKeepTheirRelations) {
  TSteamCoil& c = Coil();
  c.SetMassFlow(2.0);
  EXPECT_EQ(On().ma, 2.0);
  EXPECT_EQ(Off().ma, 2.0);
  EXPECT_NEAR(c.VolumeFlow, 2.0 / On().rho, 1e-15);
  EXPECT_NEAR(c.FaceVelocity, c.VolumeFlow / c.GetFaceArea(), 1e-15);
  EXPECT_NEAR(c.Cair, 2.0 * On().cp, 1e-15);
  c.SetVolumeFlow(1.5);
  EXPECT_NEAR(c.VolumeFlow, 1.5, 1e-15);
  EXPECT_NEAR(c.MassFlow, 1.5 * On().rho, 1e-15);
  c.SetFaceVelocity(3.0);
  EXPECT_NEAR(c.FaceVelocity, 3.0, 1e-15);
}

TEST_F(SteamCoilFixture, BarometerKeepsDryAndWetBulbsAndFaceVelocity) {
  TSteamCoil& c = Coil();
  const double massFlow = c.MassFlow;
  c.SetBarometer(90.0);
  EXPECT_EQ(On().P, 90.0);
  EXPECT_EQ(Off().P, 90.0);
  EXPECT_EQ(c.MeanBarometer(), 90.0);
  EXPECT_EQ(On().DB, 25.0);
  EXPECT_NEAR(On().WB, 17.0, 1e-9);
  EXPECT_EQ(Off().DB, 11.0);
  EXPECT_NEAR(Off().WB, 10.0, 1e-9);
  EXPECT_NEAR(c.FaceVelocity, 2.5, 1e-12);
  EXPECT_LT(c.MassFlow, massFlow * 0.95) << "thinner air";
}

TEST_F(SteamCoilFixture, EnteringAirSetters) {
  TSteamCoil& c = Coil();
  const double W = On().W;
  c.SetDBon(30.0);
  EXPECT_EQ(c.GetDBon(), 30.0);
  EXPECT_NEAR(On().W, W, 1e-12);
  EXPECT_NEAR(c.FaceVelocity, 2.5, 1e-12);

  const double RH = On().RH;
  c.SetWBon(18.0);
  EXPECT_NEAR(c.GetWBon(), 18.0, 1e-9);
  EXPECT_NEAR(On().RH, RH, 1e-9);
  EXPECT_NEAR(c.FaceVelocity, 2.5, 1e-12);

  c.SetAirOnText("0.0/-1.0");
  EXPECT_EQ(c.GetDBon(), 0.0);
  EXPECT_NEAR(c.GetWBon(), -1.0, 1e-9);
  EXPECT_EQ(On().P, 101.2);
  EXPECT_NEAR(c.FaceVelocity, 2.5, 1e-12);
  EXPECT_EQ(c.GetAirOffText(), "11.0/10.0");
  EXPECT_EQ(c.GetDBoff(), 11.0);
}

TEST_F(SteamCoilFixture, SteamSetters) {
  Coil().SetSteamPressure(3.0);
  EXPECT_NEAR(Coil().GetSteamTemp(), Tsat(3.0), 1e-12);
  EXPECT_NEAR(Coil().GetSteamPressure(), 3.0, 1e-12);
  Coil().SetFluidTemp(140.0);
  EXPECT_EQ(Coil().GetFluidTemp(), 140.0);
  EXPECT_EQ(Coil().GetSteamTemp(), 140.0);
}

TEST_F(SteamCoilFixture, ModelTextAndGeometrySetters) {
  TSteamCoil& c = Coil();
  const double Ao1 = c.Ao;
  c.SetModelText("544 720 2r 8f 14c");
  EXPECT_TRUE(c.ModelValid);
  EXPECT_EQ(c.GetRows(), 2.0);
  EXPECT_GT(c.Ao, 2 * Ao1);
  EXPECT_EQ(c.Ao, c.Construction.OuterArea);

  const double Ao2 = c.Ao;
  c.SetModelText("544 720 2r 40f 14c");
  EXPECT_FALSE(c.ModelValid);
  EXPECT_EQ(c.Ao, Ao2);
  EXPECT_EQ(c.GetRows(), 2.0);
  EXPECT_EQ(c.GetFpi(), 8.0);

  c.SetFpi(10);
  EXPECT_EQ(c.GetFpi(), 10.0);
  EXPECT_GT(c.Ao, Ao2);
  c.SetLength(1.0);
  EXPECT_EQ(c.GetLength(), 1.0);
  EXPECT_EQ(c.Ai, c.Construction.InnerArea);

  c.SetTubeMaterial(7); // brass
  EXPECT_EQ(c.kWall, 0.111);
  EXPECT_EQ(c.Construction.Rec.Mt, 7);

  c.SetCircuits(7);
  EXPECT_EQ(c.GetCircuits(), 7.0);
  EXPECT_EQ(c.TubeSide.FlowArea, c.Construction.GetTubeSide().FlowArea);

  c.PrepareSizing(10.0);
  EXPECT_EQ(c.GetSerpIndex(), SerpOneIndex);
  EXPECT_EQ(c.GetCircuits(), c.Construction.TubesHigh) << "one circuit per tube of the face";
}

TEST_F(SteamCoilFixture, SimulateBeforeSolveAddsNoHeat) {
  const double total = Coil().Simulate();
  EXPECT_EQ(total, 0.0);
  ASSERT_EQ(Coil().StepData.size(), 4u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(Coil().StepData[0][i], 150.0);
    EXPECT_NEAR(Coil().StepData[1][i], 25.0, 1e-9);
  }
}

TEST_F(SteamCoilFixture, SimulateFollowsTheAirThroughTheCoil) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  const double total = Coil().Simulate();
  EXPECT_NEAR(total, Coil().Qt, 0.05 * Coil().Qt);
  const TFloatMat& d = Coil().StepData;
  ASSERT_EQ(d.size(), 4u);
  ASSERT_EQ(d[0].size(), 100u);
  double previous = On().DB;
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(d[0][i], 150.0);           // steam
    EXPECT_GT(d[1][i], previous);        // air dry bulb rises
    EXPECT_GT(d[2][i], d[1][i]);         // surface above the air
    EXPECT_LT(d[2][i], 150.0);           // and below the steam
    EXPECT_NEAR(d[3][i], On().DP, 1e-6); // same moisture, same dew point
    previous = d[1][i];
  }
}

TEST_F(SteamCoilFixture, SmallOperations) {
  TSteamCoil& c = Coil();
  c.Qt = 25.84;
  EXPECT_EQ(c.ResultText(), "Steam Duty 25.8kW");
  c.SetFactors(1.1, 1.2, 1.3);
  EXPECT_EQ(c.DutyFactor, 1.1);
  EXPECT_EQ(c.hiFactor, 1.2);
  EXPECT_EQ(c.hoFactor, 1.3);
  c.AllocStepData();
  c.SetStepRow(7, 1, 2, 3, 4);
  EXPECT_EQ(c.StepData[0][7], 1);
  EXPECT_EQ(c.StepData[2][7], 2);
  EXPECT_EQ(c.StepData[1][7], 3);
  EXPECT_EQ(c.StepData[3][7], 4);
  EXPECT_THROW(c.SetStepRow(100, 0, 0, 0, 0), std::out_of_range);
}

TEST(SteamCoilAttach, UnattachedCoilRefusesAirAndSteamWork) {
  test::DefaultSetup();
  TSteamCoil coil("Typical", "544 720 1r 6f 14c", 4);
  EXPECT_THROW(coil.Solve(), std::logic_error);
  EXPECT_THROW(coil.SetFaceVelocity(2.5), std::logic_error);
  EXPECT_THROW(coil.GetSteamTemp(), std::logic_error);
}

} // namespace
} // namespace vapra

namespace vapra {
namespace {

TEST(MakeSteamCoil, StoredSettingsAreApplied) {
  test::DefaultSetup();
  TSteamCoilSettings s;
  s.Height = 0.9144;
  s.Length = 1.5;
  s.FaceVelocity = 2.0;
  s.SteamTemp = 130.0;
  s.DutyFactor = 1.1;
  s.AirDPFactor = 1.2;
  s.FluidDPFactor = 1.3;
  s.hoFactor = 1.4;
  s.hiFactor = 1.5;
  s.DesignDuty = 45.0;
  TSteamCoilSetup setup = MakeSteamCoil(s);
  const TSteamCoil& c = *setup.Coil;
  EXPECT_EQ(c.GetHeight(), 0.9144);
  EXPECT_EQ(c.GetLength(), 1.5);
  EXPECT_EQ(c.Ao, c.Construction.OuterArea) << "the geometry is taken after the length";
  EXPECT_NEAR(c.FaceVelocity, 2.0, 1e-12);
  EXPECT_NEAR(c.GetFaceArea(), 0.9144 * 1.5, 1e-12);
  EXPECT_EQ(c.GetSteamTemp(), 130.0);
  EXPECT_EQ(setup.DesignDuty, 45.0);
  EXPECT_EQ(c.DutyFactor, 1.1);
  EXPECT_EQ(c.AirDPFactor, 1.2);
  EXPECT_EQ(c.FluidDPFactor, 1.3);
  EXPECT_EQ(c.hoFactor, 1.4);
  EXPECT_EQ(c.hiFactor, 1.5);
  // A moved setup keeps the coil attached to its own air and steam.
  TSteamCoilSetup moved = std::move(setup);
  EXPECT_EQ(moved.Coil->AirOn, moved.AirOn.get());
  EXPECT_EQ(moved.Coil->Steam, moved.Steam.get());
  EXPECT_EQ(moved.Coil->Solve(), ssNone);
}

} // namespace
} // namespace vapra
