#include "VapraProgram.h"

#include "catalogue/CoilMakers.h"
#include "files/PropertiesForm.h"
#include "forms/VapraForm.h"
#include "forms/ViewForm.h"
#include "platform/AppFolders.h"
#include "platform/DesktopFolders.h"
#include "platform/VersionInfo.h"
#include "shell/AboutBox.h"
#include "units/SetUnitsForm.h"
#include "units/UnitRecs.h"

#include <QApplication>
#include <QDir>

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
  FMainForm->PropertiesForm = new gui::TPropertiesForm(FMainForm.get());
  FMainForm->ViewForm = new gui::TViewForm(FMainForm.get());
  FSetUnitsForm = std::make_unique<gui::TSetUnitsForm>(CommonRegKey());
  FSetUnitsForm->LoadState();
  if (ConnectAutomation) ConnectAutomation(*FMainForm);

  // 4. The splash has been shown for its interval.
  FMainForm->AboutBoxDlg1->CloseSplash();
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
