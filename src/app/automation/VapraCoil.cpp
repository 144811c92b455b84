#include "app/automation/VapraCoil.h"

#include "app/automation/AutomationHost.h"
#include "core/coil/CoilLimits.h"
#include "core/coil/FinAndTube.h"
#include "core/coil/SteamCoil.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vapra::app {

namespace {

// What a rejected model text was rejected for (the construction's parse status and its ranges, in the
// units of the text).
struct TModelProblem {
  int Status;
  const char* What; // "the rows are"
  const TLimit* Limit;
  double Scale;      // from the limit's units to the text's
  const char* Units; // those of the text
};
constexpr double kMmPerM = 1000.0;
constexpr std::array<TModelProblem, 5> kModelProblems = {{
    {mtFins, "the fin density is", &kModelFins, 1.0, "fins per inch"},
    {mtHeight, "the height is", &kModelHeight, kMmPerM, "mm"},
    {mtLength, "the length is", &kModelLength, kMmPerM, "mm"},
    {mtRows, "the rows are", &kModelRows, 1.0, ""},
    {mtCircuits, "the circuits are", &kCircuits, 1.0, ""},
}};

std::string ModelProblemText(int status) {
  if (status == mtUnreadable) return "it does not read as height, length, rows, fins and circuits";
  for (const TModelProblem& p : kModelProblems)
    if (p.Status == status) {
      const TLimit shown{p.Limit->Name, p.Units, p.Limit->Low * p.Scale, p.Limit->High * p.Scale};
      return std::string(p.What) + " outside " + RangeText(shown);
    }
  return "it is not accepted";
}

void WriteModel(TAutomationHost& host, const std::string& text) {
  // Checked first: the construction keeps its geometry for a rejected text but would still give that
  // text as its model, and the client would never learn that nothing changed.
  TModelTextValues parsed;
  if (const int status = ParseModelText(text, parsed); status != mtAccepted)
    throw EAutomationError("Model text \"" + text + "\" not accepted: " + ModelProblemText(status));
  TSteamCoil& coil = host.Coil();
  coil.SetModelText(text);
  // Readable numbers whose geometry fails (a face lower than half a tube pitch) leave the coil
  // without a valid model.
  if (!coil.ModelValid)
    throw EAutomationError("Model text \"" + text + "\" not accepted: its geometry cannot be computed");
  host.RefreshGrid();
}

// A coil setter followed by the grid's refresh.
template <void (TCoil::*Set)(double)> void SetAndRefresh(TAutomationHost& host, double value) {
  (host.Coil().*Set)(value);
  host.RefreshGrid();
}

template <double (TCoil::*Get)() const> QVariant Reading(TAutomationHost& host) {
  return QVariant((host.Coil().*Get)());
}

template <auto Field> QVariant FieldValue(TAutomationHost& host) {
  return QVariant(double(host.Coil().*Field));
}

QVariant ModelValue(TAutomationHost& host) {
  return QVariant(QString::fromStdString(host.Coil().GetModelText()));
}
QVariant CalcStateValue(TAutomationHost& host) {
  return QVariant(qint32(host.Coil().SolveStatus));
}
QVariant SteamTempValue(TAutomationHost& host) {
  return QVariant(host.Coil().GetFluidTemp());
}
// The steam changes (its pressure with it); the grid shows the old values until its next refresh.
void WriteSteamTemp(TAutomationHost& host, double t) {
  host.Coil().SetFluidTemp(t);
}
// The results are only stored, no calculation.
void WriteQs(TAutomationHost& host, double q) {
  host.Coil().Qs = q;
}
void WriteQt(TAutomationHost& host, double q) {
  host.Coil().Qt = q;
}

const std::array<TCoilProperty, 12> kProperties = {{
    {"Model", "s", ModelValue, nullptr, WriteModel},
    {"AirFaceVelocity", "d", FieldValue<&TCoil::FaceVelocity>, SetAndRefresh<&TCoil::SetFaceVelocity>,
     nullptr},
    {"AirInletFlow", "d", FieldValue<&TCoil::VolumeFlow>, SetAndRefresh<&TCoil::SetVolumeFlow>, nullptr},
    {"AirMassFlow", "d", FieldValue<&TCoil::MassFlow>, SetAndRefresh<&TCoil::SetMassFlow>, nullptr},
    {"CalcState", "i", CalcStateValue, nullptr, nullptr},
    {"DBon", "d", Reading<&TCoil::GetDBon>, SetAndRefresh<&TCoil::SetDBon>, nullptr},
    {"WBon", "d", Reading<&TCoil::GetWBon>, SetAndRefresh<&TCoil::SetWBon>, nullptr},
    {"DBo", "d", Reading<&TCoil::GetDBoff>, nullptr, nullptr},
    {"WBo", "d", Reading<&TCoil::GetWBoff>, nullptr, nullptr},
    {"SteamTemp", "d", SteamTempValue, WriteSteamTemp, nullptr},
    {"Qs", "d", FieldValue<&TCoil::Qs>, WriteQs, nullptr},
    {"Qt", "d", FieldValue<&TCoil::Qt>, WriteQt, nullptr},
}};

constexpr std::array kNumericTypes = {QMetaType::Double, QMetaType::Float,    QMetaType::Int,
                                      QMetaType::UInt,   QMetaType::LongLong, QMetaType::ULongLong,
                                      QMetaType::Short,  QMetaType::UShort,   QMetaType::UChar};

bool IsNumeric(const QVariant& value) {
  const auto type = static_cast<QMetaType::Type>(value.metaType().id());
  return std::find(kNumericTypes.begin(), kNumericTypes.end(), type) != kNumericTypes.end();
}

// The main window's row a written number must hold, as a typed value must. The stored results (Qs, Qt)
// and the mass flow have no row of their own: the mass flow is held to the air volume it gives.
struct TWriteLimit {
  const char* Property;
  const TLimit* Row;
};
constexpr std::array<TWriteLimit, 5> kWriteLimits = {{
    {"AirFaceVelocity", &kAirVelocityRow},
    {"AirInletFlow", &kAirVolumeRow},
    {"DBon", &kOnCoilRow},
    {"WBon", &kOnCoilRow},
    {"SteamTemp", &kSteamTempRow},
}};

const TLimit* WriteLimit(const std::string& property) {
  for (const TWriteLimit& w : kWriteLimits)
    if (property == w.Property) return w.Row;
  return nullptr;
}

std::string RowProblem(const std::string& property, const TLimit& row, double value) {
  const std::string problem = LimitProblem(row, value);
  return problem.empty() ? problem : property + ": " + problem;
}

// What a write may move besides the value written, held to the row a typed entry would be held to: a
// wet bulb kept at its humidity moves the dry bulb, a dry bulb kept at its humidity ratio the wet bulb,
// and a mass flow gives the air volume.
struct TResultLimit {
  const char* Property;
  const TLimit* Row;
  double (*Value)(const TSteamCoil& coil);
};
double OnDryBulb(const TSteamCoil& coil) {
  return coil.GetDBon();
}
double OnWetBulb(const TSteamCoil& coil) {
  return coil.GetWBon();
}
double AirVolume(const TSteamCoil& coil) {
  return coil.VolumeFlow;
}
constexpr std::array<TResultLimit, 5> kResultLimits = {{
    {"DBon", &kOnCoilRow, OnDryBulb},
    {"DBon", &kOnCoilRow, OnWetBulb},
    {"WBon", &kOnCoilRow, OnDryBulb},
    {"WBon", &kOnCoilRow, OnWetBulb},
    {"AirMassFlow", &kAirVolumeRow, AirVolume},
}};

// The entering air's fields a rating reads; the dew point is left out, as dry air has none.
constexpr std::array kRatedAirFields = {
    &TAirStateRec::P,  &TAirStateRec::DB, &TAirStateRec::WB, &TAirStateRec::H,   &TAirStateRec::W,
    &TAirStateRec::RH, &TAirStateRec::Pv, &TAirStateRec::Ps, &TAirStateRec::rho, &TAirStateRec::cp,
    &TAirStateRec::v,  &TAirStateRec::k,  &TAirStateRec::mu, &TAirStateRec::ma};

// Empty when the coil after a write is one the engine can rate: finite entering air and flows, steam
// a calculation may hold, and what the write moved within its row. (Air wetter than saturated is
// rated as before: the engine takes it.)
std::string StateProblem(const std::string& property, const TSteamCoil& coil) {
  const TAirStateRec& on = *coil.AirOn;
  if (std::any_of(kRatedAirFields.begin(), kRatedAirFields.end(),
                  [&](auto f) { return !std::isfinite(on.*f); }))
    return property + ": the entering air is not a number";
  if (!std::isfinite(coil.FaceVelocity) || !std::isfinite(coil.VolumeFlow) || !std::isfinite(coil.MassFlow))
    return property + ": the air flow is not a number";
  if (std::string problem = RowProblem(property, kSteamTemp, coil.GetFluidTemp()); !problem.empty())
    return problem;
  for (const TResultLimit& r : kResultLimits)
    if (property == r.Property)
      if (std::string problem = RowProblem(property, *r.Row, r.Value(coil)); !problem.empty()) return problem;
  return {};
}

// The host as a write sees it: the coil's state is checked before the grid shows it, so that a refused
// write never reaches the grid.
class TCheckedWrite : public TAutomationHost {
public:
  TCheckedWrite(TAutomationHost& host, const std::string& property) : Host(host), Property(property) {}
  TSteamCoil& Coil() override { return Host.Coil(); }
  void RefreshGrid() override {
    Check();
    Host.RefreshGrid();
  }
  double SolveCoil() noexcept override { return Host.SolveCoil(); }
  void Check() {
    if (std::string problem = StateProblem(Property, Host.Coil()); !problem.empty())
      throw EAutomationError(problem);
  }

private:
  TAutomationHost& Host;
  const std::string& Property;
};

} // namespace

std::span<const TCoilProperty> CoilProperties() {
  return kProperties;
}

const TCoilProperty* FindCoilProperty(const QString& name) {
  for (const TCoilProperty& p : kProperties)
    if (name == QLatin1String(p.Name)) return &p;
  return nullptr;
}

void WriteCoilProperty(TAutomationHost& host, const TCoilProperty& property, const QVariant& value) {
  const std::string name = property.Name;
  if (property.ReadOnly()) throw EAutomationError(name + " is read only");
  if (property.WriteText && value.metaType().id() != QMetaType::QString)
    throw EAutomationError(name + " needs a text");
  if (property.WriteNumber && !IsNumeric(value)) throw EAutomationError(name + " needs a number");
  if (property.WriteNumber && !std::isfinite(value.toDouble()))
    throw EAutomationError(name + " needs a finite number");
  if (const TLimit* row = property.WriteNumber ? WriteLimit(name) : nullptr)
    if (std::string problem = RowProblem(name, *row, value.toDouble()); !problem.empty())
      throw EAutomationError(problem);
  // A refused value leaves the coil as it was, never half set (an air state with a NaN, a stored
  // negative flow).
  const auto before = host.Coil().Input();
  TCheckedWrite checked(host, name);
  try {
    if (property.WriteText)
      property.WriteText(checked, value.toString().toStdString());
    else
      property.WriteNumber(checked, value.toDouble());
    checked.Check();
  } catch (...) {
    host.Coil().SetInput(before);
    throw;
  }
}

double SolveVapraCoil(TAutomationHost& host) {
  return host.SolveCoil();
}

} // namespace vapra::app
