#pragma once
// The air-state dialog: a component a form owns (TAirStateDlg), holding one psychrometric point, its
// window placement and the unit of each row, and the box window it opens on the point for each showing
// (TAirStateBox): a toolbar, the 13-row entry grid of the moist-air properties and a status bar whose
// text is exactly "Ready..." while the shown state is valid.
#include "core/psychro/PsyPoint.h"
#include "gui/forms/FormDialogs.h"
#include "gui/forms/TechForm.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QUrl;

namespace vapra::gui {

class TAirConBox;
class TAirStateBox;
class TxCustomGrid;

using TAirconItemEvent = std::function<void(TAirconItem& item)>;

inline constexpr const char* kReadyText = "Ready...";
inline constexpr const char* kCantSaveInvalidText = "Can\"t save invalid data...";
inline constexpr const char* kAirStateFilter = "Moist Air State (*.psx)|*.psx";
inline constexpr int kAirStateRows = 13;
// Modal results of the tool windows.
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

class TAirConDlg : public QObject {
  Q_OBJECT
public:
  explicit TAirConDlg(QObject* parent = nullptr);
  ~TAirConDlg() override;

  // --- Published properties ---------------------------------------------------------------------
  QString Caption;
  QString ItemName() const;
  void SetItemName(const QString& name);
  bool EditItemName = true;
  int FormLeft() const;
  void SetFormLeft(int left);
  int FormTop() const;
  void SetFormTop(int top);
  bool Modal = false;
  bool Dummy() const { return FDummy; }
  // Assigning loads the stored settings.
  void SetDummy(bool dummy);
  TAirconItemEvent OnEditAirconItem;
  std::function<void(TEntryGrid* sender, int row)> OnAfterRightClick;
  std::function<void(TxCustomGrid* sender)> OnColWidthsChanged;
  std::function<void()> OnResize;

  // --- Fields -----------------------------------------------------------------------------------
  std::vector<int> RowUnits;
  int FormWidth = 216;
  int FormHeight = 295;
  std::array<int, 3> ColWidths{85, 70, 52};
  TPsyPoint* DefaultItem() const { return FDefaultItem; }
  TPsyPoint* CurrentItem() const { return FCurrentItem; }
  bool EditPressure = true;

  // Shows the box on item (the dialog's own point when none); left/top -99: no position given. The
  // box's result (1 accepted, 2 cancelled) when Modal, else 0 at once.
  int Execute(TPsyPoint* item = nullptr, int left = kNoFormPos, int top = kNoFormPos);
  // The box being shown (nullptr when none).
  TAirStateBox* Box() const { return FBox; }
  // How a modal box is shown; a test replaces it to work the box and answer.
  TShowModalFunc ShowModal = ExecDialog;

  void LoadSettings();
  void SaveSettings();

protected:
  void SetDefaultItem(TPsyPoint* item) { FDefaultItem = FCurrentItem = item; }
  void CloseBox();

private:
  friend class TAirConBox;
  friend class TAirStateBox;
  TPsyPoint* FDefaultItem = nullptr;
  TPsyPoint* FCurrentItem = nullptr;
  TAirStateBox* FBox = nullptr;
  bool FDummy = true;
};

class TAirStateDlg : public TAirConDlg {
  Q_OBJECT
public:
  explicit TAirStateDlg(QObject* parent = nullptr);
  ~TAirStateDlg() override;

  // kPa: the point's P. Writing re-parses the stored Temperature text at the new pressure.
  double Pressure() const;
  void SetPressure(double P);
  // "db/wb" of the point ("24.0/17.0"); writing parses the text at the point's P with RH 0.5, and text
  // that is not a number becomes "24/17".
  QString Temperature() const;
  void SetTemperature(const QString& text);

  TPsyPoint& Point() { return *FPoint; }

private:
  std::unique_ptr<TPsyPoint> FPoint;
  QString FTemperature = "25/17";
};

class TAirConBox : public TTechForm, public TAirconItemView {
  Q_OBJECT
public:
  explicit TAirConBox(QWidget* parent = nullptr);

  virtual void LoadFromFile(const QString& fileName) = 0;
  virtual void SaveToFile(const QString& fileName) = 0;
  virtual void ResetSize() {}
  virtual void ShowValues() {}
  virtual void SetupBox() {}

  TPsyPoint* Item = nullptr;
  TAirStateRec LastGood{};
  TAirCombin Combin;
  bool EditPressure = true;
  bool Modal = false;
  TAirConDlg* Dialog = nullptr;
  TAirconItemEvent OnEditAirconItem;
  QString FileName;
  QString ProgramDir;
  // Opens a help page; a test replaces it.
  TUrlOpener OpenUrl = DesktopOpenUrl;
  // Fired when the window is resized (the dialog's OnResize).
  std::function<void()> OnResize;

  // The single status panel.
  QString StatusText() const;
  void SetStatusText(const QString& text);
  bool Valid() const { return StatusText() == kReadyText; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  QLabel* FStatus = nullptr;
};

class TAirStateBox : public TAirConBox {
  Q_OBJECT
public:
  explicit TAirStateBox(QWidget* parent = nullptr);
  ~TAirStateBox() override;

  void FormCreate() override;
  void LoadFromFile(const QString& fileName) override;
  void SaveToFile(const QString& fileName) override;
  void ResetSize() override;
  void ShowValues() override;
  void SetupBox() override;

  void AcceptActionExecute() override;
  void CancelActionExecute() override;

  // The toolbar's commands.
  void OpenState();
  void SaveState();
  void CopyDbWb();
  void PasteDbWb();
  void CopyTable();
  void ShowHelp();
  // "Copy to XML" of the air state.
  QString AirStateXml() const;

  // A committed value in row r (what an edit of the grid runs).
  void RowChanged(int row);
  // The state before the last failed edit again.
  void RestoreLastGood();

protected:
  void FormActivate() override;
  void FormDeactivate() override;
  void FormClose() override;

private:
  void DrawValueCell(int col, int row, const QRect& rect, QPainter& canvas);
  void FireEdit();
};

// The row specs of the box's grid.
std::vector<std::string> AirStateRowSpecs();

// The coil form's entering-air component "OnCoilDlg", set up as its form resource streams it (in that
// order: the stored settings load after the position, the pressure is set before the temperature).
TAirStateDlg* NewOnCoilDlg(QObject* owner);
// What the coil form's "On Coil" row editor does: caption "On Coil Air", item name "On Coil", modal,
// name and pressure not editable, the barometer P (kPa) and the row's "db/wb" text in, the box at its
// default position, and the text back out ("24.0/18.0"), whatever the result. Returns the box's result:
// 1 accepted, 2 cancelled (a cancelled box keeps the last valid state it reached).
int RunOnCoilDlg(TAirStateDlg& dlg, double P, QString& dbwb);

} // namespace vapra::gui
