#pragma once
// The calibration data file: the five correction factors of a coil as five 8-byte little-endian IEEE
// doubles (duty, air-side coefficient, tube-side coefficient, air pressure drop, fluid pressure drop),
// 40 bytes in all. The calibrator writes it beside the program; nothing in this program reads it, but
// other tools of the maker do, so the layout is fixed.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace vapra {

class TCustomHeatExchanger;

struct TCalibrationFactors {
  double Duty = 1.0;
  double ho = 1.0;
  double hi = 1.0;
  double AirDP = 1.0;
  double FluidDP = 1.0;
  bool operator==(const TCalibrationFactors&) const = default;
};

inline constexpr std::size_t CalibrationFileSize = 40;

// The factors of a coil and back.
TCalibrationFactors FactorsOf(const TCustomHeatExchanger& coil);
void ApplyFactors(TCustomHeatExchanger& coil, const TCalibrationFactors& factors);

// The 40 bytes of the file.
std::string CalibrationBytes(const TCalibrationFactors& factors);
// The factors of 40 bytes; nothing for any other length.
std::optional<TCalibrationFactors> ParseCalibrationBytes(std::string_view bytes);

// Writes the file atomically and then makes it read-only, so that no one edits it by accident (Windows
// also hid it; here hiding would mean a dot name, which would move the file the other tools look for).
// An existing read-only file is made writable first, so a second write replaces it. False when anything
// failed: the calibrator carries on silently.
bool WriteCalibrationFile(const std::filesystem::path& path, const TCalibrationFactors& factors) noexcept;

// The program's path with the extension ".cal" (the user's configuration folder when the program's
// folder cannot be written).
std::filesystem::path CalibrationFilePath();

} // namespace vapra
