#include "gui/grid/Grids.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <algorithm>

namespace vapra::gui {

// Cells are painted by the grid itself (DrawCell); the delegate only hands the painter over and never
// makes an editor (the grid keeps its own in-place editor).
class TxGridDelegate : public QStyledItemDelegate {
public:
  explicit TxGridDelegate(TxCustomGrid& grid) : QStyledItemDelegate(&grid), FGrid(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    FGrid.PaintCell(*painter, option, index);
  }
  QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
    return nullptr;
  }

private:
  TxCustomGrid& FGrid;
};

namespace {

bool IsTypedCharacter(const QKeyEvent& e) {
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString t = e.text();
  return !t.isEmpty() && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7f;
}

// How close (pixels) to a column's right edge a press in a fixed row starts sizing it.
constexpr int kSizingMargin = 3;

} // namespace

// --- TxInplaceEdit ---------------------------------------------------------------------------------

TxInplaceEdit::TxInplaceEdit(TxCustomGrid& grid) : TxCustomEdit(grid.viewport()), FGrid(grid) {
  setFrame(false);
  setFocusPolicy(Qt::ClickFocus); // not a tab stop
  SetFormatStr("%S");
  hide();
}

void TxInplaceEdit::keyPressEvent(QKeyEvent* event) {
  const bool forward = FGrid.Options().Contains(xgoAlwaysShowEditor);
  const bool noSel = !hasSelectedText();
  switch (event->key()) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_Return:
  case Qt::Key_Enter:
    FGrid.EditorKey(event);
    return;
  case Qt::Key_Escape:
    Reset();
    FGrid.EditorKey(event);
    return;
  case Qt::Key_Left:
  case Qt::Key_Home:
    if (forward && noSel && cursorPosition() == 0) return FGrid.EditorKey(event);
    break;
  case Qt::Key_Right:
  case Qt::Key_End:
    if (forward && noSel && cursorPosition() == text().size()) return FGrid.EditorKey(event);
    break;
  case Qt::Key_F2:
    deselect();
    setCursorPosition(text().size());
    return;
  case Qt::Key_F4: // opens the row's list or unit picker
    FGrid.EditorKey(event);
    return;
  default:
    if (IsTypedCharacter(*event) && !FGrid.CanEditAcceptKey(event->text().at(0))) {
      DoBeep();
      return;
    }
    break;
  }
  TxCustomEdit::keyPressEvent(event);
}

bool TxInplaceEdit::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // With xgoTabs, Tab moves between cells instead of leaving the grid.
      if (FGrid.Options().Contains(xgoTabs)) {
        FGrid.EditorKey(k);
        return true;
      }
      // Otherwise Tab commits the edit and leaves the grid for the control after (before) it. The editor
      // is made on first use, so it sits at the end of the window's focus chain: move on from the grid's
      // own place instead. When the grid is the window's only control, it keeps the focus.
      const bool next = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
      FGrid.CommitEdit();
      FGrid.setFocus(Qt::TabFocusReason);
      FGrid.focusNextPrevChild(next);
      return true;
    }
  }
  return TxCustomEdit::event(e);
}

void TxInplaceEdit::ValidateEdit() {
  // The grid ends the edit whatever the outcome; a value put at a limit only beeps.
  const bool ok = Logic().ValidateEdit();
  ShowLogicText();
  if (Logic().TakeRefused()) NotANumber();
  if (!ok) ValidateError();
}

// --- TxCustomGrid ----------------------------------------------------------------------------------

TxCustomGrid::TxCustomGrid(QWidget* parent) : QTableWidget(5, 5, parent) {
  Beep = [] { QApplication::beep(); };
  horizontalHeader()->hide();
  verticalHeader()->hide();
  for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
    h->setMinimumSectionSize(1);
    h->setSectionResizeMode(QHeaderView::Fixed);
  }
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setItemDelegate(new TxGridDelegate(*this));
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  FColor = palette().color(QPalette::Base);
  FFixedColor = palette().color(QPalette::Button);
  FFontColor = palette().color(QPalette::Text);
  FColWidths.assign(5, FDefaultColWidth);
  FRowHeights.assign(5, FDefaultRowHeight);
  ApplySectionSizes();
  ApplyGridLines();
  ApplyScrollBars();
  UpdateSelectionMode();
  SyncCurrentIndex();
  FFocusConnection = connect(qApp, &QApplication::focusChanged, this, &TxCustomGrid::FocusChanged);

  // The fixed rows stay at the top when the rows scroll: a second view of the same cells, painted by
  // the grid, lies over the viewport's top while the grid is scrolled down. Mouse presses go through
  // it to the grid, which maps them to the fixed cells (CellAt).
  FFixedView = new QTableView(this);
  FFixedView->setObjectName("FixedRows");
  FFixedView->setModel(model());
  FFixedView->setItemDelegate(itemDelegate());
  FFixedView->horizontalHeader()->hide();
  FFixedView->verticalHeader()->hide();
  FFixedView->setFrameShape(QFrame::NoFrame);
  FFixedView->setFocusPolicy(Qt::NoFocus);
  FFixedView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FFixedView->setSelectionMode(QAbstractItemView::NoSelection);
  FFixedView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FFixedView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FFixedView->setAttribute(Qt::WA_TransparentForMouseEvents);
  FFixedView->hide();
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, FFixedView->horizontalScrollBar(),
          &QScrollBar::setValue);
}

TxCustomGrid::~TxCustomGrid() {
  FDestroying = true;
  disconnect(FFocusConnection);
  if (FEditor) {
    FEditor->disconnect(this);
    delete FEditor;
    FEditor = nullptr;
  }
}

void TxCustomGrid::CheckIndex(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
    throw EInvalidGridOperation(kGridIndexOutOfRange);
}

// --- Size ------------------------------------------------------------------------------------------

void TxCustomGrid::ApplySectionSizes() {
  const int line = showGrid() ? 1 : 0; // Qt draws the grid line inside the section
  for (int c = 0; c < ColCount(); ++c) setColumnWidth(c, FColWidths[c] + line);
  for (int r = 0; r < RowCount(); ++r) setRowHeight(r, FRowHeights[r] + line);
  PlaceEditor();
  UpdateFixedView();
}

int TxCustomGrid::FixedRowsHeight() const {
  int h = 0;
  for (int r = 0; r < FFixedRows && r < RowCount(); ++r) h += rowHeight(r);
  return h;
}

void TxCustomGrid::UpdateFixedView() {
  if (!FFixedView) return;
  const bool scrolled = FFixedRows > 0 && verticalScrollBar()->value() > 0;
  if (!scrolled) {
    FFixedView->hide();
    return;
  }
  FFixedView->setShowGrid(showGrid());
  for (int c = 0; c < ColCount(); ++c) FFixedView->setColumnWidth(c, columnWidth(c));
  for (int r = 0; r < FFixedRows; ++r) FFixedView->setRowHeight(r, rowHeight(r));
  const QRect vp = viewport()->geometry();
  FFixedView->setGeometry(vp.x(), vp.y(), vp.width(), std::min(FixedRowsHeight(), vp.height()));
  FFixedView->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  FFixedView->show();
  FFixedView->raise();
  FFixedView->viewport()->update();
}

void TxCustomGrid::SetColCount(int n) {
  n = std::max(n, 1);
  if (FEditCol >= n) HideEdit();
  setColumnCount(n);
  FColWidths.resize(n, FDefaultColWidth);
  if (!FColFormats.empty()) FColFormats.resize(n, FDefaultColFormatStr);
  FFixedCols = std::min(FFixedCols, n - 1);
  FCol = std::clamp(FCol, FFixedCols, n - 1);
  ApplySectionSizes();
  SyncCurrentIndex();
}

void TxCustomGrid::SetRowCount(int n) {
  n = std::max(n, 1);
  if (FEditRow >= n) HideEdit();
  setRowCount(n);
  FRowHeights.resize(n, FDefaultRowHeight);
  FFixedRows = std::min(FFixedRows, n - 1);
  FRow = std::clamp(FRow, FFixedRows, n - 1);
  ApplySectionSizes();
  SyncCurrentIndex();
}

void TxCustomGrid::SetFixedCols(int n) {
  FFixedCols = std::clamp(n, 0, ColCount() - 1);
  FCol = std::max(FCol, FFixedCols);
  SyncCurrentIndex();
  viewport()->update();
}

void TxCustomGrid::SetFixedRows(int n) {
  FFixedRows = std::clamp(n, 0, RowCount() - 1);
  FRow = std::max(FRow, FFixedRows);
  SyncCurrentIndex();
  UpdateFixedView();
  viewport()->update();
}

void TxCustomGrid::SetDefaultColWidth(int w) {
  FDefaultColWidth = w;
  std::fill(FColWidths.begin(), FColWidths.end(), w);
  ApplySectionSizes();
  ColWidthsChanged();
}

void TxCustomGrid::SetDefaultRowHeight(int h) {
  FDefaultRowHeight = h;
  std::fill(FRowHeights.begin(), FRowHeights.end(), h);
  ApplySectionSizes();
}

int TxCustomGrid::ColWidths(int col) const {
  CheckIndex(col, 0);
  return FColWidths[col];
}

void TxCustomGrid::SetColWidths(int col, int w) {
  CheckIndex(col, 0);
  FColWidths[col] = std::max(w, 0);
  ApplySectionSizes();
  ColWidthsChanged();
}

int TxCustomGrid::RowHeights(int row) const {
  CheckIndex(0, row);
  return FRowHeights[row];
}

void TxCustomGrid::SetRowHeights(int row, int h) {
  CheckIndex(0, row);
  FRowHeights[row] = std::max(h, 0);
  ApplySectionSizes();
}

void TxCustomGrid::SetGridLineWidth(int w) {
  FGridLineWidth = std::max(w, 0);
  ApplyGridLines();
}

QRect TxCustomGrid::CellRect(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
  return visualRect(model()->index(row, col));
}

std::optional<std::pair<int, int>> TxCustomGrid::CellAt(const QPoint& viewportPos) const {
  int r = rowAt(viewportPos.y());
  if (FFixedView && FFixedView->isVisible() && viewportPos.y() < FFixedView->height())
    r = FFixedView->rowAt(viewportPos.y()); // a fixed row over the scrolled ones
  const int c = columnAt(viewportPos.x());
  if (r < 0 || c < 0) return std::nullopt;
  return std::pair{c, r};
}

// --- Look ------------------------------------------------------------------------------------------

void TxCustomGrid::SetOptions(const TxGridOptions& options) {
  FOptions = options;
  ApplyGridLines();
  UpdateSelectionMode();
  if (FOptions.Contains(xgoAlwaysShowEditor)) {
    FEditorMode = true;
    UpdateEdit();
  } else if (!FOptions.Contains(xgoEditing)) {
    HideEditor();
  }
  viewport()->update();
}

void TxCustomGrid::ApplyGridLines() {
  const bool lines =
      FGridLineWidth > 0 && (FOptions.Contains(xgoVertLine) || FOptions.Contains(xgoHorzLine) ||
                             FOptions.Contains(xgoFixedVertLine) || FOptions.Contains(xgoFixedHorzLine));
  setShowGrid(lines);
  ApplySectionSizes();
}

void TxCustomGrid::UpdateSelectionMode() {
  setSelectionMode(FOptions.Contains(xgoRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                     : QAbstractItemView::SingleSelection);
  setSelectionBehavior(FOptions.Contains(xgoRowSelect) ? QAbstractItemView::SelectRows
                                                       : QAbstractItemView::SelectItems);
}

void TxCustomGrid::SetColor(const QColor& c) {
  FColor = c;
  viewport()->update();
}

void TxCustomGrid::SetFixedColor(const QColor& c) {
  FFixedColor = c;
  viewport()->update();
}

void TxCustomGrid::SetFontColor(const QColor& c) {
  FFontColor = c;
  viewport()->update();
}

void TxCustomGrid::SetScrollBars(TScrollStyle s) {
  FScrollBars = s;
  ApplyScrollBars();
}

void TxCustomGrid::ApplyScrollBars() {
  const bool h = FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth;
  const bool v = FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth;
  setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TxCustomGrid::SetBorderStyle(TGridBorderStyle s) {
  FBorderStyle = s;
  setFrameShape(s == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TxCustomGrid::SetDefaultDrawing(bool on) {
  FDefaultDrawing = on;
  viewport()->update();
}

// --- Column formats --------------------------------------------------------------------------------

namespace {
std::string CutFormat(const std::string& fmt) {
  return QString::fromStdString(fmt).left(int(kMaxColFormatLength)).toStdString();
}
} // namespace

void TxCustomGrid::SetDefaultColFormatStr(const std::string& fmt) {
  FDefaultColFormatStr = CutFormat(fmt);
  FColFormats.clear();
  viewport()->update();
}

std::string TxCustomGrid::ColFormatStr(int col) const {
  if (FColFormats.empty() || col < 0 || col >= int(FColFormats.size())) return FDefaultColFormatStr;
  return FColFormats[col];
}

void TxCustomGrid::SetColFormatStr(int col, const std::string& fmt) {
  if (col < 0 || col >= ColCount()) throw EInvalidGridOperation(kGridIndexOutOfRange);
  if (FColFormats.empty()) FColFormats.assign(ColCount(), FDefaultColFormatStr);
  FColFormats[col] = CutFormat(fmt);
}

// --- Current cell ----------------------------------------------------------------------------------

void TxCustomGrid::SyncCurrentIndex() {
  if (FRow < 0 || FCol < 0 || FRow >= RowCount() || FCol >= ColCount()) return;
  const QModelIndex idx = model()->index(FRow, FCol);
  if (selectionModel()->currentIndex() != idx)
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
}

void TxCustomGrid::FocusCell(int col, int row) {
  MoveCurrent(col, row, true);
}

void TxCustomGrid::MoveCurrent(int col, int row, bool show) {
  CheckIndex(col, row);
  if (!SelectCell(col, row)) return;
  FCol = col;
  FRow = row;
  if (!FOptions.Contains(xgoAlwaysShowEditor)) HideEditor();
  SyncCurrentIndex();
  if (show) scrollTo(model()->index(FRow, FCol));
  viewport()->update();
  UpdateEdit();
}

void TxCustomGrid::SetCurrentRowDirect(int row) {
  FRow = row;
  SyncCurrentIndex();
  viewport()->update();
}

bool TxCustomGrid::SelectCell(int, int) {
  return true;
}

// --- Editing ---------------------------------------------------------------------------------------

bool TxCustomGrid::GridFocused() const {
  return FHasFocus;
}

bool TxCustomGrid::EditorShowing() const {
  return FEditor && FEditCol >= 0 && FEditor->isVisible();
}

TxInplaceEdit* TxCustomGrid::CreateEditor() {
  return new TxInplaceEdit(*this);
}

bool TxCustomGrid::CanEditShow() {
  if (!FOptions.Contains(xgoEditing) || FOptions.Contains(xgoRowSelect)) return false;
  if (!FEditorMode || IsFixed(FCol, FRow)) return false;
  return FOptions.Contains(xgoAlwaysShowEditor) || GridFocused();
}

void TxCustomGrid::ShowEditor() {
  FEditorMode = true;
  UpdateEdit();
}

void TxCustomGrid::HideEditor() {
  FEditorMode = false;
  HideEdit();
}

void TxCustomGrid::CommitEdit() {
  HideEditor();
}

void TxCustomGrid::InvalidateEditor() {
  if (!EditorShowing()) return;
  FLoadingEditor = true;
  FEditor->SetText(GetEditText(FEditCol, FEditRow).toStdString());
  FLoadingEditor = false;
}

void TxCustomGrid::UpdateEdit() {
  if (!CanEditShow()) return;
  if (!FEditor) {
    FEditor = CreateEditor();
    connect(FEditor, &QLineEdit::textChanged, this, &TxCustomGrid::EditorTextChanged);
    FEditor->OnStatusText = [this](const QString& text) {
      if (OnStatusText)
        OnStatusText(text);
      else
        QToolTip::showText(FEditor->mapToGlobal(QPoint(0, FEditor->height())), text, FEditor);
    };
  }
  if (FEditCol != FCol || FEditRow != FRow) {
    if (FEditCol >= 0) {
      const int c = FEditCol, r = FEditRow;
      FEditCol = FEditRow = -1;
      CommitEditAt(c, r);
    }
    FLoadingEditor = true;
    PrepareEditor(*FEditor, FCol, FRow);
    FEditor->SetText(GetEditText(FCol, FRow).toStdString());
    FLoadingEditor = false;
    FEditCol = FCol;
    FEditRow = FRow;
    FEditor->Logic().Enter();
  }
  PlaceEditor();
  FEditor->show();
  FEditor->raise();
  FEditor->setFocus(Qt::OtherFocusReason);
  FEditor->selectAll();
}

void TxCustomGrid::HideEdit() {
  if (!FEditor || FEditCol < 0) return;
  const int c = FEditCol, r = FEditRow;
  FEditCol = FEditRow = -1;
  if (FEditor->hasFocus() && !FDestroying) setFocus(Qt::OtherFocusReason);
  FEditor->hide();
  CommitEditAt(c, r);
}

void TxCustomGrid::DiscardEdit() {
  if (FEditCol < 0) return;
  FEditCol = FEditRow = -1;
  if (FEditor) {
    if (FEditor->hasFocus() && !FDestroying) setFocus(Qt::OtherFocusReason);
    FEditor->hide();
  }
}

void TxCustomGrid::CommitEditAt(int col, int row) {
  if (FDestroying) return;
  PrepareCommit(*FEditor, col, row);
  FEditor->ValidateEdit();
  if (col >= ColCount() || row >= RowCount()) return;
  SetEditText(col, row, FEditor->text());
  DoSetData(col, row);
}

void TxCustomGrid::PrepareEditor(TxInplaceEdit& editor, int col, int) {
  editor.SetFormatStr(ColFormatStr(col));
}

void TxCustomGrid::PrepareCommit(TxInplaceEdit& editor, int col, int) {
  editor.SetFormatStr(ColFormatStr(col));
}

void TxCustomGrid::PlaceEditor() {
  if (FEditor && FEditCol >= 0) FEditor->setGeometry(CellRect(FEditCol, FEditRow));
}

void TxCustomGrid::EditorTextChanged(const QString& text) {
  if (!FLoadingEditor && FEditCol >= 0) SetEditText(FEditCol, FEditRow, text);
}

void TxCustomGrid::EditorKey(QKeyEvent* event) {
  keyPressEvent(event);
}

QString TxCustomGrid::GetEditText(int, int) {
  return {};
}

void TxCustomGrid::SetEditText(int, int, const QString&) {}

bool TxCustomGrid::CanEditAcceptKey(QChar) {
  return true;
}

void TxCustomGrid::DoSetData(int, int) {}

// --- Rows and columns ------------------------------------------------------------------------------

void TxCustomGrid::DeleteRow(int row) {
  CheckIndex(0, row);
  if (FEditRow == row) DiscardEdit(); // the edited cell goes away with its row: nothing to commit
  if (FEditRow > row) --FEditRow;     // an edit below moves up with its cell
  removeRow(row);
  FRowHeights.erase(FRowHeights.begin() + row);
  if (RowCount() == 0) SetRowCount(1);
  FFixedRows = std::min(FFixedRows, RowCount() - 1);
  FRow = std::clamp(FRow, FFixedRows, RowCount() - 1);
  ApplySectionSizes();
  SyncCurrentIndex();
}

void TxCustomGrid::DeleteColumn(int col) {
  CheckIndex(col, 0);
  if (FEditCol == col) DiscardEdit();
  if (FEditCol > col) --FEditCol;
  removeColumn(col);
  FColWidths.erase(FColWidths.begin() + col);
  if (!FColFormats.empty()) FColFormats.erase(FColFormats.begin() + col);
  if (ColCount() == 0) SetColCount(1);
  FFixedCols = std::min(FFixedCols, ColCount() - 1);
  FCol = std::clamp(FCol, FFixedCols, ColCount() - 1);
  ApplySectionSizes();
  SyncCurrentIndex();
}

// --- Focus -----------------------------------------------------------------------------------------

void TxCustomGrid::FocusChanged(QWidget* old, QWidget* now) {
  auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
  const bool wasIn = inside(old);
  const bool isIn = inside(now);
  if (isIn && !wasIn) {
    FHasFocus = true;
    viewport()->update();
    DoEnter();
  } else if (wasIn && !isIn && now) {
    // Focus to nothing is a window switch: the grid keeps its focus for when the window returns.
    FHasFocus = false;
    viewport()->update();
    DoExit();
  }
}

void TxCustomGrid::DoEnter() {}

void TxCustomGrid::DoExit() {
  if (!FOptions.Contains(xgoAlwaysShowEditor)) HideEditor();
}

void TxCustomGrid::TopLeftChanged() {}

void TxCustomGrid::ColWidthsChanged() {}

// --- Mouse and keys --------------------------------------------------------------------------------

void TxCustomGrid::mousePressEvent(QMouseEvent* event) {
  if (!GridFocused() && focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  const QPoint pos = event->position().toPoint();
  const auto cell = CellAt(pos);
  const bool reselect = ForceReselect;
  ForceReselect = false;
  if (!cell) return;
  const auto [c, r] = *cell;
  if (r < FFixedRows && FOptions.Contains(xgoColSizing) && event->button() == Qt::LeftButton) {
    const QRect rc = CellRect(c, r);
    if (std::abs(pos.x() - rc.right()) <= kSizingMargin) {
      FSizingCol = c;
      FSizingStartX = pos.x();
      FSizingStartWidth = FColWidths[c];
      return;
    }
  }
  if (IsFixed(c, r) || event->button() != Qt::LeftButton) return;
  if (c == FCol && r == FRow && !reselect) {
    if (FOptions.Contains(xgoEditing)) ShowEditor();
  } else {
    MoveCurrent(c, r, true);
  }
  Click();
}

void TxCustomGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (FSizingCol >= 0) {
    SetColWidths(FSizingCol, std::max(1, FSizingStartWidth + pos.x() - FSizingStartX));
    return;
  }
  bool sizing = false;
  if (FOptions.Contains(xgoColSizing)) {
    if (const auto cell = CellAt(pos); cell && cell->second < FFixedRows)
      sizing = std::abs(pos.x() - CellRect(cell->first, cell->second).right()) <= kSizingMargin;
  }
  if (sizing)
    viewport()->setCursor(Qt::SplitHCursor);
  else
    viewport()->unsetCursor();
}

void TxCustomGrid::mouseReleaseEvent(QMouseEvent*) {
  FSizingCol = -1;
}

void TxCustomGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
  DblClick();
}

bool TxCustomGrid::Navigate(int key, Qt::KeyboardModifiers mods) {
  int c = FCol, r = FRow;
  const int page = std::max(1, viewport()->height() / std::max(1, FDefaultRowHeight + 1) - 1);
  const bool ctrl = mods & Qt::ControlModifier;
  switch (key) {
  case Qt::Key_Up:
    --r;
    break;
  case Qt::Key_Down:
    ++r;
    break;
  case Qt::Key_Left:
    --c;
    break;
  case Qt::Key_Right:
    ++c;
    break;
  case Qt::Key_PageUp:
    r -= page;
    break;
  case Qt::Key_PageDown:
    r += page;
    break;
  case Qt::Key_Home:
    c = FFixedCols;
    if (ctrl) r = FFixedRows;
    break;
  case Qt::Key_End:
    c = ColCount() - 1;
    if (ctrl) r = RowCount() - 1;
    break;
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    if (!FOptions.Contains(xgoTabs)) return false;
    if (key == Qt::Key_Tab && !(mods & Qt::ShiftModifier)) {
      if (++c >= ColCount()) c = FFixedCols, ++r;
    } else if (--c < FFixedCols) {
      c = ColCount() - 1, --r;
    }
    break;
  default:
    return false;
  }
  c = std::clamp(c, FFixedCols, ColCount() - 1);
  r = std::clamp(r, FFixedRows, RowCount() - 1);
  if (c != FCol || r != FRow) MoveCurrent(c, r, true);
  return true;
}

void TxCustomGrid::keyPressEvent(QKeyEvent* event) {
  if (Navigate(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  const bool editing = FOptions.Contains(xgoEditing) && !FOptions.Contains(xgoRowSelect);
  switch (event->key()) {
  case Qt::Key_F2:
    if (editing) ShowEditor();
    event->accept();
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (editing && !FOptions.Contains(xgoAlwaysShowEditor)) {
      if (FEditorMode)
        HideEditor();
      else
        ShowEditor();
    }
    event->accept();
    return;
  case Qt::Key_Escape:
    if (EditorShowing() && !FOptions.Contains(xgoAlwaysShowEditor)) {
      HideEditor();
      event->accept();
      return;
    }
    break;
  default:
    if (editing && IsTypedCharacter(*event)) {
      if (!CanEditAcceptKey(event->text().at(0))) {
        if (Beep) Beep();
      } else {
        // The first character opens the editor and goes into it (replacing the selected text).
        if (!EditorShowing()) ShowEditor();
        if (EditorShowing()) QCoreApplication::sendEvent(FEditor, event);
      }
      event->accept();
      return;
    }
    break;
  }
  event->ignore();
}

void TxCustomGrid::scrollContentsBy(int dx, int dy) {
  if (EditorShowing() && !FOptions.Contains(xgoAlwaysShowEditor)) HideEditor();
  QTableWidget::scrollContentsBy(dx, dy);
  PlaceEditor();
  UpdateFixedView();
  TopLeftChanged();
}

void TxCustomGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableWidget::scrollTo(index, hint);
  if (!index.isValid() || index.row() < FFixedRows) return;
  // A row scrolled in at the top would lie under the fixed rows: scroll back until it shows below them.
  QScrollBar& bar = *verticalScrollBar();
  const int overlap = FixedRowsHeight() - rowViewportPosition(index.row());
  if (overlap <= 0) return;
  if (verticalScrollMode() == ScrollPerPixel) {
    bar.setValue(bar.value() - overlap);
    return;
  }
  while (bar.value() > bar.minimum() && rowViewportPosition(index.row()) < FixedRowsHeight())
    bar.setValue(bar.value() - 1);
}

void TxCustomGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  PlaceEditor();
  UpdateFixedView();
}

// --- Painting --------------------------------------------------------------------------------------

void TxCustomGrid::PaintCell(QPainter& painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
  const int col = index.column(), row = index.row();
  const QRect rect = option.rect;
  TGridDrawState state = 0;
  if (IsFixed(col, row)) {
    state |= gdFixed;
  } else {
    const bool current = col == FCol && row == FRow;
    if (current || (option.state & QStyle::State_Selected)) state |= gdSelected;
    if (current && GridFocused()) state |= gdFocused;
  }
  painter.save();
  QColor back = FColor, text = FFontColor;
  if (state & gdFixed) {
    back = FFixedColor;
  } else if ((state & gdSelected) && (!(state & gdFocused) || FOptions.Contains(xgoDrawFocusSelected) ||
                                      FOptions.Contains(xgoRowSelect))) {
    back = palette().color(QPalette::Highlight);
    text = palette().color(QPalette::HighlightedText);
  }
  painter.fillRect(rect, back);
  painter.setPen(text);
  painter.setFont(font());
  DrawCell(col, row, rect, state, painter);
  painter.restore();
  if ((state & gdFocused) && !(FEditCol == col && FEditRow == row && EditorShowing())) {
    QStyleOptionFocusRect fo;
    fo.rect = rect.adjusted(0, 0, -1, -1);
    fo.state = QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    fo.backgroundColor = back;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &painter, this);
  }
}

// --- TxDrawGrid ------------------------------------------------------------------------------------

TxDrawGrid::TxDrawGrid(QWidget* parent) : TxCustomGrid(parent) {}

bool TxDrawGrid::CanEditShow() {
  bool result = TxCustomGrid::CanEditShow();
  if (result && OnCanEditShow) OnCanEditShow(this, Col(), Row(), result);
  return result;
}

void TxDrawGrid::DrawCell(int col, int row, const QRect& rect, TGridDrawState state, QPainter& canvas) {
  if (OnDrawCell) OnDrawCell(this, col, row, rect, state, canvas);
}

bool TxDrawGrid::SelectCell(int col, int row) {
  bool result = TxCustomGrid::SelectCell(col, row);
  if (OnSelectCell) OnSelectCell(this, col, row, result);
  return result;
}

void TxDrawGrid::DoSetData(int col, int row) {
  if (OnDoSetData) OnDoSetData(this, col, row);
}

QString TxDrawGrid::GetEditText(int col, int row) {
  QString text;
  if (OnGetEditText) OnGetEditText(this, col, row, text);
  return text;
}

void TxDrawGrid::SetEditText(int col, int row, const QString& text) {
  if (OnSetEditText) OnSetEditText(this, col, row, text);
}

void TxDrawGrid::DoEnter() {
  TxCustomGrid::DoEnter();
  if (OnEnter) OnEnter(this);
}

void TxDrawGrid::DoExit() {
  TxCustomGrid::DoExit();
  if (OnExit) OnExit(this);
}

void TxDrawGrid::TopLeftChanged() {
  TxCustomGrid::TopLeftChanged();
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TxDrawGrid::ColWidthsChanged() {
  TxCustomGrid::ColWidthsChanged();
  if (OnColWidthsChanged) OnColWidthsChanged(this);
}

void TxDrawGrid::Click() {
  if (OnClick) OnClick(this);
}

void TxDrawGrid::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

// --- TxStringGrid ----------------------------------------------------------------------------------

namespace {

// A cell that asks its grid what assistive technology should read for it.
class TxCellItem : public QTableWidgetItem {
public:
  QVariant data(int role) const override {
    if (role == Qt::AccessibleTextRole)
      if (const auto* grid = qobject_cast<const TxStringGrid*>(tableWidget()))
        return grid->AccessibleCellName(column(), row());
    return QTableWidgetItem::data(role);
  }
  QTableWidgetItem* clone() const override { return new TxCellItem(*this); }
};

} // namespace

TxStringGrid::TxStringGrid(QWidget* parent) : TxDrawGrid(parent) {}

QString TxStringGrid::Cells(int col, int row) const {
  const QTableWidgetItem* it = (col >= 0 && row >= 0) ? item(row, col) : nullptr;
  return it ? it->text() : QString();
}

void TxStringGrid::SetCells(int col, int row, const QString& text) {
  CheckIndex(col, row);
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    if (text.isEmpty()) return; // an empty cell costs nothing
    it = new TxCellItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, col, it);
  }
  it->setText(text);
  NameHeaders(col, row, text);
  // A cell written while it is being edited shows its new text in the editor too.
  if (IsEditingCell(col, row) && InplaceEditor() && InplaceEditor()->text() != text) InvalidateEditor();
}

void TxStringGrid::NameHeaders(int col, int row, const QString& text) {
  auto name = [&](QTableWidgetItem* header, auto set) {
    if (!header) {
      header = new QTableWidgetItem;
      set(header);
    }
    header->setText(text.trimmed()); // blanks that align a column are not read out
  };
  if (row < FixedRows())
    name(horizontalHeaderItem(col), [&](QTableWidgetItem* h) { setHorizontalHeaderItem(col, h); });
  if (col == 0) name(verticalHeaderItem(row), [&](QTableWidgetItem* h) { setVerticalHeaderItem(row, h); });
}

QStringList TxStringGrid::Rows(int row) const {
  QStringList out;
  for (int c = 0; c < ColCount(); ++c) out << Cells(c, row);
  return out;
}

QStringList TxStringGrid::Cols(int col) const {
  QStringList out;
  for (int r = 0; r < RowCount(); ++r) out << Cells(col, r);
  return out;
}

void TxStringGrid::SetAlwaysShowCell(bool on) {
  FAlwaysShowCell = on;
  viewport()->update();
}

void TxStringGrid::DrawCell(int col, int row, const QRect& rect, TGridDrawState state, QPainter& canvas) {
  if (DefaultDrawing()) {
    if (!FAlwaysShowCell && (state & gdSelected) && (!isEnabled() || !GridFocused())) {
      canvas.fillRect(rect, Color());
      canvas.setPen(FontColor());
    }
    canvas.save();
    canvas.setClipRect(rect, Qt::IntersectClip);
    canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    Cells(col, row));
    canvas.restore();
  }
  TxDrawGrid::DrawCell(col, row, rect, state, canvas);
}

void TxStringGrid::DeleteRow(int row) {
  TxCustomGrid::DeleteRow(row);
  // The current row becomes the deleted row's index (or the new last row).
  const int r = std::clamp(row, FixedRows(), RowCount() - 1);
  if (r != Row()) SetCurrentRowDirect(r);
}

QString TxStringGrid::GetEditText(int col, int row) {
  QString text = Cells(col, row);
  if (OnGetEditText) OnGetEditText(this, col, row, text);
  return text;
}

void TxStringGrid::SetEditText(int col, int row, const QString& text) {
  SetCells(col, row, text);
  TxDrawGrid::SetEditText(col, row, text);
}

} // namespace vapra::gui
