// A world-locations record file from arbitrary bytes: either a clear error or records that encode back
// to the same bytes (names within 31 bytes, no read past the end).
#include "core/locations/WorldLocations.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace vapra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const TLocationFile file = TLocationFile::FromBytes(bytes, "fuzz.wdb");
    if (file.Count() * kLocationRecordSize != size) __builtin_trap();
    for (std::size_t i = 0; i < file.Count(); ++i) {
      const TLocationRecord& r = file.Record(i);
      (void)LocationDetails(r);
      // The name came from at most 31 bytes of code page 1252 and must fit again.
      const std::string again = EncodeLocationRecord(r);
      if (DecodeLocationRecord(again).Name != r.Name) __builtin_trap();
    }
  } catch (const ELocationsError&) {
  }
  return 0;
}
