#include "app/automation/ProgramAutomation.h"

#include "app/VapraProgram.h"
#include "app/automation/AutomationService.h"
#include "app/automation/VapraCoil.h"
#include "app/forms/VapraForm.h"
#include "core/coil/SteamCoil.h"
#include "core/platform/AppFolders.h"

#include <QApplication>

#include <iostream>

namespace vapra::app {

TVapraForm& TFormAutomationHost::Form() const {
  if (!FForm) throw EAutomationError("Vapra is still starting");
  return *FForm;
}

TSteamCoil& TFormAutomationHost::Coil() {
  return Form().SteamCoil();
}

void TFormAutomationHost::RefreshGrid() {
  Form().RefreshGrid();
}

double TFormAutomationHost::SolveCoil() noexcept {
  if (!FForm) return 0.0;
  const double qt = FForm->SolveCoil();
  // An error that broke off the solution leaves the coil "iterating"; the client's CalcState says
  // what happened: a data error.
  TSteamCoil& coil = FForm->SteamCoil();
  if (!FForm->IsSolved() && coil.SolveStatus == ssIterating) coil.SolveStatus = ssDataError;
  return qt;
}

TProgramAutomation::TProgramAutomation(const std::vector<std::string>& Params)
    : FSwitch(AutomationSwitchOf(Params)) {}

TProgramAutomation::~TProgramAutomation() = default;

std::optional<int> TProgramAutomation::RunRegistration() const {
  if (FSwitch != TAutomationSwitch::RegServer && FSwitch != TAutomationSwitch::UnregServer)
    return std::nullopt;
  const TFolderEnvironment env = SystemFolderEnvironment();
  try {
    if (FSwitch == TAutomationSwitch::RegServer)
      RegisterServer(env.ExePath, env.DataHome);
    else
      UnregisterServer(env.DataHome);
  } catch (const std::exception& e) {
    std::cerr << AppName() << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}

void TProgramAutomation::Install(TVapraProgram& program) {
  program.PrepareAutomation = [this] {
    FService = std::make_unique<TAutomationService>(FHost, FSwitch == TAutomationSwitch::ForClient);
    // Without a bus, or with another instance serving, an ordinary start simply serves no clients; a
    // start for a client has nothing else to do.
    if (!FService->Start()) {
      const std::string why = AppName() + ": " + FService->LastError().toStdString();
      if (FSwitch == TAutomationSwitch::ForClient)
        throw EAutomationStartError(why + "; another Vapra serves the automation clients");
      std::cerr << why << '\n';
    }
    // The bus connection goes with the application object: the service leaves first.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { FService.reset(); });
  };
  program.ConnectAutomation = [this, &program](TVapraForm& form) {
    FHost.Connect(&form);
    form.ScriptsUsingCoil = [this] { return FService && FService->ObjectCount() > 0; };
    form.EndScripts = [this] {
      if (FService) FService->EndObjects();
    };
    // The program ends through its main form's close, so its settings are written as at any exit
    // (and a user who changed the calculation is asked first).
    QObject::connect(FService.get(), &TAutomationService::LastObjectReleased, &form, [&program] {
      if (program.MainForm().close()) QApplication::quit();
    });
  };
}

} // namespace vapra::app
