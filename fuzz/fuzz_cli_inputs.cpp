// Command-line inputs of sweep, select and rate on arbitrary text: a sweep range ("1..4", "6..14:2",
// lists), select's heights ("0.3..1.2" in whole tubes, or a range) and the 40-byte calibration file. None
// may crash or hang; a range is either refused with EBadArgument or gives finite values above its limit,
// the heights are refused or ascend within the fin-and-tube editor's range, and a calibration file is
// refused or gives five positive factors.
#include "CliCalFile.h"
#include "CliCommand.h"
#include "CliSelect.h"
#include "CliSweep.h"

#include "core/coil/CoilLimits.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    for (double v : vapra::cli::ParseSweepValues(text, "--rows", 0, false))
      if (!std::isfinite(v) || !(v > 0)) std::abort();
  } catch (const vapra::cli::EBadArgument&) {
  }
  try {
    double last = 0;
    for (double h : vapra::cli::SelectHeights(text, 0.0381)) {
      if (!vapra::Holds(vapra::kFatHeightEdit, h) || !(h > last)) std::abort();
      last = h;
    }
  } catch (const vapra::cli::EBadArgument&) {
  }
  vapra::cli::TCalFactors f{};
  std::string problem;
  if (vapra::cli::DecodeCalFile(text, f, problem)) {
    for (double x : f)
      if (!std::isfinite(x) || !(x > 0)) std::abort();
    if (vapra::cli::EncodeCalFile(f) != text) std::abort();
  } else if (problem.empty()) {
    std::abort();
  }
  return 0;
}
