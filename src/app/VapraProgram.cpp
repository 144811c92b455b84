#include "VapraProgram.h"

#include "app/forms/VapraForm.h"
#include "core/catalogue/CoilMakers.h"
#include "core/platform/AppFolders.h"
#include "core/platform/VersionInfo.h"
#include "core/units/UnitRecs.h"
#include "gui/chart/DataChart.h"
#include "gui/editor/IniPadForm.h"
#include "gui/files/PropertiesForm.h"
#include "gui/forms/ViewForm.h"
#include "gui/platform/AccessibleNames.h"
#include "gui/platform/DesktopFolders.h"
#include "gui/psychro/AirStateDlg.h"
#include "gui/psychro/AltBaromForm.h"
#include "gui/psychro/SelectLocationForm.h"
#include "gui/shell/AboutBox.h"
#include "gui/tools/CalibrateForm.h"
#include "gui/tools/CoilMakerForm.h"
#include "gui/tools/CoilSelectionForm.h"
#include "gui/tools/CoilSettingsForm.h"
#include "gui/tools/FatForm.h"
#include "gui/units/SetUnitsForm.h"

#include <QApplication>
#include <QDir>

#include <exception>

namespace vapra::app {

QString CommandLineDocument(const QStringList& Arguments, const QString& CurrentDir) {
  std::vector<std::string> params;
  for (const QString& a : Arguments) {
    if (a.startsWith('-')) return {};
    params.push_back(a.toStdString());
  }
  return QString::fromStdString(CommandLineFile(params, CurrentDir.toStdString()));
}

TVapraProgram::TVapraProgram() = default;

TVapraProgram::~TVapraProgram() {
  Finish();
}

void TVapraProgram::StartUp(const TStartUpOptions& Options) {
  // 1. Module initialisation.
  FMessages = std::make_unique<gui::TMessageBoxSink>();
  FMessageSink = std::make_unique<TScopedMessageSink>(*FMessages);
  FShell = gui::InitShellServices(Options.DataListPath.empty() ? AppIniPath() : Options.DataListPath,
                                  Options.Confirm);
  LoadUnitRecs(MakerDir());
  if (PrepareAutomation) PrepareAutomation();
  SetCatalogueDir(CommonDataDir());

  // 2. The application's title; help pages are opened explicitly.
  QApplication::setOrganizationName("Vantrel");
  QApplication::setApplicationName("Vapra");

  // 3. The forms, hidden, the main form first; it shows the splash while it is created.
  const QString document = Options.CommandLineFile
                               ? *Options.CommandLineFile
                               : CommandLineDocument(QApplication::arguments().mid(1), QDir::currentPath());
  FMainForm = std::make_unique<TVapraForm>(document);
  FMainForm->UserName = FShell.User;
  FMainForm->AboutBoxDlg1->SetApplicationDefaults();
  FMainForm->AboutBoxDlg1->Props.Description = "Steam Heating Coil";
  FMainForm->AboutBoxDlg1->Execute();
  FMainForm->FormCreate();
  // The report window follows in this order too, but the form makes it on its first activation.
  FCalibrateForm = gui::CreateForm<gui::TCalibrateForm>();
  FAltBaromForm = gui::CreateForm<gui::TAltBaromForm>();
  FSelectLocationForm = gui::CreateForm<gui::TSelectLocationForm>();
  FAltBaromForm->SetLocations(FSelectLocationForm.get());
  FMainForm->PropertiesForm = new gui::TPropertiesForm(FMainForm.get());
  FCoilMakerForm = gui::CreateForm<gui::TCoilMakerForm>();
  FMainForm->ViewForm = new gui::TViewForm(FMainForm.get());
  FIniPadForm = gui::CreateForm<gui::TIniPadForm>();
  FSetUnitsForm = std::make_unique<gui::TSetUnitsForm>(CommonRegKey());
  FSetUnitsForm->LoadState();
  FDataChart = gui::CreateForm<gui::TDataChart>();
  FFatForm = gui::CreateForm<gui::TFatForm>();
  FCoilSettingsForm = gui::CreateForm<gui::TCoilSettingsForm>();
  FCoilSelectionForm = gui::CreateForm<gui::TCoilSelectionForm>();
  FCoilTools = {FFatForm.get(),       FCoilSettingsForm.get(), FCoilMakerForm.get(),
                FCalibrateForm.get(), FDataChart.get(),        FIniPadForm.get()};
  gui::ConnectCoilTools(FCoilTools);
  ConnectToolWindows();
  NameFieldsForAssistiveTechnology();
  if (ConnectAutomation) ConnectAutomation(*FMainForm);

  // 4. The splash has been shown for its interval.
  FMainForm->AboutBoxDlg1->CloseSplash();
}

void TVapraProgram::NameFieldsForAssistiveTechnology() {
  gui::InstallWindowRoleForNormalDialogs();
  QWidget* const forms[] = {FMainForm.get(),           FCalibrateForm.get(),     FAltBaromForm.get(),
                            FSelectLocationForm.get(), FCoilMakerForm.get(),     FIniPadForm.get(),
                            FSetUnitsForm.get(),       FDataChart.get(),         FFatForm.get(),
                            FCoilSettingsForm.get(),   FMainForm->PropertiesForm};
  for (QWidget* form : forms)
    if (form) gui::NameFieldsByLabels(*form);
}

void TVapraProgram::ConnectToolWindows() {
  TVapraForm& main = *FMainForm;
  TCoilFormHooks hooks;
  hooks.EditCoilModel = [this, &main](TCustomCoilForm&) {
    return gui::EditCoilModel(FCoilTools, main.SteamCoil(), main.DesignDuty,
                              [this, &main] { main.OnFatChange(FCoilTools.Fat->SizingProblem()); });
  };
  hooks.EditBarometer = [this](TCustomCoilForm&, double& kPa) {
    return gui::RunBarometerTool(*FAltBaromForm, kPa);
  };
  hooks.EditOnCoilAir = [](TCustomCoilForm& form, std::string& dbwb) {
    QString text = QString::fromStdString(dbwb);
    const int result = gui::RunOnCoilDlg(*form.OnCoilDlg, form.Pressure, text);
    dbwb = text.toStdString();
    return result;
  };
  // The form keeps the coil's five factors as its defaults when the calibration is accepted.
  hooks.CalibrateCoil = [this, &main](TCustomCoilForm&) {
    return gui::CalibrateCoil(*FCalibrateForm, main.SteamCoil()) ? 1 : 2;
  };
  hooks.ShowSimulation = [this, &main](TCustomCoilForm&, double) {
    try {
      gui::ShowStepByStep(*FDataChart, main.SteamCoil(), main.Solved);
    } catch (const std::exception&) {
      main.SetStatusPanelText(1, "Data Error...");
    }
  };
  hooks.SelectCoil = [this, &main](TCustomCoilForm&) {
    return gui::SelectCoil(*FCoilSelectionForm, main.SteamCoil(), main.DesignDuty);
  };
  // The editor hears of a change before the form re-units its rows, but shows the records' units, which
  // follow the new choices only in that later step: they are brought forward here.
  hooks.UnitsChanged = [this, &main] {
    main.UpdateUnitRecords();
    FFatForm->UpdateUnits();
  };
  main.SetHooks(std::move(hooks));
  FFatForm->UpdateUnits();
}

void TVapraProgram::ShowMainForm() {
  FMainForm->show();
  FMainForm->raise();
  FMainForm->activateWindow();
}

void TVapraProgram::Finish() {
  if (FFinished || !FMainForm) return;
  FFinished = true;
  if (FSetUnitsForm) FSetUnitsForm->SaveState();
  SaveUnitRecs(MakerDir());
}

} // namespace vapra::app
