// The coil-maker catalogue: loading with maker-level inheritance, the one-maker cache, look-ups by
// code and by geometry, the one-line text form, writing the catalogue, and the makers' designations.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/FinAndTube.h"
#include "core/coil/fat/FatTestSupport.h"
#include "core/files/FileText.h"
#include "core/files/XMLFile.h"
#include "core/math/MathError.h"
#include "support/TempDir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vapra {
namespace {

using test::TCatalogueTest;
using test::TDeliveredCatalogueTest;
using test::TRecordingMessageSink;

const char* const NoCoilsMessage = "There are no matching coils for Acme in the database!\n"
                                   "You may need to re-install the program to correct the database.";

// ---- The delivered catalogue ---------------------------------------------------------------------

TEST_F(TDeliveredCatalogueTest, MakerListOfTheDeliveredCatalogue) {
  EXPECT_EQ(MakerList(), (std::vector<std::string>{"Typical", "Corvane", "TZ", "DRM", "Ostrelle", "PVL"}));
}

TEST_F(TDeliveredCatalogueTest, EveryMakerHasSoundModels) {
  for (const std::string& maker : MakerList()) {
    SCOPED_TRACE(maker);
    LoadMaker(maker);
    ASSERT_GE(CachedModels().size(), 4u);
    for (const TMnfRec& m : CachedModels()) {
      SCOPED_TRACE(m.name);
      EXPECT_EQ(m.maker, maker);
      EXPECT_GT(m.id, 0.005);
      EXPECT_LT(m.id, m.od);
      EXPECT_GE(m.od - m.id, 2 * 0.00035 - 1e-12); // walls of 0.35 mm or more
      EXPECT_GT(m.sy, m.od);
      EXPECT_GT(m.sx, m.od * 0.9);
      EXPECT_GE(m.t, 0.0001 - 1e-12);
      EXPECT_LE(m.t, 0.0002 + 1e-12);
      EXPECT_NE(MaterialIndex(m.tubeMaterial, -1), -1);
      EXPECT_NE(MaterialIndex(m.finMaterial, -1), -1);
    }
  }
}

// The program's first coil: maker "Typical", tube code 4, "544 720 1r 6f 14c".
TEST_F(TDeliveredCatalogueTest, DefaultCoilOfTheProgram) {
  TRecordingMessageSink sink;
  TScopedMessageSink guard(sink);
  TFinAndTube fat("Typical", 4, ctST, "544 720 1r 6f 14c");
  EXPECT_EQ(fat.TakeStatus(), 0);
  EXPECT_TRUE(sink.Messages.empty());
  EXPECT_EQ(fat.Rec.Mnf, "Typical");
  EXPECT_EQ(fat.Rec.Tube, 4);
  EXPECT_EQ(fat.Rec.Model, "1/2 inch steam");
  EXPECT_EQ(fat.Rec.Code, 2);
  EXPECT_DOUBLE_EQ(fat.Rec.OD, 0.0127);
  EXPECT_EQ(fat.ModelText, "544 x 720  1r  6f  14c");
  EXPECT_EQ(fat.TubesHigh, 14); // one tube per circuit
  EXPECT_TRUE(fat.OppositeEnds);
  EXPECT_EQ(fat.MakerModelCode(), "");
}

TEST_F(TDeliveredCatalogueTest, ConstructorWithRejectedTextKeepsDefaultsAndStatus) {
  TFinAndTube fat("Typical", 5, ctCW, "544 x 720 4r 40f 14c");
  EXPECT_EQ(fat.Status, mtFins);
  EXPECT_DOUBLE_EQ(fat.Rec.fHeight, 0.5334);
  EXPECT_DOUBLE_EQ(fat.Rec.fpi, 10);
  EXPECT_EQ(fat.Rec.Model, "5/8 inch");
}

TEST_F(TDeliveredCatalogueTest, SetMakerTubeTakesTheCatalogueModel) {
  TFinAndTube fat;
  fat.SetMakerTube("ostrelle", 107);
  EXPECT_EQ(fat.Rec.Mnf, "Ostrelle");
  EXPECT_EQ(fat.Rec.Model, "KRX7");
  EXPECT_EQ(fat.Rec.Tube, 107);
  EXPECT_DOUBLE_EQ(fat.Rec.OD, 0.007);
  EXPECT_DOUBLE_EQ(fat.Rec.Sx, 0.0127);
  EXPECT_DOUBLE_EQ(fat.Rec.Sy, 0.021);
  EXPECT_DOUBLE_EQ(fat.Rec.tf, 0.0001);
  fat.SetMakerTube("Ostrelle", 5);
  EXPECT_EQ(fat.Rec.Model, "KRX5");
  // "KRX5E" has epoxy-coated fins, found by the line and the best match
  fat.SetMakerModelLine("Ostrelle", "KRX5E, 14.88, 15.88, 33, 38.1, 0.18, Staggered, Cu, Ale, 1, 1, 0");
  EXPECT_EQ(fat.Rec.Model, "KRX5E");
  EXPECT_EQ(fat.Rec.Mf, 5);
  EXPECT_EQ(fat.Rec.Tube, 5);
  // the short form names the code; the best match finds the 7 mm model of that geometry
  fat.SetMakerModelLine("Ostrelle", "107, 6.3, 7, 12.7, 21, 0.1, Cu, Al, 1, 0");
  EXPECT_EQ(fat.Rec.Model, "KRX7");
  EXPECT_EQ(fat.Rec.Tube, 107);
  EXPECT_EQ(fat.Rec.Mf, 1);
  EXPECT_EQ(fat.TubesHigh, 25); // the default 533.4 mm face on 21 mm pitches: 25.4 tubes
}

// ---- Loading -------------------------------------------------------------------------------------

constexpr const char* InheritCatalogue = R"(<?xml version="1.0"?>
<catalog kind="coil">
  <item>
    <maker>Plain</maker>
    <model name="bare" d="4" />
    <model name="fin only" d="6"><fin t="0.2" /></model>
  </item>
  <item>
    <maker>Levels</maker>
    <range>fin and tube coil</range>
    <fin t="0.12" mt="Cu" f="1.1" />
    <tube mt="St" f="1.2" />
    <pat kind="in-line" />
    <circ basis="depth" />
    <model name="inherits" d="5"><tube id="14.88" od="15.88" /><pat sx="33" sy="38.1" /></model>
    <model name="overrides" d="12">
      <fin t="0.1" mt="Al" f="1.3" />
      <tube id="6.3" od="7" mt="Cu" f="1.4" />
      <pat sx="12.7" sy="21" kind="staggered" />
      <circ basis="height" />
    </model>
    <model name="odd words" d="x12">
      <pat kind="diagonal" /><circ basis="sideways" /><fin t="thin" />
    </model>
  </item>
</catalog>
)";

TEST_F(TCatalogueTest, ModelsInheritMakerLevelValuesAndTheBuiltInRecord) {
  InstallCatalogue(InheritCatalogue);
  LoadMaker("plain");
  EXPECT_EQ(CachedMaker(), "plain");
  ASSERT_EQ(CachedModels().size(), 2u);
  TMnfRec expected = DefaultMnfRec();
  expected.maker = "Plain"; // the item's own spelling
  expected.name = "bare";
  expected.d = 4;
  test::ExpectSameMnf(CachedModels()[0], expected);
  expected.name = "fin only";
  expected.d = 6;
  expected.t = 0.2 / 1000;
  test::ExpectSameMnf(CachedModels()[1], expected);

  LoadMaker("Levels");
  ASSERT_EQ(CachedModels().size(), 3u);
  const TMnfRec& a = CachedModels()[0];
  EXPECT_EQ(a.name, "inherits");
  EXPECT_DOUBLE_EQ(a.t, 0.00012);
  EXPECT_EQ(a.finMaterial, "Cu");
  EXPECT_DOUBLE_EQ(a.finFactor, 1.1);
  EXPECT_EQ(a.tubeMaterial, "St");
  EXPECT_DOUBLE_EQ(a.tubeFactor, 1.2);
  EXPECT_EQ(a.kind, 1);
  EXPECT_EQ(a.basis, 1);
  EXPECT_DOUBLE_EQ(a.id, 0.01488);
  EXPECT_DOUBLE_EQ(a.sy, 0.0381);
  const TMnfRec& b = CachedModels()[1];
  EXPECT_DOUBLE_EQ(b.t, 0.0001);
  EXPECT_EQ(b.finMaterial, "Al");
  EXPECT_DOUBLE_EQ(b.finFactor, 1.3);
  EXPECT_EQ(b.tubeMaterial, "Cu");
  EXPECT_DOUBLE_EQ(b.tubeFactor, 1.4);
  EXPECT_DOUBLE_EQ(b.od, 0.007);
  EXPECT_DOUBLE_EQ(b.sx, 0.0127);
  EXPECT_EQ(b.kind, 0);
  EXPECT_EQ(b.basis, 0);
  // Unknown words and unreadable numbers leave the inherited values.
  const TMnfRec& c = CachedModels()[2];
  EXPECT_EQ(c.d, 4); // from the built-in record
  EXPECT_EQ(c.kind, 1);
  EXPECT_EQ(c.basis, 1);
  EXPECT_DOUBLE_EQ(c.t, 0.00012);
  EXPECT_DOUBLE_EQ(c.id, DefaultMnfRec().id);
}

// The pattern and basis words are read exactly as written: other spellings leave the inherited value.
TEST_F(TCatalogueTest, PatternAndBasisWordsAreExact) {
  InstallCatalogue(R"(<catalog><item><maker>Words</maker>
    <model name="exact" d="4"><pat kind="in-line" /><circ basis="depth" /></model>
    <model name="capitals" d="4"><pat kind="In-Line" /><circ basis="Depth" /></model>
    <model name="blanks" d="4"><pat kind=" in-line" /><circ basis="depth " /></model>
  </item></catalog>)");
  LoadMaker("Words");
  ASSERT_EQ(CachedModels().size(), 3u);
  EXPECT_EQ(CachedModels()[0].kind, 1);
  EXPECT_EQ(CachedModels()[0].basis, 1);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(CachedModels()[i].kind, 0) << CachedModels()[i].name;
    EXPECT_EQ(CachedModels()[i].basis, 0) << CachedModels()[i].name;
  }
}

TEST_F(TCatalogueTest, CacheHoldsOneMakerUntilCleared) {
  InstallCatalogue(InheritCatalogue);
  LoadMaker("Levels");
  ASSERT_EQ(CachedModels().size(), 3u);
  InstallCatalogue("<catalog/>");
  LoadMaker("LEVELS"); // same maker: the cache answers
  EXPECT_EQ(CachedModels().size(), 3u);
  ClearMakerCache();
  LoadMaker("Levels");
  EXPECT_TRUE(CachedModels().empty());
  EXPECT_EQ(CachedMaker(), "Levels");
}

TEST_F(TCatalogueTest, MissingOrUnreadableCatalogue) {
  EXPECT_TRUE(MakerList().empty());
  LoadMaker("Typical");
  EXPECT_TRUE(CachedModels().empty());
  InstallCatalogue("<catalog><item><maker>x</maker>");
  EXPECT_TRUE(MakerList().empty());
  LoadMaker("x");
  EXPECT_TRUE(CachedModels().empty());
}

// ---- Look-ups ------------------------------------------------------------------------------------

constexpr const char* CodeCatalogue = R"(<catalog>
  <item><maker>Codes</maker>
    <model name="first" d="4" />
    <model name="twelve" d="12" />
    <model name="five" d="5" />
    <model name="five again" d="5" />
    <model name="one-twelve" d="112" />
    <model name="seven" d="7" />
  </item>
</catalog>)";

TEST_F(TCatalogueTest, FindModelByCode) {
  InstallCatalogue(CodeCatalogue);
  struct TCase {
    int Code;
    const char* Name;
  };
  // exact code first (the first of equal codes); above 100 also d + 100; else the first model
  const TCase cases[] = {{5, "five"},  {112, "one-twelve"}, {107, "seven"}, {12, "twelve"},
                         {3, "first"}, {105, "five"},       {99, "first"}};
  for (const TCase& c : cases) EXPECT_EQ(FindModelByCode("Codes", c.Code).name, c.Name) << c.Code;
}

TEST_F(TCatalogueTest, CodeAboveHundredFindsMillimetreCode) {
  InstallCatalogue(
      R"(<catalog><item><maker>M</maker><model name="a" d="4"/><model name="b" d="12"/></item></catalog>)");
  EXPECT_EQ(FindModelByCode("M", 112).name, "b");
}

TEST_F(TCatalogueTest, MakerWithoutModelsFallsBackToDefaultAndWritesIt) {
  InstallCatalogue(CodeCatalogue);
  TRecordingMessageSink sink;
  TScopedMessageSink guard(sink);
  const TMnfRec rec = FindModelByCode("Acme", 4);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0], NoCoilsMessage);
  EXPECT_EQ(rec, DefaultMnfRec());
  EXPECT_EQ(CachedMaker(), "Default");
  ASSERT_EQ(CachedModels().size(), 1u);
  // The catalogue keeps its makers and gains "Default".
  EXPECT_EQ(MakerList(), (std::vector<std::string>{"Codes", "Default"}));
  ClearMakerCache();
  LoadMaker("Default");
  ASSERT_EQ(CachedModels().size(), 1u);
  test::ExpectSameMnf(CachedModels()[0], DefaultMnfRec());
}

// A catalogue file given as input (the command line's --catalogue) answers a look-up it lacks without
// gaining "Default", and refuses to be saved.
TEST_F(TCatalogueTest, AReadOnlyCatalogueFileIsNeverWritten) {
  const std::string file = FDir.File("theirs.xml");
  test::WriteFileBytes(file, CodeCatalogue);
  SetCatalogueFile(file, true);
  EXPECT_TRUE(CatalogueReadOnly());
  TRecordingMessageSink sink;
  TScopedMessageSink guard(sink);
  EXPECT_EQ(FindModelByCode("Acme", 4), DefaultMnfRec());
  EXPECT_EQ(sink.Messages, std::vector<std::string>{NoCoilsMessage});
  EXPECT_THROW(SaveCatalogue(), EFileWriteError);
  EXPECT_EQ(test::ReadFileBytes(file), CodeCatalogue);
  SetCatalogueFile("");
  EXPECT_FALSE(CatalogueReadOnly()) << "the folder's own catalogue is written as before";
}

TEST_F(TCatalogueTest, NoCatalogueAtAllCreatesOne) {
  TRecordingMessageSink sink;
  TScopedMessageSink guard(sink);
  TFinAndTube fat("Acme", 4, ctST, "544 720 1r 6f 14c");
  EXPECT_EQ(sink.Messages, std::vector<std::string>{NoCoilsMessage});
  EXPECT_EQ(fat.Rec.Mnf, "Default");
  EXPECT_EQ(fat.Rec.Model, "1/2 inch");
  ASSERT_TRUE(CatalogueExists());
  EXPECT_EQ(MakerList(), std::vector<std::string>{"Default"});
  TXMLFile file(FDir.File("CoilMakers.xml"));
  const TXMLNode root = file.DocumentElement();
  EXPECT_STREQ(root.name(), "catalog");
  EXPECT_STREQ(root.attribute("kind").value(), "coil");
  EXPECT_STREQ(root.attribute("version").value(), "1.0.0.0");
  EXPECT_STREQ(root.attribute("developer").value(), "vantrel");
}

TEST_F(TCatalogueTest, LookupStillAnswersWhenTheCatalogueCannotBeWritten) {
  SetCatalogueDir((FDir.Path() / "missing" / "folder").string());
  TRecordingMessageSink sink;
  TScopedMessageSink guard(sink);
  EXPECT_EQ(FindModelByCode("Acme", 4), DefaultMnfRec());
  EXPECT_EQ(sink.Messages.size(), 1u);
}

constexpr const char* MatchCatalogue = R"(<catalog>
  <item><maker>Match</maker>
    <fin t="0.15" mt="Al" f="1" /><tube mt="Cu" f="1" />
    <model name="one" d="4"><tube id="11.88" od="12.7" /><pat sx="25.4" sy="31.75" /></model>
    <model name="two" d="4"><tube id="11.88" od="12.7" /><pat sx="25.4" sy="31.75" /></model>
    <model name="rifled" d="4"><tube id="11.88" od="12.7" f="1.5" /><pat sx="25.4" sy="31.75" /></model>
    <model name="wide" d="4"><tube id="11.88" od="12.7" /><pat sx="33" sy="38.1" /></model>
    <model name="five" d="5"><tube id="14.88" od="15.88" /><pat sx="33" sy="38.1" /></model>
  </item>
</catalog>)";

TMnfRec MatchRec(const char* name, double tubeFactor = 1.0) {
  TMnfRec r;
  r.maker = "Match";
  r.name = name;
  r.d = 4;
  r.id = 0.01188;
  r.od = 0.0127;
  r.sx = 0.0254;
  r.sy = 0.03175;
  r.t = 0.00015;
  r.tubeMaterial = "Cu";
  r.finMaterial = "Al";
  r.tubeFactor = tubeFactor;
  return r;
}

TEST_F(TCatalogueTest, BestMatch) {
  InstallCatalogue(MatchCatalogue);
  struct TCase {
    TMnfRec Rec;
    const char* Chosen;
  };
  TMnfRec otherMaterials = MatchRec("ONE");
  otherMaterials.tubeMaterial = "St";
  otherMaterials.finMaterial = "Cu";
  TMnfRec noGeometry = MatchRec("wide");
  noGeometry.od = 0.0128;
  TMnfRec noGeometryFive = noGeometry;
  noGeometryFive.d = 5;
  TMnfRec noGeometryNoCode = noGeometry;
  noGeometryNoCode.d = 9;
  TMnfRec inLine = MatchRec("one");
  inLine.kind = 1;
  const TCase cases[] = {
      {MatchRec("one"), "one"},       // score 9 at once
      {MatchRec("two"), "two"},       //
      {MatchRec("x"), "two"},         // equal scores: the later candidate
      {MatchRec("x", 1.5), "rifled"}, // the tube factor decides
      {otherMaterials, "one"},        // name and factors outweigh the materials
      {noGeometry, "one"},            // no geometry match: the first of the same code
      {noGeometryFive, "five"},       //
      {noGeometryNoCode, "one"},      // nor a code: the first model
      {inLine, "one"},                // the pattern must agree too
  };
  for (const TCase& c : cases) {
    TMnfRec rec = c.Rec;
    BestMatch("Match", rec);
    EXPECT_EQ(rec.name, c.Chosen) << c.Rec.name << " od " << c.Rec.od << " d " << c.Rec.d;
    // the record keeps its own materials
    EXPECT_EQ(rec.tubeMaterial, c.Rec.tubeMaterial);
    EXPECT_EQ(rec.finMaterial, c.Rec.finMaterial);
  }
  TMnfRec rec = otherMaterials;
  BestMatch("Match", rec);
  EXPECT_EQ(rec.maker, "Match");
  EXPECT_DOUBLE_EQ(rec.sy, 0.03175);
}

TEST_F(TCatalogueTest, BestMatchWithEmptyCacheGivesDefaultSilently) {
  TRecordingMessageSink sink;
  TScopedMessageSink guard(sink);
  TMnfRec rec = MatchRec("one");
  rec.tubeMaterial = "SS";
  BestMatch("Nobody", rec);
  TMnfRec expected = DefaultMnfRec();
  expected.tubeMaterial = "SS";
  EXPECT_EQ(rec, expected);
  EXPECT_TRUE(sink.Messages.empty());
}

// ---- One-line text form --------------------------------------------------------------------------

TEST(ModelLine, FormatDefaultRecord) {
  EXPECT_EQ(FormatModelLine(DefaultMnfRec()),
            "1/2 inch, 12.5222, 13.3350, 33.0000, 38.1000, 0.1500, Staggered, Cu, Al, 1.0000, 1.0000, 0");
  TMnfRec r = DefaultMnfRec();
  r.kind = 1;
  r.basis = 1;
  r.finFactor = 1.25;
  EXPECT_EQ(FormatModelLine(r),
            "1/2 inch, 12.5222, 13.3350, 33.0000, 38.1000, 0.1500, In-line, Cu, Al, 1.2500, 1.0000, 1");
}

TEST_F(TDeliveredCatalogueTest, FormatThenParseReproducesTheRecord) {
  for (const std::string& maker : MakerList()) {
    LoadMaker(maker);
    const TMnfRecVec models = CachedModels();
    for (const TMnfRec& m : models) {
      TMnfRec back;
      back.d = 77;
      ParseModelLine(maker, FormatModelLine(m), back);
      SCOPED_TRACE(FormatModelLine(m));
      EXPECT_EQ(back.maker, maker);
      EXPECT_EQ(back.name, m.name);
      EXPECT_EQ(back.d, 0);
      for (auto field : {&TMnfRec::id, &TMnfRec::od, &TMnfRec::sx, &TMnfRec::sy, &TMnfRec::t})
        EXPECT_NEAR(back.*field, m.*field, 0.5e-7); // four decimals in mm
      EXPECT_EQ(back.kind, m.kind);
      EXPECT_EQ(back.tubeMaterial, m.tubeMaterial);
      EXPECT_EQ(back.finMaterial, m.finMaterial);
      EXPECT_NEAR(back.finFactor, m.finFactor, 0.5e-4);
      EXPECT_NEAR(back.tubeFactor, m.tubeFactor, 0.5e-4);
      EXPECT_EQ(back.basis, m.basis);
    }
  }
}

TEST_F(TCatalogueTest, ParseModelLineFallsBackToTheCodeLookup) {
  InstallCatalogue(CodeCatalogue);
  struct TCase {
    const char* Line;
    int IncomingD;
    const char* Name;
  };
  const TCase cases[] = {
      // long form: any bad number looks up the code the record had
      {"x, 12.7, 13.3, 33, 38.1, 0.15, Staggered, Cu, Al, 1, 1, 0, extra", 12, nullptr},
      {"x, 12.7, bad, 33, 38.1, 0.15, Staggered, Cu, Al, 1, 1, 0", 12, "twelve"},
      {"x, 12.7, 13.3, 33, 38.1, 0.15, Staggered, Cu, Al, 1, 1, zero", 5, "five"},
      {"x, 12.7, 13.3, 33, 38.1, 0.15, Staggered, Cu, Al, 1, 1", 5, "five"}, // eleven fields
      // short form: the code read so far, else 4
      {"7i, 6.3, 7, 12.7, 21, 0.1, Cu, Al, 1, x", 12, "seven"},
      {"7, 6.3, 7, 12.7, 21, x, Cu, Al, 1, 0", 12, "seven"},
      {"abc, 6.3, 7, 12.7, 21, 0.1, Cu, Al, 1, 0", 12, "first"},
  };
  for (const TCase& c : cases) {
    TMnfRec rec;
    rec.d = c.IncomingD;
    ParseModelLine("Codes", c.Line, rec);
    if (c.Name)
      EXPECT_EQ(rec.name, c.Name) << c.Line;
    else
      EXPECT_EQ(rec.name, "x") << c.Line; // thirteen fields read fine
  }
}

TEST_F(TCatalogueTest, ParseShortModelLine) {
  InstallCatalogue(CodeCatalogue);
  TMnfRec rec;
  rec.name = "kept?";
  rec.tubeFactor = 3;
  ParseModelLine("Codes", "107i, 6.3, 7, 12.7, 21, 0.1, Cu, Al, 1.1, 1depth", rec);
  EXPECT_EQ(rec.maker, "Codes");
  EXPECT_EQ(rec.d, 107);
  EXPECT_EQ(rec.kind, 1);
  EXPECT_DOUBLE_EQ(rec.id, 0.0063);
  EXPECT_DOUBLE_EQ(rec.od, 0.007);
  EXPECT_DOUBLE_EQ(rec.sx, 0.0127);
  EXPECT_DOUBLE_EQ(rec.sy, 0.021);
  EXPECT_DOUBLE_EQ(rec.t, 0.0001);
  EXPECT_EQ(rec.tubeMaterial, "Cu");
  EXPECT_EQ(rec.finMaterial, "Al");
  EXPECT_DOUBLE_EQ(rec.finFactor, 1.1);
  EXPECT_EQ(rec.basis, 1);
  EXPECT_EQ(rec.name, "");
  EXPECT_DOUBLE_EQ(rec.tubeFactor, 1.0);

  // only the letter "i" makes the pattern in-line
  ParseModelLine("Codes", "107I, 6.3, 7, 12.7, 21, 0.1, Cu, Al, 1.1, 1", rec);
  EXPECT_EQ(rec.d, 107);
  EXPECT_EQ(rec.kind, 0);

  ParseModelLine("Codes", "5, 14.88, 15.88, 33, 38.1, 0.2, Cu, Cu, 1, 0", rec); // ten fields: short form
  EXPECT_EQ(rec.d, 5);
  EXPECT_EQ(rec.kind, 0);
  EXPECT_EQ(rec.finMaterial, "Cu");
  EXPECT_DOUBLE_EQ(rec.t, 0.0002);
}

// ---- Writing -------------------------------------------------------------------------------------

TEST_F(TCatalogueTest, SaveCatalogueWritesOnlyDifferencesFromTheMakerLevel) {
  InstallCatalogue(InheritCatalogue);
  LoadMaker("Levels");
  const TMnfRecVec before = CachedModels();
  SaveCatalogue();

  TXMLFile file(FDir.File("CoilMakers.xml"));
  const TXMLNode item = file.FindItem(file.DocumentElement(), "item", "maker", "Levels", false);
  ASSERT_TRUE(item);
  EXPECT_STREQ(item.child("range").child_value(), "fin and tube coil");
  const TXmlNodeVec models = file.GetNodes(item, "model");
  ASSERT_EQ(models.size(), 3u);
  // "inherits": only the tube sizes and pitches, which are always written
  const TXMLNode a = models[0];
  EXPECT_STREQ(a.attribute("name").value(), "inherits");
  EXPECT_STREQ(a.attribute("d").value(), "5");
  // every model carries its four elements, without attributes where nothing differs
  ASSERT_TRUE(a.child("fin"));
  EXPECT_FALSE(a.child("fin").first_attribute());
  ASSERT_TRUE(a.child("circ"));
  EXPECT_FALSE(a.child("circ").first_attribute());
  std::vector<std::string> names;
  for (const TXMLNode& child : a.children()) names.emplace_back(child.name());
  EXPECT_EQ(names, (std::vector<std::string>{"fin", "tube", "pat", "circ"}));
  EXPECT_STREQ(a.child("tube").attribute("id").value(), "14.8800");
  EXPECT_STREQ(a.child("tube").attribute("od").value(), "15.8800");
  EXPECT_FALSE(a.child("tube").attribute("mt"));
  EXPECT_STREQ(a.child("pat").attribute("sx").value(), "33.000");
  EXPECT_STREQ(a.child("pat").attribute("sy").value(), "38.100");
  EXPECT_FALSE(a.child("pat").attribute("kind"));
  // "overrides": everything differs
  const TXMLNode b = models[1];
  EXPECT_STREQ(b.child("fin").attribute("t").value(), "0.1000");
  EXPECT_STREQ(b.child("fin").attribute("mt").value(), "Al");
  EXPECT_STREQ(b.child("fin").attribute("f").value(), "1.3000");
  EXPECT_STREQ(b.child("tube").attribute("mt").value(), "Cu");
  EXPECT_STREQ(b.child("tube").attribute("f").value(), "1.4000");
  EXPECT_STREQ(b.child("pat").attribute("kind").value(), "staggered");
  EXPECT_STREQ(b.child("circ").attribute("basis").value(), "height");
  // the other maker is untouched
  EXPECT_EQ(MakerList(), (std::vector<std::string>{"Plain", "Levels"}));

  ClearMakerCache();
  LoadMaker("Levels");
  ASSERT_EQ(CachedModels().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    const TMnfRec& x = CachedModels()[i];
    EXPECT_EQ(x.name, before[i].name);
    EXPECT_DOUBLE_EQ(x.id, before[i].id);
    EXPECT_DOUBLE_EQ(x.sy, before[i].sy);
    EXPECT_DOUBLE_EQ(x.t, before[i].t);
    EXPECT_EQ(x.finMaterial, before[i].finMaterial);
    EXPECT_EQ(x.tubeMaterial, before[i].tubeMaterial);
    EXPECT_DOUBLE_EQ(x.tubeFactor, before[i].tubeFactor);
    EXPECT_EQ(x.kind, before[i].kind);
    EXPECT_EQ(x.basis, before[i].basis);
  }
}

TEST_F(TCatalogueTest, SaveCatalogueReplacesAnUnreadableFile) {
  InstallCatalogue("not xml at all");
  TRecordingMessageSink sink;
  TScopedMessageSink guard(sink);
  FindModelByCode("Acme", 4);
  EXPECT_EQ(MakerList(), std::vector<std::string>{"Default"});
}

// Every file beside the catalogue whose name marks it as a kept unreadable catalogue.
std::vector<std::filesystem::path> Backups(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().starts_with("CoilMakers.unreadable-")) found.push_back(e.path());
  return found;
}

TEST_F(TCatalogueTest, AnUnreadableCatalogueIsKeptBesideTheNewOne) {
  const std::string delivered = test::ReadFileBytes(test::SourceDir() / "data" / "CoilMakers.xml");
  ASSERT_GT(delivered.size(), 3000u);
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  const TCase cases[] = {
      {"truncated at 3000 bytes", delivered.substr(0, 3000)},
      {"not XML", "not xml at all"},
      {"no model in it", "<catalog><item><maker>Typical</maker></item></catalog>"},
      {"empty", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const auto& b : Backups(FDir.Path())) std::filesystem::remove(b);
    ClearMakerCache();
    InstallCatalogue(c.Bytes);
    TRecordingMessageSink sink;
    TScopedMessageSink guard(sink);
    EXPECT_EQ(FindModelByCode("Typical", 4), DefaultMnfRec());
    const auto backups = Backups(FDir.Path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(test::ReadFileBytes(backups[0]), c.Bytes);
    EXPECT_EQ(backups[0].extension(), ".xml");
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_EQ(sink.Messages[0], "There are no matching coils for Typical in the database!\n"
                                "You may need to re-install the program to correct the database.\n"
                                "The unreadable catalogue was kept as " +
                                    backups[0].string() + ".");
    EXPECT_EQ(MakerList(), std::vector<std::string>{"Default"});
  }
}

TEST_F(TCatalogueTest, OversizedOrSpecialCataloguesAreNeverRead) {
  const auto path = FDir.Path() / "CoilMakers.xml";
  // Far above the limit, sparse: refused by its size, moved aside whole.
  test::WriteFileBytes(path, "<catalog>");
  std::filesystem::resize_file(path, std::uintmax_t(64) << 20);
  EXPECT_TRUE(MakerList().empty());
  TRecordingMessageSink sink;
  TScopedMessageSink guard(sink);
  EXPECT_EQ(FindModelByCode("Typical", 4), DefaultMnfRec());
  const auto backups = Backups(FDir.Path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(backups[0]), std::uintmax_t(64) << 20);
  EXPECT_EQ(MakerList(), std::vector<std::string>{"Default"});

  // A FIFO in its place: refused at once, left alone, nothing written; the message says why.
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  ClearMakerCache();
  sink.Messages.clear();
  EXPECT_TRUE(MakerList().empty());
  EXPECT_EQ(FindModelByCode("Typical", 4), DefaultMnfRec());
  EXPECT_TRUE(std::filesystem::is_fifo(path));
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_NE(sink.Messages[0].find("not a regular file and was left alone"), std::string::npos)
      << sink.Messages[0];
}

TEST(CatalogueBackupPath, DatedNameBesideTheCatalogue) {
  TDateTime when = 0, time = 0;
  ASSERT_TRUE(TryEncodeDate(2026, 12, 25, when));
  ASSERT_TRUE(TryEncodeTime(6, 49, 58, 0, time));
  EXPECT_EQ(CatalogueBackupPath("/data/CoilMakers.xml", when + time),
            "/data/CoilMakers.unreadable-2026-12-25-064958.xml");
}

// ---- Conversions ---------------------------------------------------------------------------------

TEST(CoilMakerConversions, ModelToMnfAndBack) {
  TModelRec r;
  r.Mnf = "PVL";
  r.Model = "P16";
  r.Tube = 5;
  r.ID = 0.01488;
  r.OD = 0.01588;
  r.Sx = 0.033;
  r.Sy = 0.0381;
  r.tf = 0.0002;
  r.tp = 1;
  r.Mt = 2;
  r.Mf = 5;
  r.fc = 1.1;
  r.ft = 1.2;
  r.cb = 1;
  const TMnfRec m = ModelToMnf(r);
  EXPECT_EQ(m.maker, "PVL");
  EXPECT_EQ(m.name, "P16");
  EXPECT_EQ(m.d, 5);
  EXPECT_EQ(m.tubeMaterial, "St");
  EXPECT_EQ(m.finMaterial, "Ale");
  EXPECT_EQ(m.kind, 1);
  EXPECT_EQ(m.basis, 1);
  EXPECT_DOUBLE_EQ(m.finFactor, 1.1);
  EXPECT_DOUBLE_EQ(m.tubeFactor, 1.2);

  TModelRec back;
  back.fHeight = 1.5;
  back.Circ = 9;
  back.Mc = 4;
  MnfToModel(m, back);
  TModelRec expected = r;
  expected.fHeight = 1.5;
  expected.Circ = 9;
  expected.Mc = 4;
  EXPECT_EQ(back, expected);

  TMnfRec unknown = m;
  unknown.tubeMaterial = "Zinc";
  unknown.finMaterial = "";
  MnfToModel(unknown, back);
  EXPECT_EQ(back.Mt, 0);
  EXPECT_EQ(back.Mf, 1);
}

// ---- Designations --------------------------------------------------------------------------------

TModelRec DesignationRec(const char* maker, int tube) {
  TModelRec r;
  r.Mnf = maker;
  r.Code = 2;
  r.Tube = static_cast<std::uint8_t>(tube);
  r.fHeight = 0.6096; // 24", 16 tubes of 38.1 mm
  r.fLength = 1.2;
  r.Rows = 2;
  r.fpi = 10; // 2.54 mm fin pitch
  r.Circ = 16;
  r.Sx = 0.033;
  r.Sy = 0.0381;
  r.Mf = 1;
  r.Mt = 0;
  r.Mc = 3;
  return r;
}

TEST(MakerModelCode, EveryMakersFormat) {
  struct TCase {
    const char* Maker;
    int Tube;
    const char* Expected;
  };
  const TCase cases[] = {
      {"Corvane", 5, "ST  15933 / 16 / 2.0 / 10.00 / 1200 Al/GI (16)"}, // 5/8" = 158.75 tenths
      {"corvane", 6, "ST  19033 / 16 / 2.0 / 10.00 / 1200 Al/GI (16)"}, // 190.5 rounds to even
      {"Corvane", 3, "ST  09533 / 16 / 2.0 / 10.00 / 1200 Al/GI (16)"},
      {"Corvane", 107, "ST  07033 / 16 / 2.0 / 10.00 / 1200 Al/GI (16)"},
      {"TZ", 5, "5 ST 24 x 1200 x 2.0r x 10.00f - 16c (Cu/Al/GI)"},
      {"TZ", 107, "7 ST 24 x 1200 x 2.0r x 10.00f - 16c (Cu/Al/GI)"},
      {"DRM", 5, "16 - 120 - 2.0 / 2.54 - 16c"},
      {"Ostrelle", 4, "KRX4  24\" x 1200mm x 2.0r x 10.00f - 16c"},
      {"OSTRELLE", 112, "KRX12  24\" x 1200mm x 2.0r x 10.00f - 16c"},
      {"PVL", 5, "16T 2.0NR 1200A 3P 16NC"},
      {"Typical", 5, ""},
      {"Default", 5, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MakerModelCode(DesignationRec(c.Maker, c.Tube)), c.Expected) << c.Maker;
}

TEST(MakerModelCode, TZCoilTypesAndFractionalValues) {
  TModelRec r = DesignationRec("TZ", 4);
  r.Code = 0;
  r.Rows = 2.5;
  r.fpi = 12.5;
  r.Circ = 7.5;
  EXPECT_EQ(MakerModelCode(r), "4 CHW 24 x 1200 x 2.5r x 12.50f - 7.5c (Cu/Al/GI)");
  EXPECT_EQ(TZCoilTypeText(2), "ST");
  for (int i = 0; i < CoilTypeCount; ++i) EXPECT_FALSE(TZCoilTypeText(i).empty()) << i;
  EXPECT_EQ(TZCoilTypeText(6), "");
  r.Mnf = "DRM";
  EXPECT_EQ(MakerModelCode(r), "16 - 120 - 2.5 / 2.032 - 8c"); // 7.5 circuits round to even
}

TEST(MakerModelCode, ZeroPitchOrFinsIsAMathError) {
  TModelRec r = DesignationRec("PVL", 5);
  r.fpi = 0;
  EXPECT_THROW(MakerModelCode(r), EMathError);
  r = DesignationRec("DRM", 5);
  r.Sy = 0;
  EXPECT_THROW(MakerModelCode(r), EMathError);
  r.Mnf = "Typical"; // no designation, nothing to compute
  EXPECT_EQ(MakerModelCode(r), "");
}

} // namespace
} // namespace vapra
