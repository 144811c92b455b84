#include "core/locations/LocationsBuild.h"

#include "core/files/AtomicFile.h"
#include "core/locations/BoundedRead.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

namespace vapra {

namespace {

constexpr std::size_t kMaxCsvBytes = 256u << 20;
// A line of 14 fields is some hundred bytes; a longer one is not a place, and is not split.
constexpr std::size_t kMaxLineBytes = 4096;
constexpr std::size_t kRequiredFields = 7;
constexpr std::size_t kAllFields = 14;
// Longest country or region name: a country name is also a file name.
constexpr std::size_t kMaxAreaName = 120;

// Plausible limits of each numeric field; a value outside them is a typing error, not a place.
struct TNumericColumn {
  const char* Caption;
  float TLocationRecord::*Field;
  double Lo, Hi;
  bool Optional;
};
constexpr TNumericColumn kNumericColumns[] = {
    {"latitude", &TLocationRecord::Latitude, -90, 90, false},
    {"longitude", &TLocationRecord::Longitude, -180, 180, false},
    {"time zone", &TLocationRecord::TimeZone, -12, 14, false},
    {"altitude", &TLocationRecord::Altitude, -500, 9000, false},
    {"cooling dry bulb", &TLocationRecord::CoolingDB, -60, 70, true},
    {"cooling wet bulb", &TLocationRecord::CoolingWB, -60, 70, true},
    {"heating dry bulb", &TLocationRecord::HeatingDB, -90, 60, true},
    {"wind speed", &TLocationRecord::WindSpeed, 0, 100, true},
    {"maximum dry bulb", &TLocationRecord::MaxDB, -60, 70, true},
    {"minimum dry bulb", &TLocationRecord::MinDB, -95, 60, true},
    {"dry-bulb range", &TLocationRecord::DBRange, 0, 60, true}};
static_assert(3 + std::size(kNumericColumns) == kAllFields);

struct TRow {
  std::string Country, Region;
  TLocationRecord Record;
};

// Splits one CSV line; nullopt on an unterminated quote.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (quoted) return std::nullopt;
  for (auto& f : fields) f = Trim(f);
  return fields;
}

// Why a country, region or place name cannot be stored, or empty. A comma would split the shown
// "place, region" name; "=", "[", "]" would break the index; "/" and "\" the record file's name.
std::string NameFault(const char* what, const std::string& name, bool allowEmpty) {
  if (name.empty()) return allowEmpty ? std::string() : std::string(what) + " is empty";
  if (SameText(name, kAllDatabase)) return std::string(what) + " \"+All\" is reserved";
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return std::string(what) + " holds a control character";
    if (std::string_view(",=[]/\\").find(static_cast<char>(c)) != std::string_view::npos)
      return std::string(what) + " \"" + name + "\" holds \"" + static_cast<char>(c) + "\"";
  }
  if (name.front() == ';' || name.front() == '#' || name == "." || name == "..")
    return std::string(what) + " \"" + name + "\" cannot be stored";
  if (Cp1252ToUtf8(Utf8ToCp1252(name)) != name)
    return std::string(what) + " \"" + name + "\" has characters code page 1252 lacks";
  return {};
}

std::string ParseRow(const std::vector<std::string>& f, TRow& row) {
  if (f.size() < kRequiredFields || f.size() > kAllFields)
    return Format("%d fields, expected 7 to 14", static_cast<int>(f.size()));
  row.Country = f[0];
  row.Region = f[1];
  row.Record.Name = f[2];
  if (auto e = NameFault("country", row.Country, false); !e.empty()) return e;
  if (row.Country.size() > kMaxAreaName) return "country name is too long";
  if (auto e = NameFault("region", row.Region, true); !e.empty()) return e;
  if (row.Region.size() > kMaxAreaName) return "region name is too long";
  if (auto e = NameFault("place", row.Record.Name, false); !e.empty()) return e;
  if (Utf8ToCp1252(row.Record.Name).size() > kLocationNameMax)
    return "place \"" + row.Record.Name + "\" is longer than 31 characters";
  for (std::size_t i = 0; i < std::size(kNumericColumns); ++i) {
    const TNumericColumn& col = kNumericColumns[i];
    const std::size_t at = 3 + i;
    const std::string text = at < f.size() ? f[at] : std::string();
    double value = std::numeric_limits<double>::quiet_NaN();
    if (text.empty()) {
      if (!col.Optional) return std::string(col.Caption) + " is missing";
    } else if (!TryStrToFloat(text, value) || !std::isfinite(value)) {
      return std::string(col.Caption) + " \"" + text + "\" is not a number";
    } else if (value < col.Lo || value > col.Hi) {
      return Format("%s %s is outside %g..%g", col.Caption, text, col.Lo, col.Hi);
    }
    row.Record.*col.Field = static_cast<float>(value);
  }
  return {};
}

bool LessText(const std::string& a, const std::string& b) {
  const int c = CompareText(a, b);
  return c != 0 ? c < 0 : a < b;
}

// Codes 1.. in alphabetical order; names differing only in letter case are one name.
std::map<std::string, std::int32_t, bool (*)(const std::string&, const std::string&)> NewCodeMap() {
  return std::map<std::string, std::int32_t, bool (*)(const std::string&, const std::string&)>(
      [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
}

using TCodeMap = decltype(NewCodeMap());
using TRegionMaps = std::map<std::string, TCodeMap, bool (*)(const std::string&, const std::string&)>;

// The errors of a table: the first few in full, the others counted.
class TRowErrors {
public:
  explicit TRowErrors(TLocationsBuild& result) : FResult(result) {}
  void Add(std::string text) {
    if (FResult.Errors.size() < kLocationsErrorsKept) FResult.Errors.push_back(std::move(text));
    ++FResult.ErrorCount;
  }
  bool Empty() const { return FResult.ErrorCount == 0; }

private:
  TLocationsBuild& FResult;
};

// The rows of the table; a row that cannot be read leaves its line's error in errors.
std::vector<TRow> ReadRows(std::string_view csv, TRowErrors& errors) {
  std::vector<TRow> rows;
  std::size_t lineNo = 0;
  std::size_t at = 0;
  while (at < csv.size()) {
    std::size_t end = csv.find('\n', at);
    if (end == std::string_view::npos) end = csv.size();
    std::string_view line = csv.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    if (line.size() > kMaxLineBytes) {
      errors.Add(
          Format("line %d: longer than %d bytes", static_cast<int>(lineNo), static_cast<int>(kMaxLineBytes)));
      continue;
    }
    const auto fields = SplitCsvLine(line);
    if (!fields) {
      errors.Add(Format("line %d: a quoted field has no closing quote", static_cast<int>(lineNo)));
      continue;
    }
    if (rows.empty() && errors.Empty() && SameText((*fields)[0], "country")) continue;
    TRow row;
    if (const std::string fault = ParseRow(*fields, row); !fault.empty()) {
      errors.Add(Format("line %d: %s", static_cast<int>(lineNo), fault));
      continue;
    }
    rows.push_back(std::move(row));
    if (rows.size() > kMaxLocationsPlaces) {
      errors.Add(Format("line %d: more than %d places", static_cast<int>(lineNo),
                        static_cast<int>(kMaxLocationsPlaces)));
      break;
    }
  }
  return rows;
}

// Numbers the countries and each country's regions alphabetically and puts the codes into the rows.
void AssignCodes(std::vector<TRow>& rows, TCodeMap& countries, TRegionMaps& regions) {
  for (const TRow& r : rows) {
    countries.emplace(r.Country, 0);
    auto [it, added] = regions.emplace(r.Country, NewCodeMap());
    if (!r.Region.empty()) it->second.emplace(r.Region, 0);
  }
  std::int32_t code = 0;
  for (auto& [name, c] : countries) c = ++code;
  for (auto& [country, list] : regions) {
    code = 0;
    for (auto& [name, c] : list) c = ++code;
  }
  for (TRow& r : rows) {
    r.Record.Country = countries.at(r.Country);
    const auto& list = regions.at(r.Country);
    r.Record.Region = r.Region.empty() ? 0 : list.at(r.Region);
  }
}

} // namespace

TLocationsBuild BuildLocations(std::string_view csv) {
  TLocationsBuild result;
  TRowErrors errors(result);
  std::vector<TRow> rows = ReadRows(csv, errors);
  if (rows.empty() && errors.Empty()) errors.Add("no places in the table");
  if (!errors.Empty()) return result;

  auto countries = NewCodeMap();
  TRegionMaps regions([](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  AssignCodes(rows, countries, regions);
  std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
    if (a.Record.Country != b.Record.Country) return a.Record.Country < b.Record.Country;
    if (a.Record.Region != b.Record.Region) return a.Record.Region < b.Record.Region;
    return LessText(a.Record.Name, b.Record.Name);
  });

  TMemIniFile index{std::string()};
  index.WriteInteger(kAllDatabase, kAllDatabase, 0);
  for (const auto& [name, c] : countries) index.WriteInteger(kAllDatabase, name, c);
  std::string all;
  for (const auto& [country, c] : countries) {
    // The section takes the spelling of the country's first row, as the map keeps it.
    index.WriteInteger(country, kAllDatabase, 0);
    for (const auto& [region, rc] : regions.at(country)) index.WriteInteger(country, region, rc);
    std::string bytes;
    for (const TRow& r : rows)
      if (r.Record.Country == c) bytes += EncodeLocationRecord(r.Record);
    result.Files[country + kLocationFileExt] = std::move(bytes);
  }
  for (const TRow& r : rows) all += EncodeLocationRecord(r.Record);
  result.Files[std::string(kAllDatabase) + kLocationFileExt] = std::move(all);
  result.Files[kRegionsIndexName] = index.GetText();
  result.Places = rows.size();
  result.Countries = countries.size();
  return result;
}

TLocationsBuild BuildLocationsFiles(const std::string& csvPath, const std::string& folder) {
  const TBoundedRead read = ReadBoundedRegularFile(csvPath, kMaxCsvBytes);
  if (!read.Bytes) {
    TLocationsBuild failed;
    failed.Errors.push_back(read.Error); // the caller names the file, as it does for a bad line
    failed.ErrorCount = 1;
    return failed;
  }
  TLocationsBuild result = BuildLocations(*read.Bytes);
  if (result.ErrorCount != 0) return result;
  std::filesystem::create_directories(folder);
  // The index names the record files: it replaces the old one last.
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  for (const auto& [name, bytes] : result.Files)
    if (name != kRegionsIndexName) files.emplace_back(std::filesystem::path(folder) / name, bytes);
  files.emplace_back(std::filesystem::path(folder) / kRegionsIndexName, result.Files.at(kRegionsIndexName));
  AtomicWriteFiles(files);
  return result;
}

} // namespace vapra
