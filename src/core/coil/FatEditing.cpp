#include "core/coil/FatEditing.h"

#include "core/catalogue/CoilMakers.h"
#include "core/coil/Coil.h"
#include "core/coil/CoilLimits.h"
#include "core/steam/Fluid.h"
#include "core/text/Format.h"
#include "core/units/UnitRecs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace vapra {

namespace {

// The finned length moves on a 50 mm grid.
constexpr double LengthStepM = 0.05;
// Rows step by one below this count, by two at and above it.
constexpr double RowsPairUpFrom = 6;
constexpr double RowsPairDownFrom = 8;
// Face velocity above which condensate carry-over and noise become likely (black at the first, full
// warning at the second), m/s.
constexpr double VfGradeLow = 2.4;
constexpr double VfGradeHigh = 3.1;
// The L/H text of a coil without height.
constexpr double NoHeightRatio = 1.7E308;
// Tolerance of "a whole number of tubes per circuit".
constexpr double WholeTolerance = 1e-9;

bool IsWhole(double x) {
  return std::fabs(x - std::round(x)) < WholeTolerance;
}
bool IsOdd(double r) {
  return std::fmod(std::fabs(r), 2.0) == 1.0;
}

struct THsl {
  double H, S, L;
};

THsl ToHsl(double r, double g, double b) {
  const double mx = std::max({r, g, b});
  const double mn = std::min({r, g, b});
  const double l = (mx + mn) / 2;
  if (mx == mn) return {0, 0, l};
  const double d = mx - mn;
  const double s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
  double h = 0;
  if (mx == r)
    h = (g - b) / d + (g < b ? 6 : 0);
  else if (mx == g)
    h = (b - r) / d + 2;
  else
    h = (r - g) / d + 4;
  return {h / 6, s, l};
}

double HueToRgb(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

std::string RgbText(double r, double g, double b) {
  const auto byte = [](double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
  return Format("#%02x%02x%02x", byte(r), byte(g), byte(b));
}

std::string HslText(const THsl& c) {
  if (c.S == 0) return RgbText(c.L, c.L, c.L);
  const double q = c.L < 0.5 ? c.L * (1 + c.S) : c.L + c.S - c.L * c.S;
  const double p = 2 * c.L - q;
  return RgbText(HueToRgb(p, q, c.H + 1.0 / 3), HueToRgb(p, q, c.H), HueToRgb(p, q, c.H - 1.0 / 3));
}

double Channel(TColor c, int shift) {
  return static_cast<double>((c >> shift) & 0xFF) / 255.0;
}

THsl HslOf(TColor c) {
  return ToHsl(Channel(c, 0), Channel(c, 8), Channel(c, 16));
}

// The colour name of an item that needs no warning.
std::string InkText(TColor Ink) {
  if (Ink == clBlack) return "black";
  return RgbText(Channel(Ink, 0), Channel(Ink, 8), Channel(Ink, 16));
}

std::string Item(const std::string& colour, const std::string& text) {
  return Format("<li style=\"color:%s\">%s</li>", colour, text);
}

} // namespace

double FinHeightStep(double height, double tubePitch, bool up) {
  const double s = 2 * tubePitch;
  if (s <= 0) return height;
  return std::round(height / s + (up ? 1 : -1)) * s;
}

double SnapFinHeight(double height, double tubePitch) {
  const double s = 2 * tubePitch;
  if (s <= 0) return height;
  return std::max(s, std::round(height / s) * s);
}

double FinnedLengthStep(double length, bool up) {
  return std::round(length / LengthStepM + (up ? 1 : -1)) * LengthStepM;
}

double RowsStep(double rows, bool up) {
  const double r = std::round(rows);
  if (up) return (r < RowsPairUpFrom || IsOdd(r)) ? r + 1 : r + 2;
  return (r < RowsPairDownFrom || IsOdd(r)) ? r - 1 : r - 2;
}

double FinDensityStep(double fpi, bool up) {
  const double f = std::round(fpi);
  const bool odd = IsOdd(f);
  if (up) return odd ? f + 1 : f + 2;
  return odd ? f - 1 : f - 2;
}

std::optional<double> FinPitchStep(double pitch, double lo, double hi, bool up) {
  if (up) {
    if (pitch >= hi) return std::nullopt;
    return std::trunc(pitch + 1);
  }
  if (pitch <= lo + 1) return std::nullopt;
  const double whole = std::trunc(pitch);
  return whole != pitch ? whole : pitch - 1;
}

std::optional<double> CircuitsStep(double tubes, double circuits, double tubeCount, bool up) {
  if (circuits <= 0 || tubes <= 0) return std::nullopt;
  if (!up) {
    double n = std::trunc(tubes / circuits);
    do {
      n += 1;
      if (n > tubeCount) return std::nullopt;
    } while (!IsWhole(tubes / n));
    return std::round(tubes / n);
  }
  double n = std::round(tubes / circuits);
  do {
    n -= 1;
    if (n < 1) return IsWhole(tubes) ? std::optional<double>(std::round(tubes)) : std::nullopt;
  } while (!IsWhole(tubes / n));
  return std::round(tubes / n);
}

std::string GradeColour(double value, double low, double high, TColor Ink) {
  double t = high != low ? (value - low) / (high - low) : (value >= high ? 1 : 0);
  if (!std::isfinite(t)) t = 1;
  t = std::clamp(t, 0.0, 1.0);
  const THsl from = HslOf(Ink);
  const THsl to = ToHsl(1.0, 0x45 / 255.0, 0);
  return HslText({from.H + (to.H - from.H) * t, from.S + (to.S - from.S) * t, from.L + (to.L - from.L) * t});
}

std::string FatCaption(TCoil& coil) {
  const TModelRec& rec = coil.Construction.GetModelRec();
  const std::string code = MakerModelCode(rec);
  if (!code.empty()) return rec.Mnf + ": " + code;
  return coil.GetModelText();
}

namespace {
constexpr double kMmPerInch = 25.4; // exact by definition
constexpr double kMPerInch = 0.0254;

// The fin density nearest to fpi whose pitch lies within the pitch edit's range, at most the model's
// highest density, and clears the fin of thickness tf (m).
double BuildableFpi(double fpi, double tf) {
  const double widest = kMmPerInch / kFatFinPitchEdit.High;
  const double densest = std::min(kModelFins.High, kMmPerInch / kFatFinPitchEdit.Low);
  double f = std::clamp(std::isfinite(fpi) ? fpi : widest, widest, densest);
  // Thick fins: the most whole fins per inch that still leave a gap.
  if (!FinPitchClearsFin(f, tf) && tf > 0) f = std::max(widest, std::ceil(kMPerInch / tf) - 1);
  return f;
}
} // namespace

std::vector<std::string> MakeBuildable(TCoil& coil) {
  std::vector<std::string> notes;
  const TFinAndTube& fat = coil.Construction;
  const double tubes = coil.GetRows() * fat.TubesHigh;
  const double circuits = coil.GetCircuits();
  const double whole = std::clamp(std::round(circuits), 1.0, std::max(1.0, tubes));
  if (whole != circuits || !CircuitsFitTubes(circuits, tubes)) {
    coil.SetCircuits(whole);
    notes.push_back(Format("%0.6g circuits cannot be built on %0.0f tubes: %0.0f taken", circuits, tubes,
                           coil.GetCircuits()));
  }
  const double fpi = coil.GetFpi();
  const double tf = fat.GetModelRec().tf;
  const double f = BuildableFpi(fpi, tf);
  if (f != fpi) {
    coil.SetFpi(f);
    notes.push_back(Format("A fin density of %0.6g fpi cannot be built (pitch %0.6g mm): %0.4g fpi taken",
                           fpi, fpi > 0 ? kMmPerInch / fpi : 0.0, coil.GetFpi()));
  }
  return notes;
}

TFatSizing FatSizingOutcome(double target, std::uint8_t status, const std::string& message) {
  TFatSizing s{true, target, status != ssNone, {}};
  if (!s.Failed) return s;
  // The searches' messages start "sizing: ", which the item's own words already say.
  constexpr std::string_view prefix = "sizing: ";
  s.Reason = message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
  if (s.Reason.empty()) s.Reason = SolveStatusText(status);
  return s;
}

std::string FatSizingProblem(const TFatSizing& sizing) {
  if (!sizing.Failed) return {};
  return Format("Not sized for %0.1f kW: %s", sizing.Target, sizing.Reason);
}

namespace {
// The target and the margin over it, or why the target was not reached.
std::string SizingItem(const TFatSizing& sizing, const TCoil& coil, const std::string& ink) {
  const std::string target = UnitsText(urHexDuty, true, "\t", false, sizing.Target);
  if (sizing.Failed) return Item(WarningColour, "Target " + target + " not reached: " + sizing.Reason);
  const double margin = sizing.Target != 0 ? 100.0 * (coil.Qt - sizing.Target) / sizing.Target : 0.0;
  return Item(ink, Format("Target %s, margin %+0.1f %%", target, margin));
}
} // namespace

std::vector<std::string> FatDiagnostics(TCoil& coil, TColor Ink, const TFatSizing& sizing,
                                        const std::vector<std::string>& notes) {
  std::vector<std::string> lines;
  try {
    const std::uint8_t status = coil.Solve();
    lines.emplace_back("<html><head><style type=\"text/css\">"
                       "body {font-family:arial;margin:0;padding:0} "
                       "ul {font-size:8pt;list-style-type:circle;margin-top:5px}"
                       "</style></head>");
    lines.emplace_back("<body><ul>");
    TFinAndTube& fat = coil.Construction;
    const TModelRec& rec = fat.GetModelRec();
    lines.push_back(FormatUnits("<li>Face Area = %s %s</li>", urHexArea, false, fat.FaceArea));
    lines.push_back(
        Format("<li>L/H = %0.3f</li>", rec.fHeight != 0 ? rec.fLength / rec.fHeight : NoHeightRatio));
    lines.push_back(FormatUnits("<li>Ao = %s %s</li>", urHexArea, false, fat.OuterArea));
    lines.push_back(FormatUnits("<li>Dry Weight = %s %s</li>", urHexMass, false, fat.CalcWeight()));
    lines.push_back(Format("<li>%d tubes high</li>", fat.TubesHigh));
    const double perCircuit = rec.Circ != 0 ? std::trunc(rec.Rows * fat.TubesHigh / rec.Circ) : 0;
    lines.push_back(Format("<li>%0.0f tubes per circuit</li>", perCircuit));
    const double unlinked = fat.TubeCount - perCircuit * rec.Circ;
    const std::string ink = InkText(Ink);
    lines.push_back(Item(unlinked > 1 ? WarningColour : ink, Format("%0.0f unlinked tubes", unlinked)));
    lines.push_back(fat.OppositeEnds ? Item(OppositeSidesColour, "Opposite side conns.")
                                     : Item(ink, "Same side conns."));
    const auto graded = [&](const char* fmt, UnitRec& ur, double x, double lo, double hi) {
      lines.push_back(Item(GradeColour(x, lo, hi, Ink), Format(fmt, UnitsText(ur, true, "\t", false, x))));
    };
    graded("Air Vf = %s", urAirV, coil.FaceVelocity, VfGradeLow, VfGradeHigh);
    graded("Air dP = %s", urAirDp, coil.AirPressureDrop(), 0, coil.MaxAirDP);
    const std::string fluid = coil.Fluid != nullptr ? coil.Fluid->Caption : std::string("Fluid");
    const double fluidDP = coil.FluidPressureDrop();
    lines.push_back(Item(GradeColour(fluidDP, 0, coil.MaxFluidDP, Ink),
                         Format("%s dP = %s", fluid, UnitsText(urSteamDp, true, "\t", false, fluidDP))));
    if (status == ssNone)
      lines.push_back(Item(GradeColour(coil.e, 1, 0, Ink),
                           Format("Total Duty = %s", UnitsText(urHexDuty, true, "\t", false, coil.Qt))));
    if (sizing.Ran && (status == ssNone || sizing.Failed)) lines.push_back(SizingItem(sizing, coil, ink));
    for (const std::string& note : notes) lines.push_back(Item(WarningColour, note));
    lines.emplace_back("</ul></body></html>");
  } catch (const std::exception&) {
    lines.emplace_back("coil not solved...");
  }
  return lines;
}

} // namespace vapra
