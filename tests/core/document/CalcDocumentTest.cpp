#include "core/document/CalcDocument.h"
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "core/files/AtomicFile.h"
#include "core/files/XMLFile.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "support/OlderDataFile.h"
#include "support/TempDir.h"
#include "support/ValueStreamWriter.h"

#include "core/steam/SteamProps.h"
#include "core/text/Format.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
      Scratch = MakeSteamCoil(Live.Coil->Input());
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
  // A folder is no calculation: refused, with the reason.
  const TOpenOutcome folder = Open(Dir.Path());
  EXPECT_EQ(folder.Result, orReadError);
  EXPECT_EQ(folder.Detail, "not a regular file (a folder)");
}

TEST_F(CalcDocumentTest, OpensOlderValueStreamFile) {
  TAirStateRec on = *Live.AirOn, off = *Live.AirOff;
  SetState(on, on.P, 5.0, 3.0, pcDbWb); // a whole state, as the older program stored it
  on.ma = Live.AirOn->ma;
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

namespace {

// The document text with the first element Key holding Value instead.
std::string WithValue(std::string text, const std::string& key, const std::string& value) {
  const size_t open = text.find("<" + key + ">");
  EXPECT_NE(open, std::string::npos) << key;
  const size_t from = open + key.size() + 2;
  return text.replace(from, text.find("</" + key + ">", from) - from, value);
}

} // namespace

TEST_F(CalcDocumentTest, OutOfRangeFileValuesAreRefusedNamingTheValue) {
  const std::string before = LiveText();
  const std::string saved = LiveText();
  TAirStateRec cold = *Live.AirOn, off = *Live.AirOff;
  cold.DB = -200.0;
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Detail;
  };
  const Case cases[] = {
      {"dbi -200", WithValue(saved, "dbi", "-200"), "Entering air -200/17 °C: Dry bulb too low..."},
      {"wbi above dbi", WithValue(saved, "wbi", "30"), "Entering air 25/30 °C: Wet Bulb > Dry Bulb °C..."},
      {"Pa 10", WithValue(saved, "Pa", "10"), "Barometer 10 kPa is out of range (50 to 130 kPa)"},
      {"Rows 1e9", WithValue(saved, "Rows", "1e9"), "Rows 1E+09 is out of range (1 to 20)"},
      {"fHeight 40 m", WithValue(saved, "fHeight", "40"),
       "Finned height 40 m is out of range (0.00625 to 25 m)"},
      {"fpi 99", WithValue(saved, "fpi", "99"), "Fins 99 fpi is out of range (0 to 30 fpi)"},
      // Sizes the catalogue snap and the geometry used to repair, so that they rated another coil: a
      // 1000 mm face, a 5000 mm length, a 544 mm face, one row.
      {"fHeight -1", WithValue(saved, "fHeight", "-1"),
       "Finned height -1 m is out of range (0.00625 to 25 m)"},
      {"fLength -5", WithValue(saved, "fLength", "-5"), "Finned length -5 m is out of range (0.1 to 50 m)"},
      {"fHeight 0.001", WithValue(saved, "fHeight", "0.001"),
       "Finned height 0.001 m is out of range (0.00625 to 25 m)"},
      {"Rows 1e308", WithValue(saved, "Rows", "1e308"), "Rows 1E+308 is out of range (1 to 20)"},
      {"Rows NaN", WithValue(saved, "Rows", "NaN"), "Rows nan is out of range (1 to 20)"},
      {"ma -1", WithValue(saved, "ma", "-1"), "Air mass flow -1 kg/s is out of range (above 0 kg/s)"},
      {"steam at 1000 °C", WithValue(saved, "Pf", Format("%0.3f", Psat(1000.0))),
       "Steam at 1000 °C (5089.74 bar) is out of range (0.01 to 300 °C)"},
      {"older file, dry bulb -200", OlderFile(cold, off), "Entering air -200/17 °C: Dry bulb too low..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto name = Dir.Path() / "values.sqx";
    vapra::test::WriteFileBytes(name, c.Bytes);
    const TOpenOutcome r = Open(name);
    EXPECT_EQ(r.Result, orReadError);
    EXPECT_EQ(r.Message, "Error reading file...");
    EXPECT_EQ(r.Detail, c.Detail);
    EXPECT_EQ(LiveText(), before);
  }
}

TEST_F(CalcDocumentTest, CircuitsFromAFileAreClampedAsTheSetterClamps) {
  const std::string saved = LiveText();
  struct Case {
    const char* Circ;
    double Expected;
  };
  const Case cases[] = {{"1e300", 1600.0}, {"0.25", 1.0}, {"12", 12.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Circ);
    Live = MakeDefaultSteamCoil();
    const auto name = Dir.Path() / "circ.sqx";
    vapra::test::WriteFileBytes(name, WithValue(saved, "Circ", c.Circ));
    const TOpenOutcome r = Open(name);
    ASSERT_EQ(r.Result, orLoaded) << r.Detail;
    EXPECT_EQ(Live.Coil->GetCircuits(), c.Expected);
  }
}

TEST_F(CalcDocumentTest, SpecialAndDamagedFilesSayWhy) {
  ASSERT_EQ(::mkfifo((Dir.Path() / "fifo.sqx").c_str(), 0600), 0);
  vapra::test::WriteFileBytes(Dir.Path() / "empty.sqx", "");
  vapra::test::WriteFileBytes(Dir.Path() / "broken.sqx",
                              "<?xml version=\"1.0\"?>\n<datafile program=\"Vapra\">\n"
                              "  <vapra>\n    <Qt>1</Q>\n");
  vapra::test::WriteFileBytes(Dir.Path() / "big.sqx", "<datafile/>");
  std::filesystem::resize_file(Dir.Path() / "big.sqx", std::uintmax_t(64) << 20);
  const std::string before = LiveText();
  struct Case {
    std::filesystem::path Name;
    TOpenResult Result;
    std::string Detail;
  };
  const Case cases[] = {
      {Dir.Path() / "fifo.sqx", orReadError, "not a regular file (a FIFO)"},
      {"/dev/zero", orReadError, "not a regular file (a character device)"},
      {Dir.Path() / "big.sqx", orReadError, "67108864 bytes, above the 4 MiB limit for a calculation file"},
      {Dir.Path() / "empty.sqx", orInvalidFormat, "empty file"},
      {"/dev/null", orInvalidFormat, "empty file"},
      {Dir.Path() / "broken.sqx", orInvalidFormat,
       "not a well-formed XML file: Start-end tags mismatch at line 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name.string());
    const TOpenOutcome r = Open(c.Name);
    EXPECT_EQ(r.Result, c.Result);
    EXPECT_EQ(r.Detail, c.Detail);
    EXPECT_EQ(LiveText(), before);
  }
}

TEST_F(CalcDocumentTest, SavingNeverReadsOrReplacesWhatIsNoRegularFile) {
  ASSERT_EQ(::mkfifo((Dir.Path() / "fifo.sqx").c_str(), 0600), 0);
  std::filesystem::create_directory(Dir.Path() / "folder.sqx");
  struct Case {
    std::filesystem::path Name;
    std::string What;
  };
  const Case cases[] = {
      {"", "Cannot write file \"\": File name not known"},
      {Dir.Path() / "fifo.sqx",
       "Cannot write file \"" + (Dir.Path() / "fifo.sqx").string() + "\": not a regular file (a FIFO)"},
      {Dir.Path() / "folder.sqx",
       "Cannot write file \"" + (Dir.Path() / "folder.sqx").string() + "\": not a regular file (a folder)"},
      {"/dev/zero", "Cannot write file \"/dev/zero\": not a regular file (a character device)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name.string());
    try {
      SaveCalculation(c.Name, "Vapra", Props, *Live.Coil);
      ADD_FAILURE() << "saved";
    } catch (const EFileWriteError& e) {
      EXPECT_EQ(std::string(e.what()), c.What);
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(Dir.Path() / "fifo.sqx"));
  EXPECT_TRUE(std::filesystem::is_empty(Dir.Path() / "folder.sqx"));
  // A regular target of a 238-byte name is saved and reopened.
  const auto longName = Dir.Path() / (std::string(234, 'n') + ".sqx");
  SaveCalculation(longName, "Vapra", Props, *Live.Coil);
  EXPECT_EQ(Open(longName).Result, orLoaded);
}
