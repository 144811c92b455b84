// The table of construction and entry limits: each figure against where it comes from (derived here
// from inches, feet and the saturation curve, or asked of the library whose range it is), the edges of
// every entry, the two relations, the messages, and the doors that clamp or refuse through the table.
#include "CoilTestSupport.h"

#include "core/coil/CoilLimits.h"
#include "core/coil/ModelText.h"
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/steam/SteamProps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vapra {
namespace {

constexpr double inch = 0.0254, ft = 12 * inch, mm = 0.001; // m
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Below(double x) {
  return std::nextafter(x, -HUGE_VAL);
}
double Above(double x) {
  return std::nextafter(x, HUGE_VAL);
}

struct TFigures {
  const char* Entry;
  const TLimit& Limit;
  double Low, High;
};

// Every entry with its figures as the program has always used them, written from their sources.
const TFigures kFigures[] = {
    {"barometer", kBarometer, 50, 130},
    {"psychrometric dry bulb", kPsychroDryBulb, -60, 150},
    {"steam fits", kSteamFits, 0, 300},
    {"steam temperature", kSteamTemp, 0.01, 300}, // the triple point of water
    {"entering dry bulb", kEnteringDryBulb, -60, 99},
    {"model height", kModelHeight, 6.25 * mm, 25},
    {"model length", kModelLength, 100 * mm, 50},
    {"model rows", kModelRows, 1, 20},
    {"model fins", kModelFins, 0, 30},
    {"circuits", kCircuits, 1, 1600},
    {"sizing height", kSizingHeight, 1 * inch, 30 * ft},
    {"sizing length", kSizingLength, 0.1, 10},
    {"barometer row", kBarometerRow, 70, 120},
    {"on-coil row", kOnCoilRow, -10, 45},
    {"air volume row", kAirVolumeRow, 0.1, 20},
    {"air velocity row", kAirVelocityRow, 0.5, 10},
    {"steam temperature row", kSteamTempRow, 99.6, 212.4},
    {"steam pressure row", kSteamPressureRow, 1, 40},
    {"design duty row", kDesignDutyRow, 0.1, 500},
    {"editor height", kFatHeightEdit, 0.5 * inch, 30 * ft},
    {"editor length", kFatLengthEdit, 0.1, 10},
    {"editor rows", kFatRowsEdit, 1, 20},
    {"editor fin density", kFatFinDensityEdit, 0.0001, 30},
    {"editor fin pitch", kFatFinPitchEdit, 0.1, 40},
    {"editor circuits", kFatCircuitsEdit, 1, 1440},
    {"editor target duty", kFatTargetDuty, 0.01, 100000},
    {"aspect edit", kAspectEdit, 0.2, 5},
    {"aspect correction", kDesignAspect, 0.5, 5},
    {"face velocity edit", kFaceVelocityEdit, 0.2, 5},
    {"face velocity correction", kDesignVf, 1, 5},
    {"design rows", kDesignRows, 1, 6},
    {"design fins", kDesignFins, 8, 12},
    {"design fluid inlet", kDesignFluidIn, -60, 250},
};

TEST(CoilLimits, EachFigureIsTheOneItsSourceGives) {
  for (const TFigures& f : kFigures) {
    EXPECT_DOUBLE_EQ(f.Limit.Low, f.Low) << f.Entry;
    EXPECT_DOUBLE_EQ(f.Limit.High, f.High) << f.Entry;
  }
}

TEST(CoilLimits, BothEdgesHoldAndTheNextNumbersOutsideDoNot) {
  for (const TFigures& f : kFigures) {
    const TLimit& l = f.Limit;
    ASSERT_LT(l.Low, l.High) << f.Entry;
    EXPECT_TRUE(Holds(l, l.Low)) << f.Entry;
    EXPECT_TRUE(Holds(l, l.High)) << f.Entry;
    EXPECT_TRUE(Holds(l, (l.Low + l.High) / 2)) << f.Entry;
    EXPECT_FALSE(Holds(l, Below(l.Low))) << f.Entry;
    EXPECT_FALSE(Holds(l, Above(l.High))) << f.Entry;
    EXPECT_FALSE(Holds(l, kNaN)) << f.Entry;
    EXPECT_FALSE(Holds(l, HUGE_VAL)) << f.Entry;
    EXPECT_FALSE(Holds(l, -HUGE_VAL)) << f.Entry;
  }
}

TEST(CoilLimits, ClampedMovesAValueOntoTheNearerEdgeAndNaNToTheLowOne) {
  const struct {
    double Value, Clamped;
  } cases[] = {{0.25, 1},    {-5, 1},       {1, 1},           {12, 12},       {1600, 1600},
               {1601, 1600}, {1e300, 1600}, {HUGE_VAL, 1600}, {-HUGE_VAL, 1}, {kNaN, 1}};
  for (const auto& c : cases) EXPECT_EQ(Clamped(kCircuits, c.Value), c.Clamped) << c.Value;
}

TEST(CoilLimits, EveryCorrectionFactorTakesAPositiveFiniteNumberTheModelComputesWith) {
  const struct {
    double Value;
    bool Holds;
  } cases[] = {{1.0, true},
               {1e-150, true},
               {std::sqrt(std::numeric_limits<double>::min()), true},
               // Its product with a coefficient underflows: every solution a data error.
               {std::nextafter(std::sqrt(std::numeric_limits<double>::min()), 0.0), false},
               {1e-300, false},
               {1e-320, false},
               {std::numeric_limits<double>::denorm_min(), false},
               {1e300, true},
               {std::numeric_limits<double>::max(), true},
               {0.0, false},
               {-0.0, false},
               {-1.0, false},
               {HUGE_VAL, false},
               {kNaN, false}};
  ASSERT_EQ(kCorrectionFactors.size(), 5u);
  for (const TLimit& factor : kCorrectionFactors)
    for (const auto& c : cases) EXPECT_EQ(Holds(factor, c.Value), c.Holds) << factor.Name << " " << c.Value;
  EXPECT_STREQ(kCorrectionFactors[0].Name, "duty");
  EXPECT_STREQ(kCorrectionFactors[4].Name, "fluid DP");
}

// ---- The library ranges against the libraries themselves

std::int32_t PsyStatusAt(double P, double DB) {
  TAirStateRec s;
  SetState(s, P, DB, 0.01, pcDbRh);
  return PsyStatus();
}

TEST(CoilLimits, TheBarometerAndDryBulbAreThePsychrometricLibrarysRange) {
  const double step = 0.001; // beyond the library's allowance for rounding onto a limit
  const struct {
    double P, DB;
    std::int32_t Status;
  } cases[] = {
      {kBarometer.Low, 20, psOk},
      {kBarometer.High, 20, psOk},
      {kBarometer.Low - step, 20, psOutOfRange},
      {kBarometer.High + step, 20, psOutOfRange},
      {101.325, kPsychroDryBulb.Low, psOk},
      {101.325, kPsychroDryBulb.High, psOk},
      {101.325, kPsychroDryBulb.Low - step, psOutOfRange},
      {101.325, kPsychroDryBulb.High + step, psOutOfRange},
  };
  for (const auto& c : cases) EXPECT_EQ(PsyStatusAt(c.P, c.DB), c.Status) << c.P << " kPa, " << c.DB << " °C";
}

TEST(CoilLimits, TheSteamFitsEndWhereTheSteamReportsItsRange) {
  const struct {
    double T;
    std::int32_t RangeStatus;
  } cases[] = {{0.001, 0}, {kSteamTemp.Low, 0}, {kSteamFits.High, 0}, {kSteamFits.High + 0.001, 1}};
  for (const auto& c : cases) {
    TCondensingSteam s("Steam", 20.0);
    s.SetT(c.T);
    EXPECT_EQ(s.RangeStatus, c.RangeStatus) << c.T;
  }
}

TEST(CoilLimits, TheSteamTemperatureRowIsSaturationAtOneToTwentyBar) {
  // Saturation temperatures of the IAPWS-IF97 steam tables, °C, to the row's one decimal.
  constexpr double kTsat1Bar = 99.606, kTsat20Bar = 212.385;
  EXPECT_NEAR(kSteamTempRow.Low, kTsat1Bar, 0.05);
  EXPECT_NEAR(kSteamTempRow.High, kTsat20Bar, 0.05);
  // The program's own fit agrees to the row's precision, and the pressure row reaches further.
  EXPECT_NEAR(Tsat(1.0), kSteamTempRow.Low, 0.1);
  EXPECT_NEAR(Tsat(20.0), kSteamTempRow.High, 0.1);
  EXPECT_GT(Tsat(kSteamPressureRow.High), kSteamTempRow.High);
}

TEST(CoilLimits, TheAirTextsClampAndRefuseAtTheEnteringDryBulbRange) {
  const struct {
    const char* Text;
    double DB;
  } clamps[] = {{"-70", kEnteringDryBulb.Low}, {"120", kEnteringDryBulb.High}, {"25", 25}};
  for (const auto& c : clamps) EXPECT_DOUBLE_EQ(ParseDbWb(c.Text, 101.325, 0.5).DB, c.DB) << c.Text;

  TAirStateRec s = ParseDbWb("25/17", 101.325, 0.5);
  s.DB = Above(kEnteringDryBulb.High);
  EXPECT_EQ(AirStateProblem(s), "Dry bulb too high...");
  s.DB = Below(kEnteringDryBulb.Low);
  s.WB = s.DB;
  EXPECT_EQ(AirStateProblem(s), "Dry bulb too low...");
}

// ---- The relations between fields

TEST(CoilLimits, AFinPitchMustBeWiderThanTheFin) {
  const double tf = 0.0001524; // a common 0.006 inch fin
  const double pitch = inch / 12;
  const struct {
    double fpi, tf;
    bool Clears;
  } cases[] = {
      {12, tf, true},
      {30, tf, true},
      {12, pitch, false},       // the fins touch
      {12, Below(pitch), true}, // the slightest gap
      {12, Above(pitch), false},
      {200, tf, false}, // a 0.127 mm pitch round a 0.1524 mm fin
      {0, tf, false},   // no fins, no pitch
      {-6, tf, false},
      {kNaN, tf, false},
      {12, kNaN, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FinPitchClearsFin(c.fpi, c.tf), c.Clears) << c.fpi << " fpi, " << c.tf << " m";
}

TEST(CoilLimits, NoMoreCircuitsThanTubes) {
  const double tubes = 4 * 14; // 4 rows of 14 tubes
  const struct {
    double Circuits, Tubes;
    bool Fit;
  } cases[] = {{14, tubes, true}, {56, tubes, true},    {57, tubes, false},    {1, 1, true},
               {2, 1, false},     {35, 2.5 * 14, true}, {36, 2.5 * 14, false}, {kNaN, tubes, false}};
  for (const auto& c : cases)
    EXPECT_EQ(CircuitsFitTubes(c.Circuits, c.Tubes), c.Fit) << c.Circuits << "/" << c.Tubes;
}

// ---- Messages

TEST(CoilLimits, MessagesNameTheValueWithItsUnitsAndTheRange) {
  const struct {
    const TLimit& Limit;
    double Value;
    const char* Problem;
  } cases[] = {
      {kModelRows, 1e9, "Rows 1E+09 is out of range (1 to 20)"},
      {kModelHeight, 40, "Finned height 40 m is out of range (0.00625 to 25 m)"},
      {kBarometer, 10, "Barometer 10 kPa is out of range (50 to 130 kPa)"},
      {kModelFins, -1, "Fins -1 fpi is out of range (0 to 30 fpi)"},
      {kSteamFits, 300.5, "Steam temperature 300.5 °C is out of range (0 to 300 °C)"},
      {kModelRows, 20, ""},
      {kBarometer, 50, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LimitProblem(c.Limit, c.Value), c.Problem) << c.Value;
  EXPECT_EQ(RangeText(kCircuits), "1 to 1600");
  EXPECT_EQ(RangeText(kPsychroDryBulb), "-60 to 150 °C");
  EXPECT_FALSE(LimitProblem(kModelRows, kNaN).empty());
}

// ---- Doors that clamp or refuse through the table

TEST(CoilLimits, TheModelTextRefusesEachFieldJustOutsideItsRange) {
  const struct {
    const char* Text;
    int Status;
  } cases[] = {
      {"6.25 x 100 1r 0f 1c", mtAccepted},       {"25000 x 50000 20r 30f 1600c", mtAccepted},
      {"6.2 x 720 4r 12f 14c", mtHeight},        {"25001 x 720 4r 12f 14c", mtHeight},
      {"544 x 99.9 4r 12f 14c", mtLength},       {"544 x 50001 4r 12f 14c", mtLength},
      {"544 x 720 0.99r 12f 14c", mtRows},       {"544 x 720 20.01r 12f 14c", mtRows},
      {"544 x 720 4r 30.01f 14c", mtFins},       {"544 x 720 4r 12f 0.99c", mtCircuits},
      {"544 x 720 4r 12f 1600.01c", mtCircuits},
  };
  for (const auto& c : cases) {
    TModelTextValues v;
    EXPECT_EQ(ParseModelText(c.Text, v), c.Status) << c.Text;
  }
}

class CoilLimitsDoor : public test::SteamCoilFixture {};

TEST_F(CoilLimitsDoor, TheCircuitSetterClampsToTheCircuitRange) {
  const struct {
    double Set, Circ;
  } cases[] = {{0.25, 1}, {1600, 1600}, {1600.5, 1600}, {1e300, 1600}, {kNaN, 1}, {14, 14}};
  for (const auto& c : cases) {
    Coil().SetCircuits(c.Set);
    EXPECT_EQ(Coil().GetCircuits(), c.Circ) << c.Set;
  }
}

} // namespace
} // namespace vapra
