// The moist-air state file from arbitrary bytes: only exactly 120 bytes of finite doubles are accepted,
// and an accepted state writes back to the same bytes.
#include "core/psychro/AirStateFile.h"

#include <cmath>
#include <cstdint>
#include <string_view>

using namespace vapra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto state = DecodeAirStateFile(bytes);
  if (!state) {
    if (size == kAirStateFileSize) {
      // Refused at the right size: some value must not be finite.
      bool allFinite = true;
      for (std::size_t i = 0; i < size; i += 8) {
        double x;
        __builtin_memcpy(&x, data + i, 8);
        allFinite = allFinite && std::isfinite(x);
      }
      if (allFinite) __builtin_trap();
    }
    return 0;
  }
  if (size != kAirStateFileSize || EncodeAirStateFile(*state) != bytes) __builtin_trap();
  return 0;
}
