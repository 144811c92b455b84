#pragma once
// The program's cell grid on QTableWidget. Rows and columns count from 0 and include the fixed (leading)
// ones, which are ordinary table cells drawn in the fixed colour; the table's own headers are hidden.
// What the grid adds to a plain table: the in-place editor is a formatted edit, every column has a format
// string, editing ends with one data-committed notification (DoSetData), the editor can be vetoed, and
// (string grid) a selected cell need not look selected while the grid is not focused.
#include "gui/grid/FmtEdit.h"

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <bitset>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vapra::gui {

// The grid's error: a column or row index outside the grid.
class EInvalidGridOperation : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
inline constexpr const char* kGridIndexOutOfRange = "Grid index out of range";

enum TxGridOption : std::uint8_t {
  xgoFixedVertLine,
  xgoFixedHorzLine,
  xgoVertLine,
  xgoHorzLine,
  xgoRangeSelect,
  xgoDrawFocusSelected,
  xgoRowSizing,
  xgoColSizing,
  xgoRowMoving,
  xgoColMoving,
  xgoEditing,
  xgoTabs,
  xgoRowSelect,
  xgoAlwaysShowEditor,
  xgoThumbTracking,
};

// A set of TxGridOption.
class TxGridOptions {
public:
  TxGridOptions() = default;
  TxGridOptions(std::initializer_list<TxGridOption> options) {
    for (auto o : options) FBits.set(o);
  }
  bool Contains(TxGridOption o) const { return FBits.test(o); }
  TxGridOptions& Include(TxGridOption o) { return FBits.set(o), *this; }
  TxGridOptions& Exclude(TxGridOption o) { return FBits.reset(o), *this; }
  bool operator==(const TxGridOptions&) const = default;

private:
  std::bitset<15> FBits;
};

// How a cell is drawn.
enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

// Scoped: the engine's solve status names its success ssNone too, and an unscoped enumerator here
// would hide it in the desktop code, turning a solve-status test into a scroll-style one.
enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TGridBorderStyle : std::uint8_t { bsNone, bsSingle };

// The longest column format string.
inline constexpr std::size_t kMaxColFormatLength = 12;

class TxCustomGrid;

// The in-place editor: a borderless formatted edit over the current cell. Navigation keys, Tab, Enter
// and Escape go to the grid; every change of its text is written to the cell at once.
class TxInplaceEdit : public TxCustomEdit {
  Q_OBJECT
public:
  explicit TxInplaceEdit(TxCustomGrid& grid);
  TxCustomGrid& Grid() const { return FGrid; }
  // The grid ends the edit whatever the outcome: a value put at a limit only beeps.
  void ValidateEdit() override;

protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool ValidatesOnExit() const override { return false; }

private:
  TxCustomGrid& FGrid;
};

// All behaviour of the grid; descendants fill the virtual hooks.
class TxCustomGrid : public QTableWidget {
  Q_OBJECT
public:
  explicit TxCustomGrid(QWidget* parent = nullptr);
  ~TxCustomGrid() override;

  // --- Size -------------------------------------------------------------------------------------
  int ColCount() const { return columnCount(); }
  virtual void SetColCount(int n);
  int RowCount() const { return rowCount(); }
  virtual void SetRowCount(int n);
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int n);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int n);
  int DefaultColWidth() const { return FDefaultColWidth; }
  virtual void SetDefaultColWidth(int w);
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int h);
  // Widths and heights of the cells themselves, without the grid line.
  int ColWidths(int col) const;
  void SetColWidths(int col, int w);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int h);
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int w);
  // The rectangle of a cell in the viewport's coordinates (empty when not in view).
  QRect CellRect(int col, int row) const;

  // --- Look -------------------------------------------------------------------------------------
  const TxGridOptions& Options() const { return FOptions; }
  virtual void SetOptions(const TxGridOptions& options);
  QColor Color() const { return FColor; }
  void SetColor(const QColor& c);
  QColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(const QColor& c);
  QColor FontColor() const { return FFontColor; }
  void SetFontColor(const QColor& c);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle s);
  TGridBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TGridBorderStyle s);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool on);

  // --- Column formats ---------------------------------------------------------------------------
  const std::string& DefaultColFormatStr() const { return FDefaultColFormatStr; }
  // Also discards every column's own format.
  void SetDefaultColFormatStr(const std::string& fmt);
  std::string ColFormatStr(int col) const;
  // Stores the first 12 characters; throws EInvalidGridOperation for a column outside the grid.
  void SetColFormatStr(int col, const std::string& fmt);

  // --- Current cell -----------------------------------------------------------------------------
  int Col() const { return FCol; }
  int Row() const { return FRow; }
  // Make a cell current (SelectCell may refuse). Throws EInvalidGridOperation outside the grid.
  void SetCol(int col) { FocusCell(col, FRow); }
  void SetRow(int row) { FocusCell(FCol, row); }
  void FocusCell(int col, int row);

  // --- Editing ----------------------------------------------------------------------------------
  bool EditorMode() const { return FEditorMode; }
  void SetEditorMode(bool on) { on ? ShowEditor() : HideEditor(); }
  // The in-place editor (nullptr until first used).
  TxInplaceEdit* InplaceEditor() const { return FEditor; }
  // Whether the editor is showing over a cell.
  bool EditorShowing() const;
  // Ends an open edit (validate, write, DoSetData), as leaving the cell does; the editor stays in
  // editing mode. Forms call it before an action that reads the grid.
  void CommitEdit();

  // --- Virtual operations ------------------------------------------------------------------------------
  virtual void ShowEditor();
  virtual void HideEditor();
  virtual TxInplaceEdit* CreateEditor();
  virtual bool CanEditShow();
  virtual void InvalidateEditor();
  virtual void DrawCell(int col, int row, const QRect& rect, TGridDrawState state, QPainter& canvas) = 0;
  virtual bool SelectCell(int col, int row);
  virtual void DeleteRow(int row);
  virtual void DeleteColumn(int col);
  virtual void DoSetData(int col, int row);

  // The text the editor loads and the text it writes back (the cell text for a string grid).
  virtual QString GetEditText(int col, int row);
  virtual void SetEditText(int col, int row, const QString& text);
  // The grid's key filter for typed characters (a refused one beeps).
  virtual bool CanEditAcceptKey(QChar c);

  // Beep of a refused key (default: QApplication::beep).
  std::function<void()> Beep;
  // The in-place editor's remarks (a refused decimal comma, a value put at a limit); a form shows them
  // in its status bar. Without a handler they show as a tool tip under the editor.
  std::function<void(const QString& text)> OnStatusText;

  bool IsFixed(int col, int row) const { return col < FFixedCols || row < FFixedRows; }
  // The grid or one of its children has the focus.
  bool GridFocused() const;

  // The next mouse press on the current cell behaves like a press on another cell (the cell is made
  // current again and the editor updated). Cleared by every mouse press.
  bool ForceReselect = false;

protected:
  // Hooks around editing: the set-up of the editor for the cell it is about to edit, and the format it
  // takes back before validating on commit (base: the cell's column format).
  virtual void PrepareEditor(TxInplaceEdit& editor, int col, int row);
  virtual void PrepareCommit(TxInplaceEdit& editor, int col, int row);
  // Focus entering and leaving the grid (children included).
  virtual void DoEnter();
  virtual void DoExit();
  virtual void TopLeftChanged();
  virtual void ColWidthsChanged();
  virtual void Click() {}
  virtual void DblClick() {}
  // Moves the current cell: SelectCell, end the edit, update the editor.
  void MoveCurrent(int col, int row, bool show);
  // Closes an open edit without committing it (its cell is about to go away).
  void DiscardEdit();
  // Whether the editor is open on this cell.
  bool IsEditingCell(int col, int row) const { return FEditCol == col && FEditRow == row && FEditCol >= 0; }
  // Puts the current row without the selection logic (row deletion).
  void SetCurrentRowDirect(int row);
  void SyncCurrentIndex();
  // Throws EInvalidGridOperation for a cell outside the grid.
  void CheckIndex(int col, int row) const;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  // Scrolls a cell into view below the fixed rows, which stay at the top.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  // The cell under a viewport position, or nullopt.
  std::optional<std::pair<int, int>> CellAt(const QPoint& viewportPos) const;

private:
  friend class TxInplaceEdit;
  friend class TxGridDelegate;
  void PaintCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index);
  void UpdateEdit();
  void HideEdit();
  void CommitEditAt(int col, int row);
  void PlaceEditor();
  void EditorTextChanged(const QString& text);
  void EditorKey(QKeyEvent* event);
  void ApplySectionSizes();
  void ApplyGridLines();
  void ApplyScrollBars();
  void FocusChanged(QWidget* old, QWidget* now);
  bool Navigate(int key, Qt::KeyboardModifiers mods);
  void UpdateSelectionMode();
  // The fixed rows drawn over the top of the viewport while the rows scroll beneath them.
  void UpdateFixedView();
  int FixedRowsHeight() const;

  int FFixedCols = 1;
  int FFixedRows = 1;
  int FDefaultColWidth = 64;
  int FDefaultRowHeight = 16;
  int FGridLineWidth = 1;
  std::vector<int> FColWidths; // cell widths, one per column
  std::vector<int> FRowHeights;
  TxGridOptions FOptions{xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine,
                         xgoHorzLine,      xgoRangeSelect,   xgoEditing};
  QColor FColor;
  QColor FFixedColor;
  QColor FFontColor;
  TScrollStyle FScrollBars = TScrollStyle::ssBoth;
  TGridBorderStyle FBorderStyle = bsSingle;
  bool FDefaultDrawing = true;
  std::string FDefaultColFormatStr = "%S";
  std::vector<std::string> FColFormats; // empty until a column format is set
  int FCol = 1;
  int FRow = 1;
  bool FEditorMode = false;
  TxInplaceEdit* FEditor = nullptr; // owned by the viewport
  int FEditCol = -1;                // the cell the editor last edited; -1 when no edit is open
  int FEditRow = -1;
  bool FLoadingEditor = false;
  bool FHasFocus = false;
  bool FDestroying = false;
  int FSizingCol = -1; // column being sized with the mouse
  int FSizingStartX = 0;
  int FSizingStartWidth = 0;
  QMetaObject::Connection FFocusConnection;
  QTableView* FFixedView = nullptr; // the header rows while the grid is scrolled down
};

// The draw grid: the hooks become replaceable events.
class TxDrawGrid : public TxCustomGrid {
  Q_OBJECT
public:
  explicit TxDrawGrid(QWidget* parent = nullptr);

  std::function<void(TxCustomGrid* sender, int col, int row)> OnDoSetData;
  std::function<void(TxCustomGrid* sender, int col, int row, bool& canEditShow)> OnCanEditShow;
  std::function<void(TxCustomGrid* sender, int col, int row, bool& canSelect)> OnSelectCell;
  std::function<void(TxCustomGrid* sender, int col, int row, const QRect& rect, TGridDrawState state,
                     QPainter& canvas)>
      OnDrawCell;
  std::function<void(TxCustomGrid* sender, int col, int row, QString& text)> OnGetEditText;
  std::function<void(TxCustomGrid* sender, int col, int row, const QString& text)> OnSetEditText;
  std::function<void(TxCustomGrid* sender)> OnClick;
  std::function<void(TxCustomGrid* sender)> OnDblClick;
  std::function<void(TxCustomGrid* sender)> OnEnter;
  std::function<void(TxCustomGrid* sender)> OnExit;
  std::function<void(TxCustomGrid* sender)> OnTopLeftChanged;
  std::function<void(TxCustomGrid* sender)> OnColWidthsChanged;

  bool CanEditShow() override;
  void DrawCell(int col, int row, const QRect& rect, TGridDrawState state, QPainter& canvas) override;
  bool SelectCell(int col, int row) override;
  void DoSetData(int col, int row) override;
  QString GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const QString& text) override;

protected:
  void DoEnter() override;
  void DoExit() override;
  void TopLeftChanged() override;
  void ColWidthsChanged() override;
  void Click() override;
  void DblClick() override;
};

// The string grid: cells hold text (only cells that were written use memory).
class TxStringGrid : public TxDrawGrid {
  Q_OBJECT
public:
  explicit TxStringGrid(QWidget* parent = nullptr);

  // The text of a cell; empty for a cell never written or outside the grid.
  QString Cells(int col, int row) const;
  // Throws EInvalidGridOperation for a cell outside the grid.
  void SetCells(int col, int row, const QString& text);
  std::string CellText(int col, int row) const { return Cells(col, row).toStdString(); }
  void SetCellText(int col, int row, const std::string& text) {
    SetCells(col, row, QString::fromStdString(text));
  }
  // All cells of a row or a column.
  QStringList Rows(int row) const;
  QStringList Cols(int col) const;

  // When false, a selected cell of an unfocused or disabled grid is drawn like an ordinary cell.
  bool AlwaysShowCell() const { return FAlwaysShowCell; }
  void SetAlwaysShowCell(bool on);

  void DrawCell(int col, int row, const QRect& rect, TGridDrawState state, QPainter& canvas) override;
  void DeleteRow(int row) override;
  QString GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const QString& text) override;

  // What assistive technology reads for a cell (its accessible name): the cell's text here; an entry
  // grid adds the row's property and units.
  virtual QString AccessibleCellName(int col, int row) const { return Cells(col, row); }

private:
  // The fixed rows' texts name the columns and the first column's texts name the rows, for a reader
  // that walks the table by its headers (the header views themselves stay hidden).
  void NameHeaders(int col, int row, const QString& text);
  bool FAlwaysShowCell = true;
};

} // namespace vapra::gui
