// Stored settings of the main window (the user's settings file is outside data) as the coil the program
// starts from. One line each: maker, model text, catalogue line, entering air, leaving air, then
// barometer, steam temperature, height, length and face velocity as number texts. Building the coil may
// refuse the values with an exception (the window then starts from a first run's coil), but it must not
// crash or hang, and a coil it builds must hold finite air flows.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "core/text/TextUtils.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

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
  // A copy of the catalogue: an unknown maker makes the catalogue add its default maker and save itself.
  static const bool catalogue = [] {
    static char dir[] = "/tmp/vapra-fuzz-catalogue-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    });
    std::filesystem::copy_file(VAPRA_SOURCE_DIR "/data/CoilMakers.xml", std::string(dir) + "/CoilMakers.xml");
    SetCatalogueDir(std::string(dir) + "/");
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
