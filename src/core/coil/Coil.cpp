#include "core/coil/Coil.h"

#include "core/coil/SteamCoilInput.h"
#include "core/files/ValueStream.h"
#include "core/files/XMLFile.h"
#include "core/math/MathError.h"
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/text/Format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace vapra {

thread_local double LastEnteringDP = 10.0;

std::string SolveStatusText(int status) {
  if (status < 0 || status >= static_cast<int>(SolveStatusTexts.size())) return {};
  return SolveStatusTexts[static_cast<std::size_t>(status)];
}

// ---- TCustomHeatExchanger --------------------------------------------------------------------------------

TCustomHeatExchanger::TCustomHeatExchanger(std::string modelText) : ModelText(std::move(modelText)) {}

void TCustomHeatExchanger::SetFactors(double dutyFactor, double hiFactorValue, double hoFactorValue) {
  DutyFactor = dutyFactor;
  hiFactor = hiFactorValue;
  hoFactor = hoFactorValue;
}

TCoilFactors TCustomHeatExchanger::Factors() const {
  return {DutyFactor, hoFactor, hiFactor, AirDPFactor, FluidDPFactor};
}

void TCustomHeatExchanger::SetFactors(const TCoilFactors& factors) {
  DutyFactor = factors.DutyFactor;
  hoFactor = factors.hoFactor;
  hiFactor = factors.hiFactor;
  AirDPFactor = factors.AirDPFactor;
  FluidDPFactor = factors.FluidDPFactor;
}

TFluid& TCustomHeatExchanger::AttachedFluid() const {
  if (Fluid == nullptr) throw std::logic_error("heat exchanger: no fluid attached");
  return *Fluid;
}

double TCustomHeatExchanger::GetFluidTemp() const {
  return AttachedFluid().GetT();
}
void TCustomHeatExchanger::SetFluidTemp(double t) {
  AttachedFluid().SetT(t);
}

std::uint8_t TCustomHeatExchanger::TrySolve() {
  try {
    return Solve();
  } catch (const std::exception& failure) {
    SolveMessage = failure.what();
    return SolveStatus = ssDataError;
  }
}

void TCustomHeatExchanger::AllocStepData() {
  StepData.assign(StepRows, std::vector<double>(StepColumns, 0.0));
}

std::string TCustomHeatExchanger::ResultText() const {
  return Format("Qt=%0.1f kW Qs=%0.1f kW", Qt, Qs);
}
std::string TCustomHeatExchanger::GetModelText() const {
  return ModelText;
}
void TCustomHeatExchanger::SetModelText(const std::string& text) {
  ModelText = text;
}
double TCustomHeatExchanger::FluidPressureDrop() const {
  return 0.0;
}
int TCustomHeatExchanger::ConnectionSize() const {
  return -1;
}

void TCustomHeatExchanger::ReadData(TReader& reader) {
  Qt = reader.ReadFloat();
  Qs = reader.ReadFloat();
}

void TCustomHeatExchanger::WriteData(TWriter& /*writer*/) const {}

void TCustomHeatExchanger::ReadXML(TXMLFile& file, TXMLNode node) {
  Qt = file.ReadFloat(node, "Qt", 0.0);
  Qs = file.ReadFloat(node, "Qs", 0.0);
  e = file.ReadFloat(node, "e", 0.0);
  Ntu = file.ReadFloat(node, "Ntu", 0.0);
  Cr = file.ReadFloat(node, "Cr", 0.0);
}

void TCustomHeatExchanger::WriteXML(TXMLFile& file, TXMLNode node) {
  file.WriteFloat(node, "Qt", Qt, "%0.3f", true);
  file.WriteFloat(node, "Qs", Qs, "%0.3f", true);
  file.WriteFloat(node, "e", e, "%0.3f", true);
  file.WriteFloat(node, "Ntu", Ntu, "%0.3f", true);
  file.WriteFloat(node, "Cr", Cr, "%0.3f", true);
}

void TCustomHeatExchanger::Report(TReportSink& /*report*/) {}
void TCustomHeatExchanger::Diagnostics(TReportSink& /*report*/) {}
std::string TCustomHeatExchanger::CopyText() {
  return {};
}

// ---- TCoil: construction and geometry --------------------------------------------------------------------

namespace {
constexpr const char* FallbackModelText = "544 x 720 4r 12f  (14c)";
}

TCoil::TCoil(const std::string& maker, const std::string& modelText, TCoilType coilType, int tubeCode)
    : TCustomHeatExchanger(modelText), Construction(maker, tubeCode, coilType, modelText),
      EnteringDP(LastEnteringDP) {
  TypeCaption = "Coil";
  ModelValid = Construction.TakeStatus() == 0;
  const std::string text = ModelValid ? modelText : std::string(FallbackModelText);
  TCoil::SetModelText(text);
  AirSideFunc = AirSideCoefficient;
}

TCoil::TCoil(const TFinAndTube& construction, TCoilType coilType)
    : TCustomHeatExchanger(construction.ModelText), Construction(construction), EnteringDP(LastEnteringDP) {
  TypeCaption = "Coil";
  Construction.Rec.Code = static_cast<std::uint8_t>(coilType);
  ModelValid = Construction.Status == 0;
  UpdateTubeSide();
  Refresh();
  AirSideFunc = AirSideCoefficient;
}

TCoilDesign TCoil::Design() const {
  return {.DesignVf = DesignVf,
          .DesignAspect = DesignAspect,
          .MaxHeight = MaxHeight,
          .MinHeight = MinHeight,
          .MaxLength = MaxLength,
          .MinLength = MinLength,
          .DesignRows = DesignRows,
          .DesignFins = DesignFins,
          .DutyPerFlow = DutyPerFlow,
          .DefaultAspect = DefaultAspect,
          .DefaultRows = DefaultRows,
          .DefaultFins = DefaultFins,
          .DefaultAirOn = DefaultAirOn,
          .DefaultVf = DefaultVf,
          .DefaultFluidIn = DefaultFluidIn,
          .MaxAirDP = MaxAirDP,
          .MaxFluidDP = MaxFluidDP};
}

void TCoil::SetDesign(const TCoilDesign& design) {
  DesignVf = design.DesignVf;
  DesignAspect = design.DesignAspect;
  MaxHeight = design.MaxHeight;
  MinHeight = design.MinHeight;
  MaxLength = design.MaxLength;
  MinLength = design.MinLength;
  DesignRows = design.DesignRows;
  DesignFins = design.DesignFins;
  DutyPerFlow = design.DutyPerFlow;
  DefaultAspect = design.DefaultAspect;
  DefaultRows = design.DefaultRows;
  DefaultFins = design.DefaultFins;
  DefaultAirOn = design.DefaultAirOn;
  DefaultVf = design.DefaultVf;
  DefaultFluidIn = design.DefaultFluidIn;
  MaxAirDP = design.MaxAirDP;
  MaxFluidDP = design.MaxFluidDP;
}

void TCoil::Refresh() {
  TubeSide = Construction.GetTubeSide();
  Ao = Construction.OuterArea;
  Ai = Construction.InnerArea;
  FinArea = Construction.FinArea;
  AoAi = Construction.AreaRatio;
  AirSide = Construction.GetAirSide();
  SurfEff = AirSide.SurfEff;
  Vi = Construction.InnerVolume;
}

void TCoil::UpdateTubeSide() {
  const TTubeSideData t = Construction.GetTubeSide();
  tWall = t.Wall;
  kWall = t.kTube;
}

void TCoil::PrepareSizing(double /*requiredDuty*/) {}

std::string TCoil::GetModelText() const {
  return Construction.ModelText;
}

void TCoil::SetModelText(const std::string& text) {
  ModelText = text;
  Construction.SetModelText(text);
  ModelValid = Construction.TakeStatus() == 0;
  if (ModelValid) {
    UpdateTubeSide();
    Refresh();
  }
}

void TCoil::SetMakerModelLine(const std::string& maker, const std::string& line) {
  Construction.SetMakerModelLine(maker, line);
  Refresh();
}

void TCoil::SetModelRec(const TModelRec& rec) {
  Construction.SetModelRec(rec);
  Refresh();
}

void TCoil::SetRows(double rows) {
  Construction.SetRows(rows);
  Refresh();
}

void TCoil::SetHeight(double height) {
  Construction.SetHeight(height);
  Refresh();
}

void TCoil::SetLength(double length) {
  Construction.SetLength(length);
  Refresh();
}

void TCoil::SetFpi(double fpi) {
  Construction.SetFpi(fpi);
  Refresh();
}

void TCoil::SetFinMaterial(int index) {
  Construction.SetFinMaterial(index);
  Refresh();
}

void TCoil::SetCircuits(double circuits) {
  Construction.SetCircuits(circuits);
  TubeSide = Construction.GetTubeSide();
  UpdateTubeSide();
}

void TCoil::SetSerpIndex(int index) {
  Construction.SetSerpIndex(index);
  TubeSide = Construction.GetTubeSide();
  UpdateTubeSide();
}

void TCoil::SetTubeMaterial(int index) {
  Construction.Rec.Mt = static_cast<std::uint8_t>(index);
  UpdateTubeSide();
  Refresh();
}

// ---- TCoil: air ------------------------------------------------------------------------------------------

TAirStateRec& TCoil::On() const {
  if (AirOn == nullptr) throw std::logic_error("coil: no entering air attached");
  return *AirOn;
}

TAirStateRec& TCoil::Off() const {
  if (AirOff == nullptr) throw std::logic_error("coil: no leaving air attached");
  return *AirOff;
}

void TCoil::SetMassFlow(double m) {
  TAirStateRec& on = On();
  TAirStateRec& off = Off();
  MassFlow = m;
  on.ma = m;
  off.ma = m;
  VolumeFlow = SafeDiv(m, on.rho, "SetMassFlow");
  FaceVelocity = SafeDiv(VolumeFlow, GetFaceArea(), "SetMassFlow");
  Cair = CheckFinite(m * on.cp, "SetMassFlow");
}

void TCoil::SetVolumeFlow(double V) {
  SetMassFlow(CheckFinite(V * On().rho, "SetVolumeFlow"));
}

void TCoil::SetFaceVelocity(double v) {
  SetMassFlow(CheckFinite(v * GetFaceArea() * On().rho, "SetFaceVelocity"));
}

void TCoil::SetAirOnText(const std::string& text) {
  TAirStateRec& on = On();
  on = ParseDbWb(text, on.P, TypedAirRH);
  SetFaceVelocity(FaceVelocity);
}

std::string TCoil::GetAirOffText() const {
  return FormatDbWb(Off(), "%0.1f");
}

double TCoil::MeanBarometer() const {
  return (On().P + Off().P) / 2.0;
}

void TCoil::SetBarometer(double P) {
  TAirStateRec& on = On();
  TAirStateRec& off = Off();
  SetState(on, P, on.DB, on.WB, pcDbWb);
  SetState(off, P, off.DB, off.WB, pcDbWb);
  SetFaceVelocity(FaceVelocity);
}

double TCoil::GetDBon() const {
  return On().DB;
}
double TCoil::GetWBon() const {
  return On().WB;
}
double TCoil::GetDBoff() const {
  return Off().DB;
}
double TCoil::GetWBoff() const {
  return Off().WB;
}

void TCoil::SetDBon(double t) {
  TAirStateRec& on = On();
  SetState(on, on.P, t, on.W, pcDbW);
  SetFaceVelocity(FaceVelocity);
}

void TCoil::SetWBon(double t) {
  TAirStateRec& on = On();
  SetState(on, on.P, t, on.RH, pcWbRh);
  SetFaceVelocity(FaceVelocity);
}

namespace {
// Air pressure drop: the core pressure-drop equation of Kays & London (Compact Heat Exchangers, 3rd ed.
// 1984, ch. 2: entrance, flow acceleration, core friction, exit).
// Below this face velocity (m/s) the drop is a nominal value per row, without factors.
constexpr double kNoFlowVelocity = 0.001;
constexpr double kNoFlowDropPerRow = 5.0; // Pa
// Entrance (Kc) and exit (Ke) loss coefficients as cubics in the free-flow ratio σ: fits of the Kays &
// London (1984) turbulent curves for multiple-tube cores, kept as released.
constexpr std::array<double, 4> kExitLoss = {1.006211, -2.142254, 1.105172, -0.058724};
constexpr std::array<double, 4> kEntranceLoss = {0.503138, -0.038765, -0.299002, -0.076219};
// Core friction factor f = exp(a + b·ln Re) = e^a·Re^b, a power law of this program's model, kept as
// released (the original author is not recorded).
constexpr double kCoreFrictionLnCoeff = -1.2;
constexpr double kCoreFrictionReExp = -0.3;
// Wet surface: moisture condensing on the fins raises the drop by w = (c − u)·(a·fpi − b) + d with
// u = exp((e − Δt)/f), Δt the dew point above the fluid inlet in °F, once that lies at least 1.6 K.
// A wet-coil multiplier of this program's model, kept as released (the original author is not
// recorded).
constexpr double kWetThreshold = 1.6;     // K, dew point above the fluid inlet
constexpr double kFahrenheitPerK = 1.8;   // the relation takes a difference in °F
constexpr double kWetOffset = 6.29;       // e, °F
constexpr double kWetScale = 25.2;        // f, °F
constexpr double kWetCeiling = 1.2;       // c
constexpr double kWetFinSlope = 0.10746;  // a, per fin per inch
constexpr double kWetFinOffset = 0.03282; // b
constexpr double kWetBase = 0.915677;     // d

double Cubic(const std::array<double, 4>& c, double x) {
  return c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x;
}
} // namespace

double TCoil::AirPressureDrop() const {
  const TAirStateRec& on = On();
  const TAirStateRec& off = Off();
  const char* what = "AirPressureDrop";
  const double n = std::ceil(Construction.Rec.Rows);
  if (FaceVelocity <= kNoFlowVelocity) return kNoFlowDropPerRow * n;

  const double s = AirSide.Sigma;
  const double s2 = s * s;
  const double Ke = Cubic(kExitLoss, s);
  const double Kc = Cubic(kEntranceLoss, s);

  const double Vmax = SafeDiv(FaceVelocity, s, what);
  const double Re = SafeDiv(on.rho * Vmax * AirSide.HydDia, on.mu, what);
  const double f = std::exp(kCoreFrictionLnCoeff + kCoreFrictionReExp * SafeLn(Re, what));
  const double rhoMean = (on.rho + off.rho) / 2.0;
  const double g = SafeDiv(on.rho, off.rho, what);
  const double friction = SafeDiv(n * Construction.AreaPerRow, s, what) * f * SafeDiv(on.rho, rhoMean, what);
  // Velocity head ½·ρ·Vmax² times the bracket of the core pressure-drop equation.
  double dp = 0.5 * on.rho * Vmax * Vmax *
              ((Kc + 1.0 - s2) + 2.0 * (g - 1.0) + friction - g * (1.0 - s2 - Ke)) * AirDPFactor;

  // Condensing moisture on a cold surface raises the drop; a steam coil's surface stays dry.
  const double tfi = AttachedFluid().tfi;
  if (on.DP - tfi >= kWetThreshold) {
    const double t = std::fabs(on.DP - tfi) * kFahrenheitPerK;
    const double u = std::exp((kWetOffset - t) / kWetScale);
    const double w =
        std::max(1.0, (kWetCeiling - u) * (kWetFinSlope * Construction.Rec.fpi - kWetFinOffset) + kWetBase);
    dp *= w;
  }
  return CheckFinite(dp, what);
}

double TCoil::CondensateRate() {
  // Density of ice, kg/m³ (917 at 0 °C, CRC Handbook of Chemistry and Physics; rounded as released).
  constexpr double kIceDensity = 920.0;
  const double rate = CheckFinite((On().W - Off().W) * MassFlow, "CondensateRate");
  IceRate = EnteringDP < 0.0 ? SafeDiv(rate / kIceDensity, Ao, "CondensateRate") : 0.0;
  return rate;
}

void TCoil::SetStepRow(int column, double a, double b, double c, double d) {
  const auto col = static_cast<std::size_t>(column);
  StepData.at(0).at(col) = a;
  StepData.at(2).at(col) = b;
  StepData.at(1).at(col) = c;
  StepData.at(3).at(col) = d;
}

// ---- TCoil: sizing ---------------------------------------------------------------------------------------

namespace {
// Parameters of the sizing searches (choices of this program, not physical constants).
constexpr double kMinRequiredDuty = 0.01;  // kW; a smaller duty is a data error
constexpr double kDutyPerFlowLow = 10.0;   // kW per m³/s learnt by a search, at least
constexpr double kDutyPerFlowHigh = 40.0;  // and at most
constexpr double kSecondAreaRatio = 0.98;  // the second trial of the secant search
constexpr double kSecantRelaxation = 0.9;  // fraction of a full secant step taken
constexpr double kMinSearchArea = 0.00254; // m², the smallest face a step may give
constexpr double kAreaTolerance = 1e-6;    // m², a step this small ends the search
constexpr double kFlatResidual = 1e-9;     // kW, residual change of a flat search
constexpr double kDutyTolerance = 0.0001;  // kW, a residual this small ends the search
constexpr double kFlatResidualFloor = 1.0; // kW, a flat search this far off failed
constexpr int kMaxSecantSteps = 50;
constexpr double kHeightOvershoot = 1.01;   // SizeHeight steps down while Qt exceeds this · Qd
constexpr double kHeightShortfall = 0.98;   // and back up once Qt falls below this · Qd
constexpr double kTubePitchesPerStep = 2.0; // face heights in steps of two tube pitches
// The fraction of the duty a search that has stopped may still miss it by and count as reaching it: a
// converged secant step misses by far less, a search held at a face limit by far more.
constexpr double kReachTolerance = 0.001;
constexpr const char* kOutOfReach = "sizing: no face within the size limits gives this duty";
constexpr const char* kNoTrialReaches = "sizing: no trial within the sizing limits reaches this duty";

bool Reaches(double Qt, double Qd) {
  return std::fabs(Qd - Qt) <= kReachTolerance * Qd;
}
} // namespace

void TCoil::ApplyFlow(double V) {
  if (V > 0.0)
    SetVolumeFlow(V);
  else
    SetFaceVelocity(DesignVf);
}

void TCoil::LearnDutyPerFlow() {
  DutyPerFlow = std::clamp(SafeDiv(Qt, VolumeFlow, "DutyPerFlow"), kDutyPerFlowLow, kDutyPerFlowHigh);
}

double TCoil::InitialArea(double V, double Qd) {
  if (V > 0.0)
    SetVolumeFlow(V);
  else
    VolumeFlow = SafeDiv(Qd, DutyPerFlow, "sizing");
  return SafeDiv(VolumeFlow, DesignVf, "sizing");
}

namespace {
// The height of whole double tube pitches that holds the face area A at the aspect ratio.
double AspectHeight(double A, double aspect, double s) {
  const char* what = "sizing";
  return std::trunc(SafeDiv(SafeSqrt(SafeDiv(A, aspect, what), what), s, what) + 1.0) * s;
}
} // namespace

double TCoil::AreaTrial(double& A, double V, double Qd, bool keepHeight) {
  const char* what = "sizing";
  if (keepHeight) {
    const double height = Construction.Rec.fHeight;
    const double L = std::clamp(SafeDiv(A, height, what), MinLength, MaxLength);
    Construction.SetLength(L);
    A = L * height;
  } else {
    const double s = kTubePitchesPerStep * Construction.GetTubePitch();
    const double H = std::clamp(AspectHeight(A, DesignAspect, s), MinHeight, MaxHeight);
    const double L = std::clamp(SafeDiv(A, H, what), MinLength, MaxLength);
    Construction.SetLength(L);
    Construction.SetHeight(H);
  }
  Refresh();
  ApplyFlow(V);
  Solve();
  return Qd - Qt;
}

namespace {
constexpr const char* kDutyTooSmall = "sizing: the required duty is below 0.01 kW";
constexpr const char* kFlatSearch = "sizing: the duty does not change with the face area";
constexpr const char* kTrialFailed = "sizing: a trial solution did not converge";
constexpr const char* kSearchCountOut = "sizing: no face area found within the step limit";

// The outcome of one secant step of the area search.
struct TSecantOutcome {
  std::uint8_t Status;
  const char* Message; // nullptr while the search goes on or when it succeeded
};

TSecantOutcome JudgeSecantStep(std::uint8_t trialStatus, double r2, double dA, double dr, int steps) {
  if (trialStatus != ssNone) return {ssDataError, kTrialFailed};
  if (std::fabs(r2) < kDutyTolerance || std::fabs(dA) < kAreaTolerance) return {ssNone, nullptr};
  if (std::fabs(dr) < kFlatResidual && std::fabs(r2) > kFlatResidualFloor) return {ssDataError, kFlatSearch};
  if (steps > kMaxSecantSteps) return {ssCountOut, kSearchCountOut};
  return {ssIterating, nullptr};
}
} // namespace

std::uint8_t TCoil::SizingFailed(std::uint8_t status, std::string message) {
  SolveMessage = std::move(message);
  return SolveStatus = status;
}

std::uint8_t TCoil::SizeArea(double V, double Qd, bool keepHeight) {
  if (Qd < kMinRequiredDuty) return SizingFailed(ssDataError, kDutyTooSmall);
  TSecantOutcome outcome{ssIterating, nullptr};
  try {
    double A0 = InitialArea(V, Qd);
    if (!keepHeight) {
      const double s = kTubePitchesPerStep * Construction.GetTubePitch();
      Construction.SetHeight(AspectHeight(A0, DesignAspect, s));
    }
    PrepareSizing(Qd);

    const double r0 = AreaTrial(A0, V, Qd, keepHeight);
    double A1 = kSecondAreaRatio * A0;
    double r1 = AreaTrial(A1, V, Qd, keepHeight);
    double dA = A0 - A1;
    double dr = r0 - r1;
    if (std::fabs(dA) < kAreaTolerance)
      outcome = {ssNone, nullptr};
    else if (std::fabs(dr) < kFlatResidual)
      outcome = {ssDataError, kFlatSearch};

    for (int steps = 1; outcome.Status == ssIterating; ++steps) {
      double A2 = A1 - kSecantRelaxation * r1 * SafeDiv(dA, dr, "sizing");
      if (A2 < kMinSearchArea) A2 = kMinSearchArea;
      const double r2 = AreaTrial(A2, V, Qd, keepHeight);
      dA = A1 - A2;
      dr = r1 - r2;
      A1 = A2;
      r1 = r2;
      outcome = JudgeSecantStep(SolveStatus, r2, dA, dr, steps);
    }
    // A step that ends because a limit holds the face still is no solution unless the duty is met.
    if (outcome.Status == ssNone && !Reaches(Qt, Qd)) outcome = {ssDataError, kOutOfReach};
    if (outcome.Status == ssNone) LearnDutyPerFlow();
  } catch (const std::exception& failure) {
    return SizingFailed(ssDataError, std::string("sizing: ") + failure.what());
  }
  if (outcome.Message != nullptr) return SizingFailed(outcome.Status, outcome.Message);
  return SolveStatus = outcome.Status;
}

std::uint8_t TCoil::SizeForDuty(double V, double Qd) {
  return SizeArea(V, Qd, false);
}
std::uint8_t TCoil::SizeLength(double V, double Qd) {
  return SizeArea(V, Qd, true);
}

void TCoil::HeightTrial(double H, double V) {
  Construction.SetHeight(H);
  Refresh();
  ApplyFlow(V);
  Solve();
}

std::uint8_t TCoil::SizeHeight(double V, double Qd) {
  if (Qd < kMinRequiredDuty) return SizingFailed(ssDataError, kDutyTooSmall);
  try {
    const char* what = "sizing";
    const double A = InitialArea(V, Qd);
    const double length = Construction.Rec.fLength;
    Construction.SetHeight(SafeDiv(A, length, what));
    PrepareSizing(Qd);

    const double s = kTubePitchesPerStep * Construction.GetTubePitch();
    double H = std::trunc(SafeDiv(SafeDiv(A, length, what), s, what) + 1.0) * s;
    HeightTrial(H, V);
    if (Qt >= Qd) {
      while (Qt > kHeightOvershoot * Qd && H > MinHeight + s) {
        H -= s;
        HeightTrial(H, V);
      }
      if (Qt < kHeightShortfall * Qd) {
        H += s;
        HeightTrial(H, V);
      }
    } else {
      while (Qt < Qd && H < MaxHeight) {
        H += s;
        HeightTrial(H, V);
      }
    }
    // Held at a limit: the highest face short of the duty, or the lowest still well above it.
    const bool heldHigh = Qt < Qd && H >= MaxHeight;
    const bool heldLow = Qt > kHeightOvershoot * Qd && H <= MinHeight + s;
    if (SolveStatus == ssNone && (heldHigh || heldLow)) {
      // A search that started above the limit (a duty far beyond reach) stops at the highest face of
      // whole steps within it, the nearest face that can be built.
      const double highest = std::max(s, std::trunc(SafeDiv(MaxHeight, s, what)) * s);
      if (heldHigh && H > highest + s) HeightTrial(highest, V);
      return SizingFailed(ssDataError, kOutOfReach);
    }
    if (SolveStatus == ssNone) LearnDutyPerFlow();
  } catch (const std::exception& failure) {
    return SizingFailed(ssDataError, std::string("sizing: ") + failure.what());
  }
  return SolveStatus;
}

std::uint8_t TCoil::ExhaustiveSearch(double V, double Qd, const std::vector<TExhaustiveTrial>& trials,
                                     bool setRows, bool setFins) {
  if (Qd < kMinRequiredDuty) return SizingFailed(ssDataError, kDutyTooSmall);
  ApplyFlow(V);
  PrepareSizing(Qd);
  const auto run = [&](const TExhaustiveTrial& trial) {
    if (setRows) Construction.SetRows(trial.Rows);
    if (setFins) Construction.SetFpi(trial.Fpi);
    Refresh();
    Solve();
    return std::fabs(Qt - Qd);
  };
  std::size_t best = 0;
  double bestMiss = run(trials[0]);
  double highest = Qt;
  for (std::size_t i = 1; i < trials.size(); ++i) {
    const double miss = run(trials[i]);
    highest = std::max(highest, Qt);
    if (miss < bestMiss) { // on a tie the earlier trial stays best
      bestMiss = miss;
      best = i;
    }
  }
  run(trials[best]);
  // The nearest trial may lie on either side of the duty; only when none reaches it is there no coil.
  if (SolveStatus == ssNone && highest < Qd && !Reaches(highest, Qd))
    return SizingFailed(ssDataError, kNoTrialReaches);
  return SolveStatus;
}

std::uint8_t TCoil::SizeRowsFins(double V, double Qd) {
  std::vector<TExhaustiveTrial> trials{{4, 10}};
  for (double rows : {3.0, 4.0, 5.0, 6.0})
    for (double fins : {8.0, 10.0, 12.0, 14.0}) trials.push_back({rows, fins});
  return ExhaustiveSearch(V, Qd, trials, true, true);
}

std::uint8_t TCoil::SizeRows(double V, double Qd) {
  return ExhaustiveSearch(V, Qd, {{4, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, true, false);
}

std::uint8_t TCoil::SizeFins(double V, double Qd) {
  return ExhaustiveSearch(V, Qd, {{0, 10}, {0, 8}, {0, 10}, {0, 12}}, false, true);
}

// ---- TCoil: persistence ----------------------------------------------------------------------------------

namespace {
// An air state as the older files store it: 15 little-endian doubles, no type byte.
void ReadRawAirState(TReader& reader, TAirStateRec& state) {
  const std::string raw = reader.ReadRaw(sizeof(TAirStateRec));
  double values[15];
  for (std::size_t i = 0; i < 15; ++i) {
    values[i] = RawDouble(raw, i * 8);
    if (!std::isfinite(values[i])) throw EReadError("Invalid floating point value in data file");
  }
  std::memcpy(&state, values, sizeof values);
}
} // namespace

void TCoil::ReadData(TReader& reader) {
  TCustomHeatExchanger::ReadData(reader);
  Construction.ReadData(reader);
  SetModelText(Construction.ModelText);
  Refresh();
  ReadRawAirState(reader, On());
  ReadRawAirState(reader, Off());
  SetMassFlow(reader.ReadFloat());
}

void TCoil::ReadXML(TXMLFile& file, TXMLNode node) {
  TCustomHeatExchanger::ReadXML(file, node);
  Construction.ReadXML(file, node);
  SetModelText(Construction.ModelText);
  Refresh();
  const TXMLNode air = file.GetNode(node, {"air"}, false);
  if (!air) return;
  TAirStateRec& on = On();
  TAirStateRec& off = Off();
  on.DB = file.ReadFloat(air, "dbi", on.DB);
  on.WB = file.ReadFloat(air, "wbi", on.WB);
  off.DB = file.ReadFloat(air, "dbo", off.DB);
  off.WB = file.ReadFloat(air, "wbo", off.WB);
  SetBarometer(file.ReadFloat(air, "Pa", MeanBarometer()));
  double m = file.ReadFloat(air, "ma", MassFlow);
  if (file.ReadStatus() != xrsNone) m = file.ReadFloat(air, "MassFlow", MassFlow);
  SetMassFlow(m);
}

void TCoil::WriteXML(TXMLFile& file, TXMLNode node) {
  TCustomHeatExchanger::WriteXML(file, node);
  Construction.WriteXML(file, node);
  const TXMLNode air = file.GetNode(node, {"air"}, true);
  file.WriteAttr(air, "text", "air state");
  file.WriteFloat(air, "Pa", MeanBarometer(), "%0.3f", true);
  file.WriteFloat(air, "dbi", On().DB, "%0.3f", true);
  file.WriteFloat(air, "wbi", On().WB, "%0.3f", true);
  file.WriteFloat(air, "dbo", Off().DB, "%0.3f", true);
  file.WriteFloat(air, "wbo", Off().WB, "%0.3f", true);
  file.WriteFloat(air, "ma", MassFlow, "%0.3f", true);
  file.WriteAttr(file.WriteFloat(air, "air_dp", AirPressureDrop(), "%0.3f", true), "units", "Pa");
}

} // namespace vapra
