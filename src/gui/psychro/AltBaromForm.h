#pragma once
// The altitude and barometer tool: converts between barometric pressure and site altitude through the
// standard atmosphere, optionally taking the altitude from a world location, and hands the pressure
// back to the calling form.
#include "gui/forms/FormDialogs.h"
#include "gui/forms/RootForm.h"
#include "gui/grid/FmtEdit.h"

#include <QString>
#include <memory>

class QAction;
class QLabel;
class QStatusBar;
class QToolButton;

namespace vapra::gui {

class TSelectLocationForm;

// A formatted edit that reports leaving it after its text changed.
class TBaromEdit : public TFmtEdit {
  Q_OBJECT
public:
  using TFmtEdit::TFmtEdit;
  // Shows a value and remembers its text as the unchanged one.
  void ShowValue(double value);
  // The exit processing: validate, then OnChangedExit when the text differs from the one shown.
  void ExitEdit();
  std::function<void()> OnChangedExit;

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  QString FShown;
};

class TAltBaromForm : public TRootForm {
  Q_OBJECT
public:
  explicit TAltBaromForm(QWidget* parent = nullptr);
  ~TAltBaromForm() override;

  void FormCreate() override;

  double Pressure = 101.325; // kPa
  double SiteAltitude = 0;   // m
  // Display name of the last location picked ("place, region"), shared by the whole program.
  static QString LastLocation;

  void SetPressure(double P);
  void SetAltitude(double z);

  // The caller's use: SetPressure(P), place the window at the mouse kept on the screen, show it
  // modally; 1 Accept (read Pressure), 2 Cancel.
  int Execute(double P);
  // Top-left at pos, moved left or up so that the window stays on a screen of the given size.
  void PlaceAtMouse(const QPoint& pos, const QSize& screen);

  void PickLocation();
  void Accept();
  QString StatusText() const;

  TBaromEdit* edPa = nullptr;
  TBaromEdit* edAlt = nullptr;
  TFmtEditLabel* FmtEditLabel1 = nullptr;
  TFmtEditLabel* FmtEditLabel2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QAction* ToolButton1 = nullptr;
  QAction* ToolButton2 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

  // The picker (created on first activation when missing), and how modal windows are shown.
  TSelectLocationForm* Locations() const { return FLocations; }
  void SetLocations(TSelectLocationForm* picker) { FLocations = picker; }
  TShowModalFunc ShowModal = ExecDialog;

protected:
  void FormActivate() override;
  void showEvent(QShowEvent* event) override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SaveValues();
  void SetStatusText(const QString& text);
  QLabel* FStatus = nullptr;
  TSelectLocationForm* FLocations = nullptr;
  bool FFreshShow = false; // shown, not yet activated: the status starts at "Ready..."
  std::unique_ptr<TSelectLocationForm> FOwnLocations;
};

// What the coil form's "Barometer" row editor does: the row's pressure P (kPa) in, the tool at the
// mouse, modal, and P := the tool's Pressure whatever the result (Cancel keeps a pressure typed before
// it). Returns the modal result, 1 Accept or 2 Cancel.
int RunBarometerTool(TAltBaromForm& form, double& P);

} // namespace vapra::gui
