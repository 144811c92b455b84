// vapra-cli locations: build writes the index and record files from a CSV table, or nothing with the
// bad rows listed; find prints the matching places with all their fields.
#include "CliCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace vapra::cli {
namespace {

struct TRun {
  int code;
  std::string out, err;
};

TRun RunArgs(const TCliArgs& args) {
  std::ostringstream out, err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

const char* kPlaces = "country,region,place,latitude,longitude,time zone,altitude\n"
                      "South Africa,Western Cape,Cape Town,-33.92,18.42,2,46\n"
                      "Monaco,,Monte Carlo,43.73,7.42,1,50,30.1,22.5,2,4.5,35,-2,8\n";

} // namespace

TEST(CliLocationsTest, BuildThenFind) {
  test::TTempDir dir;
  test::WriteFileBytes(dir.Path() / "places.csv", kPlaces);
  const std::string out = dir.File("db");
  const TRun build = RunArgs({"locations", "build", dir.File("places.csv"), out});
  ASSERT_EQ(build.code, 0) << build.err;
  EXPECT_EQ(build.out, "wrote 2 places of 2 countries to " + out + "\n");
  for (const char* f : {"Regions.idx", "+All.wdb", "Monaco.wdb", "South Africa.wdb"})
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "db" / f)) << f;

  const TRun text = RunArgs({"locations", "find", "cape", "--dir", out});
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_NE(text.out.find("Cape Town, Western Cape, South Africa\n  Latitude\t33.92S\n  Longitude\t18.42E\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  Cooling\t\n"), std::string::npos); // no climate data: empty

  const TRun json = RunArgs({"locations", "find", "monte", "--json", "--dir", out});
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_EQ(json.out,
            "[\n  {\"place\": \"Monte Carlo\", \"region\": \"\", \"country\": \"Monaco\", \"latitude\": "
            "43.73, \"longitude\": 7.42, \"timeZone\": 1, \"altitude\": 50, \"coolingDB\": 30.1, "
            "\"coolingWB\": 22.5, \"heatingDB\": 2, \"windSpeed\": 4.5, \"maxDB\": 35, \"minDB\": -2, "
            "\"dbRange\": 8}\n]\n");
  EXPECT_EQ(RunArgs({"locations", "find", "nowhere", "--json", "--dir", out}).out, "[]\n");
}

TEST(CliLocationsTest, BadInputExitsTwoAndWritesNothing) {
  test::TTempDir dir;
  test::WriteFileBytes(dir.Path() / "bad.csv", std::string(kPlaces) + "Monaco,,Fontvieille,43.7,7.4,1\n");
  const TRun bad = RunArgs({"locations", "build", dir.File("bad.csv"), dir.File("db")});
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.err, dir.File("bad.csv") +
                         ": line 4: 6 fields, expected 7 to 14\nvapra-cli locations: nothing written\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "db"));

  const TRun missing = RunArgs({"locations", "find", "x", "--dir", dir.File("db")});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("The +All Database has not been installed..."), std::string::npos);
  for (const TCliArgs& args :
       {TCliArgs{"locations"}, TCliArgs{"locations", "list"}, TCliArgs{"locations", "build", "a.csv"},
        TCliArgs{"locations", "find"}, TCliArgs{"locations", "find", "a", "--bogus"}})
    EXPECT_EQ(RunArgs(args).code, 2) << args.back();
}

// The bytes of every file in a folder, by name.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    files[e.path().filename().string()] = e.is_regular_file() ? test::ReadFileBytes(e.path()) : "(folder)";
  return files;
}

// A build that fails while it writes (here a country whose record file's name is taken by a folder)
// leaves the database that was there byte for byte, with no temporary files beside it.
TEST(CliLocationsTest, AFailedWriteLeavesTheOldDatabaseAsItWas) {
  test::TTempDir dir;
  test::WriteFileBytes(dir.Path() / "places.csv", kPlaces);
  const std::string out = dir.File("db");
  ASSERT_EQ(RunArgs({"locations", "build", dir.File("places.csv"), out}).code, 0);
  std::filesystem::create_directory(dir.Path() / "db" / "Zambia.wdb");
  const auto before = FolderBytes(out);
  test::WriteFileBytes(dir.Path() / "more.csv", std::string(kPlaces) + "Zambia,,Lusaka,-15.4,28.3,2,1279\n");
  const TRun failed = RunArgs({"locations", "build", dir.File("more.csv"), out});
  EXPECT_EQ(failed.code, 2);
  EXPECT_NE(failed.err.find("Zambia.wdb"), std::string::npos) << failed.err;
  EXPECT_EQ(FolderBytes(out), before);
}

// A table of garbage gives the first few errors and a count, not a line per input line.
TEST(CliLocationsTest, AGarbageTableGivesAFewErrorsAndACount) {
  test::TTempDir dir;
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += "\x01\xff garbage " + std::to_string(i) + "\n";
  garbage += std::string(100000, 'x') + "\n"; // one line far longer than any place
  test::WriteFileBytes(dir.Path() / "garbage.csv", garbage);
  const TRun r = RunArgs({"locations", "build", dir.File("garbage.csv"), dir.File("db")});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 12) << "ten errors, the count, nothing written";
  EXPECT_NE(r.err.find(": 4991 more lines with errors (5001 in all)\n"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "db"));
}

TEST(CliLocationsTest, TheShippedDatabaseIsFound) {
  const TRun run =
      RunArgs({"locations", "find", "Denver", "--json", "--dir", (test::SourceDir() / "data").string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("\"place\": \"Denver\", \"region\": \"Colorado\", \"country\": \"United States\""),
            std::string::npos)
      << run.out;
}

} // namespace vapra::cli
