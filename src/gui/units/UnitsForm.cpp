#include "gui/units/UnitsForm.h"

#include "gui/grid/EntryGrid.h"
#include "gui/grid/FmtEdit.h"
#include "gui/grid/PopupPlacement.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include <cmath>

namespace vapra::gui {

TUnitsForm::TUnitsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("UnitsForm");
  setWindowTitle("Units");
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFrameShape(QFrame::NoFrame);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont f = ListBox1->font();
  f.setPixelSize(kItemHeight - 2); // the text fits the 13-pixel items
  ListBox1->setFont(f);
  // The list fills the form; no layout, so the form may be as small as its item count makes it.
  setMinimumSize(1, 1);
  resize(135, 147);
  ListBox1->setGeometry(rect());
  ListBox1->installEventFilter(this);
  ListBox1->viewport()->installEventFilter(this);
}

void TUnitsForm::SetTarget(TNumField& field) {
  FGridMode = true;
  FField = &field;
  FEdit = nullptr;
}

void TUnitsForm::SetTarget(TxCustomEdit& edit) {
  FGridMode = false;
  FField = nullptr;
  FEdit = &edit;
}

void TUnitsForm::Fill() {
  if (FGridMode && FField)
    Fill(FField->UnitsType, FField->UnitsValue);
  else if (FEdit)
    Fill(FEdit->UnitsType(), FEdit->UnitsValue());
  else
    Fill(utNone, 0);
}

void TUnitsForm::Fill(TUnitsType type, int selected) {
  ListBox1->clear();
  const int n = UnitsCount(type);
  const QFontMetrics fm(ListBox1->font());
  int widest = 0;
  for (int i = 0; i < n; ++i) {
    auto* it = new QListWidgetItem(QString::fromStdString(UnitsLabelOf(type, i)), ListBox1);
    it->setSizeHint(QSize(0, kItemHeight));
    widest = std::max(widest, fm.horizontalAdvance(it->text()));
  }
  if (selected >= 0 && selected < n) ListBox1->setCurrentRow(selected);
  if (n > 0) {
    // Rounded half to even, as the form's own arithmetic did.
    const int h = int(std::nearbyint(kItemHeight * (n + 0.5)));
    resize(std::max(widest, 50) + 10, h);
    ListBox1->setGeometry(rect()); // a hidden form gets its resize event only when shown
  }
}

void TUnitsForm::PlaceAt(int x, int y) {
  // Near a screen edge the picker opens upwards or leftwards, so every unit stays in reach.
  const QPoint wanted(x, y);
  move(PopupPosition(wanted, size(), 0, ScreenAreaAt(wanted)));
}

int TUnitsForm::Execute() {
  exec();
  return SelectedIndex();
}

void TUnitsForm::ClosePicker() {
  accept();
}

void TUnitsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  activateWindow();
  ListBox1->setFocus(Qt::ActiveWindowFocusReason);
}

void TUnitsForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ListBox1->setGeometry(rect());
}

void TUnitsForm::done(int r) {
  resize(width(), kItemHeight);
  const int index = SelectedIndex();
  if (FGridMode && FField && index >= 0) FField->UnitsValue = index;
  FGridMode = true;
  QDialog::done(r);
}

bool TUnitsForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
    // The press selects the item under the mouse and closes the picker.
    const auto* m = static_cast<QMouseEvent*>(event);
    const QModelIndex idx = ListBox1->indexAt(m->position().toPoint());
    if (idx.isValid()) ListBox1->setCurrentIndex(idx);
    ClosePicker();
    return true;
  }
  if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
      ClosePicker(); // Escape keeps the selection, as Enter does
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void UnitsPicker(TEntryGrid& grid, int row, int x, int y, std::unique_ptr<TField>& field) {
  auto* nf = dynamic_cast<TNumField*>(field.get());
  if (!nf || nf->UnitsType == utNone) return;
  {
    TUnitsForm picker(&grid);
    picker.SetTarget(*nf);
    picker.Fill();
    picker.PlaceAt(x, y);
    picker.Execute();
  }
  try {
    grid.ApplyUnits(row, *nf);
  } catch (const std::exception&) {
    // The row keeps its old text; its unit index is already stored.
  }
}

} // namespace vapra::gui
