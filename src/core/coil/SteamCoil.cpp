#include "core/coil/SteamCoil.h"

#include "core/files/ValueStream.h"
#include "core/files/XMLFile.h"
#include "core/math/MathError.h"
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/steam/FrictionFactor.h"
#include "core/text/Format.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace vapra {

namespace {
// Film condensation on horizontal tubes in terms of the condensate loading Γ per metre of tube:
// h = 0.951·k·[ρ(ρ − ρv)·g/(μ·Γ)]^(1/3), Nusselt (1916) theory, 0.951 = 1.51/4^(1/3) of Kern (Process
// Heat Transfer, 1950, ch. 12).
constexpr double kNusseltHorizontal = 0.951;
// Inside the tube the condensate collects in the bottom: the outside value is derated by 0.8, about
// 2^(−1/3), as Kern takes the loading on half the tube length.
constexpr double kInTubeDerating = 0.8;
constexpr double kGravity = 9.81; // m/s², standard gravity rounded

// Fouling resistance of the steam coil when UseFouling is set, m²·K/kW (design allowance, as released).
constexpr double kSteamFouling = 0.0048;
// An extra 1 % on the air-side resistance in the overall coefficient (as released).
constexpr double kAirResistanceAllowance = 1.01;
// The solution loop ends when the duty changes by no more than this, kW, or after this many passes.
constexpr double kDutyTolerance = 0.00001;
constexpr int kMaxPasses = 100;

// Steam-side pressure drop: Darcy-Weisbach with the friction factor of FrictionFactor.h.
constexpr double kDrawnTubeRoughness = 0.0000015; // m, drawn copper tubing (Moody 1944)
constexpr double kFrictionStart = 0.015;          // starting estimate of the friction factor
constexpr double kKiloPerPa = 0.001;              // the drop in kPa
// Connection size: the pipe whose size is next above d = 7·(1000·m)^0.4 mm for m kg/s of steam, a
// sizing rule of thumb of this program (as released).
constexpr double kConnectionCoeff = 7.0;
constexpr double kGramsPerKg = 1000.0;
constexpr double kConnectionExp = 0.4;
// The step-by-step simulation divides the outside area into one slice per column of StepData.
constexpr int kSimulationSlices = StepColumns;
} // namespace

double CondensingCoefficient(const TTubeSideData& tubeSide, TCondensingSteam& steam) {
  const char* what = "CondensingCoefficient";
  // Condensate loading per metre of tube, kg/(s·m).
  const double gamma = SafeDiv(steam.Flux * tubeSide.Perimeter, steam.hfg, what);
  steam.CondRate = gamma;
  const double rho = steam.ro;
  const double group = SafeDiv(rho * (rho - SafeDiv(1.0, steam.vv, what)) * kGravity, steam.mu * gamma, what);
  return CheckFinite(kInTubeDerating * steam.Ko * kNusseltHorizontal * SafePow(group, 1.0 / 3.0, what), what);
}

// ---- Construction and attachment -------------------------------------------------------------------------

TSteamCoil::TSteamCoil(const std::string& maker, const std::string& modelText, int tubeCode)
    : TCoil(maker, modelText, ctST, tubeCode) {
  SetSteamDefaults();
}

TSteamCoil::TSteamCoil(const TFinAndTube& construction) : TCoil(construction, ctST) {
  SetSteamDefaults();
}

void TSteamCoil::SetSteamDefaults() {
  // The steam coil's own design values and defaults (TCoilDesign's: a typical one-row, 6-fpi steam
  // selection at 3 m/s). SteamDPMult 10 raises the single-phase friction drop for the condensing
  // two-phase flow (an allowance of this program, as released).
  TypeCaption = "Steam Coil";
  SetFactors(TCoilFactors{});
  SetDesign(TCoilDesign{});
  SteamDPMult = 10.0;
}

void TSteamCoil::Attach(TAirStateRec& airOn, TAirStateRec& airOff, TCondensingSteam& steam) {
  AirOn = &airOn;
  AirOff = &airOff;
  Steam = &steam;
  Fluid = &steam;
}

TCondensingSteam& TSteamCoil::AttachedSteam() const {
  if (Steam == nullptr) throw std::logic_error("steam coil: no steam attached");
  return *Steam;
}

void TSteamCoil::SetSteamTemp(double t) {
  AttachedSteam().SetT(t);
}
double TSteamCoil::GetSteamTemp() const {
  return AttachedSteam().GetT();
}
void TSteamCoil::SetSteamPressure(double p) {
  AttachedSteam().SetPf(p);
}
double TSteamCoil::GetSteamPressure() const {
  return AttachedSteam().GetPf();
}

std::string TSteamCoil::ResultText() const {
  return Format("Steam Duty %0.1fkW", Qt);
}

void TSteamCoil::PrepareSizing(double /*requiredDuty*/) {
  SetSerpIndex(FindFraction(1.0));
}

// ---- Solution --------------------------------------------------------------------------------------------

std::uint8_t TSteamCoil::Solve() {
  const char* what = "Solve";
  SolveMessage.clear();
  TCondensingSteam& steam = AttachedSteam();
  TAirStateRec& on = On();
  TAirStateRec& off = Off();

  Rf = UseFouling ? kSteamFouling : 0.0;
  SolveStatus = ssIterating;
  for (int k = 0; SolveStatus == ssIterating; ++k) {
    steam.UpdateProps();
    hi = CondensingCoefficient(TubeSide, steam) * hiFactor;
    Ui = SafeDiv(hi * kWall, kWall + hi * tWall, what);
    // Evaluated in every pass after the tube side, so a failing air side leaves this pass's steam
    // properties and tube-side coefficients behind.
    ho = CheckFinite(AirSideFunc(AirSide, on), what) * hoFactor * SurfEff;
    ResistanceRatio = SafeDiv(ho * Ao, Ui * Ai, what);
    NtuAir = SafeDiv(ho * Ao, Cair, what);
    Uo = SafeDiv(1.0, SafeDiv(kAirResistanceAllowance, ho, what) + SafeDiv(AoAi, Ui, what) + Rf, what);
    Ntu = SafeDiv(Uo * Ao, Cair, what);
    ExpNtuAir = std::exp(-NtuAir);
    // A condensing fluid has a capacity-rate ratio of 0.
    e = CheckFinite(EffFunc(Ntu, 0.0) * DutyFactor, what);
    Qmax = CheckFinite((steam.GetT() - on.DB) * Cair, what);
    const double previous = Qt;
    Qt = CheckFinite(e * Qmax, what);
    steam.Flux = std::fabs(SafeDiv(Qt, Ai, what));
    if (std::fabs(Qt - previous) <= kDutyTolerance) SolveStatus = ssNone;
    if (k > kMaxPasses) SolveStatus = ssCountOut;
  }
  if (SolveStatus == ssCountOut) SolveMessage = "the duty did not converge within the pass limit";
  Qs = Qt;

  off.DB = CheckFinite(on.DB + SafeDiv(Qs, Cair, what), what);
  off.W = on.W;
  AirState(off, off, pcDbW);
  CheckFinite(off.WB, what);
  CheckFinite(off.H, what);

  EnteringDP = CheckFinite(on.DP, what);
  LastEnteringDP = EnteringDP;
  SteamMassFlow = SafeDiv(Qt, steam.hfg, what);
  steam.m = SteamMassFlow;
  return SolveStatus;
}

double TSteamCoil::SolveAtTemperature(double t) {
  AttachedSteam().SetT(t);
  Solve();
  return Qt;
}

double TSteamCoil::Simulate() {
  const char* what = "Simulate";
  AllocStepData();
  const double dA = Ao / kSimulationSlices;
  TAirStateRec S = On();
  const double Ts = AttachedSteam().GetT();
  double total = 0.0;
  for (int i = 0; i < kSimulationSlices; ++i) {
    const double Tw = SafeDiv(ResistanceRatio * S.DB + Ts, 1.0 + ResistanceRatio, what);
    const double dQ = CheckFinite(ho * dA * (Tw - S.DB), what);
    total += dQ;
    S.H += SafeDiv(dQ, MassFlow, what);
    AirState(S, S, pcHW);
    CheckFinite(S.DB, what);
    CheckFinite(S.DP, what);
    SetStepRow(i, Ts, Tw, S.DB, S.DP);
  }
  return total;
}

// ---- Steam side results ----------------------------------------------------------------------------------

double TSteamCoil::FluidPressureDrop() const {
  const char* what = "FluidPressureDrop";
  const TCondensingSteam& steam = AttachedSteam();
  const double ID = TubeSide.ID;
  const double V = SafeDiv(steam.m * steam.vv, TubeSide.FlowArea, what);
  const double Re = SafeDiv(ID * V, steam.mu * steam.vv, what);
  const double f = FrictionFactor(Re, ID, kDrawnTubeRoughness, kFrictionStart, false);
  return CheckFinite(V * V * kKiloPerPa * SteamDPMult * FluidDPFactor * f *
                         SafeDiv(TubeSide.EqLength, 2.0 * ID * steam.vv, what),
                     what);
}

int TSteamCoil::ConnectionSize() const {
  // A coil that cools the steam (steam below the entering air) condenses a negative flow; its pipes
  // carry the same magnitude.
  const double x = kConnectionCoeff *
                   SafePow(kGramsPerKg * std::fabs(AttachedSteam().m), kConnectionExp, "ConnectionSize");
  for (int size : PipeSizes)
    if (size >= x) return size;
  return PipeSizes.back();
}

// ---- Persistence -----------------------------------------------------------------------------------------

void TSteamCoil::ReadData(TReader& reader) {
  TCoil::ReadData(reader);
  AttachedSteam().ReadData(reader);
  SteamMassFlow = reader.ReadFloat();
}

void TSteamCoil::WriteXML(TXMLFile& file, TXMLNode parent) {
  const TXMLNode node = file.GetNode(parent, {"vapra"}, true);
  const TModelRec& rec = Construction.Rec;
  file.WriteAttr(node, "caption", Format("%s, %d, %s", rec.Mnf, static_cast<int>(rec.Tube), GetModelText()));
  TCoil::WriteXML(file, node);
  const TXMLNode steamNode = file.GetNode(node, {"steam"}, true);
  AttachedSteam().WriteXML(file, steamNode);
  file.WriteFloat(steamNode, "MassFlow", SteamMassFlow, "%0.3f", true);
  file.WriteAttr(file.WriteFloat(steamNode, "steam_dp", FluidPressureDrop(), "%0.3f", true), "units", "kPa");
}

void TSteamCoil::ReadXML(TXMLFile& file, TXMLNode parent) {
  TXMLNode node = file.GetNode(parent, {"vapra"}, false);
  if (!node) node = file.GetNode(parent, {"steamcoil"}, false);
  if (!node) return;
  TCoil::ReadXML(file, node);
  const TXMLNode steamNode = file.GetNode(node, {"steam"}, false);
  if (!steamNode) return;
  AttachedSteam().ReadXML(file, steamNode);
  SteamMassFlow = file.ReadFloat(steamNode, "MassFlow", SteamMassFlow);
}

// ---- The coil as values ---------------------------------------------------------------------------------

TSteamCoilInput TSteamCoil::Input() const {
  return {.Construction = Construction,
          .ModelText = ModelText,
          .ModelValid = ModelValid,
          .kWall = kWall,
          .tWall = tWall,
          .AirOn = On(),
          .AirOff = Off(),
          .Air = {MassFlow, VolumeFlow, FaceVelocity, Cair},
          .Steam = AttachedSteam(),
          .StartDuty = Qt,
          .SteamDPMult = SteamDPMult,
          .Factors = Factors(),
          .UseFouling = UseFouling,
          .EffFunc = EffFunc,
          .AirSideFunc = AirSideFunc,
          .Design = Design()};
}

void TSteamCoil::SetInput(const TSteamCoilInput& input) {
  TAirStateRec& on = On();
  TAirStateRec& off = Off();
  TCondensingSteam& steam = AttachedSteam();
  Construction = input.Construction;
  ModelText = input.ModelText;
  ModelValid = input.ModelValid;
  Refresh();
  kWall = input.kWall;
  tWall = input.tWall;
  on = input.AirOn;
  off = input.AirOff;
  MassFlow = input.Air.MassFlow;
  VolumeFlow = input.Air.VolumeFlow;
  FaceVelocity = input.Air.FaceVelocity;
  Cair = input.Air.Cair;
  steam = input.Steam;
  Qt = input.StartDuty;
  SteamDPMult = input.SteamDPMult;
  SetFactors(input.Factors);
  UseFouling = input.UseFouling;
  EffFunc = input.EffFunc;
  AirSideFunc = input.AirSideFunc;
  SetDesign(input.Design);
}

TSteamRating TSteamCoil::Rating() const {
  TSteamRating r{.Status = SolveStatus,
                 .Message = SolveMessage,
                 .Qt = Qt,
                 .Qs = Qs,
                 .AirOff = Off(),
                 .Air = {MassFlow, VolumeFlow, FaceVelocity, Cair},
                 .SteamMassFlow = SteamMassFlow,
                 .e = e,
                 .Ntu = Ntu,
                 .NtuAir = NtuAir,
                 .ExpNtuAir = ExpNtuAir,
                 .Qmax = Qmax,
                 .ho = ho,
                 .hi = hi,
                 .Uo = Uo,
                 .Ui = Ui,
                 .ResistanceRatio = ResistanceRatio,
                 .Rf = Rf,
                 .EnteringDP = EnteringDP};
  if (r.Status == ssDataError) return r;
  try {
    r.AirPressureDrop = AirPressureDrop();
    r.SteamPressureDrop = FluidPressureDrop();
    r.ConnectionSize = ConnectionSize();
  } catch (const std::exception& failure) {
    r.AirPressureDrop = r.SteamPressureDrop = 0;
    r.ConnectionSize = 0;
    r.Status = ssDataError;
    r.Message = failure.what();
  }
  return r;
}

// ---- The desktop program's coil ------------------------------------------------------------------------

TSteamCoilSetup::TSteamCoilSetup() = default;
TSteamCoilSetup::TSteamCoilSetup(TSteamCoilSetup&&) noexcept = default;
TSteamCoilSetup& TSteamCoilSetup::operator=(TSteamCoilSetup&&) noexcept = default;
TSteamCoilSetup::~TSteamCoilSetup() = default;

TSteamCoilSetup MakeSteamCoil(const TSteamCoilSettings& settings) {
  TSteamCoilSetup setup;
  setup.Pressure = settings.Pressure;
  setup.AirOn = std::make_unique<TAirStateRec>(ParseDbWb(settings.AirOnText, settings.Pressure, TypedAirRH));
  setup.AirOff =
      std::make_unique<TAirStateRec>(ParseDbWb(settings.AirOffText, settings.Pressure, TypedAirRH));
  setup.Steam = std::make_unique<TCondensingSteam>("Steam", settings.SteamTemp);
  setup.Coil = std::make_unique<TSteamCoil>(settings.Maker, settings.ModelText, 4);
  TSteamCoil& coil = *setup.Coil;
  coil.Attach(*setup.AirOn, *setup.AirOff, *setup.Steam);
  // A new steam fluid starts at the 5-bar saturation temperature; the program's steam is at the stored
  // temperature.
  coil.SetSteamTemp(settings.SteamTemp);
  if (settings.Height != 0.0) coil.SetHeight(settings.Height);
  if (settings.Length != 0.0) coil.Construction.SetLength(settings.Length);
  coil.SetMakerModelLine(settings.Maker, settings.CatalogueLine);
  coil.SetFaceVelocity(settings.FaceVelocity);
  setup.DesignDuty = settings.DesignDuty;
  coil.DutyFactor = settings.DutyFactor;
  coil.AirDPFactor = settings.AirDPFactor;
  coil.hoFactor = settings.hoFactor;
  coil.hiFactor = settings.hiFactor;
  coil.FluidDPFactor = settings.FluidDPFactor;
  return setup;
}

TSteamCoilSetup MakeDefaultSteamCoil() {
  return MakeSteamCoil(TSteamCoilSettings{});
}

TSteamCoilSetup MakeSteamCoil(const TSteamCoilInput& input) {
  TSteamCoilSetup setup;
  setup.Pressure = (input.AirOn.P + input.AirOff.P) / 2.0;
  setup.AirOn = std::make_unique<TAirStateRec>(input.AirOn);
  setup.AirOff = std::make_unique<TAirStateRec>(input.AirOff);
  setup.Steam = std::make_unique<TCondensingSteam>(input.Steam);
  setup.Coil = std::make_unique<TSteamCoil>(input.Construction);
  setup.Coil->Attach(*setup.AirOn, *setup.AirOff, *setup.Steam);
  setup.Coil->SetInput(input);
  return setup;
}

} // namespace vapra
