#include "CliCalFile.h"

#include "CliCommand.h"

#include "core/coil/CalibrationFile.h"
#include "core/coil/CoilLimits.h"
#include "core/files/AtomicFile.h"
#include "core/text/TextUtils.h"

namespace vapra::cli {

namespace {

TCalibrationFactors ToCore(const TCalFactors& f) {
  return {f[0], f[1], f[2], f[3], f[4]};
}

} // namespace

bool DecodeCalFile(const std::string& bytes, TCalFactors& factors, std::string& problem) {
  const auto parsed = ParseCalibrationBytes(bytes);
  if (!parsed) {
    problem = "a calibration file holds 40 bytes, this one " + std::to_string(bytes.size());
    return false;
  }
  const TCalFactors f = {parsed->Duty, parsed->ho, parsed->hi, parsed->AirDP, parsed->FluidDP};
  for (std::size_t i = 0; i < f.size(); ++i)
    if (!Holds(kCorrectionFactors[i], f[i])) {
      problem = std::string("the ") + kCorrectionFactors[i].Name + " factor is not a positive number (" +
                FloatToStrRoundTrip(f[i]) + ")";
      return false;
    }
  factors = f;
  return true;
}

std::string EncodeCalFile(const TCalFactors& factors) {
  return CalibrationBytes(ToCore(factors));
}

TCalFactors ReadCalFile(const std::filesystem::path& path, const std::string& option) {
  // Read up to a little beyond the file's size, so that a longer file is refused by its length below.
  constexpr TFileKind kCalFileKind{4096, "a calibration file"};
  std::string bytes;
  try {
    bytes = ReadWholeRegularFile(path, kCalFileKind);
  } catch (const EFileReadError& e) {
    throw EBadArgument(option + ": " + e.what());
  }
  TCalFactors factors{};
  std::string problem;
  if (!DecodeCalFile(bytes, factors, problem))
    throw EBadArgument(option + ": \"" + path.string() + "\" is refused: " + problem);
  return factors;
}

void WriteCalFile(const std::filesystem::path& path, const TCalFactors& factors) {
  if (!WriteCalibrationFile(path, ToCore(factors)))
    throw EFileWriteError(path, "the calibration file was not written");
}

} // namespace vapra::cli
