// Finding, creating and collecting elements.
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

namespace vapra::test {
namespace {

std::vector<std::string> ChildNames(TXMLNode node) {
  std::vector<std::string> names;
  for (TXMLNode c : node.children())
    if (c.type() == pugi::node_element) names.emplace_back(c.name());
  return names;
}

class XMLFileWalk : public ::testing::Test {
protected:
  void SetUp() override { File.LoadFromText(kCalcDocument); }
  TXMLFile File;
};

TEST_F(XMLFileWalk, RootMatchesWithoutRegardToCaseChildrenExactly) {
  EXPECT_EQ(File.GetNode({"DATAFILE"}, false), File.DocumentElement());
  TXMLNode fat = File.GetNode({"DataFile", "vapra", "coil", "fat"}, false);
  ASSERT_TRUE(fat);
  EXPECT_STREQ(fat.name(), "fat");
  EXPECT_FALSE(File.GetNode({"datafile", "Vapra"}, false));
  EXPECT_FALSE(File.GetNode({"datafile", "vapra", "COIL"}, false));
}

TEST_F(XMLFileWalk, WithoutCreateAPartlyExistingPathGivesNothingAndCreatesNothing) {
  const std::string before = File.SaveToText();
  EXPECT_FALSE(File.GetNode({"datafile", "vapra", "coil", "extra", "deeper"}, false));
  EXPECT_FALSE(File.GetNode({"otherroot", "vapra"}, false));
  EXPECT_FALSE(File.GetNode(File.DocumentElement(), {"vapra", "nothing"}, false));
  EXPECT_EQ(File.SaveToText(), before);
}

TEST_F(XMLFileWalk, CreateAppendsMissingNamesAtTheEnd) {
  TXMLNode coil = File.GetNode({"datafile", "vapra", "coil"}, false);
  TXMLNode made = File.GetNode(coil, {"calib", "factors"}, true);
  ASSERT_TRUE(made);
  EXPECT_STREQ(made.name(), "factors");
  EXPECT_EQ(ChildNames(coil), (std::vector<std::string>{"dutyfactor", "fat", "air", "condsteam", "calib"}));
  // Found again, not made twice.
  EXPECT_EQ(File.GetNode(coil, {"calib", "factors"}, true), made);
  EXPECT_EQ(File.GetNodes(coil, "calib").size(), 1u);
}

TEST_F(XMLFileWalk, CreateWithOtherCaseMakesASiblingBecauseChildrenMatchExactly) {
  TXMLNode root = File.DocumentElement();
  TXMLNode upper = File.GetNode(root, {"FileProps"}, true);
  ASSERT_TRUE(upper);
  EXPECT_NE(upper, File.GetNode(root, {"fileprops"}, false));
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"fileprops", "vapra", "FileProps"}));
}

TEST_F(XMLFileWalk, FirstOfRepeatedNamesIsTaken) {
  TXMLNode root = File.DocumentElement();
  TXMLNode second = File.AddNode(root, "fileprops");
  File.WriteString(second, "project", "second", true);
  EXPECT_EQ(File.ReadString(File.GetNode(root, {"fileprops"}, false), "project", ""), "North wing AHU-3");
}

TEST_F(XMLFileWalk, NoneNodeMeansTheDocument) {
  EXPECT_EQ(File.GetNode(TXMLNode(), {"datafile", "vapra"}, false),
            File.GetNode({"datafile", "vapra"}, false));
  EXPECT_TRUE(File.GetNode(TXMLNode(), {"datafile", "vapra"}, false));
}

TEST_F(XMLFileWalk, DocumentNodeAsStartMatchesTheRootExactly) {
  EXPECT_TRUE(File.GetNode(File.Document(), {"datafile", "vapra"}, false));
  EXPECT_FALSE(File.GetNode(File.Document(), {"DataFile", "vapra"}, false));
}

TEST_F(XMLFileWalk, EmptyPathGivesNothing) {
  EXPECT_FALSE(File.GetNode({}, true));
  EXPECT_FALSE(File.GetNode(File.DocumentElement(), {}, true));
}

TEST_F(XMLFileWalk, ASecondRootIsNeverCreated) {
  const std::string before = File.SaveToText();
  EXPECT_FALSE(File.GetNode({"catalogue", "maker"}, true));
  EXPECT_EQ(File.SaveToText(), before);
}

TEST(XMLFileGetNode, CreateBuildsRootAndPathInEmptyDocument) {
  TXMLFile file;
  TXMLNode node = file.GetNode({"datafile", "vapra", "coil"}, true);
  ASSERT_TRUE(node);
  EXPECT_STREQ(file.DocumentElement().name(), "datafile");
  EXPECT_EQ(file.GetNode({"datafile", "vapra", "coil"}, false), node);
}

TEST(XMLFileGetNode, NamesThatWouldBreakTheFileAreNotCreated) {
  TXMLFile file;
  TXMLNode root = file.NewDocument("r", "", "");
  for (const std::string name : {"", "two words", "1abc", "a<b", "a/b", "-x"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(file.GetNode(root, {name}, true));
    EXPECT_FALSE(file.AddNode(root, name));
  }
  EXPECT_FALSE(root.first_child());
  file.LoadFromText(file.SaveToText());
  EXPECT_EQ(file.ReadStatus(), xrsNone);
}

TEST(XMLFileAddNode, AlwaysAppends) {
  TXMLFile file;
  TXMLNode root = file.NewDocument("makers", "", "");
  TXMLNode a = file.AddNode(root, "maker");
  TXMLNode b = file.AddNode(root, "maker");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(file.GetNodes(root, "maker"), (TXmlNodeVec{a, b}));
  EXPECT_FALSE(file.AddNode(TXMLNode(), "maker"));
}

class XMLFileItems : public ::testing::Test {
protected:
  void SetUp() override {
    File.LoadFromText("<makers>"
                      "<maker><name>Acme</name><code>A</code></maker>"
                      "<Maker><name>Borealis</name><code>B</code></Maker>"
                      "<maker><code>C</code></maker>"
                      "<maker><name>acme</name><code>A2</code></maker>"
                      "<other><name>Acme</name></other>"
                      "</makers>");
    Root = File.DocumentElement();
  }
  TXMLFile File;
  TXMLNode Root;
};

TEST_F(XMLFileItems, FindItemComparesTagAndTextWithoutRegardToCase) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ACME", "A"}, {"borealis", "B"}, {"Acme", "A"}};
  for (const auto& [key, code] : cases) {
    SCOPED_TRACE(key);
    TXMLNode item = File.FindItem(Root, "MAKER", "name", key, false);
    ASSERT_TRUE(item);
    EXPECT_EQ(File.ReadString(item, "code", ""), code);
  }
}

TEST_F(XMLFileItems, FindItemWithoutCreateFindsNothingNew) {
  const std::string before = File.SaveToText();
  EXPECT_FALSE(File.FindItem(Root, "maker", "name", "Zephyr", false));
  EXPECT_FALSE(File.FindItem(TXMLNode(), "maker", "name", "Acme", true));
  EXPECT_EQ(File.SaveToText(), before);
}

TEST_F(XMLFileItems, FindItemCreatesTheItemWithItsKey) {
  TXMLNode item = File.FindItem(Root, "maker", "name", "Zephyr", true);
  ASSERT_TRUE(item);
  EXPECT_EQ(item, Root.last_child());
  EXPECT_STREQ(item.name(), "maker");
  EXPECT_EQ(File.ReadString(item, "name", ""), "Zephyr");
  EXPECT_EQ(File.FindItem(Root, "maker", "name", "zephyr", true), item);
}

TEST_F(XMLFileItems, GetNodesCollectsByNameWithoutRegardToCaseInOrder) {
  const TXmlNodeVec makers = File.GetNodes(Root, "maker");
  ASSERT_EQ(makers.size(), 4u);
  EXPECT_STREQ(makers[1].name(), "Maker");
  EXPECT_EQ(File.ReadString(makers[3], "name", ""), "acme");
  EXPECT_TRUE(File.GetNodes(Root, "nothing").empty());
  EXPECT_TRUE(File.GetNodes(TXMLNode(), "maker").empty());
}

TEST_F(XMLFileItems, ReadListTakesKeysOfItemsThatHaveThem) {
  std::vector<std::string> list = {"stale"};
  File.ReadList(Root, "maker", "name", list);
  EXPECT_EQ(File.ReadStatus(), xrsNone);
  EXPECT_EQ(list, (std::vector<std::string>{"Acme", "Borealis", "acme"}));
}

TEST_F(XMLFileItems, ReadListStatuses) {
  std::vector<std::string> list = {"stale"};
  File.ReadList(File.AddNode(Root, "empty"), "maker", "name", list);
  EXPECT_EQ(File.ReadStatus(), xrsNotFound);
  EXPECT_TRUE(list.empty());

  list = {"stale"};
  File.ReadList(TXMLNode(), "maker", "name", list);
  EXPECT_EQ(File.ReadStatus(), xrsWrongType);
  EXPECT_TRUE(list.empty());

  // A key that holds elements instead of text spoils the whole list.
  TXMLNode bad = File.AddNode(Root, "maker");
  File.AddNode(File.AddNode(bad, "name"), "first");
  File.ReadList(Root, "maker", "name", list);
  EXPECT_EQ(File.ReadStatus(), xrsWrongType);
  EXPECT_TRUE(list.empty());
}

} // namespace
} // namespace vapra::test
