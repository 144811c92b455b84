#include "TestCoilForm.h"

#include "gui/forms/TechForm.h"
#include "gui/forms/ViewForm.h"
#include "gui/grid/EntryGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

class TechFormTest : public ::testing::Test {
protected:
  void ShowAndActivate(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  void SetThreeRows() {
    Form.SetGridLines({"Property; Value; Units", "Coil Model; %s; ; PE",
                       "Air Velocity; %0.3f; m/s; NPE; 0.5; 10",
                       "Steam Temperature; %0.1f; °C; NPE; 99.6; 212.4"});
  }

  TechFormTest() {
    Form.Grid->ShowMessageBox = [this](const std::string& text) {
      Env.Messages.Messages.push_back("grid: " + text);
    };
  }

  TFormEnvironment Env;
  TTechForm Form;
};

const std::string kXmlHead =
    "<?xml version=\"1.0\"?>\r\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 "
    "Transitional//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n";

} // namespace

TEST_F(TechFormTest, RootFormDescription) {
  TRootForm root;
  EXPECT_EQ(root.windowTitle(), "Inspector");
  EXPECT_EQ(root.size(), QSize(260, 252));
  EXPECT_EQ(root.font().pointSize(), 8);
  EXPECT_EQ(root.font().family(), QApplication::font().family()) << "the desktop's font, not a fixed one";
  EXPECT_EQ(root.palette().color(QPalette::Window), root.palette().color(QPalette::Button));
}

TEST_F(TechFormTest, FourteenActionsWithTheirCaptionsHintsAndShortcuts) {
  struct TCase {
    QAction* Action;
    const char* Caption;
    const char* Hint;
    QKeySequence Shortcut;
    const char* Button; // nullptr: not on the toolbar
    bool Visible;
  };
  const TCase cases[] = {
      {Form.OpenAction, "&Open", "Open", {}, "ButtonOpen", true},
      {Form.SaveAction, "&Save", "Save", QKeySequence(Qt::ALT | Qt::Key_S), "ButtonSave", true},
      {Form.CopyAction, "&Copy", "Copy", {}, "ButtonCopy", true},
      {Form.PasteAction, "&Paste", "Paste", {}, "ButtonPaste", true},
      {Form.SolveAction, "S&olve", "Solve", QKeySequence(Qt::Key_F9), "ButtonSolve", true},
      {Form.ViewAction, "&View", "View", {}, "ButtonView", true},
      {Form.PrintAction, "&Print", "Print", {}, "ButtonPrint", true},
      {Form.AlignAction, "&Align", "Align", {}, "ButtonAlign", true},
      {Form.ResetAction, "&Reset", "Reset", {}, "ButtonReset", false},
      {Form.AboutAction, "&About", "About", {}, "ButtonAbout", false},
      {Form.HelpAction, "&Help", "Help", {}, "ButtonHelp", true},
      {Form.AcceptAction, "&Accept", "Accept", {}, "ButtonAccept", true},
      {Form.CancelAction, "&Cancel", "Cancel", {}, "ButtonCancel", true},
      {Form.ActionClip, "Clip screen", "Clip screen", {}, nullptr, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Caption);
    EXPECT_EQ(c.Action->text(), c.Caption);
    EXPECT_EQ(c.Action->toolTip(), c.Hint);
    EXPECT_EQ(c.Action->shortcut(), c.Shortcut);
    QToolButton* button = Form.ButtonOf(c.Action);
    if (!c.Button) {
      EXPECT_EQ(button, nullptr);
      continue;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), c.Button);
    EXPECT_EQ(Form.ButtonVisible(c.Action), c.Visible);
  }
  // ButtonPrint ends the first row.
  EXPECT_EQ(Form.ToolBarRows[0]->actions(),
            (QList<QAction*>{Form.OpenAction, Form.SaveAction, Form.CopyAction, Form.PasteAction,
                             Form.SolveAction, Form.ViewAction, Form.PrintAction}));
  EXPECT_EQ(Form.ToolBarRows[1]->actions(),
            (QList<QAction*>{Form.AlignAction, Form.ResetAction, Form.AboutAction, Form.HelpAction,
                             Form.CancelAction, Form.AcceptAction}));
  EXPECT_EQ(Form.tfPopupMenu->actions(), (QList<QAction*>{Form.CopytoXML1, Form.ActionClip}));
  EXPECT_EQ(Form.CopytoXML1->text(), "Copy to XML");
}

TEST_F(TechFormTest, StatusBarAndGridDescription) {
  EXPECT_EQ(Form.StatusPanelText(0), "Status");
  EXPECT_EQ(Form.StatusPanelWidth(0), 80);
  EXPECT_EQ(Form.StatusPanelWidth(1), 130);
  EXPECT_EQ(Form.StatusPanelWidth(2), 130);
  EXPECT_EQ(Form.StatusBar1->height(), 19);
  EXPECT_EQ(Form.Grid->ColCount(), 3);
  EXPECT_EQ(Form.Grid->ColWidths(0), 90);
  EXPECT_EQ(Form.Grid->ColWidths(1), 60);
  EXPECT_EQ(Form.Grid->ColWidths(2), 50);
  EXPECT_EQ(Form.Grid->DefaultRowHeight(), 16);
  EXPECT_EQ(Form.Grid->RowCount(), 2);
  EXPECT_EQ(Form.Grid->FixedCols(), 0);
  EXPECT_EQ(Form.Grid->BorderStyle(), bsNone);
  EXPECT_EQ(Form.Grid->ScrollBars(), gui::TScrollStyle::ssNone);
  EXPECT_FALSE(Form.Grid->AlwaysShowCell());
  EXPECT_EQ(Form.minimumSize(), QSize(120, 120));
}

TEST_F(TechFormTest, ActionsRunTheirEventSlots) {
  ShowAndActivate(Form);
  std::vector<QObject*> senders;
  Form.OnSolve = [&](QObject* sender) { senders.push_back(sender); };
  Form.OnSave = [&](QObject* sender) { senders.push_back(sender); };
  QTest::keyClick(&Form, Qt::Key_F9);
  QTest::keyClick(&Form, Qt::Key_S, Qt::AltModifier);
  QTest::mouseClick(Form.ButtonOf(Form.OpenAction), Qt::LeftButton); // empty slot: nothing
  EXPECT_EQ(senders, (std::vector<QObject*>{Form.SolveAction, Form.SaveAction}));
  Form.OnSolve = nullptr;
  QTest::keyClick(&Form, Qt::Key_F9);
  EXPECT_EQ(senders.size(), 2u);
}

TEST_F(TechFormTest, AcceptCommitsTheEditAndClosesWithOk) {
  SetThreeRows();
  std::vector<int> committedRows;
  Form.Grid->OnDoSetData = [&](TxCustomGrid*, int, int row) { committedRows.push_back(row); };
  ShowAndActivate(Form);
  Form.Grid->setFocus();
  Form.Grid->FocusCell(1, 2);
  Form.Grid->ShowEditor();
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, "4.25");
  QTest::mouseClick(Form.ButtonOf(Form.AcceptAction), Qt::LeftButton);
  EXPECT_EQ(Form.result(), QDialog::Accepted);
  EXPECT_FALSE(Form.isVisible());
  EXPECT_EQ(committedRows, std::vector<int>{2});
  double v = 0;
  ASSERT_TRUE(TryValueToFloat(Form.GetGridValue(2), v));
  EXPECT_DOUBLE_EQ(v, 4.25);

  ShowAndActivate(Form);
  Form.CancelAction->trigger();
  EXPECT_EQ(Form.result(), QDialog::Rejected);
  EXPECT_FALSE(Form.isVisible());
}

TEST_F(TechFormTest, EscapeDoesNotCloseTheForm) {
  ShowAndActivate(Form);
  QTest::keyClick(&Form, Qt::Key_Escape);
  EXPECT_TRUE(Form.isVisible());
}

TEST_F(TechFormTest, DeactivationCommitsThePendingEdit) {
  SetThreeRows();
  std::vector<int> committedRows;
  Form.Grid->OnDoSetData = [&](TxCustomGrid*, int, int row) { committedRows.push_back(row); };
  ShowAndActivate(Form);
  Form.Grid->setFocus();
  Form.Grid->FocusCell(1, 3);
  Form.Grid->ShowEditor();
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, "121.5");
  QWidget other;
  ShowAndActivate(other);
  EXPECT_EQ(committedRows, std::vector<int>{3});
  double v = 0;
  ASSERT_TRUE(TryValueToFloat(Form.GetGridValue(3), v));
  EXPECT_DOUBLE_EQ(v, 121.5);
}

TEST_F(TechFormTest, GridValuesGoToTheDataRows) {
  SetThreeRows();
  EXPECT_EQ(Form.DataRows, 3);
  Form.SetGridValues({TextValue("544 720 1r 6f 14c"), FloatValue(2.5), FloatValue(150)});
  EXPECT_TRUE(Env.Messages.Messages.empty());
  EXPECT_EQ(Form.Grid->Cells(1, 1), "544 720 1r 6f 14c");
  EXPECT_EQ(Form.Grid->Cells(1, 2), "2.500");
  EXPECT_EQ(Form.Grid->Cells(1, 3), "150.0");
  Form.SetGridValue(2, FloatValue(3));
  double v = 0;
  ASSERT_TRUE(TryValueToFloat(Form.GetGridValue(2), v));
  EXPECT_DOUBLE_EQ(v, 3);
  Form.SetRowEnabled(2, false);
  EXPECT_FALSE(Form.RowEnabled(2));
  EXPECT_TRUE(Form.RowEnabled(3));
}

TEST_F(TechFormTest, MismatchedValueCountShowsTheMessageAndWritesOnlyExistingRows) {
  SetThreeRows();
  Form.SetGridValues({TextValue("A"), FloatValue(1)});
  EXPECT_EQ(Env.Messages.Messages, std::vector<std::string>{"DataCount<>LineCount"});
  EXPECT_EQ(Form.Grid->Cells(1, 1), "A");
  EXPECT_EQ(Form.Grid->Cells(1, 2), "1.000");

  Env.Messages.Messages.clear();
  Form.SetGridValues({TextValue("B"), FloatValue(2), FloatValue(3), FloatValue(4), FloatValue(5)});
  EXPECT_EQ(Env.Messages.Messages, std::vector<std::string>{"DataCount<>LineCount"});
  EXPECT_EQ(Form.Grid->Cells(1, 3), "3.0");
  EXPECT_EQ(Form.Grid->RowCount(), 4);
}

TEST_F(TechFormTest, CopyToXmlIsByteExact) {
  SetThreeRows();
  Form.SetGridValues({TextValue("Main coil A"), FloatValue(2.5), FloatValue(150)});
  Form.Grid->SetCells(2, 3, "°C");
  Form.CopytoXML1->trigger();
  const std::string expected = kXmlHead + "<Main_coil_A>\r\n"
                                          "  <Air_Velocity Units=\"m/s\">2.500</Air_Velocity>\r\n"
                                          "  <Steam_Temperature Units=\"°C\">150.0</Steam_Temperature>\r\n"
                                          "</Main_coil_A>";
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
}

TEST_F(TechFormTest, CopyToXmlOfOneRowIsAnEmptyRootAndEscapesNothing) {
  Form.SetGridLines({"Property; Value; Units", "Name; %s; ; NPE"});
  Form.SetGridValue(1, TextValue("My Coil"));
  Form.CopyToXML();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), kXmlHead + "<My_Coil>\r\n</My_Coil>");

  const QString text =
      GridXmlText({{"Property", "Value", "Units"}, {"", "R", ""}, {"a <b>", "x & y", "\"q\""}});
  EXPECT_EQ(text.toStdString(), kXmlHead + "<R>\r\n  <a_<b> Units=\"\"q\"\">x & y</a_<b>>\r\n</R>");
}

TEST_F(TechFormTest, AlignSizesColumnsAndWindow) {
  SetThreeRows();
  Form.SetGridValues({TextValue("544 720 1r 6f 14c with a long name"), FloatValue(2.5), FloatValue(150)});
  ShowAndActivate(Form);
  Form.AlignActionExecute();
  QCoreApplication::processEvents();

  const QFontMetrics m(Form.Grid->font());
  auto widest = [&](int col) {
    int w = 50;
    for (int r = 0; r < Form.Grid->RowCount(); ++r)
      w = std::max(w, m.horizontalAdvance(Form.Grid->Cells(col, r)));
    return w;
  };
  const int w0 = std::max(widest(0) + 10, 90);
  const int w1 = std::max(widest(1) + 25, 60);
  const int w2 = widest(2) + 15;
  EXPECT_EQ(Form.Grid->ColWidths(0), w0);
  EXPECT_EQ(Form.Grid->ColWidths(1), w1);
  EXPECT_EQ(Form.Grid->ColWidths(2), w2);
  EXPECT_GT(w1, 200); // the long model text widened the value column

  const int pitch = Form.Grid->RowHeights(0) + Form.Grid->GridLineWidth();
  const int frameHeight = Form.frameGeometry().height() - Form.height();
  const int h = pitch * 4 - 1 + Form.ToolBar1->height() + 19 + frameHeight + 2;
  ASSERT_LT(h, 400);
  EXPECT_EQ(Form.frameGeometry().height(), h);
  EXPECT_EQ(Form.width(), w0 + w1 + w2 + 3 - 1);
  // Every row is in view.
  EXPECT_GE(Form.Grid->height(), pitch * 4);
}

TEST_F(TechFormTest, AlignLimitsTheHeightTo400AndWidensForTheScrollBar) {
  std::vector<std::string> specs{"Property; Value; Units"};
  for (int i = 1; i <= 40; ++i) specs.push_back("Row " + std::to_string(i) + "; %0.1f; kW; NPE; 0; 500");
  Form.SetGridLines(specs);
  ShowAndActivate(Form);
  Form.AlignActionExecute();
  QCoreApplication::processEvents();
  const int pitch = Form.Grid->RowHeights(0) + Form.Grid->GridLineWidth();
  ASSERT_GT(pitch * 41, 400);
  EXPECT_EQ(Form.frameGeometry().height(), 400);
  const int columns = Form.Grid->ColWidths(0) + Form.Grid->ColWidths(1) + Form.Grid->ColWidths(2);
  EXPECT_EQ(Form.width(), columns + 3 - 1 + 19);
}

TEST_F(TechFormTest, ClipScreenSavesAJpegAndPutsThePictureOnTheClipboard) {
  SetThreeRows();
  ShowAndActivate(Form);
  Form.ClipFolder = QString::fromStdString(Env.Dir.Path().string());
  WriteFileBytes(Env.Dir.Path() / (AppName() + ".jpg"), "an earlier picture");
  const QString path = Form.ClipScreen();
  ASSERT_EQ(path.toStdString(), (Env.Dir.Path() / (AppName() + ".jpg")).string());
  const std::string bytes = ReadFileBytes(path.toStdString());
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
  const QImage saved(path);
  EXPECT_EQ(saved.size(), Form.frameGeometry().size());
  EXPECT_EQ(QApplication::clipboard()->image().size(), Form.frameGeometry().size());
}

TEST_F(TechFormTest, ClipScreenFromTheContextMenuWaitsForTheMenuToClose) {
  ShowAndActivate(Form);
  Form.ClipFolder = QString::fromStdString(Env.Dir.Path().string());
  const std::string file = (Env.Dir.Path() / (AppName() + ".jpg")).string();
  bool menuGoneAtCapture = false;
  QString clipped;
  Form.OnClipped = [&](const QString& path) {
    menuGoneAtCapture = !Form.tfPopupMenu->isVisible() && !QApplication::activePopupWidget();
    clipped = path;
  };
  Form.tfPopupMenu->popup(Form.mapToGlobal(QPoint(20, 20)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.tfPopupMenu));
  QTest::mouseClick(Form.tfPopupMenu, Qt::LeftButton, Qt::NoModifier,
                    Form.tfPopupMenu->actionGeometry(Form.ActionClip).center());
  EXPECT_FALSE(std::filesystem::exists(file)) << "not while the menu is still on the screen";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !clipped.isEmpty(); }, 3000));
  EXPECT_TRUE(menuGoneAtCapture);
  EXPECT_EQ(clipped.toStdString(), file);
  EXPECT_EQ(QImage(clipped).size(), Form.frameGeometry().size());
}

TEST_F(TechFormTest, ToolBarGlyphsComeWithTheProgram) {
  const QString theme = QIcon::themeName();
  QIcon::setThemeName("no-such-theme"); // as on a desktop without an icon theme
  TTechForm form;
  for (QAction* action :
       {form.OpenAction, form.SaveAction, form.CopyAction, form.PasteAction, form.SolveAction,
        form.ViewAction, form.PrintAction, form.AlignAction, form.ResetAction, form.AboutAction,
        form.HelpAction, form.CancelAction, form.AcceptAction, form.ActionClip}) {
    SCOPED_TRACE(action->objectName().toStdString());
    const QImage glyph = action->icon().pixmap(QSize(16, 16)).toImage();
    ASSERT_FALSE(glyph.isNull());
    int inked = 0;
    for (int y = 0; y < glyph.height(); ++y)
      for (int x = 0; x < glyph.width(); ++x) inked += qAlpha(glyph.pixel(x, y)) > 128 ? 1 : 0;
    EXPECT_GT(inked, 10) << "a drawn glyph, not an empty icon";
  }
  EXPECT_NE(form.OpenAction->icon().pixmap(16).toImage(), form.SaveAction->icon().pixmap(16).toImage());
  QIcon::setThemeName(theme);
}

TEST_F(TechFormTest, ViewerDescription) {
  TViewForm viewer(nullptr, &Env.App);
  EXPECT_EQ(viewer.windowTitle(), "Viewer");
  EXPECT_EQ(viewer.minimumSize(), QSize(190, 230));
  EXPECT_EQ(viewer.TopPanel->height(), 9);
  EXPECT_TRUE(viewer.RichEdit1->isReadOnly());
  EXPECT_FALSE(viewer.RichEdit1->tabChangesFocus());
  EXPECT_EQ(TabStopPoints(*viewer.RichEdit1), (std::vector<int>{80, 130}));
  viewer.Sink().AddReportLine("Ao = 12.3\tm²", fsBold, 8, clWindowText);
  EXPECT_EQ(viewer.RichEdit1->toPlainText(), "Ao = 12.3\tm²\n");
  viewer.Clear();
  EXPECT_EQ(viewer.RichEdit1->toPlainText(), "");

  ShowAndActivate(viewer);
  QWidget other;
  ShowAndActivate(other);
  EXPECT_TRUE(Env.App.ValueExists("ViewForm", "Left"));
  EXPECT_TRUE(Env.App.ValueExists("ViewForm", "Height"));
}

TEST_F(TechFormTest, ViewerLaysOutItsTabStopsAndOpensAtTheTop) {
  TViewForm viewer(nullptr, &Env.App);
  // The title bar offers the system menu and close only.
  const Qt::WindowFlags flags = viewer.windowFlags();
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

  viewer.Sink().AddReportLine("Pressure drop\t12.5\tPa", 0, 8, clWindowText);
  for (int i = 0; i < 200; ++i) viewer.Sink().AddReportLine("line " + std::to_string(i), 0, 8, clWindowText);
  viewer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  QCoreApplication::processEvents();
  const QTextBlock first = viewer.RichEdit1->document()->firstBlock();
  ASSERT_TRUE(first.layout() && first.layout()->lineCount() > 0);
  const QTextLine line = first.layout()->lineAt(0);
  // The stops are points of the 8 pt base size: they grow with the viewer's font as its lines do.
  const double scale = viewer.RichEdit1->font().pointSizeF() / 8.0;
  EXPECT_NEAR(line.cursorToX(first.text().indexOf('\t') + 1), 80 * 96.0 / 72.0 * scale, 1.0);
  EXPECT_NEAR(line.cursorToX(first.text().lastIndexOf('\t') + 1), 130 * 96.0 / 72.0 * scale, 1.0);
  ASSERT_GT(viewer.RichEdit1->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(viewer.RichEdit1->verticalScrollBar()->value(), 0);
}

TEST_F(TechFormTest, AlignBeforeTheFirstShowingGivesTheSameSize) {
  SetThreeRows();
  Form.AlignActionExecute(); // as a form does while it is created
  const QSize hidden = Form.size();
  ShowAndActivate(Form);
  Form.AlignActionExecute();
  QCoreApplication::processEvents();
  EXPECT_EQ(Form.size(), hidden);
}

// Without a mouse: Tab goes from the grid through the tool buttons, Ctrl+Enter runs a row's "..."
// editor, Shift+F10 opens the context menu.
TEST_F(TechFormTest, TheKeyboardReachesEveryCommand) {
  SetThreeRows();
  int edits = 0;
  Form.Grid->SetPropEditor(1, [&edits](TFieldValue&) {
    ++edits;
    return kPropEditCancelled;
  });
  ShowAndActivate(Form);
  EXPECT_EQ(QApplication::focusWidget(), Form.Grid)
      << "the grid still takes the focus first, not "
      << QApplication::focusWidget()->objectName().toStdString();
  Form.Grid->FocusCell(1, 1);
  QTest::keyClick(Form.Grid, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(edits, 1);
  Form.Grid->FocusCell(1, 2); // a row without an editor
  QTest::keyClick(Form.Grid, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(edits, 1);

  QStringList reached;
  for (int i = 0; i < 20; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    if (focus == Form.Grid) break;
    if (auto* button = qobject_cast<QToolButton*>(focus)) reached << button->defaultAction()->objectName();
  }
  QStringList shown;
  for (QToolBar* bar : Form.ToolBarRows)
    for (QAction* a : bar->actions())
      if (a->isVisible()) shown << a->objectName();
  EXPECT_EQ(reached, shown);
  EXPECT_TRUE(reached.contains("SolveAction"));

  Form.Grid->setFocus();
  QTest::keyClick(Form.Grid, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(Form.tfPopupMenu->isVisible());
  Form.tfPopupMenu->hide();
}
