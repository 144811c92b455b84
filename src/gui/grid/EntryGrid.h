#pragma once
// The property sheet of the calculation forms: one property per row in three columns (label, value,
// units). Rows are declared by row specs (fields/RowSpecs.h), one field per row; the value cell is edited
// in place with the formatted editor or through a small widget over the cell (property-editor button,
// drop-down list, spin buttons, check box). Values pass between grid and form in the row's base unit; a
// click on a units cell lets the user pick another display unit. The form learns of every committed
// change through OnDoSetData.
#include "core/fields/Field.h"
#include "gui/grid/Grids.h"

#include <QListWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Held by pointer: declared, not included.
class QCheckBox;
class QToolButton;

namespace vapra::gui {

class TEntryGrid;

// The drop-down list of a list row: a top-level pop-up with a border and a vertical scroll bar, so it
// can reach beyond the grid; it hides itself when it loses the focus.
class TMyListBox : public QListWidget {
  Q_OBJECT
public:
  explicit TMyListBox(TEntryGrid& grid);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  TEntryGrid& FGrid;
};

// The units-click handler: grid, row, mouse position in screen coordinates, and the row's field, which
// it may replace. The standard one is UnitsPicker (units/UnitsForm.h).
using TUnitsClickHandler =
    std::function<void(TEntryGrid& grid, int row, int x, int y, std::unique_ptr<TField>& field)>;
// Shows a failure message of a row-level operation (default: a message box).
using TGridMessageHandler = std::function<void(const std::string& text)>;

class TEntryGrid : public TxStringGrid {
  Q_OBJECT
public:
  explicit TEntryGrid(QWidget* parent = nullptr);
  ~TEntryGrid() override;

  // --- Rows -------------------------------------------------------------------------------------
  // The row specs, row 0 (the header) first. Assigning rebuilds all rows; a spec that cannot be built
  // shows "Error initialising " + its label and becomes a text row.
  const QStringList& Lines() const { return FLines; }
  void SetLines(const QStringList& lines);
  void SetRowSpecs(const std::vector<std::string>& specs);
  char Delim() const { return FDelim; }
  void SetDelim(char delim) { FDelim = delim; }

  // --- Colours ----------------------------------------------------------------------------------
  QColor ColorEditCol() const { return FColorEditCol; }
  void SetColorEditCol(const QColor& c);
  QColor ColorEditMode() const { return FColorEditMode; }
  void SetColorEditMode(const QColor& c) { FColorEditMode = c; }
  QColor ColorEditModeText() const { return FColorEditModeText; }
  void SetColorEditModeText(const QColor& c) { FColorEditModeText = c; }

  // --- Row values (base unit; only column 1 is converted). Never throw. ---------------------------
  TFieldValue GetValue(int col, int row);
  void SetValue(int col, int row, const TFieldValue& value);

  // --- Row-level operations: failures show their message followed by the row number --------------
  // The setters catch every failure. The getters and SetUnitsValue look the row's field up first: for
  // them a row outside the field list is the caller's error (std::out_of_range).
  void SetUnits(int row, TUnitsType unitsType, int unitsBase, int unitsValue, TFormatType formatType,
                double factor = 1.0, double offset = 0.0);
  void SetUnitsValue(int row, int index);
  int GetUnitsValue(int row);
  TUnitsType GetUnitsType(int row);
  bool HasUnits(int row);
  double GetRangeLo(int row);
  double GetRangeHi(int row);
  void SetSigDigs(int row, int digits);
  // The handler is the owner's method, bound by the caller (a lambda that captures the owner).
  void SetPropEditor(int row, TPropEditHandler handler);
  void SetEnumStrings(int row, const std::vector<std::string>& items);
  std::vector<std::string> GetEnumStrings(int row);
  void SetRowEnabled(int row, bool enabled);
  bool RowEnabled(int row);
  int UnitsCol() const { return FUnitsCol; }
  void SetUnitsCol(int col) { FUnitsCol = col; }
  void SetUnitsClick(TUnitsClickHandler handler) { FUnitsClick = std::move(handler); }

  // Re-reads the row's units (field's unit indices), refreshes the editor's range, writes the unit label
  // and re-shows the same base value. Throws what the field throws.
  void ApplyUnits(int row, TField& field);
  // ApplyUnits, once more with the first unit when the row's unit index fails; false when both fail.
  bool ApplyUnitsOrFirst(int row, TNumField& nf);

  // --- Fields -----------------------------------------------------------------------------------
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  // The row's field, nullptr outside the field list.
  TField* Field(int row) const;
  TField* CurrentField() const { return FCurField; }
  TNumField* CurrentNumField() const { return FCurNum; }
  TDelimNumField* CurrentPairField() const { return FCurPair; }
  TEnumField* CurrentListField() const { return FCurList; }
  TBoolField* CurrentCheckField() const { return FCurCheck; }

  // --- Widget actions (what the widgets' clicks run) ---------------------------------------------
  void PropEditClick();
  void ListButtonClick();
  void SpinUp();
  void SpinDown();
  void CheckBoxClick();
  // A click on a row's units cell (or F4 on a row with units): the units-click handler at a screen
  // position, then the row re-shown and the cell of focusCol made current.
  void UnitsClick(int row, const QPoint& globalPos, int focusCol);
  // The list's selection was picked (mouse) or moved (keys): written and notified; a pick also closes it.
  void ListPicked(bool close);
  void HideList();

  // --- Widgets (tests and forms look at them; owned by the grid) ----------------------------------
  QToolButton* PropEditButton() const { return FPropButton; }
  QToolButton* ListButton() const { return FListButton; }
  QToolButton* SpinUpButton() const { return FSpinUpButton; }
  QToolButton* SpinDownButton() const { return FSpinDownButton; }
  QCheckBox* CheckBox() const { return FCheckBox; }
  TMyListBox* ListBox() const { return FListBox; }

  std::function<void(TEntryGrid* sender, int row)> OnAfterRightClick;
  TGridMessageHandler ShowMessageBox;

  void ShowEditor() override;
  void HideEditor() override;
  bool CanEditShow() override;
  void DrawCell(int col, int row, const QRect& rect, TGridDrawState state, QPainter& canvas) override;
  bool SelectCell(int col, int row) override;
  void SetEditText(int col, int row, const QString& text) override;
  // A value cell reads as "Barometer: 101.325 kPa", a units cell as "Barometer units: kPa".
  QString AccessibleCellName(int col, int row) const override;

protected:
  void PrepareEditor(TxInplaceEdit& editor, int col, int row) override;
  void PrepareCommit(TxInplaceEdit& editor, int col, int row) override;
  void DoEnter() override;
  void TopLeftChanged() override;
  void ColWidthsChanged() override;
  void DblClick() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void CreateWidgets();
  void HideWidgets();
  void PlaceWidgets();
  void Fail(const char* text, int row);
  TField& FieldAt(int row) const; // throws std::out_of_range outside the field list
  TNumField& NumFieldAt(int row) const;
  QString CellOf(int col, int row) const { return Cells(col, row); }
  bool IsListValueCell(int col, int row) const;
  void StepList(bool next);
  void ShowRowButtons();
  // The float value last written to a numeric row, while its cell still shows the text written: an edit
  // that changed nothing then hands back the full-precision value, not its rounded text.
  struct TKeptValue {
    std::string Text;
    TFieldValue Value;
  };
  void KeepValue(int row, const std::string& text, const TFieldValue& value);
  std::optional<TFieldValue> KeptValue(int row) const;
  std::vector<std::optional<TKeptValue>> FKept; // one per row

  QStringList FLines;
  char FDelim = ';';
  QColor FColorEditCol;
  QColor FColorEditMode;
  QColor FColorEditModeText;
  std::vector<std::unique_ptr<TField>> FFields;
  TField* FCurField = nullptr;
  TNumField* FCurNum = nullptr;
  TDelimNumField* FCurPair = nullptr;
  TEnumField* FCurList = nullptr;
  TBoolField* FCurCheck = nullptr;
  // The in-place editor's set-up for the current cell (range in the display unit).
  std::string FEditFormat = "%S";
  TFormatType FEditFormatType = ft_Fixed;
  double FEditRangeLo = 0.0;
  double FEditRangeHi = 0.0;
  int FUnitsCol = 2;
  TUnitsClickHandler FUnitsClick;
  QToolButton* FPropButton = nullptr;
  QToolButton* FListButton = nullptr;
  QToolButton* FSpinUpButton = nullptr;
  QToolButton* FSpinDownButton = nullptr;
  QCheckBox* FCheckBox = nullptr;
  TMyListBox* FListBox = nullptr; // a top-level window owned by the grid
  bool FSettingCheck = false;
  int FWidgetCol = 1; // the cell the widgets belong to
  int FWidgetRow = 1;
};

} // namespace vapra::gui
