#include "gui/tools/FatForm.h"

#include "core/coil/Coil.h"
#include "core/coil/CoilLimits.h"
#include "core/coil/FatEditing.h"

#include "core/platform/AppFolders.h"
#include "core/text/Format.h"
#include "core/units/UnitRecs.h"
#include "gui/platform/DesktopLook.h"
#include "gui/platform/FormPlacement.h"
#include "gui/reports/TextEditReportSink.h"
#include "gui/tools/CoilMakerForm.h"
#include "gui/tools/CoilSettingsForm.h"
#include "gui/tools/ToolControls.h"
#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace vapra::gui {

namespace {

// An inch in millimetres: fin pitch and fin density are each other's reciprocal through it.
constexpr double MmPerInch = 25.4;
// The circuit pictures beside the program's data, and their height in the panel.
constexpr const char* CircuitPictureFormat = "../CoilCirc/Images/%0.0fr%0.0ft.png";
constexpr int CircuitPictureHeight = 220;
constexpr const char* HelpPage = "FatDlg.htm";
// The diagnostics viewer's text size, the size its page's style sheet gives the list.
constexpr double kDiagnosticsPointSize = 8;

struct TEditSetup {
  const char* Format;
  TFormatType Type;
  TUnitsType Units;
  int Base;
  int Display;
  double Lo, Hi;
};

void SetUp(TToolEdit* e, const TEditSetup& s) {
  e->SetFormatStr(s.Format);
  e->SetFormatType(s.Type);
  e->SetUnitsType(s.Units);
  e->SetUnitsBase(s.Base);
  e->SetUnitsValue(s.Display);
  e->SetRangeLo(s.Lo);
  e->SetRangeHi(s.Hi);
}

bool InRange(const TToolEdit* e, double x) {
  return x >= e->RangeLo() && x <= e->RangeHi();
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

} // namespace

TFatForm::TFatForm(QWidget* parent) : TRootForm(parent) {
  setObjectName("FatForm");
  setWindowTitle("Fin & Tube Editor");
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setMinimumSize(465, 450);
  setMaximumSize(550, 500);
  resize(500, 470);

  auto* outer = new QHBoxLayout(this);
  auto* left = new QWidget(this);
  auto* grid = new QGridLayout(left);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(3);
  int row = 0;

  TubeSizeEd = new TToolEdit(left);
  TubeSizeEd->setObjectName("TubeSizeEd");
  TubeSizeEd->SetFormatStr("%s");
  TubeSizeEd->setReadOnly(true);
  TubeSizeEd->setEnabled(false);
  MnfButton = new QPushButton("Maker...", left);
  MnfButton->setObjectName("MnfButton");
  MnfButton->setToolTip("Coil Maker");
  grid->addWidget(new QLabel("Tube", left), row, 0);
  grid->addWidget(TubeSizeEd, row, 1, 1, 2);
  grid->addWidget(MnfButton, row, 3);
  ++row;

  struct TEditRow {
    TLinkLabel** Label;
    const char* LabelName;
    const char* Caption;
    const char* Hint;
    TToolEdit** Edit;
    const char* EditName;
    TUpDown** Spin;
    TEditSetup Setup;
    void (TFatForm::*Exit)();
    void (TFatForm::*SpinStep)(bool);
  };
  const TEditRow rows[] = {
      {&HeightLabel,
       "HeightLabel",
       "Fin Height",
       "Auto Size Height",
       &FinHeightEd,
       "FinHeightEd",
       &FinHeightSpin,
       {"%0.2f", ft_Fixed, utLengthPrim, 0, 3, kFatHeightEdit.Low, kFatHeightEdit.High},
       &TFatForm::FinHeightExit,
       &TFatForm::SpinFinHeight},
      {&LengthLabel,
       "LengthLabel",
       "Finned Length",
       "Auto Size Length",
       &FinnedLengthEd,
       "FinnedLengthEd",
       &FinnedLengthSpin,
       {"%0.1f", ft_Fixed, utLengthMeasure, 0, 2, kFatLengthEdit.Low, kFatLengthEdit.High},
       &TFatForm::FinnedLengthExit,
       &TFatForm::SpinFinnedLength},
      {&RowsLabel,
       "RowsLabel",
       "Rows Deep",
       "Auto Size Rows",
       &RowsEd,
       "RowsEd",
       &RowsSpin,
       {"%0.1f", ft_Fixed, utNone, 0, 0, kFatRowsEdit.Low, kFatRowsEdit.High},
       &TFatForm::RowsExit,
       &TFatForm::SpinRows},
      {&FinDensityLabel,
       "FinDensityLabel",
       "Fin Density",
       "Auto Size Fin Spacing",
       &FinDensityEd,
       "FinDensityEd",
       &FinDensitySpin,
       {"%0.4f", ft_Manual, utFinDensity, 0, 0, kFatFinDensityEdit.Low, kFatFinDensityEdit.High},
       &TFatForm::FinDensityExit,
       &TFatForm::SpinFinDensity},
      {&FinPitchLabel,
       "FinPitchLabel",
       "Fin Pitch",
       "Auto Size Fin Spacing",
       &FinPitchEd,
       "FinPitchEd",
       &FinPitchSpin,
       {"%0.4f", ft_Manual, utLengthSmall, 0, 0, kFatFinPitchEdit.Low, kFatFinPitchEdit.High},
       &TFatForm::FinPitchExit,
       &TFatForm::SpinFinPitch},
      {nullptr,
       "",
       "Circuits",
       "",
       &CircuitsEd,
       "CircuitsEd",
       &CircuitsSpin,
       {"%0.1f", ft_Fixed, utNone, 0, 0, kFatCircuitsEdit.Low, kFatCircuitsEdit.High},
       &TFatForm::CircuitsExit,
       &TFatForm::SpinCircuits},
  };
  const TAutoSize autoKinds[] = {TAutoSize::Height, TAutoSize::Length, TAutoSize::Rows, TAutoSize::Fins,
                                 TAutoSize::Fins};
  int k = 0;
  for (const TEditRow& r : rows) {
    if (r.Label != nullptr) {
      auto* label = new TLinkLabel(r.Caption, left);
      label->setObjectName(r.LabelName);
      label->setToolTip(r.Hint);
      label->OnClick = [this, kind = autoKinds[k]] { AutoSize(kind); };
      *r.Label = label;
      grid->addWidget(label, row, 0);
    } else {
      grid->addWidget(new QLabel(r.Caption, left), row, 0);
    }
    auto* edit = new TToolEdit(left);
    edit->setObjectName(r.EditName);
    SetUp(edit, r.Setup);
    edit->OnExit = [this, f = r.Exit] { (this->*f)(); };
    auto* spin = new TUpDown(left);
    spin->setObjectName(QString(r.EditName).replace("Ed", "Spin"));
    spin->OnClick = [this, f = r.SpinStep](bool up) { (this->*f)(up); };
    *r.Edit = edit;
    *r.Spin = spin;
    grid->addWidget(edit, row, 1);
    grid->addWidget(spin, row, 2);
    if (r.Setup.Units != utNone) grid->addWidget(UnitsLabelFor(edit, left), row, 3);
    ++row;
    ++k;
  }
  SerpLabel = new TLinkLabel("", left);
  SerpLabel->setObjectName("SerpLabel");
  SerpLabel->setToolTip("Circuit picture");
  SerpLabel->OnClick = [this] { SerpLabelClick(); };
  grid->addWidget(new QLabel("Serpentine", left), row, 0);
  grid->addWidget(SerpLabel, row, 1);
  ++row;

  struct TMaterialRow {
    const char* Caption;
    const char* Name;
    QComboBox** Combo;
  };
  const TMaterialRow materials[] = {{"Fin Material", "FinMaterialCombo", &FinMaterialCombo},
                                    {"Tube Material", "TubeMaterialCombo", &TubeMaterialCombo},
                                    {"Casing Material", "CasingMaterialCombo", &CasingMaterialCombo}};
  for (const TMaterialRow& m : materials) {
    auto* combo = new QComboBox(left);
    combo->setObjectName(m.Name);
    for (const TMaterialRec& mat : Materials) combo->addItem(mat.Code);
    *m.Combo = combo;
    grid->addWidget(new QLabel(m.Caption, left), row, 0);
    grid->addWidget(combo, row, 1);
    ++row;
  }
  connect(FinMaterialCombo, &QComboBox::activated, this, [this](int i) {
    if (FCoil == nullptr) return;
    FCoil->SetFinMaterial(i);
    Notify();
  });
  connect(TubeMaterialCombo, &QComboBox::activated, this, [this](int i) {
    if (FCoil == nullptr) return;
    FCoil->SetTubeMaterial(i);
    Notify();
  });
  connect(CasingMaterialCombo, &QComboBox::activated, this, [this](int i) {
    if (FCoil == nullptr) return;
    FCoil->Construction.Rec.Mc = static_cast<std::uint8_t>(i);
    Notify();
  });

  DesignDutyEd = new TToolEdit(left);
  DesignDutyEd->setObjectName("DesignDutyEd");
  SetUp(DesignDutyEd, {"%0.3f", ft_Fixed, utDutyPrim, 0, 0, kFatTargetDuty.Low, kFatTargetDuty.High});
  grid->addWidget(new QLabel("Target Duty", left), row, 0);
  grid->addWidget(DesignDutyEd, row, 1);
  grid->addWidget(UnitsLabelFor(DesignDutyEd, left), row, 3);
  ++row;
  CBKeepAirFlow = new QCheckBox("Keep entered airflow on auto size", left);
  CBKeepAirFlow->setObjectName("CBKeepAirFlow");
  grid->addWidget(CBKeepAirFlow, row, 0, 1, 4);
  ++row;
  AutoFaceArea = new TLinkLabel("Auto Face Area", left);
  AutoFaceArea->setObjectName("AutoFaceArea");
  AutoFaceArea->setToolTip("Auto Size Height and Length");
  AutoFaceArea->OnClick = [this] { AutoSize(TAutoSize::FaceArea); };
  AutoRowsFins = new TLinkLabel("Auto Rows & Fins", left);
  AutoRowsFins->setObjectName("AutoRowsFins");
  AutoRowsFins->setToolTip("Auto Size Rows and Fins");
  AutoRowsFins->OnClick = [this] { AutoSize(TAutoSize::RowsFins); };
  SettingsBtn = new QPushButton("Settings...", left);
  SettingsBtn->setObjectName("SettingsBtn");
  SettingsBtn->setToolTip("Settings");
  grid->addWidget(AutoFaceArea, row, 0);
  grid->addWidget(AutoRowsFins, row, 1);
  grid->addWidget(SettingsBtn, row, 3);
  ++row;
  grid->setRowStretch(row, 1);
  ++row;
  AcceptButton = new QPushButton("&Accept", left);
  AcceptButton->setObjectName("AcceptButton");
  CancelButton = new QPushButton("&Cancel", left);
  CancelButton->setObjectName("CancelButton");
  AcceptButton->setAutoDefault(false);
  CancelButton->setAutoDefault(false);
  grid->addWidget(AcceptButton, row, 0);
  grid->addWidget(CancelButton, row, 1);
  outer->addWidget(left);

  HTMLViewer1 = new QTextBrowser(this);
  HTMLViewer1->setObjectName("HTMLViewer1");
  // Page and text colours are the desktop's (the page's items take its text colour), so that a dark
  // theme stays readable.
  HTMLViewer1->setFont(SmallDesktopFont(kDiagnosticsPointSize));
  HTMLViewer1->setFocusPolicy(Qt::NoFocus);
  HTMLViewer1->setMinimumWidth(170);
  outer->addWidget(HTMLViewer1, 1);

  connect(MnfButton, &QPushButton::clicked, this, [this] { MnfButtonClick(); });
  connect(SettingsBtn, &QPushButton::clicked, this, [this] { SettingsBtnClick(); });
  connect(AcceptButton, &QPushButton::clicked, this, [this] { done(1); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
  auto* help = new QAction(this);
  help->setShortcut(QKeySequence::HelpContents);
  connect(help, &QAction::triggered, this, [this] { ShowHelp(); });
  addAction(help);
  InstallFocusKeys(*this);
  LoadSettings();
}

TFatForm::~TFatForm() {
  DetachExitHandlers(*this); // the coil may be gone by now
}

TFmtEditLabel* TFatForm::UnitsLabelFor(TToolEdit* edit, QWidget* parent) {
  auto* label = new TFmtEditLabel(parent);
  label->setObjectName(edit->objectName().replace("Ed", "Units"));
  edit->SetUnitsLabel(label);
  return label;
}

void TFatForm::LoadSettings() {
  const TSettingsStore& store = AppRegKey();
  const std::string section = objectName().toStdString();
  DesignDutyEd->SetUnitsValue(store.ReadInteger(section, "DesignDutyUnits", 0));
  FinHeightEd->SetUnitsValue(store.ReadInteger(section, "FinHeightUnits", 3));
  FinnedLengthEd->SetUnitsValue(store.ReadInteger(section, "FinnedLengthUnits", 2));
  FinDensityEd->SetUnitsValue(store.ReadInteger(section, "FinDensityUnits", 0));
  FinPitchEd->SetUnitsValue(store.ReadInteger(section, "FinPitchUnits", 0));
  RestoreFormPlacement(*this, true);
}

void TFatForm::SaveSettings() {
  TSettingsStore& store = AppRegKey();
  const std::string section = objectName().toStdString();
  store.WriteInteger(section, "DesignDutyUnits", DesignDutyEd->UnitsValue());
  store.WriteInteger(section, "FinHeightUnits", FinHeightEd->UnitsValue());
  store.WriteInteger(section, "FinnedLengthUnits", FinnedLengthEd->UnitsValue());
  store.WriteInteger(section, "FinDensityUnits", FinDensityEd->UnitsValue());
  store.WriteInteger(section, "FinPitchUnits", FinPitchEd->UnitsValue());
  SaveFormPlacement(*this);
}

void TFatForm::FormClose() {
  SaveSettings();
}

void TFatForm::UpdateUnits() {
  DesignDutyEd->SetUnitsValue(urHexDuty.UnitsValue);
  FinnedLengthEd->SetUnitsValue(urFatLength.UnitsValue);
}

void TFatForm::showEvent(QShowEvent* event) {
  TRootForm::showEvent(event);
  Activate();
}

void TFatForm::Activate() {
  if (FCoil == nullptr) return;
  FSizing = {};
  FBuildNotes.clear();
  FSavedRec = FCoil->Construction.GetModelRec();
  FSavedFlow = FCoil->VolumeFlow;
  ShowValues();
  UpdateDiagnostics();
}

void TFatForm::reject() {
  RestoreSaved();
  done(2);
}

void TFatForm::RestoreSaved() {
  if (FCoil == nullptr) return;
  FCoil->SetModelRec(FSavedRec);
  FCoil->UpdateTubeSide();
  try {
    FCoil->SetVolumeFlow(FSavedFlow);
  } catch (const std::exception&) {
    // A construction without face area cannot take a flow; the record is back, which is what counts.
  }
  ShowValues();
  // Exactly the construction it had, buildable or not: Cancel undoes, it does not correct.
  FSizing = {};
  FBuildNotes.clear();
  if (OnChange) OnChange();
  UpdateDiagnostics();
}

void TFatForm::ShowValues() {
  if (FCoil == nullptr) return;
  FShowing = true;
  const TModelRec& rec = FCoil->Construction.GetModelRec();
  TubeSizeEd->SetText(rec.Model);
  FinHeightEd->SetNumber(rec.fHeight);
  FinnedLengthEd->SetNumber(rec.fLength);
  RowsEd->SetNumber(rec.Rows);
  FinDensityEd->SetNumber(rec.fpi);
  FinPitchEd->SetNumber(rec.fpi != 0 ? MmPerInch / rec.fpi : 0);
  CircuitsEd->SetNumber(rec.Circ);
  FinMaterialCombo->setCurrentIndex(rec.Mf);
  TubeMaterialCombo->setCurrentIndex(rec.Mt);
  CasingMaterialCombo->setCurrentIndex(rec.Mc);
  SerpUpdate();
  FShowing = false;
}

void TFatForm::SerpUpdate() {
  if (FCoil != nullptr) SerpLabel->setText(Q(SerpText(FCoil->GetSerpIndex())));
}

void TFatForm::Notify() {
  FSizing = {}; // a change after an auto size is no longer its result
  NotifyChange();
}

void TFatForm::NotifyChange() {
  // Whatever step led here, the coil handed on is one that can be built; the diagnostics say what moved.
  FBuildNotes = MakeBuildable(*FCoil);
  if (!FBuildNotes.empty()) ShowValues();
  if (OnChange) OnChange();
  UpdateDiagnostics();
}

void TFatForm::UpdateDiagnostics() {
  if (FCoil == nullptr) return;
  setWindowTitle(Q(FatCaption(*FCoil)));
  FHtmlLines.clear();
  const TColor ink = TColorFromColor(HTMLViewer1->palette().color(QPalette::Text));
  for (const std::string& line : FatDiagnostics(*FCoil, ink, FSizing, FBuildNotes)) FHtmlLines << Q(line);
  ShowLines();
}

void TFatForm::ShowLines() {
  HTMLViewer1->setHtml(FHtmlLines.join('\n'));
}

void TFatForm::AirflowRule(double faceVelocity) {
  try {
    if (CBKeepAirFlow->isChecked())
      FCoil->SetVolumeFlow(FCoil->VolumeFlow);
    else
      FCoil->SetVolumeFlow(FCoil->GetFaceArea() * faceVelocity);
  } catch (const std::exception&) {
    // No face or no air density: the diagnostics will say the coil is not solved.
  }
}

// ---- Edits ---------------------------------------------------------------------------------------

void TFatForm::FinHeightExit() {
  if (FCoil == nullptr) return;
  const double s = 2 * FCoil->Construction.GetTubePitch();
  const double v = FCoil->FaceVelocity;
  double h = FinHeightEd->Number(FCoil->GetHeight());
  if (h < s) h = s;
  FCoil->SetHeight(h);
  FinHeightEd->SetNumber(FCoil->GetHeight());
  AirflowRule(v);
  const TFinAndTube& fat = FCoil->Construction;
  const int serp = std::clamp(fat.GetSerpIndex(), 0, SerpCount - 1);
  const double basis = fat.GetCircuitBasis() == cbRowsDeep ? fat.GetModelRec().Rows : fat.TubesHigh;
  FCoil->SetCircuits(SerpFractions[serp].Value * basis);
  CircuitsEd->SetNumber(FCoil->GetCircuits());
  Notify();
  SerpUpdate();
}

void TFatForm::FinnedLengthExit() {
  if (FCoil == nullptr) return;
  const double v = FCoil->FaceVelocity;
  FCoil->SetLength(FinnedLengthEd->Number(FCoil->GetLength()));
  AirflowRule(v);
  Notify();
}

void TFatForm::RowsExit() {
  if (FCoil == nullptr) return;
  FCoil->SetRows(RowsEd->Number(FCoil->GetRows()));
  Notify();
  SerpUpdate();
}

void TFatForm::FinDensityExit() {
  if (FCoil == nullptr) return;
  const double f = FinDensityEd->Number(FCoil->GetFpi());
  FCoil->SetFpi(f);
  if (f != 0) FinPitchEd->SetNumber(MmPerInch / f);
  Notify();
}

void TFatForm::FinPitchExit() {
  if (FCoil == nullptr) return;
  const double pitch = FinPitchEd->Number(0);
  if (pitch <= 0) return;
  FinDensityEd->SetNumber(MmPerInch / pitch);
  FCoil->SetFpi(FinDensityEd->Number(FCoil->GetFpi()));
  FinPitchEd->SetNumber(MmPerInch / FCoil->GetFpi());
  Notify();
}

void TFatForm::CircuitsExit() {
  if (FCoil == nullptr) return;
  FCoil->SetCircuits(CircuitsEd->Number(FCoil->GetCircuits()));
  SerpUpdate();
  Notify();
}

// ---- Spins ---------------------------------------------------------------------------------------

void TFatForm::SpinFinHeight(bool up) {
  if (FCoil == nullptr) return;
  const double h = FinHeightStep(FCoil->GetHeight(), FCoil->Construction.GetTubePitch(), up);
  if (!InRange(FinHeightEd, h)) return;
  FinHeightEd->SetNumber(h);
  FinHeightExit();
}

void TFatForm::SpinFinnedLength(bool up) {
  if (FCoil == nullptr) return;
  const double l = FinnedLengthStep(FCoil->GetLength(), up);
  if (!InRange(FinnedLengthEd, l)) return;
  FinnedLengthEd->SetNumber(l);
  FinnedLengthExit();
}

void TFatForm::SpinRows(bool up) {
  if (FCoil == nullptr) return;
  const double r = RowsStep(FCoil->GetRows(), up);
  if (!InRange(RowsEd, r)) return;
  RowsEd->SetNumber(r);
  FCoil->SetRows(r);
  const double tubes = FCoil->GetRows() * FCoil->Construction.TubesHigh;
  if (tubes < FCoil->GetCircuits()) {
    FCoil->SetCircuits(tubes);
    CircuitsEd->SetNumber(FCoil->GetCircuits());
  }
  Notify();
  SerpUpdate();
}

void TFatForm::SpinFinDensity(bool up) {
  if (FCoil == nullptr) return;
  const double f = FinDensityStep(FCoil->GetFpi(), up);
  if (!InRange(FinDensityEd, f)) return;
  FinDensityEd->SetNumber(f);
  FinDensityExit();
}

void TFatForm::SpinFinPitch(bool up) {
  if (FCoil == nullptr || FCoil->GetFpi() == 0) return;
  const auto pitch =
      FinPitchStep(MmPerInch / FCoil->GetFpi(), FinPitchEd->RangeLo(), FinPitchEd->RangeHi(), up);
  if (!pitch || !InRange(FinPitchEd, *pitch)) return;
  FinPitchEd->SetNumber(*pitch);
  FinPitchExit();
}

void TFatForm::SpinCircuits(bool up) {
  if (FCoil == nullptr) return;
  const TFinAndTube& fat = FCoil->Construction;
  const auto c = CircuitsStep(FCoil->GetRows() * fat.TubesHigh, FCoil->GetCircuits(), fat.TubeCount, up);
  if (!c || !InRange(CircuitsEd, *c)) return;
  FCoil->SetCircuits(*c);
  CircuitsEd->SetNumber(FCoil->GetCircuits());
  SerpUpdate();
  CircuitsExit();
}

// ---- Buttons and links ---------------------------------------------------------------------------

void TFatForm::AutoSize(TAutoSize what) {
  if (FCoil == nullptr) return;
  const double V = CBKeepAirFlow->isChecked() ? FCoil->VolumeFlow : 0.0;
  const double Qd = DesignDutyEd->Number(0);
  using TSizer = std::uint8_t (TCoil::*)(double, double);
  // In the order of TAutoSize.
  static constexpr TSizer sizers[] = {&TCoil::SizeHeight, &TCoil::SizeLength,  &TCoil::SizeRows,
                                      &TCoil::SizeFins,   &TCoil::SizeForDuty, &TCoil::SizeRowsFins};
  try {
    const std::uint8_t status = (FCoil->*sizers[static_cast<int>(what)])(V, Qd);
    FSizing = FatSizingOutcome(Qd, status, FCoil->SolveMessage);
  } catch (const std::exception& e) {
    // A failed search leaves the coil where it stopped; the diagnostics say it found no coil.
    FSizing = FatSizingOutcome(Qd, ssDataError, e.what());
  }
  ShowValues();
  NotifyChange();
}

void TFatForm::MnfButtonClick() {
  if (FCoil == nullptr || MakerForm == nullptr) return;
  MakerForm->Rec = FCoil->Construction.GetModelRec();
  MakerForm->SetEditable(AllowCatalogueEdit);
  MakerForm->SetMakerEnabled(AllowMakerChange);
  if (ShowModal(*MakerForm) != 1) return;
  const double v = FCoil->FaceVelocity;
  FCoil->SetModelRec(MakerForm->Rec);
  FCoil->UpdateTubeSide();
  FCoil->SetHeight(SnapFinHeight(FCoil->GetHeight(), FCoil->Construction.GetTubePitch()));
  // The snapped height may change the face: the airflow follows the editor's rule, as for a typed one.
  AirflowRule(v);
  ShowValues();
  Notify();
  SerpUpdate();
}

void TFatForm::SettingsBtnClick() {
  if (FCoil == nullptr || SettingsForm == nullptr) return;
  SettingsForm->SetCoil(FCoil);
  ShowModal(*SettingsForm);
  FCoil->SetCircuits(CircuitsEd->Number(FCoil->GetCircuits()));
  SerpUpdate();
}

void TFatForm::ShowHelp() {
  OpenHelpPage(OpenUrl, Q(CommonDataDir()), HelpPage);
}

void TFatForm::SerpLabelClick() {
  if (FCoil == nullptr) return;
  const TFinAndTube& fat = FCoil->Construction;
  const double circ = FCoil->GetCircuits();
  const double n = circ != 0 ? fat.TubeCount / circ : 0;
  const QString file = QDir::current().absoluteFilePath(Q(Format(CircuitPictureFormat, FCoil->GetRows(), n)));
  if (!QFileInfo::exists(file)) return;
  FHtmlLines = QStringList{"<html><body>",
                           QString("<img src=\"%1\" height=\"%2\">").arg(file).arg(CircuitPictureHeight),
                           "</body></html>"};
  ShowLines();
}

} // namespace vapra::gui
