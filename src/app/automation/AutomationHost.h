#pragma once
// What the automation objects need from the running program: its one steam coil, the grid refresh
// after a write and the form's solve. The main form provides it (TFormAutomationHost); tests give
// their own, so the bus side runs without a window.
namespace vapra {
class TSteamCoil;
}

namespace vapra::app {

class TAutomationHost {
public:
  virtual ~TAutomationHost() = default;
  // The coil every automation object works on.
  virtual TSteamCoil& Coil() = 0;
  // Rewrites the grid from the coil (after every write except SteamTemp, Qs and Qt).
  virtual void RefreshGrid() = 0;
  // The form's solve: sizing in "Coil Size" mode, the solution, grid, report and status bar. Bad data
  // leaves the calculation unsolved, with the coil's SolveStatus 5 (data error), instead of throwing.
  // Returns the coil's Qt afterwards.
  virtual double SolveCoil() noexcept = 0;
};

} // namespace vapra::app
