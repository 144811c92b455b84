// The fluid classes: construction at the 5-bar saturation state, temperature and pressure setters,
// property update with the flux repair and range status, and XML persistence.
#include "core/steam/Fluid.h"
#include "core/files/XMLFile.h"
#include "core/math/MathError.h"
#include "core/steam/SteamProps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace vapra {
namespace {

// The saturation temperature at 5 bar of the fit (computed independently).
constexpr double kT5Bar = 151.82368858081315;

// A fluid that is not steam: SetPf only stores the pressure.
class TPlainFluid : public TFluid {
public:
  TPlainFluid() : TFluid("Water", 1.5, 80.0, 60.0) {}
  std::string GetTypeName() const override { return "Plain"; }
  void UpdateProps() override { ++Updates; }
  int Updates = 0;
};

// Properties of the condensate at T. A value that went through the XML text form of a default is
// rounded to 15 significant digits, hence the relative tolerance.
void ExpectCondensateAt(const TCondensingSteam& s, double T) {
  constexpr double rel = 1e-14;
  EXPECT_NEAR(s.t, T, std::fabs(T) * rel);
  EXPECT_NEAR(s.Cp, CpLiquid(T), CpLiquid(T) * rel);
  EXPECT_NEAR(s.ro, RhoLiquid(T), RhoLiquid(T) * rel);
  EXPECT_NEAR(s.Ko, KLiquid(T), KLiquid(T) * rel);
  EXPECT_NEAR(s.mu, MuLiquid(T), MuLiquid(T) * rel);
  EXPECT_NEAR(s.hfg, Hfg(T), Hfg(T) * rel);
  EXPECT_NEAR(s.vv, VVapour(T), VVapour(T) * rel);
  const double Pr = CpLiquid(T) * MuLiquid(T) / KLiquid(T);
  EXPECT_NEAR(s.Pr, Pr, Pr * rel);
}

TEST(Fluid, NewSteamEndsAtFiveBarWhateverTemperatureItIsGiven) {
  for (double T : {-50.0, 0.0, 20.0, 151.8, 500.0}) {
    const TCondensingSteam s("Steam", T);
    EXPECT_NEAR(s.t, kT5Bar, 1e-10) << T;
    ExpectCondensateAt(s, s.t);
    EXPECT_EQ(s.tfi, T);
    EXPECT_DOUBLE_EQ(s.tfo, 2.0 * s.t - T);
    EXPECT_NEAR(s.GetPf(), 5.0, 1e-12);
    EXPECT_EQ(s.m, 0.0);
    EXPECT_EQ(s.Flux, 10.0);
    EXPECT_EQ(s.CondRate, 0.0);
    EXPECT_EQ(s.RangeStatus, 0);
    EXPECT_EQ(s.Caption, "Steam");
  }
}

TEST(Fluid, FourArgumentConstructorAlsoEndsAtFiveBar) {
  const TCondensingSteam s("Coil steam", 0.25, 100.0, 140.0);
  EXPECT_NEAR(s.t, kT5Bar, 1e-10);
  ExpectCondensateAt(s, s.t);
  EXPECT_EQ(s.tfi, 100.0);
  EXPECT_DOUBLE_EQ(s.tfo, 2.0 * s.t - 100.0);
  EXPECT_EQ(s.m, 0.25);
  EXPECT_EQ(s.Flux, 10.0);
  EXPECT_EQ(s.Caption, "Coil steam");
}

TEST(Fluid, ConstructorDefaults) {
  const TCondensingSteam s("Steam", 20.0);
  EXPECT_FALSE(s.UserProps);
  EXPECT_EQ(s.UserRo, 983.3);
  EXPECT_EQ(s.UserCp, 4.185);
  EXPECT_EQ(s.UserMu, 0.000463);
  EXPECT_EQ(s.UserKo, 0.000653);
  EXPECT_EQ(s.mug, 0.0);
  EXPECT_EQ(s.GetTypeName(), "Condensing Steam");
  EXPECT_EQ(s.GetDisplayName(), "Condensing Steam");
  EXPECT_EQ(s.GetNote(), "");
}

TEST(Fluid, BaseConstructorStoresFiveBarForOtherFluids) {
  TPlainFluid f;
  EXPECT_EQ(f.t, 70.0);
  EXPECT_EQ(f.tfi, 80.0);
  EXPECT_EQ(f.tfo, 60.0);
  EXPECT_EQ(f.Pf, 5.0);
  EXPECT_EQ(f.GetPf(), 5.0);
  EXPECT_EQ(f.Updates, 0);
  f.SetPf(3.0); // stores only
  EXPECT_EQ(f.GetPf(), 3.0);
  EXPECT_EQ(f.t, 70.0);
  f.SetT(75.0);
  EXPECT_EQ(f.GetT(), 75.0);
  EXPECT_EQ(f.tfo, 70.0);
  EXPECT_EQ(f.Updates, 1);
  EXPECT_EQ(f.GetDisplayName(), "Plain");
}

TEST(Fluid, SetTAndSetPfThroughTheBase) {
  TCondensingSteam steam("Steam", 20.0);
  TFluid& s = steam;
  s.SetT(120.0);
  EXPECT_EQ(s.GetT(), 120.0);
  EXPECT_EQ(s.tfo, 220.0);
  ExpectCondensateAt(steam, 120.0);
  EXPECT_DOUBLE_EQ(s.GetPf(), Psat(120.0));
  s.SetPf(1.0);
  EXPECT_DOUBLE_EQ(s.t, Tsat(1.0));
  EXPECT_NEAR(s.GetPf(), 1.0, 1e-12);
  ExpectCondensateAt(steam, Tsat(1.0));
}

TEST(Fluid, FluxIsRepairedByUpdateProps) {
  const std::pair<double, double> cases[] = {{0.0, 10.0}, {-5.0, 10.0},       {0.001, 0.001}, {500.0, 500.0},
                                             {1e6, 1e6},  {2000000.0, 100.0}, {1e300, 100.0}};
  for (const auto& [flux, repaired] : cases) {
    TCondensingSteam s("Steam", 20.0);
    s.Flux = flux;
    s.UpdateProps();
    EXPECT_EQ(s.Flux, repaired) << flux;
  }
}

TEST(Fluid, RangeStatusOutsideZeroToThreeHundred) {
  const std::pair<double, int> cases[] = {{0.001, 0}, {100.0, 0}, {300.0, 0}, {300.5, 1}, {370.0, 1}};
  for (const auto& [T, status] : cases) {
    TCondensingSteam s("Steam", 20.0);
    s.SetT(T);
    EXPECT_EQ(s.RangeStatus, status) << T;
    ExpectCondensateAt(s, T); // still computed out of range
  }
}

TEST(Fluid, TemperatureAtOrBelowZeroThrowsMathError) {
  for (double T : {0.0, -5.0}) {
    TCondensingSteam s("Steam", 20.0);
    EXPECT_THROW(s.SetT(T), EMathError) << T;
    EXPECT_EQ(s.t, T);
    EXPECT_EQ(s.RangeStatus, T < 0.0 ? 1 : 0);
    EXPECT_DOUBLE_EQ(s.Cp, CpLiquid(T)); // set before the vapour volume fails
  }
  TCondensingSteam s("Steam", 20.0);
  EXPECT_THROW(s.SetPf(0.0), EMathError);
}

// ---- XML ---------------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> Children(TXMLNode node) {
  std::vector<std::pair<std::string, std::string>> out;
  for (TXMLNode c : node.children()) out.emplace_back(c.name(), c.child_value());
  return out;
}

TEST(FluidXML, CondensingSteamWritesItsElementWithFixedKeysOrderAndFormats) {
  TCondensingSteam s("Steam", 20.0);
  s.CondRate = 0.00123456789;
  TXMLFile file;
  TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  s.WriteXML(file, root);
  ASSERT_EQ(Children(root).size(), 1u);
  const TXMLNode own = root.child("condsteam");
  ASSERT_TRUE(own);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Caption", "Steam"},      {"t", "151.824"},      {"tfi", "20.000"},      {"tfo", "283.647"},
      {"Pf", "5.000"},           {"m", "0.000"},        {"Cp", "4.32859"},      {"ro", "916.091"},
      {"Ko", "0.000686868"},     {"mu", "0.000178638"}, {"Pr", "1.12576"},      {"UserProps", "false"},
      {"UserRo", "983.3"},       {"UserCp", "4.185"},   {"UserMu", "0.000463"}, {"UserKo", "0.000653"},
      {"Flux", "10.000"},        {"hfg", "2143.368"},   {"vv", "0.375"},        {"mug", "0.00000000"},
      {"CondRate", "0.00123457"}};
  EXPECT_EQ(Children(own), expected);
}

TEST(FluidXML, WritingTwiceReusesTheElements) {
  TCondensingSteam s("Steam", 20.0);
  TXMLFile file;
  TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  s.WriteXML(file, root);
  s.SetPf(2.0);
  s.WriteXML(file, root);
  ASSERT_EQ(file.GetNodes(root, "condsteam").size(), 1u);
  const auto children = Children(root.child("condsteam"));
  EXPECT_EQ(children.size(), 21u);
  EXPECT_EQ(root.child("condsteam").child_value("Pf"), std::string("2.000"));
  EXPECT_EQ(root.child("condsteam").child_value("t"), std::string("120.183"));
}

TEST(FluidXML, RoundTripThroughText) {
  TCondensingSteam a("Main steam", 0.4, 30.0, 50.0);
  a.SetPf(2.0);
  a.Flux = 12.5;
  a.CondRate = 0.0004321;
  a.mug = 0.0000123;
  a.UserProps = true;
  a.UserRo = 950.5;
  a.UserCp = 4.3;
  a.UserMu = 2.5e-4;
  a.UserKo = 6.8e-4;
  TXMLFile out;
  a.WriteXML(out, out.NewDocument("datafile", "Vapra", "1.0.0.0"));

  TXMLFile in;
  in.LoadFromText(out.SaveToText());
  ASSERT_EQ(in.ReadStatus(), xrsNone);
  TCondensingSteam b("Steam", 20.0);
  b.ReadXML(in, in.DocumentElement());
  EXPECT_EQ(b.Caption, "Main steam");
  EXPECT_NEAR(b.t, Tsat(2.0), 1e-12); // follows the stored pressure "2.000"
  EXPECT_EQ(b.tfi, 30.0);
  EXPECT_NEAR(b.tfo, 2.0 * b.t - 30.0, 1e-12);
  EXPECT_NEAR(b.GetPf(), 2.0, 1e-12);
  EXPECT_EQ(b.m, 0.4);
  EXPECT_NEAR(b.Cp, a.Cp, a.Cp * 1e-5);
  EXPECT_NEAR(b.ro, a.ro, a.ro * 1e-5);
  EXPECT_NEAR(b.Ko, a.Ko, a.Ko * 1e-5);
  EXPECT_NEAR(b.mu, a.mu, a.mu * 1e-5);
  EXPECT_NEAR(b.Pr, a.Pr, 5e-6);
  EXPECT_TRUE(b.UserProps);
  EXPECT_EQ(b.UserRo, 950.5);
  EXPECT_EQ(b.UserCp, 4.3);
  EXPECT_EQ(b.UserMu, 2.5e-4);
  EXPECT_EQ(b.UserKo, 6.8e-4);
  EXPECT_EQ(b.Flux, 12.5);
  EXPECT_NEAR(b.hfg, a.hfg, 5e-4);
  EXPECT_NEAR(b.vv, a.vv, 5e-4);
  EXPECT_NEAR(b.mug, 0.0000123, 5e-9);
  EXPECT_NEAR(b.CondRate, 0.0004321, 5e-9);
}

TEST(FluidXML, StoredTemperatureIsOverwrittenByTheStoredPressure) {
  TXMLFile file;
  file.LoadFromText("<datafile><condsteam><t>99</t><tfi>40</tfi><Pf>1.000</Pf></condsteam></datafile>");
  TCondensingSteam s("Steam", 20.0);
  s.ReadXML(file, file.DocumentElement());
  EXPECT_NEAR(s.t, Tsat(1.0), 1e-12);
  EXPECT_NEAR(s.tfo, 2.0 * Tsat(1.0) - 40.0, 1e-12);
  ExpectCondensateAt(s, s.t); // Cp, ro, ... are absent: the values SetPf computed stay
}

TEST(FluidXML, MissingPressureKeepsTheStoredTemperature) {
  // Without "Pf" the default is the current pressure of the state just read.
  TXMLFile file;
  file.LoadFromText("<datafile><condsteam><t>120</t><tfi>20</tfi></condsteam></datafile>");
  TCondensingSteam s("Steam", 20.0);
  s.ReadXML(file, file.DocumentElement());
  EXPECT_NEAR(s.t, 120.0, 1e-9);
  EXPECT_NEAR(s.tfo, 220.0, 1e-9);
}

TEST(FluidXML, AbsentKeysKeepCurrentValues) {
  TXMLFile file;
  file.LoadFromText("<datafile><condsteam><CondRate>0.5</CondRate><UserProps>Yes</UserProps></condsteam>"
                    "</datafile>");
  TCondensingSteam s("Steam", 20.0);
  s.Flux = 33.0;
  s.mug = 1e-5;
  s.ReadXML(file, file.DocumentElement());
  EXPECT_EQ(s.CondRate, 0.5);
  EXPECT_TRUE(s.UserProps);
  EXPECT_EQ(s.Caption, "Steam");
  EXPECT_NEAR(s.t, kT5Bar, 1e-9);
  EXPECT_EQ(s.tfi, 20.0);
  EXPECT_EQ(s.Flux, 33.0);
  EXPECT_EQ(s.mug, 1e-5);
  EXPECT_EQ(s.UserRo, 983.3);
  ExpectCondensateAt(s, s.t);
}

TEST(FluidXML, MissingElementLeavesTheSteamUnchanged) {
  TXMLFile file;
  file.LoadFromText("<datafile><steam><t>99</t><Pf>1</Pf><CondRate>7</CondRate></steam></datafile>");
  TCondensingSteam s("Steam", 20.0);
  s.CondRate = 0.25;
  s.ReadXML(file, file.DocumentElement());
  EXPECT_NEAR(s.t, kT5Bar, 1e-10);
  EXPECT_EQ(s.CondRate, 0.25);
  EXPECT_TRUE(file.DocumentElement().child("condsteam").empty()); // reading creates nothing
}

TEST(FluidXML, MalformedValuesKeepDefaults) {
  TXMLFile file;
  file.LoadFromText("<datafile><condsteam><Pf>abc</Pf><m>1,5</m><Flux/><UserProps>1</UserProps>"
                    "</condsteam></datafile>");
  TCondensingSteam s("Steam", 20.0);
  s.m = 0.75;
  s.ReadXML(file, file.DocumentElement());
  EXPECT_NEAR(s.t, kT5Bar, 1e-9);
  EXPECT_EQ(s.m, 0.75);
  EXPECT_EQ(s.Flux, 10.0);
  EXPECT_FALSE(s.UserProps);
}

} // namespace
} // namespace vapra
