#include "core/coil/CalibrationFile.h"

#include "core/coil/Coil.h"
#include "core/files/AtomicFile.h"
#include "core/files/ProgramSideFile.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace vapra {

namespace {

void PutLE(std::string& out, double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

double GetLE(std::string_view in, std::size_t at) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i)
    bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return std::bit_cast<double>(bits);
}

constexpr auto WriteBits = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                           std::filesystem::perms::others_write;

} // namespace

TCalibrationFactors FactorsOf(const TCustomHeatExchanger& coil) {
  return {coil.DutyFactor, coil.hoFactor, coil.hiFactor, coil.AirDPFactor, coil.FluidDPFactor};
}

void ApplyFactors(TCustomHeatExchanger& coil, const TCalibrationFactors& f) {
  coil.DutyFactor = f.Duty;
  coil.hoFactor = f.ho;
  coil.hiFactor = f.hi;
  coil.AirDPFactor = f.AirDP;
  coil.FluidDPFactor = f.FluidDP;
}

std::string CalibrationBytes(const TCalibrationFactors& f) {
  std::string out;
  out.reserve(CalibrationFileSize);
  for (double x : {f.Duty, f.ho, f.hi, f.AirDP, f.FluidDP}) PutLE(out, x);
  return out;
}

std::optional<TCalibrationFactors> ParseCalibrationBytes(std::string_view bytes) {
  if (bytes.size() != CalibrationFileSize) return std::nullopt;
  return TCalibrationFactors{GetLE(bytes, 0), GetLE(bytes, 8), GetLE(bytes, 16), GetLE(bytes, 24),
                             GetLE(bytes, 32)};
}

bool WriteCalibrationFile(const std::filesystem::path& path, const TCalibrationFactors& factors) noexcept {
  try {
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
      std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ec);
    AtomicWriteFile(path, CalibrationBytes(factors));
    std::filesystem::permissions(path, WriteBits, std::filesystem::perm_options::remove, ec);
    return !ec;
  } catch (...) {
    return false;
  }
}

std::filesystem::path CalibrationFilePath() {
  return ProgramSidePath(".cal");
}

} // namespace vapra
