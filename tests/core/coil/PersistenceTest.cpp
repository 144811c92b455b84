// Saving and reading the steam coil: the XML element with its exact keys, the round trip, the older
// "steamcoil" tag and the older value stream.
#include "CoilTestSupport.h"

#include "core/files/ValueStream.h"
#include "core/files/XMLFile.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/text/Format.h"
#include "support/ValueStreamWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vapra {
namespace {

using test::SteamCoilFixture;

std::vector<std::string> ChildNames(TXMLNode node) {
  std::vector<std::string> names;
  for (TXMLNode child : node.children())
    if (child.type() == pugi::node_element) names.emplace_back(child.name());
  return names;
}

std::string Text(TXMLNode node, const char* name) {
  return node.child(name).text().get();
}

class CoilXmlTest : public SteamCoilFixture {
protected:
  // The solved default coil saved into a fresh document; returns the document's text.
  std::string Saved() {
    EXPECT_EQ(Coil().Solve(), ssNone);
    TXMLFile file;
    const TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
    Coil().WriteXML(file, root);
    return file.SaveToText();
  }
};

TEST_F(CoilXmlTest, WritesTheDocumentedElements) {
  TXMLFile file;
  file.LoadFromText(Saved());
  const TXMLNode coil = file.DocumentElement().child("vapra");
  ASSERT_TRUE(coil);
  EXPECT_EQ(std::string(coil.attribute("caption").value()), "Typical, 4, 544 x 720  1r  6f  14c");
  EXPECT_EQ(ChildNames(coil),
            (std::vector<std::string>{"Qt", "Qs", "e", "Ntu", "Cr", "fat", "air", "steam"}));
  EXPECT_EQ(Text(coil, "Qt"), Format("%0.3f", Coil().Qt));
  EXPECT_EQ(Text(coil, "Qs"), Format("%0.3f", Coil().Qs));
  EXPECT_EQ(Text(coil, "e"), Format("%0.3f", Coil().e));
  EXPECT_EQ(Text(coil, "Ntu"), Format("%0.3f", Coil().Ntu));
  EXPECT_EQ(Text(coil, "Cr"), "0.000");

  const TXMLNode air = coil.child("air");
  EXPECT_EQ(std::string(air.attribute("text").value()), "air state");
  EXPECT_EQ(ChildNames(air), (std::vector<std::string>{"Pa", "dbi", "wbi", "dbo", "wbo", "ma", "air_dp"}));
  EXPECT_EQ(Text(air, "Pa"), "101.200");
  EXPECT_EQ(Text(air, "dbi"), "25.000");
  EXPECT_EQ(Text(air, "wbi"), "17.000");
  EXPECT_EQ(Text(air, "dbo"), Format("%0.3f", Off().DB));
  EXPECT_EQ(Text(air, "ma"), Format("%0.3f", Coil().MassFlow));
  EXPECT_EQ(Text(air, "air_dp"), Format("%0.3f", Coil().AirPressureDrop()));
  EXPECT_EQ(std::string(air.child("air_dp").attribute("units").value()), "Pa");

  const TXMLNode steam = coil.child("steam");
  EXPECT_EQ(ChildNames(steam), (std::vector<std::string>{"condsteam", "MassFlow", "steam_dp"}));
  EXPECT_EQ(Text(steam, "MassFlow"), Format("%0.3f", Coil().SteamMassFlow));
  EXPECT_EQ(Text(steam, "steam_dp"), Format("%0.3f", Coil().FluidPressureDrop()));
  EXPECT_EQ(std::string(steam.child("steam_dp").attribute("units").value()), "kPa");
  EXPECT_TRUE(coil.child("fat").child("fHeight"));
  EXPECT_TRUE(steam.child("condsteam").child("CondRate"));
}

TEST_F(CoilXmlTest, WritingTwiceReusesTheElements) {
  ASSERT_EQ(Coil().Solve(), ssNone);
  TXMLFile file;
  const TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  Coil().WriteXML(file, root);
  Coil().WriteXML(file, root);
  EXPECT_EQ(file.GetNodes(root, "vapra").size(), 1u);
  EXPECT_EQ(ChildNames(root.child("vapra")).size(), 8u);
}

// A second program state, different from the saved one in every read value.
TSteamCoilSettings OtherSettings() {
  TSteamCoilSettings s;
  s.ModelText = "900 1200 3r 10f 20c";
  s.Pressure = 95.0;
  s.AirOnText = "5/2";
  s.AirOffText = "30/20";
  s.SteamTemp = 120.0;
  s.FaceVelocity = 1.5;
  return s;
}

TEST_F(CoilXmlTest, RoundTripRestoresTheCoil) {
  const std::string text = Saved();
  TSteamCoilSetup other = MakeSteamCoil(OtherSettings());
  TXMLFile file;
  file.LoadFromText(text);
  other.Coil->ReadXML(file, file.DocumentElement());
  TSteamCoil& c = *other.Coil;
  EXPECT_EQ(c.GetModelText(), Coil().GetModelText());
  EXPECT_EQ(c.Ao, Coil().Ao);
  EXPECT_EQ(c.MeanBarometer(), 101.2);
  EXPECT_NEAR(c.GetDBon(), 25.0, 1e-12);
  EXPECT_NEAR(c.GetWBon(), 17.0, 1e-12);
  EXPECT_NEAR(c.GetDBoff(), Off().DB, 0.0005);
  EXPECT_NEAR(c.GetWBoff(), Off().WB, 0.0005);
  EXPECT_NEAR(c.MassFlow, Coil().MassFlow, 0.0005);
  EXPECT_NEAR(c.Qt, Coil().Qt, 0.0005);
  EXPECT_NEAR(c.e, Coil().e, 0.0005);
  EXPECT_NEAR(c.SteamMassFlow, Coil().SteamMassFlow, 0.0005);
  EXPECT_NEAR(c.GetSteamTemp(), 150.0, 0.01) << "from the stored pressure (three decimals of a bar)";
  // Solving the read coil gives the saved duty again (the stored flows carry three decimals).
  ASSERT_EQ(c.Solve(), ssNone);
  EXPECT_NEAR(c.Qt, Coil().Qt, 0.001 * Coil().Qt);
}

TEST_F(CoilXmlTest, OlderSteamCoilTagReadsTheSame) {
  std::string text = Saved();
  for (std::size_t at; (at = text.find("vapra")) != std::string::npos;) text.replace(at, 5, "steamcoil");
  TSteamCoilSetup a = MakeSteamCoil(OtherSettings());
  TSteamCoilSetup b = MakeSteamCoil(OtherSettings());
  TXMLFile older;
  older.LoadFromText(text);
  a.Coil->ReadXML(older, older.DocumentElement());
  TXMLFile current;
  current.LoadFromText(Saved());
  b.Coil->ReadXML(current, current.DocumentElement());
  EXPECT_EQ(a.Coil->GetModelText(), b.Coil->GetModelText());
  EXPECT_EQ(a.Coil->Qt, b.Coil->Qt);
  EXPECT_EQ(a.Coil->MassFlow, b.Coil->MassFlow);
  EXPECT_EQ(a.Coil->SteamMassFlow, b.Coil->SteamMassFlow);
  EXPECT_EQ(a.AirOn->WB, b.AirOn->WB);
  EXPECT_EQ(a.Coil->GetModelText(), "544 x 720  1r  6f  14c");
}

TEST_F(CoilXmlTest, NoCoilElementChangesNothing) {
  TXMLFile file;
  const TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  file.GetNode(root, {"other"}, true);
  Coil().Qt = 12.5;
  const double massFlow = Coil().MassFlow;
  Coil().ReadXML(file, root);
  EXPECT_EQ(Coil().Qt, 12.5);
  EXPECT_EQ(Coil().MassFlow, massFlow);
}

TEST_F(CoilXmlTest, MissingKeys) {
  // The heat-transfer results default to 0; "ma" falls back to "MassFlow"; "Cr" is taken from the file.
  TXMLFile file;
  file.LoadFromText("<datafile><vapra><Cr>0.250</Cr><air><dbi>20</dbi><MassFlow>1.234</MassFlow></air>"
                    "<steam><MassFlow>0.5</MassFlow></steam></vapra></datafile>");
  Coil().Qt = 12.5;
  Coil().e = 0.5;
  const double wb = On().WB;
  Coil().ReadXML(file, file.DocumentElement());
  EXPECT_EQ(Coil().Qt, 0.0);
  EXPECT_EQ(Coil().e, 0.0);
  EXPECT_EQ(Coil().Cr, 0.25);
  EXPECT_EQ(Coil().GetDBon(), 20.0);
  EXPECT_NEAR(Coil().GetWBon(), wb, 1e-9) << "kept";
  EXPECT_EQ(Coil().MeanBarometer(), 101.2) << "kept";
  EXPECT_EQ(Coil().MassFlow, 1.234);
  EXPECT_EQ(Coil().SteamMassFlow, 0.5);
  EXPECT_EQ(Coil().GetModelText(), "544 x 720  1r  6f  14c") << "no fat element: construction kept";
}

// ---- older value stream

std::string RawAirState(const TAirStateRec& s) {
  std::string raw(sizeof s, '\0');
  std::memcpy(raw.data(), &s, sizeof s); // the host is little-endian like the files
  return raw;
}

void WriteConstruction(test::TValueStreamWriter& w) {
  w.WriteString("FAT 1.0.0.3").WriteString("Typical").WriteString("1/2 inch steam");
  w.WriteInteger(4).WriteInteger(2);
  w.WriteFloat(0.6096).WriteFloat(1.2).WriteFloat(2.0).WriteFloat(8.0).WriteFloat(16.0);
  w.WriteInteger(0).WriteInteger(119);
  w.WriteFloat(0.033).WriteFloat(0.0381);
  w.WriteInteger(0);
  w.WriteFloat(0.01188).WriteFloat(0.0127).WriteFloat(0.00015).WriteFloat(1.0).WriteFloat(1.0);
  w.WriteBoolean(false);
  w.WriteInteger(1).WriteInteger(1).WriteInteger(0).WriteInteger(3);
  w.WriteFloat(0.0016);
}

void WriteSteam(test::TValueStreamWriter& w) {
  w.WriteFloat(133.5).WriteFloat(133.5).WriteFloat(133.5).WriteString("Steam");
  for (double v : {0.021, 4.27, 931.0, 0.000686, 0.000206, 1.28, 4.185, 983.3, 0.000653, 0.000463})
    w.WriteFloat(v);
  w.WriteFloat(12.0).WriteFloat(2166.5).WriteFloat(0.6);
  w.WriteFloat(0.0004);
}

TEST_F(SteamCoilFixture, ReadsTheOlderValueStream) {
  TSteamCoilSetup source = MakeSteamCoil(OtherSettings());
  test::TValueStreamWriter w;
  w.WriteFloat(41.25).WriteFloat(41.0);
  WriteConstruction(w);
  w.WriteRaw(RawAirState(*source.AirOn)).WriteRaw(RawAirState(*source.AirOff));
  w.WriteFloat(1.75);
  WriteSteam(w);
  w.WriteDouble(0.019);

  TReader reader(w.Data());
  Coil().ReadData(reader);
  EXPECT_TRUE(reader.AtEnd());
  TSteamCoil& c = Coil();
  EXPECT_EQ(c.Qt, 41.25);
  EXPECT_EQ(c.Qs, 41.0);
  EXPECT_EQ(c.GetModelText(), "609.6 x 1200  2r  8f  16c");
  EXPECT_EQ(c.Ao, c.Construction.OuterArea);
  EXPECT_EQ(On().DB, source.AirOn->DB);
  EXPECT_EQ(On().P, 95.0);
  EXPECT_EQ(Off().WB, source.AirOff->WB);
  EXPECT_EQ(c.MassFlow, 1.75);
  EXPECT_EQ(On().ma, 1.75);
  EXPECT_NEAR(c.FaceVelocity, 1.75 / On().rho / (0.6096 * 1.2), 1e-12);
  EXPECT_EQ(Steam().GetT(), 133.5);
  EXPECT_EQ(Steam().CondRate, 0.0004);
  EXPECT_EQ(c.SteamMassFlow, 0.019);
  EXPECT_EQ(c.Solve(), ssNone) << "a read coil solves";
}

TEST_F(SteamCoilFixture, TruncatedValueStreamIsAReadError) {
  test::TValueStreamWriter w;
  w.WriteFloat(41.25).WriteFloat(41.0);
  WriteConstruction(w);
  w.WriteRaw(std::string(100, '\0')); // less than one air state
  TReader reader(w.Data());
  EXPECT_THROW(Coil().ReadData(reader), EReadError);
}

TEST_F(SteamCoilFixture, NonFiniteRawAirStateIsAReadError) {
  test::TValueStreamWriter w;
  w.WriteFloat(0).WriteFloat(0);
  WriteConstruction(w);
  TAirStateRec bad = On();
  bad.DB = std::numeric_limits<double>::quiet_NaN();
  w.WriteRaw(RawAirState(bad)).WriteRaw(RawAirState(Off())).WriteFloat(1.0);
  TReader reader(w.Data());
  EXPECT_THROW(Coil().ReadData(reader), EReadError);
}

} // namespace
} // namespace vapra
