#pragma once
// The coil calibrator: five correction factors of the coil beside the results they give. Every change
// of a factor solves the coil again, so the user nudges the factors until the computed duty and
// pressure drops match measured ones. Leaving a factor edit, and "Update", also write the calibration
// data file (five doubles, 40 bytes) that the maker's other tools read.
#include "core/coil/CalibrationFile.h"
#include "gui/forms/RootForm.h"

#include <array>
#include <filesystem>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;

namespace vapra {
class TCoil;
}

namespace vapra::gui {

class TToolEdit;
class TUpDown;

class TCalibrateForm : public TRootForm {
  Q_OBJECT
public:
  explicit TCalibrateForm(QWidget* parent = nullptr);
  ~TCalibrateForm() override;

  // The coil the factors belong to (not owned).
  void SetCoil(TCoil* coil) { FCoil = coil; }
  TCoil* Coil() const { return FCoil; }
  // The fluid-side factor and its result, enabled or greyed together.
  void EnableFluidDP(bool enabled);
  // Factors from the edits into the coil, solve, show the results.
  void Recalculate();
  // Reads the five edits and writes the calibration file; failures stay silent.
  void WriteCalibration();
  // Where the calibration file goes (the program's path with ".cal" unless changed).
  std::filesystem::path CalibrationFile;

  // The activation step of each showing: status text, factors from the coil, Recalculate.
  void Activate();

  // Components.
  QToolBar* ToolBar1 = nullptr;
  QAction* ToolButton1 = nullptr; // Accept
  QAction* ToolButton3 = nullptr; // Cancel
  QAction* ToolButton2 = nullptr; // Update
  QAction* ToolButton4 = nullptr; // Reset
  TToolEdit* DutyFactorEdit = nullptr;
  TToolEdit* hoFactorEdit = nullptr;
  TToolEdit* hiFactorEdit = nullptr;
  TToolEdit* AirDPEdit = nullptr;
  TToolEdit* FluidDPEdit = nullptr;
  TUpDown* UpDown1 = nullptr;
  TUpDown* UpDown4 = nullptr;
  TUpDown* UpDown5 = nullptr;
  TUpDown* UpDown2 = nullptr;
  TUpDown* UpDown3 = nullptr;
  QLineEdit* TotalDutyLabel = nullptr;
  QLineEdit* SensibleDutyLabel = nullptr;
  QLineEdit* SHRLabel = nullptr;
  QLineEdit* AirDPLabel = nullptr;
  QLineEdit* FluidDPLabel = nullptr;
  QLabel* FluidDPFactorCaption = nullptr; // "Fluid DP Factor"
  QLabel* FluidDPResultCaption = nullptr; // "Fluid Pressure Drop, kPa"
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel = nullptr;

protected:
  void showEvent(QShowEvent* event) override;

private:
  std::array<TToolEdit*, 5> Edits() const;
  void Step(TToolEdit* edit, double factor, bool up);
  void ShowResults();
  // Puts every edit whose factor is outside its limit (a factor must be positive) back to the coil's
  // factor; the limit's message waits for the status bar.
  void RefuseBadFactors();
  // Cancel: the factors the coil had when the window was shown, and their solution.
  void RestoreSaved();
  TCoil* FCoil = nullptr;
  TCalibrationFactors FSaved;
  std::string FProblem;
};

// The sensible heat ratio text: sensible / total, or 1.7E308 with the sign of the sensible duty when
// the total is 0.
QString SensibleHeatRatioText(double qs, double qt);

} // namespace vapra::gui
