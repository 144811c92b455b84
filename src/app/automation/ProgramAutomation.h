#pragma once
// The automation server's part of the program's start-up: the registration switches, which end the
// program before any window exists (so that an installer without a display can run them), the
// service on the session bus during module initialisation, its connection to the main form's coil,
// and the end of a start for a client when its last object goes.
//
// main():
//   TProgramAutomation automation(parameters);
//   if (const auto ended = automation.RunRegistration()) return *ended;
//   QApplication app(...); TVapraProgram program; automation.Install(program); ...
#include "app/automation/AutomationHost.h"
#include "app/automation/AutomationRegistration.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vapra::app {

class TAutomationService;

// A start for a client that cannot serve (no bus, or the name is another instance's): the program says
// why and ends.
class EAutomationStartError : public std::runtime_error {
public:
  explicit EAutomationStartError(const std::string& what) : std::runtime_error(what) {}
};
class TVapraForm;
class TVapraProgram;

// The main form as the automation objects' host. Until the form is connected (start-up is still
// creating it) every operation fails with "Vapra is still starting".
class TFormAutomationHost : public TAutomationHost {
public:
  void Connect(TVapraForm* form) { FForm = form; }
  TSteamCoil& Coil() override;
  void RefreshGrid() override;
  double SolveCoil() noexcept override;

private:
  TVapraForm& Form() const;
  TVapraForm* FForm = nullptr;
};

class TProgramAutomation {
public:
  // Params: the program's parameters without the program itself.
  explicit TProgramAutomation(const std::vector<std::string>& Params);
  ~TProgramAutomation();
  TProgramAutomation(const TProgramAutomation&) = delete;
  TProgramAutomation& operator=(const TProgramAutomation&) = delete;

  TAutomationSwitch Switch() const { return FSwitch; }
  // "REGSERVER" or "UNREGSERVER": writes or removes the bus activation file under the user's data
  // folder and gives the program's exit code (1, with the reason on stderr, when the file cannot be
  // written or removed). Nothing for any other start.
  std::optional<int> RunRegistration() const;
  // Puts the service's two steps into the program's start-up.
  void Install(TVapraProgram& program);

  TAutomationService* Service() const { return FService.get(); }

private:
  TAutomationSwitch FSwitch;
  TFormAutomationHost FHost;
  std::unique_ptr<TAutomationService> FService;
};

} // namespace vapra::app
