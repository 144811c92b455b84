// "Regions.idx" from arbitrary bytes, with a small valid record file beside it: the picker lists every
// database and region it names and never opens a file outside its folder.
#include "core/locations/LocationsBuild.h"
#include "core/locations/WorldLocations.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

using namespace vapra;

namespace {

struct TScratchDir {
  std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("fuzz_locations_idx_" + std::to_string(::getpid()));
  TScratchDir() {
    std::filesystem::create_directories(Path);
    const TLocationsBuild built = BuildLocations("Monaco,,Monte Carlo,43.73,7.42,1,50\n"
                                                 "France,Provence,Nice,43.66,7.22,1,4\n");
    for (const auto& [name, bytes] : built.Files)
      if (name != kRegionsIndexName) std::ofstream(Path / name, std::ios::binary) << bytes;
  }
  ~TScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
};

const TScratchDir& Scratch() {
  static const TScratchDir dir;
  return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = Scratch().Path.string() + "/";
  {
    std::ofstream out(folder + kRegionsIndexName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  TLocationPicker picker;
  try {
    picker.LoadIndex(folder);
  } catch (const ELocationsError&) {
    return 0;
  }
  for (const std::string& database : picker.Databases()) {
    try {
      if (picker.SetDatabase(database)) continue; // not installed
    } catch (const ELocationsError&) {
      continue;
    }
    for (const std::string& region : picker.Regions()) {
      picker.SetRegion(region);
      for (const TPlaceEntry& p : picker.Places()) {
        if (p.RecordNo >= picker.RecordCount()) __builtin_trap();
        (void)picker.DisplayName(p.RecordNo, region);
        (void)picker.DisplayName(p.RecordNo, kAllDatabase);
      }
    }
  }
  return 0;
}
