#include "document/CalcDocument.h"
#include "catalogue/CoilMakers.h"
#include "coil/SteamCoil.h"
#include "files/AtomicFile.h"
#include "files/XMLFile.h"
#include "psychro/Psychro.h"
#include "steam/Fluid.h"
#include "support/OlderDataFile.h"
#include "support/TempDir.h"
#include "support/ValueStreamWriter.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace vapra;
using vapra::test::TTempDir;
using vapra::test::TValueStreamWriter;

namespace {

const char* const kSignature = "Vapra 1.1.0.0 DataFile";

class CalcDocumentTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::copy_file(vapra::test::SourceDir() / "data" / "CoilMakers.xml",
                               Dir.Path() / "CoilMakers.xml");
    SetCatalogueDir(Dir.Path().string());
    Live = MakeDefaultSteamCoil();
    Props.ProjectName = "Live project";
  }
  void TearDown() override { SetCatalogueDir(""); }

  TOpenOutcome Open(const std::filesystem::path& name) {
    return OpenCalculation(name, "Vapra", kSignature, Props, *Live.Coil, [this]() -> TCustomHeatExchanger& {
      Scratch = MakeDefaultSteamCoil();
      CopyModelState(*Live.Coil, *Scratch.Coil);
      return *Scratch.Coil;
    });
  }

  // The live coil's persistent state as document text, to check that a failed open changed nothing.
  std::string LiveText() { return CalculationText("Vapra", Props, *Live.Coil); }

  TTempDir Dir;
  TSteamCoilSetup Live, Scratch;
  TFileProperties Props;
};

std::string OlderFile(const TAirStateRec& on, const TAirStateRec& off, size_t cut = std::string::npos) {
  return vapra::test::OlderSteamCoilFile(on, off, cut);
}

} // namespace

TEST_F(CalcDocumentTest, SaveThenOpenRestoresModelAndProperties) {
  Live.Coil->SetFaceVelocity(3.1);
  Live.Coil->SetSteamTemp(140.0);
  Props.Description = "a\r\nb";
  const auto name = Dir.Path() / "job.sqx";
  SaveCalculation(name, "Vapra", Props, *Live.Coil);
  const std::string saved = LiveText();

  Live = MakeDefaultSteamCoil();
  Props = TFileProperties{};
  TOpenOutcome r = Open(name);
  ASSERT_EQ(r.Result, orLoaded) << r.Detail;
  EXPECT_FALSE(r.OlderFormat);
  EXPECT_EQ(Props.Description, "a\r\nb");
  // The file keeps the mass flow and the steam pressure to three decimals; the velocity and the steam
  // temperature follow from them.
  EXPECT_NEAR(Live.Coil->FaceVelocity, 3.1, 3.1 * 1e-3);
  EXPECT_NEAR(Live.Coil->GetSteamTemp(), 140.0, 0.01);
  EXPECT_EQ(Live.Coil->GetModelText(), "544 x 720  1r  6f  14c");
  // Saving what was opened writes the same construction and air element text again.
  const std::string again = LiveText();
  auto between = [](const std::string& text, const char* from, const char* to) {
    const size_t b = text.find(from);
    return text.substr(b, text.find(to) - b);
  };
  EXPECT_EQ(between(again, "<fat>", "</fat>"), between(saved, "<fat>", "</fat>"));
  EXPECT_EQ(between(again, "<air ", "<air_dp"), between(saved, "<air ", "<air_dp"));
}

TEST_F(CalcDocumentTest, SavedDocumentSkeleton) {
  SaveCalculation(Dir.Path() / "s.sqx", "Vapra", Props, *Live.Coil);
  TXMLFile file(Dir.Path() / "s.sqx");
  TXMLNode root = file.DocumentElement();
  EXPECT_STREQ(root.name(), "datafile");
  std::vector<std::string> attrs, children;
  for (auto a : root.attributes()) attrs.push_back(std::string(a.name()) + "=" + a.value());
  for (auto c : root.children()) children.push_back(c.name());
  EXPECT_EQ(attrs,
            (std::vector<std::string>{"program=Vapra", "generator=Vantrel Software", "version=1.0.0.0"}));
  EXPECT_EQ(children, (std::vector<std::string>{"fileprops", "vapra"}));
}

TEST_F(CalcDocumentTest, RefusedFilesLeaveEverythingAsItWas) {
  const std::string before = LiveText();
  struct Case {
    const char* Name;
    std::string Bytes;
    TOpenResult Expected;
  };
  const TAirStateRec on = *Live.AirOn, off = *Live.AirOff;
  const Case cases[] = {
      {"other program", "<datafile program=\"Moistra\"><vapra/></datafile>", orInvalidFormat},
      {"other root", "<coilmakers program=\"Vapra\"/>", orInvalidFormat},
      {"other signature", TValueStreamWriter().WriteShortString("Other 1.0 DataFile").Data(),
       orInvalidFormat},
      {"binary junk", std::string("\x01\x02\x03\xff", 4), orReadError},
      {"truncated older file", OlderFile(on, off, 420), orReadError},
  };
  for (const Case& c : cases) {
    const auto name = Dir.Path() / "bad.sqx";
    vapra::test::WriteFileBytes(name, c.Bytes);
    TOpenOutcome r = Open(name);
    EXPECT_EQ(r.Result, c.Expected) << c.Name;
    EXPECT_EQ(r.Message, c.Expected == orInvalidFormat ? "Invalid file format..." : "Error reading file...")
        << c.Name;
    EXPECT_EQ(LiveText(), before) << c.Name;
  }
}

TEST_F(CalcDocumentTest, NothingForEmptyOrMissingName) {
  EXPECT_EQ(Open("").Result, orNothing);
  EXPECT_EQ(Open(Dir.Path() / "absent.sqx").Result, orNothing);
  EXPECT_EQ(Open(Dir.Path()).Result, orNothing);
}

TEST_F(CalcDocumentTest, OpensOlderValueStreamFile) {
  TAirStateRec on = *Live.AirOn, off = *Live.AirOff;
  on.DB = 5.0;
  const auto name = Dir.Path() / "old.dat";
  vapra::test::WriteFileBytes(name, OlderFile(on, off));
  TOpenOutcome r = Open(name);
  ASSERT_EQ(r.Result, orLoaded) << r.Detail;
  EXPECT_TRUE(r.OlderFormat);
  EXPECT_EQ(Props.ProjectName, "Old job");
  EXPECT_EQ(Props.Author, "Ann");
  EXPECT_EQ(Live.AirOn->DB, 5.0);
  EXPECT_NEAR(Live.Coil->MassFlow, 1.2, 1e-12);
  EXPECT_EQ(Live.Coil->Construction.Rec.Rows, 2.0);
  EXPECT_NEAR(Live.Coil->SteamMassFlow, 0.005, 1e-15);
}

TEST_F(CalcDocumentTest, FailedSaveKeepsPreviousFileAndSays) {
  const auto name = Dir.Path() / "keep.sqx";
  SaveCalculation(name, "Vapra", Props, *Live.Coil);
  const std::string before = vapra::test::ReadFileBytes(name);
  vapra::test::WriteFileBytes(Dir.Path() / "plain", "x");
  EXPECT_THROW(SaveCalculation(Dir.Path() / "plain" / "x.sqx", "Vapra", Props, *Live.Coil), EFileWriteError);
  EXPECT_EQ(vapra::test::ReadFileBytes(name), before);
}
