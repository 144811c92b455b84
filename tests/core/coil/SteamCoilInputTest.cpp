// The coil as values: a rating of a coil's input is the desktop program's Solve of that coil, bit for
// bit; a rating depends on nothing but its input; a copy made from the input is the same coil (the same
// saved document) and shares nothing with it; sizing returns the coil that its own search finds.
#include "core/coil/SteamCoilInput.h"

#include "CoilTestSupport.h"
#include "core/coil/CoilLimits.h"
#include "core/coil/FatEditing.h"
#include "core/coil/SteamCoil.h"
#include "core/document/CalcDocument.h"
#include "core/files/FileProperties.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vapra {
namespace {

using test::SteamCoilFixture;

// An edit of the first-run coil through the setters the forms use.
struct TEdit {
  const char* Name;
  std::function<void(TSteamCoil&)> Apply;
};

const std::vector<TEdit>& Edits() {
  static const std::vector<TEdit> edits = {
      {"first run", [](TSteamCoil&) {}},
      {"four rows, 12 fpi, 3.5 m/s",
       [](TSteamCoil& c) {
         c.SetRows(4);
         c.SetFpi(12);
         c.SetFaceVelocity(3.5);
       }},
      {"frosty air at 2 bar steam",
       [](TSteamCoil& c) {
         c.SetAirOnText("-12/-13");
         c.SetSteamPressure(2.0);
       }},
      {"calibrated, no fouling, low barometer",
       [](TSteamCoil& c) {
         c.SetFactors(TCoilFactors{0.9, 1.1, 0.8, 1.3, 0.7});
         c.UseFouling = false;
         c.SetBarometer(80.0);
       }},
      {"model text and volume flow",
       [](TSteamCoil& c) {
         c.SetModelText("762 1500 2r 8f 10c");
         c.SetVolumeFlow(2.0);
       }},
      {"solved once before (warm start)", [](TSteamCoil& c) { c.Solve(); }},
  };
  return edits;
}

// Every result a rating gives, as raw bits: equality means bit-identical.
std::vector<std::uint64_t> Bits(const TSteamRating& r) {
  const double values[] = {static_cast<double>(r.Status),
                           r.Qt,
                           r.Qs,
                           r.AirOff.DB,
                           r.AirOff.WB,
                           r.AirOff.W,
                           r.AirOff.H,
                           r.Air.MassFlow,
                           r.Air.VolumeFlow,
                           r.Air.FaceVelocity,
                           r.SteamMassFlow,
                           r.AirPressureDrop,
                           r.SteamPressureDrop,
                           static_cast<double>(r.ConnectionSize),
                           r.e,
                           r.Ntu,
                           r.ho,
                           r.hi,
                           r.Uo,
                           r.EnteringDP};
  std::vector<std::uint64_t> bits;
  for (double v : values) bits.push_back(std::bit_cast<std::uint64_t>(v));
  return bits;
}

// The same results read straight off a solved coil, without Rating().
std::vector<std::uint64_t> Bits(TSteamCoil& c, std::uint8_t status) {
  TSteamRating r;
  r.Status = status;
  r.Qt = c.Qt;
  r.Qs = c.Qs;
  r.AirOff = *c.AirOff;
  r.Air = {c.MassFlow, c.VolumeFlow, c.FaceVelocity, c.Cair};
  r.SteamMassFlow = c.SteamMassFlow;
  r.AirPressureDrop = c.AirPressureDrop();
  r.SteamPressureDrop = c.FluidPressureDrop();
  r.ConnectionSize = c.ConnectionSize();
  r.e = c.e;
  r.Ntu = c.Ntu;
  r.ho = c.ho;
  r.hi = c.hi;
  r.Uo = c.Uo;
  r.EnteringDP = c.EnteringDP;
  return Bits(r);
}

std::string Document(TSteamCoil& c) {
  return CalculationText("Vapra", TFileProperties{}, c);
}

class SteamCoilInput : public SteamCoilFixture {};

TEST_F(SteamCoilInput, RatingTheInputIsTheCoilsOwnSolveBitForBit) {
  for (const TEdit& edit : Edits()) {
    SCOPED_TRACE(edit.Name);
    TSteamCoilSetup s = test::DefaultSetup();
    edit.Apply(*s.Coil);
    const TSteamCoilInput input = s.Coil->Input();
    const TSteamRating rating = RateSteamCoil(input);
    const std::uint8_t status = s.Coil->Solve();
    ASSERT_EQ(status, ssNone);
    EXPECT_EQ(Bits(rating), Bits(*s.Coil, status));
    EXPECT_EQ(Bits(rating), Bits(s.Coil->Rating()));
  }
}

TEST_F(SteamCoilInput, RatingDependsOnTheInputAloneAndLeavesItAlone) {
  Coil().SetRows(3);
  const TSteamCoilInput input = Coil().Input();
  const auto first = Bits(RateSteamCoil(input));
  // What a thread solved last, and the coil the input came from, must not reach the rating.
  LastEnteringDP = -40.0;
  Coil().SetAirOnText("35/20");
  Coil().Solve();
  EXPECT_EQ(Bits(RateSteamCoil(input)), first);
  // The input still describes the coil it was taken from: put back, it saves that coil's document.
  TSteamCoilSetup copy = MakeSteamCoil(input);
  TSteamCoilSetup again = test::DefaultSetup();
  again.Coil->SetRows(3);
  EXPECT_EQ(Document(*copy.Coil), Document(*again.Coil));
}

TEST_F(SteamCoilInput, ACopyFromTheInputIsTheSameCoilAndSharesNothing) {
  for (const TEdit& edit : Edits()) {
    SCOPED_TRACE(edit.Name);
    TSteamCoilSetup s = test::DefaultSetup();
    edit.Apply(*s.Coil);
    TSteamCoilSetup copy = MakeSteamCoil(s.Coil->Input());
    // The input holds what a rating takes, not the results of the last one (those are its rating).
    if (s.Coil->Qs == 0.0) {
      EXPECT_EQ(Document(*copy.Coil), Document(*s.Coil));
    }
    EXPECT_EQ(Bits(RateSteamCoil(copy.Coil->Input())), Bits(RateSteamCoil(s.Coil->Input())));
    EXPECT_EQ(copy.Coil->GetModelText(), s.Coil->GetModelText());
    const std::string original = Document(*s.Coil);
    copy.Coil->SetAirOnText("5/3");
    copy.Coil->SetLength(2.0);
    copy.Coil->SetSteamTemp(120.0);
    copy.Coil->Solve();
    EXPECT_EQ(Document(*s.Coil), original) << "the copy changed the coil it came from";
  }
}

TEST_F(SteamCoilInput, SetInputPutsBackEveryInputAWriteChanged) {
  const TSteamCoilInput before = Coil().Input();
  const std::string document = Document(Coil());
  const auto rating = Bits(RateSteamCoil(before));
  Coil().SetModelText("300 400 6r 14f 3c");
  Coil().SetBarometer(90.0);
  Coil().SetAirOnText("-5/-6");
  Coil().SetMassFlow(0.1);
  Coil().SetSteamPressure(8.0);
  Coil().SetFactors(TCoilFactors{2, 2, 2, 2, 2});
  Coil().DesignVf = 1.0;
  Coil().DutyPerFlow = 11.0;
  Coil().SetInput(before);
  EXPECT_EQ(Document(Coil()), document);
  EXPECT_EQ(Coil().DesignVf, before.Design.DesignVf);
  EXPECT_EQ(Coil().DutyPerFlow, before.Design.DutyPerFlow);
  EXPECT_EQ(Bits(RateSteamCoil(Coil().Input())), rating);
}

TEST_F(SteamCoilInput, AFailedRatingSaysWhyAndNeverThrows) {
  Coil().SetMassFlow(0.0); // no air through the face
  TSteamRating r;
  ASSERT_NO_THROW(r = RateSteamCoil(Coil().Input()));
  EXPECT_EQ(r.Status, ssDataError);
  EXPECT_FALSE(r.Message.empty());
  EXPECT_EQ(r.AirPressureDrop, 0.0);
  EXPECT_EQ(r.ConnectionSize, 0);
}

// The smallest correction factor the limits take is one the model computes with, for each of the five;
// a smaller one on the air side (1e-320, as a settings file held it) makes the solution a data error.
TEST_F(SteamCoilInput, TheSmallestFactorTheLimitsTakeStillRates) {
  double TCoilFactors::*const factors[] = {&TCoilFactors::DutyFactor, &TCoilFactors::hoFactor,
                                           &TCoilFactors::hiFactor, &TCoilFactors::AirDPFactor,
                                           &TCoilFactors::FluidDPFactor};
  for (double TCoilFactors::*factor : factors) {
    TSteamCoilInput input = Coil().Input();
    input.Factors.*factor = kSmallestFactor;
    const TSteamRating r = RateSteamCoil(input);
    EXPECT_NE(r.Status, ssDataError) << r.Message;
  }
  TSteamCoilInput input = Coil().Input();
  input.Factors.hoFactor = 1e-320;
  EXPECT_EQ(RateSteamCoil(input).Status, ssDataError);
  EXPECT_FALSE(Holds(kCorrectionFactors[1], 1e-320));
}

struct TSizeCase {
  TSizeMode Mode;
  std::uint8_t (TCoil::*Size)(double V, double Qd);
  double Duty;
};

TEST_F(SteamCoilInput, SizingReturnsTheCoilItsSearchFindsAndItsRating) {
  const TSizeCase cases[] = {
      {TSizeMode::szFaceArea, &TCoil::SizeForDuty, 60},  {TSizeMode::szHeight, &TCoil::SizeHeight, 40},
      {TSizeMode::szLength, &TCoil::SizeLength, 30},     {TSizeMode::szRows, &TCoil::SizeRows, 50},
      {TSizeMode::szRowsFins, &TCoil::SizeRowsFins, 45}, {TSizeMode::szFins, &TCoil::SizeFins, 25},
  };
  for (const TSizeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    TSteamCoilSetup s = test::DefaultSetup();
    const TSteamSizing sized = SizeSteamCoil(s.Coil->Input(), c.Mode, 0, c.Duty);
    const std::uint8_t status = ((*s.Coil).*c.Size)(0, c.Duty);
    const std::vector<std::string> moved = MakeBuildable(*s.Coil);
    s.Coil->Solve();
    EXPECT_EQ(sized.Moved, moved);
    const TFinAndTube& built = sized.Input.Construction;
    EXPECT_TRUE(CircuitsFitTubes(built.Rec.Circ, built.TubeCount))
        << built.Rec.Circ << " on " << built.TubeCount;
    EXPECT_EQ(sized.Input.Construction.Rec, s.Coil->Construction.Rec);
    EXPECT_EQ(sized.Input.Design.DutyPerFlow, s.Coil->DutyPerFlow) << "what the search learnt is kept";
    EXPECT_EQ(sized.Rating.Status, status);
    EXPECT_EQ(Bits(sized.Rating), Bits(*s.Coil, status == ssNone ? s.Coil->SolveStatus : status));
    // The resized input rates to the rating it came with.
    if (status == ssNone) {
      EXPECT_EQ(Bits(RateSteamCoil(sized.Input)), Bits(sized.Rating));
    }
  }
}

TEST_F(SteamCoilInput, ARefusedSizingKeepsItsReasonOverTheRatingOfTheCoilAsItStands) {
  const TSteamSizing sized = SizeSteamCoil(Coil().Input(), TSizeMode::szFaceArea, 0, 0.001);
  EXPECT_EQ(sized.Rating.Status, ssDataError);
  EXPECT_EQ(sized.Rating.Message, "sizing: the required duty is below 0.01 kW");
  EXPECT_EQ(sized.Input.Construction.Rec, Coil().Construction.Rec);
  EXPECT_GT(sized.Rating.Qt, 0.0) << "the coil as it stands is still rated";
}

} // namespace
} // namespace vapra
