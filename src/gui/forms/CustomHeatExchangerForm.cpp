#include "gui/forms/CustomHeatExchangerForm.h"

#include "core/coil/Coil.h"
#include "core/files/XMLFile.h"
#include "core/platform/AppFolders.h"
#include "core/platform/MessageSink.h"
#include "core/platform/VersionInfo.h"
#include "core/units/UnitChoices.h"
#include "gui/files/PropertiesForm.h"
#include "gui/forms/ViewForm.h"
#include "gui/grid/EntryGrid.h"
#include "gui/platform/FormPlacement.h"
#include "gui/reports/ReportForm.h"
#include "gui/shell/AboutBox.h"
#include "gui/units/SetUnitsForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

#include <exception>
#include <filesystem>

namespace vapra::gui {

namespace {

std::filesystem::path PathOf(const QString& name) {
  return std::filesystem::path(name.toStdU16String());
}

QString FolderOf(const QString& name) {
  return QFileInfo(name).absolutePath();
}

} // namespace

TCustomHeatExchangerForm::TCustomHeatExchangerForm(QWidget* parent) : TTechForm(parent) {
  setObjectName("CustomHeatExchangerForm");
  AboutBoxDlg1 = new TAboutBoxDlg(this);
  AboutBoxDlg1->setObjectName("AboutBoxDlg1");

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  Metric1 = PopupMenu2->addAction("&Metric");
  Metric1->setObjectName("Metric1");
  Imperial1 = PopupMenu2->addAction("&Imperial");
  Imperial1->setObjectName("Imperial1");
  connect(Metric1, &QAction::triggered, this, [this] { MetricClick(); });
  connect(Imperial1, &QAction::triggered, this, [this] { ImperialClick(); });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  Diagnostics1 = PopupMenu1->addAction("Diagnostics");
  Diagnostics1->setObjectName("Diagnostics1");
  connect(Diagnostics1, &QAction::triggered, this, [this] { DiagnosticsClick(); });
  GridPopupMenu = PopupMenu1;
  SetAfterRightClick([this](TEntryGrid* sender, int row) { GridAfterRightClick(sender, row); });

  ProgramName = QString::fromStdString(AppName());
}

TCustomHeatExchangerForm::~TCustomHeatExchangerForm() {
  DetachGrid();
  if (ReportForm) ReportForm->RefreshCallback = nullptr;
}

TPropertiesForm& TCustomHeatExchangerForm::Properties() {
  if (!PropertiesForm) PropertiesForm = new TPropertiesForm(this);
  return *PropertiesForm;
}

TViewForm& TCustomHeatExchangerForm::Viewer() {
  if (!ViewForm) ViewForm = new TViewForm(this);
  return *ViewForm;
}

// --- Creation, activation, closing ----------------------------------------------------------------

void TCustomHeatExchangerForm::FormCreate() {
  FirstActivation = true;
  LoadPlacement();
  LoadSettings(CommonRegKey());

  setWindowTitle(QString::fromStdString(VersionCaption()));
  try {
    const TVerInfoRes info(CompiledVersionResource());
    AboutBoxDlg1->Props.ProductName = QString::fromStdString(info.FileDescription());
    AboutBoxDlg1->Props.Version = QString::fromStdString(info.FileVersionText());
  } catch (const std::exception&) {
    // A program without version information shows its About box without these texts.
  }

  OnOpen = [this](QObject*) { OpenClick(); };
  OnSave = [this](QObject*) { SaveAsClick(); };
  OnCopy = [this](QObject*) { CopyResults(); };
  OnView = [this](QObject*) { ToggleReport(); };
  OnSolve = [this](QObject*) { Solve(); };
  OnAbout = [this](QObject*) { AboutClick(); };
  OnHelp = [this](QObject*) { ShowHelp(); };
  OnReset = [this](QObject*) { UnitsMenuClick(); };
  OnPaste = nullptr;
  OnPrint = nullptr;

  for (QAction* a : {OpenAction, SaveAction, CopyAction, SolveAction, ViewAction, AlignAction, ResetAction,
                     AboutAction, HelpAction})
    SetButtonVisible(a, true);
  for (QAction* a : {PasteAction, PrintAction, AcceptAction, CancelAction}) SetButtonVisible(a, false);
  ResetAction->setToolTip("Set Imperial or Metric Units");
  if (QToolButton* reset = ButtonOf(ResetAction)) {
    reset->setMenu(PopupMenu2);
    reset->setPopupMode(QToolButton::DelayedPopup);
  }
  CopyAction->setToolTip("Copy result to clipboard");

  SetStatusPanelWidth(0, 90);
  SetStatusPanelWidth(1, 90);
  SetSaved(true);
  SetSolved(false);
}

void TCustomHeatExchangerForm::FormActivate() {
  if (FirstActivation) {
    // Cleared first: a message box shown while the file loads re-activates the form when it closes.
    FirstActivation = false;
    LoadFile(FileName);
    ReportForm = new TReportForm(this);
    ReportForm->RefreshCallback = [this] { UpdateReport(); };
    ReportForm->SetTabStops({110, 170, 0});
    UpdateReport();
  }
  UpdateGrid();
}

bool TCustomHeatExchangerForm::FormCloseQuery() {
  Grid->CommitEdit();
  return CheckSaved();
}

void TCustomHeatExchangerForm::FormClose() {
  SavePlacement();
  SaveSettings(CommonRegKey());
}

void TCustomHeatExchangerForm::LoadPlacement() {
  RestoreFormPlacement(*this, true);
}

void TCustomHeatExchangerForm::SavePlacement() {
  SaveFormPlacement(*this);
}

// --- State ----------------------------------------------------------------------------------------

void TCustomHeatExchangerForm::SetSaved(bool flag) {
  Saved = flag;
  if (flag) SetModified(false);
}

void TCustomHeatExchangerForm::SetSolved(bool flag) {
  const bool wasSolved = Solved;
  Solved = flag;
  SetStatusPanelText(1, flag ? "Solved..." : "Not Solved");
  // A report on the screen must not go on showing results that no longer belong to the inputs.
  if (wasSolved && !flag && ReportForm && ReportForm->isVisible()) UpdateReport();
}

void TCustomHeatExchangerForm::SetModified(bool flag) {
  Modified = flag;
  if (!flag) {
    SetStatusPanelText(0, "Ready...");
    return;
  }
  SetStatusPanelText(0, "Modified");
  ReportNotes.clear();
  SetSolved(false);
  SetSaved(false);
}

void TCustomHeatExchangerForm::SetFileName(const QString& name) {
  FileName = name;
  SetStatusPanelText(2, QFileInfo(name).fileName());
}

bool TCustomHeatExchangerForm::CheckSaved() {
  if (Saved || FileName.isEmpty()) return true;
  const QString question = QFileInfo(FileName).fileName() + " not saved." + "\r" + "Save now?";
  switch (Dialogs.Confirm(this, question)) {
  case TAnswer::Cancel:
    return false;
  case TAnswer::No:
    return true;
  case TAnswer::Yes:
    break;
  }
  return SaveFile(FileName);
}

bool TCustomHeatExchangerForm::SaveFile(const QString& name) {
  if (name.isEmpty() || !Model) return false;
  try {
    SaveCalculation(PathOf(name), ProgramName.toStdString(), Properties().Properties(), *Model);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return false;
  }
  SetSaved(true);
  SetFileName(name);
  return true;
}

void TCustomHeatExchangerForm::UpdateReport() {
  if (!ReportForm) return;
  ReportForm->BeginFill();
  TReportSink& report = ReportForm->Sink();
  if (Solved && Model) {
    Model->Report(report);
    for (const std::string& note : ReportNotes) report.AddReportLine(note, 0, 8, clWindowText);
    report.AddReportLine("", 0, 8, clWindowText);
    std::string version;
    try {
      version = TVerInfoRes(CompiledVersionResource()).FileVersionText();
    } catch (const std::exception&) {
    }
    report.AddReportLine(QApplication::applicationDisplayName().toStdString() + " " + version, fsItalic, 8,
                         clWindowText);
  } else {
    report.AddReportLine("Not Solved", 0, 8, clWindowText);
    for (const std::string& note : ReportNotes) report.AddReportLine(note, 0, 8, clWindowText);
  }
  ReportForm->EndFill();
}

// --- Files ----------------------------------------------------------------------------------------

bool TCustomHeatExchangerForm::CheckFile(TXMLFile& file) {
  return file.CheckDocument(kCalcRootName, ProgramName.toStdString(), "");
}

void TCustomHeatExchangerForm::LoadFile(const QString& name) {
  // Only a missing file is nothing to open: a FIFO or a device is refused below with the reason.
  if (name.isEmpty() || !QFileInfo::exists(name) || !Model) return;
  {
    TXMLFile file(PathOf(name));
    if (file.ReadStatus() != xrsInvalidFormat && !CheckFile(file)) {
      ShowMessage(kInvalidFileFormat);
      return;
    }
  }
  TFileProperties props = Properties().Properties();
  const TOpenOutcome outcome =
      OpenCalculation(PathOf(name), ProgramName.toStdString(), FileSignature.toStdString(), props, *Model,
                      [this]() -> TCustomHeatExchanger& { return ScratchModel(); });
  if (outcome.Result == orNothing) return;
  if (outcome.Result != orLoaded) {
    // The second line says which value or what about the file was refused.
    ShowMessage(outcome.Explanation.empty() ? outcome.Message : outcome.Message + "\n" + outcome.Explanation);
    return;
  }
  Properties().SetProperties(props);
  SetSaved(true);
  SetSolved(false);
  UpdateGrid();
  UpdateReport();
  SetFileName(name);
}

void TCustomHeatExchangerForm::OpenClick() {
  Grid->CommitEdit();
  if (!CheckSaved()) return;
  OpenDialog1.FileName = FileName;
  const QString name = Dialogs.OpenFile(this, OpenDialog1);
  if (name.isEmpty()) return;
  OpenDialog1.InitialDir = SaveDialog1.InitialDir = FolderOf(name);
  LoadFile(name);
}

void TCustomHeatExchangerForm::SaveAsClick() {
  Grid->CommitEdit();
  SaveDialog1.FileName = FileName;
  const QString name = Dialogs.SaveFile(this, SaveDialog1);
  if (name.isEmpty()) return;
  if (QFileInfo::exists(name) &&
      Dialogs.Confirm(this, QString("OK to overwrite %1 ?").arg(name)) != TAnswer::Yes)
    return;
  OpenDialog1.InitialDir = SaveDialog1.InitialDir = FolderOf(name);
  SaveFile(name);
}

// --- Solution and its views -----------------------------------------------------------------------

void TCustomHeatExchangerForm::Solve() {
  Grid->CommitEdit();
  std::string failure = Model ? std::string() : std::string("no model");
  if (Model && Model->TrySolve() == ssDataError) failure = Model->SolveMessage;
  if (failure.empty()) {
    try {
      if (Model->SolveStatus == ssNone) SetSolved(true);
      UpdateGrid();
      UpdateReport();
    } catch (const std::exception& e) {
      // The results of a pass that did not converge may have no value to show.
      failure = e.what();
    }
  }
  // The status panel says why a solution failed or did not converge when the mouse rests on it.
  if (failure.empty()) {
    StatusPanels[1]->setToolTip(QString::fromStdString(Model->SolveMessage));
    return;
  }
  // Unsolved first: SetSolved writes "Not Solved", which would hide the error text.
  SetSolved(false);
  SetStatusPanelText(1, "Data Error...");
  StatusPanels[1]->setToolTip(QString::fromStdString(failure));
}

void TCustomHeatExchangerForm::DiagnosticsClick() {
  if (!Solved) Solve();
  if (!Model) return;
  TViewForm& viewer = Viewer();
  viewer.Clear();
  Model->Diagnostics(viewer.Sink());
  Dialogs.ShowModal(viewer);
}

void TCustomHeatExchangerForm::CopyResults() {
  if (Model) QApplication::clipboard()->setText(QString::fromStdString(Model->CopyText()));
}

void TCustomHeatExchangerForm::ToggleReport() {
  if (!Solved) UpdateReport();
  if (!ReportForm) return;
  ReportForm->setVisible(!ReportForm->isVisible());
}

void TCustomHeatExchangerForm::AboutClick() {
  AboutBoxDlg1->Execute();
}

// --- Units ----------------------------------------------------------------------------------------

void TCustomHeatExchangerForm::UnitsMenuClick() {
  Grid->CommitEdit();
  PopupMenu2->popup(QCursor::pos());
}

void TCustomHeatExchangerForm::MetricClick() {
  SetMetricUnits();
  UnitsChanged();
}

void TCustomHeatExchangerForm::ImperialClick() {
  SetImperialUnits();
  UnitsChanged();
}

void TCustomHeatExchangerForm::UnitsChanged() {
  UpdateUnitRecords();
  ApplyUnitsToGrid(*Grid);
  StoreGridUnits();
  UpdateReport();
}

void TCustomHeatExchangerForm::GridAfterRightClick(TEntryGrid*, int) {
  UpdateReport();
}

} // namespace vapra::gui
