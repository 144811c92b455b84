#include "gui/tools/CalibrateForm.h"

#include "core/coil/CalibrationFile.h"
#include "core/coil/Coil.h"
#include "core/coil/CoilLimits.h"
#include "core/text/Format.h"
#include "gui/platform/DesktopLook.h"
#include "gui/tools/ToolControls.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace vapra::gui {

namespace {

// The up-down steps: fine for the duty and the coefficients, coarser for the pressure drops.
constexpr double CoefficientStep = 1.0001;
constexpr double PressureDropStep = 1.001;
// What the ratio shows when there is no total duty to divide by.
constexpr double NoTotalRatio = 1.7E308;
// The results' captions on a light window.
constexpr QColor kCaptionNavy(0, 0, 128);

QLineEdit* ResultEdit(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setMinimumWidth(90);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
  p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
  e->setPalette(p);
  return e;
}

QLabel* NavyLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  // Navy where it reads on the window; a dark theme's own text colour otherwise.
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText,
             ReadableInk(kCaptionNavy, p.color(QPalette::Window), p.color(QPalette::WindowText)));
  l->setPalette(p);
  return l;
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

} // namespace

QString SensibleHeatRatioText(double qs, double qt) {
  const double shr = qt != 0 ? qs / qt : (qs > 0 ? NoTotalRatio : qs < 0 ? -NoTotalRatio : 0.0);
  return Q(Format("%0.4g", shr));
}

TCalibrateForm::TCalibrateForm(QWidget* parent) : TRootForm(parent) {
  setObjectName("CalibrateForm");
  setWindowTitle("Coil Calibrator");
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  CalibrationFile = CalibrationFilePath();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  ToolBar1 = new QToolBar(this);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolButton1 = ToolBar1->addAction("Accept");
  ToolButton3 = ToolBar1->addAction("Cancel");
  ToolButton2 = ToolBar1->addAction("Update");
  ToolButton2->setToolTip("Write calibration data");
  ToolButton4 = ToolBar1->addAction("Reset");
  outer->addWidget(ToolBar1);

  auto* body = new QWidget(this);
  auto* grid = new QGridLayout(body);
  struct TFactorRow {
    const char* Caption;
    const char* Name;
    TToolEdit** Edit;
    TUpDown** UpDown;
    const char* UpDownName;
    double StepFactor;
  };
  const TFactorRow rows[] = {
      {"Q Factor", "DutyFactorEdit", &DutyFactorEdit, &UpDown1, "UpDown1", CoefficientStep},
      {"ho Factor", "hoFactorEdit", &hoFactorEdit, &UpDown4, "UpDown4", CoefficientStep},
      {"hi Factor", "hiFactorEdit", &hiFactorEdit, &UpDown5, "UpDown5", CoefficientStep},
      {"ADP Factor", "AirDPEdit", &AirDPEdit, &UpDown2, "UpDown2", PressureDropStep},
      {"Fluid DP Factor", "FluidDPEdit", &FluidDPEdit, &UpDown3, "UpDown3", PressureDropStep}};
  int r = 0;
  for (const TFactorRow& row : rows) {
    auto* caption = new QLabel(row.Caption, body);
    if (row.Edit == &FluidDPEdit) FluidDPFactorCaption = caption;
    auto* edit = new TToolEdit(body);
    edit->setObjectName(row.Name);
    edit->setMinimumWidth(80);
    edit->SetFormatStr("%0.4f");
    edit->SetFormatType(ft_Manual);
    edit->SetSigDigs(5);
    edit->SetText("1.0000");
    edit->OnExit = [this] {
      WriteCalibration();
      Recalculate();
    };
    auto* updown = new TUpDown(body);
    updown->setObjectName(row.UpDownName);
    updown->OnClick = [this, edit, f = row.StepFactor](bool up) { Step(edit, f, up); };
    *row.Edit = edit;
    *row.UpDown = updown;
    grid->addWidget(caption, r, 0);
    grid->addWidget(edit, r, 1);
    grid->addWidget(updown, r, 2);
    ++r;
  }
  struct TResultRow {
    const char* Caption;
    const char* Name;
    QLineEdit** Edit;
  };
  const TResultRow results[] = {{"Total Duty, kW", "TotalDutyLabel", &TotalDutyLabel},
                                {"Sensible Duty, kW", "SensibleDutyLabel", &SensibleDutyLabel},
                                {"Sensible Heat Ratio", "SHRLabel", &SHRLabel},
                                {"Air Pressure Drop, Pa", "AirDPLabel", &AirDPLabel},
                                {"Fluid Pressure Drop, kPa", "FluidDPLabel", &FluidDPLabel}};
  r = 0;
  for (const TResultRow& row : results) {
    QLabel* caption = NavyLabel(row.Caption, body);
    if (row.Edit == &FluidDPLabel) FluidDPResultCaption = caption;
    *row.Edit = ResultEdit(body);
    (*row.Edit)->setObjectName(row.Name);
    grid->addWidget(caption, r, 3);
    grid->addWidget(*row.Edit, r, 4);
    ++r;
  }
  grid->setColumnMinimumWidth(2, 16);
  grid->setHorizontalSpacing(8);
  outer->addWidget(body);

  StatusBar1 = new QStatusBar(this);
  StatusPanel = new QLabel(StatusBar1);
  StatusBar1->addWidget(StatusPanel, 1);
  StatusBar1->setSizeGripEnabled(false);
  outer->addWidget(StatusBar1);

  connect(ToolButton1, &QAction::triggered, this, [this] { done(1); });
  connect(ToolButton3, &QAction::triggered, this, [this] {
    RestoreSaved();
    done(2);
  });
  connect(ToolButton2, &QAction::triggered, this, [this] {
    WriteCalibration();
    Recalculate();
  });
  connect(ToolButton4, &QAction::triggered, this, [this] {
    for (TToolEdit* e : Edits()) e->SetNumber(1.0);
    Recalculate();
  });
  InstallFocusKeys(*this);
}

TCalibrateForm::~TCalibrateForm() {
  DetachExitHandlers(*this);
}

std::array<TToolEdit*, 5> TCalibrateForm::Edits() const {
  return {DutyFactorEdit, hoFactorEdit, hiFactorEdit, AirDPEdit, FluidDPEdit};
}

void TCalibrateForm::EnableFluidDP(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{FluidDPEdit, UpDown3, FluidDPLabel, FluidDPFactorCaption,
                                                    FluidDPResultCaption})
    w->setEnabled(enabled);
}

void TCalibrateForm::Step(TToolEdit* edit, double factor, bool up) {
  const double x = edit->Number(1.0);
  edit->SetNumber(up ? x * factor : x / factor);
  Recalculate();
}

void TCalibrateForm::Activate() {
  if (FCoil == nullptr) return;
  StatusPanel->setText(Q(FCoil->GetModelText()));
  const TCalibrationFactors f = FactorsOf(*FCoil);
  FSaved = f;
  FProblem.clear();
  DutyFactorEdit->SetNumber(f.Duty);
  hoFactorEdit->SetNumber(f.ho);
  hiFactorEdit->SetNumber(f.hi);
  AirDPEdit->SetNumber(f.AirDP);
  FluidDPEdit->SetNumber(f.FluidDP);
  Recalculate();
}

void TCalibrateForm::showEvent(QShowEvent* event) {
  TRootForm::showEvent(event);
  Activate();
}

void TCalibrateForm::RefuseBadFactors() {
  if (FCoil == nullptr) return;
  const TCalibrationFactors now = FactorsOf(*FCoil);
  const std::array<double, 5> current = {now.Duty, now.ho, now.hi, now.AirDP, now.FluidDP};
  const std::array<TToolEdit*, 5> edits = Edits();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    const std::string problem = LimitProblem(kCorrectionFactors[i], edits[i]->Number(current[i]));
    if (problem.empty()) continue;
    edits[i]->SetNumber(current[i]);
    FProblem = problem;
  }
}

void TCalibrateForm::RestoreSaved() {
  if (FCoil == nullptr) return;
  ApplyFactors(*FCoil, FSaved);
  // The coil's results belong to its factors again.
  FCoil->TrySolve();
}

void TCalibrateForm::WriteCalibration() {
  RefuseBadFactors();
  const TCalibrationFactors f{DutyFactorEdit->Number(1.0), hoFactorEdit->Number(1.0),
                              hiFactorEdit->Number(1.0), AirDPEdit->Number(1.0), FluidDPEdit->Number(1.0)};
  WriteCalibrationFile(CalibrationFile, f); // a folder without write access is no reason to stop calibrating
}

void TCalibrateForm::Recalculate() {
  if (FCoil == nullptr) return;
  RefuseBadFactors();
  ApplyFactors(*FCoil, {DutyFactorEdit->Number(FCoil->DutyFactor), hoFactorEdit->Number(FCoil->hoFactor),
                        hiFactorEdit->Number(FCoil->hiFactor), AirDPEdit->Number(FCoil->AirDPFactor),
                        FluidDPEdit->Number(FCoil->FluidDPFactor)});
  ShowResults();
}

void TCalibrateForm::ShowResults() {
  try {
    FCoil->Solve();
    const double qt = FCoil->Qt;
    const double qs = FCoil->Qs;
    TotalDutyLabel->setText(Q(Format("%0.3f", qt)));
    SensibleDutyLabel->setText(Q(Format("%0.3f", qs)));
    SHRLabel->setText(SensibleHeatRatioText(qs, qt));
    AirDPLabel->setText(Q(Format("%0.1f", FCoil->AirPressureDrop())));
    FluidDPLabel->setText(Q(Format("%0.1f", FCoil->FluidPressureDrop())));
    // A refused factor says why in the status bar until the next change.
    StatusPanel->setText(Q(FProblem.empty() ? FCoil->GetModelText() : FProblem));
    FProblem.clear();
  } catch (const std::exception&) {
    for (QLineEdit* e : {TotalDutyLabel, SensibleDutyLabel, SHRLabel, AirDPLabel, FluidDPLabel}) e->clear();
    StatusPanel->setText("Data Error...");
  }
}

} // namespace vapra::gui
