#pragma once
// What every coil calculation window shares on top of the calculation-form framework: the coil's
// barometer, design duty and calculation mode, the solve step that sizes the face first in "Coil Size"
// mode, the help page and its drop-down menu, and the coil's context-menu commands.
//
// Tool windows that are not part of this program yet plug in through Hooks (TCoilFormHooks): while a
// hook is empty its command or its row's editor button is absent, never an inert stub.
#include "gui/forms/CustomHeatExchangerForm.h"
#include "gui/forms/FormDialogs.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace vapra {
class TCoil;
}

namespace vapra::gui {
class TAirStateDlg;
}

namespace vapra::app {

class TCustomCoilForm;

// The seams where later tool windows connect. Set them with TCustomCoilForm::SetHooks (any time after
// FormCreate); each non-empty hook shows its command or row button.
struct TCoilFormHooks {
  // Row 1 "Coil Model": the fin-and-tube editor on form.CoilModel(), modal. Returns its modal result;
  // 1 means the construction changed (the row then takes its model text).
  std::function<int(TCustomCoilForm& form)> EditCoilModel;
  // Row 2 "Barometer": the pressure calculator, given kPa (the row's value), placed at the mouse.
  // Returns its modal result; on 1 kPa holds the new pressure.
  std::function<int(TCustomCoilForm& form, double& kPa)> EditBarometer;
  // Row 3 "On Coil": the air-state dialog (caption "On Coil Air", item "On Coil", name and pressure not
  // editable) at form.Pressure, given the row's "db/wb" text. Returns its modal result; on 1 dbwb holds
  // the new text.
  std::function<int(TCustomCoilForm& form, std::string& dbwb)> EditOnCoilAir;
  // "Calibrate Coil Performance": the calibration form on form.CoilModel(), modal; returns its result
  // (1: the coil's five factors were accepted). The command also needs the calibrating user.
  std::function<int(TCustomCoilForm& form)> CalibrateCoil;
  // "Step-by-Step Simulation": the data chart of form.CoilModel().StepData, modal; the form has just
  // solved and simulated, totalDuty is Simulate's result (kW).
  std::function<void(TCustomCoilForm& form, double totalDuty)> ShowSimulation;
  // "Coil Selection": the selection window for the coil's air, steam, airflow and form.DesignDuty,
  // modal. Returns 1 when a chosen coil became the coil's construction (the form then solves it).
  std::function<int(TCustomCoilForm& form)> SelectCoil;
  // Runs first when the units change (the fin-and-tube editor's UpdateUnits).
  std::function<void()> UnitsChanged;
};

// The user name that sees "Calibrate Coil Performance" (compared without regard to case with the
// maker's "user" value).
inline constexpr const char* CalibratingUser = "Vantrel Engineering";

class TCustomCoilForm : public gui::TCustomHeatExchangerForm {
  Q_OBJECT
public:
  explicit TCustomCoilForm(QWidget* parent = nullptr);
  ~TCustomCoilForm() override;

  // --- Components -------------------------------------------------------------------------------
  QMenu* PopupMenu3 = nullptr; // the help button's drop-down: "Help", separator, "About"
  QAction* Help1 = nullptr;
  QAction* About1 = nullptr;
  QAction* SetIdealFlows1 = nullptr;        // "Typical Airconditioning Conditions"
  QAction* PlotprocessonMoistra1 = nullptr; // "Plot process on Moistra"
  QAction* ViewCoilDetails = nullptr;       // "Manufacturing Report"
  QAction* CalibrateCoil1 = nullptr;        // "Calibrate Coil Performance" (needs its hook)
  QAction* Stepbystepsimulation1 = nullptr; // "Step-by-Step Simulation" (needs its hook)
  QAction* CoilSelection1 = nullptr;        // "Coil Selection" (needs its hook)
  QAction* Clipscreen2 = nullptr;           // "Clip screen"
  // The entering-air dialog behind row 3 ("On Coil State", item "OnCoil", modal, name and pressure
  // fixed); owned by the form.
  gui::TAirStateDlg* OnCoilDlg = nullptr;

  // --- Fields -----------------------------------------------------------------------------------
  double Pressure = 101.2;  // kPa, barometer of both air states
  double DesignDuty = 20.0; // kW; after every solution the computed duty
  int CalcMode = 0;         // 0 "Heating Duty", 1 "Coil Size"
  QString AppTitle = "Vapra";
  QString DataExt = ".sqx";
  std::string DefaultModel = "544 720 1r 6f 14c";
  bool ModelFromDialog = false;
  // The five correction factors of the program's coil, kept across runs.
  double DutyFactor = 1.0, AirDPFactor = 1.0, FluidDPFactor = 1.0, hoFactor = 1.0, hiFactor = 1.0;
  // The maker's "user" value as start-up read it (decides "Calibrate Coil Performance").
  std::string UserName;

  // Opens a help page (default: the desktop's viewer); false when nothing opened it.
  gui::TUrlOpener OpenUrl = gui::DesktopOpenUrl;

  // The coil this form calculates (owned by the descendant).
  virtual TCoil& CoilModel() = 0;

  // --- Hooks of later tool windows --------------------------------------------------------------
  const TCoilFormHooks& Hooks() const { return FHooks; }
  void SetHooks(TCoilFormHooks hooks);

  // --- Operations -------------------------------------------------------------------------------
  // Commits the grid's edit, then (errors caught: "Data Error...", unsolved): sizing in "Coil Size"
  // mode, the coil's solution, DesignDuty := Qt, the grid and the report. A sizing that finds no coil
  // for the duty leaves the calculation unsolved with its reason in status panel 1 and the report, and
  // keeps DesignDuty; a solution outside a range is solved with the warnings.
  void Solve() override;
  // CommonDataDir's "Coils.htm", found without regard to case.
  void ShowHelp() override;
  void UnitsChanged() override;
  // The model row's editor (row 1); the grid's property-editor result.
  virtual int EditCoilModel(TFieldValue& value);
  // Called by the fin-and-tube editor after each change: row 1, Solve (the airflow as the editor left
  // it). A sizingProblem (why the editor's auto size found no coil) leaves the calculation unsolved with
  // it as the reason.
  void OnFatChange(const std::string& sizingProblem = {});
  // Rows 1 and 9 enabled by the calculation mode.
  virtual void UpdateRowEnabling();
  // Why a solution just found is not a plain result: warnings the report does not already hold (the
  // model's report states its own). None here.
  virtual std::vector<std::string> FormWarnings() { return {}; }
  // The out-of-range warnings the model's own report carries for the solution just found. None here.
  virtual std::vector<std::string> ModelWarnings() { return {}; }

  // --- Context-menu commands --------------------------------------------------------------------
  void SetIdealFlows1Click();
  // Returns the chart file written (empty when it failed).
  QString PlotprocessonMoistra1Click();
  void ViewCoilDetailsClick();
  void CalibrateCoil1Click();
  void Stepbystepsimulation1Click();
  void CoilSelection1Click();
  // The chart file of the current calculation: the file name with ".psy", else "NoName.psy" in the
  // program's folder (the user's data folder when the program's folder is not writable).
  QString ChartFileName() const;
  // The program's folder, where "NoName.psy" and the clip picture go when it is writable (AppDir unless
  // set).
  QString ProgramFolder;
  // The chart program (unless set: ChartProgramPath, looked for when the command runs).
  QString ChartProgram;
  // Starts the chart program with a file (default: RunWithFile).
  std::function<void(const QString& program, const QString& file)> RunChartProgram;

  void FormCreate() override;

protected:
  void FormActivate() override;
  // Puts the rows' editors and the hooked commands in place (after the rows are built).
  virtual void ApplyHooks();

private:
  TCoilFormHooks FHooks;
};

// A folder the program may write into: Preferred when it is writable, else UserDataDir (made when
// missing).
QString WritableFolder(const QString& Preferred);

} // namespace vapra::app
