#pragma once
// "Customise Units": the per-type unit choices (one display unit for every quantity type). The form is
// created once at start-up, reads the stored choices and its placement from the shared settings store
// (section "SetUnitsForm" under the common key) and writes them back at exit. The choices themselves
// live in the core choice store (units/UnitChoices.h); the form lists them and lets the user change them.
#include "core/units/UnitChoices.h"

#include <QDialog>

namespace vapra {
class TSettingsStore;
}

namespace vapra::gui {

class TxStringGrid;
class TEntryGrid;

class TSetUnitsForm : public QDialog {
  Q_OBJECT
public:
  // settings: the common store (not owned; must outlive the form). choices: the program's store unless
  // a test passes its own.
  explicit TSetUnitsForm(TSettingsStore& settings, TUnitChoices& choices = UnitChoices(),
                         QWidget* parent = nullptr);
  ~TSetUnitsForm() override;

  int UnitsFor(TUnitsType t) const { return FChoices.UnitsFor(t); }
  void SetMetricUnits();
  void SetImperialUnits();
  TUnitChoices& Choices() { return FChoices; }

  // Start-up: metric defaults, the stored choices over them, the placement and the column widths.
  void LoadState();
  // Exit: the 57 choices, the placement and the two column widths.
  void SaveState();

  // The list of types and their chosen units (row t = type t; row 0 is utNone).
  TxStringGrid* Grid() const { return FGrid; }
  // Re-shows every choice in the list.
  void RefreshList();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void PickUnit(int row, const QPoint& globalPos);
  TSettingsStore& FSettings;
  TUnitChoices& FChoices;
  TxStringGrid* FGrid;
};

// For every row from 1 to the last, the row's display unit := the choice for its quantity type (rows
// that are not numeric are left alone).
void ApplyUnitsToGrid(TEntryGrid& grid, const TUnitChoices& choices = UnitChoices());

} // namespace vapra::gui
