#pragma once
// Building a world-locations database from a CSV table of places, one per line:
//   country, region, place, latitude, longitude, time zone, altitude
//   [, cooling DB, cooling WB, heating DB, wind speed, max DB, min DB, DB range]
// Degrees north and east positive, hours east of UTC, metres, °C, m/s. A first line whose first field
// is "country" is a heading; empty lines and lines starting with "#" are skipped; a field may be quoted
// ("..." with "" for a quote). Missing or empty climate fields are stored as NaN.
//
// The result is "Regions.idx" and one record file per database: "+All.wdb" with every place (regions
// of "+All" are the countries) and "<country>.wdb" with the places of one country.
#include "core/locations/WorldLocations.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vapra {

// The errors a build keeps in full; the rest are only counted, so a table of garbage gives a few lines.
inline constexpr std::size_t kLocationsErrorsKept = 10;
// The most places a database holds: the picker lists a database's places in one list, and 84 MB of
// records is more than any world-locations table has.
inline constexpr std::size_t kMaxLocationsPlaces = 1000000;

struct TLocationsBuild {
  std::vector<std::string> Errors;          // "line 12: latitude 95 is outside -90..90"; empty: good
  std::size_t ErrorCount = 0;               // every error, also those beyond the first kLocationsErrorsKept
  std::map<std::string, std::string> Files; // file name -> bytes
  std::size_t Places = 0;
  std::size_t Countries = 0;
};

// Reads the CSV text; on any error Files stays empty.
TLocationsBuild BuildLocations(std::string_view csv);

// Builds from the CSV file and writes the files into folder (created when missing). Nothing is written
// when the CSV has an error or cannot be read; the files replace the previous database as one, the index
// last (AtomicWriteFiles), so a failure while writing leaves that database as it was.
TLocationsBuild BuildLocationsFiles(const std::string& csvPath, const std::string& folder);

} // namespace vapra
