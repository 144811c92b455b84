// vapra-cli calibrate: the correction factors that make the coil reproduce measured values. The duty is
// matched by the air-side coefficient factor (or the duty factor), the pressure drops by their factors
// as measured over computed. Every trial rates the coil exactly as `rate --factors-file` will.
#include "CliCalFile.h"
#include "CliCoil.h"
#include "CliCommand.h"
#include "CliJson.h"
#include "CliOptions.h"

#include "core/math/MathError.h"
#include "core/platform/MessageSink.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <memory>

namespace vapra::cli {

namespace {

// The factors a duty may be fitted with.
constexpr double kLowestFactor = 0.2, kHighestFactor = 5.0;
// Relative agreement the fitted duty reaches (the solution itself settles to 1e-5 kW).
constexpr double kDutyTolerance = 1e-6;
constexpr int kMaxFitSteps = 200;

enum class TFitBy { Ho, Duty };

struct TTrial {
  double Qt = 0, AirDp = 0, SteamDp = 0;
  std::uint8_t Status = 0;
  std::string Problem;
};

// Rates a freshly built coil with these factors.
TTrial Rate(const TCoilInputs& in, const TCalFactors& f) {
  TCoilJob job = BuildCoil(in);
  TSteamCoil& c = *job.Setup.Coil;
  c.DutyFactor = f[0];
  c.hoFactor = f[1];
  c.hiFactor = f[2];
  c.AirDPFactor = f[3];
  c.FluidDPFactor = f[4];
  const TRateOutcome o = RateCoil(job);
  TTrial t{c.Qt, 0, 0, o.Status, o.Problem};
  if (o.Status == 0) {
    t.AirDp = c.AirPressureDrop();
    t.SteamDp = c.FluidPressureDrop();
  }
  return t;
}

// The factor (index 0 duty, 1 ho) in (0.2, 5) that makes the duty `measured`; the duty rises with it.
double FitDuty(const TCoilInputs& in, TCalFactors f, std::size_t which, double measured) {
  const char* name = which == 0 ? "duty" : "ho";
  auto g = [&](double x) {
    f[which] = x;
    const TTrial t = Rate(in, f);
    if (t.Status != 0)
      throw EBadArgument("the coil does not solve with a " + std::string(name) + " factor of " +
                         FloatToStrRoundTrip(x) + ": " + t.Problem);
    return t.Qt - measured;
  };
  double lo = kLowestFactor, hi = kHighestFactor;
  double glo = g(lo), ghi = g(hi);
  if (glo > 0 || ghi < 0)
    throw EBadArgument(
        Format("--duty: %g kW is out of reach: with a %s factor of 0.2 to 5 the coil gives %0.4g to "
               "%0.4g kW",
               measured, name, glo + measured, ghi + measured));
  // Regula falsi with the Illinois weighting: the duty is smooth and monotonic in the factor.
  double x = lo;
  int side = 0;
  for (int step = 0; step < kMaxFitSteps; ++step) {
    x = (lo * ghi - hi * glo) / (ghi - glo);
    const double gx = g(x);
    if (std::fabs(gx) <= 0.1 * kDutyTolerance * measured) return x;
    if ((gx > 0) == (ghi > 0)) {
      hi = x;
      ghi = gx;
      if (side == 1) glo /= 2;
      side = 1;
    } else {
      lo = x;
      glo = gx;
      if (side == -1) ghi /= 2;
      side = -1;
    }
    if (hi - lo <= 4e-16 * hi) break;
  }
  f[which] = x;
  const double reached = Rate(in, f).Qt;
  if (std::fabs(reached - measured) > kDutyTolerance * measured)
    throw EBadArgument(
        Format("--duty: no %s factor gives %g kW to 1e-6 (closest %0.9g kW)", name, measured, reached));
  return x;
}

} // namespace

TCliAction DefineCalibrate(CLI::App& cmd) {
  struct TArgs {
    TCoilInputs In;
    std::string Catalogue, Duty, AirDp, SteamDp, By = "ho", Write;
    bool Json = false;
  };
  auto a = std::make_shared<TArgs>();
  AddCoilOptions(cmd, a->In, true);
  AddCatalogueOption(cmd, a->Catalogue);
  AddValue(cmd, "--duty", a->Duty, "measured duty, kW", PositiveCheck());
  AddValue(cmd, "--air-dp", a->AirDp, "measured air pressure drop, Pa", PositiveCheck());
  AddValue(cmd, "--steam-dp", a->SteamDp, "measured steam pressure drop, kPa", PositiveCheck());
  cmd.add_option("--by", a->By, "the factor that fits the duty: ho (air-side coefficient) or duty")
      ->check(CLI::IsMember({"ho", "duty"}));
  cmd.add_option("--write", a->Write, "write the five factors as a 40-byte calibration file (.cal)");
  cmd.add_flag("--json", a->Json, "one JSON object");
  return [a](std::ostream& out, std::ostream& err) {
    if (a->Duty.empty() && a->AirDp.empty() && a->SteamDp.empty())
      throw EBadArgument("give a measured --duty, --air-dp or --steam-dp");
    TCommandSink sink(err, "calibrate");
    TScopedMessageSink scoped(sink);
    UseCatalogue(a->Catalogue);
    TCoilInputs in = a->In;
    TCalFactors f{};
    TTrial t;
    try {
      {
        TCoilJob job = BuildCoil(in);
        const TSteamCoil& c = *job.Setup.Coil;
        f = {c.DutyFactor, c.hoFactor, c.hiFactor, c.AirDPFactor, c.FluidDPFactor};
        if (job.Sizing) {
          // Calibrate the sized coil: size once, then every trial rates that construction.
          const TRateOutcome o = RateCoil(job);
          if (o.Status != 0) {
            err << "vapra-cli calibrate: " << o.Problem << "\n";
            return kExitNotSolved;
          }
          in.Model = job.Setup.Coil->GetModelText();
          in.Size.clear();
        }
      }
      if (!a->Duty.empty()) {
        const std::size_t which = a->By == "duty" ? 0 : 1;
        f[which] = FitDuty(in, f, which, NumberOf(a->Duty));
      }
      t = Rate(in, f);
      if (t.Status != 0) {
        err << "vapra-cli calibrate: " << t.Problem << "\n";
        return kExitNotSolved;
      }
      // Pressure drops are proportional to their factors: measured over computed.
      if (!a->AirDp.empty()) f[3] *= NumberOf(a->AirDp) / t.AirDp;
      if (!a->SteamDp.empty()) f[4] *= NumberOf(a->SteamDp) / t.SteamDp;
      for (double x : f)
        if (!(std::isfinite(x) && x > 0))
          throw EBadArgument("the measured values give a factor that is not positive");
      t = Rate(in, f);
    } catch (const EMathError& e) {
      err << "vapra-cli calibrate: Data Error...: " << e.what() << "\n";
      return kExitNotSolved;
    } catch (const EBadArgument& e) {
      // A measured value out of reach: the calibration is refused, the arguments were fine.
      err << "vapra-cli calibrate: " << e.what() << "\n";
      return kExitNotSolved;
    }
    if (!a->Write.empty()) {
      try {
        WriteCalFile(a->Write, f);
      } catch (const std::exception& e) {
        err << "vapra-cli calibrate: " << e.what() << "\n";
        return kExitBadArgs;
      }
    }
    const std::pair<const char*, double> values[] = {
        {"DutyFactor", f[0]},         {"hoFactor", f[1]},
        {"hiFactor", f[2]},           {"AirDPFactor", f[3]},
        {"FluidDPFactor", f[4]},      {"Qt", t.Qt},
        {"AirPressureDrop", t.AirDp}, {"FluidPressureDrop", t.SteamDp}};
    if (a->Json) {
      TJsonWriter j(out);
      j.BeginObject();
      for (auto [n, v] : values) j.Number(n, v);
      j.EndObject();
    } else {
      for (auto [n, v] : values) out << n << "\t" << FloatToStrRoundTrip(v) << "\n";
    }
    return kExitOk;
  };
}

} // namespace vapra::cli
