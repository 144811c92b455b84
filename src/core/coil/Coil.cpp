#include "coil/Coil.h"

#include "files/ValueStream.h"
#include "files/XMLFile.h"
#include "math/MathError.h"
#include "psychro/AirText.h"
#include "psychro/Psychro.h"
#include "steam/Fluid.h"
#include "text/Format.h"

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

// ---- Relations -------------------------------------------------------------------------------------------

double CounterflowEffectiveness(double Ntu, double Cr) {
  if (Cr == 0.0) return 1.0 - std::exp(-Ntu);
  if (Cr == 1.0) return Ntu / (Ntu + 1.0);
  const double d = std::exp(-(1.0 - Cr) * Ntu);
  double result;
  if (std::fabs(Cr * d - 1.0) < 1e-9)
    result = Ntu / (Ntu + 1.0);
  else
    result = (1.0 - d) / (1.0 - Cr * d);
  // An overflowing exponential has no finite effectiveness: fall back to the balanced-flow form.
  if (!std::isfinite(d) || !std::isfinite(result)) return Ntu / (Ntu + 0.5);
  return result;
}

namespace {

struct TBankConstants {
  double C;
  double m;
  double F;
};

TBankConstants StaggeredBank(double ReD, double pitchRatio) {
  if (ReD <= 1000.0) return {0.71, 0.5, 1.0};
  if (ReD <= 200000.0) {
    if (pitchRatio > 2.0) return {0.4, 0.6, 1.0};
    return {0.35, 0.6, SafePow(pitchRatio, 0.2, "TubeBankCoefficient")};
  }
  return {0.031, 0.8, SafePow(pitchRatio, 0.2, "TubeBankCoefficient")};
}

TBankConstants InLineBank(double ReD) {
  if (ReD <= 1000.0) return {0.52, 0.5, 1.0};
  if (ReD <= 200000.0) return {0.27, 0.63, 1.0};
  return {0.033, 0.8, 1.0};
}

// Mass velocity in the free-flow area, kg/(m²·s).
double MassVelocity(const TAirSideData& a, const TAirStateRec& air) {
  const char* what = "AirSideCoefficient";
  return SafeDiv(SafeDiv(air.ma, a.Sigma, what), a.FaceArea, what);
}

} // namespace

double TubeBankCoefficient(const TAirSideData& a, const TAirStateRec& air) {
  const char* what = "TubeBankCoefficient";
  const double D = a.CollarDia;
  const double ReD = SafeDiv(MassVelocity(a, air) * D, air.mu, what);
  const double Pr = SafeDiv(air.mu * air.cp, air.k, what);
  const double pitchRatio = SafeDiv(a.Sy, a.Sx, what);
  const bool inLine = a.tp == tpInLine;
  const TBankConstants c = inLine ? InLineBank(ReD) : StaggeredBank(ReD, pitchRatio);
  const double n = SafePow(a.Rows, inLine ? 1.36 : 1.45, what);
  const double rowFactor = inLine ? (n + 0.95) / (n + 1.8) : (n + 0.94) / (n + 2.0);
  const double B = c.C * SafePow(ReD, c.m, what) * c.F * SafePow(Pr, 0.34, what) * rowFactor * air.k;
  return SafeDiv(B, D, what);
}

double AirSideCoefficient(const TAirSideData& a, const TAirStateRec& air) {
  const char* what = "AirSideCoefficient";
  const double G = MassVelocity(a, air);
  const double Re = SafeDiv(G * a.HydDia, air.mu, what);
  const double Pr = SafeDiv(air.mu * air.cp, air.k, what);
  const double finRatio = SafeDiv(a.tf, a.FinHeight, what);
  const double x =
      -0.323 * SafePow(finRatio, 0.049, what) * SafePow(SafeDiv(a.FinGap, a.tf, what), 0.077, what);
  const double j = 0.159 * SafePow(finRatio, 0.141, what) *
                   SafePow(SafeDiv(a.HydDia, a.tf, what), 0.065, what) * SafePow(Re, x, what);
  double h = CheckFinite(0.85 * j * G * air.cp * SafePow(Pr, -0.667, what), what);
  if (a.tp == tpInLine) {
    TAirSideData staggered = a;
    staggered.tp = tpStaggered;
    h *= SafeDiv(TubeBankCoefficient(a, air), TubeBankCoefficient(staggered, air), what);
  }
  return CheckFinite(h, what);
}

// ---- TCustomHeatExchanger --------------------------------------------------------------------------------

TCustomHeatExchanger::TCustomHeatExchanger(std::string modelText) : ModelText(std::move(modelText)) {}

void TCustomHeatExchanger::SetFactors(double dutyFactor, double hiFactorValue, double hoFactorValue) {
  DutyFactor = dutyFactor;
  hiFactor = hiFactorValue;
  hoFactor = hoFactorValue;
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

void TCustomHeatExchanger::AllocStepData() {
  StepData.assign(4, std::vector<double>(100, 0.0));
}

std::string TCustomHeatExchanger::ResultText() const {
  return Format("Qt=%0.1f kW Qs=%0.1f kW", Qt, Qs);
}
std::string TCustomHeatExchanger::GetModelText() {
  return ModelText;
}
void TCustomHeatExchanger::SetModelText(const std::string& text) {
  ModelText = text;
}
double TCustomHeatExchanger::FluidPressureDrop() {
  return 0.0;
}
int TCustomHeatExchanger::ConnectionSize() {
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

TCoil::TCoil(const std::string& maker, const std::string& modelText, int coilType, int tubeCode)
    : TCustomHeatExchanger(modelText), Construction(maker, tubeCode, coilType, modelText),
      EnteringDP(LastEnteringDP) {
  TypeCaption = "Coil";
  ModelValid = Construction.TakeStatus() == 0;
  const std::string text = ModelValid ? modelText : std::string(FallbackModelText);
  TCoil::SetModelText(text);
  AirSideFunc = AirSideCoefficient;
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

std::string TCoil::GetModelText() {
  ModelText = Construction.ModelText;
  return ModelText;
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
  on = ParseDbWb(text, on.P, 0.5);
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
  SetState(on, P, on.DB, on.WB, 0);
  SetState(off, P, off.DB, off.WB, 0);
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
  SetState(on, on.P, t, on.W, 2);
  SetFaceVelocity(FaceVelocity);
}

void TCoil::SetWBon(double t) {
  TAirStateRec& on = On();
  SetState(on, on.P, t, on.RH, 10);
  SetFaceVelocity(FaceVelocity);
}

double TCoil::AirPressureDrop() const {
  const TAirStateRec& on = On();
  const TAirStateRec& off = Off();
  const char* what = "AirPressureDrop";
  const double n = std::ceil(Construction.Rec.Rows);
  if (FaceVelocity <= 0.001) return 5.0 * n;

  const double s = AirSide.Sigma;
  const double s2 = s * s;
  const double Ke = 1.006211 - 2.142254 * s + 1.105172 * s2 - 0.058724 * s2 * s;
  const double Kc = 0.503138 - 0.038765 * s - 0.299002 * s2 - 0.076219 * s2 * s;

  const double Vmax = SafeDiv(FaceVelocity, s, what);
  const double Re = SafeDiv(on.rho * Vmax * AirSide.HydDia, on.mu, what);
  const double f = std::exp(-1.2 - 0.3 * SafeLn(Re, what));
  const double rhoMean = (on.rho + off.rho) / 2.0;
  const double g = SafeDiv(on.rho, off.rho, what);
  const double friction = SafeDiv(n * Construction.AreaPerRow, s, what) * f * SafeDiv(on.rho, rhoMean, what);
  double dp = 0.5 * on.rho * Vmax * Vmax *
              ((Kc + 1.0 - s2) + 2.0 * (g - 1.0) + friction - g * (1.0 - s2 - Ke)) * AirDPFactor;

  // Condensing moisture on a cold surface raises the drop; a steam coil's surface stays dry.
  const double tfi = AttachedFluid().tfi;
  if (on.DP - tfi >= 1.6) {
    const double t = std::fabs(on.DP - tfi) * 1.8;
    const double u = std::exp((6.29 - t) / 25.2);
    const double w = std::max(1.0, (1.2 - u) * (0.10746 * Construction.Rec.fpi - 0.03282) + 0.915677);
    dp *= w;
  }
  return CheckFinite(dp, what);
}

double TCoil::CondensateRate() {
  const double rate = CheckFinite((On().W - Off().W) * MassFlow, "CondensateRate");
  IceRate = EnteringDP < 0.0 ? SafeDiv(rate / 920.0, Ao, "CondensateRate") : 0.0;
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

void TCoil::ApplyFlow(double V) {
  if (V > 0.0)
    SetVolumeFlow(V);
  else
    SetFaceVelocity(DesignVf);
}

void TCoil::LearnDutyPerFlow() {
  DutyPerFlow = std::clamp(SafeDiv(Qt, VolumeFlow, "DutyPerFlow"), 10.0, 40.0);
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
    const double s = 2.0 * Construction.GetTubePitch();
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

std::uint8_t TCoil::SizeArea(double V, double Qd, bool keepHeight) {
  if (Qd < 0.01) return SolveStatus = ssDataError;
  std::uint8_t status = ssIterating;
  try {
    double A0 = InitialArea(V, Qd);
    if (!keepHeight) {
      const double s = 2.0 * Construction.GetTubePitch();
      Construction.SetHeight(AspectHeight(A0, DesignAspect, s));
    }
    PrepareSizing(Qd);

    const double r0 = AreaTrial(A0, V, Qd, keepHeight);
    double A1 = 0.98 * A0;
    double r1 = AreaTrial(A1, V, Qd, keepHeight);
    double dA = A0 - A1;
    double dr = r0 - r1;
    if (std::fabs(dA) < 1e-6)
      status = ssNone;
    else if (std::fabs(dr) < 1e-9)
      status = ssDataError;

    int steps = 0;
    while (status == ssIterating) {
      double A2 = A1 - 0.9 * r1 * SafeDiv(dA, dr, "sizing");
      if (A2 < 0.00254) A2 = 0.00254;
      const double r2 = AreaTrial(A2, V, Qd, keepHeight);
      dA = A1 - A2;
      dr = r1 - r2;
      A1 = A2;
      r1 = r2;
      ++steps;
      if (SolveStatus != ssNone)
        status = ssDataError;
      else if (std::fabs(r2) < 0.0001 || std::fabs(dA) < 1e-6)
        status = ssNone;
      else if (std::fabs(dr) < 1e-9 && std::fabs(r2) > 1.0)
        status = ssDataError;
      else if (steps > 50)
        status = ssCountOut;
    }
    if (status == ssNone) LearnDutyPerFlow();
  } catch (const std::exception&) {
    status = ssDataError;
  }
  return SolveStatus = status;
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
  if (Qd < 0.01) return SolveStatus = ssDataError;
  try {
    const char* what = "sizing";
    const double A = InitialArea(V, Qd);
    const double length = Construction.Rec.fLength;
    Construction.SetHeight(SafeDiv(A, length, what));
    PrepareSizing(Qd);

    const double s = 2.0 * Construction.GetTubePitch();
    double H = std::trunc(SafeDiv(SafeDiv(A, length, what), s, what) + 1.0) * s;
    HeightTrial(H, V);
    if (Qt >= Qd) {
      while (Qt > 1.01 * Qd && H > MinHeight + s) {
        H -= s;
        HeightTrial(H, V);
      }
      if (Qt < 0.98 * Qd) {
        H += s;
        HeightTrial(H, V);
      }
    } else {
      while (Qt < Qd && H < MaxHeight) {
        H += s;
        HeightTrial(H, V);
      }
    }
    if (SolveStatus == ssNone) LearnDutyPerFlow();
  } catch (const std::exception&) {
    SolveStatus = ssDataError;
  }
  return SolveStatus;
}

std::uint8_t TCoil::ExhaustiveSearch(double V, double Qd, const std::vector<TExhaustiveTrial>& trials,
                                     bool setRows, bool setFins) {
  if (Qd < 0.01) return SolveStatus = ssDataError;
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
  for (std::size_t i = 1; i < trials.size(); ++i) {
    const double miss = run(trials[i]);
    if (miss < bestMiss) { // on a tie the earlier trial stays best
      bestMiss = miss;
      best = i;
    }
  }
  run(trials[best]);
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
