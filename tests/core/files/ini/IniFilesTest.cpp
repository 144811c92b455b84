#include "core/files/IniFiles.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "support/TempDir.h"

using namespace vapra;
using vapra::test::ReadFileBytes;
using vapra::test::TTempDir;
using vapra::test::WriteFileBytes;

namespace {

using TStrings = std::vector<std::string>;

// --- Behaviour shared by both INI classes ---------------------------------------------------------

using TIniFactory = std::function<std::unique_ptr<TCustomIniFile>(const std::string& path)>;

struct TIniKind {
  const char* Name;
  TIniFactory Make;
};

void PrintTo(const TIniKind& k, std::ostream* os) {
  *os << k.Name;
}

class IniCommon : public ::testing::TestWithParam<TIniKind> {
protected:
  TTempDir Dir;
  std::string Path = Dir.File("test.ini");
  std::unique_ptr<TCustomIniFile> Open() { return GetParam().Make(Path); }
  // Writes content to the file, then opens it.
  std::unique_ptr<TCustomIniFile> OpenWith(const std::string& content) {
    WriteFileBytes(Path, content);
    return Open();
  }
};

TEST_P(IniCommon, MissingFileReadsDefaults) {
  auto ini = Open();
  EXPECT_EQ(ini->ReadString("S", "x", "dflt"), "dflt");
  EXPECT_EQ(ini->ReadInteger("S", "x", -99), -99);
  EXPECT_TRUE(ini->ReadSections().empty());
  EXPECT_TRUE(ini->ReadSection("S").empty());
  EXPECT_FALSE(ini->SectionExists("S"));
  EXPECT_FALSE(ini->ValueExists("S", "x"));
}

TEST_P(IniCommon, FileLayoutRules) {
  auto ini = OpenWith("\xEF\xBB\xBF"
                      "orphan=before any section\r\n"
                      "; comment\r\n"
                      "\r\n"
                      "  [ First ]  \r\n"
                      "  x = 1 \r\n"
                      "no equals here\n"
                      "; x=commented out\r\n"
                      "y=a=b\r"
                      "empty=\r\n"
                      "[Second]\n"
                      "Z=3\n");
  EXPECT_EQ(ini->ReadSections(), (TStrings{"First", "Second"}));
  EXPECT_EQ(ini->ReadSection("first"), (TStrings{"x", "y", "empty"}));
  EXPECT_EQ(ini->ReadString("First", "x", "?"), "1");
  EXPECT_EQ(ini->ReadString("First", "y", "?"), "a=b");
  EXPECT_EQ(ini->ReadString("First", "empty", "?"), "");
  EXPECT_EQ(ini->ReadString("First", "no equals here", "?"), "?");
  EXPECT_EQ(ini->ReadString("Second", "z", "?"), "3");
  EXPECT_EQ(ini->ReadString("", "orphan", "?"), "?");
  EXPECT_TRUE(ini->ValueExists("FIRST", "EMPTY"));
  EXPECT_FALSE(ini->ValueExists("First", "orphan"));
}

TEST_P(IniCommon, NamesIgnoreCase) {
  auto ini = Open();
  ini->WriteString("Units", "Pressure", "3");
  ini->WriteString("UNITS", "PRESSURE", "4");
  ini->WriteString("Réseau", "Été", "5");
  EXPECT_EQ(ini->ReadString("units", "pressure", ""), "4");
  EXPECT_EQ(ini->ReadSections(), (TStrings{"Units", "Réseau"}));
  // The section keeps its first spelling; a rewritten line takes the name as written.
  EXPECT_EQ(ini->ReadSection("uNiTs"), TStrings{"PRESSURE"});
  EXPECT_EQ(ini->ReadString("RÉSEAU", "éTÉ", ""), "5");
}

TEST_P(IniCommon, WriteEraseDelete) {
  auto ini = Open();
  ini->WriteString("A", "one", "1");
  ini->WriteString("A", "two", "2");
  ini->WriteString("B", "three", "3");
  ini->WriteString("A", "one", "uno");
  EXPECT_EQ(ini->ReadSectionValues("A"), (TStrings{"one=uno", "two=2"}));
  ini->DeleteKey("a", "ONE");
  EXPECT_EQ(ini->ReadSectionValues("A"), TStrings{"two=2"});
  ini->DeleteKey("A", "missing");
  ini->DeleteKey("Missing", "two");
  ini->EraseSection("b");
  EXPECT_EQ(ini->ReadSections(), TStrings{"A"});
  EXPECT_FALSE(ini->SectionExists("B"));
  ini->EraseSection("not there");
  ini->UpdateFile();
  EXPECT_EQ(GetParam().Make(Path)->ReadString("A", "two", ""), "2");
}

TEST_P(IniCommon, SectionExistsNeedsAName) {
  auto ini = OpenWith("[OnlyText]\nplain line\n[Named]\nk=v\n[Empty]\n");
  EXPECT_FALSE(ini->SectionExists("OnlyText"));
  EXPECT_FALSE(ini->SectionExists("Empty"));
  EXPECT_TRUE(ini->SectionExists("named"));
}

TEST_P(IniCommon, RepeatedSectionNameLooksUpTheFirst) {
  auto ini = OpenWith("[S]\na=1\n[T]\n[S]\na=2\nb=3\n");
  EXPECT_EQ(ini->ReadSections(), (TStrings{"S", "T", "S"}));
  EXPECT_EQ(ini->ReadString("S", "a", ""), "1");
  EXPECT_EQ(ini->ReadString("S", "b", "none"), "none");
  ini->EraseSection("S");
  EXPECT_EQ(ini->ReadSections(), TStrings{"T"});
}

TEST_P(IniCommon, DuplicateNameReadsFirstAndWriteReplacesFirst) {
  auto ini = OpenWith("[S]\nk=1\nk=2\n");
  EXPECT_EQ(ini->ReadString("S", "k", ""), "1");
  ini->WriteString("S", "k", "9");
  EXPECT_EQ(ini->ReadString("S", "k", ""), "9");
  ini->DeleteKey("S", "k");
  EXPECT_FALSE(ini->ValueExists("S", "k"));
}

TEST_P(IniCommon, ReadInteger) {
  struct {
    const char* Text;
    int Expected;
  } const cases[] = {
      {"42", 42},         {"-7", -7},           {"0x1F", 31},
      {"0X1f", 31},       {"1F", -99},          {"0x", -99},
      {"", -99},          {"abc", -99},         {"12.5", -99},
      {"0xFFFFFFFF", -1}, {"99999999999", -99}, {"2147483647", 2147483647},
  };
  auto ini = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    ini->WriteString("N", "v", c.Text);
    EXPECT_EQ(ini->ReadInteger("N", "v", -99), c.Expected);
  }
  ini->WriteInteger("N", "w", -12345);
  EXPECT_EQ(ini->ReadString("N", "w", ""), "-12345");
}

TEST_P(IniCommon, ReadBoolIsAnInteger) {
  auto ini = OpenWith("[B]\none=1\nzero=0\ntwo=2\nword=true\n");
  EXPECT_TRUE(ini->ReadBool("B", "one", false));
  EXPECT_FALSE(ini->ReadBool("B", "zero", true));
  EXPECT_TRUE(ini->ReadBool("B", "two", false));
  EXPECT_TRUE(ini->ReadBool("B", "word", true));
  EXPECT_FALSE(ini->ReadBool("B", "word", false));
  EXPECT_TRUE(ini->ReadBool("B", "missing", true));
  ini->WriteBool("B", "w", true);
  EXPECT_EQ(ini->ReadString("B", "w", ""), "1");
  ini->WriteBool("B", "w", false);
  EXPECT_EQ(ini->ReadString("B", "w", ""), "0");
}

TEST_P(IniCommon, ReadFloat) {
  auto ini = OpenWith("[F]\na=1.5\nb=-2.5e-3\nc=1,5\nd=\ne=abc\nf=NAN\ng= 7 \n");
  EXPECT_EQ(ini->ReadFloat("F", "a", 9), 1.5);
  EXPECT_EQ(ini->ReadFloat("F", "b", 9), -2.5e-3);
  EXPECT_EQ(ini->ReadFloat("F", "c", 9), 9);
  EXPECT_EQ(ini->ReadFloat("F", "d", 9), 9);
  EXPECT_EQ(ini->ReadFloat("F", "e", 9), 9);
  EXPECT_EQ(ini->ReadFloat("F", "f", 9), 9);
  EXPECT_EQ(ini->ReadFloat("F", "g", 9), 7);
  EXPECT_EQ(ini->ReadFloat("F", "missing", 9), 9);
}

TEST_P(IniCommon, WriteFloatGeneralFifteenDigits) {
  struct {
    double Value;
    const char* Text;
  } const cases[] = {
      {0.1, "0.1"},
      {100, "100"},
      {-2.5, "-2.5"},
      {0, "0"},
      {-0.0, "0"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {101.325, "101.325"},
      {1e20, "1E20"},
      {123456789012345678.0, "1.23456789012346E17"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {0.00001, "0.00001"},
      {1.5e-7, "1.5E-7"},
      {-1.25e-300, "-1.25E-300"},
      {std::nan(""), "NAN"},
      {HUGE_VAL, "INF"},
  };
  auto ini = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    ini->WriteFloat("F", "v", c.Value);
    EXPECT_EQ(ini->ReadString("F", "v", ""), c.Text);
    if (std::isfinite(c.Value))
      EXPECT_NEAR(ini->ReadFloat("F", "v", 42), c.Value, std::fabs(c.Value) * 1e-14);
    else
      EXPECT_EQ(ini->ReadFloat("F", "v", 42), 42);
  }
}

TEST_P(IniCommon, DatesAndTimes) {
  auto ini = Open();
  TDateTime date, time;
  ASSERT_TRUE(TryEncodeDate(2005, 3, 7, date));
  ASSERT_TRUE(TryEncodeTime(8, 30, 15, 0, time));
  ini->WriteDate("D", "date", date + time);
  ini->WriteTime("D", "time", date + time);
  ini->WriteDateTime("D", "both", date + time);
  EXPECT_EQ(ini->ReadString("D", "date", ""), "2005-03-07");
  EXPECT_EQ(ini->ReadString("D", "time", ""), "08:30:15");
  EXPECT_EQ(ini->ReadString("D", "both", ""), "2005-03-07 08:30:15");
  EXPECT_EQ(ini->ReadDate("D", "date", 0), date);
  EXPECT_NEAR(ini->ReadTime("D", "time", 0), time, 1e-9);
  EXPECT_NEAR(ini->ReadDateTime("D", "both", 0), date + time, 1e-9);
  ini->WriteString("D", "bad", "7 March");
  EXPECT_EQ(ini->ReadDate("D", "bad", 1.5), 1.5);
  EXPECT_EQ(ini->ReadTime("D", "bad", 1.5), 1.5);
  EXPECT_EQ(ini->ReadDateTime("D", "", 1.5), 1.5);
}

TEST_P(IniCommon, BinaryStreamAsHex) {
  auto ini = Open();
  const std::vector<std::uint8_t> bytes{0x00, 0xAB, 0x7F, 0xFF};
  ini->WriteBinaryStream("Bin", "data", bytes);
  EXPECT_EQ(ini->ReadString("Bin", "data", ""), "00AB7FFF");
  EXPECT_EQ(ini->ReadBinaryStream("Bin", "data"), bytes);
  ini->WriteString("Bin", "bad", "0a1GZZ");
  EXPECT_EQ(ini->ReadBinaryStream("Bin", "bad"), std::vector<std::uint8_t>{0x0A});
  ini->WriteString("Bin", "odd", "0a1");
  EXPECT_EQ(ini->ReadBinaryStream("Bin", "odd"), std::vector<std::uint8_t>{0x0A});
  EXPECT_TRUE(ini->ReadBinaryStream("Bin", "missing").empty());
}

TEST_P(IniCommon, CodePage1252FileIsReadAsUtf8) {
  auto ini = OpenWith("[Units]\nlabel=\xB0"
                      "C m\xB3/s\n");
  EXPECT_EQ(ini->ReadString("Units", "label", ""), "°C m³/s");
}

TEST_P(IniCommon, LineBreaksInWrittenTextCannotBreakTheFile) {
  auto ini = Open();
  ini->WriteString("S", "note", "line 1\r\nline 2\n[Injected]\nx=1");
  ini->WriteString("S", "two\nlines", "v");
  ini->UpdateFile();
  TMemIniFile reread(Path);
  EXPECT_EQ(reread.ReadSections(), TStrings{"S"});
  EXPECT_EQ(reread.ReadString("S", "note", ""), "line 1%13%10line 2%13%10[Injected]%13%10x=1");
  EXPECT_EQ(ini->ReadString("S", "note", ""), reread.ReadString("S", "note", ""));
  EXPECT_EQ(DecodeLineBreaks(reread.ReadString("S", "note", "")), "line 1\r\nline 2\r\n[Injected]\r\nx=1");
  EXPECT_EQ(reread.ReadSection("S"), (TStrings{"note", "two%13%10lines"}));
}

INSTANTIATE_TEST_SUITE_P(
    Classes, IniCommon,
    ::testing::Values(
        TIniKind{"TMemIniFile", [](const std::string& p) { return std::make_unique<TMemIniFile>(p); }},
        TIniKind{"TIniFile", [](const std::string& p) { return std::make_unique<TIniFile>(p); }}),
    [](const auto& tp) { return std::string(tp.param.Name); });

// --- TMemIniFile ---------------------------------------------------------------------------------

TEST(MemIniFile, LoadTrimsAndUpdateFileRewrites) {
  TTempDir dir;
  const std::string path = dir.File("a.ini");
  WriteFileBytes(path, "; a comment\n[A]\n   x   =   1   \n");
  TMemIniFile ini(path);
  EXPECT_EQ(ini.ReadSectionValues("A"), TStrings{"x=1"});
  EXPECT_FALSE(ini.Modified());
  ini.WriteString("A", "x", "1");
  EXPECT_TRUE(ini.Modified());
  ini.UpdateFile();
  EXPECT_FALSE(ini.Modified());
  EXPECT_EQ(ReadFileBytes(path), "[A]\r\nx=1\r\n\r\n");
}

TEST(MemIniFile, LinesWithoutEqualsAreKeptButAreNoNames) {
  TMemIniFile ini("");
  ini.SetText("[S]\n  loose text  \nk = v\n");
  EXPECT_EQ(ini.ReadSectionValues("S"), (TStrings{"loose text", "k=v"}));
  EXPECT_EQ(ini.ReadSection("S"), TStrings{"k"});
  EXPECT_EQ(ini.GetText(), "[S]\r\nloose text\r\nk=v\r\n\r\n");
}

TEST(MemIniFile, WritesStayInMemoryUntilUpdateFile) {
  TTempDir dir;
  const std::string path = dir.File("m.ini");
  TMemIniFile ini(path);
  ini.WriteString("S", "k", "v");
  EXPECT_FALSE(std::filesystem::exists(path));
  ini.UpdateFile();
  EXPECT_EQ(TMemIniFile(path).ReadString("S", "k", ""), "v");
  ini.Clear();
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_TRUE(ini.Modified());
}

TEST(MemIniFile, LongValuesAreNotCut) {
  TMemIniFile ini("");
  const std::string big(5000, 'v');
  ini.WriteString("S", "k", big);
  EXPECT_EQ(ini.ReadString("S", "k", ""), big);
}

TEST(MemIniFile, UpdateFileErrorsPropagate) {
  TTempDir dir;
  TMemIniFile ini(dir.File("no-such-folder/x.ini"));
  ini.WriteString("S", "k", "v");
  EXPECT_ANY_THROW(ini.UpdateFile());
  EXPECT_TRUE(ini.Modified());
}

TEST(MemIniFile, PowerIniFileBehavesTheSame) {
  TTempDir dir;
  const std::string path = dir.File("vapra.ini");
  WriteFileBytes(path, "[Data files]\nunits.ini=C:\\Users\\me\\, D:\\Install\\, x\n");
  TPowerIniFile ini(path);
  const auto fields = SplitToArray(ini.ReadString("Data files", "units.ini", ""), ',');
  EXPECT_EQ(fields, (TStrings{"C:\\Users\\me\\", "D:\\Install\\", "x"}));
}

// --- TIniFile ------------------------------------------------------------------------------------

TEST(IniFile, WritesKeepTheRestOfTheFile) {
  TTempDir dir;
  const std::string path = dir.File("u.ini");
  WriteFileBytes(path, "; units of the maker's programs\r\n"
                       "[Pressure]\r\n"
                       "Steam = 3 ; bar\r\n"
                       "Air=0\r\n"
                       "\r\n"
                       "[Length]\r\n"
                       "Fin=1\r\n");
  TIniFile ini(path);
  ini.WriteInteger("pressure", "steam", 4); // replaced where it stands
  ini.WriteInteger("Pressure", "Water", 2); // after the section's last line, before the blank line
  ini.WriteInteger("Area", "Face", 1);      // a new section at the end
  EXPECT_EQ(ReadFileBytes(path), "; units of the maker's programs\r\n"
                                 "[Pressure]\r\n"
                                 "steam=4\r\n"
                                 "Air=0\r\n"
                                 "Water=2\r\n"
                                 "\r\n"
                                 "[Length]\r\n"
                                 "Fin=1\r\n"
                                 "\r\n"
                                 "[Area]\r\n"
                                 "Face=1\r\n");
  ini.EraseSection("LENGTH");
  ini.DeleteKey("Pressure", "Air");
  EXPECT_EQ(ReadFileBytes(path), "; units of the maker's programs\r\n"
                                 "[Pressure]\r\n"
                                 "steam=4\r\n"
                                 "Water=2\r\n"
                                 "\r\n"
                                 "[Area]\r\n"
                                 "Face=1\r\n");
}

TEST(IniFile, KeepsLineFeedEndsAndByteOrderMark) {
  TTempDir dir;
  const std::string path = dir.File("lf.ini");
  WriteFileBytes(path, "\xEF\xBB\xBF[S]\na=1\n");
  TIniFile(path).WriteString("S", "b", "2");
  EXPECT_EQ(ReadFileBytes(path), "\xEF\xBB\xBF[S]\na=1\nb=2\n");
}

TEST(IniFile, EveryCallSeesTheFile) {
  TTempDir dir;
  const std::string path = dir.File("live.ini");
  TIniFile ini(path);
  ini.WriteString("S", "k", "1");
  EXPECT_EQ(TMemIniFile(path).ReadString("S", "k", ""), "1");
  WriteFileBytes(path, "[S]\nk=changed outside\n");
  EXPECT_EQ(ini.ReadString("S", "k", ""), "changed outside");
}

TEST(IniFile, ValueReadIsAtMost2047Bytes) {
  TTempDir dir;
  const std::string path = dir.File("big.ini");
  TIniFile ini(path);
  ini.WriteString("S", "k", std::string(3000, 'v'));
  EXPECT_EQ(ini.ReadString("S", "k", "").size(), TIniFile::MaxValueLength);
  EXPECT_EQ(TMemIniFile(path).ReadString("S", "k", "").size(), 3000u);
  // A cut never splits a UTF-8 character: 2046 'v' then a two-byte letter leaves 2046 bytes.
  ini.WriteString("S", "u", std::string(2046, 'v') + "éé");
  EXPECT_EQ(ini.ReadString("S", "u", ""), std::string(2046, 'v'));
}

TEST(IniFile, ListsAreReadThroughA16KBuffer) {
  TTempDir dir;
  const std::string path = dir.File("many.ini");
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "[Section" + std::to_string(10000 + i) + "]\nk=1\n";
  WriteFileBytes(path, text);
  const TStrings sections = TIniFile(path).ReadSections();
  // 16384 - 2 bytes hold 1260 names of 12 bytes with their terminators and two bytes of the next one.
  ASSERT_EQ(sections.size(), 1261u);
  EXPECT_EQ(sections[1259], "Section11259");
  EXPECT_EQ(sections.back(), "Se");
  EXPECT_EQ(TMemIniFile(path).ReadSections().size(), 2000u);
}

TEST(IniFile, BlankSectionOrNameReadsTheDefault) {
  TTempDir dir;
  const std::string path = dir.File("blank.ini");
  WriteFileBytes(path, "[ ]\nk=1\n=2\n");
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("", "k", "d"), "d");
  EXPECT_EQ(ini.ReadString(" ", "k", "d"), "d");
  EXPECT_TRUE(ini.ReadSection("").empty());
  WriteFileBytes(path, "[S]\n=2\n");
  EXPECT_EQ(ini.ReadString("S", "", "d"), "d");
  EXPECT_FALSE(ini.SectionExists("S"));
  // What could never be read back is not written either.
  ini.WriteString("S", "", "3");
  ini.WriteString("S", "  ", "4");
  ini.WriteString("", "k", "5");
  ini.WriteInteger(" ", "k", 6);
  EXPECT_EQ(ReadFileBytes(path), "[S]\n=2\n");
}

TEST(IniFile, ReadSectionValuesGivesNameEqualsValue) {
  TTempDir dir;
  const std::string path = dir.File("v.ini");
  WriteFileBytes(path, "[S]\n a = 1 \nplain\nb=\n");
  EXPECT_EQ(TIniFile(path).ReadSectionValues("s"), (TStrings{"a=1", "b="}));
}

TEST(IniFile, WriteSectionValuesTrimsAndSkipsLinesWithoutEquals) {
  TTempDir dir;
  const std::string path = dir.File("w.ini");
  TwIniFile ini(path);
  ini.WriteSectionValues("Copied", {"  a  =  1 ", "no equals", "b=2=3", "=", " = x", " c= "});
  EXPECT_EQ(ReadFileBytes(path), "[Copied]\r\na=1\r\nb=2=3\r\nc=\r\n") << "a blank name is never written";
  ini.WriteSectionValues("Nothing", {"x"});
  EXPECT_FALSE(TMemIniFile(path).SectionExists("Nothing"));
  EXPECT_EQ(TMemIniFile(path).ReadSections(), TStrings{"Copied"});
}

// Limits the size of the files this process may write (root included), so that a rewrite fails part way.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &FOld);
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = FOld;
    small.rlim_cur = bytes;
    FActive = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  bool Active() const { return FActive; }

private:
  struct rlimit FOld {};
  void (*FOldHandler)(int) = nullptr;
  bool FActive = false;
};

std::size_t FilesIn(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(IniFile, FailedWriteRaisesAndKeepsTheOldFile) {
  TTempDir dir;
  const std::string path = dir.File("keep.ini");
  const std::string original = "[S]\nk=old\n";
  WriteFileBytes(path, original);
  TIniFile ini(path);
  std::string message;
  {
    TFileSizeLimit limit(1024);
    ASSERT_TRUE(limit.Active());
    try {
      ini.WriteString("S", "k", std::string(4096, 'x'));
    } catch (const EIniFileException& e) {
      message = e.what();
    }
  }
  EXPECT_EQ(message, "Unable to write to " + path);
  EXPECT_EQ(ReadFileBytes(path), original);
  EXPECT_EQ(FilesIn(dir.Path()), 1u); // no temporary file left behind
  EXPECT_EQ(ini.ReadString("S", "k", ""), "old");
}

TEST(IniFile, FailedEraseRaisesFailedDeleteIsIgnored) {
  TTempDir dir;
  const std::string path = dir.File("erase.ini");
  const std::string original = "[Small]\na=1\nb=2\n[Big]\nk=" + std::string(4096, 'x') + "\n";
  WriteFileBytes(path, original);
  TIniFile ini(path);
  {
    TFileSizeLimit limit(1024);
    ASSERT_TRUE(limit.Active());
    EXPECT_THROW(ini.EraseSection("Small"), EIniFileException);
    EXPECT_NO_THROW(ini.DeleteKey("Small", "a"));
  }
  EXPECT_EQ(ReadFileBytes(path), original);
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(IniFile, WriteIntoMissingFolderRaises) {
  TTempDir dir;
  TIniFile ini(dir.File("missing/x.ini"));
  EXPECT_THROW(ini.WriteString("S", "k", "v"), EIniFileException);
  EXPECT_EQ(ini.ReadString("S", "k", "d"), "d");
}

} // namespace

namespace {

// An INI name that is no regular file, or a file above the INI limit: reads give their defaults at
// once (nothing blocks), writes are refused, and the file stays as it is.
TEST(IniFiles, OnlyRegularFilesWithinTheLimitAreReadOrRewritten) {
  TTempDir dir;
  const std::string fifo = dir.File("fifo.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir.File("big.ini");
  WriteFileBytes(big, "[a]\nx=1\n");
  std::filesystem::resize_file(big, kIniFileKind.MaxBytes + 1);
  struct TCase {
    std::string Path;
    std::string Reason;
  };
  const TCase cases[] = {
      {fifo, "not a regular file (a FIFO)"},
      {big, std::to_string(kIniFileKind.MaxBytes + 1) + " bytes, above the 4 MiB limit for an INI file"},
      {dir.Path().string(), "not a regular file (a folder)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    const auto type = std::filesystem::status(c.Path).type();
    TIniFile profile(c.Path);
    EXPECT_EQ(profile.ReadString("a", "x", "default"), "default");
    EXPECT_TRUE(profile.ReadSections().empty());
    EXPECT_THROW(profile.WriteString("a", "x", "2"), EIniFileException);
    EXPECT_THROW(profile.EraseSection("a"), EIniFileException);
    try {
      TMemIniFile mem(c.Path);
      ADD_FAILURE() << "read";
    } catch (const EIniFileException& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot read file \"" + c.Path + "\": " + c.Reason);
    }
    EXPECT_EQ(std::filesystem::status(c.Path).type(), type);
  }
  EXPECT_EQ(std::filesystem::file_size(big), kIniFileKind.MaxBytes + 1);
}

} // namespace
