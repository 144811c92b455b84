// Moist-air text: parsing "db/wb" entries with their limits, formatting, and the acceptance messages.
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"

#include <gtest/gtest.h>

#include <string>

namespace vapra {
namespace {

constexpr double kP = 101.325;

double WbAtRh(double DB, double RH, double P = kP) {
  return WetBulb(P, DB, RH, pcDbRh);
}

struct TParseCase {
  const char* text;
  double DB;
  double WB; // NaN: the wet bulb of relative humidity `rh` at DB
  double rh;
};

TEST(ParseDbWb, Cases) {
  const double wbAt1 = -1.0; // marker: the 1 % RH wet bulb at the (clamped) dry bulb
  const TParseCase cases[] = {
      {"25/17", 25, 17, 0},          {" 25 / 17 ", 25, 17, 0}, {"25.5/18.25", 25.5, 18.25, 0},
      {"30/35", 30, 30, 0},          // wet bulb above the dry bulb becomes the dry bulb
      {"25/2", 25, wbAt1, 0.01},     // below the 1 % RH wet bulb: raised to it
      {"-80/-90", -60, wbAt1, 0.01}, // dry bulb clamped, wet bulb raised
      {"120/20", 99, wbAt1, 0.01},   // dry bulb clamped to 99; 20 is below its 1 % RH wet bulb
      {"120/150", 99, 99, 0},        // wet bulb limited to the clamped dry bulb
      {"25", 25, wbAt1, 0.5},        // a dry bulb alone: 50 % RH
      {"-70", -60, wbAt1, 0.5},      {"1e2", 99, wbAt1, 0.5},
  };
  for (const auto& c : cases) {
    TAirStateRec s;
    ParseDbWb(c.text, s, kP, 0.5);
    EXPECT_EQ(s.P, kP) << c.text;
    EXPECT_DOUBLE_EQ(s.DB, c.DB) << c.text;
    const double wb = c.WB == wbAt1 ? WbAtRh(c.DB, c.rh) : c.WB;
    EXPECT_NEAR(s.WB, wb, 1e-9) << c.text;
    EXPECT_EQ(PsyStatus(), 0) << c.text;
    if (c.WB == wbAt1) {
      EXPECT_NEAR(s.RH, c.rh, 1e-4) << c.text;
    }
  }
}

TEST(ParseDbWb, FiftyPercentAtTwentyFiveIsTheChartValue) {
  const TAirStateRec s = ParseDbWb("25", kP, 0.5);
  EXPECT_NEAR(s.WB, 17.9, 0.1); // psychrometric chart, sea level
  EXPECT_NEAR(s.RH, 0.5, 1e-4);
}

TEST(ParseDbWb, UsesTheGivenPressureAndRelativeHumidity) {
  const TAirStateRec s = ParseDbWb("30", 80.0, 0.3);
  EXPECT_EQ(s.P, 80.0);
  EXPECT_NEAR(s.WB, WbAtRh(30, 0.3, 80.0), 1e-9);
  EXPECT_NEAR(s.RH, 0.3, 1e-4);
}

TEST(ParseDbWb, TextThatIsNotANumberThrowsConvertError) {
  for (const char* text : {"", "abc", "/17", "25/", "25/x", "25/17/3", "25 17", "2,5", "nan", "inf/3"}) {
    TAirStateRec s;
    EXPECT_THROW(ParseDbWb(text, s, kP, 0.5), EConvertError) << text;
  }
}

TEST(AirStateFromValue, PairOrDryBulb) {
  std::string text;
  TAirStateRec s = AirStateFromValue("25/17", text, kP, 0.45);
  EXPECT_EQ(s.DB, 25.0);
  EXPECT_NEAR(s.WB, 17.0, 1e-9);
  EXPECT_EQ(text, "25.0/17.0");

  s = AirStateFromValue("-80/-90", text, kP, 0.45); // limited as ParseDbWb does
  EXPECT_EQ(s.DB, -60.0);
  EXPECT_NEAR(s.WB, WbAtRh(-60, 0.01), 1e-9);

  s = AirStateFromValue("25", text, kP, 0.45); // a dry bulb at the given RH
  EXPECT_EQ(s.DB, 25.0);
  EXPECT_NEAR(s.RH, 0.45, 1e-9);
  EXPECT_EQ(text, FormatDbWb(s, "%0.1f"));
  EXPECT_EQ(text.substr(0, 5), "25.0/");

  s = AirStateFromValue(120.0, text, kP, 0.1); // a number is not clamped
  EXPECT_EQ(s.DB, 120.0);
  EXPECT_NEAR(s.RH, 0.1, 1e-9);
  EXPECT_EQ(text.substr(0, 6), "120.0/");
}

TEST(AirStateFromValue, TextThatIsNotANumberThrowsConvertError) {
  std::string text = "kept";
  EXPECT_THROW(AirStateFromValue("warm", text, kP, 0.5), EConvertError);
  EXPECT_THROW(AirStateFromValue("25/warm", text, kP, 0.5), EConvertError);
  EXPECT_EQ(text, "kept");
}

TEST(FormatDbWb, AppliesTheFormatToBoth) {
  TAirStateRec s;
  s.DB = 25.0;
  s.WB = 17.0;
  EXPECT_EQ(FormatDbWb(s, "%0.1f"), "25.0/17.0");
  EXPECT_EQ(FormatDbWb(s, "%0.4f"), "25.0000/17.0000");
  s.DB = -5.25;
  s.WB = -6.75;
  EXPECT_EQ(FormatDbWb(s, "%0.1f"), "-5.2/-6.8");
  EXPECT_EQ(FormatDbWb(s, "%0.0f"), "-5/-7");
}

TEST(FormatDbWb, ParseOfFormattedTextGivesTheSameState) {
  const TAirStateRec a = ParseDbWb("28.5/19.25", kP, 0.5);
  const TAirStateRec b = ParseDbWb(FormatDbWb(a, "%0.4f"), kP, 0.5);
  EXPECT_EQ(a.DB, b.DB);
  EXPECT_NEAR(a.WB, b.WB, 1e-12);
}

struct TProblemCase {
  const char* name;
  void (*Change)(TAirStateRec&);
  const char* message;
};

TEST(AirStateProblem, FirstFailingCheckInOrder) {
  const TProblemCase cases[] = {
      {"acceptable", [](TAirStateRec&) {}, ""},
      {"dry bulb high", [](TAirStateRec& s) { s.DB = 99.5; }, "Dry bulb too high..."},
      {"both high: dry bulb first", [](TAirStateRec& s) { s.DB = s.WB = 100; }, "Dry bulb too high..."},
      {"wet bulb high before wb > db", [](TAirStateRec& s) { s.WB = 99.5; }, "Wet bulb too high..."},
      {"dry bulb low before wb > db", [](TAirStateRec& s) { s.DB = -60.5; }, "Dry bulb too low..."},
      {"wet bulb low", [](TAirStateRec& s) { s.WB = -60.5; }, "Wet bulb too low..."},
      {"limits themselves pass",
       [](TAirStateRec& s) {
         s.DB = 99;
         s.WB = -60;
       },
       ""},
      {"wet bulb above dry bulb", [](TAirStateRec& s) { s.WB = s.DB + 0.125; }, "Wet Bulb > Dry Bulb °C..."},
      {"wet bulb slightly above", [](TAirStateRec& s) { s.WB = s.DB + 0.0625; }, ""},
      {"rh low", [](TAirStateRec& s) { s.RH = -0.02; }, "Low Relative Humidity..."},
      {"rh at low limit", [](TAirStateRec& s) { s.RH = -0.01; }, ""},
      {"rh high", [](TAirStateRec& s) { s.RH = 1.02; }, "High Relative Humidity..."},
      {"rh at high limit", [](TAirStateRec& s) { s.RH = 1.01; }, ""},
      {"rh low before humidity",
       [](TAirStateRec& s) {
         s.RH = -0.5;
         s.W = -0.1;
       },
       "Low Relative Humidity..."},
      {"negative humidity", [](TAirStateRec& s) { s.W = -0.00002; }, "Absolute Humidity < 0 g/kg..."},
      {"humidity at limit", [](TAirStateRec& s) { s.W = -0.00001; }, ""},
  };
  for (const auto& c : cases) {
    TAirStateRec s;
    SetState(s, kP, 25.0, 17.0, pcDbWb);
    ASSERT_EQ(PsyStatus(), 0);
    c.Change(s);
    EXPECT_EQ(AirStateProblem(s), c.message) << c.name;
  }
}

TEST(AirStateProblem, FailedCalculationIsBadData) {
  TAirStateRec good;
  SetState(good, kP, 25.0, 17.0, pcDbWb);
  TAirStateRec bad;
  SetState(bad, kP, 25.0, 1.5, pcDbRh); // RH above 1: no such air
  ASSERT_NE(PsyStatus(), 0);
  EXPECT_EQ(AirStateProblem(good), "Bad data..."); // the library's last status decides
  SetState(good, kP, 25.0, 17.0, pcDbWb);
  EXPECT_EQ(AirStateProblem(good), "");
}

} // namespace
} // namespace vapra
