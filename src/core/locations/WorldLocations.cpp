#include "core/locations/WorldLocations.h"

#include "core/files/FileText.h"
#include "core/locations/BoundedRead.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace vapra {

namespace {

constexpr std::size_t kNameOffset = 8;
constexpr std::size_t kFirstFloatOffset = 40;

std::uint32_t LoadLE32(const char* p) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}

void StoreLE32(char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i, v >>= 8) p[i] = static_cast<char>(v & 0xFF);
}

// The eleven floats of a record, in file order from offset 40.
constexpr float TLocationRecord::*kFloatFields[] = {
    &TLocationRecord::Latitude,  &TLocationRecord::Longitude, &TLocationRecord::TimeZone,
    &TLocationRecord::Altitude,  &TLocationRecord::CoolingDB, &TLocationRecord::CoolingWB,
    &TLocationRecord::HeatingDB, &TLocationRecord::WindSpeed, &TLocationRecord::MaxDB,
    &TLocationRecord::MinDB,     &TLocationRecord::DBRange};
static_assert(kFirstFloatOffset + 4 * std::size(kFloatFields) == kLocationRecordSize);

std::string Hemisphere(double value, const char* fmt, char positive, char negative) {
  if (!std::isfinite(value)) return {};
  return Format(fmt, std::fabs(value)) + (value < 0 ? negative : positive);
}

std::string OrEmpty(double value, const char* fmt) {
  return std::isfinite(value) ? Format(fmt, value) : std::string();
}

// The key of a section whose integer value is code; empty when there is none.
std::string KeyWithValue(const TMemIniFile& index, const std::string& section, std::int32_t code) {
  for (const std::string& line : index.ReadSectionValues(section)) {
    std::string name, value;
    int v = 0;
    if (SplitNameValue(line, name, value) && TryStrToInt(value, v) && v == code) return name;
  }
  return {};
}

} // namespace

TLocationRecord DecodeLocationRecord(std::string_view bytes) {
  if (bytes.size() != kLocationRecordSize) throw ELocationsError("a location record is 84 bytes");
  TLocationRecord r;
  r.Country = static_cast<std::int32_t>(LoadLE32(bytes.data()));
  r.Region = static_cast<std::int32_t>(LoadLE32(bytes.data() + 4));
  const auto length = static_cast<unsigned char>(bytes[kNameOffset]);
  if (length > kLocationNameMax)
    throw ELocationsError("place name length " + std::to_string(length) + " is above 31");
  r.Name = Cp1252ToUtf8(bytes.substr(kNameOffset + 1, length));
  const char* p = bytes.data() + kFirstFloatOffset;
  for (auto field : kFloatFields) {
    r.*field = std::bit_cast<float>(LoadLE32(p));
    p += 4;
  }
  return r;
}

std::string EncodeLocationRecord(const TLocationRecord& record) {
  const std::string name = Utf8ToCp1252(record.Name);
  if (Cp1252ToUtf8(name) != record.Name)
    throw ELocationsError("place name has characters code page 1252 lacks");
  if (name.size() > kLocationNameMax) throw ELocationsError("place name is longer than 31 characters");
  std::string bytes(kLocationRecordSize, '\0');
  StoreLE32(bytes.data(), static_cast<std::uint32_t>(record.Country));
  StoreLE32(bytes.data() + 4, static_cast<std::uint32_t>(record.Region));
  bytes[kNameOffset] = static_cast<char>(name.size());
  std::memcpy(bytes.data() + kNameOffset + 1, name.data(), name.size());
  char* p = bytes.data() + kFirstFloatOffset;
  for (auto field : kFloatFields) {
    StoreLE32(p, std::bit_cast<std::uint32_t>(record.*field));
    p += 4;
  }
  return bytes;
}

std::string FormatLatitude(double degrees) {
  return Hemisphere(degrees, "%0.2f", 'N', 'S');
}
std::string FormatLongitude(double degrees) {
  return Hemisphere(degrees, "%0.2f", 'E', 'W');
}
std::string FormatTimeZone(double hours) {
  // Whole hours as "%0.0f"; a zone on the half or quarter hour (India 5.5, Nepal 5.75) keeps its
  // fraction, which "%0.0f" would round to a neighbouring zone.
  return Hemisphere(hours, std::trunc(hours) == hours ? "%0.0f" : "%g", 'E', 'W');
}

std::vector<std::pair<std::string, std::string>> LocationDetails(const TLocationRecord& r) {
  const bool cooling = std::isfinite(r.CoolingDB) && std::isfinite(r.CoolingWB);
  return {{"Latitude", FormatLatitude(r.Latitude)},
          {"Longitude", FormatLongitude(r.Longitude)},
          {"TimeZone", FormatTimeZone(r.TimeZone)},
          {"Altitude", OrEmpty(r.Altitude, "%0.0f m")},
          {"Cooling", cooling ? Format("%0.1f/%0.1f °C", r.CoolingDB, r.CoolingWB) : std::string()},
          {"Heating", OrEmpty(r.HeatingDB, "%0.1f °C")},
          {"Wind Speed", OrEmpty(r.WindSpeed, "%0.1f m/s")},
          {"Max DryBulb", OrEmpty(r.MaxDB, "%0.1f °C")},
          {"Min DryBulb", OrEmpty(r.MinDB, "%0.1f °C")},
          {"DB Range", OrEmpty(r.DBRange, "%0.1f °C")}};
}

TLocationFile TLocationFile::FromBytes(std::string_view bytes, const std::string& name) {
  if (bytes.size() % kLocationRecordSize != 0)
    throw ELocationsError(name + ": length " + std::to_string(bytes.size()) +
                          " is not a whole number of 84-byte records");
  TLocationFile file;
  file.FRecords.reserve(bytes.size() / kLocationRecordSize);
  for (std::size_t at = 0; at < bytes.size(); at += kLocationRecordSize) {
    try {
      file.FRecords.push_back(DecodeLocationRecord(bytes.substr(at, kLocationRecordSize)));
    } catch (const ELocationsError& e) {
      throw ELocationsError(name + ": record " + std::to_string(at / kLocationRecordSize + 1) + ": " +
                            e.what());
    }
  }
  return file;
}

TLocationFile TLocationFile::Load(const std::string& path) {
  const TBoundedRead read = ReadBoundedRegularFile(path, kMaxLocationFileBytes);
  if (!read.Bytes) throw ELocationsError(path + ": " + read.Error);
  return FromBytes(*read.Bytes, path);
}

std::unique_ptr<TMemIniFile> LoadRegionsIndex(const std::string& path) {
  auto index = std::make_unique<TMemIniFile>(std::string());
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return index;
  const TBoundedRead read = ReadBoundedRegularFile(path, kMaxRegionsIndexBytes);
  if (!read.Bytes) throw ELocationsError(path + ": " + read.Error);
  index->SetText(*read.Bytes);
  return index;
}

std::string DatabaseMissingText(std::string_view database) {
  return "The " + std::string(database) +
         " Database has not been installed...\r\nPlease install the Vantrel World Locations Database.";
}

void TLocationPicker::LoadIndex(const std::string& folder) {
  FFolder = folder;
  FIndex = LoadRegionsIndex(folder + kRegionsIndexName);
  FDatabases = FIndex->ReadSections();
  FCountries = FIndex->ReadSection(kAllDatabase);
  FCountryCache.reset();
  FRegionCache.reset();
}

std::optional<std::string> TLocationPicker::SetDatabase(const std::string& database) {
  FFileOpen = false;
  FDatabase = database;
  // A section name is used as a file name: one that would leave the folder names no installed file.
  const bool plainName = !database.empty() && database.find('/') == std::string::npos &&
                         database.find('\\') == std::string::npos && database != "." && database != "..";
  const std::string path = FFolder + database + kLocationFileExt;
  std::error_code ec;
  if (!plainName || !std::filesystem::exists(path, ec)) return DatabaseMissingText(database);
  FFile = TLocationFile::Load(path);
  FFileOpen = true;
  FRegionCache.reset();
  return std::nullopt;
}

std::vector<std::string> TLocationPicker::Regions() const {
  return FIndex ? FIndex->ReadSection(FDatabase) : std::vector<std::string>{};
}

void TLocationPicker::SetRegion(const std::string& region) {
  FRegion = region;
  int code = 0;
  if (FIndex && !TryStrToInt(FIndex->ReadString(FDatabase, region, "0"), code)) code = 0;
  const bool byCountry = SameText(FDatabase, kAllDatabase);
  FPlaces.clear();
  const auto& records = FFile.Records();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TLocationRecord& r = records[i];
    if (code == 0 || code == (byCountry ? r.Country : r.Region)) FPlaces.push_back({r.Name, i});
  }
}

std::string TLocationPicker::CountryName(std::int32_t code) {
  if (!FCountryCache || FCountryCache->first != code)
    FCountryCache.emplace(code, FIndex ? KeyWithValue(*FIndex, kAllDatabase, code) : std::string());
  return FCountryCache->second;
}

std::string TLocationPicker::RegionName(const std::string& country, std::int32_t code) {
  if (!FRegionCache || FRegionCache->first.first != country || FRegionCache->first.second != code)
    FRegionCache.emplace(std::pair{country, code},
                         FIndex ? KeyWithValue(*FIndex, country, code) : std::string());
  return FRegionCache->second;
}

std::string TLocationPicker::DisplayName(std::size_t recordNo, const std::string& regionShown) {
  const TLocationRecord& r = FFile.Record(recordNo);
  const std::string country = SameText(FDatabase, kAllDatabase) ? CountryName(r.Country) : FDatabase;
  std::string name = country;
  if (r.Region != 0) name = SameText(regionShown, kAllDatabase) ? RegionName(country, r.Region) : regionShown;
  return r.Name + ", " + name;
}

} // namespace vapra
