#include "CliCommand.h"
#include "core/catalogue/CoilMakers.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace vapra::cli;

namespace {

struct TRun {
  int Code;
  std::string Out, Err;
};

TRun Rate(TCliArgs args) {
  args.insert(args.begin(), "rate");
  std::ostringstream out, err;
  int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

// The number after "name": in the JSON text (first occurrence).
double JsonValue(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\": ");
  EXPECT_NE(at, std::string::npos) << name;
  return at == std::string::npos ? 0 : std::strtod(json.c_str() + at + name.size() + 4, nullptr);
}

class RateTest : public ::testing::Test {
protected:
  // A copy of the installed catalogue: looking up a model the catalogue lacks adds it to the file.
  void SetUp() override {
    std::filesystem::create_directory(Dir.Path() / "data");
    std::filesystem::copy_file(vapra::test::SourceDir() / "data" / "CoilMakers.xml",
                               Dir.Path() / "data" / "CoilMakers.xml");
    setenv("VAPRA_DATA_DIR", (Dir.Path() / "data").c_str(), 1);
  }
  vapra::test::TTempDir Dir;
};

} // namespace

TEST_F(RateTest, DefaultCoilSolvesWithBalancedEnergy) {
  TRun r = Rate({"--json"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  const double qt = JsonValue(r.Out, "Qt");
  EXPECT_GT(qt, 1.0);
  EXPECT_EQ(JsonValue(r.Out, "SolveStatus"), 0);
  EXPECT_EQ(JsonValue(r.Out, "FaceVelocity"), 2.5);
  EXPECT_EQ(JsonValue(r.Out, "Pressure"), 101.2);
  // The steam's latent heat carries the whole duty.
  EXPECT_NEAR(JsonValue(r.Out, "SteamMassFlow") * JsonValue(r.Out, "hfg"), qt, 1e-6 * qt);
  EXPECT_NE(r.Out.find("\"ModelText\": \"544 x 720  1r  6f  14c\""), std::string::npos);
}

TEST_F(RateTest, OptionsChangeTheRating) {
  const double base = JsonValue(Rate({"--json"}).Out, "Qt");
  struct Case {
    TCliArgs Args;
    bool More; // more duty than the default coil
  };
  const Case cases[] = {
      {{"--model", "544 720 2r 10f 14c"}, true},
      {{"--steam-temp", "120"}, false},
      {{"--steam-pressure", "10"}, true},
      {{"--air", "10/5"}, true},
      {{"--velocity", "1.5"}, false},
      {{"--volume", "2"}, true},
      {{"--factors", "0.5,1,1,1,1"}, false},
  };
  for (const Case& c : cases) {
    TCliArgs args = c.Args;
    args.push_back("--json");
    TRun r = Rate(args);
    ASSERT_EQ(r.Code, 0) << c.Args[0] << ": " << r.Err;
    EXPECT_EQ(JsonValue(r.Out, "Qt") > base, c.More) << c.Args[0];
  }
}

TEST_F(RateTest, SizeSaveAndReopenRoundTrips) {
  const std::string file = Dir.File("x.sqx");
  TRun sized = Rate({"--size", "50", "--save", file, "--json"});
  ASSERT_EQ(sized.Code, 0) << sized.Err;
  EXPECT_NEAR(JsonValue(sized.Out, "Qt"), 50.0, 0.5);
  TRun reopened = Rate({file, "--json"});
  ASSERT_EQ(reopened.Code, 0) << reopened.Err;
  for (const char* key : {"fHeight", "fLength", "Rows", "fpi", "Circ", "MassFlow"})
    EXPECT_NEAR(JsonValue(reopened.Out, key), JsonValue(sized.Out, key), 1e-3 * JsonValue(sized.Out, key))
        << key;
  EXPECT_NEAR(JsonValue(reopened.Out, "Qt"), JsonValue(sized.Out, "Qt"), 0.01 * JsonValue(sized.Out, "Qt"));
}

TEST_F(RateTest, FailedSizingSaysWhyAndExitsWithThree) {
  TRun r = Rate({"--size", "0.005", "--json"});
  EXPECT_EQ(r.Code, 3);
  EXPECT_EQ(r.Err, "vapra-cli rate: --size 0.005 kW: a design duty below 0.01 kW cannot be sized\n");
  EXPECT_GT(JsonValue(r.Out, "Qt"), 1.0) << "the coil is still rated as it stands";
}

TEST_F(RateTest, BadArgumentsExitWithTwoAndOneLine) {
  const std::string notXml = Dir.File("junk.sqx");
  vapra::test::WriteFileBytes(notXml, "junk");
  const TCliArgs cases[] = {
      {"--velocity"},
      {"--velocity", "fast"},
      {"--velocity", "-1"},
      {"--volume", "1", "--velocity", "2"},
      {"--steam-temp", "150", "--steam-pressure", "5"},
      {"--barometer", "20"},
      {"--air", "hot"},
      {"--maker", "Nobody"},
      {"--model", "not a coil"},
      {"--factors", "1,1,1"},
      {"--json", "--copy"},
      {"--bogus"},
      {Dir.File("absent.sqx")},
      {notXml},
      {"a.sqx", "b.sqx"},
  };
  for (const TCliArgs& args : cases) {
    TRun r = Rate(args);
    EXPECT_EQ(r.Code, 2) << args[0];
    EXPECT_TRUE(r.Out.empty()) << args[0];
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << args[0] << ": " << r.Err;
  }
}

// Saves that must not happen: the command says so in one line, exits 2 and leaves the target alone.
TEST_F(RateTest, SaveRefusesWhatIsNoRegularFileAndAnEmptyName) {
  const auto fifo = Dir.Path() / "fifo.sqx";
  const auto folder = Dir.Path() / "folder.sqx";
  const auto device = Dir.Path() / "device.sqx";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  struct TCase {
    std::string Target;
    std::string Reason;
    std::filesystem::file_type Type;
  };
  std::vector<TCase> cases = {
      {"", "File name not known", std::filesystem::file_type::not_found},
      {fifo.string(), "not a regular file (a FIFO)", std::filesystem::file_type::fifo},
      {folder.string(), "not a regular file (a folder)", std::filesystem::file_type::directory},
  };
  if (::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 5)) == 0)
    cases.push_back(
        {device.string(), "not a regular file (a character device)", std::filesystem::file_type::character});
  else
    std::cout << "[ NOTE     ] device-node case skipped: mknod is not permitted here\n";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Target);
    TRun r = Rate({"--save", c.Target, "--json"});
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Err, "vapra-cli rate: Cannot write file \"" + c.Target + "\": " + c.Reason + "\n");
    if (!c.Target.empty()) {
      EXPECT_EQ(std::filesystem::symlink_status(c.Target).type(), c.Type);
    }
  }
  // The longest ordinary names save (a 238-byte name once failed on its temporary name).
  const std::string longName = Dir.File(std::string(234, 'n') + ".sqx");
  TRun saved = Rate({"--save", longName, "--json"});
  EXPECT_EQ(saved.Code, 0) << saved.Err;
  EXPECT_EQ(Rate({longName, "--json"}).Code, 0);
}

// Files that must not be read, or whose values the options would refuse: one line, exit 2, at once.
TEST_F(RateTest, OpenRefusesSpecialFilesAndOutOfRangeValues) {
  const auto fifo = Dir.Path() / "fifo.sqx";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string saved = Dir.File("saved.sqx");
  ASSERT_EQ(Rate({"--save", saved, "--json"}).Code, 0);
  const std::string text = vapra::test::ReadFileBytes(saved);
  auto withValue = [&](const std::string& key, const std::string& value) {
    const size_t from = text.find("<" + key + ">") + key.size() + 2;
    std::string changed = text;
    changed.replace(from, text.find("</" + key + ">", from) - from, value);
    const std::string name = Dir.File(key + ".sqx");
    vapra::test::WriteFileBytes(name, changed);
    return name;
  };
  vapra::test::WriteFileBytes(Dir.File("empty.sqx"), "");
  vapra::test::WriteFileBytes(Dir.File("broken.sqx"), "<datafile program=\"Vapra\"><vapra>");
  struct TCase {
    std::string File;
    std::string Err;
  };
  const TCase cases[] = {
      {fifo.string(), "Error reading file... " + fifo.string() + ": not a regular file (a FIFO)"},
      {Dir.File("empty.sqx"), "Invalid file format... " + Dir.File("empty.sqx") + ": empty file"},
      {"/dev/null", "Invalid file format... /dev/null: empty file"},
      {Dir.File("broken.sqx"), "Invalid file format... " + Dir.File("broken.sqx") +
                                   ": not a well-formed XML file: Start-end tags mismatch at line 1"},
      {withValue("dbi", "-200"),
       "Error reading file... " + Dir.File("dbi.sqx") + ": Entering air -200/17 °C: Dry bulb too low..."},
      {withValue("Pa", "10"),
       "Error reading file... " + Dir.File("Pa.sqx") + ": Barometer 10 kPa is out of range (50 to 130 kPa)"},
      {withValue("Rows", "1e9"),
       "Error reading file... " + Dir.File("Rows.sqx") + ": Rows 1E+09 is out of range (1 to 20)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    TRun r = Rate({c.File, "--json"});
    EXPECT_EQ(r.Code, 2);
    EXPECT_TRUE(r.Out.empty());
    EXPECT_EQ(r.Err, "vapra-cli rate: " + c.Err + "\n");
  }
  // Circuits beyond the setter's limit are clamped to it, as typing them would be.
  TRun clamped = Rate({withValue("Circ", "1e300"), "--json"});
  EXPECT_EQ(clamped.Code, 0) << clamped.Err;
  EXPECT_EQ(JsonValue(clamped.Out, "Circ"), 1600.0);
}

TEST_F(RateTest, SolutionOutsideThePropertyFitsExitsThreeUnlessAllowed) {
  struct TCase {
    TCliArgs Args;
    int Code;
    bool InRange;
    int WarningLines;
  };
  const TCase cases[] = {
      {{"--steam-temp", "150", "--json"}, 0, true, 0},
      {{"--steam-temp", "1000", "--json"}, 3, false, 2},
      {{"--steam-temp", "1000", "--json", "--allow-out-of-range"}, 0, false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Args[1] + (c.Args.size() > 3 ? " allowed" : ""));
    TRun r = Rate(c.Args);
    EXPECT_EQ(r.Code, c.Code) << r.Err;
    EXPECT_NE(r.Out.find(std::string("\"InRange\": ") + (c.InRange ? "true" : "false")), std::string::npos);
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), c.WarningLines) << r.Err;
    if (c.WarningLines > 0) {
      EXPECT_NE(r.Err.find("Warning: steam at 1000.0 °C lies outside the range of the steam property fits"),
                std::string::npos);
    }
  }
  // The report carries the warning too.
  TRun report = Rate({"--steam-temp", "1000", "--report"});
  EXPECT_EQ(report.Code, 3);
  EXPECT_NE(report.Out.find("Warning: steam at 1000.0 °C"), std::string::npos);
}

TEST_F(RateTest, AnUnreadableCatalogueIsKeptAndTheMessageIsOneLine) {
  const auto catalogue = Dir.Path() / "data" / "CoilMakers.xml";
  const std::string old = vapra::test::ReadFileBytes(catalogue).substr(0, 3000);
  vapra::test::WriteFileBytes(catalogue, old);
  vapra::ClearMakerCache(); // a new process starts without the maker the earlier tests loaded
  TRun r = Rate({"--json"});
  EXPECT_EQ(r.Code, 0) << r.Err;
  std::vector<std::filesystem::path> backups;
  for (const auto& e : std::filesystem::directory_iterator(catalogue.parent_path()))
    if (e.path().filename().string().starts_with("CoilMakers.unreadable-")) backups.push_back(e.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(vapra::test::ReadFileBytes(backups[0]), old);
  EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
  EXPECT_NE(r.Err.find("The unreadable catalogue was kept as " + backups[0].string()), std::string::npos)
      << r.Err;
  EXPECT_NE(vapra::test::ReadFileBytes(catalogue).find("<maker>Default</maker>"), std::string::npos);
}
