// The entry grid driven by real events: typing and leaving a cell, spin buttons, the property-editor
// button, the drop-down list with the mouse and the keys, list stepping, the check box, disabled rows,
// units-cell clicks with the unit picker, and the row-level failure messages.
#include "gui/grid/EntryGrid.h"
#include "gui/grid/GridTestSupport.h"
#include "gui/units/UnitsForm.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include <cstdlib>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::gui::test;

namespace {

enum : int {
  rAirVolume = 1,
  rTemperature,
  rBarometer,
  rCalculate,
  rFins,
  rInclude,
  rOnCoil,
  rModel,
  rRows,
  kRowCount
};

const QStringList kSpecs = {
    "Property; Value; Units",
    "Air Volume; %0.3f; m³/s; NPE; 0.1; 20",
    "Temperature; %0.1f; °C; Spin; -10; 45; 0.5",
    "Barometer; %0.3f; kPa; PE; 70; 120",
    "Calculate; enum; ; Heating Duty; Coil Size",
    "Fin Type; enum; ; Flat; Wavy; Louvred; Sine; Slit; Corrugated; Spiral; Plate",
    "Include Fouling; check; ",
    "On Coil; %0.1f/%0.1f; °C; NPE; -10; 45",
    "Coil Model; %s; ; PE",
    "Rows; %d; ; Spin; 1; 10",
};

struct TCommit {
  int Col, Row;
  bool operator==(const TCommit&) const = default;
};
[[maybe_unused]] void PrintTo(const TCommit& c, std::ostream* os) {
  *os << "(" << c.Col << "," << c.Row << ")";
}

// A form holding the grid with every row kind, and a second control for the focus.
struct TEntryForm {
  QWidget Window;
  TEntryGrid* Grid;
  QLineEdit* Other;
  std::vector<TCommit> Commits;
  std::vector<std::string> Messages;
  int Beeps = 0;

  TEntryForm() {
    Window.resize(300, 240);
    Grid = new TEntryGrid(&Window);
    Grid->move(10, 10);
    Grid->resize(260, 180);
    Other = new QLineEdit(&Window);
    Other->setGeometry(10, 200, 100, 24);
    Grid->ShowMessageBox = [this](const std::string& m) { Messages.push_back(m); };
    Grid->OnDoSetData = [this](TxCustomGrid*, int c, int r) { Commits.push_back({c, r}); };
    Grid->Beep = [this] { ++Beeps; };
    Grid->SetLines(kSpecs);
    Grid->SetUnits(rAirVolume, utAirFlowPrim, 0, 0, ft_Fixed);
    Grid->SetValue(1, rAirVolume, FloatValue(2.0));
    Grid->SetUnits(rTemperature, utTemperature, 0, 0, ft_Fixed);
    Grid->SetUnits(rBarometer, utPressure, 0, 0, ft_Fixed);
    Grid->SetValue(1, rBarometer, FloatValue(101.325));
    Grid->SetUnits(rOnCoil, utTemperature, 0, 0, ft_Fixed);
    Grid->SetValue(1, rOnCoil, TextValue("20/15"));
    Grid->SetValue(1, rRows, IntValue(4));
    Grid->SetValue(1, rModel, TextValue("544 720 1r 6f 14c"));
  }
  void Show() {
    ShowActive(Window);
    Grid->setFocus();
    Settle();
  }
  void Select(int row, int col = 1) { ClickCell(*Grid, col, row); }
  std::string Cell(int row, int col = 1) const { return Grid->CellText(col, row); }
  QWidget* Focus() const { return QApplication::focusWidget(); }
  // A widget's rectangle in the grid frame's coordinates against the value cell there.
  QRect CellInFrame(int row) const { return Grid->CellRect(1, row).translated(Grid->viewport()->pos()); }
};

double AsDouble(const TFieldValue& v) {
  double x = 0;
  EXPECT_TRUE(TryValueToFloat(v, x)) << ValueText(v);
  return x;
}

} // namespace

TEST(EntryGrid, ConstructorDefaults) {
  TEntryGrid g;
  EXPECT_EQ(g.ColCount(), 3);
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.FixedCols(), 0);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.ColWidths(0), 90);
  EXPECT_EQ(g.ColWidths(1), 60);
  EXPECT_EQ(g.ColWidths(2), 50);
  EXPECT_EQ(g.DefaultColWidth(), 60);
  EXPECT_EQ(g.DefaultRowHeight(), 16);
  EXPECT_EQ(g.size(), QSize(206, 72));
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.UnitsCol(), 2);
  EXPECT_EQ(g.Delim(), ';');
  EXPECT_EQ(g.ScrollBars(), TScrollStyle::ssNone);
  EXPECT_EQ(g.ColorEditCol(), g.Color());
  EXPECT_EQ(g.Options(), TxGridOptions({xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine, xgoHorzLine,
                                        xgoRangeSelect, xgoColSizing, xgoEditing}));
}

TEST(EntryGrid, BuildsRowsFromSpecs) {
  TEntryForm f;
  auto& g = *f.Grid;
  EXPECT_TRUE(f.Messages.empty());
  ASSERT_EQ(g.RowCount(), kRowCount);
  ASSERT_EQ(g.FieldCount(), kRowCount);
  EXPECT_EQ(g.Rows(0), QStringList({"Property", "Value", "Units"}));
  EXPECT_NE(dynamic_cast<TNumField*>(g.Field(rAirVolume)), nullptr);
  EXPECT_NE(dynamic_cast<TDelimNumField*>(g.Field(rOnCoil)), nullptr);
  EXPECT_NE(dynamic_cast<TEnumField*>(g.Field(rCalculate)), nullptr);
  EXPECT_NE(dynamic_cast<TBoolField*>(g.Field(rInclude)), nullptr);
  EXPECT_EQ(g.Field(rModel)->Kind, ekPropEditor);
  EXPECT_EQ(f.Cell(rCalculate), "Heating Duty");
  EXPECT_EQ(f.Cell(rAirVolume), "2.000");
  EXPECT_EQ(f.Cell(rAirVolume, 2), "m³/s");
  EXPECT_EQ(f.Cell(rOnCoil), "20.0/15.0");
  EXPECT_EQ(g.GetEnumStrings(rFins).size(), 8u);
  EXPECT_TRUE(g.GetEnumStrings(rAirVolume).empty());
}

TEST(EntryGrid, BadSpecShowsItsMessageAndEmptyLinesLeaveTwoRows) {
  TEntryForm f;
  f.Grid->SetLines(
      {"Property; Value; Units", "Barometer; %0.3f; kPa; PE", "Air Volume; %0.3f; m³/s; NPE; 0.1; 20"});
  EXPECT_EQ(f.Messages, std::vector<std::string>{"Error initialising Barometer"});
  EXPECT_EQ(f.Grid->RowCount(), 3);
  EXPECT_EQ(f.Grid->Field(1)->FormatStr(), "%S");
  f.Grid->SetLines({});
  EXPECT_EQ(f.Grid->RowCount(), 2);
  EXPECT_EQ(f.Grid->FieldCount(), 0);
  f.Show();
  f.Select(1);
  EXPECT_EQ(f.Grid->CurrentField(), nullptr);
  for (QWidget* w : std::initializer_list<QWidget*>{f.Grid->PropEditButton(), f.Grid->ListButton(),
                                                    f.Grid->SpinUpButton(), f.Grid->CheckBox()})
    EXPECT_FALSE(w->isVisible());
}

TEST(EntryGrid, TypedValueIsCommittedOnceInTheBaseUnit) {
  TEntryForm f;
  f.Grid->SetUnitsValue(rAirVolume, 4); // cfm
  f.Show();
  EXPECT_EQ(f.Cell(rAirVolume), "4237.76");
  f.Select(rAirVolume);
  QTest::keyClick(f.Grid, Qt::Key_1);
  QTest::keyClicks(f.Focus(), "0 5x9.4.");
  EXPECT_EQ(f.Cell(rAirVolume), "1059.4.") << "the cell follows the editor; blanks and letters are refused";
  EXPECT_TRUE(f.Commits.empty());
  f.Other->setFocus();
  Settle();
  ASSERT_EQ(f.Commits, (std::vector<TCommit>{{1, rAirVolume}}));
  EXPECT_EQ(f.Cell(rAirVolume), "1059.40");
  EXPECT_NEAR(AsDouble(f.Grid->GetValue(1, rAirVolume)), 1059.4 / 2118.8800032893155, 1e-12);
}

TEST(EntryGrid, OutOfRangeValueIsPutAtTheLimitWithABeep) {
  TEntryForm f;
  f.Show();
  f.Select(rBarometer);
  auto* editor = f.Grid->InplaceEditor();
  QTest::keyClick(f.Grid, Qt::Key_6);
  ASSERT_TRUE(f.Grid->EditorShowing());
  editor = f.Grid->InplaceEditor();
  int beeps = 0;
  editor->Beep = [&] { ++beeps; };
  QTest::keyClick(f.Focus(), Qt::Key_0);
  QTest::keyClick(f.Focus(), Qt::Key_E); // not a float character
  EXPECT_EQ(beeps, 1);
  QTest::keyClick(f.Focus(), Qt::Key_Return);
  EXPECT_FALSE(f.Grid->EditorShowing());
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(f.Cell(rBarometer), "70.000");
  EXPECT_EQ(f.Commits, (std::vector<TCommit>{{1, rBarometer}}));
}

TEST(EntryGrid, EscapeInTheEditorRestoresTheCell) {
  TEntryForm f;
  f.Show();
  f.Select(rAirVolume);
  QTest::keyClick(f.Grid, Qt::Key_9);
  EXPECT_EQ(f.Cell(rAirVolume), "9");
  QTest::keyClick(f.Focus(), Qt::Key_Escape);
  EXPECT_EQ(f.Cell(rAirVolume), "2.000");
  EXPECT_FALSE(f.Grid->EditorShowing());
}

TEST(EntryGrid, WidgetsSitOverTheValueCell) {
  TEntryForm f;
  f.Show();
  const int h = f.Grid->RowHeights(rBarometer);
  f.Select(rBarometer);
  auto* pe = f.Grid->PropEditButton();
  ASSERT_TRUE(pe->isVisible());
  const QRect cell = f.CellInFrame(rBarometer);
  EXPECT_EQ(pe->geometry(), QRect(cell.x() + cell.width() - h, cell.y(), h, h));
  f.Select(rTemperature);
  EXPECT_FALSE(pe->isVisible());
  auto* up = f.Grid->SpinUpButton();
  auto* down = f.Grid->SpinDownButton();
  ASSERT_TRUE(up->isVisible() && down->isVisible());
  const QRect c2 = f.CellInFrame(rTemperature);
  EXPECT_EQ(up->geometry(), QRect(c2.x() + c2.width() - h, c2.y(), h, h / 2));
  EXPECT_EQ(down->geometry(), QRect(c2.x() + c2.width() - h, c2.y() + h / 2, h, h / 2));
  f.Select(rInclude);
  ASSERT_TRUE(f.Grid->CheckBox()->isVisible());
  const QRect c3 = f.CellInFrame(rInclude);
  EXPECT_EQ(f.Grid->CheckBox()->geometry(), QRect(c3.x() + 1, c3.y() + 1, h - 2, h));
  f.Select(rInclude, 0);
  EXPECT_FALSE(f.Grid->CheckBox()->isVisible()) << "no widgets in the label column";
  f.Grid->SetColWidths(1, 100);
  f.Select(rBarometer);
  EXPECT_EQ(pe->geometry().right(), f.CellInFrame(rBarometer).right()) << "re-placed after a width change";
}

TEST(EntryGrid, WidgetSizesFollowTheRowHeight) {
  TEntryForm f;
  f.Grid->SetRowHeights(rTemperature, 17);
  f.Grid->SetRowHeights(rInclude, 24);
  f.Grid->SetRowHeights(rBarometer, 19);
  f.Show();
  f.Select(rTemperature);
  const QRect spin = f.CellInFrame(rTemperature);
  const int right = spin.x() + spin.width();
  EXPECT_EQ(f.Grid->SpinUpButton()->geometry(), QRect(right - 17, spin.y(), 17, 8)) << "half of 17, rounded";
  EXPECT_EQ(f.Grid->SpinDownButton()->geometry(), QRect(right - 17, spin.y() + 8, 17, 8));
  f.Select(rInclude);
  const QRect check = f.CellInFrame(rInclude);
  EXPECT_EQ(f.Grid->CheckBox()->geometry(), QRect(check.x() + 1, check.y() + 1, 18, 20)) << "at most 20 high";
  f.Select(rBarometer);
  const QRect pe = f.CellInFrame(rBarometer);
  EXPECT_EQ(f.Grid->PropEditButton()->geometry(), QRect(pe.x() + pe.width() - 19, pe.y(), 19, 19));
}

TEST(EntryGrid, AVetoedEditorLeavesTheRowItsButton) {
  TEntryForm f;
  f.Grid->OnCanEditShow = [](TxCustomGrid*, int, int row, bool& can) { can = row != rBarometer; };
  f.Show();
  f.Select(rBarometer);
  f.Select(rBarometer); // a press on the current cell asks for the editor
  EXPECT_FALSE(f.Grid->EditorShowing());
  EXPECT_TRUE(f.Grid->PropEditButton()->isVisible());
  QTest::keyClick(f.Grid, Qt::Key_Return);
  EXPECT_TRUE(f.Grid->PropEditButton()->isVisible());
  f.Select(rTemperature);
  f.Select(rTemperature);
  EXPECT_TRUE(f.Grid->EditorShowing());
  EXPECT_FALSE(f.Grid->SpinUpButton()->isVisible()) << "an editor that shows hides the buttons";
}

TEST(EntryGrid, SpinButtonsStepTheValue) {
  TEntryForm f;
  f.Show();
  f.Select(rTemperature);
  QTest::mouseClick(f.Grid->SpinUpButton(), Qt::LeftButton);
  EXPECT_EQ(f.Cell(rTemperature), "0.5");
  QTest::mouseClick(f.Grid->SpinUpButton(), Qt::LeftButton);
  EXPECT_EQ(f.Cell(rTemperature), "1.0");
  QTest::mouseClick(f.Grid->SpinDownButton(), Qt::LeftButton);
  QTest::mouseClick(f.Grid->SpinDownButton(), Qt::LeftButton);
  QTest::mouseClick(f.Grid->SpinDownButton(), Qt::LeftButton);
  EXPECT_EQ(f.Cell(rTemperature), "-0.5");
  EXPECT_EQ(f.Commits.size(), 5u);
  EXPECT_EQ(f.Commits.back(), (TCommit{1, rTemperature}));
  // An integer row at its upper limit does not move.
  f.Grid->SetValue(1, rRows, IntValue(10));
  f.Select(rRows);
  f.Commits.clear();
  QTest::mouseClick(f.Grid->SpinUpButton(), Qt::LeftButton);
  EXPECT_EQ(f.Cell(rRows), "10");
  EXPECT_TRUE(f.Commits.empty());
  QTest::mouseClick(f.Grid->SpinDownButton(), Qt::LeftButton);
  EXPECT_EQ(f.Cell(rRows), "9");
  EXPECT_EQ(f.Grid->GetValue(1, rRows), IntValue(9));
}

TEST(EntryGrid, PropertyEditorButton) {
  TEntryForm f;
  int answer = kPropEditChanged;
  TFieldValue seen;
  f.Grid->SetPropEditor(rBarometer, [&](TFieldValue& v) {
    seen = v;
    v = FloatValue(95.5);
    return answer;
  });
  f.Show();
  f.Select(rBarometer);
  QTest::mouseClick(f.Grid->PropEditButton(), Qt::LeftButton);
  EXPECT_NEAR(AsDouble(seen), 101.325, 1e-12);
  EXPECT_EQ(f.Cell(rBarometer), "95.500");
  EXPECT_EQ(f.Commits, (std::vector<TCommit>{{1, rBarometer}}));
  EXPECT_EQ(f.Focus(), f.Grid);
  answer = kPropEditCancelled;
  f.Other->setFocus();
  f.Grid->SetValue(1, rBarometer, FloatValue(80));
  f.Grid->PropEditClick();
  EXPECT_EQ(f.Cell(rBarometer), "80.000") << "a cancelled editor changes nothing";
  EXPECT_EQ(f.Commits.size(), 1u);
  EXPECT_EQ(f.Focus(), f.Grid) << "and gives the focus back to the grid";
}

TEST(EntryGrid, ListOpensUnderTheCellAtMostSixItemsTall) {
  TEntryForm f;
  f.Show();
  const int ih = f.Grid->DefaultRowHeight();
  struct TCase {
    int Row, Heights;
  };
  for (auto [row, heights] : {TCase{rFins, 6}, TCase{rCalculate, 3}}) {
    f.Select(row);
    ASSERT_TRUE(f.Grid->ListButton()->isVisible());
    QTest::mouseClick(f.Grid->ListButton(), Qt::LeftButton);
    auto* list = f.Grid->ListBox();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->height(), ih * heights);
    const QRect cell = f.Grid->CellRect(1, row);
    const QPoint expected = f.Grid->viewport()->mapToGlobal(QPoint(cell.x() + 1, cell.y() + 1 + ih));
    EXPECT_EQ(list->geometry().topLeft(), expected);
    EXPECT_GE(list->width(), cell.width() + 1);
    EXPECT_EQ(list->currentRow(), 0) << "the row's value is selected";
    QTest::mouseClick(f.Grid->ListButton(), Qt::LeftButton);
    EXPECT_FALSE(list->isVisible()) << "the button closes an open list";
  }
  EXPECT_TRUE(f.Commits.empty());
}

TEST(EntryGrid, ListPickWithTheMouse) {
  TEntryForm f;
  f.Show();
  f.Select(rFins);
  QTest::mouseClick(f.Grid->ListButton(), Qt::LeftButton);
  auto* list = f.Grid->ListBox();
  ASSERT_TRUE(list->isVisible());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(3)).center());
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(f.Cell(rFins), "Sine");
  EXPECT_EQ(f.Grid->GetValue(1, rFins), IntValue(3));
  EXPECT_EQ(f.Commits, (std::vector<TCommit>{{1, rFins}}));
  Settle();
  EXPECT_EQ(f.Focus(), f.Grid);
}

TEST(EntryGrid, ListPickWithTheArrowKeys) {
  TEntryForm f;
  f.Show();
  f.Select(rFins);
  QTest::mouseClick(f.Grid->ListButton(), Qt::LeftButton);
  auto* list = f.Grid->ListBox();
  ASSERT_TRUE(list->isVisible());
  Settle();
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(f.Cell(rFins), "Wavy") << "each key release writes the selection";
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(f.Cell(rFins), "Louvred");
  EXPECT_EQ(f.Commits.size(), 2u);
  EXPECT_TRUE(list->isVisible());
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(f.Cell(rFins), "Louvred");
  Settle();
  EXPECT_EQ(f.Focus(), f.Grid);
}

TEST(EntryGrid, PressBelowTheLastChoicePicksTheSelectionAndCloses) {
  TEntryForm f;
  f.Show();
  f.Select(rCalculate);
  QTest::keyClick(f.Grid, Qt::Key_Right); // "Coil Size"
  f.Commits.clear();
  QTest::mouseClick(f.Grid->ListButton(), Qt::LeftButton);
  auto* list = f.Grid->ListBox();
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->height(), 3 * f.Grid->DefaultRowHeight()) << "two choices leave room below them";
  const QPoint below(5, list->viewport()->height() - 3);
  ASSERT_EQ(list->itemAt(below), nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, below);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(f.Cell(rCalculate), "Coil Size");
  EXPECT_EQ(f.Commits, (std::vector<TCommit>{{1, rCalculate}}));
  Settle();
  EXPECT_EQ(f.Focus(), f.Grid);
}

TEST(EntryGrid, MovingTheMouseOffTheListCellHidesTheList) {
  TEntryForm f;
  f.Show();
  f.Select(rCalculate);
  QTest::mouseClick(f.Grid->ListButton(), Qt::LeftButton);
  ASSERT_TRUE(f.Grid->ListBox()->isVisible());
  QTest::mouseMove(f.Grid->viewport(), CellCentre(*f.Grid, 1, rCalculate));
  EXPECT_TRUE(f.Grid->ListBox()->isVisible());
  QTest::mouseMove(f.Grid->viewport(), CellCentre(*f.Grid, 0, rAirVolume));
  EXPECT_FALSE(f.Grid->ListBox()->isVisible());
}

TEST(EntryGrid, ArrowKeysAndDoubleClickStepListRows) {
  TEntryForm f;
  f.Show();
  f.Select(rCalculate);
  QTest::keyClick(f.Grid, Qt::Key_Right);
  EXPECT_EQ(f.Cell(rCalculate), "Coil Size");
  QTest::keyClick(f.Grid, Qt::Key_Right);
  EXPECT_EQ(f.Cell(rCalculate), "Heating Duty") << "the last choice wraps to the first";
  QTest::keyClick(f.Grid, Qt::Key_Left);
  EXPECT_EQ(f.Cell(rCalculate), "Coil Size");
  EXPECT_EQ(f.Grid->Col(), 1) << "the keys step the list instead of moving";
  QTest::mouseDClick(f.Grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(*f.Grid, 1, rCalculate));
  EXPECT_EQ(f.Cell(rCalculate), "Heating Duty");
  EXPECT_EQ(f.Commits.size(), 4u);
  for (const auto& c : f.Commits) EXPECT_EQ(c, (TCommit{1, rCalculate}));
  QTest::keyClicks(f.Grid, "x");
  EXPECT_FALSE(f.Grid->EditorShowing()) << "a list row is not typed into";
}

TEST(EntryGrid, CheckBoxToggles) {
  TEntryForm f;
  f.Show();
  f.Select(rInclude);
  auto* box = f.Grid->CheckBox();
  ASSERT_TRUE(box->isVisible());
  EXPECT_FALSE(box->isChecked());
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
  EXPECT_EQ(f.Cell(rInclude), "[x]");
  EXPECT_EQ(f.Grid->GetValue(1, rInclude), BoolValue(true));
  EXPECT_EQ(f.Commits, (std::vector<TCommit>{{1, rInclude}}));
  f.Select(rAirVolume);
  f.Select(rInclude);
  EXPECT_TRUE(box->isChecked()) << "the tick follows the row's value";
  EXPECT_EQ(f.Commits.size(), 1u) << "setting the tick does not fire";
}

namespace {
// Darkest grey level among the text pixels of a cell.
int DarkestInCell(TEntryGrid& g, int col, int row) {
  const QImage img = g.viewport()->grab().toImage();
  const QRect r = g.CellRect(col, row);
  int darkest = 255;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) darkest = std::min(darkest, qGray(img.pixel(x, y)));
  return darkest;
}
} // namespace

TEST(EntryGrid, DisabledRowIsGreyWithoutWidgetOrEditor) {
  TEntryForm f;
  f.Show();
  const int enabledInk = DarkestInCell(*f.Grid, 0, rTemperature);
  f.Grid->SetRowEnabled(rTemperature, false);
  EXPECT_FALSE(f.Grid->RowEnabled(rTemperature));
  EXPECT_TRUE(f.Grid->RowEnabled(99)) << "a row without a field counts as enabled";
  Settle();
  EXPECT_GT(DarkestInCell(*f.Grid, 0, rTemperature), enabledInk + 40) << "drawn in grey";
  f.Select(rTemperature);
  EXPECT_FALSE(f.Grid->SpinUpButton()->isVisible());
  QTest::keyClicks(f.Grid, "5");
  EXPECT_FALSE(f.Grid->EditorShowing());
  EXPECT_EQ(f.Cell(rTemperature), "0.0");
  f.Grid->SetRowEnabled(rFins, false);
  f.Select(rFins);
  EXPECT_FALSE(f.Grid->ListButton()->isVisible());
  QTest::keyClick(f.Grid, Qt::Key_Right);
  EXPECT_EQ(f.Cell(rFins), "Flat") << "a disabled list row does not step";
  EXPECT_TRUE(f.Commits.empty());
}

TEST(EntryGrid, UnitsCellClickPicksAUnit) {
  TEntryForm f;
  std::vector<int> after;
  f.Grid->OnAfterRightClick = [&](TEntryGrid*, int row) { after.push_back(row); };
  f.Grid->SetUnitsClick(UnitsPicker);
  f.Show();
  QStringList listed;
  int selected = -1;
  QPoint pickerAt;
  WhenModal<TUnitsForm>([&](TUnitsForm& p) {
    for (int i = 0; i < p.ListBox1->count(); ++i) listed << p.ListBox1->item(i)->text();
    selected = p.SelectedIndex();
    pickerAt = p.pos();
    auto* lb = p.ListBox1;
    QTest::mouseClick(lb->viewport(), Qt::LeftButton, Qt::NoModifier,
                      lb->visualItemRect(lb->item(4)).center());
  });
  f.Select(rAirVolume, 2);
  EXPECT_EQ(pickerAt, f.Grid->viewport()->mapToGlobal(CellCentre(*f.Grid, 2, rAirVolume))) << "at the mouse";
  EXPECT_EQ(listed, QStringList({"m³/s", "m³/min", "m³/hr", "l/s", "cfm"}));
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(f.Cell(rAirVolume, 2), "cfm");
  EXPECT_EQ(f.Cell(rAirVolume), "4237.76");
  EXPECT_NEAR(AsDouble(f.Grid->GetValue(1, rAirVolume)), 2.0, 1e-5) << "the base value is kept";
  EXPECT_EQ(f.Grid->GetUnitsValue(rAirVolume), 4);
  EXPECT_EQ(after, std::vector<int>{rAirVolume});
  EXPECT_EQ(f.Grid->Col(), 2);
  EXPECT_TRUE(f.Grid->ForceReselect) << "the next press on the cell re-selects it";
}

TEST(EntryGrid, UnitsCellClicksThatDoNothing) {
  TEntryForm f;
  int calls = 0;
  f.Grid->SetUnitsClick([&](TEntryGrid& g, int row, int, int, std::unique_ptr<TField>& field) {
    ++calls;
    UnitsPicker(g, row, 0, 0, field); // no picker for rows without units
  });
  f.Show();
  f.Select(0, 2);
  EXPECT_EQ(calls, 0) << "the header row";
  f.Select(rModel, 2);
  EXPECT_EQ(calls, 1) << "a row without units calls the handler, which does nothing";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  f.Grid->SetUnitsCol(-1);
  f.Select(rAirVolume, 2);
  EXPECT_EQ(calls, 1) << "no units column";
  f.Grid->SetUnits(rBarometer, utPressure, 0, 1, ft_Fixed);
  EXPECT_EQ(f.Cell(rBarometer, 2), "kPa") << "no label written without a units column";
  EXPECT_EQ(f.Cell(rBarometer), "101325");
}

TEST(EntryGrid, UnitConversionOfRowValues) {
  TEntryForm f;
  auto& g = *f.Grid;
  g.SetUnits(rTemperature, utTemperature, 0, 1, ft_Fixed);
  g.SetValue(1, rTemperature, FloatValue(20));
  EXPECT_EQ(f.Cell(rTemperature), "68.0");
  EXPECT_EQ(f.Cell(rTemperature, 2), "°F");
  EXPECT_NEAR(AsDouble(g.GetValue(1, rTemperature)), 20.0, 1e-12);
  EXPECT_NEAR(g.GetRangeLo(rTemperature), 14.0, 1e-9);
  EXPECT_NEAR(g.GetRangeHi(rTemperature), 113.0, 1e-9);
  EXPECT_EQ(g.GetUnitsType(rTemperature), utTemperature);
  EXPECT_TRUE(g.HasUnits(rTemperature));
  EXPECT_FALSE(g.HasUnits(rRows));
  EXPECT_FALSE(g.HasUnits(rCalculate));
  g.SetUnitsValue(rTemperature, 9); // beyond the table: its last unit
  EXPECT_EQ(f.Cell(rTemperature), "293.15");
  EXPECT_EQ(f.Cell(rTemperature, 2), "K");
  EXPECT_EQ(g.GetUnitsValue(rTemperature), 2);
  EXPECT_TRUE(f.Messages.empty());
  g.SetUnits(rOnCoil, utTemperature, 0, 1, ft_Fixed);
  EXPECT_EQ(f.Cell(rOnCoil), "68.0/59.0");
  EXPECT_EQ(g.GetValue(1, rOnCoil), TextValue("20.0/15.0"));
}

TEST(EntryGrid, RowLevelFailuresShowTheirMessages) {
  TEntryForm f;
  auto& g = *f.Grid;
  g.SetUnits(rCalculate, utTemperature, 0, 0, ft_Fixed);
  g.SetUnitsValue(rModel, 1);
  EXPECT_EQ(g.GetUnitsValue(rInclude), 0);
  EXPECT_EQ(g.GetUnitsType(rInclude), utNone);
  EXPECT_EQ(g.GetRangeLo(rModel), 0.0);
  EXPECT_EQ(g.GetRangeHi(rModel), 0.0);
  g.SetSigDigs(rCalculate, 3);
  g.SetPropEditor(42, [](TFieldValue&) { return 0; });
  g.SetEnumStrings(rAirVolume, {"a"});
  g.SetRowEnabled(42, false);
  g.SetUnits(42, utTemperature, 0, 0, ft_Fixed);
  EXPECT_EQ(f.Messages, (std::vector<std::string>{
                            "Error setting units, row 4",
                            "Error setting units value, row 8",
                            "Error getting units value, row 6",
                            "Error getting units type, row 6",
                            "Error getting range lo, row 8",
                            "Error getting range hi, row 8",
                            "Error setting significant digits, row 4",
                            "Error setting property editor, row 42",
                            "Error setting enum strings, row 1",
                            "Error setting enabled row 42",
                            "Error setting units, row 42",
                        }));
  EXPECT_THROW(g.GetUnitsValue(42), std::out_of_range) << "the getters need a row of the field list";
  EXPECT_EQ(g.GetValue(1, 42), TextValue("")) << "GetValue never raises";
  g.SetValue(1, 42, FloatValue(1)); // nor SetValue
  g.SetEnumStrings(rCalculate, {"One", "Two", "Three"});
  EXPECT_EQ(g.GetEnumStrings(rCalculate), (std::vector<std::string>{"One", "Two", "Three"}));
}

TEST(EntryGrid, ScreenshotOfEveryRowKind) {
  const char* dir = std::getenv("VAPRA_SCREENSHOTS");
  TEntryForm f;
  f.Window.setWindowTitle("Entry grid");
  f.Grid->SetColorEditCol(QColor(255, 255, 225));
  f.Grid->SetUnitsValue(rAirVolume, 4);
  f.Grid->SetRowEnabled(rRows, false);
  f.Grid->SetValue(1, rInclude, BoolValue(true));
  f.Grid->SetColWidths(0, 100);
  f.Grid->SetColWidths(1, 110);
  f.Grid->SetColWidths(2, 44);
  f.Show();
  f.Select(rBarometer);
  const QPixmap shot = f.Window.grab();
  EXPECT_FALSE(shot.isNull());
  if (!dir) GTEST_SKIP() << "set VAPRA_SCREENSHOTS to a folder to write docs/screenshots/grid-rows.png";
  EXPECT_TRUE(shot.save(QDir(dir).filePath("grid-rows.png")));
}

TEST(EntryGrid, WidgetReappearsWhenTheGridGetsTheFocusBack) {
  TEntryForm f;
  f.Show();
  f.Select(rBarometer);
  ASSERT_TRUE(f.Grid->PropEditButton()->isVisible());
  QTest::keyClick(f.Grid, Qt::Key_9);
  ASSERT_TRUE(f.Grid->EditorShowing());
  EXPECT_FALSE(f.Grid->PropEditButton()->isVisible()) << "the editor hides the button";
  f.Other->setFocus();
  Settle();
  EXPECT_EQ(f.Commits, (std::vector<TCommit>{{1, rBarometer}}));
  f.Grid->ForceReselect = false;
  f.Grid->setFocus();
  Settle();
  EXPECT_TRUE(f.Grid->PropEditButton()->isVisible());
  EXPECT_TRUE(f.Grid->ForceReselect) << "the next press on the current cell re-selects it";
}

TEST(EntryGrid, ColumnSizingWithTheMouseReplacesTheWidgets) {
  TEntryForm f;
  int changes = 0;
  f.Grid->OnColWidthsChanged = [&](TxCustomGrid*) { ++changes; };
  f.Show();
  f.Select(rBarometer);
  const QRect head = f.Grid->CellRect(1, 0);
  const QPoint edge(head.right(), head.center().y());
  QTest::mousePress(f.Grid->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
  QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(25, 0)),
                   f.Grid->viewport()->mapToGlobal(QPointF(edge + QPoint(25, 0))), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f.Grid->viewport(), &move);
  QTest::mouseRelease(f.Grid->viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(25, 0));
  EXPECT_EQ(f.Grid->ColWidths(1), 85);
  EXPECT_GT(changes, 0);
  EXPECT_EQ(f.Grid->PropEditButton()->geometry().right(), f.CellInFrame(rBarometer).right());
  EXPECT_EQ(f.Grid->Row(), rBarometer) << "sizing does not move the current cell";
}

TEST(EntryGrid, TabCommitsWhenTheGridIsTheWindowsOnlyControl) {
  QWidget window;
  window.resize(280, 200);
  auto* grid = new TEntryGrid(&window);
  grid->resize(260, 180);
  std::vector<TCommit> commits;
  grid->OnDoSetData = [&](TxCustomGrid*, int c, int r) { commits.push_back({c, r}); };
  grid->SetLines(kSpecs);
  ShowActive(window);
  grid->setFocus();
  Settle();
  ClickCell(*grid, 1, rAirVolume);
  QTest::keyClicks(grid, "3.5");
  ASSERT_TRUE(grid->EditorShowing());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Settle();
  EXPECT_EQ(commits, (std::vector<TCommit>{{1, rAirVolume}}));
  EXPECT_FALSE(grid->EditorShowing());
  EXPECT_EQ(grid->CellText(1, rAirVolume), "3.500");
  EXPECT_TRUE(grid->GridFocused()) << "with nowhere else to go the grid keeps the focus";

  // With another control in the window, Tab commits once and moves on to it.
  TEntryForm f;
  f.Show();
  f.Select(rAirVolume);
  QTest::keyClicks(f.Grid, "4");
  QTest::keyClick(f.Focus(), Qt::Key_Tab);
  Settle();
  EXPECT_EQ(f.Commits, (std::vector<TCommit>{{1, rAirVolume}}));
  EXPECT_EQ(f.Focus(), f.Other);
}

TEST(EntryGrid, BackspaceAfterEnteringTheCellDeletesItsLastCharacter) {
  TEntryForm f;
  f.Show();
  f.Select(rAirVolume);
  QTest::keyClick(f.Grid, Qt::Key_F2); // opens the editor with the whole text selected
  ASSERT_TRUE(f.Grid->EditorShowing());
  QTest::keyClick(f.Focus(), Qt::Key_Backspace);
  EXPECT_EQ(f.Cell(rAirVolume), "2.00");
  QTest::keyClick(f.Focus(), Qt::Key_Backspace);
  EXPECT_EQ(f.Cell(rAirVolume), "2.0");
}

TEST(EntryGrid, AnUnchangedEditKeepsTheFullPrecisionValue) {
  TEntryForm f;
  f.Grid->SetValue(1, rAirVolume, FloatValue(19.99987654));
  f.Show();
  EXPECT_EQ(f.Cell(rAirVolume), "20.000");
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    f.Select(rAirVolume);
    QTest::keyClick(f.Grid, Qt::Key_F2);
    ASSERT_TRUE(f.Grid->EditorShowing());
    QTest::keyClick(f.Focus(), key);
    EXPECT_EQ(AsDouble(f.Grid->GetValue(1, rAirVolume)), 19.99987654) << key;
  }
  // Through a unit change and back the value stays the one written.
  f.Grid->SetUnitsValue(rAirVolume, 4);
  f.Grid->SetUnitsValue(rAirVolume, 0);
  EXPECT_EQ(AsDouble(f.Grid->GetValue(1, rAirVolume)), 19.99987654);
  // A typed value is what it says.
  f.Select(rAirVolume);
  QTest::keyClicks(f.Grid, "20");
  QTest::keyClick(f.Focus(), Qt::Key_Return);
  EXPECT_EQ(AsDouble(f.Grid->GetValue(1, rAirVolume)), 20.0);
}

TEST(EntryGrid, SpaceTogglesACheckRowThatNeverTakesATextEditor) {
  TEntryForm f;
  f.Show();
  f.Select(rInclude);
  QTest::keyClick(f.Grid, Qt::Key_Space);
  EXPECT_EQ(f.Cell(rInclude), "[x]");
  EXPECT_TRUE(f.Grid->CheckBox()->isChecked());
  QTest::keyClick(f.Grid, Qt::Key_Space);
  EXPECT_EQ(f.Cell(rInclude), "[ ]");
  EXPECT_EQ(f.Commits, (std::vector<TCommit>{{1, rInclude}, {1, rInclude}}));
  for (Qt::Key key : {Qt::Key_X, Qt::Key_F2, Qt::Key_Return}) QTest::keyClick(f.Grid, key);
  f.Select(rInclude); // a click on the current cell
  EXPECT_FALSE(f.Grid->EditorShowing());
  EXPECT_EQ(f.Cell(rInclude), "[ ]");
}

TEST(EntryGrid, ButtonsComeBackWhenTheEditorCloses) {
  TEntryForm f;
  f.Show();
  const std::pair<int, QToolButton*> rows[] = {{rBarometer, f.Grid->PropEditButton()},
                                               {rTemperature, f.Grid->SpinUpButton()}};
  for (const auto& [row, button] : rows) {
    f.Select(row);
    QTest::keyClicks(f.Grid, "9");
    ASSERT_TRUE(f.Grid->EditorShowing());
    EXPECT_FALSE(button->isVisible());
    QTest::keyClick(f.Focus(), Qt::Key_Return);
    EXPECT_FALSE(f.Grid->EditorShowing());
    EXPECT_TRUE(button->isVisible()) << row;
  }
}

TEST(EntryGrid, F4AndAltDownOpenTheListOrTheUnitPicker) {
  TEntryForm f;
  std::vector<int> unitsClicks;
  f.Grid->SetUnitsClick(
      [&](TEntryGrid&, int row, int, int, std::unique_ptr<TField>&) { unitsClicks.push_back(row); });
  f.Show();
  for (auto [key, mods] : {std::pair{Qt::Key_F4, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier}}) {
    f.Select(rFins);
    QTest::keyClick(f.Grid, key, mods);
    EXPECT_TRUE(f.Grid->ListBox()->isVisible());
    f.Grid->HideList();
    EXPECT_EQ(f.Grid->Row(), rFins) << "Alt+Down does not move down";
  }
  f.Select(rBarometer);
  QTest::keyClicks(f.Grid, "9"); // from inside the editor too
  QTest::keyClick(f.Focus(), Qt::Key_F4);
  EXPECT_EQ(unitsClicks, std::vector<int>{rBarometer});
  EXPECT_EQ(f.Grid->Col(), 1);
}

TEST(EntryGrid, ListOpensAboveTheCellAtTheScreensBottomEdge) {
  TEntryForm f;
  f.Show();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect cell = f.Grid->CellRect(1, rFins);
  // The cell's bottom just above the screen's edge (window frames differ, so measure on the screen).
  const int target = area.bottom() - 4;
  const int shift = target - f.Grid->viewport()->mapToGlobal(cell.bottomLeft()).y();
  f.Window.move(f.Window.x(), f.Window.y() + shift);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return f.Grid->viewport()->mapToGlobal(cell.bottomLeft()).y() == target; }));
  Settle();
  f.Select(rFins);
  QTest::mouseClick(f.Grid->ListButton(), Qt::LeftButton);
  const QRect list = f.Grid->ListBox()->geometry();
  const QPoint cellTop = f.Grid->viewport()->mapToGlobal(cell.topLeft());
  ASSERT_GT(cellTop.y() + cell.height() + list.height(), area.bottom()) << "no room below the cell";
  EXPECT_LE(list.bottom(), area.bottom());
  EXPECT_LE(list.bottom(), cellTop.y()) << "opens upwards, the cell stays visible";
}

TEST(EntryGrid, EditorRemarksGoToTheStatusHandler) {
  TEntryForm f;
  QStringList remarks;
  f.Grid->OnStatusText = [&](const QString& text) { remarks << text; };
  f.Show();
  f.Select(rBarometer);
  QTest::keyClicks(f.Grid, "12,5");
  EXPECT_EQ(f.Cell(rBarometer), "125");
  QTest::keyClick(f.Focus(), Qt::Key_Return);
  EXPECT_EQ(f.Cell(rBarometer), "120.000");
  EXPECT_EQ(remarks, QStringList({"\".\" is the decimal separator", "Limited to 70\u2013120 kPa"}));
}

TEST(EntryGrid, HeaderRowStaysWhenTheRowsScroll) {
  TEntryForm f;
  f.Grid->resize(260, 5 * 17 + 2); // room for the header and four rows
  f.Grid->SetScrollBars(TScrollStyle::ssVertical);
  f.Show();
  const int header = f.Grid->RowHeights(0) + 1;
  const QImage before = f.Grid->grab().toImage().copy(0, 0, f.Grid->width() - 20, header);
  f.Grid->FocusCell(1, rRows); // the last row: the grid scrolls down
  Settle();
  ASSERT_GT(f.Grid->verticalScrollBar()->value(), 0);
  const QImage after = f.Grid->grab().toImage().copy(0, 0, f.Grid->width() - 20, header);
  EXPECT_EQ(after, before) << "the header row is drawn where it was";
  EXPECT_GE(f.Grid->CellRect(1, rRows).top(), header - 1) << "the current row shows below the header";

  // A press on the header while scrolled hits the header, not the row scrolled beneath it.
  QTest::mouseClick(f.Grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, header / 2));
  EXPECT_EQ(f.Grid->Row(), rRows);
  // Going back up, the first row comes out from under the header.
  f.Grid->FocusCell(1, rAirVolume);
  Settle();
  EXPECT_GE(f.Grid->CellRect(1, rAirVolume).top(), header - 1);
}
