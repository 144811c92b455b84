#pragma once
// The unit picker: a small borderless list that opens at the mouse, lists the units of one quantity type
// and closes on the first click in the list or on Enter or Escape (Escape keeps the selection, as Enter
// does). It serves either an entry-grid row (grid mode: the row's numeric field gets the chosen unit) or
// a formatted edit's units label (which reads the chosen index itself after the picker closes).
#include "core/fields/Field.h"

#include <QDialog>
#include <QListWidget>
#include <memory>

namespace vapra::gui {

class TEntryGrid;
class TxCustomEdit;

class TUnitsForm : public QDialog {
  Q_OBJECT
public:
  static constexpr int kItemHeight = 13;

  explicit TUnitsForm(QWidget* parent = nullptr);

  // Grid mode: the picker serves a row's numeric field (not owned; must outlive the picker).
  void SetTarget(TNumField& field);
  // Edit mode: the picker serves a formatted edit (not owned).
  void SetTarget(TxCustomEdit& edit);
  // Fills the list with the target's unit labels (nothing for utNone), selects its current unit and
  // sizes the form: height = item height x (items + 0.5), width = widest label (at least 50) + 10.
  void Fill();
  // The same for a bare type and index (no target).
  void Fill(TUnitsType type, int selected);
  // Places the form's top-left corner at a screen position.
  void PlaceAt(int x, int y);
  // Shows the picker modally; returns the selected index (-1 when the list is empty).
  int Execute();

  bool GridMode() const { return FGridMode; }
  int SelectedIndex() const { return ListBox1->currentRow(); }
  QListWidget* ListBox1;

  // Closes the picker (what a click in the list, Enter and Escape do).
  void ClosePicker();

protected:
  void showEvent(QShowEvent* event) override;
  void done(int r) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool FGridMode = true;
  TNumField* FField = nullptr;
  TxCustomEdit* FEdit = nullptr;
};

// The grid's standard units-click handler: for a numeric row with units, a picker at (x, y) lists the
// row's units; when it closes the row is re-shown in the chosen unit. Nothing for other rows.
void UnitsPicker(TEntryGrid& grid, int row, int x, int y, std::unique_ptr<TField>& field);

} // namespace vapra::gui
