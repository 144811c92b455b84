#pragma once
// "Coil Selection": for the coil's air, steam and airflow, the catalogue's coils that reach the design
// duty within the limits of the entry grid, best first (the engine's SelectCoils); the table sorts by
// any column. Double-click or Enter on a coil accepts the window with that coil chosen.
#include "core/coil/CoilSelection.h"
#include "gui/forms/RootForm.h"

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vapra {
class TSteamCoil;
}

namespace vapra::gui {

class TEntryGrid;

class TCoilSelectionForm : public TRootForm {
  Q_OBJECT
public:
  // The grid's rows, after the header.
  enum TRow { rDuty = 1, rAirDp, rVelocity, rSteamDp, rRows, rFins, rOrder, rTop };
  // The table's columns.
  enum TColumn { cRank, cCoil, cTube, cDuty, cMargin, cVelocity, cAirDp, cSteamDp, cWeight, cColumns };

  explicit TCoilSelectionForm(QWidget* parent = nullptr);
  ~TCoilSelectionForm() override;
  void FormCreate() override;

  // The coil to select for: its input (air, steam, the starting construction), its airflow (m³/s) and
  // the duty to reach (kW). The limits start at the coil's design limits; the table is emptied.
  void Start(const TSteamCoilInput& input, double volume, double duty);
  // Selects with the grid's values and fills the table; the status line says how it went.
  void Select();
  // The coil of the table's current row; none before a selection or without a current row.
  std::optional<TSelectionRow> Current() const;
  // The coil accepted by a double click or Enter.
  const std::optional<TSelectionRow>& Chosen() const { return FChosen; }
  const TSelectionResult& Result() const { return FResult; }

  TEntryGrid* LimitsGrid = nullptr;
  QPushButton* SelectButton = nullptr; // "Select"
  QTableWidget* Candidates = nullptr;
  QLabel* StatusLabel = nullptr;

private:
  TSelectionSpec Spec() const;
  void Fill();
  void AcceptCurrent();

  TSteamCoilInput FInput;
  double FVolume = 0;
  TSelectionResult FResult;
  std::optional<TSelectionRow> FChosen;
};

// Runs the window modally for the coil, its airflow and designDuty. When a coil is chosen it becomes the
// coil's construction at the same airflow and 1 is returned; else 2.
int SelectCoil(TCoilSelectionForm& form, TSteamCoil& coil, double designDuty);

} // namespace vapra::gui
