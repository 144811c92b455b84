#include "gui/tools/CoilSettingsForm.h"

#include "core/coil/Coil.h"
#include "core/coil/CoilLimits.h"
#include "core/platform/AppFolders.h"
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"
#include "gui/platform/FormPlacement.h"

#include "gui/tools/ToolControls.h"
#include <QHBoxLayout>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vapra::gui {

namespace {

// A dry bulb alone is taken at this relative humidity.
constexpr double TypicalRH = 0.45;
constexpr const char* HelpPage = "coils.htm";
// Sea-level barometer, kPa, for a dialog not yet attached to a coil.
constexpr double StandardBarometer = 101.325;

struct TEditSetup {
  const char* Name;
  const char* Format;
  TUnitsType Units;
  const TLimit* Range; // nullptr: none
  const char* Text;
};

TToolEdit* MakeEdit(QWidget* parent, const TEditSetup& s) {
  auto* e = new TToolEdit(parent);
  e->setObjectName(s.Name);
  e->SetFormatStr(s.Format);
  e->SetFormatType(ft_Fixed);
  e->SetSigDigs(5);
  e->SetUnitsType(s.Units);
  e->SetRangeLo(s.Range ? s.Range->Low : 0);
  e->SetRangeHi(s.Range ? s.Range->High : 0);
  e->SetText(s.Text);
  return e;
}

// The corrections applied on leaving an edit: what a sizing search can sensibly start from.
void Limit(TToolEdit* e, const TLimit& limit, bool whole) {
  double x = e->Number(limit.Low);
  if (whole) x = std::round(x);
  e->SetNumber(std::clamp(x, limit.Low, limit.High));
}

} // namespace

TCoilSettingsForm::TCoilSettingsForm(QWidget* parent) : TRootForm(parent) {
  setObjectName("CoilSettingsForm");
  setWindowTitle("Design Settings");
  resize(340, 240);
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* outer = new QVBoxLayout(this);
  ResetAuto = new TLinkLabel("Restore Defaults", this);
  ResetAuto->setObjectName("ResetAuto");
  ResetAuto->OnClick = [this] { RestoreDefaults(); };
  outer->addWidget(ResetAuto, 0, Qt::AlignRight);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setDocumentMode(true);
  PageControl1->setUsesScrollButtons(false);
  outer->addWidget(PageControl1);

  auto page = [this](const char* caption) {
    auto* w = new QWidget(PageControl1);
    PageControl1->addTab(w, caption);
    return new QFormLayout(w);
  };
  auto withUnits = [](QWidget* edit, const QString& units) {
    auto* row = new QWidget(edit->parentWidget());
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    edit->setParent(row);
    h->addWidget(edit);
    h->addWidget(new QLabel(units, row));
    return row;
  };

  QFormLayout* autoSize = page("Auto Size");
  AspectEdit = MakeEdit(this, {"AspectEdit", "%0.1f", utNone, &kAspectEdit, "1.400"});
  VfEdit = MakeEdit(this, {"VfEdit", "%0.2f", utVelocity, &kFaceVelocityEdit, "2.50"});
  autoSize->addRow("Aspect Ratio", withUnits(AspectEdit, "L/H"));
  autoSize->addRow("Face Velocity", withUnits(VfEdit, "m/s"));

  QFormLayout* typical = page("Typical");
  AirOnEdit = MakeEdit(this, {"AirOnEdit", "%0.1f/%0.1f", utTemperature, nullptr, "25.0/17.0"});
  FluidInEdit = MakeEdit(this, {"FluidInEdit", "%0.1f", utTemperature, nullptr, "6.0"});
  RowsEdit = MakeEdit(this, {"RowsEdit", "%0.1f", utNone, &kDesignRows, "4"});
  FinsEdit = MakeEdit(this, {"FinsEdit", "%0.4f", utFinDensity, &kDesignFins, "10.0000"});
  typical->addRow("Inlet Air Temp", withUnits(AirOnEdit, "°C"));
  typical->addRow("Inlet Fluid Temp", withUnits(FluidInEdit, "°C"));
  typical->addRow("Rows Deep", RowsEdit);
  typical->addRow("Fin Density", withUnits(FinsEdit, "fpi"));

  QFormLayout* circuits = page("Circuits");
  Label5 = new TLinkLabel("More Information...", this);
  Label5->setObjectName("Label5");
  Label5->OnClick = [this] { OpenHelpPage(OpenUrl, QString::fromStdString(CommonDataDir()), HelpPage); };
  circuits->addRow(Label5);

  QFormLayout* factors = page("Factors");
  cbUseFouling = new QCheckBox("Include fouling factors", this);
  cbUseFouling->setObjectName("cbUseFouling");
  cbUseFouling->setChecked(true);
  factors->addRow(cbUseFouling);
  PageControl1->setCurrentIndex(0);

  AspectEdit->OnExit = [this] { CorrectAspect(); };
  VfEdit->OnExit = [this] { CorrectVf(); };
  RowsEdit->OnExit = [this] { CorrectRows(); };
  FinsEdit->OnExit = [this] { CorrectFins(); };
  FluidInEdit->OnExit = [this] { CorrectFluidIn(); };
  AirOnEdit->OnExit = [this] { CorrectAirOn(); };
  InstallFocusKeys(*this);
}

TCoilSettingsForm::~TCoilSettingsForm() {
  DetachExitHandlers(*this);
}

void TCoilSettingsForm::CorrectAspect() {
  Limit(AspectEdit, kDesignAspect, false);
}
void TCoilSettingsForm::CorrectVf() {
  Limit(VfEdit, kDesignVf, false);
}
void TCoilSettingsForm::CorrectRows() {
  Limit(RowsEdit, kDesignRows, true);
}
void TCoilSettingsForm::CorrectFins() {
  Limit(FinsEdit, kDesignFins, true);
}
void TCoilSettingsForm::CorrectFluidIn() {
  Limit(FluidInEdit, kDesignFluidIn, true);
}

void TCoilSettingsForm::CorrectAirOn() {
  const double P = FCoil != nullptr && FCoil->AirOn != nullptr ? FCoil->MeanBarometer() : StandardBarometer;
  std::string text;
  try {
    const TAirStateRec s = AirStateFromValue(AirOnEdit->Text(), text, P, TypicalRH);
    AirOnEdit->SetText(FormatDbWb(s, "%0.1f"));
  } catch (const std::exception&) {
    // Not a temperature: left as typed, as every conversion of typed text does.
  }
}

void TCoilSettingsForm::SetCoil(TCoil* coil) {
  FCoil = coil;
  LoadSettings();
  ApplySettings();
}

void TCoilSettingsForm::LoadSettings() {
  RestoreFormPlacement(*this, false);
  if (FCoil == nullptr) return;
  const TSettingsStore& s = AppRegKey();
  const std::string sec = objectName().toStdString();
  AspectEdit->SetNumber(s.ReadFloat(sec, "DesignAspect", FCoil->DefaultAspect));
  VfEdit->SetNumber(s.ReadFloat(sec, "DesignVf", FCoil->DefaultVf));
  RowsEdit->SetNumber(s.ReadFloat(sec, "DesignRows", FCoil->DefaultRows));
  FinsEdit->SetNumber(s.ReadFloat(sec, "DesignFins", FCoil->DefaultFins));
  AirOnEdit->SetText(s.ReadString(sec, "DesignAirOn", FCoil->DefaultAirOn));
  FluidInEdit->SetNumber(s.ReadFloat(sec, "DesignFluidIn", FCoil->DefaultFluidIn));
  cbUseFouling->setChecked(s.ReadBool(sec, "UseFouling", FCoil->UseFouling));
}

void TCoilSettingsForm::SaveSettings() {
  SaveFormPlacement(*this);
  TSettingsStore& s = AppRegKey();
  const std::string sec = objectName().toStdString();
  s.WriteFloat(sec, "DesignAspect", AspectEdit->Number());
  s.WriteFloat(sec, "DesignVf", VfEdit->Number());
  s.WriteFloat(sec, "DesignRows", RowsEdit->Number());
  s.WriteFloat(sec, "DesignFins", FinsEdit->Number());
  s.WriteString(sec, "DesignAirOn", AirOnEdit->Text());
  s.WriteFloat(sec, "DesignFluidIn", FluidInEdit->Number());
  s.WriteBool(sec, "UseFouling", cbUseFouling->isChecked());
}

void TCoilSettingsForm::ApplySettings() {
  if (FCoil == nullptr) return;
  FCoil->DesignAspect = AspectEdit->Number(FCoil->DesignAspect);
  FCoil->DesignVf = VfEdit->Number(FCoil->DesignVf);
  FCoil->DesignRows = RowsEdit->Number(FCoil->DesignRows);
  FCoil->DesignFins = static_cast<std::int32_t>(std::lround(FinsEdit->Number(FCoil->DesignFins)));
  FCoil->UseFouling = cbUseFouling->isChecked();
}

void TCoilSettingsForm::RestoreDefaults() {
  if (FCoil == nullptr) return;
  AspectEdit->SetNumber(FCoil->DefaultAspect);
  VfEdit->SetNumber(FCoil->DefaultVf);
  RowsEdit->SetNumber(FCoil->DefaultRows);
  FinsEdit->SetNumber(FCoil->DefaultFins);
  AirOnEdit->SetText(FCoil->DefaultAirOn);
  FluidInEdit->SetNumber(FCoil->DefaultFluidIn);
  cbUseFouling->setChecked(FCoil->UseFouling);
}

void TCoilSettingsForm::FormClose() {
  SaveSettings();
  ApplySettings();
}

} // namespace vapra::gui
