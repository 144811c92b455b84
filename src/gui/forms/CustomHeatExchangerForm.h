#pragma once
// A calculation window as the document of one heat-exchanger model: open and save, solve, report,
// diagnostics, metric or imperial units, the saved/modified/solved state shown in the status bar,
// window placement and settings. The model-specific work is left to the virtual operations that the
// coil form fills in.
#include "core/document/CalcDocument.h"
#include "gui/forms/TechForm.h"

#include <QString>
#include <string>
#include <vector>

class QMenu;

namespace vapra {
class TCustomHeatExchanger;
class TSettingsStore;
class TXMLFile;
} // namespace vapra

namespace vapra::gui {

class TAboutBoxDlg;
class TPropertiesForm;
class TReportForm;
class TViewForm;

class TCustomHeatExchangerForm : public TTechForm {
  Q_OBJECT
public:
  explicit TCustomHeatExchangerForm(QWidget* parent = nullptr);
  ~TCustomHeatExchangerForm() override;

  // --- Components -------------------------------------------------------------------------------
  TAboutBoxDlg* AboutBoxDlg1 = nullptr;
  QMenu* PopupMenu2 = nullptr; // units: "&Metric", "&Imperial"
  QAction* Metric1 = nullptr;
  QAction* Imperial1 = nullptr;
  QMenu* PopupMenu1 = nullptr; // the grid's context menu: "Diagnostics"
  QAction* Diagnostics1 = nullptr;

  // --- Fields -----------------------------------------------------------------------------------
  TCustomHeatExchanger* Model = nullptr; // not owned; the descendant puts its model here
  QString FileName;
  QString FileSignature; // header string of the older value-stream files
  bool Saved = false;
  bool Solved = false;
  bool Modified = false;
  TReportForm* ReportForm = nullptr; // created on the first activation, owned by this form
  bool FirstActivation = true;
  // The program's file properties and viewer; when the program sets none, the form makes its own.
  TPropertiesForm* PropertiesForm = nullptr;
  TViewForm* ViewForm = nullptr;

  // The name documents are written and checked with (the program's AppName unless set).
  QString ProgramName;
  // Lines the report shows after a solved model's report (its warnings) or below "Not Solved" (why the
  // last solution gave no result); every change of the calculation clears them.
  std::vector<std::string> ReportNotes;

  // --- State ------------------------------------------------------------------------------------
  void SetSaved(bool flag);
  void SetSolved(bool flag);
  void SetModified(bool flag);
  void SetFileName(const QString& name);
  // True when saved or unnamed; otherwise asks "<name> not saved.", CR, "Save now?": Cancel false, No
  // true, Yes the result of SaveFile(FileName).
  bool CheckSaved();
  // Writes the document (file properties, then the model); false for an empty name or a failed write
  // (whose message is shown).
  bool SaveFile(const QString& name);
  // Rebuilds the report window's text: the model's report, the notes and the program's title and
  // version when solved, else "Not Solved" and the notes.
  void UpdateReport();

  // --- Virtual operations ------------------------------------------------------------------------------
  virtual void LoadPlacement();
  virtual void SavePlacement();
  virtual void ShowHelp() {}
  virtual void LoadSettings(TSettingsStore& settings) = 0;
  virtual void SaveSettings(TSettingsStore& settings) = 0;
  // The document check of an XML data file: root "datafile" written by this program, any version.
  virtual bool CheckFile(TXMLFile& file);
  // Opens a calculation; nothing for an empty name or a missing file.
  virtual void LoadFile(const QString& name);
  virtual void StoreGridUnits() = 0;
  virtual void UpdateUnitRecords() = 0;
  virtual void Solve();
  virtual void UpdateGrid() = 0;
  virtual void UnitsChanged();

  // --- Commands ---------------------------------------------------------------------------------
  void OpenClick();
  void SaveAsClick();
  void CopyResults();
  void ToggleReport();
  void UnitsMenuClick();
  void MetricClick();
  void ImperialClick();
  void DiagnosticsClick();
  void AboutClick();
  void GridAfterRightClick(TEntryGrid* sender, int row);

  void FormCreate() override;

protected:
  // A model of the same kind as Model, starting as a copy of it (a steam coil: its Input), that an open reads
  // into first: a read that fails half-way then leaves Model as it was.
  virtual TCustomHeatExchanger& ScratchModel() = 0;

  void FormActivate() override;
  bool FormCloseQuery() override;
  void FormClose() override;

  TPropertiesForm& Properties();
  TViewForm& Viewer();
};

} // namespace vapra::gui
