#include "gui/tools/CoilTools.h"

#include "core/coil/SteamCoil.h"
#include "gui/chart/DataChart.h"
#include "gui/editor/IniPadForm.h"
#include "gui/tools/CalibrateForm.h"
#include "gui/tools/CoilMakerForm.h"
#include "gui/tools/CoilSettingsForm.h"
#include "gui/tools/FatForm.h"
#include "gui/tools/ToolControls.h"

#include <QCheckBox>

namespace vapra::gui {

void ConnectCoilTools(const TCoilToolForms& forms) {
  if (forms.Fat != nullptr) {
    forms.Fat->MakerForm = forms.Maker;
    forms.Fat->SettingsForm = forms.Settings;
  }
  if (forms.Maker != nullptr) forms.Maker->IniPad = forms.IniPad;
}

int EditCoilModel(const TCoilToolForms& forms, TSteamCoil& coil, double designDuty,
                  std::function<void()> onChange, const TShowModalFunc& showModal) {
  TFatForm& fat = *forms.Fat;
  fat.SetCoil(&coil);
  fat.AllowCatalogueEdit = false;
  fat.AllowMakerChange = true;
  fat.OnChange = std::move(onChange);
  fat.DesignDutyEd->SetNumber(designDuty);
  fat.CBKeepAirFlow->setChecked(false);
  if (forms.Settings != nullptr) forms.Settings->SetCoil(&coil);
  return showModal(fat);
}

std::optional<TCalibrationFactors> CalibrateCoil(TCalibrateForm& form, TSteamCoil& coil,
                                                 const TShowModalFunc& showModal) {
  form.SetCoil(&coil);
  form.EnableFluidDP(true);
  if (showModal(form) != 1) return std::nullopt;
  return FactorsOf(coil);
}

void ShowStepByStep(TDataChart& chart, TSteamCoil& coil, bool solved, const TShowModalFunc& showModal) {
  if (!solved) coil.Solve();
  chart.PrepareStepByStep(coil);
  showModal(chart);
}

} // namespace vapra::gui
