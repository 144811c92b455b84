// Calibration data bytes: only 40 bytes are factors, and they write back to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/coil/CalibrationFile.h"

using namespace vapra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto factors = ParseCalibrationBytes(bytes);
  if (factors.has_value() != (size == CalibrationFileSize)) __builtin_trap();
  if (factors && CalibrationBytes(*factors) != bytes) __builtin_trap();
  return 0;
}
