#include "gui/platform/AccessibleNames.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <vector>

namespace vapra::gui {

namespace {

// "Fi&nd what:" -> "Find what" ("&&" stays one "&").
QString Caption(const QString& labelText) {
  QString text;
  for (qsizetype i = 0; i < labelText.size(); ++i) {
    if (labelText[i] == '&' && i + 1 < labelText.size()) ++i;
    text += labelText[i];
  }
  text = text.trimmed();
  if (text.endsWith(':')) text.chop(1);
  return text.trimmed();
}

bool IsInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// Names the inputs and arrow buttons among a row's widgets after the row's caption.
void NameRow(QLabel* label, const std::vector<QWidget*>& widgets) {
  if (!label) return;
  const QString caption = Caption(label->text());
  if (caption.isEmpty()) return;
  for (QWidget* w : widgets) {
    if (IsInput(w)) {
      if (w->accessibleName().isEmpty()) w->setAccessibleName(caption);
      if (!label->buddy()) label->setBuddy(w);
    }
    for (auto* b : w->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      if (!b->accessibleName().isEmpty()) continue;
      if (b->arrowType() == Qt::UpArrow) b->setAccessibleName("Increase " + caption);
      if (b->arrowType() == Qt::DownArrow) b->setAccessibleName("Decrease " + caption);
    }
  }
}

void NameGridRows(QGridLayout& grid) {
  for (int r = 0; r < grid.rowCount(); ++r) {
    QLabel* label = nullptr;
    std::vector<QWidget*> widgets;
    for (int c = 0; c < grid.columnCount(); ++c) {
      QLayoutItem* item = grid.itemAtPosition(r, c);
      QWidget* w = item ? item->widget() : nullptr;
      if (!w) continue;
      // The row's caption is the label of its first column; a label further on (units) is not one.
      if (c == 0)
        label = qobject_cast<QLabel*>(w);
      else if (widgets.empty() || widgets.back() != w)
        widgets.push_back(w);
    }
    NameRow(label, widgets);
  }
}

void NameFormRows(QFormLayout& form) {
  for (int r = 0; r < form.rowCount(); ++r) {
    QLayoutItem* labelItem = form.itemAt(r, QFormLayout::LabelRole);
    QLayoutItem* fieldItem = form.itemAt(r, QFormLayout::FieldRole);
    if (!labelItem || !fieldItem || !fieldItem->widget()) continue;
    NameRow(qobject_cast<QLabel*>(labelItem->widget()), {fieldItem->widget()});
  }
}

QAccessibleInterface* NormalDialogAccessible(const QString& key, QObject* object) {
  auto* dialog = qobject_cast<QDialog*>(object);
  // Only for the most derived class's key, so the dialog factories of the base classes are not asked.
  if (!dialog || key != QLatin1String(object->metaObject()->className())) return nullptr;
  if (dialog->windowType() != Qt::Window) return nullptr;
  return new QAccessibleWidget(dialog, QAccessible::Window);
}

} // namespace

void NameFieldsByLabels(QWidget& form) {
  for (auto* grid : form.findChildren<QGridLayout*>()) NameGridRows(*grid);
  for (auto* rows : form.findChildren<QFormLayout*>()) NameFormRows(*rows);
}

void InstallWindowRoleForNormalDialogs() {
  static const bool installed = [] {
    QAccessible::installFactory(&NormalDialogAccessible);
    return true;
  }();
  (void)installed;
}

} // namespace vapra::gui
