// Names for assistive technology of fields that Qt leaves unnamed.
#include "gui/platform/AccessibleNames.h"
#include "gui/tools/ToolControls.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vapra::gui;

namespace {

// A tool window's rows: caption, input, arrows, units; a row whose first cell is no label; a form row.
TEST(AccessibleNames, FieldsTakeTheCaptionThatStartsTheirRow) {
  QDialog form;
  auto* grid = new QGridLayout;
  auto* height = new QLineEdit(&form);
  auto* arrows = new TUpDown(&form);
  auto* units = new QLabel("mm", &form);
  auto* heightLabel = new QLabel("Fin &Height:", &form);
  grid->addWidget(heightLabel, 0, 0);
  grid->addWidget(height, 0, 1);
  grid->addWidget(arrows, 0, 2);
  grid->addWidget(units, 0, 3);
  auto* material = new QComboBox(&form);
  grid->addWidget(new QLabel("Fin Material", &form), 1, 0);
  grid->addWidget(material, 1, 1);
  auto* named = new QLineEdit(&form);
  named->setAccessibleName("Already named");
  grid->addWidget(new QLabel("Other", &form), 2, 0);
  grid->addWidget(named, 2, 1);
  auto* orphan = new QLineEdit(&form);
  grid->addWidget(new QToolButton(&form), 3, 0);
  grid->addWidget(orphan, 3, 1);
  auto* rows = new QFormLayout;
  auto* find = new QLineEdit(&form);
  rows->addRow("Fi&nd what:", find);
  auto* outer = new QVBoxLayout(&form);
  outer->addLayout(grid);
  outer->addLayout(rows);

  NameFieldsByLabels(form);

  const struct {
    QWidget* Widget;
    const char* Name;
  } cases[] = {{height, "Fin Height"},
               {arrows->UpButton(), "Increase Fin Height"},
               {arrows->DownButton(), "Decrease Fin Height"},
               {material, "Fin Material"},
               {named, "Already named"},
               {orphan, ""},
               {find, "Find what"}};
  for (const auto& c : cases) EXPECT_EQ(c.Widget->accessibleName(), c.Name);
  EXPECT_EQ(heightLabel->buddy(), height);
  EXPECT_EQ(units->buddy(), nullptr) << "a units label names nothing";
  // What a reader gets: the edit by its name.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(height)->text(QAccessible::Name), "Fin Height");
}

// A QDialog shown as a normal window reads as a window (an AT-SPI frame), a dialog still as a dialog.
TEST(AccessibleNames, NormalWindowsReadAsWindows) {
  InstallWindowRoleForNormalDialogs();
  InstallWindowRoleForNormalDialogs(); // once only
  QDialog dialog;
  QDialog window;
  window.setWindowFlags(Qt::Window);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->role(), QAccessible::Dialog);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
}

} // namespace
