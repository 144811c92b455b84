// Typed air-state text ("db/wb" or a dry bulb) to an air state and back. Any text may come in; the only
// error allowed out is EConvertError for text that is not a number. The first byte picks the
// barometer and relative humidity so the limits are exercised at several pressures.
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
constexpr double kPressures[] = {101.325, 84.0, 55.0, 128.0};
constexpr double kHumidities[] = {0.5, 0.45, 0.01, 1.0};

void Exercise(std::string_view text, double P, double RH) {
  using namespace vapra;
  try {
    TAirStateRec state;
    ParseDbWb(text, state, P, RH);
    (void)AirStateProblem(state);
    (void)FormatDbWb(state, "%0.4f");
  } catch (const EConvertError&) {
  }
  try {
    std::string shown;
    const TAirStateRec state = AirStateFromValue(text, shown, P, RH);
    (void)AirStateProblem(state);
  } catch (const EConvertError&) {
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t selector = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  Exercise(text, kPressures[selector & 3], kHumidities[(selector >> 2) & 3]);
  return 0;
}
