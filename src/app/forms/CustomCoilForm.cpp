#include "app/forms/CustomCoilForm.h"

#include "app/ChartFile.h"
#include "app/HelpPages.h"
#include "core/coil/Coil.h"
#include "core/coil/FatEditing.h"
#include "core/files/AtomicFile.h"
#include "core/platform/AppFolders.h"
#include "core/platform/MessageSink.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"
#include "gui/files/PropertiesForm.h"
#include "gui/forms/ViewForm.h"
#include "gui/grid/EntryGrid.h"
#include "gui/platform/ChartProgramPath.h"
#include "gui/platform/RunWithFile.h"
#include "gui/psychro/AirStateDlg.h"
#include "gui/reports/ReportForm.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>

#include <exception>
#include <filesystem>
#include <string_view>

namespace vapra::app {

namespace {

constexpr int kStatusNoteMs = 8000; // how long a note about a moved file stays in the status bar

QString QStr(const std::string& s) {
  return QString::fromStdString(s);
}

bool FolderWritable(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}

} // namespace

QString WritableFolder(const QString& Preferred) {
  if (FolderWritable(Preferred)) return Preferred;
  // Start-up makes the user's data folder; it is made again should it have gone since.
  const QString user = QStr(UserDataDir());
  QDir().mkpath(user);
  return user;
}

TCustomCoilForm::TCustomCoilForm(QWidget* parent) : gui::TCustomHeatExchangerForm(parent) {
  setObjectName("CustomCoilForm");
  OnCoilDlg = gui::NewOnCoilDlg(this);
  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName("PopupMenu3");
  Help1 = PopupMenu3->addAction("Help");
  Help1->setObjectName("Help1");
  PopupMenu3->addSeparator()->setObjectName("N1");
  About1 = PopupMenu3->addAction("About");
  About1->setObjectName("About1");
  connect(Help1, &QAction::triggered, this, [this] { HelpAction->trigger(); });
  connect(About1, &QAction::triggered, this, [this] { AboutAction->trigger(); });

  const auto add = [this](const char* name, const char* caption, void (TCustomCoilForm::*command)()) {
    QAction* a = PopupMenu1->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, command] { (this->*command)(); });
    return a;
  };
  SetIdealFlows1 =
      add("SetIdealFlows1", "Typical Airconditioning Conditions", &TCustomCoilForm::SetIdealFlows1Click);
  PlotprocessonMoistra1 = PopupMenu1->addAction("Plot process on Moistra");
  PlotprocessonMoistra1->setObjectName("PlotprocessonMoistra1");
  connect(PlotprocessonMoistra1, &QAction::triggered, this, [this] { PlotprocessonMoistra1Click(); });
  ViewCoilDetails = add("ViewCoilDetails", "Manufacturing Report", &TCustomCoilForm::ViewCoilDetailsClick);
  CalibrateCoil1 = add("CalibrateCoil1", "Calibrate Coil Performance", &TCustomCoilForm::CalibrateCoil1Click);
  Stepbystepsimulation1 =
      add("Stepbystepsimulation1", "Step-by-Step Simulation", &TCustomCoilForm::Stepbystepsimulation1Click);
  CoilSelection1 = add("CoilSelection1", "Coil Selection", &TCustomCoilForm::CoilSelection1Click);
  // The clip picture goes where the program may write; the user is told when that is not its folder.
  disconnect(ActionClip, &QAction::triggered, this, nullptr);
  connect(ActionClip, &QAction::triggered, this, [this] {
    ClipFolder = WritableFolder(ProgramFolder);
    const QString path = ClipScreen();
    if (!path.isEmpty() && ClipFolder != ProgramFolder)
      StatusBar1->showMessage("Picture saved in " + QDir::toNativeSeparators(path), kStatusNoteMs);
  });
  Clipscreen2 = ActionClip;
  PopupMenu1->addAction(Clipscreen2);

  ProgramFolder = QStr(AppDir());
  RunChartProgram = [](const QString& program, const QString& file) { gui::RunWithFile(program, file); };
}

TCustomCoilForm::~TCustomCoilForm() = default;

void TCustomCoilForm::FormCreate() {
  gui::TCustomHeatExchangerForm::FormCreate();
  SetButtonVisible(AboutAction, false);
  if (QToolButton* help = ButtonOf(HelpAction)) {
    help->setMenu(PopupMenu3);
    help->setPopupMode(QToolButton::MenuButtonPopup);
  }
  ModelFromDialog = false;
  ApplyHooks();
}

void TCustomCoilForm::FormActivate() {
  if (FirstActivation) {
    gui::TCustomHeatExchangerForm::FormActivate();
    if (!AppRegKey().SectionExists(objectName().toStdString()) ||
        AppRegKey().ReadSection(objectName().toStdString()).empty())
      AlignActionExecute();
  }
  if (ReportForm) {
    ReportForm->setWindowTitle(AppTitle + " Report");
    ReportForm->ReportTitle = AppTitle + " Report";
  }
}

// --- Hooks ----------------------------------------------------------------------------------------

void TCustomCoilForm::SetHooks(TCoilFormHooks hooks) {
  FHooks = std::move(hooks);
  ApplyHooks();
}

void TCustomCoilForm::ApplyHooks() {
  CalibrateCoil1->setVisible(FHooks.CalibrateCoil && SameText(UserName, CalibratingUser));
  Stepbystepsimulation1->setVisible(static_cast<bool>(FHooks.ShowSimulation));
  CoilSelection1->setVisible(static_cast<bool>(FHooks.SelectCoil));
}

// --- Solution -------------------------------------------------------------------------------------

namespace {

// The reason a "Coil Size" search gave no coil, with the duty asked for and what the search ended at.
std::string SizingReason(double duty, const std::string& message, double reached) {
  constexpr std::string_view prefix = "sizing: ";
  const std::string_view why =
      std::string_view(message).substr(message.rfind(prefix, 0) == 0 ? prefix.size() : 0);
  return Format("Not sized for %0.1f kW: %s (the last trial gave %0.1f kW)", duty, std::string(why), reached);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

} // namespace

void TCustomCoilForm::Solve() {
  Grid->CommitEdit();
  ReportNotes.clear();
  std::string why;
  std::string panel;
  try {
    TCoil& coil = CoilModel();
    std::uint8_t sizing = ssNone;
    std::vector<std::string> moved;
    if (CalcMode == 1) {
      if ((sizing = coil.SizeForDuty(0, DesignDuty)) != ssNone)
        why = SizingReason(DesignDuty, coil.SolveMessage, coil.Qt);
      // The search keeps the circuits it started with while the face shrinks: the row shows a coil
      // that can be built, and the report what had to move.
      moved = MakeBuildable(coil);
    }
    coil.Solve();
    ReportNotes = moved;
    if (sizing != ssNone) {
      // The coil stands where the search ended, but it was never sized for the duty: that is the
      // outcome, as the engine's sizing gives it; the duty asked for stays.
      coil.SolveStatus = sizing;
      coil.SolveMessage = why;
      ReportNotes.push_back(why);
      panel = "Not Solved: " + why;
    } else {
      why = coil.SolveMessage;
      DesignDuty = coil.Qt;
    }
    // A status other than converged (the iteration limit) leaves the last pass shown but unsolved.
    const bool solved = coil.SolveStatus == ssNone;
    std::vector<std::string> warnings = solved ? ModelWarnings() : std::vector<std::string>{};
    const std::vector<std::string> ours = solved ? FormWarnings() : std::vector<std::string>{};
    ReportNotes.insert(ReportNotes.end(), ours.begin(), ours.end());
    warnings.insert(warnings.end(), ours.begin(), ours.end());
    SetSolved(solved);
    if (!warnings.empty()) {
      // Solved, but not a result to take as it stands.
      panel = "Solved... (out of range)";
      why = JoinLines(warnings);
    }
    UpdateGrid();
    UpdateReport();
  } catch (const std::exception& e) {
    // Unsolved first: SetSolved writes "Not Solved", which would hide the error text.
    ReportNotes.clear();
    SetSolved(false);
    panel = "Data Error...";
    why = e.what();
  }
  if (!panel.empty()) SetStatusPanelText(1, QString::fromStdString(panel));
  // The status panel says why a sizing or solution failed when the mouse rests on it.
  StatusPanels[1]->setToolTip(QString::fromStdString(why));
}

void TCustomCoilForm::UpdateRowEnabling() {
  SetRowEnabled(1, CalcMode == 0);
  SetRowEnabled(9, CalcMode == 1);
}

void TCustomCoilForm::ShowHelp() {
  gui::OpenHelpPage(OpenUrl, QStr(CommonDataDir()), "Coils.htm");
}

void TCustomCoilForm::UnitsChanged() {
  if (FHooks.UnitsChanged) FHooks.UnitsChanged();
  gui::TCustomHeatExchangerForm::UnitsChanged();
}

// --- Row editors ----------------------------------------------------------------------------------

int TCustomCoilForm::EditCoilModel(TFieldValue& value) {
  if (!FHooks.EditCoilModel) return 0;
  const int result = FHooks.EditCoilModel(*this);
  if (result != kPropEditChanged) return result;
  TCoil& coil = CoilModel();
  value = TextValue(coil.Construction.ModelText);
  Grid->SetCellText(2, 1, coil.Construction.GetModelRec().Mnf);
  ModelFromDialog = true;
  return result;
}

void TCustomCoilForm::OnFatChange(const std::string& sizingProblem) {
  // The editor has already put the airflow where its rule wants it (the entered airflow kept, or the
  // face velocity kept on the new face): the row's velocity must not overrule it.
  TCoil& coil = CoilModel();
  SetGridValue(1, TextValue(coil.GetModelText()));
  Solve();
  if (sizingProblem.empty() || !Solved) return;
  // The editor's auto size found no coil for its target: the coil as the search left it is no result.
  const std::string& why = sizingProblem;
  ReportNotes = {why};
  SetSolved(false);
  SetStatusPanelText(1, QString::fromStdString("Not Solved: " + why));
  StatusPanels[1]->setToolTip(QString::fromStdString(why));
  UpdateReport();
}

// --- Context-menu commands ------------------------------------------------------------------------

void TCustomCoilForm::SetIdealFlows1Click() {
  Grid->CommitEdit();
  try {
    TCoil& coil = CoilModel();
    coil.SetAirOnText("0.0/-1.0");
    coil.SetFaceVelocity(3);
    coil.SetFluidTemp(150);
    coil.SetModelText(coil.GetModelText());
  } catch (const std::exception&) {
    // The solve below shows the data error.
  }
  CalcMode = 0;
  UpdateRowEnabling();
  Solve();
  UpdateGrid();
}

QString TCustomCoilForm::ChartFileName() const {
  if (!FileName.isEmpty()) {
    const QFileInfo info(FileName);
    return info.dir().filePath(info.completeBaseName() + ".psy");
  }
  return QDir(WritableFolder(ProgramFolder)).filePath("NoName.psy");
}

QString TCustomCoilForm::PlotprocessonMoistra1Click() {
  if (!Solved) Solve();
  TCoil& coil = CoilModel();
  const QString name = ChartFileName();
  try {
    if (!coil.AirOn || !coil.AirOff) throw std::logic_error("no air states");
    const std::string text = ChartFileText(Properties().Properties(), "On", "Off", Pressure, *coil.AirOn,
                                           *coil.AirOff, "Coil", coil.MassFlow);
    AtomicWriteFile(std::filesystem::path(name.toStdU16String()), text);
  } catch (const std::exception&) {
    ShowMessage("Error writing Moistra file..");
    return {};
  }
  if (FileName.isEmpty() && QFileInfo(name).absolutePath() != QFileInfo(ProgramFolder).absoluteFilePath())
    StatusBar1->showMessage("Chart file saved in " + QDir::toNativeSeparators(name), kStatusNoteMs);
  const QString program =
      ChartProgram.isEmpty() ? gui::ChartProgramPath(QStr(MakerDir()), QStr(AppDir())) : ChartProgram;
  if (RunChartProgram) RunChartProgram(program, name);
  return name;
}

void TCustomCoilForm::ViewCoilDetailsClick() {
  gui::TViewForm& viewer = Viewer();
  viewer.Clear();
  CoilModel().Construction.ManufacturingReport(viewer.Sink());
  Dialogs.ShowModal(viewer);
}

void TCustomCoilForm::CalibrateCoil1Click() {
  if (!FHooks.CalibrateCoil) return;
  if (FHooks.CalibrateCoil(*this) != 1) return;
  const TCoil& coil = CoilModel();
  DutyFactor = coil.DutyFactor;
  AirDPFactor = coil.AirDPFactor;
  FluidDPFactor = coil.FluidDPFactor;
  hoFactor = coil.hoFactor;
  hiFactor = coil.hiFactor;
  SetModified(true);
  UpdateGrid();
}

void TCustomCoilForm::Stepbystepsimulation1Click() {
  if (!FHooks.ShowSimulation) return;
  if (!Solved) Solve();
  double total = 0;
  try {
    total = CoilModel().Simulate();
  } catch (const std::exception& e) {
    SetStatusPanelText(1, "Data Error...");
    StatusPanels[1]->setToolTip(QString::fromStdString(e.what()));
    return;
  }
  FHooks.ShowSimulation(*this, total);
}

void TCustomCoilForm::CoilSelection1Click() {
  if (!FHooks.SelectCoil || FHooks.SelectCoil(*this) != 1) return;
  OnFatChange({});
}

} // namespace vapra::app
