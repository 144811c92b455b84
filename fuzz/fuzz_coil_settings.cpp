// Stored settings of the main window (the user's settings file is outside data) as the coil the program
// starts from. One line each: maker, model text, catalogue line, entering air, leaving air, then
// barometer, steam temperature, height, length and face velocity as number texts. Building the coil may
// refuse the values with an exception (the window then starts from a first run's coil), but it must not
// crash or hang, and a coil it builds must hold finite air flows.
#include "catalogue/CoilMakers.h"
#include "coil/SteamCoil.h"
#include "text/TextUtils.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

namespace {

void ReadNumber(std::istream& in, double& value) {
  std::string line;
  if (!std::getline(in, line)) return;
  double x = 0;
  if (vapra::TryStrToFloat(line, x)) value = x;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vapra;
  static const bool catalogue = [] {
    SetCatalogueDir(VAPRA_SOURCE_DIR "/data/");
    return true;
  }();
  (void)catalogue;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  TSteamCoilSettings s;
  for (std::string* text : {&s.Maker, &s.ModelText, &s.CatalogueLine, &s.AirOnText, &s.AirOffText}) {
    std::string line;
    if (std::getline(in, line)) *text = line;
  }
  for (double* number : {&s.Pressure, &s.SteamTemp, &s.Height, &s.Length, &s.FaceVelocity})
    ReadNumber(in, *number);
  try {
    TSteamCoilSetup setup = MakeSteamCoil(s);
    if (!std::isfinite(setup.Coil->VolumeFlow) || !std::isfinite(setup.Coil->MassFlow)) std::abort();
  } catch (const std::exception&) {
    // Refused settings: the program falls back to the first run's coil.
  }
  return 0;
}
