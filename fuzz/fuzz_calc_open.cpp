// Opening a calculation from arbitrary bytes: as a "datafile" document or, when the bytes are not XML,
// as an older value-stream file. Every input must end in one of the documented outcomes, and a refused
// input must leave the live coil exactly as it was.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "core/document/CalcDocument.h"
#include "core/document/OpenedValues.h"
#include "core/math/MathError.h"
#include "core/platform/MessageSink.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace vapra;

namespace {

class TSilentSink : public TMessageSink {
public:
  void ShowMessage(const std::string&) override {}
};

TSilentSink gSink;
std::filesystem::path gDir;

void RemoveDir() {
  std::error_code ec;
  std::filesystem::remove_all(gDir, ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The catalogue may be written to (a model it lacks is added), so work on a copy.
  std::string tmpl = (std::filesystem::temp_directory_path() / "vapra-fuzz-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  gDir = tmpl;
  std::atexit(RemoveDir);
  std::filesystem::copy_file(std::filesystem::path(VAPRA_SOURCE_DIR) / "data" / "CoilMakers.xml",
                             gDir / "CoilMakers.xml");
  SetCatalogueDir(gDir.string());
  SetMessageSink(&gSink);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSteamCoilSetup live = MakeDefaultSteamCoil();
  static const TFileProperties props0;
  static const std::string before = CalculationText("Vapra", props0, *live.Coil);
  TFileProperties props;
  TSteamCoilSetup scratch;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TOpenOutcome r = OpenCalculationBytes(bytes, "Vapra", "Vapra 1.1.0.0 DataFile", props, *live.Coil,
                                        [&]() -> TCustomHeatExchanger& {
                                          scratch = MakeSteamCoil(live.Coil->Input());
                                          return *scratch.Coil;
                                        });
  if (r.Result == orNothing) std::abort();
  if (r.Result != orLoaded) {
    if (CalculationText("Vapra", props0, *live.Coil) != before) std::abort();
    return 0;
  }
  // What a file brought passes the checks of typed values, and the circuits lie in the setter's range.
  if (!CheckOpenedValues(*live.Coil).empty()) std::abort();
  if (live.Coil->GetCircuits() < 1.0 || live.Coil->GetCircuits() > 1600.0) std::abort();
  // A loaded coil must still solve to a status or throw the documented error, then start afresh.
  try {
    live.Coil->Solve();
  } catch (const EMathError&) {
  }
  live = MakeDefaultSteamCoil();
  return 0;
}
