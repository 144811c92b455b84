#pragma once
// The coil-maker dialog: the user picks a maker and one of the maker's tube-and-fin models from the
// catalogue. It preselects the model that best matches the construction record it is given and, on
// Accept, writes the chosen maker and model data into that record.
#include "core/coil/FinAndTube.h"
#include "gui/forms/FormDialogs.h"
#include "gui/forms/RootForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vapra::gui {

class TIniPadForm;

class TCoilMakerForm : public TRootForm {
  Q_OBJECT
public:
  explicit TCoilMakerForm(QWidget* parent = nullptr);

  // The working record: set before showing, read after a result of 1.
  TModelRec Rec;
  // Shows or hides "Edit Coil Database".
  void SetEditable(bool editable);
  // Enables or disables the maker list.
  void SetMakerEnabled(bool enabled);
  // The catalogue editor (not owned) and how it is shown.
  TIniPadForm* IniPad = nullptr;
  TShowModalFunc ShowModal = ExecDialog;
  // Where the window placement is kept: the program's INI file (the user's configuration folder when
  // the program's folder cannot be written).
  std::string PlacementIni;

  // Activation: maker list, best matching row, focus, the incoming record's description.
  void Activate();
  // Fills the list with the selected maker's models and selects the first.
  void MakerSelected();
  // Selects the row that best matches Rec (the first row without a candidate).
  void SelectBestMatch();
  // Accept with the selected row (also a double click).
  void AcceptSelection();
  // "Edit Coil Database".
  void EditDatabase();

  // Components.
  QComboBox* CBMnf = nullptr;
  QTableWidget* ListView1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QLabel* CurrentTubeLabel = nullptr;
  QPushButton* Button1 = nullptr; // Accept
  QPushButton* Button2 = nullptr; // Cancel

protected:
  void showEvent(QShowEvent* event) override;
  void FormClose() override;

private:
  void FillMakers();
};

} // namespace vapra::gui
