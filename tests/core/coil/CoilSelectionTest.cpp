// The engine's coil selection from the first-run coil: every coil it returns reaches the duty within
// the limits, rates as the pure rating function rates the same construction, and comes in order; the
// N best are the first N of every coil that qualifies; a selection that finds none names the limit
// missed most; and what it cannot start from.
#include "CoilTestSupport.h"

#include "core/coil/CoilSelection.h"
#include "core/coil/SteamCoilInput.h"

#include <algorithm>

namespace vapra::test {
namespace {

constexpr double kVolume = 2.0; // m³/s

class CoilSelection : public SteamCoilFixture {
protected:
  TSelectionSpec SmallGrid(double duty) const {
    TSelectionSpec spec;
    spec.Volume = kVolume;
    spec.Duty = duty;
    spec.Rows = {3, 1, 2}; // the engine puts lists in order
    spec.Fins = {6, 8, 10};
    spec.HeightLow = 0.3;
    spec.HeightHigh = 0.9;
    spec.Lengths = {0.6, 0.9, 1.2, 1.5};
    spec.Top = 0;
    spec.Jobs = 2;
    return spec;
  }
  // The duty of the first-run coil at the selection's volume: a duty some coils of the grid reach.
  double StartDuty() {
    Coil().SetVolumeFlow(kVolume);
    return RateSteamCoil(Coil().Input()).Qt;
  }
  // The candidate's rating by the pure function: the starting coil with the construction and volume.
  TSteamRating RateAlone(const TModelRec& rec) {
    TSteamCoilSetup s = MakeSteamCoil(Coil().Input());
    s.Coil->SetModelRec(rec);
    s.Coil->UpdateTubeSide();
    s.Coil->SetVolumeFlow(kVolume);
    return RateSteamCoil(s.Coil->Input());
  }
};

TEST_F(CoilSelection, EveryCoilQualifiesRatesAsAloneAndComesInOrder) {
  const double duty = StartDuty();
  const TSelectionSpec spec = SmallGrid(duty);
  const TSelectionResult all = SelectCoils(Coil().Input(), spec);
  ASSERT_GT(all.Best.size(), 5u) << "a grid with coils to choose from";
  EXPECT_EQ(all.Limits.AirDp, Coil().MaxAirDP);
  EXPECT_EQ(all.Limits.SteamDp, Coil().MaxFluidDP);
  for (const TSelectionRow& row : all.Best) {
    const TCoilChoice& c = row.Coil;
    EXPECT_GE(c.Duty, duty) << c.ModelText;
    EXPECT_LE(c.AirDp, all.Limits.AirDp) << c.ModelText;
    EXPECT_LE(c.Velocity, all.Limits.Velocity) << c.ModelText;
    EXPECT_LE(c.SteamDp, all.Limits.SteamDp) << c.ModelText;
    EXPECT_EQ(c.Status, 0);
    EXPECT_EQ(c.InRange, 1);
    EXPECT_NEAR(c.Velocity, kVolume / (c.Construction.fHeight * c.Construction.fLength), 1e-9);
    EXPECT_NEAR(row.Margin, 100 * (c.Duty - duty) / duty, 1e-12);
    const TSteamRating alone = RateAlone(c.Construction);
    EXPECT_EQ(alone.Qt, c.Duty) << c.ModelText;
    EXPECT_EQ(alone.AirPressureDrop, c.AirDp) << c.ModelText;
    EXPECT_EQ(alone.SteamPressureDrop, c.SteamDp) << c.ModelText;
  }
  EXPECT_TRUE(std::is_sorted(all.Best.begin(), all.Best.end(),
                             [](const auto& a, const auto& b) { return a.Coil.Weight < b.Coil.Weight; }));
  // The pruned search for the three lightest finds the first three of the whole list.
  TSelectionSpec top = spec;
  top.Top = 3;
  top.Jobs = 1;
  const TSelectionResult best = SelectCoils(Coil().Input(), top);
  ASSERT_EQ(best.Best.size(), 3u);
  EXPECT_LT(best.Rated, all.Rated);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(best.Best[i].Index, all.Best[i].Index) << i;
}

TEST_F(CoilSelection, NoneQualifiesNamesTheLimitMissedMost) {
  const double duty = StartDuty();
  struct TCase {
    double Duty, MaxAirDp, MaxSteamDp;
    TSelectionMissKind Kind;
  } const cases[] = {{1000 * duty, 0, 0, TSelectionMissKind::Duty},
                     {duty, 0.01, 0, TSelectionMissKind::AirDp},
                     {duty, 0, 1e-6, TSelectionMissKind::SteamDp}};
  for (const TCase& c : cases) {
    TSelectionSpec spec = SmallGrid(c.Duty);
    spec.MaxAirDp = c.MaxAirDp;
    spec.MaxSteamDp = c.MaxSteamDp;
    const TSelectionResult r = SelectCoils(Coil().Input(), spec);
    EXPECT_TRUE(r.Best.empty()) << static_cast<int>(c.Kind);
    ASSERT_TRUE(r.Closest.Any) << static_cast<int>(c.Kind);
    EXPECT_EQ(r.Closest.Kind, c.Kind);
    EXPECT_GT(r.Closest.Share, 0);
  }
}

TEST_F(CoilSelection, WhatASelectionCannotStartFrom) {
  struct TCase {
    const char* What;
    void (*Change)(TSelectionSpec&);
    ESelectionError::TKind Kind;
  } const cases[] = {
      {"no volume", [](TSelectionSpec& s) { s.Volume = 0; }, ESelectionError::BadSpec},
      {"no duty", [](TSelectionSpec& s) { s.Duty = -1; }, ESelectionError::BadSpec},
      {"unknown tube", [](TSelectionSpec& s) { s.Tubes = {"7/8 furlong"}; }, ESelectionError::UnknownTube},
      {"no whole tube",
       [](TSelectionSpec& s) {
         s.HeightLow = 0.001;
         s.HeightHigh = 0.002;
       },
       ESelectionError::NoHeights},
  };
  for (const TCase& c : cases) {
    TSelectionSpec spec = SmallGrid(10);
    c.Change(spec);
    try {
      SelectCoils(Coil().Input(), spec);
      ADD_FAILURE() << c.What << ": no error";
    } catch (const ESelectionError& e) {
      EXPECT_EQ(e.Kind, c.Kind) << c.What << ": " << e.what();
      if (c.Kind == ESelectionError::NoHeights) {
        EXPECT_GT(e.TubePitch, 0.002) << "no face of 2 mm holds a tube";
      }
    }
  }
}

} // namespace
} // namespace vapra::test
