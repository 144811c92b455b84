#pragma once
// "Design Settings": the values the coil uses when it sizes itself (design face velocity and aspect
// ratio, rows and fin density of a typical selection) and the fouling switch. They are the user's
// preferences, kept under the program's settings key and pushed into the coil whenever the dialog is
// attached to a coil and whenever it closes.
#include "gui/forms/FormDialogs.h"
#include "gui/forms/RootForm.h"

class QCheckBox;
class QLabel;
class QTabWidget;

namespace vapra {
class TCoil;
}

namespace vapra::gui {

class TLinkLabel;
class TToolEdit;

class TCoilSettingsForm : public TRootForm {
  Q_OBJECT
public:
  explicit TCoilSettingsForm(QWidget* parent = nullptr);
  ~TCoilSettingsForm() override;

  // Remembers the coil (not owned), loads the stored values and applies them.
  void SetCoil(TCoil* coil);
  TCoil* Coil() const { return FCoil; }
  void LoadSettings();
  void SaveSettings();
  void ApplySettings();
  // "Restore Defaults": the coil's defaults into the edits; nothing is stored or applied yet.
  void RestoreDefaults();
  // Opens the help page behind "More Information...".
  TUrlOpener OpenUrl = DesktopOpenUrl;

  // The corrections made on leaving each edit.
  void CorrectAspect();
  void CorrectVf();
  void CorrectRows();
  void CorrectFins();
  void CorrectFluidIn();
  void CorrectAirOn();

  // Components.
  QTabWidget* PageControl1 = nullptr;
  TLinkLabel* ResetAuto = nullptr;
  TToolEdit* AspectEdit = nullptr;
  TToolEdit* VfEdit = nullptr;
  TToolEdit* AirOnEdit = nullptr;
  TToolEdit* FluidInEdit = nullptr;
  TToolEdit* RowsEdit = nullptr;
  TToolEdit* FinsEdit = nullptr;
  TLinkLabel* Label5 = nullptr;
  QCheckBox* cbUseFouling = nullptr;

protected:
  void FormClose() override;

private:
  TCoil* FCoil = nullptr;
};

} // namespace vapra::gui
