#pragma once
// What the coil form does to open each coil tool window, in one place so that the form's commands stay
// one line each: the "Coil Model" row editor (the fin-and-tube editor with its design settings and
// coil-maker dialog), "Calibrate Coil Performance" and "Step-by-Step Simulation".
#include "core/coil/CalibrationFile.h"
#include "gui/forms/FormDialogs.h"

#include <functional>
#include <optional>

namespace vapra {
class TSteamCoil;
}

namespace vapra::gui {

class TCalibrateForm;
class TCoilMakerForm;
class TCoilSettingsForm;
class TDataChart;
class TFatForm;
class TIniPadForm;

// The tool windows, created once at start-up by the program (not owned here).
struct TCoilToolForms {
  TFatForm* Fat = nullptr;
  TCoilSettingsForm* Settings = nullptr;
  TCoilMakerForm* Maker = nullptr;
  TCalibrateForm* Calibrate = nullptr;
  TDataChart* Chart = nullptr;
  TIniPadForm* IniPad = nullptr;
};

// Hands the fin-and-tube editor its two dialogs and the coil-maker dialog its catalogue editor.
void ConnectCoilTools(const TCoilToolForms& forms);

// The "Coil Model" row editor: the editor gets the coil, no catalogue editing, maker change allowed,
// OnChange, the design duty (kW) and an unchecked "Keep entered airflow"; the design settings are
// attached to the coil; then the editor is shown modally. Returns its result (1 = accepted: the caller
// takes the coil's new model text).
int EditCoilModel(const TCoilToolForms& forms, TSteamCoil& coil, double designDuty,
                  std::function<void()> onChange, const TShowModalFunc& showModal = ExecDialog);

// "Calibrate Coil Performance": the calibrator gets the coil (fluid factor enabled for the steam coil)
// and is shown modally. On Accept the coil's five factors come back for the caller to keep as its
// defaults; on Cancel nothing (the coil keeps the factors of the last recalculation either way).
std::optional<TCalibrationFactors> CalibrateCoil(TCalibrateForm& form, TSteamCoil& coil,
                                                 const TShowModalFunc& showModal = ExecDialog);

// "Step-by-Step Simulation": solves the coil when it is not solved (solved = false), runs the simulation
// into the chart and shows the chart modally. A failed solution or simulation throws (the form shows
// "Data Error..." as for any solution).
void ShowStepByStep(TDataChart& chart, TSteamCoil& coil, bool solved,
                    const TShowModalFunc& showModal = ExecDialog);

} // namespace vapra::gui
