// Command-line inputs of sweep and rate on arbitrary text: a sweep range ("1..4", "6..14:2", lists) and
// the 40-byte calibration file. Neither may crash or hang; a range is either refused with EBadArgument or
// gives finite values above its limit, and a calibration file is refused or gives five positive factors.
#include "CliCalFile.h"
#include "CliCommand.h"
#include "CliSweep.h"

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
