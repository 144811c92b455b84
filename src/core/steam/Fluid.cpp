#include "core/steam/Fluid.h"

#include "core/files/ValueStream.h"
#include "core/files/XMLFile.h"
#include "core/math/MathError.h"
#include "core/steam/SteamProps.h"

#include <utility>

namespace vapra {

namespace {
constexpr double kInitialPressure = 5.0; // bar; every new fluid starts at this pressure
constexpr double kInitialFlux = 10.0;    // kW/m², also what a non-positive flux is repaired to
constexpr double kFluxLimit = 1000000.0; // kW/m²; a larger flux is a leftover of a failed solution
constexpr double kRepairedHighFlux = 100.0;
// The range of the steam property fits (SteamProps.cpp), °C.
constexpr double kRangeLow = 0.0;
constexpr double kRangeHigh = 300.0;
constexpr const char* kCondSteamTag = "condsteam";
} // namespace

// ---- TFluid ------------------------------------------------------------------------------------

TFluid::TFluid(std::string caption, double massFlow, double inletT, double outletT)
    : tfi(inletT), tfo(outletT), Caption(std::move(caption)), m(massFlow) {
  t = (tfi + tfo) * 0.5;
  TFluid::SetPf(kInitialPressure);
}

double TFluid::GetT() const {
  return t;
}

void TFluid::SetT(double value) {
  t = value;
  tfo = 2.0 * t - tfi;
  UpdateProps();
}

std::string TFluid::GetDisplayName() const {
  return GetTypeName();
}

std::string TFluid::GetNote() const {
  return {};
}

void TFluid::SetPf(double p) {
  Pf = p;
}

double TFluid::GetPf() const {
  return Pf;
}

void TFluid::ReadData(TReader& reader) {
  t = reader.ReadFloat();
  tfi = reader.ReadFloat();
  tfo = reader.ReadFloat();
  Caption = reader.ReadString();
  for (double* field : {&m, &Cp, &ro, &Ko, &mu, &Pr, &UserCp, &UserRo, &UserKo, &UserMu}) {
    *field = reader.ReadFloat();
  }
}

void TFluid::WriteData(TWriter& /*writer*/) const {}

void TFluid::ReadXML(TXMLFile& file, TXMLNode node) {
  Caption = file.ReadString(node, "Caption", Caption);
  t = file.ReadFloat(node, "t", t);
  tfi = file.ReadFloat(node, "tfi", tfi);
  tfo = file.ReadFloat(node, "tfo", tfo);
  // The pressure decides the state: for steam it resets t (and tfo) to the saturation temperature.
  SetPf(file.ReadFloat(node, "Pf", GetPf()));
  m = file.ReadFloat(node, "m", m);
  Cp = file.ReadFloat(node, "Cp", Cp);
  ro = file.ReadFloat(node, "ro", ro);
  Ko = file.ReadFloat(node, "Ko", Ko);
  mu = file.ReadFloat(node, "mu", mu);
  Pr = file.ReadFloat(node, "Pr", Pr);
  UserProps = file.ReadBool(node, "UserProps", UserProps);
  UserRo = file.ReadFloat(node, "UserRo", UserRo);
  UserCp = file.ReadFloat(node, "UserCp", UserCp);
  UserMu = file.ReadFloat(node, "UserMu", UserMu);
  UserKo = file.ReadFloat(node, "UserKo", UserKo);
}

void TFluid::WriteXML(TXMLFile& file, TXMLNode node) const {
  file.WriteString(node, "Caption", Caption, true);
  file.WriteFloat(node, "t", t, "%0.3f", true);
  file.WriteFloat(node, "tfi", tfi, "%0.3f", true);
  file.WriteFloat(node, "tfo", tfo, "%0.3f", true);
  file.WriteFloat(node, "Pf", GetPf(), "%0.3f", true);
  file.WriteFloat(node, "m", m, "%0.3f", true);
  file.WriteFloat(node, "Cp", Cp, "%0.6g", true);
  file.WriteFloat(node, "ro", ro, "%0.6g", true);
  file.WriteFloat(node, "Ko", Ko, "%0.6g", true);
  file.WriteFloat(node, "mu", mu, "%0.6g", true);
  file.WriteFloat(node, "Pr", Pr, "%0.5f", true);
  file.WriteBool(node, "UserProps", UserProps, true);
  file.WriteFloat(node, "UserRo", UserRo, "%0.6g", true);
  file.WriteFloat(node, "UserCp", UserCp, "%0.6g", true);
  file.WriteFloat(node, "UserMu", UserMu, "%0.6g", true);
  file.WriteFloat(node, "UserKo", UserKo, "%0.6g", true);
}

// ---- TPhaseChangeFluid -------------------------------------------------------------------------

TPhaseChangeFluid::TPhaseChangeFluid(std::string caption, double massFlow, double inletT, double outletT)
    : TFluid(std::move(caption), massFlow, inletT, outletT) {
  Flux = kInitialFlux;
}

TPhaseChangeFluid::TPhaseChangeFluid(std::string caption, double T)
    : TPhaseChangeFluid(std::move(caption), 0.0, T, T) {
  Flux = kInitialFlux;
}

void TPhaseChangeFluid::ReadData(TReader& reader) {
  TFluid::ReadData(reader);
  Flux = reader.ReadFloat();
  hfg = reader.ReadFloat();
  vv = reader.ReadFloat();
}

void TPhaseChangeFluid::ReadXML(TXMLFile& file, TXMLNode node) {
  TFluid::ReadXML(file, node);
  Flux = file.ReadFloat(node, "Flux", Flux);
  hfg = file.ReadFloat(node, "hfg", hfg);
  vv = file.ReadFloat(node, "vv", vv);
  mug = file.ReadFloat(node, "mug", mug);
}

void TPhaseChangeFluid::WriteXML(TXMLFile& file, TXMLNode node) const {
  TFluid::WriteXML(file, node);
  file.WriteFloat(node, "Flux", Flux, "%0.3f", true);
  file.WriteFloat(node, "hfg", hfg, "%0.3f", true);
  file.WriteFloat(node, "vv", vv, "%0.3f", true);
  file.WriteFloat(node, "mug", mug, "%0.8f", true);
}

// ---- TSteam ------------------------------------------------------------------------------------

TSteam::TSteam(std::string caption, double massFlow, double inletT, double outletT)
    : TPhaseChangeFluid(std::move(caption), massFlow, inletT, outletT) {
  TSteam::SetPf(kInitialPressure);
}

TSteam::TSteam(std::string caption, double T) : TPhaseChangeFluid(std::move(caption), T) {
  TSteam::SetPf(kInitialPressure);
  TSteam::UpdateProps();
  Flux = kInitialFlux;
}

void TSteam::SetPf(double p) {
  SetT(Tsat(p));
}

double TSteam::GetPf() const {
  return Psat(t);
}

void TSteam::UpdateProps() {
  RangeStatus = (t >= kRangeLow && t <= kRangeHigh) ? 0 : 1;
  Cp = CpLiquid(t);
  ro = RhoLiquid(t);
  vv = VVapour(t);
  Ko = KLiquid(t);
  mu = MuLiquid(t);
  hfg = Hfg(t);
  Pr = SafeDiv(Cp * mu, Ko, "TSteam.UpdateProps");
  if (Flux <= 0.0) {
    Flux = kInitialFlux;
  } else if (Flux > kFluxLimit) {
    Flux = kRepairedHighFlux;
  }
}

void TSteam::ReadData(TReader& reader) {
  TPhaseChangeFluid::ReadData(reader);
}

void TSteam::WriteData(TWriter& writer) const {
  TPhaseChangeFluid::WriteData(writer);
}

void TSteam::ReadXML(TXMLFile& file, TXMLNode node) {
  TPhaseChangeFluid::ReadXML(file, node);
}

void TSteam::WriteXML(TXMLFile& file, TXMLNode node) const {
  TPhaseChangeFluid::WriteXML(file, node);
}

// ---- TCondensingSteam --------------------------------------------------------------------------

TCondensingSteam::TCondensingSteam(std::string caption, double massFlow, double inletT, double outletT)
    : TSteam(std::move(caption), massFlow, inletT, outletT) {}

TCondensingSteam::TCondensingSteam(std::string caption, double T) : TSteam(std::move(caption), T) {}

std::string TCondensingSteam::GetTypeName() const {
  return "Condensing Steam";
}

void TCondensingSteam::ReadData(TReader& reader) {
  TSteam::ReadData(reader);
  CondRate = reader.ReadFloat();
}

void TCondensingSteam::ReadXML(TXMLFile& file, TXMLNode node) {
  const TXMLNode own = file.GetNode(node, {kCondSteamTag}, false);
  if (!own) return;
  TSteam::ReadXML(file, own);
  CondRate = file.ReadFloat(own, "CondRate", CondRate);
}

void TCondensingSteam::WriteXML(TXMLFile& file, TXMLNode node) const {
  const TXMLNode own = file.GetNode(node, {kCondSteamTag}, true);
  TSteam::WriteXML(file, own);
  file.WriteFloat(own, "CondRate", CondRate, "%0.8f", true);
}

} // namespace vapra
