// The chart process file reader: the file as the coil form writes it, and every kind of broken file
// giving an error that names the file and the line.
#include "core/psychro/ProcessFile.h"
#include "core/files/FileProperties.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace vapra;

namespace {

// A process file written line by line as the coil form writes it, with CR LF line ends.
std::string WrittenFile(const TFileProperties& props) {
  std::ostringstream out;
  out << "'Moistra 1.0 data file'\r\n";
  props.WriteHeaderBlock(out);
  out << "101.325\r\n"
      << "5.00, 35.00, 0.00100, 0.02000\r\n"
      << "'Node1', 'On', 0.000, -1.000, ''\r\n"
      << "'Node2', 'Off', 30.512, 12.345, ''\r\n"
      << "'Process1', 'Coil', 'Node1', 'Node2', 2.4123, ''\r\n";
  return out.str();
}

TFileProperties SampleProps() {
  TFileProperties p;
  p.ProjectName = "Office block, west wing";
  p.ProjectNumber = "P-17";
  p.Description = "First line\r\nIt's the second, with 'quotes'";
  p.Author = "Ann Engineer";
  p.Company = "O'Neill & Sons";
  p.ProjectDate = 46381; // 25 Dec 2026
  return p;
}

const std::string Good = WrittenFile(SampleProps());

} // namespace

TEST(ProcessFile, ReadsWhatTheCoilFormWrites) {
  const TProcessFile f = ParseProcessFile(Good, "x.psy");
  EXPECT_EQ(f.Header.ProjectName, "Office block, west wing");
  EXPECT_EQ(f.Header.ProjectNumber, "P-17");
  ASSERT_EQ(f.Header.Description.size(), 2u);
  EXPECT_EQ(f.Header.Description[1], "It's the second, with 'quotes'");
  EXPECT_EQ(f.Header.Company, "O'Neill & Sons");
  EXPECT_EQ(f.Header.Date, "25 12 2026");
  EXPECT_DOUBLE_EQ(f.Pressure, 101.325);
  EXPECT_DOUBLE_EQ(f.Ranges.DBMin, 5);
  EXPECT_DOUBLE_EQ(f.Ranges.DBMax, 35);
  EXPECT_DOUBLE_EQ(f.Ranges.WMin, 0.001);
  EXPECT_DOUBLE_EQ(f.Ranges.WMax, 0.02);
  ASSERT_EQ(f.Nodes.size(), 2u);
  EXPECT_EQ(f.Nodes[0].Name, "Node1");
  EXPECT_EQ(f.Nodes[0].Caption, "On");
  EXPECT_DOUBLE_EQ(f.Nodes[0].WB, -1.0);
  EXPECT_DOUBLE_EQ(f.Nodes[1].DB, 30.512);
  ASSERT_EQ(f.Processes.size(), 1u);
  EXPECT_EQ(f.Processes[0].Caption, "Coil");
  EXPECT_EQ(f.Processes[0].FromIndex, 0u);
  EXPECT_EQ(f.Processes[0].ToIndex, 1u);
  EXPECT_DOUBLE_EQ(f.Processes[0].MassFlow, 2.4123);
}

TEST(ProcessFile, LineFeedOnlyAndQuotesInNamesRead) {
  std::string lf = Good;
  for (std::size_t i; (i = lf.find("\r\n")) != std::string::npos;) lf.erase(i, 1);
  lf += "'It's, odd', 'A, b', 20, 15, 'note'\n";
  const TProcessFile f = ParseProcessFile(lf, "lf.psy");
  ASSERT_EQ(f.Nodes.size(), 3u);
  EXPECT_EQ(f.Nodes[2].Name, "It's, odd");
  EXPECT_EQ(f.Nodes[2].Caption, "A, b");
  EXPECT_EQ(f.Nodes[2].Remark, "note");
}

struct TBadFile {
  const char* Name;
  std::string Text;
  const char* Expected; // part of the message, with the line number
};

void PrintTo(const TBadFile& c, std::ostream* os) {
  *os << c.Name;
}

class ProcessFileErrors : public testing::TestWithParam<TBadFile> {};

TEST_P(ProcessFileErrors, NameTheFileAndTheLine) {
  try {
    ParseProcessFile(GetParam().Text, "bad.psy");
    FAIL() << "accepted";
  } catch (const EProcessFileError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().Expected), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("bad.psy", 0), 0u) << e.what();
  }
}

namespace {
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  return s.replace(s.find(from), from.size(), to);
}
std::string Cut(const std::string& s, const std::string& at) {
  return s.substr(0, s.find(at));
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Broken, ProcessFileErrors,
    testing::Values(
        TBadFile{"Empty", "", "empty file"},
        TBadFile{"WrongSignature", Replace(Good, "Moistra 1.0", "Moistra 2.0"),
                 "line 1: not a chart process file"},
        TBadFile{"UnquotedName", Replace(Good, "'Office block, west wing'", "Office"),
                 "line 2: expected the project name"},
        TBadFile{"BadLineCount", Replace(Good, "\r\n2\r\n", "\r\nzwei\r\n"),
                 "line 4: expected the number of description"},
        TBadFile{"HugeLineCount", Replace(Good, "\r\n2\r\n", "\r\n99999999\r\n"),
                 "line 4: expected the number"},
        TBadFile{"EndsInHeader", Cut(Good, "'Ann"), "line 6: the file ends before author"},
        TBadFile{"BadPressure", Replace(Good, "101.325", "abc"), "line 10: 'abc' is not a number"},
        TBadFile{"PressureOutOfRange", Replace(Good, "101.325", "10"),
                 "line 10: the pressure (kPa) 10 lies outside"},
        TBadFile{"ThreeRanges", Replace(Good, "5.00, 35.00, 0.00100, 0.02000", "5, 35, 0.001"),
                 "line 11: expected the chart ranges"},
        TBadFile{"RangeUpsideDown", Replace(Good, "5.00, 35.00", "35.00, 5.00"),
                 "line 11: each range must run"},
        // A range this narrow once made the chart lines step by a millionth of a degree.
        TBadFile{"TinyDryBulbRange", Replace(Good, "5.00, 35.00", "5.00, 5.000001"),
                 "line 11: the chart ranges are too narrow"},
        TBadFile{"TinyHumidityRange", Replace(Good, "0.00100, 0.02000", "0.00100, 0.00105"),
                 "line 11: the chart ranges are too narrow"},
        TBadFile{"WetBulbAboveDryBulb", Replace(Good, "30.512, 12.345", "12.345, 30.512"),
                 "line 13: node 'Node2': the wet bulb 30.512 °C lies above the dry bulb 12.345 °C"},
        TBadFile{"WetBulbAboveBoiling", Replace(Good, "30.512, 12.345", "140.000, 120.000"),
                 "line 13: node 'Node2': dry bulb 140.000 °C and wet bulb 120.000 °C are no possible air"},
        TBadFile{"NanDryBulb", Replace(Good, "30.512", "nan"), "line 13: 'nan' is not a number"},
        TBadFile{"FourFields", Replace(Good, ", 12.345, ''", ", 12.345"), "line 13: expected a node"},
        TBadFile{"UnknownNode", Replace(Good, "'Node1', 'Node2'", "'Node1', 'Node9'"),
                 "line 14: the process names a node 'Node9'"},
        TBadFile{"OpenQuote", Replace(Good, "'Off', 30.512", "'Off, 30.512"), "line 13: "},
        TBadFile{"Garbage", Good + "\x01\x02\x03\r\n", "line 15: expected a node"}),
    [](const testing::TestParamInfo<TBadFile>& p) { return std::string(p.param.Name); });

TEST(ProcessFile, ReadsOnlyBoundedRegularFiles) {
  test::TTempDir dir;
  test::WriteFileBytes(dir.File("ok.psy"), Good);
  EXPECT_EQ(ReadProcessFile(dir.File("ok.psy")).Nodes.size(), 2u);
  test::WriteFileBytes(dir.File("big.psy"), Good + std::string(MaxProcessFileBytes, '\n'));
  const std::string fifo = dir.File("pipe.psy");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string Path;
    const char* Expected;
  } cases[] = {{dir.File("big.psy"), "limit"},
               {fifo, "not a regular file"}, // must not block waiting for a writer
               {dir.Path().string(), "not a regular file"},
               {dir.File("missing.psy"), "no such file"}};
  for (const auto& c : cases) {
    try {
      ReadProcessFile(c.Path);
      ADD_FAILURE() << c.Path << " accepted";
    } catch (const EProcessFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.Path), std::string::npos) << e.what();
    }
  }
}
