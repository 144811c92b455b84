// The CSV table of `vapra-cli locations build` from arbitrary bytes: either errors and no files, or a
// database whose every record file decodes and holds every place once in "+All" and once in its
// country's file.
#include "core/locations/LocationsBuild.h"
#include "core/locations/WorldLocations.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace vapra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TLocationsBuild built = BuildLocations(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!built.Errors.empty()) {
    if (!built.Files.empty()) __builtin_trap();
    return 0;
  }
  std::size_t inCountries = 0, inAll = 0;
  for (const auto& [name, bytes] : built.Files) {
    if (name == kRegionsIndexName) continue;
    const TLocationFile file = TLocationFile::FromBytes(bytes, name); // throws only for a broken file
    (name == std::string(kAllDatabase) + kLocationFileExt ? inAll : inCountries) += file.Count();
  }
  if (inAll != built.Places || inCountries != built.Places) __builtin_trap();
  if (built.Files.count(kRegionsIndexName) != 1 || built.Files.size() != built.Countries + 2)
    __builtin_trap();
  return 0;
}
