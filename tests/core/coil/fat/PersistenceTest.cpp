// Persistence of the construction: the XML element with its exact keys, formats and attributes, and
// the older value-stream layouts (the raw 384-byte record and the "FAT 1.0.0.x" versions).
#include "FatTestSupport.h"
#include "core/coil/FinAndTube.h"
#include "core/files/ValueStream.h"
#include "core/files/XMLFile.h"
#include "support/ValueStreamWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vapra {
namespace {

using test::TCatalogueTest;
using test::TDeliveredCatalogueTest;
using test::TValueStreamWriter;

// The delivered "Typical" model "1/2 inch steam": 12.7 x 0.41 mm tubes at 33 x 38.1 mm, 0.15 mm fins.
TModelRec TypicalRec() {
  TModelRec r;
  r.Mnf = "Typical";
  r.Tube = 4;
  r.Model = "1/2 inch steam";
  r.Code = 2;
  r.fHeight = 0.544;
  r.fLength = 0.72;
  r.Rows = 1;
  r.fpi = 6;
  r.Circ = 14;
  r.cb = 0;
  r.Serp = SerpOneIndex;
  r.Sx = 0.033;
  r.Sy = 0.0381;
  r.tp = 0;
  r.ID = 0.01188;
  r.OD = 0.0127;
  r.tf = 0.00015;
  r.fc = 1;
  r.ft = 1;
  r.Rifle = true;
  r.Sections = 2;
  r.Mf = 1;
  r.Mt = 0;
  r.Mc = 3;
  r.tc = 0.0016;
  return r;
}

struct TExpectedElement {
  const char* Name;
  const char* Text;
  const char* AttrName; // nullptr: no attribute
  const char* AttrValue;
};

TEST_F(TDeliveredCatalogueTest, WriteXMLKeysFormatsAndOrder) {
  TFinAndTube fat;
  fat.SetModelRec(TypicalRec());
  TXMLFile file;
  const TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  fat.WriteXML(file, root);
  fat.WriteXML(file, root); // writing again reuses the elements

  const TExpectedElement expected[] = {
      {"Mnf", "Typical", nullptr, nullptr},
      {"Tube", "4", nullptr, nullptr},
      {"Model", "1/2 inch steam", nullptr, nullptr},
      {"Code", "2", "caption", "ST"},
      {"fHeight", "0.544", nullptr, nullptr},
      {"fLength", "0.72", nullptr, nullptr},
      {"Rows", "1", nullptr, nullptr},
      {"fpi", "6", nullptr, nullptr},
      {"Circ", "14", nullptr, nullptr},
      {"cb", "0", "text", "Tubes high"},
      {"Serp", "119", "caption", "1"},
      {"Sx", "0.0330000", nullptr, nullptr},
      {"Sy", "0.0381000", nullptr, nullptr},
      {"tp", "0", "text", "Staggered"},
      {"ID", "0.0118800", nullptr, nullptr},
      {"OD", "0.0127000", nullptr, nullptr},
      {"tf", "0.0001500", nullptr, nullptr},
      {"fc", "1.00000", nullptr, nullptr},
      {"ft", "1.00000", nullptr, nullptr},
      {"Rifle", "true", nullptr, nullptr},
      {"Sections", "2", nullptr, nullptr},
      {"Mf", "1", "caption", "Al"},
      {"Mt", "0", "caption", "Cu"},
      {"Mc", "3", "caption", "GI"},
      {"tc", "0.00160", nullptr, nullptr},
  };
  ASSERT_EQ(std::distance(root.children().begin(), root.children().end()), 1);
  const TXMLNode fatNode = root.child("fat");
  ASSERT_TRUE(fatNode);
  size_t i = 0;
  for (const TXMLNode& child : fatNode.children()) {
    ASSERT_LT(i, std::size(expected)) << "extra element " << child.name();
    const TExpectedElement& e = expected[i++];
    EXPECT_STREQ(child.name(), e.Name);
    EXPECT_STREQ(child.child_value(), e.Text) << e.Name;
    const size_t attrs = std::distance(child.attributes().begin(), child.attributes().end());
    if (e.AttrName) {
      EXPECT_EQ(attrs, 1u) << e.Name;
      EXPECT_STREQ(child.attribute(e.AttrName).value(), e.AttrValue) << e.Name;
    } else {
      EXPECT_EQ(attrs, 0u) << e.Name;
    }
  }
  EXPECT_EQ(i, std::size(expected));
}

TEST_F(TDeliveredCatalogueTest, XMLRoundTrip) {
  TFinAndTube written;
  written.SetModelRec(TypicalRec());
  TXMLFile file;
  const TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  written.WriteXML(file, root);

  TXMLFile reread;
  reread.LoadFromText(file.SaveToText());
  TFinAndTube fat;
  fat.ReadXML(reread, reread.DocumentElement());
  const TModelRec& a = fat.Rec;
  const TModelRec& b = written.Rec;
  EXPECT_EQ(a.Mnf, b.Mnf);
  EXPECT_EQ(a.Tube, b.Tube);
  EXPECT_EQ(a.Model, b.Model);
  EXPECT_EQ(a.Code, b.Code);
  for (auto field : {&TModelRec::fHeight, &TModelRec::fLength, &TModelRec::Rows, &TModelRec::fpi,
                     &TModelRec::Circ, &TModelRec::Sx, &TModelRec::Sy, &TModelRec::ID, &TModelRec::OD,
                     &TModelRec::tf, &TModelRec::fc, &TModelRec::ft, &TModelRec::tc})
    EXPECT_DOUBLE_EQ(a.*field, b.*field);
  EXPECT_EQ(a.cb, b.cb);
  EXPECT_EQ(a.Serp, b.Serp);
  EXPECT_EQ(a.tp, b.tp);
  EXPECT_EQ(a.Rifle, b.Rifle);
  EXPECT_EQ(a.Sections, b.Sections);
  EXPECT_EQ(a.Mf, b.Mf);
  EXPECT_EQ(a.Mt, b.Mt);
  EXPECT_EQ(a.Mc, b.Mc);
  EXPECT_EQ(fat.ModelText, "544 x 720  1r  6f  14c");
  EXPECT_DOUBLE_EQ(fat.OuterArea, written.OuterArea);
}

TEST_F(TDeliveredCatalogueTest, ReadXMLOlderTagMissingKeysAndNoElement) {
  TXMLFile file;
  file.LoadFromText("<datafile><finandtube><Mnf>Typical</Mnf><Tube>4</Tube><fHeight>0.762</fHeight>"
                    "<Rows>junk</Rows><Mc>300</Mc></finandtube></datafile>");
  TFinAndTube fat;
  TModelRec before = fat.Rec;
  fat.ReadXML(file, file.DocumentElement());
  EXPECT_DOUBLE_EQ(fat.Rec.fHeight, 0.762);
  EXPECT_DOUBLE_EQ(fat.Rec.Rows, before.Rows);       // not a number: the current value stays
  EXPECT_EQ(fat.Rec.Mc, before.Mc);                  // not a byte: the current value stays
  EXPECT_DOUBLE_EQ(fat.Rec.fLength, before.fLength); // absent
  EXPECT_EQ(fat.TubesHigh, 20);                      // the geometry was updated

  // Neither "fat" nor "finandtube": nothing changes.
  TXMLFile other;
  other.LoadFromText("<datafile><coil/></datafile>");
  before = fat.Rec;
  fat.ReadXML(other, other.DocumentElement());
  EXPECT_EQ(fat.Rec, before);
}

// A loaded tube geometry that the maker does not list snaps to the model of the same tube code; the
// record keeps its own materials.
TEST_F(TDeliveredCatalogueTest, ReadXMLSnapsToCatalogueKeepingMaterials) {
  TModelRec r = TypicalRec();
  r.Tube = 5;
  r.ID = 0.0151;
  r.OD = 0.016;
  r.Mf = 0;
  r.Mt = 7;
  TFinAndTube source;
  source.SetModelRec(r);
  TXMLFile file;
  const TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  source.WriteXML(file, root);

  TFinAndTube fat;
  fat.ReadXML(file, root);
  EXPECT_EQ(fat.Rec.Model, "5/8 inch");
  EXPECT_DOUBLE_EQ(fat.Rec.OD, 0.01588);
  EXPECT_DOUBLE_EQ(fat.Rec.ID, 0.01488);
  EXPECT_DOUBLE_EQ(fat.Rec.tf, 0.00018);
  EXPECT_EQ(fat.Rec.Mf, 0);
  EXPECT_EQ(fat.Rec.Mt, 7);
}

// ---- Older value stream ----------------------------------------------------------------------------

// One maker whose models share a tube geometry and differ in pattern, basis and tube factor, so that
// the catalogue snap after a read shows which of those values the stream gave.
constexpr const char* LabCatalogue = R"(<catalog>
  <item>
    <maker>Lab</maker>
    <range>fin and tube coil</range>
    <fin t="0.15" mt="Al" f="1" />
    <tube mt="Cu" f="1" />
    <model name="A" d="5"><tube id="14.88" od="15.88" /><pat sx="33" sy="38.1" /></model>
    <model name="B" d="5"><tube id="14.88" od="15.88" /><pat sx="33" sy="38.1" kind="in-line" /></model>
    <model name="C" d="5"><tube id="14.88" od="15.88" /><pat sx="33" sy="38.1" /><circ basis="depth" /></model>
    <model name="D" d="5"><tube id="14.88" od="15.88" f="1.5" /><pat sx="33" sy="38.1" /></model>
    <model name="E" d="4"><tube id="11.88" od="12.7" /><pat sx="25.4" sy="31.75" /></model>
  </item>
</catalog>
)";

class TStreamTest : public TCatalogueTest {
protected:
  void SetUp() override {
    TCatalogueTest::SetUp();
    InstallCatalogue(LabCatalogue);
  }
};

struct TStreamFields {
  std::string Version = "FAT 1.0.0.3";
  std::string Model = "A";
  int tp = 0;
  int cb = 0;
  double ft = 1.0;
};

// The fields of every layout with the values these tests check.
std::string VersionedStream(const TStreamFields& f) {
  const bool v1 = f.Version == "FAT 1.0.0.1";
  const bool v2 = f.Version == "FAT 1.0.0.2";
  TValueStreamWriter w;
  w.WriteString(f.Version).WriteString("Lab");
  if (!v1 && !v2) w.WriteString(f.Model);
  w.WriteInteger(5).WriteInteger(2);                                                  // Tube, Code
  w.WriteFloat(0.6096).WriteFloat(1.2).WriteFloat(3.7).WriteFloat(10).WriteFloat(16); // sizes
  if (!v1) w.WriteInteger(f.cb);
  w.WriteInteger(77);                      // Serp: recomputed by the geometry
  w.WriteFloat(0.033).WriteDouble(0.0381); // Sx, Sy
  w.WriteInteger(f.tp);
  w.WriteFloat(0.01488).WriteFloat(0.01588).WriteFloat(0.00015).WriteFloat(1.0); // ID OD tf fc
  if (!v1 && !v2) w.WriteFloat(f.ft);
  w.WriteBoolean(true).WriteInteger(3);              // Rifle, Sections
  w.WriteInteger(0).WriteInteger(7).WriteInteger(4); // Mf Mt Mc
  w.WriteFloat(0.002);                               // tc
  return w.Data();
}

void ExpectStreamValues(const TFinAndTube& fat, const char* serpentine) {
  const TModelRec& r = fat.Rec;
  EXPECT_EQ(r.Mnf, "Lab");
  EXPECT_EQ(r.Tube, 5);
  EXPECT_EQ(r.Code, 2);
  EXPECT_DOUBLE_EQ(r.fHeight, 0.6096);
  EXPECT_DOUBLE_EQ(r.fLength, 1.2);
  EXPECT_DOUBLE_EQ(r.Rows, 3); // cut to whole rows
  EXPECT_DOUBLE_EQ(r.fpi, 10);
  EXPECT_DOUBLE_EQ(r.Circ, 16);
  EXPECT_DOUBLE_EQ(r.Sx, 0.033);
  EXPECT_DOUBLE_EQ(r.Sy, 0.0381);
  EXPECT_DOUBLE_EQ(r.ID, 0.01488);
  EXPECT_DOUBLE_EQ(r.OD, 0.01588);
  EXPECT_TRUE(r.Rifle);
  EXPECT_EQ(r.Sections, 3);
  EXPECT_EQ(r.Mf, 0);
  EXPECT_EQ(r.Mt, 7);
  EXPECT_EQ(r.Mc, 4);
  EXPECT_DOUBLE_EQ(r.tc, 0.002);
  EXPECT_EQ(fat.TubesHigh, 16);
  EXPECT_EQ(SerpText(r.Serp), serpentine);
  EXPECT_EQ(fat.ModelText, "609.6 x 1200  3r  10f  16c");
}

TEST_F(TStreamTest, VersionedLayouts) {
  struct TCase {
    TStreamFields Fields;
    const char* SnappedModel; // which catalogue model the read values select
  };
  const TCase cases[] = {
      {{"FAT 1.0.0.3", "D", 0, 0, 1.5}, "D"}, // name and tube factor read
      {{"FAT 1.0.0.3", "x", 1, 0, 1.0}, "B"}, // in-line
      {{"FAT 1.0.0.3", "x", 0, 1, 1.0}, "C"}, // rows-deep basis
      {{"FAT 9.9", "x", 0, 1, 1.5}, "C"},     // an unknown version reads as 1.0.0.3
      {{"FAT 1.0.0.2", "", 0, 1, 1.0}, "C"},  // cb present, no Model, no ft
      {{"FAT 1.0.0.2", "", 1, 0, 1.0}, "B"},  {{"FAT 1.0.0.1", "", 1, 0, 1.0}, "B"}, // no Model, cb or ft
      {{"FAT 1.0.0.1", "", 0, 0, 1.0}, "A"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Fields.Version + " " + c.SnappedModel);
    TReader reader(VersionedStream(c.Fields) + "tail");
    TFinAndTube fat;
    fat.ReadData(reader);
    EXPECT_EQ(reader.ReadRaw(4), "tail"); // exactly the record was consumed
    // 16 circuits on 16 tubes high, or on 3 rows deep
    ExpectStreamValues(fat, std::string(c.SnappedModel) == "C" ? "5" : "1");
    EXPECT_EQ(fat.Rec.Model, c.SnappedModel);
  }
}

TEST_F(TStreamTest, VersionOneHasNoCircuitBasis) {
  // The same bytes with cb = 1 inserted would mis-read in 1.0.0.1; cb must come out 0.
  TStreamFields f;
  f.Version = "FAT 1.0.0.1";
  TReader reader(VersionedStream(f));
  TFinAndTube fat;
  fat.Rec.cb = 1;
  fat.ReadData(reader);
  EXPECT_EQ(fat.Rec.cb, 0);
  EXPECT_DOUBLE_EQ(fat.Rec.ft, 1.0);
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(TStreamTest, RawRecord) {
  std::string b(384, '\0');
  test::PutRawShortString(b, 0, "lab"); // the maker matches without regard to case
  test::PutRawByte(b, 256, 5);
  test::PutRawDouble(b, 264, 0.6096);
  test::PutRawDouble(b, 272, 1.2);
  test::PutRawDouble(b, 280, 2.5);
  test::PutRawInt32(b, 288, 8);
  test::PutRawDouble(b, 296, 16);
  test::PutRawInt32(b, 304, 12);
  test::PutRawDouble(b, 312, 0.033);
  test::PutRawDouble(b, 320, 0.0381);
  test::PutRawDouble(b, 328, 0.01488);
  test::PutRawDouble(b, 336, 0.01588);
  test::PutRawDouble(b, 344, 0.00015);
  test::PutRawDouble(b, 352, 1.0);
  test::PutRawByte(b, 360, 1);
  test::PutRawInt32(b, 364, 2);
  test::PutRawByte(b, 368, 1);
  test::PutRawByte(b, 369, 0);
  test::PutRawByte(b, 370, 2);
  test::PutRawDouble(b, 376, 0.0012);

  TReader reader(b + "next");
  TFinAndTube fat;
  fat.Rec.Code = 4;
  fat.Rec.cb = 1;
  fat.Rec.tp = 1;
  fat.Rec.ft = 2;
  fat.Rec.Model = "old";
  fat.ReadData(reader);
  EXPECT_EQ(reader.ReadRaw(4), "next");
  const TModelRec& r = fat.Rec;
  EXPECT_EQ(r.Mnf, "Lab"); // the catalogue's spelling after the snap
  EXPECT_EQ(r.Tube, 5);
  EXPECT_EQ(r.Code, 4); // not in the raw record
  EXPECT_DOUBLE_EQ(r.fHeight, 0.6096);
  EXPECT_DOUBLE_EQ(r.fLength, 1.2);
  EXPECT_DOUBLE_EQ(r.Rows, 2.5);
  EXPECT_DOUBLE_EQ(r.fpi, 8);
  EXPECT_DOUBLE_EQ(r.Circ, 16);
  EXPECT_EQ(r.cb, 0);
  EXPECT_EQ(r.tp, 0);
  EXPECT_DOUBLE_EQ(r.ft, 1.0);
  EXPECT_TRUE(r.Rifle);
  EXPECT_EQ(r.Sections, 2);
  EXPECT_EQ(r.Mf, 1);
  EXPECT_EQ(r.Mt, 0);
  EXPECT_EQ(r.Mc, 2);
  EXPECT_DOUBLE_EQ(r.tc, 0.0012);
  // Empty model name, staggered, height basis, factors 1: the plain model "A".
  EXPECT_EQ(r.Model, "A");
  EXPECT_DOUBLE_EQ(fat.Depth, 3 * 0.033);
}

TEST_F(TStreamTest, MalformedStreamsAreReadErrors) {
  // A name that is no catalogue maker is read as a versioned record: "Acme" starts with the byte 4,
  // an integer where the version string belongs.
  std::string b(384, '\0');
  test::PutRawShortString(b, 0, "Acme");
  TFinAndTube fat;
  TReader raw(b);
  EXPECT_THROW(fat.ReadData(raw), EReadError);

  const std::string full = VersionedStream({});
  for (size_t cut : {size_t{0}, size_t{5}, full.size() / 2, full.size() - 1}) {
    TReader truncated(full.substr(0, cut));
    TFinAndTube other;
    EXPECT_THROW(other.ReadData(truncated), EReadError) << cut;
  }
}

} // namespace
} // namespace vapra
