#include "gui/units/SetUnitsForm.h"

#include "gui/grid/EntryGrid.h"
#include "gui/platform/FormPlacement.h"
#include "gui/units/UnitsForm.h"

#include <QCloseEvent>
#include <QCursor>
#include <QVBoxLayout>

namespace vapra::gui {

TSetUnitsForm::TSetUnitsForm(TSettingsStore& settings, TUnitChoices& choices, QWidget* parent)
    : QDialog(parent), FSettings(settings), FChoices(choices) {
  setObjectName(kUnitChoicesSection); // the placement section is the form's name
  setWindowTitle("Customise Units");
  FGrid = new TxStringGrid(this);
  FGrid->setObjectName("Grid");
  FGrid->SetColCount(2);
  FGrid->SetRowCount(kUnitsTypeCount);
  FGrid->SetFixedCols(0);
  FGrid->SetFixedRows(1);
  FGrid->SetDefaultRowHeight(18);
  FGrid->SetColWidths(0, 170);
  FGrid->SetColWidths(1, 90);
  FGrid->SetOptions({xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine, xgoHorzLine, xgoColSizing});
  FGrid->SetScrollBars(TScrollStyle::ssVertical);
  FGrid->SetCells(0, 0, "Quantity");
  FGrid->SetCells(1, 0, "Units");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(FGrid);
  resize(300, 400);
  FGrid->OnClick = [this](TxCustomGrid* g) {
    if (g->Col() == 1) PickUnit(g->Row(), QCursor::pos());
  };
  LoadState();
}

TSetUnitsForm::~TSetUnitsForm() {
  SaveState();
}

void TSetUnitsForm::SetMetricUnits() {
  FChoices.SetMetricUnits();
  RefreshList();
}

void TSetUnitsForm::SetImperialUnits() {
  FChoices.SetImperialUnits();
  RefreshList();
}

void TSetUnitsForm::LoadState() {
  // Missing widths keep the form's own.
  for (int i = 0; i < 2; ++i) FChoices.SetColWidth(i, FGrid->ColWidths(i));
  FChoices.Load(FSettings);
  RestoreCommonPlacement(*this, FSettings);
  for (int i = 0; i < 2; ++i)
    if (FChoices.ColWidth(i) > 0) FGrid->SetColWidths(i, FChoices.ColWidth(i));
  RefreshList();
}

void TSetUnitsForm::SaveState() {
  for (int i = 0; i < 2; ++i) FChoices.SetColWidth(i, FGrid->ColWidths(i));
  FChoices.Save(FSettings);
  SaveCommonPlacement(*this, FSettings);
  FSettings.Flush();
}

void TSetUnitsForm::RefreshList() {
  for (int t = 1; t < kUnitsTypeCount; ++t) {
    const auto type = TUnitsType(t);
    FGrid->SetCells(0, t, QString::fromUtf8(UnitsTypeNames[t].data(), qsizetype(UnitsTypeNames[t].size())));
    FGrid->SetCells(1, t, QString::fromStdString(UnitsLabelOf(type, FChoices.UnitsFor(type))));
  }
}

void TSetUnitsForm::PickUnit(int row, const QPoint& globalPos) {
  if (row < 1 || row >= kUnitsTypeCount) return;
  const auto type = TUnitsType(row);
  TUnitsForm picker(this);
  picker.Fill(type, FChoices.UnitsFor(type));
  picker.PlaceAt(globalPos.x(), globalPos.y());
  const int index = picker.Execute();
  if (index >= 0) FChoices.SetUnitsFor(type, index);
  RefreshList();
}

void TSetUnitsForm::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
}

void ApplyUnitsToGrid(TEntryGrid& grid, const TUnitChoices& choices) {
  for (int row = 1; row < grid.RowCount(); ++row) {
    const auto* nf = dynamic_cast<const TNumField*>(grid.Field(row));
    if (!nf) continue;
    grid.SetUnitsValue(row, choices.UnitsFor(nf->UnitsType));
  }
}

} // namespace vapra::gui
