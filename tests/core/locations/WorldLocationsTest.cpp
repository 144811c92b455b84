// The world-locations database: the 84-byte records, the index, the picker's lists and names, the
// CSV builder, and the shipped sample database.
#include "core/locations/WorldLocations.h"
#include "core/locations/LocationsBuild.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

using namespace vapra;
using vapra::test::TTempDir;
using vapra::test::WriteFileBytes;

namespace {

// Two countries, one with two regions and a place without a region.
const char* kCsv = "country,region,place,latitude,longitude,time zone,altitude\n"
                   "South Africa,Western Cape,Cape Town,-33.92,18.42,2,46\n"
                   "South Africa,Gauteng,Johannesburg,-26.14,28.25,2,1694\n"
                   "South Africa,Western Cape,George,-34.01,22.38,2,197\n"
                   "Monaco,,Monte Carlo,43.73,7.42,1,50,30.1,22.5,2.0,4.5,35,-2,8\n";

class LocationsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    const TLocationsBuild built = BuildLocations(kCsv);
    ASSERT_TRUE(built.Errors.empty()) << built.Errors.front();
    for (const auto& [name, bytes] : built.Files) WriteFileBytes(Dir.Path() / name, bytes);
    Picker.LoadIndex(Dir.Path().string() + "/");
  }
  std::vector<std::string> PlaceNames() const {
    std::vector<std::string> names;
    for (const TPlaceEntry& p : Picker.Places()) names.push_back(p.Name);
    return names;
  }
  TTempDir Dir;
  TLocationPicker Picker;
};

} // namespace

TEST(LocationRecordTest, RecordLayoutAndRoundTrip) {
  TLocationRecord r;
  r.Country = 3;
  r.Region = -2;
  r.Name = "Zürich";
  r.Latitude = 47.46f;
  r.DBRange = NAN;
  const std::string bytes = EncodeLocationRecord(r);
  ASSERT_EQ(bytes.size(), 84u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\x00\x00\x00", 4));
  EXPECT_EQ(bytes.substr(4, 4), std::string("\xFE\xFF\xFF\xFF", 4));
  EXPECT_EQ(bytes.substr(8, 7), "\x06Z\xFCrich"); // code page 1252
  const TLocationRecord back = DecodeLocationRecord(bytes);
  EXPECT_EQ(back.Name, "Zürich");
  EXPECT_EQ(back.Region, -2);
  EXPECT_FLOAT_EQ(back.Latitude, 47.46f);
  EXPECT_TRUE(std::isnan(back.DBRange));
}

TEST(LocationRecordTest, DamagedFilesAreClearErrors) {
  const std::string good = EncodeLocationRecord(TLocationRecord{1, 0, "A"});
  std::string longName = good;
  longName[8] = 32;
  for (const std::string& bytes : {good + "x", good.substr(0, 83), longName + good})
    EXPECT_THROW(TLocationFile::FromBytes(bytes, "w.wdb"), ELocationsError);
  try {
    TLocationFile::FromBytes(good + longName, "w.wdb");
  } catch (const ELocationsError& e) {
    EXPECT_STREQ(e.what(), "w.wdb: record 2: place name length 32 is above 31");
  }
  EXPECT_EQ(TLocationFile::FromBytes(good + good, "w.wdb").Count(), 2u);
  EXPECT_THROW(EncodeLocationRecord(TLocationRecord{1, 0, std::string(32, 'a')}), ELocationsError);
  EXPECT_THROW(EncodeLocationRecord(TLocationRecord{1, 0, "東京"}), ELocationsError);
}

TEST(LocationRecordTest, HemisphereFormatsAndEmptyClimateFields) {
  EXPECT_EQ(FormatLatitude(-33.92), "33.92S");
  EXPECT_EQ(FormatLatitude(51.5), "51.50N");
  EXPECT_EQ(FormatLongitude(18.42), "18.42E");
  EXPECT_EQ(FormatLongitude(-0.46), "0.46W");
  EXPECT_EQ(FormatTimeZone(2), "2E");
  EXPECT_EQ(FormatTimeZone(-5), "5W");
  EXPECT_EQ(FormatTimeZone(5.5), "5.5E"); // not rounded into the next zone
  EXPECT_EQ(FormatTimeZone(5.75), "5.75E");
  EXPECT_EQ(FormatTimeZone(-3.5), "3.5W");
  TLocationRecord r{1, 0, "X", 1, 2, 3, 1694.4f, NAN, NAN, NAN, NAN, NAN, NAN, NAN};
  const auto rows = LocationDetails(r);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[3], (std::pair<std::string, std::string>{"Altitude", "1694 m"}));
  for (std::size_t i = 4; i < rows.size(); ++i) EXPECT_EQ(rows[i].second, "") << rows[i].first;
  r.CoolingDB = 30.1f;
  r.CoolingWB = 22.5f;
  r.WindSpeed = 4.5f;
  EXPECT_EQ(LocationDetails(r)[4].second, "30.1/22.5 °C");
  EXPECT_EQ(LocationDetails(r)[6].second, "4.5 m/s");
}

TEST_F(LocationsFixture, TheIndexListsEveryCountryAndItsRegions) {
  EXPECT_EQ(Picker.Databases(), (std::vector<std::string>{"+All", "Monaco", "South Africa"}));
  ASSERT_FALSE(Picker.SetDatabase("+All"));
  EXPECT_EQ(Picker.Regions(), (std::vector<std::string>{"+All", "Monaco", "South Africa"}));
  ASSERT_FALSE(Picker.SetDatabase("South Africa"));
  EXPECT_EQ(Picker.Regions(), (std::vector<std::string>{"+All", "Gauteng", "Western Cape"}));
  EXPECT_EQ(Picker.RecordCount(), 3u);
}

TEST_F(LocationsFixture, RegionsFilterByCountryInAllAndByRegionElsewhere) {
  struct TCase {
    const char* Database;
    const char* Region;
    std::vector<std::string> Places;
  };
  const TCase cases[] = {
      {"+All", "+All", {"Monte Carlo", "Johannesburg", "Cape Town", "George"}},
      {"+All", "South Africa", {"Johannesburg", "Cape Town", "George"}},
      {"+All", "monaco", {"Monte Carlo"}}, // region names compare without regard to case
      {"South Africa", "Western Cape", {"Cape Town", "George"}},
      {"South Africa", "+All", {"Johannesburg", "Cape Town", "George"}},
      {"South Africa", "Nowhere", {"Johannesburg", "Cape Town", "George"}}, // absent key: code 0
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Database) + "/" + c.Region);
    ASSERT_FALSE(Picker.SetDatabase(c.Database));
    Picker.SetRegion(c.Region);
    EXPECT_EQ(PlaceNames(), c.Places);
  }
}

TEST_F(LocationsFixture, DisplayNamesUseTheRegionOrTheCountry) {
  ASSERT_FALSE(Picker.SetDatabase("+All"));
  Picker.SetRegion("+All");
  std::map<std::string, std::string> shown;
  for (const TPlaceEntry& p : Picker.Places()) shown[p.Name] = Picker.DisplayName(p.RecordNo, "+All");
  EXPECT_EQ(shown["Cape Town"], "Cape Town, Western Cape");
  EXPECT_EQ(shown["Monte Carlo"], "Monte Carlo, Monaco"); // no region: the country
  EXPECT_EQ(Picker.DisplayName(Picker.Places()[1].RecordNo, "South Africa"), "Johannesburg, South Africa");
  ASSERT_FALSE(Picker.SetDatabase("Monaco"));
  Picker.SetRegion("+All");
  EXPECT_EQ(Picker.DisplayName(0, "+All"), "Monte Carlo, Monaco");
}

TEST_F(LocationsFixture, AMissingRecordFileGivesTheInstallMessage) {
  std::filesystem::remove(Dir.Path() / "Monaco.wdb");
  EXPECT_EQ(Picker.SetDatabase("Monaco"),
            "The Monaco Database has not been installed...\r\nPlease install the Vantrel World Locations "
            "Database.");
  EXPECT_FALSE(Picker.HasRecords());
  for (const char* name : {"../Monaco", "", ".."}) EXPECT_TRUE(Picker.SetDatabase(name)) << name;
  WriteFileBytes(Dir.Path() / "Monaco.wdb", std::string(85, 'x'));
  EXPECT_THROW(Picker.SetDatabase("Monaco"), ELocationsError);
}

TEST(LocationsIndexTest, AMissingIndexListsNoDatabase) {
  TTempDir dir;
  TLocationPicker picker;
  picker.LoadIndex(dir.Path().string() + "/");
  EXPECT_TRUE(picker.Databases().empty());
  EXPECT_EQ(
      picker.SetDatabase(""),
      "The  Database has not been installed...\r\nPlease install the Vantrel World Locations Database.");
}

TEST(LocationsBuildTest, BadRowsGiveTheLineAndReasonAndNothingIsWritten) {
  const std::string csv = "country,region,place,lat,lon,tz,alt\n"
                          "A,,Good,1,2,3,4\n"
                          "\n"
                          "A,,North,95,0,0,0\n"
                          "A,,Short,1,2,3\n"
                          "A,R,\"Bad, name\",1,2,3,4\n"
                          "A,,Far,1,2,3,x\n"
                          "+All,,P,1,2,3,4\n"
                          "A,,\"open,1,2,3,4\n"
                          "A,,Hot,1,2,3,4,75\n";
  const TLocationsBuild b = BuildLocations(csv);
  EXPECT_TRUE(b.Files.empty());
  EXPECT_EQ(b.Errors, (std::vector<std::string>{
                          "line 4: latitude 95 is outside -90..90",
                          "line 5: 6 fields, expected 7 to 14",
                          "line 6: place \"Bad, name\" holds \",\"",
                          "line 7: altitude \"x\" is not a number",
                          "line 8: country \"+All\" is reserved",
                          "line 9: a quoted field has no closing quote",
                          "line 10: cooling dry bulb 75 is outside -60..70",
                      }));
  TTempDir dir;
  WriteFileBytes(dir.Path() / "bad.csv", csv);
  const TLocationsBuild written = BuildLocationsFiles(dir.File("bad.csv"), dir.File("out"));
  EXPECT_FALSE(written.Errors.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
}

TEST(ShippedLocationsTest, EveryCountryHasItsFileAndTheKnownPlacesAreTrue) {
  TLocationPicker picker;
  picker.LoadIndex((test::SourceDir() / "data").string() + "/");
  ASSERT_GT(picker.Databases().size(), 200u);
  ASSERT_FALSE(picker.SetDatabase("+All"));
  EXPECT_GT(picker.RecordCount(), 2000u);
  // Every country of "+All" is a database of its own with its places.
  std::size_t places = 0;
  TLocationPicker country;
  country.LoadIndex((test::SourceDir() / "data").string() + "/");
  for (const std::string& name : picker.Regions()) {
    if (name == "+All") continue;
    ASSERT_FALSE(country.SetDatabase(name)) << name;
    EXPECT_GT(country.RecordCount(), 0u) << name;
    places += country.RecordCount();
  }
  EXPECT_EQ(places, picker.RecordCount());
  // A few places checked against their published coordinates, altitudes and standard time zones.
  struct TKnown {
    const char* Name;
    double Lat, Lon, Tz, Alt;
  };
  const TKnown known[] = {{"Cape Town", -33.96, 18.60, 2, 46},
                          {"Denver", 39.86, -104.67, -7, 1655},
                          {"Kabul", 34.57, 69.21, 4.5, 1791}};
  for (const TKnown& k : known) {
    SCOPED_TRACE(k.Name);
    bool found = false;
    for (std::size_t i = 0; i < picker.RecordCount() && !found; ++i) {
      const TLocationRecord& r = picker.Record(i);
      if (r.Name != k.Name) continue;
      found = true;
      EXPECT_NEAR(r.Latitude, k.Lat, 0.05);
      EXPECT_NEAR(r.Longitude, k.Lon, 0.05);
      EXPECT_EQ(r.TimeZone, k.Tz);
      EXPECT_NEAR(r.Altitude, k.Alt, 5);
      EXPECT_TRUE(std::isnan(r.CoolingDB)); // no climate data is invented
    }
    EXPECT_TRUE(found);
  }
}
