#pragma once
// The fin-and-tube editor: the construction of the coil being rated (face height and length, rows, fin
// density or pitch, circuits, materials, the maker's tube model), applied to the live coil at once. The
// coil is solved after every change and an HTML panel lists its geometry and performance, coloured where
// values are unusual. Labels size the coil automatically for a target duty. Cancel puts back the
// construction and airflow the coil had when the window was shown.
#include "core/coil/FatEditing.h"
#include "core/coil/FinAndTube.h"
#include "gui/forms/FormDialogs.h"
#include "gui/forms/RootForm.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace vapra {
class TCoil;
}

namespace vapra::gui {

class TCoilMakerForm;
class TCoilSettingsForm;
class TFmtEditLabel;
class TLinkLabel;
class TToolEdit;
class TUpDown;

class TFatForm : public TRootForm {
  Q_OBJECT
public:
  explicit TFatForm(QWidget* parent = nullptr);
  ~TFatForm() override;

  // --- What the caller sets before showing ------------------------------------------------------
  void SetCoil(TCoil* coil) { FCoil = coil; }
  TCoil* Coil() const { return FCoil; }
  // The two options handed to the coil-maker dialog.
  bool AllowCatalogueEdit = false;
  bool AllowMakerChange = false;
  // Called after every change of the construction.
  std::function<void()> OnChange;
  // The dialogs this form opens (not owned); without them the buttons do nothing.
  TCoilMakerForm* MakerForm = nullptr;
  TCoilSettingsForm* SettingsForm = nullptr;
  // How those dialogs are shown (tests answer them), and how the help page is opened (F1).
  TShowModalFunc ShowModal = ExecDialog;
  TUrlOpener OpenUrl = DesktopOpenUrl;
  void ShowHelp();

  // Display units of the target duty and the finned length from the unit records "hex"/"duty" and
  // "fat"/"length".
  void UpdateUnits();
  // Activation: saves the construction and airflow for Cancel, shows every value, rebuilds the
  // diagnostics. Runs on every showing.
  void Activate();
  // Cancel's restore: the saved construction and airflow back into the coil.
  void RestoreSaved();
  // Shows every value of the coil in the edits.
  void ShowValues();
  // Solves the coil and rebuilds the HTML lines.
  void UpdateDiagnostics();
  // Why the last auto size found no coil for the target duty; empty when it did, and after any later
  // change.
  std::string SizingProblem() const { return FatSizingProblem(FSizing); }
  const QStringList& HtmlLines() const { return FHtmlLines; }

  // The processing of each edit (as when the user leaves it) and each spin.
  void FinHeightExit();
  void FinnedLengthExit();
  void RowsExit();
  void FinDensityExit();
  void FinPitchExit();
  void CircuitsExit();
  void SpinFinHeight(bool up);
  void SpinFinnedLength(bool up);
  void SpinRows(bool up);
  void SpinFinDensity(bool up);
  void SpinFinPitch(bool up);
  void SpinCircuits(bool up);
  // The auto-size operations behind the link labels.
  enum class TAutoSize { Height, Length, Rows, Fins, FaceArea, RowsFins };
  void AutoSize(TAutoSize what);
  void MnfButtonClick();
  void SettingsBtnClick();
  void SerpLabelClick();

  // --- Components -------------------------------------------------------------------------------
  TToolEdit* TubeSizeEd = nullptr;
  QPushButton* MnfButton = nullptr;
  TToolEdit* FinHeightEd = nullptr;
  TUpDown* FinHeightSpin = nullptr;
  TToolEdit* FinnedLengthEd = nullptr;
  TUpDown* FinnedLengthSpin = nullptr;
  TToolEdit* RowsEd = nullptr;
  TUpDown* RowsSpin = nullptr;
  TToolEdit* FinDensityEd = nullptr;
  TUpDown* FinDensitySpin = nullptr;
  TToolEdit* FinPitchEd = nullptr;
  TUpDown* FinPitchSpin = nullptr;
  TToolEdit* CircuitsEd = nullptr;
  TUpDown* CircuitsSpin = nullptr;
  TLinkLabel* HeightLabel = nullptr;
  TLinkLabel* LengthLabel = nullptr;
  TLinkLabel* RowsLabel = nullptr;
  TLinkLabel* FinDensityLabel = nullptr;
  TLinkLabel* FinPitchLabel = nullptr;
  TLinkLabel* SerpLabel = nullptr;
  QComboBox* FinMaterialCombo = nullptr;
  QComboBox* TubeMaterialCombo = nullptr;
  QComboBox* CasingMaterialCombo = nullptr;
  TToolEdit* DesignDutyEd = nullptr;
  QCheckBox* CBKeepAirFlow = nullptr;
  TLinkLabel* AutoFaceArea = nullptr;
  TLinkLabel* AutoRowsFins = nullptr;
  QPushButton* SettingsBtn = nullptr;
  QTextBrowser* HTMLViewer1 = nullptr;
  QPushButton* AcceptButton = nullptr;
  QPushButton* CancelButton = nullptr;

protected:
  void showEvent(QShowEvent* event) override;
  void FormClose() override;
  // The window's close button leaves as Cancel does: the live edits are undone (as in the Coil Maker).
  void reject() override;

private:
  // Notify after a change of the construction (the last auto size's outcome ends with it) and after an
  // auto size (its outcome stays for the diagnostics and the caller).
  void Notify();
  void NotifyChange();
  void AirflowRule(double faceVelocity);
  void SerpUpdate();
  void ShowLines();
  void LoadSettings();
  void SaveSettings();
  TFmtEditLabel* UnitsLabelFor(TToolEdit* edit, QWidget* parent);
  TCoil* FCoil = nullptr;
  TModelRec FSavedRec;
  double FSavedFlow = 0;
  QStringList FHtmlLines;
  TFatSizing FSizing;                   // the last auto size, until the next change
  std::vector<std::string> FBuildNotes; // what the last change had to move to be buildable
  bool FShowing = false;                // values are being shown; the combo boxes' signals are not the user's
};

} // namespace vapra::gui
