#pragma once
// The world-locations database: "Regions.idx", an INI text whose sections are the databases (each key a
// region, or for "+All" a country, with its integer code; 0 selects everything), and one record file per
// database, "<database>.wdb", a sequence of 84-byte little-endian records without a header.
//
// TLocationPicker is the picker's logic without a window: choose a database, a region, a place; it
// lists the places and names the place shown ("place, region").
#include "core/files/IniFiles.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vapra {

inline constexpr std::size_t kLocationRecordSize = 84;
inline constexpr std::size_t kLocationNameMax = 31; // bytes of code page 1252
inline constexpr const char* kRegionsIndexName = "Regions.idx";
inline constexpr const char* kAllDatabase = "+All";
inline constexpr const char* kLocationFileExt = ".wdb";
// What a reader accepts before it calls a file damaged: far above any real database.
inline constexpr std::size_t kMaxLocationFileBytes = 64u << 20;
inline constexpr std::size_t kMaxRegionsIndexBytes = 8u << 20;

// A database file or index that cannot be used; what() names the file and the fault.
class ELocationsError : public std::runtime_error {
public:
  explicit ELocationsError(const std::string& what) : std::runtime_error(what) {}
};

struct TLocationRecord {
  std::int32_t Country = 0;
  std::int32_t Region = 0; // 0: none
  std::string Name;        // UTF-8
  float Latitude = 0;      // degrees, north positive
  float Longitude = 0;     // degrees, east positive
  float TimeZone = 0;      // hours, east positive
  float Altitude = 0;      // m
  // Climate design data; NaN where the database has none.
  float CoolingDB = 0, CoolingWB = 0, HeatingDB = 0, WindSpeed = 0, MaxDB = 0, MinDB = 0, DBRange = 0;
};

// One record from its 84 bytes; throws ELocationsError when the name's length byte is above 31.
TLocationRecord DecodeLocationRecord(std::string_view bytes);
// Throws ELocationsError when the name does not fit in 31 bytes of code page 1252.
std::string EncodeLocationRecord(const TLocationRecord& record);

// The texts of the picker's detail grid: label and value, one per line. Values that are NaN are empty.
std::vector<std::pair<std::string, std::string>> LocationDetails(const TLocationRecord& record);
std::string FormatLatitude(double degrees);  // "33.92S"
std::string FormatLongitude(double degrees); // "18.42E"
std::string FormatTimeZone(double hours);    // "2E", "5.5E", "3.5W"

// A record file in memory, every record checked when it is loaded.
class TLocationFile {
public:
  TLocationFile() = default;
  // Throws ELocationsError for a file that is missing, unreadable, too large, not a whole number of
  // records long, or holds a record with a bad name.
  static TLocationFile Load(const std::string& path);
  static TLocationFile FromBytes(std::string_view bytes, const std::string& name);

  std::size_t Count() const { return FRecords.size(); }
  const TLocationRecord& Record(std::size_t index) const { return FRecords.at(index); }
  const std::vector<TLocationRecord>& Records() const { return FRecords; }

private:
  std::vector<TLocationRecord> FRecords;
};

// Loads "Regions.idx" text; a missing file gives an empty index. Throws ELocationsError for a file that
// exists but cannot be read or is too large.
std::unique_ptr<TMemIniFile> LoadRegionsIndex(const std::string& path);

// The message of a database whose record file is missing.
std::string DatabaseMissingText(std::string_view database);

struct TPlaceEntry {
  std::string Name;
  std::size_t RecordNo = 0; // zero-based
};

class TLocationPicker {
public:
  // Loads the index of folder (which ends with "/"); the databases are its section names.
  void LoadIndex(const std::string& folder);
  const std::vector<std::string>& Databases() const { return FDatabases; }

  // Opens the database's record file. A missing file gives DatabaseMissingText (the previous records
  // and places stay); a damaged one throws ELocationsError. On success the regions are the keys of its
  // section.
  std::optional<std::string> SetDatabase(const std::string& database);
  const std::string& Database() const { return FDatabase; }
  std::vector<std::string> Regions() const;
  bool HasRecords() const { return FFileOpen; }
  std::size_t RecordCount() const { return FFile.Count(); }

  // Lists the places of a region: all of them for code 0, else those whose country code ("+All",
  // region compared without regard to case) or region code (any other database) is the region's code.
  void SetRegion(const std::string& region);
  const std::string& Region() const { return FRegion; }
  const std::vector<TPlaceEntry>& Places() const { return FPlaces; }

  // The place's record and the name it is shown by: place name + ", " + its region or country.
  // regionShown is the region list's current text.
  const TLocationRecord& Record(std::size_t recordNo) const { return FFile.Record(recordNo); }
  std::string DisplayName(std::size_t recordNo, const std::string& regionShown);

  // The reverse look-ups of the index, each remembering its last answer: the key of "+All" whose
  // value is the country code, and the key of a country's section whose value is the region code.
  std::string CountryName(std::int32_t code);
  std::string RegionName(const std::string& country, std::int32_t code);

private:
  std::unique_ptr<TMemIniFile> FIndex;
  std::string FFolder;
  std::vector<std::string> FDatabases;
  std::vector<std::string> FCountries; // keys of "+All"
  std::string FDatabase, FRegion;
  TLocationFile FFile;
  bool FFileOpen = false;
  std::vector<TPlaceEntry> FPlaces;
  // The last answers of the two reverse look-ups.
  std::optional<std::pair<std::int32_t, std::string>> FCountryCache;
  std::optional<std::pair<std::pair<std::string, std::int32_t>, std::string>> FRegionCache;
};

} // namespace vapra
