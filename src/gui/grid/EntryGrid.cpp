#include "gui/grid/EntryGrid.h"

#include "core/fields/RowSpecs.h"
#include "core/platform/MessageSink.h"
#include "gui/grid/PopupPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace vapra::gui {

namespace {

// The glyphs of the cell widgets, in the button text colour of the desktop's theme (light or dark);
// named as the program's bitmap resources.
QIcon Glyph(const char* name, const QColor& ink) {
  QPixmap pm(9, 9);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  const std::string n = name;
  if (n == "PROPEDPIC") {
    for (int i = 0; i < 3; ++i) p.drawRect(i * 3, 6, 2, 2);
  } else {
    QPainterPath path;
    if (n == "SPINUPPIC") {
      path.moveTo(0.5, 6.5), path.lineTo(8.5, 6.5), path.lineTo(4.5, 2.5);
    } else { // PULLDNPIC, SPINDNPIC
      path.moveTo(0.5, 2.5), path.lineTo(8.5, 2.5), path.lineTo(4.5, 6.5);
    }
    path.closeSubpath();
    p.drawPath(path);
  }
  return QIcon(pm);
}

QToolButton* MakeButton(QWidget* parent, const char* glyph) {
  auto* b = new QToolButton(parent);
  b->resize(15, 15);
  b->setFocusPolicy(Qt::NoFocus);
  b->setIcon(Glyph(glyph, parent->palette().color(QPalette::ButtonText)));
  b->setIconSize(QSize(9, 9));
  b->hide();
  return b;
}

// Routes the row-spec messages of one rebuild to the grid's message handler.
class TGridMessageSink : public TMessageSink {
public:
  explicit TGridMessageSink(const TGridMessageHandler& handler) : FHandler(handler) {}
  void ShowMessage(const std::string& text) override {
    if (FHandler) FHandler(text);
  }

private:
  const TGridMessageHandler& FHandler;
};

} // namespace

// --- TMyListBox ------------------------------------------------------------------------------------

TMyListBox::TMyListBox(TEntryGrid& grid) : QListWidget(&grid), FGrid(grid) {
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFrameShape(QFrame::Box);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  setFocusPolicy(Qt::StrongFocus);
  hide();
}

void TMyListBox::mousePressEvent(QMouseEvent* event) {
  // Selects the item under the mouse; a press below the last item keeps the selection. Either way the
  // press picks and closes.
  QListWidget::mousePressEvent(event);
  FGrid.ListPicked(true);
}

void TMyListBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Escape:
  case Qt::Key_Return:
  case Qt::Key_Enter:
    FGrid.HideList();
    return;
  default:
    QListWidget::keyPressEvent(event);
  }
}

void TMyListBox::keyReleaseEvent(QKeyEvent* event) {
  QListWidget::keyReleaseEvent(event);
  if (!event->isAutoRepeat() && isVisible()) FGrid.ListPicked(false);
}

void TMyListBox::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  hide();
}

// --- TEntryGrid ------------------------------------------------------------------------------------

TEntryGrid::TEntryGrid(QWidget* parent) : TxStringGrid(parent) {
  ShowMessageBox = [this](const std::string& text) {
    QMessageBox::critical(window(), QApplication::applicationName(), QString::fromStdString(text));
  };
  FColorEditCol = Color();
  FColorEditMode = Color();
  FColorEditModeText = FontColor();
  SetColCount(3);
  SetRowCount(4);
  SetFixedCols(0);
  SetDefaultColWidth(60);
  SetDefaultRowHeight(16);
  SetScrollBars(TScrollStyle::ssNone);
  SetColWidths(0, 90);
  SetColWidths(1, 60);
  SetColWidths(2, 50);
  resize(206, 72);
  SetOptions({xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine, xgoHorzLine, xgoRangeSelect, xgoColSizing,
              xgoEditing});
  CreateWidgets();
  SetCol(1);
}

TEntryGrid::~TEntryGrid() {
  // The widgets' handlers look at the fields: silence them before the fields go.
  for (QWidget* w : std::initializer_list<QWidget*>{FPropButton, FListButton, FSpinUpButton, FSpinDownButton,
                                                    FCheckBox, FListBox})
    if (w) w->disconnect(this);
  DiscardEdit();
}

void TEntryGrid::CreateWidgets() {
  FListButton = MakeButton(this, "PULLDNPIC");
  FSpinUpButton = MakeButton(this, "SPINUPPIC");
  FSpinDownButton = MakeButton(this, "SPINDNPIC");
  FPropButton = MakeButton(this, "PROPEDPIC");
  FSpinUpButton->setAutoRepeat(true);
  FSpinDownButton->setAutoRepeat(true);
  FCheckBox = new QCheckBox(this);
  FCheckBox->resize(15, 15);
  FCheckBox->setFocusPolicy(Qt::NoFocus);
  FCheckBox->hide();
  FListBox = new TMyListBox(*this);
  QFont f = FListBox->font();
  f.setPixelSize(std::max(8, DefaultRowHeight() - 4));
  FListBox->setFont(f);
  // Named for assistive technology. Keys do their work: F4 the list, Ctrl+Enter the "..." editor, Space
  // the check box; a spin row takes a typed value.
  const std::pair<QWidget*, const char*> names[] = {{FListButton, "Choose from list"},
                                                    {FSpinUpButton, "Step up"},
                                                    {FSpinDownButton, "Step down"},
                                                    {FPropButton, "Edit"},
                                                    {FCheckBox, "On"}};
  for (const auto& [widget, name] : names) widget->setAccessibleName(name);
  connect(FPropButton, &QToolButton::clicked, this, [this] { PropEditClick(); });
  connect(FListButton, &QToolButton::clicked, this, [this] { ListButtonClick(); });
  connect(FSpinUpButton, &QToolButton::clicked, this, [this] { SpinUp(); });
  connect(FSpinDownButton, &QToolButton::clicked, this, [this] { SpinDown(); });
  connect(FCheckBox, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
}

void TEntryGrid::HideWidgets() {
  for (QWidget* w :
       std::initializer_list<QWidget*>{FPropButton, FListButton, FSpinUpButton, FSpinDownButton, FCheckBox}) {
    w->hide();
    w->setEnabled(false);
  }
}

void TEntryGrid::PlaceWidgets() {
  if (FWidgetCol >= ColCount() || FWidgetRow >= RowCount()) return;
  const QRect cell = CellRect(FWidgetCol, FWidgetRow);
  if (cell.isEmpty()) return;
  // Cell rectangles are viewport coordinates; the widgets are children of the grid frame.
  const QRect r = cell.translated(viewport()->pos());
  const int h = RowHeights(FWidgetRow);
  const int right = r.x() + r.width();
  for (QToolButton* b : {FPropButton, FListButton}) b->setGeometry(right - h, r.y(), h, h);
  const int half = int(std::nearbyint(h / 2.0));
  FSpinUpButton->setGeometry(right - h, r.y(), h, half);
  FSpinDownButton->setGeometry(right - h, r.y() + half, h, half);
  const int ch = std::min(h, 20);
  FCheckBox->setGeometry(r.x() + 1, r.y() + 1, ch - 2, ch);
  for (QWidget* w :
       std::initializer_list<QWidget*>{FPropButton, FListButton, FSpinUpButton, FSpinDownButton, FCheckBox})
    if (w->isVisible()) w->raise();
}

namespace {
void ShowWidget(QWidget* w) {
  w->setEnabled(true);
  w->show();
}
} // namespace

// --- Rows ------------------------------------------------------------------------------------------

void TEntryGrid::SetLines(const QStringList& lines) {
  FLines = lines;
  HideList();
  HideWidgets();
  DiscardEdit();
  FCurField = nullptr;
  FCurNum = nullptr;
  FCurPair = nullptr;
  FCurList = nullptr;
  FCurCheck = nullptr;
  FFields.clear();
  FKept.clear();
  if (lines.isEmpty()) {
    SetRowCount(2);
    return;
  }
  std::vector<std::string> specs;
  specs.reserve(lines.size());
  for (const QString& l : lines) specs.push_back(l.toStdString());
  std::vector<TFieldRow> rows;
  {
    TGridMessageSink sink(ShowMessageBox);
    TScopedMessageSink scope(sink);
    rows = BuildFieldRows(specs, FDelim);
  }
  SetRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r) {
    const auto& cells = rows[r].Cells;
    for (int c = 0; c < ColCount() && c < int(cells.size()); ++c) SetCellText(c, r, cells[c]);
    FFields.push_back(std::move(rows[r].Field));
  }
  viewport()->update();
}

void TEntryGrid::SetRowSpecs(const std::vector<std::string>& specs) {
  QStringList lines;
  for (const auto& s : specs) lines << QString::fromStdString(s);
  SetLines(lines);
}

TField* TEntryGrid::Field(int row) const {
  return row >= 0 && row < FieldCount() ? FFields[row].get() : nullptr;
}

TField& TEntryGrid::FieldAt(int row) const {
  if (TField* f = Field(row)) return *f;
  throw std::out_of_range("row outside the field list");
}

TNumField& TEntryGrid::NumFieldAt(int row) const {
  if (auto* n = dynamic_cast<TNumField*>(Field(row))) return *n;
  throw std::invalid_argument("not a numeric row");
}

void TEntryGrid::Fail(const char* text, int row) {
  if (ShowMessageBox) ShowMessageBox(text + std::to_string(row));
}

void TEntryGrid::SetColorEditCol(const QColor& c) {
  FColorEditCol = c;
  viewport()->update();
}

// --- Values ----------------------------------------------------------------------------------------

TFieldValue TEntryGrid::GetValue(int col, int row) {
  try {
    const std::string text = CellText(col, row);
    if (col != 1) return TextValue(text);
    if (const auto kept = KeptValue(row)) return *kept;
    if (const TField* f = Field(row)) return f->GetValue(text);
    return TextValue(text);
  } catch (const std::exception&) {
    return TextValue("");
  }
}

void TEntryGrid::SetValue(int col, int row, const TFieldValue& value) {
  try {
    const TField* f = col == 1 ? Field(row) : nullptr;
    const std::string text = f ? f->SetValue(value) : ValueText(value);
    SetCellText(col, row, text);
    if (f) KeepValue(row, text, value);
  } catch (const std::exception&) {
    // A cell outside the grid: nothing to write.
  }
}

void TEntryGrid::SetEditText(int col, int row, const QString& text) {
  // Typing in the cell makes the typed text the value; an edit left unchanged keeps the value written,
  // and so does one that never held a number (the editor refuses it and puts the text back).
  if (col == 1 && row < int(FKept.size()) && InplaceEditor() && InplaceEditor()->Modified() &&
      InplaceEditor()->Logic().HoldsNumber(text.toStdString()))
    FKept[row].reset();
  TxStringGrid::SetEditText(col, row, text);
}

void TEntryGrid::KeepValue(int row, const std::string& text, const TFieldValue& value) {
  const auto* nf = dynamic_cast<const TNumField*>(Field(row));
  if (row < 0 || row >= RowCount()) return;
  if (row >= int(FKept.size())) FKept.resize(RowCount());
  FKept[row].reset();
  if (nf && !dynamic_cast<const TDelimNumField*>(nf) && IsFloat(value) && !text.empty())
    FKept[row] = TKeptValue{text, value};
}

std::optional<TFieldValue> TEntryGrid::KeptValue(int row) const {
  if (row < 0 || row >= int(FKept.size()) || !FKept[row]) return std::nullopt;
  if (CellText(1, row) != FKept[row]->Text) return std::nullopt; // the cell was retyped
  return FKept[row]->Value;
}

void TEntryGrid::ApplyUnits(int row, TField& field) {
  auto* nf = dynamic_cast<TNumField*>(&field);
  if (!nf) throw std::invalid_argument("not a numeric row");
  const std::optional<TFieldValue> kept = KeptValue(row);
  std::string text = nf->ApplyUnits(CellText(1, row));
  // A value the cell showed unchanged is re-shown from its full precision in the new unit.
  if (kept) text = nf->SetValue(*kept);
  if (nf == FCurNum) {
    // The editor's set-up follows the current row's new unit.
    FEditFormat = nf->FormatStr();
    FEditRangeLo = nf->DisplayRangeLo();
    FEditRangeHi = nf->DisplayRangeHi();
  }
  if (FUnitsCol >= 0) {
    if (ColCount() == 2) {
      if (auto label = LabelWithUnits(CellText(0, row), nf->UnitsLabel)) SetCellText(0, row, *label);
    } else if (ColCount() > 2) {
      SetCellText(2, row, nf->UnitsLabel);
    }
  }
  SetCellText(1, row, text);
  if (kept) KeepValue(row, text, *kept);
}

// --- Row-level operations --------------------------------------------------------------------------

void TEntryGrid::SetUnits(int row, TUnitsType unitsType, int unitsBase, int unitsValue,
                          TFormatType formatType, double factor, double offset) {
  auto* nf = dynamic_cast<TNumField*>(Field(row));
  if (!nf) {
    Fail("Error setting units, row ", row);
    return;
  }
  nf->UnitsType = unitsType;
  nf->UnitsBase = unitsBase;
  nf->UnitsValue = unitsValue;
  nf->FormatType = formatType;
  if (unitsType == utNone) {
    nf->Factor = factor;
    nf->Offset = offset;
  }
  if (!ApplyUnitsOrFirst(row, *nf)) Fail("Error setting units, row ", row);
}

void TEntryGrid::SetUnitsValue(int row, int index) {
  auto* nf = dynamic_cast<TNumField*>(Field(row));
  if (!nf) {
    Fail("Error setting units value, row ", row);
    return;
  }
  nf->UnitsValue = index;
  if (!ApplyUnitsOrFirst(row, *nf)) Fail("Error setting units value, row ", row);
}

bool TEntryGrid::ApplyUnitsOrFirst(int row, TNumField& nf) {
  // A unit index the row's quantity does not have falls back to its first unit.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      ApplyUnits(row, nf);
      return true;
    } catch (const std::exception&) {
      nf.UnitsValue = 0;
    }
  }
  return false;
}

int TEntryGrid::GetUnitsValue(int row) {
  TField& f = FieldAt(row);
  if (auto* nf = dynamic_cast<TNumField*>(&f)) return nf->UnitsValue;
  Fail("Error getting units value, row ", row);
  return 0;
}

TUnitsType TEntryGrid::GetUnitsType(int row) {
  TField& f = FieldAt(row);
  if (auto* nf = dynamic_cast<TNumField*>(&f)) return nf->UnitsType;
  Fail("Error getting units type, row ", row);
  return utNone;
}

bool TEntryGrid::HasUnits(int row) {
  const auto* nf = dynamic_cast<const TNumField*>(Field(row));
  return nf && nf->UnitsType != utNone;
}

double TEntryGrid::GetRangeLo(int row) {
  TField& f = FieldAt(row);
  try {
    if (auto* nf = dynamic_cast<TNumField*>(&f)) return nf->DisplayRangeLo();
  } catch (const std::exception&) {
  }
  Fail("Error getting range lo, row ", row);
  return 0.0;
}

double TEntryGrid::GetRangeHi(int row) {
  TField& f = FieldAt(row);
  try {
    if (auto* nf = dynamic_cast<TNumField*>(&f)) return nf->DisplayRangeHi();
  } catch (const std::exception&) {
  }
  Fail("Error getting range hi, row ", row);
  return 0.0;
}

void TEntryGrid::SetSigDigs(int row, int digits) {
  if (auto* nf = dynamic_cast<TNumField*>(Field(row)))
    nf->SigDigs = digits;
  else
    Fail("Error setting significant digits, row ", row);
}

void TEntryGrid::SetPropEditor(int row, TPropEditHandler handler) {
  TField* f = Field(row);
  if (!f) {
    Fail("Error setting property editor, row ", row);
    return;
  }
  f->Kind = ekPropEditor;
  f->OnPropEdit = std::move(handler);
}

void TEntryGrid::SetEnumStrings(int row, const std::vector<std::string>& items) {
  if (auto* ef = dynamic_cast<TEnumField*>(Field(row)))
    ef->SetItems(items);
  else
    Fail("Error setting enum strings, row ", row);
}

std::vector<std::string> TEntryGrid::GetEnumStrings(int row) {
  if (const auto* ef = dynamic_cast<const TEnumField*>(Field(row))) return ef->Items;
  return {};
}

void TEntryGrid::SetRowEnabled(int row, bool enabled) {
  TField* f = Field(row);
  if (!f) {
    Fail("Error setting enabled row ", row);
    return;
  }
  f->Enabled = enabled;
  // A disabled row offers no widget, also while it is the current row.
  if (!enabled && row == FWidgetRow) {
    HideList();
    HideWidgets();
    FCurList = nullptr;
    FCurCheck = nullptr;
  }
  viewport()->update();
}

bool TEntryGrid::RowEnabled(int row) {
  const TField* f = Field(row);
  return !f || f->Enabled;
}

// --- Selection and editing -------------------------------------------------------------------------

bool TEntryGrid::SelectCell(int col, int row) {
  if (col != 0 && col != 2) {
    if (FListBox && FListBox->isVisible()) FListBox->hide();
    HideWidgets();
    FCurList = nullptr;
    FCurCheck = nullptr;
    FEditFormat = "%S";
    FEditFormatType = ft_Fixed;
    FEditRangeLo = FEditRangeHi = 0.0;
    FWidgetCol = col;
    FWidgetRow = row;
    if (!FFields.empty()) {
      FCurField = Field(row);
      FCurNum = nullptr;
      FCurPair = nullptr;
      if (FCurField) {
        FEditFormat = FCurField->FormatStr();
        if (FCurField->Enabled) {
          if (FCurField->Kind == ekPropEditor) ShowWidget(FPropButton);
          if (FCurField->Kind == ekSpin) {
            ShowWidget(FSpinUpButton);
            ShowWidget(FSpinDownButton);
          }
          if (auto* nf = dynamic_cast<TNumField*>(FCurField)) {
            FCurNum = nf;
            FCurPair = dynamic_cast<TDelimNumField*>(nf);
            FEditFormat = nf->FormatStr();
            FEditFormatType = nf->FormatType;
            try {
              FEditRangeLo = nf->DisplayRangeLo();
              FEditRangeHi = nf->DisplayRangeHi();
            } catch (const std::exception&) {
              FEditRangeLo = FEditRangeHi = 0.0;
            }
          } else if (auto* ef = dynamic_cast<TEnumField*>(FCurField)) {
            FCurList = ef;
            ShowWidget(FListButton);
          } else if (auto* bf = dynamic_cast<TBoolField*>(FCurField)) {
            FCurCheck = bf;
            FSettingCheck = true;
            FCheckBox->setChecked(TBoolField::IsChecked(CellText(col, row)));
            FSettingCheck = false;
            ShowWidget(FCheckBox);
          }
        }
      }
    }
    PlaceWidgets();
  } else {
    HideWidgets();
    // Arrow keys in the label and units columns move between cells.
    FCurList = nullptr;
    FCurCheck = nullptr;
  }
  return TxStringGrid::SelectCell(col, row);
}

bool TEntryGrid::CanEditShow() {
  if (!TxStringGrid::CanEditShow()) return false;
  if (Col() == 0 || Col() == 2) return false;
  const TField* f = Field(Row());
  // List and check rows are changed through their widget, never typed into.
  return !f || (f->Enabled && !dynamic_cast<const TEnumField*>(f) && !dynamic_cast<const TBoolField*>(f));
}

void TEntryGrid::ShowEditor() {
  TxStringGrid::ShowEditor();
  // The editor covers the cell; a vetoed editor leaves the row its button.
  if (!EditorShowing()) return;
  FPropButton->hide();
  FSpinUpButton->hide();
  FSpinDownButton->hide();
}

void TEntryGrid::HideEditor() {
  TxStringGrid::HideEditor();
  // The row's button comes back as soon as the editor no longer covers it.
  ShowRowButtons();
}

void TEntryGrid::ShowRowButtons() {
  if (!FCurField || Field(Row()) != FCurField || !FCurField->Enabled || Col() != FWidgetCol) return;
  if (EditorShowing()) return;
  if (FCurField->Kind == ekPropEditor) ShowWidget(FPropButton);
  if (FCurField->Kind == ekSpin) {
    ShowWidget(FSpinUpButton);
    ShowWidget(FSpinDownButton);
  }
  PlaceWidgets();
}

void TEntryGrid::PrepareEditor(TxInplaceEdit& editor, int, int row) {
  editor.SetFormatStr(FEditFormat);
  editor.SetFormatType(FEditFormatType);
  const auto* nf = dynamic_cast<const TNumField*>(Field(row));
  if (nf) editor.SetSigDigs(nf->SigDigs);
  editor.Logic().SetUnitsLabelText(nf ? nf->UnitsLabel : std::string());
  editor.SetRangeLo(FEditRangeLo);
  editor.SetRangeHi(FEditRangeHi);
  QPalette pal = editor.palette();
  pal.setColor(QPalette::Base, FColorEditMode);
  pal.setColor(QPalette::Text, FColorEditModeText);
  editor.setPalette(pal);
}

void TEntryGrid::PrepareCommit(TxInplaceEdit&, int, int) {
  // The editor validates with the set-up of the row it edited; the column format is not put back.
}

// --- Widget actions --------------------------------------------------------------------------------

void TEntryGrid::PropEditClick() {
  if (!FCurField || FCurField->Kind != ekPropEditor || !FCurField->OnPropEdit) return;
  const int row = Row();
  const TPropEditHandler handler = FCurField->OnPropEdit; // the handler may rebuild the rows
  TFieldValue v = GetValue(1, row);
  const int r = handler(v);
  if (r == kPropEditChanged) {
    SetValue(1, row, v);
    DoSetData(1, row);
    setFocus(Qt::OtherFocusReason);
  } else if (r == kPropEditCancelled) {
    setFocus(Qt::OtherFocusReason);
  }
}

void TEntryGrid::ListButtonClick() {
  if (FListBox->isVisible()) {
    HideList();
    return;
  }
  if (!FCurList) return;
  const int row = Row();
  const int itemHeight = DefaultRowHeight();
  FListBox->clear();
  int widest = 0;
  const QFontMetrics fm(FListBox->font());
  for (const auto& s : FCurList->Items) {
    auto* it = new QListWidgetItem(QString::fromStdString(s), FListBox);
    it->setSizeHint(QSize(0, itemHeight));
    widest = std::max(widest, fm.horizontalAdvance(it->text()));
  }
  std::int64_t index = -1;
  TryValueToInt(GetValue(1, row), index);
  if (index >= 0 && index < FListBox->count()) FListBox->setCurrentRow(int(index));
  const QRect cell = CellRect(1, row);
  const int lw = GridLineWidth();
  const QPoint wanted = viewport()->mapToGlobal(QPoint(cell.x() + lw, cell.y() + lw + itemHeight));
  int width = cell.width() + lw;
  if (widest + 8 < 200) width = std::max(width, widest + 8);
  const int counted = std::min<int>(int(FCurList->Items.size()), 5);
  const QSize size(width, itemHeight * (counted + 1));
  // Near the screen's bottom edge the list opens above the cell instead.
  const QPoint topLeft = PopupPosition(wanted, size, itemHeight, ScreenAreaAt(wanted));
  FListBox->setGeometry(QRect(topLeft, size));
  FListBox->show();
  FListBox->raise();
  FListBox->activateWindow();
  FListBox->setFocus(Qt::PopupFocusReason);
}

void TEntryGrid::ListPicked(bool close) {
  const int row = Row();
  const int index = FListBox->currentRow();
  if (index >= 0) {
    SetValue(1, row, IntValue(index));
    DoSetData(1, row);
  }
  if (close) HideList();
}

void TEntryGrid::HideList() {
  if (!FListBox || !FListBox->isVisible()) return;
  FListBox->hide();
  if (window()) window()->activateWindow();
  setFocus(Qt::OtherFocusReason);
}

void TEntryGrid::SpinUp() {
  if (!FCurNum) return;
  const int row = Row();
  std::string text = CellText(1, row);
  if (FCurNum->SpinUp(text)) {
    SetCellText(1, row, text);
    DoSetData(1, row);
  }
}

void TEntryGrid::SpinDown() {
  if (!FCurNum) return;
  const int row = Row();
  std::string text = CellText(1, row);
  if (FCurNum->SpinDown(text)) {
    SetCellText(1, row, text);
    DoSetData(1, row);
  }
}

void TEntryGrid::CheckBoxClick() {
  if (FSettingCheck || !FCurCheck) return;
  const int col = Col(), row = Row();
  SetValue(col, row, BoolValue(FCheckBox->isChecked()));
  DoSetData(col, row);
}

void TEntryGrid::StepList(bool next) {
  if (!FCurList || FCurList->Items.empty()) return;
  const int row = Row();
  std::string text = CellText(1, row);
  if (next ? FCurList->StepNext(text) : FCurList->StepPrev(text)) SetCellText(1, row, text);
  DoSetData(1, row);
}

bool TEntryGrid::IsListValueCell(int col, int row) const {
  return col == 1 && dynamic_cast<const TEnumField*>(Field(row));
}

// --- Mouse and keyboard ----------------------------------------------------------------------------

void TEntryGrid::mousePressEvent(QMouseEvent* event) {
  const auto cell = CellAt(event->position().toPoint());
  if (cell && FUnitsCol >= 0 && cell->first == FUnitsCol && cell->second > 0 && Field(cell->second) &&
      FUnitsClick) {
    UnitsClick(cell->second, event->globalPosition().toPoint(), cell->first);
    return;
  }
  TxStringGrid::mousePressEvent(event);
}

void TEntryGrid::UnitsClick(int row, const QPoint& globalPos, int focusCol) {
  if (!FUnitsClick || row <= 0 || row >= FieldCount() || !Field(row)) return;
  if (EditorShowing()) HideEditor();
  TField* before = FFields[row].get();
  FUnitsClick(*this, row, globalPos.x(), globalPos.y(), FFields[row]);
  if (row >= FieldCount()) return; // the handler rebuilt the rows
  TField* field = FFields[row].get();
  if (field != before) {
    // The handler replaced the field: forget views of the old one.
    if (FCurField == before) FCurField = field;
    if (FCurNum == before) FCurNum = dynamic_cast<TNumField*>(field);
    if (FCurPair == before) FCurPair = dynamic_cast<TDelimNumField*>(field);
    if (static_cast<TField*>(FCurList) == before) FCurList = nullptr;
    if (static_cast<TField*>(FCurCheck) == before) FCurCheck = nullptr;
  }
  if (field) FEditFormat = field->FormatStr();
  if (OnAfterRightClick) OnAfterRightClick(this, row);
  SetValue(1, row, GetValue(1, row));
  FocusCell(focusCol, row);
  ForceReselect = true;
}

void TEntryGrid::mouseMoveEvent(QMouseEvent* event) {
  if (FListBox->isVisible()) {
    const auto cell = CellAt(event->position().toPoint());
    if (!cell || !IsListValueCell(cell->first, cell->second)) HideList();
  }
  TxStringGrid::mouseMoveEvent(event);
}

void TEntryGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (FListBox->isVisible()) {
    const auto cell = CellAt(event->position().toPoint());
    if (cell && IsListValueCell(cell->first, cell->second)) HideList();
  }
  TxStringGrid::mouseReleaseEvent(event);
}

void TEntryGrid::keyPressEvent(QKeyEvent* event) {
  const bool listRow = FCurList && FCurList->Enabled && Field(Row()) == FCurList;
  const bool dropKey =
      event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
  if (dropKey) {
    // The keyboard's way to a row's list, or to its unit picker.
    if (listRow)
      ListButtonClick();
    else if (FUnitsCol >= 0 && HasUnits(Row()))
      UnitsClick(Row(), viewport()->mapToGlobal(CellRect(FUnitsCol, Row()).bottomLeft()), Col());
    event->accept();
    return;
  }
  const bool propKey = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & Qt::ControlModifier);
  if (propKey && FCurField && FCurField->Kind == ekPropEditor && FCurField->Enabled &&
      Field(Row()) == FCurField) {
    // The keyboard's way to the row's "..." button.
    PropEditClick();
    event->accept();
    return;
  }
  const bool checkRow = FCurCheck && FCurCheck->Enabled && Field(Row()) == FCurCheck && Col() == 1;
  if (checkRow && event->key() == Qt::Key_Space && !(event->modifiers() & ~Qt::KeypadModifier)) {
    FCheckBox->setChecked(!FCheckBox->isChecked());
    CheckBoxClick();
    event->accept();
    return;
  }
  if (listRow && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    StepList(event->key() == Qt::Key_Right);
    event->accept();
    return;
  }
  TxStringGrid::keyPressEvent(event);
}

QString TEntryGrid::AccessibleCellName(int col, int row) const {
  // The property texts carry blanks that only align the column.
  const QString text = Cells(col, row).trimmed();
  if (row < FixedRows() || col == 0) return text;
  const QString property = Cells(0, row).trimmed();
  if (col == FUnitsCol) return text.isEmpty() ? QString() : property + " units: " + text;
  const QString units = FUnitsCol >= 0 && FUnitsCol != col ? Cells(FUnitsCol, row).trimmed() : QString();
  return property + ": " + (units.isEmpty() ? text : text + ' ' + units);
}

void TEntryGrid::DblClick() {
  if (FCurList && FCurList->Enabled && Field(Row()) == FCurList) StepList(true);
  TxStringGrid::DblClick();
}

void TEntryGrid::DoEnter() {
  TxStringGrid::DoEnter();
  ForceReselect = true;
  SelectCell(Col(), Row());
}

void TEntryGrid::TopLeftChanged() {
  TxStringGrid::TopLeftChanged();
  PlaceWidgets();
}

void TEntryGrid::ColWidthsChanged() {
  TxStringGrid::ColWidthsChanged();
  if (FPropButton) PlaceWidgets();
}

void TEntryGrid::resizeEvent(QResizeEvent* event) {
  TxStringGrid::resizeEvent(event);
  if (FPropButton) PlaceWidgets();
}

// --- Drawing ---------------------------------------------------------------------------------------

void TEntryGrid::DrawCell(int col, int row, const QRect& rect, TGridDrawState state, QPainter& canvas) {
  const TField* f = Field(row);
  const bool grey = f && !f->Enabled;
  const QColor text = grey ? palette().color(QPalette::Disabled, QPalette::WindowText)
                           : palette().color(QPalette::Active, QPalette::WindowText);
  canvas.setPen(text);
  const bool editColour = FColorEditCol != Color();
  if (col == 1 && row >= 1 && editColour) canvas.fillRect(rect, FColorEditCol);
  TxStringGrid::DrawCell(col, row, rect, state, canvas);
  if (editColour && (state & gdSelected) && (!isEnabled() || !GridFocused())) {
    canvas.fillRect(rect, FColorEditCol);
    canvas.setPen(text);
    canvas.save();
    canvas.setClipRect(rect, Qt::IntersectClip);
    canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    Cells(col, row));
    canvas.restore();
  }
}

} // namespace vapra::gui
