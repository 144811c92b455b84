// Loading, checking, creating and saving whole documents.
#include "XmlTestSupport.h"
#include "core/files/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vapra::test {
namespace {

// Latin-1 text as UTF-16LE bytes with a byte-order mark.
std::string Utf16LeWithMark(std::string_view latin1) {
  std::string bytes = "\xFF\xFE";
  for (char c : latin1) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

TEST(XMLFileStatusText, TablesNameEveryCode) {
  const std::vector<std::pair<TXMLReadStatus, std::string_view>> reads = {
      {xrsNone, "none"},
      {xrsInvalidFormat, "invalid file format"},
      {xrsNotFound, "not found"},
      {xrsWrongType, "wrong type"},
      {xrsNoParent, "parent node not found"},
      {xrsValueMissing, "value missing"},
      {xrsAttrMissing, "attribute missing"}};
  for (const auto& [code, text] : reads) EXPECT_EQ(TXMLFile::ReadStatusTexts.at(code), text);
  EXPECT_EQ(TXMLFile::WriteStatusTexts.at(xwsNone), "none");
  EXPECT_EQ(TXMLFile::WriteStatusTexts.at(xwsNotElement), "not an element node");
  EXPECT_EQ(TXMLFile::WriteStatusTexts.at(xwsNoParent), "parent node not found");

  TXMLFile file;
  file.ReadString(TXMLNode(), "x", "");
  EXPECT_EQ(file.ReadStatusText(), "parent node not found");
  file.WriteString(TXMLNode(), "x", "", true);
  EXPECT_EQ(file.WriteStatusText(), "parent node not found");
}

TEST(XMLFileConstruct, DefaultIsEmpty) {
  TXMLFile file;
  EXPECT_TRUE(file.FileName().empty());
  EXPECT_FALSE(file.DocumentElement());
  EXPECT_EQ(file.ReadStatus(), xrsNone);
  EXPECT_EQ(file.WriteStatus(), xwsNone);
}

TEST(XMLFileConstruct, MissingFileIsNoError) {
  TTempDir dir;
  TXMLNode root = TXMLFile().NewDocument("stale", "", ""); // a handle the constructor must reset
  TXMLFile file(dir.File("absent.sqx"), root, false);
  EXPECT_EQ(file.ReadStatus(), xrsNone);
  EXPECT_FALSE(root);
  EXPECT_FALSE(file.DocumentElement());
  EXPECT_EQ(file.FileName(), dir.File("absent.sqx"));
}

TEST(XMLFileConstruct, LoadsExistingFileAndHandsOutRoot) {
  TTempDir dir;
  WriteFileBytes(dir.File("calc.sqx"), std::string(kCalcDocument));
  TXMLNode root;
  TXMLFile file(dir.File("calc.sqx"), root, false);
  ASSERT_EQ(file.ReadStatus(), xrsNone);
  ASSERT_TRUE(root);
  EXPECT_STREQ(root.name(), "datafile");
  EXPECT_EQ(file.ReadString(file.GetNode(root, {"fileprops"}, false), "number", ""), "2291");
}

TEST(XMLFileConstruct, ClearAfterLoadLeavesEmptyDocumentAndNoRoot) {
  TTempDir dir;
  WriteFileBytes(dir.File("calc.sqx"), std::string(kCalcDocument));
  TXMLNode root;
  TXMLFile file(dir.File("calc.sqx"), root, true);
  EXPECT_EQ(file.ReadStatus(), xrsNone);
  EXPECT_FALSE(root);
  EXPECT_FALSE(file.DocumentElement());
}

TEST(XMLFileConstruct, UnloadableFilesGiveInvalidFormatAndAnEmptyUsableDocument) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"binary stream", std::string("Vapra 1.1.0.0 DataFile\x06\x03"
                                    "abc",
                                    28)},
      {"empty file", ""},
      {"blanks only", " \r\n\t"},
      {"binary stream holding markup", std::string("Vapra 1.1.0.0 DataFile\x14\x05\0\0\0<abc/>", 33)},
      {"unclosed element", "<datafile><coil></datafile>"},
      {"two root elements", "<a/><b/>"},
      {"text beside the root", "<a/>trailing text"},
      {"text only", "just text"},
      {"comment only", "<!-- nothing -->"},
      {"bad attribute", "<a b=c/>"},
      {"truncated", std::string(kCalcDocument.substr(0, 200))},
  };
  TTempDir dir;
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    WriteFileBytes(dir.File("bad.sqx"), bytes);
    TXMLNode root;
    TXMLFile file(dir.File("bad.sqx"), root, false);
    EXPECT_EQ(file.ReadStatus(), xrsInvalidFormat);
    EXPECT_FALSE(root);
    EXPECT_FALSE(file.DocumentElement());
    // Still usable: a new document can be built in it.
    TXMLNode fresh = file.NewDocument("datafile", "Vapra", "1.0.0.0");
    EXPECT_TRUE(file.WriteString(fresh, "k", "v", true));
  }
}

TEST(XMLFileConstruct, FolderInsteadOfFileIsInvalidFormat) {
  TTempDir dir;
  TXMLFile file(dir.Path());
  EXPECT_EQ(file.ReadStatus(), xrsInvalidFormat);
  EXPECT_FALSE(file.DocumentElement());
}

TEST(XMLFileLoad, AcceptsDeclarationsEncodingsAndNone) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"no declaration", "<r><v>1.5 \xC2\xB0"
                         "C</v></r>"},
      {"UTF-8 declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><v>1.5 \xC2\xB0"
                            "C</v></r>"},
      {"declaration without encoding", "<?xml version=\"1.0\"?><r><v>1.5 \xC2\xB0"
                                       "C</v></r>"},
      {"byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?><r><v>1.5 \xC2\xB0"
                          "C</v></r>"},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r><v>1.5 \xB0"
                       "C</v></r>"},
      {"ISO-8859-1", "<?xml version='1.0' encoding='ISO-8859-1'?><r><v>1.5 \xB0"
                     "C</v></r>"},
      {"undeclared 8-bit text", "<r><v>1.5 \xB0"
                                "C</v></r>"},
      {"UTF-16LE with mark", Utf16LeWithMark("<r><v>1.5 \xB0"
                                             "C</v></r>")},
      {"comment and doctype around the root",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE r>\n<!-- saved -->\n<r><v>1.5 \xC2\xB0"
       "C</v></r>\n<!-- end -->\n"},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    TXMLFile file;
    file.LoadFromText(bytes);
    ASSERT_EQ(file.ReadStatus(), xrsNone);
    EXPECT_EQ(file.ReadString(file.GetNode({"r"}, false), "v", "?"), "1.5 \xC2\xB0"
                                                                     "C");
  }
}

TEST(XMLFileLoad, NeverReadsExternalEntities) {
  TTempDir dir;
  WriteFileBytes(dir.File("secret.txt"), "SECRET");
  const std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" +
                          dir.File("secret.txt") + "\">]>\n<r><v>&x;</v></r>";
  TXMLFile file;
  file.LoadFromText(doc);
  const std::string v = file.ReadString(file.GetNode({"r"}, false), "v", "");
  EXPECT_EQ(v.find("SECRET"), std::string::npos);
}

TEST(XMLFileCheckDocument, ComparesRootProgramAndVersion) {
  struct TCase {
    std::string Root, Program, Version;
    bool Expected;
  };
  const std::vector<TCase> cases = {
      {"datafile", "Vapra", "", true},
      {"DataFile", "VAPRA", "", true},
      {"datafile", "", "", true},
      {"datafile", "Moistra", "", false},
      {"steamfile", "Vapra", "", false},
      {"datafile", "Vapra", "1.0.0.0", true},
      {"datafile", "Vapra", "2.0.0.0", false},
      {"datafile", "", "1.0.0.0", true},
  };
  TXMLFile file;
  file.LoadFromText(kCalcDocument);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Root + "/" + c.Program + "/" + c.Version);
    EXPECT_EQ(file.CheckDocument(c.Root, c.Program, c.Version), c.Expected);
    EXPECT_EQ(file.ReadStatus(), xrsNone);
  }
}

TEST(XMLFileCheckDocument, NoRootIsInvalidFormat) {
  TXMLFile file;
  file.ReadString(TXMLNode(), "x", ""); // leaves status 4 behind
  EXPECT_FALSE(file.CheckDocument("datafile", "", ""));
  EXPECT_EQ(file.ReadStatus(), xrsInvalidFormat);
}

TEST(XMLFileCheckDocument, RootWithoutProgramAttributeIsRefusedWhenProgramAsked) {
  TXMLFile file;
  file.LoadFromText("<datafile><fileprops/></datafile>");
  EXPECT_FALSE(file.CheckDocument("datafile", "Vapra", ""));
  EXPECT_TRUE(file.CheckDocument("datafile", "", ""));
}

TEST(XMLFileNewDocument, ReplacesContentWithRootAndAttributesInOrder) {
  TXMLFile file;
  file.LoadFromText(kCalcDocument);
  TXMLNode root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  ASSERT_TRUE(root);
  EXPECT_EQ(root, file.DocumentElement());
  EXPECT_FALSE(root.first_child());
  std::vector<std::pair<std::string, std::string>> attrs;
  for (pugi::xml_attribute a : root.attributes()) attrs.emplace_back(a.name(), a.value());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"program", "Vapra"}, {"generator", "Vantrel Software"}, {"version", "1.0.0.0"}};
  EXPECT_EQ(attrs, expected);
  EXPECT_TRUE(file.CheckDocument("datafile", "Vapra", "1.0.0.0"));
}

TEST(XMLFileClear, DiscardsTheTree) {
  TXMLFile file;
  file.LoadFromText(kCalcDocument);
  file.Clear();
  EXPECT_FALSE(file.DocumentElement());
  EXPECT_FALSE(file.Document().first_child());
}

// The saved form of a small calculation, byte for byte.
TEST(XMLFileSave, WritesDeclarationIndentedOneElementPerLine) {
  TTempDir dir;
  TXMLNode root;
  TXMLFile file(dir.File("out.sqx"), root, true);
  root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  TXMLNode props = file.GetNode(root, {"fileprops"}, true);
  file.WriteString(props, "project", "Fish & Chips <ltd>", true);
  file.WriteString(props, "description", "", true);
  TXMLNode coil = file.GetNode(root, {"vapra", "coil"}, true);
  file.WriteAttr(file.WriteFloat(coil, "pressure", 2.0, "%0.4f", true), "units", "bar");
  file.WriteInteger(coil, "rows", 2, true);
  file.WriteBool(coil, "wet", false, true);
  file.Save();
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<datafile program=\"Vapra\" generator=\"Vantrel Software\" version=\"1.0.0.0\">\n"
      "  <fileprops>\n"
      "    <project>Fish &amp; Chips &lt;ltd&gt;</project>\n"
      "    <description />\n"
      "  </fileprops>\n"
      "  <vapra>\n"
      "    <coil>\n"
      "      <pressure units=\"bar\">2.0000</pressure>\n"
      "      <rows>2</rows>\n"
      "      <wet>false</wet>\n"
      "    </coil>\n"
      "  </vapra>\n"
      "</datafile>\n";
  EXPECT_EQ(ReadFileBytes(dir.File("out.sqx")), expected);
  EXPECT_EQ(file.SaveToText(), expected);
}

TEST(XMLFileSave, SavedDocumentReadsBack) {
  TTempDir dir;
  {
    TXMLFile file(dir.File("calc.sqx"));
    file.LoadFromText(kCalcDocument);
    file.Save();
  }
  TXMLNode root;
  TXMLFile again(dir.File("calc.sqx"), root, false);
  ASSERT_EQ(again.ReadStatus(), xrsNone);
  EXPECT_EQ(again.SaveToText(), std::string(kCalcDocument));
}

TEST(XMLFileSave, TextAsTheNextLoadReadsItSoTheSavedDocumentSavesAgainAsItself) {
  // Found by the fuzzer: character references put into values what a save writes as it stands and the
  // next load reads otherwise ("&#0;" an empty text, "&#9;" a blank text the load drops, "&#13;" a line
  // break read as "\n", a tab in an attribute read as a blank); each also turned off the indentation of
  // the element after it, so the saved text did not save again as itself.
  for (const char* text : {"<r><e> - </e>&#x0;\"/</r>", "<r><a>1</a>&#0;<b/></r>", "<r><a>&#0;</a><b/></r>",
                           "<r><c>/>&#9;</c><d>T</d></r>", "<r><m>&#9;<code>C</code></m></r>",
                           "<r><e>&#32;</e><f/></r>", "<r><![CDATA[]]><f/></r>", "<r>&#xD;x<vapra/></r>",
                           "<r><e>-</e>&#13;&#10;1<b/></r>", "<r a=\"1&#9;2&#13;\"><b/></r>"}) {
    SCOPED_TRACE(text);
    TXMLFile file;
    file.LoadFromText(text);
    ASSERT_EQ(file.ReadStatus(), xrsNone);
    file.WriteString(file.GetNode(file.DocumentElement(), {"vapra"}, true), "note", "x", true);
    const std::string saved = file.SaveToText();
    TXMLFile again;
    again.LoadFromText(saved);
    ASSERT_EQ(again.ReadStatus(), xrsNone);
    EXPECT_EQ(again.SaveToText(), saved);
  }
}

TEST(XMLFileSave, NoFileNameShowsMessageAndWritesNothing) {
  TRecordingSink sink;
  TScopedMessageSink guard(sink);
  TTempDir dir;
  TXMLFile file;
  file.NewDocument("datafile", "Vapra", "1.0.0.0");
  file.Save();
  EXPECT_EQ(sink.Messages, std::vector<std::string>{"File name not known"});
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(XMLFileSave, ReplacesAFileThatIsNotXml) {
  TTempDir dir;
  WriteFileBytes(dir.File("old.sqx"), "Vapra 1.1.0.0 DataFile binary junk");
  TXMLNode root;
  TXMLFile file(dir.File("old.sqx"), root, true);
  EXPECT_EQ(file.ReadStatus(), xrsInvalidFormat);
  root = file.NewDocument("datafile", "Vapra", "1.0.0.0");
  file.WriteInteger(root, "n", 7, true);
  file.Save();
  TXMLFile again(dir.File("old.sqx"));
  EXPECT_EQ(again.ReadStatus(), xrsNone);
  EXPECT_EQ(again.ReadInteger(again.DocumentElement(), "n", 0), 7);
}

TEST(XMLFileSave, FailedSaveRaisesNamingFileAndReason) {
  TTempDir dir;
  WriteFileBytes(dir.File("plain"), "a regular file");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {dir.File("plain") + "/calc.sqx", "Not a directory"},
      {dir.File("missing-folder") + "/calc.sqx", "No such file or directory"},
  };
  for (const auto& [target, reason] : cases) {
    SCOPED_TRACE(target);
    TXMLFile file(target);
    file.NewDocument("datafile", "Vapra", "1.0.0.0");
    try {
      file.Save();
      ADD_FAILURE() << "Save did not raise";
    } catch (const EFileWriteError& e) {
      EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ReadFileBytes(dir.File("plain")), "a regular file");
}

TEST(XMLFileLoad, ARefusedTextSaysWhyWithTheLine) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::string Error;
  };
  const TCase cases[] = {
      {"empty", "", "empty file"},
      {"mismatched tags", "<?xml version=\"1.0\"?>\n<datafile>\n  <vapra>\n  </datafile>\n",
       "not a well-formed XML file: Start-end tags mismatch at line 4"},
      {"cut off", "<datafile>\n<vapra>", "not a well-formed XML file: Start-end tags mismatch at line 2"},
      {"two roots", "<a/>\n\n<b/>\n", "not a well-formed XML file: a second root element at line 3"},
      {"text outside", "<a/>\ntail", "not a well-formed XML file: text outside the root element at line 2"},
      {"no root", "<!-- only a comment -->\n", "not a well-formed XML file: no root element at line 2"},
      {"well formed", "<datafile/>", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TXMLFile file;
    file.LoadFromText(c.Text);
    EXPECT_EQ(file.LoadError(), c.Error);
    EXPECT_EQ(file.ReadStatus(), c.Error.empty() ? xrsNone : xrsInvalidFormat);
  }
}

TEST(XMLFileLoad, FilesThatCannotBeReadSayWhy) {
  TTempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo.xml").c_str(), 0600), 0);
  WriteFileBytes(dir.File("big.xml"), "<a/>");
  std::filesystem::resize_file(dir.File("big.xml"), 100);
  struct TCase {
    std::string Path;
    std::string Error;
  };
  const TCase cases[] = {
      {dir.File("fifo.xml"),
       "Cannot read file \"" + dir.File("fifo.xml") + "\": not a regular file (a FIFO)"},
      {dir.File("big.xml"), "Cannot read file \"" + dir.File("big.xml") +
                                "\": 100 bytes, above the 64 bytes limit for a test document"},
      {"/dev/null", "empty file"},
      {dir.File("missing.xml"), ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    TXMLFile file(c.Path, TFileKind{64, "a test document"});
    EXPECT_EQ(file.LoadError(), c.Error);
    EXPECT_EQ(file.ReadStatus(), c.Error.empty() ? xrsNone : xrsInvalidFormat);
  }
}

TEST(XMLFileValueLimits, TextsAboveTheLengthLimitReadAsMalformed) {
  const std::string limit(kMaxXmlValueLength, 'v');
  TXMLFile file;
  file.LoadFromText("<r a=\"" + limit + "\" b=\"" + limit + "w\"><x>" + limit + "</x><y>" + limit +
                    "w</y></r>");
  const TXMLNode root = file.DocumentElement();
  EXPECT_EQ(file.ReadString(root, "x", "d"), limit);
  EXPECT_EQ(file.ReadString(root, "y", "d"), "d");
  EXPECT_EQ(file.ReadStatus(), xrsWrongType);
  EXPECT_EQ(file.ReadAttr(root, "a", "d"), limit);
  EXPECT_EQ(file.ReadAttr(root, "b", "d"), "d");
  EXPECT_EQ(file.ReadStatus(), xrsWrongType);
}

} // namespace
} // namespace vapra::test
