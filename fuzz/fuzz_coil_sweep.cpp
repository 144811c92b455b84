// A property sweep of the steam coil: the fuzz bytes choose the construction (maker's tube, model-text
// values in and out of range, factors), the entering and leaving air, the steam, the flow and the
// required duty, then run Solve, one sizing operation, the result operations and the reports. Each of them
// must either return (a status from {0, 1, 2, 5}, results without NaN) or throw EMathError; nothing else may
// escape, and nothing may crash or hang.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "core/math/MathError.h"
#include "core/platform/MessageSink.h"
#include "core/platform/ReportSink.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/text/Format.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace vapra;

// Two tube models of the desktop program's default maker, one staggered, one in-line.
constexpr const char* Catalogue = R"(<catalog kind="coil">
  <item><maker>Typical</maker><range>fin and tube coil</range>
    <fin t="0.15" mt="Al" f="1.00" /><tube mt="Cu" f="1.00" /><pat kind="staggered" /><circ basis="height" />
    <model name="1/2 inch steam" d="4"><tube id="11.88" od="12.70" /><pat sx="33.00" sy="38.10" /></model>
    <model name="5/8 inch in-line" d="5"><tube id="14.88" od="15.88" /><pat sx="33" sy="38.1" kind="in-line" /></model>
    <model name="3/8 inch rows" d="3"><fin t="0.12" /><tube id="8.82" od="9.52" /><pat sx="22" sy="25.4" /><circ basis="depth" /></model>
  </item>
</catalog>
)";

class TQuietSink : public TMessageSink {
public:
  void ShowMessage(const std::string&) override {}
};

// Values from the fuzz bytes; zero once they run out.
class TBytes {
public:
  TBytes(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
  unsigned Byte() { return FPos < FSize ? FData[FPos++] : 0u; }
  // A value in lo..hi (16-bit resolution).
  double Range(double lo, double hi) {
    const unsigned v = Byte() | (Byte() << 8);
    return lo + (hi - lo) * v / 65535.0;
  }

private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "coil sweep: %s\n", what);
  std::abort();
}

void CheckValue(double x, const char* what) {
  if (!std::isfinite(x)) Fail(what);
}

void CheckStatus(unsigned status) {
  if (status != ssNone && status != ssIterating && status != ssCountOut && status != ssDataError)
    Fail("unknown status");
}

void CheckSolved(const TSteamCoilSetup& s) {
  const TSteamCoil& c = *s.Coil;
  const struct {
    const char* Name;
    double Value;
  } results[] = {{"Qt", c.Qt},
                 {"Qs", c.Qs},
                 {"e", c.e},
                 {"Ntu", c.Ntu},
                 {"Uo", c.Uo},
                 {"Ui", c.Ui},
                 {"ho", c.ho},
                 {"hi", c.hi},
                 {"Qmax", c.Qmax},
                 {"NtuAir", c.NtuAir},
                 {"ExpNtuAir", c.ExpNtuAir},
                 {"ResistanceRatio", c.ResistanceRatio},
                 {"SteamMassFlow", c.SteamMassFlow},
                 {"EnteringDP", c.EnteringDP},
                 {"leaving DB", s.AirOff->DB},
                 {"leaving WB", s.AirOff->WB},
                 {"leaving H", s.AirOff->H},
                 {"steam m", s.Steam->m},
                 {"steam Flux", s.Steam->Flux}};
  for (const auto& r : results) CheckValue(r.Value, r.Name);
}

// Runs op; a returned status is checked, EMathError is the documented failure.
template <class TOp> void Expect(TOp op) {
  try {
    op();
  } catch (const EMathError&) {
  }
}

void Sweep(TBytes& in) {
  static const int tubes[] = {4, 5, 3, 104, 7};
  TSteamCoilSettings settings;
  const int tube = tubes[in.Byte() % 5];
  settings.ModelText = Format("%g %g %gr %gf %gc", in.Range(-100, 30000), in.Range(-100, 60000),
                              in.Range(-2, 25), in.Range(-5, 40), in.Range(-5, 2000));
  const bool wide = in.Byte() & 1; // out-of-range air as well
  settings.Pressure = wide ? in.Range(-10, 250) : in.Range(70, 120);
  const double steamTemp = in.Range(-50, 400);
  settings.FaceVelocity = in.Range(-1, 20);
  const double dbOn = wide ? in.Range(-100, 200) : in.Range(-10, 45);
  const double wbOn = dbOn - (wide ? in.Range(-20, 60) : in.Range(0, 20));
  const double dbOff = in.Range(-100, 200);
  const double wbOff = dbOff - in.Range(-20, 60);
  const double V = in.Range(-1, 30);
  const double Qd = in.Range(-1, 1000);
  const unsigned op = in.Byte();

  TSteamCoilSetup s;
  try {
    s = MakeSteamCoil(settings);
    s.Coil->Construction.SetMakerTube("Typical", tube);
    s.Coil->Refresh();
    s.Coil->UpdateTubeSide();
    SetState(*s.AirOn, settings.Pressure, dbOn, wbOn, pcDbWb);
    SetState(*s.AirOff, settings.Pressure, dbOff, wbOff, pcDbWb);
    s.Coil->SetFaceVelocity(settings.FaceVelocity);
  } catch (const EMathError&) {
    return; // no coil to sweep: the inputs give no air flow
  }
  TSteamCoil& c = *s.Coil;
  Expect([&] { c.SetSteamTemp(steamTemp); });
  c.SetFactors(in.Range(0, 3), in.Range(0, 3), in.Range(0, 3));
  c.UseFouling = in.Byte() & 1;

  Expect([&] {
    const unsigned status = c.Solve();
    CheckStatus(status);
    if (status != ssNone && status != ssCountOut) Fail("Solve ended iterating");
    CheckSolved(s);
  });
  Expect([&] {
    unsigned status = 0;
    switch (op % 6) {
    case 0:
      status = c.SizeForDuty(V, Qd);
      break;
    case 1:
      status = c.SizeHeight(V, Qd);
      break;
    case 2:
      status = c.SizeLength(V, Qd);
      break;
    case 3:
      status = c.SizeRowsFins(V, Qd);
      break;
    case 4:
      status = c.SizeRows(V, Qd);
      break;
    default:
      status = c.SizeFins(V, Qd);
      break;
    }
    CheckStatus(status);
    if (status == ssNone) CheckValue(c.Qt, "sized duty");
  });
  Expect([&] { CheckValue(c.FluidPressureDrop(), "steam pressure drop"); });
  Expect([&] { CheckValue(c.AirPressureDrop(), "air pressure drop"); });
  Expect([&] {
    CheckValue(c.CondensateRate(), "condensate rate");
    CheckValue(c.IceRate, "ice rate");
  });
  Expect([&] {
    const int size = c.ConnectionSize();
    if (size < 15 || size > 750) Fail("connection size");
  });
  if (op & 0x80) Expect([&] { CheckValue(c.Simulate(), "simulated duty"); });
  if (op & 0x40) {
    TRecordingReportSink report;
    Expect([&] { c.Report(report); });
    Expect([&] { c.Diagnostics(report); });
    Expect([&] { (void)c.CopyText(); });
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static TQuietSink sink;
  SetMessageSink(&sink);
  char folder[] = "/tmp/fuzz_coil_sweep_XXXXXX";
  if (mkdtemp(folder) == nullptr) return 0;
  std::ofstream(std::filesystem::path(folder) / CatalogueFileName) << Catalogue;
  SetCatalogueDir(folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBytes in(data, size);
  Sweep(in);
  return 0;
}
