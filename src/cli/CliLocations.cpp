// vapra-cli locations: build a world-locations database from a CSV table of places, and find places
// in an installed one.
#include "CliCommand.h"
#include "CliJson.h"

#include "core/locations/LocationsBuild.h"
#include "core/locations/WorldLocations.h"
#include "core/platform/AppFolders.h"
#include "core/text/TextUtils.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vapra::cli {

namespace {

constexpr const char* kLocationsUsage =
    "usage: vapra-cli locations build PLACES.csv OUTDIR | find TEXT [--json] [--dir DATADIR]";

int BadLocationsArgs(std::ostream& err, const std::string& message) {
  err << "vapra-cli locations: " << message << " (" << kLocationsUsage << ")\n";
  return kExitBadArgs;
}

int RunBuild(const TCliArgs& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) return BadLocationsArgs(err, "build needs PLACES.csv and OUTDIR");
  TLocationsBuild result;
  try {
    result = BuildLocationsFiles(args[1], args[2]);
  } catch (const std::exception& e) { // a file that could not be written
    err << "vapra-cli locations: " << e.what() << "\n";
    return kExitBadArgs;
  }
  if (!result.Errors.empty()) {
    for (const std::string& e : result.Errors) err << args[1] << ": " << e << "\n";
    if (result.ErrorCount > result.Errors.size())
      err << args[1] << ": " << result.ErrorCount - result.Errors.size() << " more lines with errors ("
          << result.ErrorCount << " in all)\n";
    err << "vapra-cli locations: nothing written\n";
    return kExitBadArgs;
  }
  out << "wrote " << result.Places << " places of " << result.Countries << " countries to " << args[2]
      << "\n";
  return kExitOk;
}

// The shortest text that reads back as the same float: the database holds 32-bit values.
std::string FloatJson(float x) {
  if (!std::isfinite(x)) return "null";
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, x).ptr;
  return std::string(buf, end);
}

struct TFound {
  std::string Country, Region;
  const TLocationRecord* Record;
};

void WriteJson(const std::vector<TFound>& found, std::ostream& out) {
  out << "[";
  bool first = true;
  for (const TFound& f : found) {
    out << (first ? "\n" : ",\n");
    first = false;
    const TLocationRecord& r = *f.Record;
    out << "  {\"place\": " << JsonString(r.Name) << ", \"region\": " << JsonString(f.Region)
        << ", \"country\": " << JsonString(f.Country) << ", \"latitude\": " << FloatJson(r.Latitude)
        << ", \"longitude\": " << FloatJson(r.Longitude) << ", \"timeZone\": " << FloatJson(r.TimeZone)
        << ", \"altitude\": " << FloatJson(r.Altitude) << ", \"coolingDB\": " << FloatJson(r.CoolingDB)
        << ", \"coolingWB\": " << FloatJson(r.CoolingWB) << ", \"heatingDB\": " << FloatJson(r.HeatingDB)
        << ", \"windSpeed\": " << FloatJson(r.WindSpeed) << ", \"maxDB\": " << FloatJson(r.MaxDB)
        << ", \"minDB\": " << FloatJson(r.MinDB) << ", \"dbRange\": " << FloatJson(r.DBRange) << "}";
  }
  out << (first ? "]\n" : "\n]\n");
}

void WriteText(const std::vector<TFound>& found, std::ostream& out) {
  for (const TFound& f : found) {
    const TLocationRecord& r = *f.Record;
    out << r.Name << ", " << (f.Region.empty() ? f.Country : f.Region + ", " + f.Country) << "\n";
    for (const auto& [label, value] : LocationDetails(r)) out << "  " << label << "\t" << value << "\n";
  }
}

int RunFind(const TCliArgs& args, std::ostream& out, std::ostream& err) {
  TOptionParser options({"--dir"}, {"--json"});
  if (!options.Parse(TCliArgs(args.begin() + 1, args.end()))) return BadLocationsArgs(err, options.Error());
  if (options.Positional().size() != 1) return BadLocationsArgs(err, "find needs one TEXT");
  const std::string text = options.Positional()[0];
  std::string dir = options.Value("--dir").value_or(CliDataDir());
  if (!dir.empty() && dir.back() != '/') dir += '/';
  TLocationPicker db;
  try {
    db.LoadIndex(dir);
    if (auto missing = db.SetDatabase(kAllDatabase)) {
      err << "vapra-cli locations: " << *missing << "\n";
      return kExitBadArgs;
    }
  } catch (const ELocationsError& e) {
    err << "vapra-cli locations: " << e.what() << "\n";
    return kExitBadArgs;
  }
  std::vector<TFound> found;
  for (std::size_t i = 0; i < db.RecordCount(); ++i) {
    const TLocationRecord& r = db.Record(i);
    if (PosText(text, r.Name) == std::string::npos) continue;
    TFound f{db.CountryName(r.Country), std::string(), &r};
    if (r.Region != 0) f.Region = db.RegionName(f.Country, r.Region);
    found.push_back(f);
  }
  if (options.Has("--json"))
    WriteJson(found, out);
  else
    WriteText(found, out);
  return kExitOk;
}

} // namespace

int RunLocations(const TCliArgs& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return BadLocationsArgs(err, "missing build or find");
  if (args[0] == "build") return RunBuild(args, out, err);
  if (args[0] == "find") return RunFind(args, out, err);
  return BadLocationsArgs(err, "unknown sub-command \"" + args[0] + "\"");
}

} // namespace vapra::cli
