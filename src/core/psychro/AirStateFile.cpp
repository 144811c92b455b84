#include "core/psychro/AirStateFile.h"

#include "core/coil/CoilLimits.h"
#include "core/files/AtomicFile.h"
#include "core/locations/BoundedRead.h"
#include "core/psychro/AirText.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vapra {

namespace {
constexpr std::size_t kFields = kAirStateFileSize / sizeof(double);
static_assert(sizeof(TAirStateRec) == kAirStateFileSize);

std::uint64_t LoadLE64(const char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

// A state the air texts would refuse (a dry bulb of 1e300 °C, 700 % humidity) or a barometer outside the
// library's range is as unusable as a NaN one. The status of the last check belongs to this state's own
// dry and wet bulb.
bool Usable(const TAirStateRec& state) {
  TAirStateRec recomputed = state;
  AirState(recomputed, state, pcDbWb);
  return Holds(kBarometer, state.P) && AirStateProblem(state).empty();
}
} // namespace

std::optional<TAirStateRec> DecodeAirStateFile(std::string_view bytes) {
  if (bytes.size() != kAirStateFileSize) return std::nullopt;
  double values[kFields];
  for (std::size_t i = 0; i < kFields; ++i) {
    values[i] = std::bit_cast<double>(LoadLE64(bytes.data() + 8 * i));
    if (!std::isfinite(values[i])) return std::nullopt;
  }
  TAirStateRec state;
  std::memcpy(&state, values, sizeof state);
  return state;
}

std::string EncodeAirStateFile(const TAirStateRec& state) {
  double values[kFields];
  std::memcpy(values, &state, sizeof state);
  std::string bytes(kAirStateFileSize, '\0');
  for (std::size_t i = 0; i < kFields; ++i) {
    std::uint64_t v = std::bit_cast<std::uint64_t>(values[i]);
    for (std::size_t b = 0; b < 8; ++b, v >>= 8) bytes[8 * i + b] = static_cast<char>(v & 0xFF);
  }
  return bytes;
}

TAirStateRec ReadAirStateFile(const std::string& fileName) {
  // Read a little more than a record so that a longer file is told apart from a good one.
  const TBoundedRead read = ReadBoundedRegularFile(fileName, kAirStateFileSize + 1);
  const auto state = read.Bytes ? DecodeAirStateFile(*read.Bytes) : std::nullopt;
  if (!state || !Usable(*state)) throw EAirStateFileError("Error reading file " + fileName);
  return *state;
}

void WriteAirStateFile(const std::string& fileName, const TAirStateRec& state) {
  AtomicWriteFile(fileName, EncodeAirStateFile(state));
}

} // namespace vapra
