#pragma once
// The calibration file of the desktop calibrator (coil/CalibrationFile.h) as the command line reads and
// writes it: a file whose factors are not all positive finite numbers is refused with the reason.
#include <array>
#include <filesystem>
#include <string>

namespace vapra::cli {

using TCalFactors = std::array<double, 5>; // duty, ho, hi, air DP, fluid DP

// The five factors of a calibration file. Throws EBadArgument (naming option) for a file that cannot be
// read, is not 40 bytes long, or holds a factor that is not a positive finite number.
TCalFactors ReadCalFile(const std::filesystem::path& path, const std::string& option);
// The factors of the bytes of a calibration file; the reason in problem when they are refused.
bool DecodeCalFile(const std::string& bytes, TCalFactors& factors, std::string& problem);
std::string EncodeCalFile(const TCalFactors& factors);
// Writes the file as the calibrator does (atomically, then read-only). Throws EFileWriteError.
void WriteCalFile(const std::filesystem::path& path, const TCalFactors& factors);

} // namespace vapra::cli
