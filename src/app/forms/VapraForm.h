#pragma once
// The program's main window: the steam coil calculation form. It owns the one steam coil with its two
// air states and its steam for the life of the program; its ten grid rows are the coil's model, the
// barometer, the entering air, the air flow and velocity, the steam and the design duty, and the
// calculation mode.
//
// API for the automation service (every automation object works on this form's one coil):
//   TSteamCoil& SteamCoil();  the coil itself (valid after FormCreate, for the life of the form);
//                             write inputs through its setters (SetModelText, SetFaceVelocity, ...).
//   void RefreshGrid();       rewrites every row from the coil (UpdateGrid); call it after a write,
//                             except after SteamTemp, which leaves the grid alone until the next refresh.
//   double SolveCoil();       the form's Solve (F9): sizing in "Coil Size" mode, the coil's solution,
//                             grid, report and status bar. Never throws: bad data shows "Data Error..."
//                             and leaves the calculation unsolved. Returns the coil's Qt afterwards.
//   bool IsSolved() const;    the calculation's solved state.
#include "app/forms/CustomCoilForm.h"

#include "core/coil/SteamCoil.h"

#include <functional>
#include <memory>
#include <string>

namespace vapra::app {

// Grid rows of the form (row 0 is the header).
enum TVapraRow {
  vrModel = 1,
  vrBarometer,
  vrOnCoil,
  vrAirVolume,
  vrAirVelocity,
  vrHeatingFluid,
  vrSteamTemp,
  vrSteamPressure,
  vrDesignDuty,
  vrCalculate
};

class TVapraForm : public TCustomCoilForm {
  Q_OBJECT
public:
  // CommandLineFile: the document named on the command line (CommandLineDocument), opened on the first
  // activation when it names an existing file.
  explicit TVapraForm(QString CommandLineFile = {}, QWidget* parent = nullptr);
  ~TVapraForm() override;

  // --- Automation API (see the note at the top) ---------------------------------------------------
  TSteamCoil& SteamCoil() { return *Setup.Coil; }
  void RefreshGrid() { UpdateGrid(); }
  double SolveCoil() noexcept;
  bool IsSolved() const { return Solved; }
  // True while automation clients hold objects: closing the window then asks first.
  std::function<bool()> ScriptsUsingCoil;
  // Ends the clients' objects when the window closes after all.
  std::function<void()> EndScripts;

  TCoil& CoilModel() override { return *Setup.Coil; }
  TAirStateRec& AirOnState() { return *Setup.AirOn; }
  TAirStateRec& AirOffState() { return *Setup.AirOff; }
  TCondensingSteam& Steam() { return *Setup.Steam; }

  // The values kept in the form's settings section and in "Default" (what the next run starts from).
  TSteamCoilSettings Stored;

  // --- Virtual operations ------------------------------------------------------------------------
  void LoadPlacement() override;
  void SavePlacement() override;
  void LoadSettings(TSettingsStore& settings) override;
  void SaveSettings(TSettingsStore& settings) override;
  void LoadFile(const QString& name) override;
  void StoreGridUnits() override;
  void UpdateUnitRecords() override;
  void UpdateGrid() override;

  // After the grid commits an edit of a row.
  void GridDoSetData(int row);
  void ReadSteamDefaults();
  void WriteSteamDefaults();

  void FormCreate() override;

protected:
  bool FormCloseQuery() override;
  void FormClose() override;
  TCustomHeatExchanger& ScratchModel() override;
  void ApplyHooks() override;
  // The steam coil's out-of-range warnings (its report states them).
  std::vector<std::string> ModelWarnings() override;
  // An airflow row computed outside the range the row itself accepts.
  std::vector<std::string> FormWarnings() override;

private:
  void CreateModel();
  void SetupFileDialogs();
  void SetGridRows();
  double RowFloat(int row);
  std::string RowText(int row);
  void RowAfterRightClick(int row);

  QString FCommandLineFile;
  TSteamCoilSetup Setup;
  TSteamCoilSetup Scratch;
};

} // namespace vapra::app
