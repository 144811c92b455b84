#include "gui/psychro/AltBaromForm.h"

#include "core/coil/CoilLimits.h"
#include "core/platform/AppFolders.h"
#include "core/psychro/Psychro.h"
#include "core/text/Format.h"
#include "gui/platform/FormPlacement.h"
#include "gui/psychro/SelectLocationForm.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vapra::gui {

namespace {
constexpr const char* kSection = "Barometer";
constexpr double kStandardPressure = 101.325;
// The range of the barometer row, whose editor this is, and the altitudes of its two ends.
constexpr double kLowestPressure = kBarometerRow.Low, kHighestPressure = kBarometerRow.High;
constexpr double kLowestAltitude = -1401.35, kHighestAltitude = 3063.8;
constexpr int kSigDigs = 5;
} // namespace

QString TAltBaromForm::LastLocation;

// --- TBaromEdit -----------------------------------------------------------------------------------

void TBaromEdit::ShowValue(double value) {
  SetValue(FloatValue(value));
  FShown = text();
}

void TBaromEdit::ExitEdit() {
  ValidateEdit();
  if (text() != FShown && OnChangedExit) OnChangedExit();
}

void TBaromEdit::focusOutEvent(QFocusEvent* event) {
  const bool leaving = event->reason() != Qt::ActiveWindowFocusReason;
  TFmtEdit::focusOutEvent(event);
  if (leaving && text() != FShown && OnChangedExit) OnChangedExit();
}

// --- TAltBaromForm --------------------------------------------------------------------------------

TAltBaromForm::TAltBaromForm(QWidget* parent) : TRootForm(parent) {
  setObjectName("AltBaromForm");
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName("ToolBar1");
  ToolButton1 = toolBar->addAction("&Accept");
  ToolButton1->setObjectName("ToolButton1");
  ToolButton1->setToolTip("Return pressure to calling program");
  ToolButton2 = toolBar->addAction("&Cancel");
  ToolButton2->setObjectName("ToolButton2");
  connect(ToolButton1, &QAction::triggered, this, [this] { Accept(); });
  connect(ToolButton2, &QAction::triggered, this, [this] { done(2); });

  edPa = new TBaromEdit(this);
  edPa->setObjectName("edPa");
  edAlt = new TBaromEdit(this);
  edAlt->setObjectName("edAlt");
  FmtEditLabel1 = new TFmtEditLabel(this);
  FmtEditLabel1->setObjectName("FmtEditLabel1");
  FmtEditLabel2 = new TFmtEditLabel(this);
  FmtEditLabel2->setObjectName("FmtEditLabel2");
  struct TEditSetup {
    TBaromEdit* Edit;
    const char* Format;
    TUnitsType Units;
    double Lo, Hi;
    TFmtEditLabel* Label;
  };
  for (const TEditSetup& e :
       {TEditSetup{edPa, "%0.3f", utPressureBar, kLowestPressure, kHighestPressure, FmtEditLabel1},
        TEditSetup{edAlt, "%0.1f", utAltitude, kLowestAltitude, kHighestAltitude, FmtEditLabel2}}) {
    e.Edit->SetFormatStr(e.Format);
    e.Edit->SetFormatType(ft_Fixed);
    e.Edit->SetSigDigs(kSigDigs);
    e.Edit->SetUnitsType(e.Units);
    e.Edit->SetUnitsBase(0);
    e.Edit->SetUnitsValue(0);
    e.Edit->SetRangeLo(e.Lo);
    e.Edit->SetRangeHi(e.Hi);
    e.Edit->SetUnitsLabel(e.Label);
    e.Edit->installEventFilter(this);
  }
  edPa->OnChangedExit = [this] {
    double P = 0;
    if (TryValueToFloat(edPa->Value(), P)) SetPressure(P);
    SetStatusText("Pressure modified by user");
  };
  edAlt->OnChangedExit = [this] {
    double z = 0;
    if (TryValueToFloat(edAlt->Value(), z)) SetAltitude(z);
    SetStatusText("Altitude modified by user");
  };
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("...");
  SpeedButton1->setToolTip("Search for Location");
  SpeedButton1->setFocusPolicy(Qt::NoFocus);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { PickLocation(); });

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Pressure", this), 0, 0);
  grid->addWidget(edPa, 0, 1);
  grid->addWidget(FmtEditLabel1, 0, 2);
  grid->addWidget(new QLabel("Altitude", this), 1, 0);
  grid->addWidget(edAlt, 1, 1);
  grid->addWidget(FmtEditLabel2, 1, 2);
  grid->addWidget(SpeedButton1, 1, 3);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  FStatus = new QLabel(StatusBar1);
  FStatus->setObjectName("SimplePanel");
  StatusBar1->addWidget(FStatus, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolBar);
  layout->addLayout(grid);
  layout->addWidget(StatusBar1);
  resize(240, 120);
}

TAltBaromForm::~TAltBaromForm() = default;

void TAltBaromForm::FormCreate() {
  setWindowTitle("Barometer");
  RestoreFormPlacement(*this, false);
  const TSettingsStore& store = CommonRegKey();
  edPa->SetUnitsValue(store.ReadInteger(kSection, "Pressure units", 0));
  edAlt->SetUnitsValue(store.ReadInteger(kSection, "Altitude units", 0));
  LastLocation =
      QString::fromStdString(store.ReadString(kSection, "LastLocation", LastLocation.toStdString()));
  Pressure = store.ReadFloat(kSection, "Pressure", kStandardPressure);
  SiteAltitude = store.ReadFloat(kSection, "Altitude", 0.0);
  edPa->ShowValue(Pressure);
  edAlt->ShowValue(SiteAltitude);
}

void TAltBaromForm::SetPressure(double P) {
  const double z = Altitude(P);
  if (!std::isfinite(z)) return; // a pressure without an altitude changes nothing
  Pressure = P;
  SiteAltitude = z;
  edPa->ShowValue(Pressure);
  edAlt->ShowValue(SiteAltitude);
}

void TAltBaromForm::SetAltitude(double z) {
  const double P = AtmPressure(z);
  if (!std::isfinite(P)) return;
  SiteAltitude = z;
  Pressure = P;
  edPa->ShowValue(Pressure);
  edAlt->ShowValue(SiteAltitude);
}

void TAltBaromForm::showEvent(QShowEvent* event) {
  FFreshShow = true;
  TRootForm::showEvent(event);
}

void TAltBaromForm::PlaceAtMouse(const QPoint& pos, const QSize& screen) {
  const QSize size = frameGeometry().size();
  int x = pos.x(), y = pos.y();
  if (x + size.width() > screen.width()) x = screen.width() - size.width();
  if (y + size.height() > screen.height()) y = screen.height() - size.height();
  move(x, y);
}

int TAltBaromForm::Execute(double P) {
  SetPressure(P);
  const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  PlaceAtMouse(QCursor::pos(), screen ? screen->size() : QSize(1024, 768));
  const int result = ShowModal(*this);
  return result == 1 ? 1 : 2;
}

void TAltBaromForm::FormActivate() {
  // Ready when the tool opens; coming back from the place picker (or any other window) the status keeps
  // what it says, such as the place just applied.
  if (FFreshShow) SetStatusText("Ready...");
  FFreshShow = false;
  if (!FLocations) {
    FOwnLocations = std::make_unique<TSelectLocationForm>();
    FOwnLocations->FormCreate();
    FLocations = FOwnLocations.get();
  }
}

void TAltBaromForm::PickLocation() {
  if (!FLocations) FormActivate();
  FLocations->Preselect(LastLocation);
  if (ShowModal(*FLocations) != 1 || !FLocations->HasRecord()) return;
  const TLocationRecord& r = FLocations->CurrentRecord();
  LastLocation = FLocations->SelectedName;
  SetAltitude(r.Altitude);
  // Without climate data the status shows the place alone.
  const bool cooling = std::isfinite(r.CoolingDB) && std::isfinite(r.CoolingWB);
  SetStatusText(QString::fromStdString(
      cooling ? Format("%s: %0.1f/%0.1f °C", r.Name, r.CoolingDB, r.CoolingWB) : r.Name));
}

void TAltBaromForm::Accept() {
  if (auto* edit = qobject_cast<TBaromEdit*>(QApplication::focusWidget())) edit->ExitEdit();
  double P = Pressure, z = SiteAltitude;
  if (TryValueToFloat(edPa->Value(), P)) Pressure = P;
  if (TryValueToFloat(edAlt->Value(), z)) SiteAltitude = z;
  done(1);
}

QString TAltBaromForm::StatusText() const {
  return FStatus->text();
}

void TAltBaromForm::SetStatusText(const QString& text) {
  FStatus->setText(text);
}

void TAltBaromForm::SaveValues() {
  TSettingsStore& store = CommonRegKey();
  store.WriteInteger(kSection, "Pressure units", edPa->UnitsValue());
  store.WriteInteger(kSection, "Altitude units", edAlt->UnitsValue());
  store.WriteString(kSection, "LastLocation", LastLocation.toStdString());
  double P = Pressure, z = SiteAltitude;
  TryValueToFloat(edPa->Value(), P);
  TryValueToFloat(edAlt->Value(), z);
  store.WriteFloat(kSection, "Pressure", P);
  store.WriteFloat(kSection, "Altitude", z);
}

void TAltBaromForm::FormClose() {
  SaveFormPlacement(*this);
  SaveValues();
}

bool TAltBaromForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == edPa || watched == edAlt)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
      focusNextChild();
      return true;
    }
    if (key == Qt::Key_Up) {
      focusPreviousChild();
      return true;
    }
  }
  return TRootForm::eventFilter(watched, event);
}

int RunBarometerTool(TAltBaromForm& form, double& P) {
  const int result = form.Execute(P);
  P = form.Pressure;
  return result;
}

} // namespace vapra::gui
