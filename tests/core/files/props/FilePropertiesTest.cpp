#include "core/files/FileProperties.h"
#include "core/files/ValueStream.h"
#include "core/files/XMLFile.h"
#include "core/platform/SettingsStore.h"
#include "support/ValueStreamWriter.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace vapra;

namespace {
TDateTime Date(int y, int m, int d) {
  TDateTime t = 0;
  EXPECT_TRUE(TryEncodeDate(y, m, d, t));
  return t;
}

TFileProperties Sample() {
  TFileProperties p;
  p.ProjectName = "Hospital AHU-3";
  p.ProjectNumber = "P-0042";
  p.Description = "Pre-heat coil\r\nWinter design\r\nSteam 2 bar";
  p.Author = "J. O'Neill";
  p.Company = "Heat & Air";
  p.ProjectDate = Date(2005, 3, 7);
  return p;
}
} // namespace

TEST(FileProperties, XmlRoundTripFlattensDescription) {
  TXMLFile file;
  TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  Sample().WriteXML(file, root);

  TXMLNode node = file.GetNode(root, {"fileprops"}, false);
  ASSERT_TRUE(node);
  EXPECT_EQ(file.ReadString(node, "description", ""), "Pre-heat coil%13%10Winter design%13%10Steam 2 bar");
  EXPECT_EQ(file.ReadString(node, "date", ""), "07 03 2005");
  std::vector<std::string> order;
  for (TXMLNode c : node.children()) order.push_back(c.name());
  EXPECT_EQ(order, (std::vector<std::string>{"projectname", "projectnumber", "description", "author",
                                             "company", "date"}));

  TXMLFile reread;
  reread.LoadFromText(file.SaveToText());
  TFileProperties p;
  p.ReadXML(reread, reread.DocumentElement());
  EXPECT_EQ(p, Sample());
}

TEST(FileProperties, WritingTwiceReusesElements) {
  TXMLFile file;
  TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  Sample().WriteXML(file, root);
  Sample().WriteXML(file, root);
  EXPECT_EQ(file.GetNodes(root, "fileprops").size(), 1u);
  EXPECT_EQ(file.GetNodes(file.GetNode(root, {"fileprops"}, false), "author").size(), 1u);
}

TEST(FileProperties, DocumentWithoutFilePropsLeavesValues) {
  TXMLFile file;
  file.LoadFromText("<datafile program=\"Vapra\"><vapra/></datafile>");
  TFileProperties p = Sample();
  p.ReadXML(file, file.DocumentElement());
  EXPECT_EQ(p, Sample());
}

TEST(FileProperties, MissingChildEmptiesItsValue) {
  TXMLFile file;
  file.LoadFromText("<datafile><fileprops><projectname>X</projectname><date>7 3 2005</date></fileprops>"
                    "</datafile>");
  TFileProperties p = Sample();
  p.ReadXML(file, file.DocumentElement());
  EXPECT_EQ(p.ProjectName, "X");
  EXPECT_EQ(p.ProjectNumber, "");
  EXPECT_EQ(p.Author, "");
  EXPECT_EQ(p.ProjectDate, Date(2005, 3, 7));
}

TEST(FileProperties, MalformedDatesGiveNow) {
  for (const char* text : {"7/3/2005", "", "31 2 2005", "7 3", "x 3 2005"}) {
    TXMLFile file;
    file.LoadFromText(std::string("<datafile><fileprops><date>") + text + "</date></fileprops></datafile>");
    TFileProperties p = Sample();
    TDateTime before = Now();
    p.ReadXML(file, file.DocumentElement());
    EXPECT_GE(p.ProjectDate, before - 1e-6) << text;
    EXPECT_LE(p.ProjectDate, Now() + 1e-6) << text;
  }
}

TEST(FileProperties, StartValuesFromSettingsWithOwnerFallback) {
  TMemSettingsStore s;
  s.WriteString("File Properties", "Name", "Plant room");
  s.WriteString("File Properties", "Company", "Vantrel");
  TFileProperties p = TFileProperties::FromSettings(s);
  EXPECT_EQ(p.ProjectName, "Plant room");
  EXPECT_EQ(p.ProjectNumber, "");
  EXPECT_EQ(p.Company, "Vantrel");
  EXPECT_EQ(p.Author, RegisteredOwner());
  EXPECT_GT(p.ProjectDate, Date(2020, 1, 1));
}

TEST(FileProperties, ReadsOlderStreamInTableOrder) {
  vapra::test::TValueStreamWriter w;
  w.WriteShortString("Name").WriteLString("No. 7").WriteShortString("line 1\r\nline 2");
  w.WriteShortString("Author").WriteShortString("Caf\xE9");
  w.WriteFloat(Date(1999, 12, 31) + 0.5);
  TReader r(w.Data());
  TFileProperties p;
  p.ReadData(r);
  EXPECT_EQ(p.ProjectName, "Name");
  EXPECT_EQ(p.ProjectNumber, "No. 7");
  EXPECT_EQ(p.Description, "line 1\r\nline 2");
  EXPECT_EQ(p.Company, "Caf\xC3\xA9");
  EXPECT_DOUBLE_EQ(p.ProjectDate, Date(1999, 12, 31) + 0.5);
  EXPECT_TRUE(r.AtEnd());
}

// The project date is the stream's date value: type 17 and eight bytes of a double.
TEST(FileProperties, OlderStreamDateValue) {
  std::string days(8, '\0');
  vapra::test::PutRawDouble(days, 0, Date(2005, 3, 7) + 0.25);
  vapra::test::TValueStreamWriter w;
  w.WriteShortString("N").WriteShortString("1").WriteShortString("").WriteShortString("A").WriteShortString(
      "C");
  w.WriteTypeByte(vaDate).WriteRaw(days);
  TReader r(w.Data());
  TFileProperties p = Sample();
  p.ReadData(r);
  EXPECT_EQ(p.ProjectDate, Date(2005, 3, 7) + 0.25);
  EXPECT_EQ(p.Description, "");
  EXPECT_TRUE(r.AtEnd());
}

TEST(FileProperties, TruncatedStreamLeavesValues) {
  vapra::test::TValueStreamWriter w;
  w.WriteShortString("Name").WriteShortString("No");
  TReader r(w.Data());
  TFileProperties p = Sample();
  EXPECT_THROW(p.ReadData(r), EReadError);
  EXPECT_EQ(p, Sample());
}

TEST(FileProperties, HeaderBlockQuotesEveryText) {
  std::ostringstream out;
  Sample().WriteHeaderBlock(out);
  EXPECT_EQ(out.str(), "'Hospital AHU-3'\r\n'P-0042'\r\n3\r\n'Pre-heat coil'\r\n'Winter design'\r\n"
                       "'Steam 2 bar'\r\n'J. O'Neill'\r\n'Heat & Air'\r\n'07 03 2005'\r\n");
}

TEST(FileProperties, TextLinesFollowsStringListRules) {
  EXPECT_EQ(TextLines(""), std::vector<std::string>{});
  EXPECT_EQ(TextLines("a\r\n"), std::vector<std::string>{"a"});
  EXPECT_EQ(TextLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(TextLines("a\nb\rc"), (std::vector<std::string>{"a", "b", "c"}));
}
