#pragma once
// The world-location picker: a database, a region and a place from the installed world-locations
// database, with the place's details; its altitude is what the barometer tool uses.
#include "core/locations/WorldLocations.h"
#include "gui/forms/RootForm.h"

#include <QString>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QStatusBar;
class QLabel;
class QTableWidget;
class QAction;

namespace vapra::gui {

class TSelectLocationForm : public TRootForm {
  Q_OBJECT
public:
  explicit TSelectLocationForm(QWidget* parent = nullptr);
  ~TSelectLocationForm() override;

  void FormCreate() override;

  // SelectedName := name; Place and Region := its first and second comma-separated fields.
  void Preselect(const QString& displayName);

  // The choices, and the display name of the shown place ("place, region").
  QString Database, Region, Place, SelectedName;
  // Where "Regions.idx" and the record files are (CommonDataDir unless set).
  QString DataDir;

  // The record of the shown place (valid after a place was shown).
  bool HasRecord() const { return FHasRecord; }
  const TLocationRecord& CurrentRecord() const { return FRecord; }

  // What showing the window does: load the index and list the stored choices.
  void LoadDatabases();
  // What selecting in the lists does.
  void DatabaseChanged();
  void RegionChanged();
  void ShowSelectedPlace();
  // Greys a listed place whose barometer (from its altitude) lies outside the Barometer row's range,
  // with the row's message as its tooltip.
  void MarkBarometer(QListWidgetItem& item, std::size_t recordNo);

  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanels[2] = {};
  QAction* ToolButton1 = nullptr;
  QAction* ToolButton2 = nullptr;

  TLocationPicker& Picker() { return FPicker; }

protected:
  void showEvent(QShowEvent* event) override;
  void FormClose() override;

private:
  void SelectText(QComboBox* box, const QString& text);
  TLocationPicker FPicker;
  TLocationRecord FRecord;
  bool FHasRecord = false;
  bool FFilling = false;
};

} // namespace vapra::gui
