// vapra-cli locations: build writes the index and record files from a CSV table, or nothing with the
// bad rows listed; find prints the matching places with all their fields.
#include "CliCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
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

TEST(CliLocationsTest, TheShippedDatabaseIsFound) {
  const TRun run =
      RunArgs({"locations", "find", "Denver", "--json", "--dir", (test::SourceDir() / "data").string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("\"place\": \"Denver\", \"region\": \"Colorado\", \"country\": \"United States\""),
            std::string::npos)
      << run.out;
}

} // namespace vapra::cli
