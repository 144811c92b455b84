// The grid base: column formats, index errors, row deletion, editing with one commit notification,
// the editor veto and the unfocused look of a selected cell.
#include "gui/grid/Grids.h"
#include "core/coil/Coil.h"
#include "gui/grid/GridTestSupport.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdint>
#include <type_traits>

// In the desktop code ssNone is the engine's solve status, not a scroll style: the grid's scroll styles
// are scoped and cannot be compared with a solve status by accident.
namespace vapra::gui {
static_assert(std::is_same_v<decltype(ssNone), const std::uint8_t>);
static_assert(!std::is_convertible_v<TScrollStyle, decltype(TCustomHeatExchanger::SolveStatus)>);
} // namespace vapra::gui

using namespace vapra::gui;
using namespace vapra::gui::test;

namespace {

struct TCommit {
  int Col, Row;
  QString Text;
  bool operator==(const TCommit&) const = default;
};
[[maybe_unused]] void PrintTo(const TCommit& c, std::ostream* os) {
  *os << "(" << c.Col << "," << c.Row << ",\"" << c.Text.toStdString() << "\")";
}

// A window with a string grid and a second control to move the focus to.
struct TGridForm {
  QWidget Window;
  TxStringGrid* Grid;
  QLineEdit* Other;
  std::vector<TCommit> Commits;

  TGridForm() {
    Window.resize(400, 200);
    auto* layout = new QVBoxLayout(&Window);
    Grid = new TxStringGrid(&Window);
    Other = new QLineEdit(&Window);
    layout->addWidget(Grid);
    layout->addWidget(Other);
    Grid->SetDefaultRowHeight(20);
    Grid->OnDoSetData = [this](TxCustomGrid*, int c, int r) { Commits.push_back({c, r, Grid->Cells(c, r)}); };
  }
};

} // namespace

TEST(Grids, ConstructorDefaults) {
  TxStringGrid g;
  EXPECT_EQ(g.ColCount(), 5);
  EXPECT_EQ(g.RowCount(), 5);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.DefaultColWidth(), 64);
  EXPECT_EQ(g.DefaultRowHeight(), 16);
  EXPECT_EQ(g.GridLineWidth(), 1);
  EXPECT_EQ(g.DefaultColFormatStr(), "%S");
  EXPECT_EQ(g.Options(), TxGridOptions({xgoFixedVertLine, xgoFixedHorzLine, xgoVertLine, xgoHorzLine,
                                        xgoRangeSelect, xgoEditing}));
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 1);
  // Cell sizes are the cells themselves; the grid line comes on top.
  EXPECT_EQ(g.CellRect(1, 1).width(), 64);
  EXPECT_EQ(g.CellRect(1, 1).height(), 16);
}

TEST(Grids, ColumnFormats) {
  TxStringGrid g;
  EXPECT_EQ(g.ColFormatStr(3), "%S");
  g.SetColFormatStr(2, "%0.3f");
  EXPECT_EQ(g.ColFormatStr(2), "%0.3f");
  EXPECT_EQ(g.ColFormatStr(1), "%S") << "other columns start from the default";
  g.SetColFormatStr(1, "%0.1f/%0.1f (x)");
  EXPECT_EQ(g.ColFormatStr(1), "%0.1f/%0.1f ") << "cut to 12 characters";
  EXPECT_THROW(g.SetColFormatStr(5, "%d"), EInvalidGridOperation);
  EXPECT_THROW(g.SetColFormatStr(-1, "%d"), EInvalidGridOperation);
  try {
    g.SetColFormatStr(9, "%d");
  } catch (const EInvalidGridOperation& e) {
    EXPECT_STREQ(e.what(), "Grid index out of range");
  }
  g.SetDefaultColFormatStr("%d");
  EXPECT_EQ(g.ColFormatStr(2), "%d") << "a new default discards the column formats";
}

TEST(Grids, IndexErrors) {
  TxStringGrid g;
  EXPECT_THROW(g.SetCells(5, 0, "x"), EInvalidGridOperation);
  EXPECT_THROW(g.SetCells(0, 5, "x"), EInvalidGridOperation);
  EXPECT_THROW(g.SetCol(7), EInvalidGridOperation);
  EXPECT_THROW(g.SetRow(-1), EInvalidGridOperation);
  EXPECT_THROW(g.DeleteRow(5), EInvalidGridOperation);
  EXPECT_THROW(g.SetColWidths(5, 10), EInvalidGridOperation);
  EXPECT_EQ(g.Cells(9, 9), "") << "reading outside the grid gives an empty text";
}

TEST(Grids, DeleteRowMovesRowsUp) {
  TxStringGrid g;
  for (int r = 0; r < 5; ++r) g.SetCells(1, r, QString("r%1").arg(r));
  g.SetRow(4);
  g.DeleteRow(2);
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.Cols(1), QStringList({"r0", "r1", "r3", "r4"}));
  EXPECT_EQ(g.Row(), 2) << "the current row becomes the deleted row's index";
  g.DeleteRow(3);
  EXPECT_EQ(g.Row(), 2) << "or the new last row";
}

TEST(Grids, SelectCellCanRefuse) {
  TxStringGrid g;
  g.OnSelectCell = [](TxCustomGrid*, int c, int, bool& ok) { ok = c != 3; };
  g.SetCol(2);
  EXPECT_EQ(g.Col(), 2);
  g.SetCol(3);
  EXPECT_EQ(g.Col(), 2);
}

TEST(Grids, TypingFollowsTheCellAndCommitsOnceWhenLeft) {
  TGridForm f;
  f.Grid->SetColFormatStr(1, "%0.2f");
  ShowActive(f.Window);
  ClickCell(*f.Grid, 1, 1);
  ASSERT_TRUE(f.Grid->GridFocused());
  QTest::keyClick(f.Grid, Qt::Key_1);
  ASSERT_TRUE(f.Grid->EditorShowing());
  auto* editor = QApplication::focusWidget();
  ASSERT_EQ(editor, f.Grid->InplaceEditor());
  EXPECT_EQ(f.Grid->Cells(1, 1), "1");
  QTest::keyClicks(editor, "2.5");
  EXPECT_EQ(f.Grid->Cells(1, 1), "12.5") << "every keystroke reaches the cell";
  EXPECT_TRUE(f.Commits.empty());
  QTest::keyClick(editor, Qt::Key_Down);
  Settle();
  EXPECT_EQ(f.Grid->Row(), 2);
  ASSERT_EQ(f.Commits.size(), 1u);
  EXPECT_EQ(f.Commits[0], (TCommit{1, 1, "12.50"})) << "validated with the column format";
  EXPECT_FALSE(f.Grid->EditorShowing());
}

TEST(Grids, LeavingTheGridCommits) {
  TGridForm f;
  ShowActive(f.Window);
  ClickCell(*f.Grid, 2, 2);
  QTest::keyClick(f.Grid, Qt::Key_A);
  QTest::keyClicks(QApplication::focusWidget(), "bc");
  EXPECT_EQ(f.Grid->Cells(2, 2), "abc");
  f.Other->setFocus();
  Settle();
  ASSERT_EQ(f.Commits.size(), 1u);
  EXPECT_EQ(f.Commits[0], (TCommit{2, 2, "abc"}));
  EXPECT_FALSE(f.Grid->EditorShowing());
}

TEST(Grids, EnterTogglesTheEditorAndClickOnCurrentCellOpensIt) {
  TGridForm f;
  ShowActive(f.Window);
  ClickCell(*f.Grid, 2, 1);
  EXPECT_FALSE(f.Grid->EditorShowing());
  ClickCell(*f.Grid, 2, 1);
  EXPECT_TRUE(f.Grid->EditorShowing()) << "a press on the current cell opens the editor";
  QTest::keyClicks(QApplication::focusWidget(), "x");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(f.Grid->EditorShowing());
  EXPECT_EQ(f.Commits.size(), 1u);
  QTest::keyClick(f.Grid, Qt::Key_Return);
  EXPECT_TRUE(f.Grid->EditorShowing());
}

TEST(Grids, CanEditShowVeto) {
  TGridForm f;
  f.Grid->OnCanEditShow = [](TxCustomGrid*, int c, int, bool& can) { can = c != 2; };
  ShowActive(f.Window);
  ClickCell(*f.Grid, 2, 1);
  QTest::keyClicks(f.Grid, "7");
  EXPECT_FALSE(f.Grid->EditorShowing());
  EXPECT_EQ(f.Grid->Cells(2, 1), "");
  ClickCell(*f.Grid, 3, 1);
  QTest::keyClicks(f.Grid, "7");
  EXPECT_TRUE(f.Grid->EditorShowing());
  EXPECT_EQ(f.Grid->Cells(3, 1), "7");
}

TEST(Grids, ForceReselectReRunsTheSelection) {
  TGridForm f;
  int selections = 0;
  f.Grid->OnSelectCell = [&](TxCustomGrid*, int, int, bool&) { ++selections; };
  ShowActive(f.Window);
  ClickCell(*f.Grid, 2, 2);
  EXPECT_EQ(selections, 1);
  f.Grid->ForceReselect = true;
  ClickCell(*f.Grid, 2, 2);
  EXPECT_EQ(selections, 2);
  EXPECT_FALSE(f.Grid->EditorShowing()) << "a re-selection does not open the editor";
  EXPECT_FALSE(f.Grid->ForceReselect) << "cleared by the press";
  ClickCell(*f.Grid, 2, 2);
  EXPECT_EQ(selections, 2);
  EXPECT_TRUE(f.Grid->EditorShowing());
}

namespace {
QColor PixelOfCell(TxCustomGrid& g, int col, int row) {
  const QImage img = g.viewport()->grab().toImage();
  const QRect r = g.CellRect(col, row);
  return img.pixelColor(r.right() - 2, r.bottom() - 2);
}
} // namespace

TEST(Grids, AlwaysShowCellOffHidesTheSelectionOfAnUnfocusedGrid) {
  TGridForm f;
  ShowActive(f.Window);
  ClickCell(*f.Grid, 2, 2);
  const QColor highlight = f.Grid->palette().color(QPalette::Highlight);
  f.Other->setFocus();
  Settle();
  EXPECT_EQ(PixelOfCell(*f.Grid, 2, 2), highlight) << "by default the selection shows";
  f.Grid->SetAlwaysShowCell(false);
  EXPECT_EQ(PixelOfCell(*f.Grid, 2, 2), f.Grid->Color());
}

TEST(Grids, TabInTheEditorLeavesTheGridAndCommits) {
  // The editor is made on first use, after every other control of the window.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* before = new QLineEdit(&window);
  auto* grid = new TxStringGrid(&window);
  auto* after = new QLineEdit(&window);
  for (QWidget* w : std::initializer_list<QWidget*>{before, grid, after}) layout->addWidget(w);
  std::vector<TCommit> commits;
  grid->OnDoSetData = [&](TxCustomGrid*, int c, int r) { commits.push_back({c, r, grid->Cells(c, r)}); };
  ShowActive(window);
  struct TCase {
    Qt::KeyboardModifiers Mods;
    QWidget* Expected;
    const char* Typed;
  };
  for (const auto& c : {TCase{Qt::NoModifier, after, "ab"}, TCase{Qt::ShiftModifier, before, "cd"}}) {
    commits.clear();
    ClickCell(*grid, 2, 2);
    QTest::keyClicks(grid, c.Typed);
    ASSERT_TRUE(grid->EditorShowing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, c.Mods);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), c.Expected);
    EXPECT_FALSE(grid->EditorShowing());
    EXPECT_EQ(commits, (std::vector<TCommit>{{2, 2, c.Typed}}));
  }
}

TEST(Grids, DeletingARowAboveAnOpenEditMovesTheEditWithItsCell) {
  TGridForm f;
  for (int r = 0; r < 5; ++r) f.Grid->SetCells(1, r, QString("r%1").arg(r));
  ShowActive(f.Window);
  ClickCell(*f.Grid, 1, 4);
  QTest::keyClicks(f.Grid, "new");
  ASSERT_TRUE(f.Grid->EditorShowing());
  f.Grid->DeleteRow(2);
  EXPECT_EQ(f.Grid->Cols(1), QStringList({"r0", "r1", "r3", "new"}));
  f.Grid->CommitEdit();
  EXPECT_EQ(f.Commits, (std::vector<TCommit>{{1, 3, "new"}})) << "the edit is committed where its cell went";
  EXPECT_EQ(f.Grid->Cols(1), QStringList({"r0", "r1", "r3", "new"}));
}
