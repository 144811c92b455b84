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
  // A refused value leaves the coil as it was, never half set (an air state with a NaN, a stored
  // negative flow).
  const auto before = host.Coil().Input();
  try {
    if (property.WriteText)
      property.WriteText(host, value.toString().toStdString());
    else
      property.WriteNumber(host, value.toDouble());
  } catch (...) {
    host.Coil().SetInput(before);
    throw;
  }
}

double SolveVapraCoil(TAutomationHost& host) {
  return host.SolveCoil();
}

} // namespace vapra::app
