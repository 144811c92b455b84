#include "CliCalFile.h"

#include "CliCommand.h"

#include "files/AtomicFile.h"
#include "text/TextUtils.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vapra::cli {

namespace {

constexpr const char* kFactorNames[] = {"duty", "ho", "hi", "air DP", "fluid DP"};

std::uint64_t LoadLE(const char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

void StoreLE(std::uint64_t v, std::string& out) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

bool DecodeCalFile(const std::string& bytes, TCalFactors& factors, std::string& problem) {
  if (bytes.size() != kCalFileSize) {
    problem = "a calibration file holds 40 bytes, this one " + std::to_string(bytes.size());
    return false;
  }
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const double f = std::bit_cast<double>(LoadLE(bytes.data() + 8 * i));
    if (!(std::isfinite(f) && f > 0)) {
      problem = std::string("the ") + kFactorNames[i] + " factor is not a positive number (" +
                FloatToStrRoundTrip(f) + ")";
      return false;
    }
    factors[i] = f;
  }
  return true;
}

std::string EncodeCalFile(const TCalFactors& factors) {
  std::string bytes;
  for (double f : factors) StoreLE(std::bit_cast<std::uint64_t>(f), bytes);
  return bytes;
}

TCalFactors ReadCalFile(const std::filesystem::path& path, const std::string& option) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) throw EBadArgument(option + ": cannot read \"" + path.string() + "\"");
  TCalFactors factors{};
  std::string problem;
  if (!DecodeCalFile(*bytes, factors, problem))
    throw EBadArgument(option + ": \"" + path.string() + "\" is refused: " + problem);
  return factors;
}

void WriteCalFile(const std::filesystem::path& path, const TCalFactors& factors) {
  AtomicWriteFile(path, EncodeCalFile(factors));
  std::error_code ec; // the content is written; a file system without permissions keeps it writable
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace, ec);
}

} // namespace vapra::cli
