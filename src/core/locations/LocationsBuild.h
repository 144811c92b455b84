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

struct TLocationsBuild {
  std::vector<std::string> Errors;          // "line 12: latitude 95 is outside -90..90"; empty: good
  std::map<std::string, std::string> Files; // file name -> bytes
  std::size_t Places = 0;
  std::size_t Countries = 0;
};

// Reads the CSV text; on any error Files stays empty.
TLocationsBuild BuildLocations(std::string_view csv);

// Builds from the CSV file and writes the files into folder (created when missing). Nothing is written
// when the CSV has an error or cannot be read; each file is replaced atomically.
TLocationsBuild BuildLocationsFiles(const std::string& csvPath, const std::string& folder);

} // namespace vapra
