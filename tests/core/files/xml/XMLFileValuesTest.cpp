// Typed element reads and writes, and attributes.
#include "XmlTestSupport.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <locale>

namespace vapra::test {
namespace {

class XMLFileValues : public ::testing::Test {
protected:
  void SetUp() override {
    File.LoadFromText("<r>"
                      "<s>plain text</s><amp>a &amp; b &lt;c&gt;</amp><cdata><![CDATA[x < y]]></cdata>"
                      "<spaced>  two words  </spaced>"
                      "<empty></empty><selfclosed/><nested><a>1</a></nested><mixed>1<a/>2</mixed>"
                      "<f>2.5</f><fe>-1.25E-3</fe><fplus>+7.5</fplus><fblank> 3.25 </fblank>"
                      "<fcomma>1,5</fcomma><fjunk>12abc</fjunk><finf>inf</finf><fnan>nan</fnan>"
                      "<i>42</i><ineg>-17</ineg><ifloat>12.5</ifloat><ibig>99999999999</ibig>"
                      "<dup>first</dup><dup>second</dup>"
                      "</r>");
    Root = File.DocumentElement();
  }
  TXMLFile File;
  TXMLNode Root;
};

TEST_F(XMLFileValues, ReadStringResultsAndStatuses) {
  struct TCase {
    std::string Name, Expected;
    TXMLReadStatus Status;
  };
  const std::vector<TCase> cases = {
      {"s", "plain text", xrsNone},
      {"amp", "a & b <c>", xrsNone},
      {"cdata", "x < y", xrsNone},
      {"spaced", "  two words  ", xrsNone},
      {"dup", "first", xrsNone},
      {"absent", "dflt", xrsNotFound},
      {"S", "dflt", xrsNotFound},
      {"empty", "dflt", xrsValueMissing},
      {"selfclosed", "dflt", xrsValueMissing},
      {"nested", "dflt", xrsValueMissing},
      {"mixed", "dflt", xrsValueMissing},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(File.ReadString(Root, c.Name, "dflt"), c.Expected);
    EXPECT_EQ(File.ReadStatus(), c.Status);
  }
  EXPECT_EQ(File.ReadString(TXMLNode(), "s", "dflt"), "dflt");
  EXPECT_EQ(File.ReadStatus(), xrsNoParent);
}

TEST_F(XMLFileValues, ReadFloatConvertsOrReturnsTheDefaultUnchanged) {
  struct TCase {
    std::string Name;
    double Expected;
    TXMLReadStatus Status;
  };
  const double dflt = 0.1 + 0.2; // not a 15-digit number: shows whether it went through text
  const std::vector<TCase> cases = {
      {"f", 2.5, xrsNone},           {"fe", -1.25e-3, xrsNone},    {"fplus", 7.5, xrsNone},
      {"fblank", 3.25, xrsNone},     {"i", 42.0, xrsNone},         {"fcomma", dflt, xrsWrongType},
      {"fjunk", dflt, xrsWrongType}, {"finf", dflt, xrsWrongType}, {"fnan", dflt, xrsWrongType},
      {"s", dflt, xrsWrongType},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(File.ReadFloat(Root, c.Name, dflt), c.Expected);
    EXPECT_EQ(File.ReadStatus(), c.Status);
  }
}

TEST_F(XMLFileValues, ReadFloatDefaultComesBackRoundedTo15Digits) {
  struct TCase {
    std::string Name;
    TXMLReadStatus Status;
  };
  for (const TCase& c : std::vector<TCase>{{"absent", xrsNotFound}, {"empty", xrsValueMissing}}) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(File.ReadFloat(Root, c.Name, 0.1 + 0.2), 0.3);
    EXPECT_EQ(File.ReadStatus(), c.Status);
    EXPECT_EQ(File.ReadFloat(Root, c.Name, 1.0 / 3.0), 0.333333333333333);
    EXPECT_EQ(File.ReadFloat(Root, c.Name, 2.0 / 3.0), 0.666666666666667);
    EXPECT_EQ(File.ReadFloat(Root, c.Name, 101.325), 101.325);
    EXPECT_EQ(File.ReadFloat(Root, c.Name, -1e-300 / 3.0), -3.33333333333333e-301);
  }
  EXPECT_EQ(File.ReadFloat(TXMLNode(), "f", 1.0 / 3.0), 0.333333333333333);
  EXPECT_EQ(File.ReadStatus(), xrsNoParent);
}

TEST_F(XMLFileValues, ReadFloatWithANonFiniteDefaultReturnsItAsWrongType) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(File.ReadFloat(Root, "absent", inf), inf);
  EXPECT_EQ(File.ReadStatus(), xrsWrongType);
  EXPECT_EQ(File.ReadFloat(Root, "f", inf), 2.5);
}

TEST_F(XMLFileValues, ReadIntegerConvertsOrReturnsTheDefault) {
  struct TCase {
    std::string Name;
    int Expected;
    TXMLReadStatus Status;
  };
  const std::vector<TCase> cases = {
      {"i", 42, xrsNone},          {"ineg", -17, xrsNone},
      {"absent", 5, xrsNotFound},  {"empty", 5, xrsValueMissing},
      {"ifloat", 5, xrsWrongType}, {"ibig", 5, xrsWrongType},
      {"s", 5, xrsWrongType},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(File.ReadInteger(Root, c.Name, 5), c.Expected);
    EXPECT_EQ(File.ReadStatus(), c.Status);
  }
  EXPECT_EQ(File.ReadInteger(TXMLNode(), "i", -3), -3);
  EXPECT_EQ(File.ReadStatus(), xrsNoParent);
}

TEST(XMLFileReadBool, SixWordsInAnyCaseElseTheDefault) {
  struct TCase {
    std::string Text;
    bool Default, Expected;
    TXMLReadStatus Status;
  };
  const std::vector<TCase> cases = {
      {"true", false, true, xrsNone},  {"TRUE", false, true, xrsNone},    {"t", false, true, xrsNone},
      {"T", false, true, xrsNone},     {"yes", false, true, xrsNone},     {"YeS", false, true, xrsNone},
      {"false", true, false, xrsNone}, {"F", true, false, xrsNone},       {"f", true, false, xrsNone},
      {"No", true, false, xrsNone},    {"NO", true, false, xrsNone},      {"1", false, false, xrsWrongType},
      {"0", true, true, xrsWrongType}, {"y", false, false, xrsWrongType}, {"", true, true, xrsValueMissing},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TXMLFile file;
    TXMLNode root = file.NewDocument("r", "", "");
    file.WriteString(root, "b", c.Text, true);
    EXPECT_EQ(file.ReadBool(root, "b", c.Default), c.Expected);
    EXPECT_EQ(file.ReadStatus(), c.Status);
  }
  TXMLFile file;
  TXMLNode root = file.NewDocument("r", "", "");
  EXPECT_TRUE(file.ReadBool(root, "absent", true));
  EXPECT_EQ(file.ReadStatus(), xrsNotFound);
  EXPECT_FALSE(file.ReadBool(TXMLNode(), "absent", false));
  EXPECT_EQ(file.ReadStatus(), xrsNoParent);
}

TEST(XMLFileWriteString, ReuseOverwritesTheFirstOtherwiseAppends) {
  TXMLFile file;
  TXMLNode root = file.NewDocument("r", "", "");
  TXMLNode a = file.WriteString(root, "k", "one", true); // none yet: appended
  TXMLNode b = file.WriteString(root, "k", "two", false);
  TXMLNode c = file.WriteString(root, "k", "three", true);
  EXPECT_EQ(file.WriteStatus(), xwsNone);
  EXPECT_EQ(c, a);
  EXPECT_NE(b, a);
  const TXmlNodeVec all = file.GetNodes(root, "k");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(file.ReadString(root, "k", ""), "three");
  EXPECT_STREQ(all[1].child_value(), "two");
}

TEST(XMLFileWriteString, ReplacesAnyContentAndEmptyReadsAsDefault) {
  TXMLFile file;
  file.LoadFromText("<r><k>old<sub>x</sub>tail</k></r>");
  TXMLNode root = file.DocumentElement();
  file.WriteString(root, "k", "new", true);
  EXPECT_EQ(file.ReadString(root, "k", ""), "new");
  EXPECT_EQ(file.ReadStatus(), xrsNone);
  file.WriteString(root, "k", "", true);
  EXPECT_EQ(file.ReadString(root, "k", "dflt"), "dflt");
  EXPECT_EQ(file.ReadStatus(), xrsValueMissing);
  EXPECT_EQ(file.ReadFloat(root, "k", 1.5), 1.5);
  file.LoadFromText(file.SaveToText());
  EXPECT_EQ(file.ReadString(file.DocumentElement(), "k", "dflt"), "dflt");
}

TEST(XMLFileWriteString, MarkupCharactersSurviveSaveAndLoad) {
  TXMLFile file;
  TXMLNode root = file.NewDocument("r", "", "");
  const std::string text = "<a href=\"x\">&amp; 'q' \xC2\xB0"
                           "C m\xC2\xB3/s%13%10next";
  file.WriteString(root, "t", text, true);
  file.WriteAttr(root, "caption", text);
  file.LoadFromText(file.SaveToText());
  ASSERT_EQ(file.ReadStatus(), xrsNone);
  EXPECT_EQ(file.ReadString(file.DocumentElement(), "t", ""), text);
  EXPECT_EQ(file.ReadAttr(file.DocumentElement(), "caption", ""), text);
}

TEST(XMLFileWriteString, NoParentAndNotAnElement) {
  TXMLFile file;
  TXMLNode root = file.NewDocument("r", "", "");
  EXPECT_FALSE(file.WriteString(TXMLNode(), "k", "v", true));
  EXPECT_EQ(file.WriteStatus(), xwsNoParent);
  EXPECT_FALSE(file.WriteFloat(TXMLNode(), "k", 1.0, "%0.3f", true));
  EXPECT_EQ(file.WriteStatus(), xwsNoParent);
  EXPECT_FALSE(file.WriteInteger(TXMLNode(), "k", 1, true));
  EXPECT_FALSE(file.WriteBool(TXMLNode(), "k", true, true));
  EXPECT_EQ(file.WriteStatus(), xwsNoParent);

  TXMLNode text = root.append_child(pugi::node_pcdata); // cannot hold elements
  text.set_value("loose");
  EXPECT_FALSE(file.WriteString(text, "k", "v", true));
  EXPECT_EQ(file.WriteStatus(), xwsNotElement);
  EXPECT_FALSE(file.WriteString(root, "bad name", "v", true));
  EXPECT_EQ(file.WriteStatus(), xwsNotElement);

  EXPECT_TRUE(file.WriteString(root, "k", "v", true));
  EXPECT_EQ(file.WriteStatus(), xwsNone);
}

TEST(XMLFileWriteTyped, FormatsValues) {
  struct TCase {
    double Value;
    std::string Format, Text;
  };
  const std::vector<TCase> cases = {
      {1.23456, "%0.3f", "1.235"},        {2.0, "%0.4f", "2.0000"},    {-0.000123456, "%0.5f", "-0.00012"},
      {3.14159265, "%0.7f", "3.1415927"}, {0.1, "%0.6g", "0.1"},       {123.456789, "%0.6g", "123.457"},
      {1.2345e-5, "%0.6g", "1.2345E-05"}, {2.5e9, "%0.6g", "2.5E+09"}, // an "E" exponent
  };
  TXMLFile file;
  TXMLNode root = file.NewDocument("r", "", "");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Format);
    EXPECT_STREQ(file.WriteFloat(root, "v", c.Value, c.Format, true).child_value(), c.Text.c_str());
  }
  // Large and small values in general format read back within its 6 digits.
  for (double v : {1234567.0, 1.2345e-7, 6.02214076e23}) {
    file.WriteFloat(root, "g", v, "%0.6g", true);
    EXPECT_NEAR(file.ReadFloat(root, "g", 0), v, std::abs(v) * 5e-6);
  }
  EXPECT_STREQ(file.WriteInteger(root, "i", -2147483647 - 1, true).child_value(), "-2147483648");
  EXPECT_STREQ(file.WriteBool(root, "b", true, true).child_value(), "true");
  EXPECT_STREQ(file.WriteBool(root, "b", false, true).child_value(), "false");
}

// A locale with "," as the decimal separator, in the C library when the system has one and in the C++
// library always; restored afterwards.
class TCommaLocale {
public:
  TCommaLocale() : FOldCpp(std::locale::global(std::locale(std::locale::classic(), new TComma))) {
    FOldC = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"})
      if (std::setlocale(LC_ALL, name)) break;
  }
  ~TCommaLocale() {
    std::setlocale(LC_ALL, FOldC.c_str());
    std::locale::global(FOldCpp);
  }

private:
  struct TComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  std::locale FOldCpp;
  std::string FOldC;
};

TEST(XMLFileLocale, NumbersUseAPointWhateverTheLocale) {
  TCommaLocale comma;
  TXMLFile file;
  TXMLNode root = file.NewDocument("r", "", "");
  EXPECT_STREQ(file.WriteFloat(root, "v", 1.5, "%0.3f", true).child_value(), "1.500");
  EXPECT_EQ(file.ReadFloat(root, "v", 0), 1.5);
  EXPECT_EQ(file.ReadFloat(root, "absent", 2.25), 2.25);
  EXPECT_EQ(file.ReadStatus(), xrsNotFound);
  file.WriteString(root, "c", "1,5", true);
  EXPECT_EQ(file.ReadFloat(root, "c", 9.0), 9.0);
  EXPECT_EQ(file.ReadStatus(), xrsWrongType);
  file.WriteAttr(root, "a", "0.75");
  EXPECT_EQ(file.ReadAttrFloat(root, "a", 0), 0.75);
}

TEST(XMLFileAttributes, ReadAttrStatuses) {
  TXMLFile file;
  file.LoadFromText(
      "<r units=\"kPa\" empty=\"\" n=\"12\" x=\"2.5\" bad=\"12 kPa\"><c><d k=\"deep\"/></c></r>");
  TXMLNode root = file.DocumentElement();
  struct TCase {
    std::string Name, Expected;
    TXMLReadStatus Status;
  };
  for (const TCase& c : std::vector<TCase>{{"units", "kPa", xrsNone},
                                           {"empty", "dflt", xrsAttrMissing},
                                           {"absent", "dflt", xrsAttrMissing},
                                           {"UNITS", "dflt", xrsAttrMissing}}) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(file.ReadAttr(root, c.Name, "dflt"), c.Expected);
    EXPECT_EQ(file.ReadStatus(), c.Status);
  }
  file.ReadString(TXMLNode(), "x", ""); // status 4, which ReadAttr resets
  EXPECT_EQ(file.ReadAttr(TXMLNode(), "units", "dflt"), "dflt");
  EXPECT_EQ(file.ReadStatus(), xrsNone);

  EXPECT_EQ(file.ReadAttrAt(root, {"c", "d"}, "k", "dflt"), "deep");
  EXPECT_EQ(file.ReadAttrAt(TXMLNode(), {"R", "c", "d"}, "k", "dflt"), "deep");
  EXPECT_EQ(file.ReadAttrAt(root, {"c", "missing"}, "k", "dflt"), "dflt");
  EXPECT_FALSE(file.GetNode(root, {"c", "missing"}, false));
}

TEST(XMLFileAttributes, NumericAttributes) {
  TXMLFile file;
  file.LoadFromText("<r empty=\"\" n=\"12\" x=\"2.5\" bad=\"12 kPa\"/>");
  TXMLNode root = file.DocumentElement();
  struct TCase {
    std::string Name;
    double Float;
    int Int;
    TXMLReadStatus FloatStatus, IntStatus;
  };
  const std::vector<TCase> cases = {
      {"n", 12.0, 12, xrsNone, xrsNone},
      {"x", 2.5, -1, xrsNone, xrsWrongType},
      {"bad", -1.0, -1, xrsWrongType, xrsWrongType},
      {"empty", -1.0, -1, xrsWrongType, xrsWrongType},
      {"absent", -1.0, -1, xrsWrongType, xrsWrongType},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(file.ReadAttrFloat(root, c.Name, -1.0), c.Float);
    EXPECT_EQ(file.ReadStatus(), c.FloatStatus);
    EXPECT_EQ(file.ReadAttrInt(root, c.Name, -1), c.Int);
    EXPECT_EQ(file.ReadStatus(), c.IntStatus);
  }
  EXPECT_EQ(file.ReadAttrInt(TXMLNode(), "n", 4), 4);
  EXPECT_EQ(file.ReadStatus(), xrsWrongType);
}

TEST(XMLFileAttributes, WriteAttrCreatesOrOverwrites) {
  TXMLFile file;
  file.LoadFromText("<r empty=\"\"/>");
  TXMLNode root = file.DocumentElement();
  file.WriteAttr(root, "units", "kPa");
  file.WriteAttr(root, "units", "bar");
  file.WriteAttr(root, "empty", "now set");
  file.WriteAttr(TXMLNode(), "units", "x");
  file.WriteAttr(root, "not valid", "x");
  EXPECT_EQ(file.SaveToText(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r empty=\"now set\" units=\"bar\" />\n");
}

// The way every persistent class keeps its element: write with Reuse, read with current values as
// defaults, so keys missing from older files keep what the object has.
TEST(XMLFileProtocol, WriteThenReadOwnElement) {
  struct TCondSteam {
    double Pressure = 2.0;
    double Superheat = 0.0;
    int Passes = 1;
    bool Trap = true;
    std::string Name = "steam";
    void WriteXML(TXMLFile& f, TXMLNode parent) const {
      TXMLNode n = f.GetNode(parent, {"condsteam"}, true);
      f.WriteAttr(f.WriteFloat(n, "pressure", Pressure, "%0.4f", true), "units", "bar");
      f.WriteFloat(n, "superheat", Superheat, "%0.3f", true);
      f.WriteInteger(n, "passes", Passes, true);
      f.WriteBool(n, "trap", Trap, true);
      f.WriteString(n, "name", Name, true);
    }
    void ReadXML(TXMLFile& f, TXMLNode parent) {
      TXMLNode n = f.GetNode(parent, {"condsteam"}, false);
      if (!n) n = f.GetNode(parent, {"steam"}, false);
      if (!n) return;
      Pressure = f.ReadFloat(n, "pressure", Pressure);
      Superheat = f.ReadFloat(n, "superheat", Superheat);
      Passes = f.ReadInteger(n, "passes", Passes);
      Trap = f.ReadBool(n, "trap", Trap);
      Name = f.ReadString(n, "name", Name);
    }
  };
  TCondSteam out;
  out.Pressure = 3.14159;
  out.Passes = 4;
  out.Trap = false;
  TXMLFile file;
  TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  out.WriteXML(file, root);
  out.WriteXML(file, root); // rewriting reuses the elements
  EXPECT_EQ(file.GetNodes(root, "condsteam").size(), 1u);
  EXPECT_EQ(file.GetNodes(file.GetNode(root, {"condsteam"}, false), "pressure").size(), 1u);

  file.LoadFromText(file.SaveToText());
  TCondSteam in;
  in.ReadXML(file, file.DocumentElement());
  EXPECT_EQ(in.Pressure, 3.1416);
  EXPECT_EQ(in.Passes, 4);
  EXPECT_FALSE(in.Trap);
  EXPECT_EQ(in.Name, "steam");

  // An older file with another tag and fewer keys: present keys read, absent keys keep their values.
  file.LoadFromText("<datafile><steam><passes>6</passes></steam></datafile>");
  TCondSteam old;
  old.Superheat = 1.0 / 3.0;
  old.ReadXML(file, file.DocumentElement());
  EXPECT_EQ(old.Passes, 6);
  EXPECT_EQ(old.Pressure, 2.0);
  EXPECT_EQ(old.Superheat, 0.333333333333333);
  TCondSteam none;
  none.Passes = 9;
  file.LoadFromText("<datafile/>");
  none.ReadXML(file, file.DocumentElement());
  EXPECT_EQ(none.Passes, 9);
}

} // namespace
} // namespace vapra::test
