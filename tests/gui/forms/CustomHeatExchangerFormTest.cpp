#include "TestCoilForm.h"

#include "gui/files/PropertiesForm.h"
#include "gui/forms/ViewForm.h"
#include "gui/reports/ReportForm.h"
#include "gui/shell/AboutBox.h"
#include "support/ValueStreamWriter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

class HeatExchangerFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = CreateForm<TTestCoilForm>();
    Form->Dialogs.Confirm = [this](QWidget*, const QString& text) {
      Questions << text;
      return Answer;
    };
    Form->Dialogs.OpenFile = [this](QWidget*, const TFileDialogSetup& setup) {
      OpenSetup = setup;
      return ChosenFile;
    };
    Form->Dialogs.SaveFile = [this](QWidget*, const TFileDialogSetup& setup) {
      SaveSetup = setup;
      return ChosenFile;
    };
  }

  QString TempFile(const std::string& name) const { return QString::fromStdString(Env.Dir.File(name)); }
  QStringList Panels() const {
    return {Form->StatusPanelText(0), Form->StatusPanelText(1), Form->StatusPanelText(2)};
  }
  void ShowAndActivate() {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  }
  // Shows the form, opens the value cell's editor of row and types text (over the cell's text with
  // replace); returns the editor for the key that ends the edit, nullptr when none opened.
  QWidget* TypeIntoValueCell(int row, const char* text, bool replace = true) {
    ShowAndActivate();
    Form->Grid->setFocus();
    Form->Grid->FocusCell(1, row);
    Form->Grid->ShowEditor();
    QWidget* editor = QApplication::focusWidget();
    if (!editor) return nullptr;
    if (replace) QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    return editor;
  }
  // Saves the current calculation under name through the form's save-as.
  void SaveAs(const QString& name) {
    ChosenFile = name;
    Form->SaveAction->trigger();
  }

  TFormEnvironment Env;
  std::unique_ptr<TTestCoilForm> Form;
  QStringList Questions;
  TAnswer Answer = TAnswer::Yes;
  QString ChosenFile;
  TFileDialogSetup OpenSetup;
  TFileDialogSetup SaveSetup;
};

} // namespace

TEST_F(HeatExchangerFormTest, CreationRunsPlacementThenSettingsAndSetsUpTheFurniture) {
  EXPECT_EQ(Form->TakeCalls(), (std::vector<std::string>{"LoadPlacement", "LoadSettings"}));
  EXPECT_TRUE(Form->GridMessages.empty());
  EXPECT_TRUE(Env.Messages.Messages.empty());
  EXPECT_EQ(Form->SettingsSeen, &Env.Common);
  EXPECT_EQ(Form->windowTitle(), "Vapra 1.3.1.2");
  EXPECT_TRUE(Form->FirstActivation);
  EXPECT_EQ(Panels(), (QStringList{"Ready...", "Not Solved", ""}));
  EXPECT_EQ(Form->StatusPanelWidth(0), 90);
  EXPECT_EQ(Form->StatusPanelWidth(1), 90);
  EXPECT_EQ(Form->StatusPanelWidth(2), 130);
  EXPECT_TRUE(Form->Saved);
  EXPECT_FALSE(Form->Solved);
  EXPECT_FALSE(Form->Modified);

  for (QAction* a :
       {Form->OpenAction, Form->SaveAction, Form->CopyAction, Form->SolveAction, Form->ViewAction,
        Form->AlignAction, Form->ResetAction, Form->AboutAction, Form->HelpAction})
    EXPECT_TRUE(Form->ButtonVisible(a)) << a->objectName().toStdString();
  for (QAction* a : {Form->PasteAction, Form->PrintAction, Form->AcceptAction, Form->CancelAction})
    EXPECT_FALSE(Form->ButtonVisible(a)) << a->objectName().toStdString();
  EXPECT_EQ(Form->ResetAction->toolTip(), "Set Imperial or Metric Units");
  EXPECT_EQ(Form->CopyAction->toolTip(), "Copy result to clipboard");
  EXPECT_EQ(Form->ButtonOf(Form->ResetAction)->menu(), Form->PopupMenu2);
  EXPECT_EQ(Form->Metric1->text(), "&Metric");
  EXPECT_EQ(Form->Imperial1->text(), "&Imperial");
  EXPECT_EQ(Form->Diagnostics1->text(), "Diagnostics");
  EXPECT_EQ(Form->GridPopupMenu, Form->PopupMenu1);
  EXPECT_FALSE(Form->OnPaste);
  EXPECT_FALSE(Form->OnPrint);
}

TEST_F(HeatExchangerFormTest, StatusPanelsFollowTheDocumentState) {
  Form->SetFileName("/some/folder/coil.sqx");
  EXPECT_EQ(Form->FileName, "/some/folder/coil.sqx");
  EXPECT_EQ(Panels(), (QStringList{"Ready...", "Not Solved", "coil.sqx"}));

  Form->SolveAction->trigger();
  EXPECT_TRUE(Form->Solved);
  EXPECT_EQ(Panels(), (QStringList{"Ready...", "Solved...", "coil.sqx"}));

  // An edit in the grid, typed into the value cell of the velocity row.
  QWidget* editor = TypeIntoValueCell(2, "3");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(Form->Coil().FaceVelocity, 3.0);
  EXPECT_TRUE(Form->Modified);
  EXPECT_FALSE(Form->Saved);
  EXPECT_FALSE(Form->Solved);
  EXPECT_EQ(Panels(), (QStringList{"Modified", "Not Solved", "coil.sqx"}));

  Form->SolveAction->trigger();
  EXPECT_EQ(Panels(), (QStringList{"Modified", "Solved...", "coil.sqx"}));

  SaveAs(TempFile("state.sqx"));
  EXPECT_TRUE(Form->Saved);
  EXPECT_FALSE(Form->Modified);
  EXPECT_EQ(Panels(), (QStringList{"Ready...", "Solved...", "state.sqx"}));

  Form->LoadFile(TempFile("state.sqx"));
  EXPECT_EQ(Panels(), (QStringList{"Ready...", "Not Solved", "state.sqx"}));
}

TEST_F(HeatExchangerFormTest, SolveErrorShowsDataErrorAndLeavesTheCalculationUnsolved) {
  ShowAndActivate();
  Form->SolveAction->trigger();
  ASSERT_TRUE(Form->Solved);
  Form->Coil().SetFaceVelocity(0); // no air flow: the solution cannot run
  Form->Calls.clear();
  QTest::keyClick(Form.get(), Qt::Key_F9);
  EXPECT_FALSE(Form->Solved);
  EXPECT_EQ(Form->StatusPanelText(1), "Data Error...");
  // The reason stays with the panel and the model.
  EXPECT_FALSE(Form->StatusPanels[1]->toolTip().isEmpty());
  EXPECT_EQ(Form->StatusPanels[1]->toolTip().toStdString(), Form->Coil().SolveMessage);
  Form->ViewAction->trigger();
  ASSERT_TRUE(Form->ReportForm->isVisible());
  EXPECT_EQ(Form->ReportForm->RichEdit1->toPlainText(), "Not Solved\n");
}

TEST_F(HeatExchangerFormTest, FirstActivationLoadsTheFileAndCreatesTheReport) {
  SaveAs(TempFile("first.sqx"));
  auto second = CreateForm<TTestCoilForm>();
  second->FileName = TempFile("first.sqx");
  second->TakeCalls();
  EXPECT_EQ(second->ReportForm, nullptr);
  second->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(second.get()));
  second->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(second.get()));
  const std::vector<std::string> calls = second->TakeCalls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.front(), "LoadFile " + TempFile("first.sqx").toStdString());
  EXPECT_EQ(calls.back(), "UpdateGrid");
  EXPECT_FALSE(second->FirstActivation);
  ASSERT_NE(second->ReportForm, nullptr);
  EXPECT_EQ(second->ReportForm->parentWidget(), second.get());
  EXPECT_EQ(TabStopPoints(*second->ReportForm->RichEdit1), (std::vector<int>{110, 170}));
  EXPECT_EQ(second->StatusPanelText(2), "first.sqx");

  // Later activations only refresh the grid.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  second->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(second.get()));
  EXPECT_EQ(second->TakeCalls(), std::vector<std::string>{"UpdateGrid"});
}

TEST_F(HeatExchangerFormTest, CloseSavesPlacementThenSettings) {
  ShowAndActivate();
  Form->TakeCalls();
  EXPECT_TRUE(Form->close());
  EXPECT_EQ(Form->TakeCalls(), (std::vector<std::string>{"SavePlacement", "SaveSettings"}));
  EXPECT_EQ(Env.Common.ReadString("TestCoilForm", "Saved", ""), "yes");
  EXPECT_TRUE(Env.App.ValueExists("TestCoilForm", "Width"));
  EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(HeatExchangerFormTest, UnnamedCalculationClosesWithoutAsking) {
  ShowAndActivate();
  Form->SetModified(true);
  EXPECT_TRUE(Form->close());
  EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(HeatExchangerFormTest, ModifiedNamedCalculationAsksBeforeClosing) {
  SaveAs(TempFile("named.sqx"));
  const std::string savedBytes = ReadFileBytes(Env.Dir.File("named.sqx"));
  ShowAndActivate();
  Form->Coil().SetSteamTemp(120);
  Form->SetModified(true);

  Answer = TAnswer::Cancel;
  Form->TakeCalls();
  EXPECT_FALSE(Form->close());
  EXPECT_TRUE(Form->isVisible());
  ASSERT_EQ(Questions.size(), 1);
  EXPECT_EQ(Questions[0], "named.sqx not saved.\rSave now?");
  EXPECT_TRUE(Form->TakeCalls().empty()); // no close steps ran

  Answer = TAnswer::No;
  EXPECT_TRUE(Form->CheckSaved());
  EXPECT_EQ(ReadFileBytes(Env.Dir.File("named.sqx")), savedBytes);

  Answer = TAnswer::Yes;
  EXPECT_TRUE(Form->close());
  EXPECT_FALSE(Form->isVisible());
  EXPECT_NE(ReadFileBytes(Env.Dir.File("named.sqx")), savedBytes);
  EXPECT_TRUE(Form->Saved);
}

TEST_F(HeatExchangerFormTest, OverwriteNeedsYes) {
  const QString name = TempFile("over.sqx");
  WriteFileBytes(name.toStdString(), "previous");
  Form->SetModified(true);

  Answer = TAnswer::No;
  SaveAs(name);
  ASSERT_EQ(Questions.size(), 1);
  EXPECT_EQ(Questions[0], "OK to overwrite " + name + " ?");
  EXPECT_EQ(ReadFileBytes(name.toStdString()), "previous");
  EXPECT_FALSE(Form->Saved);
  EXPECT_EQ(Form->FileName, "");

  Answer = TAnswer::Cancel;
  SaveAs(name);
  EXPECT_EQ(ReadFileBytes(name.toStdString()), "previous");

  Answer = TAnswer::Yes;
  SaveAs(name);
  EXPECT_EQ(ReadFileBytes(name.toStdString()).substr(0, 5), "<?xml");
  EXPECT_TRUE(Form->Saved);
  EXPECT_EQ(Form->FileName, name);
  EXPECT_EQ(Form->SaveDialog1.InitialDir, QFileInfo(name).absolutePath());
  EXPECT_EQ(Form->OpenDialog1.InitialDir, QFileInfo(name).absolutePath());

  // A new name asks nothing; the dialog starts at the current file.
  Questions.clear();
  SaveAs(TempFile("fresh.sqx"));
  EXPECT_TRUE(Questions.isEmpty());
  EXPECT_EQ(SaveSetup.FileName, name);
  EXPECT_TRUE(QFileInfo::exists(TempFile("fresh.sqx")));
}

TEST_F(HeatExchangerFormTest, OpenReadsTheDocumentAndItsProperties) {
  TPropertiesForm props(nullptr, &Env.App);
  Form->PropertiesForm = &props;
  props.EditName->setText("Plant room 3");
  props.MemoDescription->setPlainText("AHU 1\nheating coil");
  Form->Coil().SetSteamTemp(133.5);
  SaveAs(TempFile("open.sqx"));
  Form->Coil().SetSteamTemp(150);
  props.EditName->setText("Other project");
  props.MemoDescription->clear();
  Form->SetModified(true);
  Form->SetFileName("");

  ChosenFile = TempFile("open.sqx");
  Form->TakeCalls();
  Form->OpenAction->trigger();
  EXPECT_NEAR(Form->Coil().GetSteamTemp(), 133.5, 0.01); // the file keeps the saturation pressure
  EXPECT_EQ(Form->FileName, TempFile("open.sqx"));
  EXPECT_TRUE(Form->Saved);
  EXPECT_FALSE(Form->Solved);
  EXPECT_EQ(Form->OpenDialog1.InitialDir, Env.Dir.Path().string().c_str());
  const std::vector<std::string> calls = Form->TakeCalls();
  EXPECT_EQ(calls.front(), "LoadFile " + TempFile("open.sqx").toStdString());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "UpdateGrid"), calls.end());
  EXPECT_EQ(Form->Grid->Cells(1, 3), "133.5");
  EXPECT_TRUE(Env.Messages.Messages.empty());
  EXPECT_EQ(props.EditName->text(), "Plant room 3");
  EXPECT_EQ(props.Properties().Description, "AHU 1\r\nheating coil");

  // A cancelled dialog changes nothing.
  ChosenFile.clear();
  Form->OpenAction->trigger();
  EXPECT_EQ(Form->FileName, TempFile("open.sqx"));
  Form->PropertiesForm = nullptr;
}

TEST_F(HeatExchangerFormTest, OpenRefusesWrongFilesAndKeepsTheDocument) {
  SaveAs(TempFile("good.sqx"));
  const double steamTemp = Form->Coil().GetSteamTemp();
  struct TCase {
    const char* Name;
    std::string Bytes;
    const char* Message;
  };
  const TCase cases[] = {
      {"other.sqx", "<?xml version=\"1.0\"?><notadatafile program=\"x\"/>", "Invalid file format..."},
      {"program.sqx", "<?xml version=\"1.0\"?><datafile program=\"SomeOtherProgram\" version=\"1.0.0.0\"/>",
       "Invalid file format..."},
      {"signature.dat", TValueStreamWriter().WriteString("Another 1.0 DataFile").Data(),
       "Invalid file format..."},
      {"truncated.dat",
       TValueStreamWriter().WriteString("Vapra 1.1.0.0 DataFile").WriteString("Project").Data(),
       "Error reading file..."},
  };
  for (const TCase& c : cases) {
    WriteFileBytes(Env.Dir.File(c.Name), c.Bytes);
    Env.Messages.Messages.clear();
    Form->LoadFile(TempFile(c.Name));
    EXPECT_EQ(Env.Messages.Messages, std::vector<std::string>{c.Message}) << c.Name;
    EXPECT_EQ(Form->FileName, TempFile("good.sqx")) << c.Name;
    EXPECT_DOUBLE_EQ(Form->Coil().GetSteamTemp(), steamTemp) << c.Name;
  }
  // No file, no name: nothing at all.
  Env.Messages.Messages.clear();
  Form->LoadFile(TempFile("missing.sqx"));
  Form->LoadFile("");
  EXPECT_TRUE(Env.Messages.Messages.empty());
  EXPECT_EQ(Form->FileName, TempFile("good.sqx"));
}

TEST_F(HeatExchangerFormTest, FailedSaveShowsWhyAndKeepsTheState) {
  Form->SetModified(true);
  SaveAs(TempFile("no/such/folder/x.sqx"));
  EXPECT_EQ(Env.Messages.Messages.size(), 1u);
  EXPECT_FALSE(Form->Saved);
  EXPECT_EQ(Form->FileName, "");
  EXPECT_FALSE(Form->SaveFile(""));
}

TEST_F(HeatExchangerFormTest, ReportShowsTheSolvedCoilAndRefreshesOnResize) {
  ShowAndActivate();
  ASSERT_NE(Form->ReportForm, nullptr);
  Form->ViewAction->trigger();
  TReportForm& report = *Form->ReportForm;
  ASSERT_TRUE(report.isVisible());
  EXPECT_EQ(report.RichEdit1->toPlainText(), "Not Solved\n");

  Form->SolveAction->trigger();
  const QString text = report.RichEdit1->toPlainText();
  EXPECT_TRUE(text.startsWith("\nSteam Coil\n\nModel\n")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("\n\n" + QApplication::applicationDisplayName() + " 1.3.1.2\n"))
      << text.toStdString();
  const QTextDocument& doc = *report.RichEdit1->document();
  const QTextBlock titleLine = doc.findBlockByNumber(doc.blockCount() - 2);
  EXPECT_TRUE(titleLine.begin().fragment().charFormat().fontItalic());
  EXPECT_TRUE(report.RichEdit1->isReadOnly());

  // The report follows the model when the report window is resized.
  Form->Coil().SetFaceVelocity(3.1);
  Form->Coil().Solve();
  report.resize(report.width() + 30, report.height() + 20);
  QCoreApplication::processEvents();
  EXPECT_NE(report.RichEdit1->toPlainText(), text);
  EXPECT_TRUE(report.RichEdit1->toPlainText().contains("Velocity\t3.1"));

  Form->ViewAction->trigger();
  EXPECT_FALSE(report.isVisible());
}

TEST_F(HeatExchangerFormTest, ReportOpensBesideTheFormAndDropsResultsOnAnEdit) {
  ShowAndActivate();
  Form->move(20, 20);
  QCoreApplication::processEvents();
  Form->SolveAction->trigger();
  Form->ViewAction->trigger();
  TReportForm& report = *Form->ReportForm;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));
  EXPECT_GT(report.frameGeometry().left(), Form->frameGeometry().right()); // not over the form
  EXPECT_TRUE(report.RichEdit1->toPlainText().startsWith("\nSteam Coil\n"));

  // An edit in the grid leaves the calculation unsolved: the report on the screen says so at once.
  Form->windowHandle()->requestActivate(); // back from the report to the form, as a click does
  ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == Form->windowHandle(); }));
  QWidget* editor = TypeIntoValueCell(2, "3.5");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_FALSE(Form->Solved);
  EXPECT_EQ(report.RichEdit1->toPlainText(), "Not Solved\n");
}

TEST_F(HeatExchangerFormTest, TabCommitsTheGridsEditInTheForm) {
  QWidget* editor = TypeIntoValueCell(2, "3.5");
  ASSERT_NE(editor, nullptr);
  Form->Calls.clear();
  QTest::keyClick(editor, Qt::Key_Tab);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Form->Grid->EditorShowing());
  EXPECT_DOUBLE_EQ(Form->Coil().FaceVelocity, 3.5) << "the form heard of the value";
  EXPECT_EQ(Form->StatusPanelText(0), "Modified");
}

TEST_F(HeatExchangerFormTest, GridRemarksShowInTheStatusBar) {
  QWidget* editor = TypeIntoValueCell(2, "3,5");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Form->StatusBar1->currentMessage(), "\".\" is the decimal separator");
  QTest::keyClick(editor, Qt::Key_Return); // 35 m/s: above the row's 10
  QCoreApplication::processEvents();
  EXPECT_EQ(Form->Grid->Cells(1, 2), "10.00");
  EXPECT_EQ(Form->StatusBar1->currentMessage(), "Limited to 0.5\u201310 m/s");
}

TEST_F(HeatExchangerFormTest, DiagnosticsSolvesFirstAndShowsTheViewer) {
  TViewForm* shown = nullptr;
  QString textWhenShown;
  Form->Dialogs.ShowModal = [&](QDialog& dialog) {
    shown = qobject_cast<TViewForm*>(&dialog);
    if (shown) textWhenShown = shown->RichEdit1->toPlainText();
    return 0;
  };
  ASSERT_FALSE(Form->Solved);
  Form->Diagnostics1->trigger();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(Form->Solved);
  EXPECT_TRUE(textWhenShown.startsWith("Steam Coil Diagnostics\n\nModel\n")) << textWhenShown.toStdString();
  EXPECT_TRUE(textWhenShown.contains("Steam Duty\nQt = ms x hfg\n"));
  EXPECT_FALSE(textWhenShown.contains("NOT SOLVED"));

  // A second showing starts from a cleared viewer.
  Form->Diagnostics1->trigger();
  EXPECT_EQ(shown->RichEdit1->toPlainText(), textWhenShown);
}

TEST_F(HeatExchangerFormTest, CopyPutsTheCoilsCopyTextOnTheClipboard) {
  Form->SolveAction->trigger();
  Form->CopyAction->trigger();
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied, QString::fromStdString(Form->Coil().CopyText()));
  EXPECT_TRUE(copied.startsWith("Make,")) << copied.toStdString();
  EXPECT_TRUE(copied.contains("\r\nDuty,"));
}

TEST_F(HeatExchangerFormTest, MetricAndImperialReunitTheGrid) {
  ShowAndActivate();
  Form->TakeCalls();
  Form->Imperial1->trigger();
  EXPECT_EQ(Form->TakeCalls(), (std::vector<std::string>{"UpdateUnitRecords", "StoreGridUnits"}));
  EXPECT_EQ(Form->Grid->Cells(2, 3), QString::fromStdString(UnitsLabelOf(utTemperature, 1)));
  EXPECT_EQ(Form->Grid->Cells(1, 3), "302.0");                                             // 150 °C in °F
  EXPECT_EQ(Form->Grid->Cells(1, 1), QString::fromStdString(Form->Coil().GetModelText())); // no units
  TFieldValue v = Form->GetGridValue(3);
  double t = 0;
  ASSERT_TRUE(TryValueToFloat(v, t));
  EXPECT_NEAR(t, 150.0, 1e-9); // values stay in the base unit

  Form->Metric1->trigger();
  EXPECT_EQ(Form->Grid->Cells(2, 3), QString::fromStdString(UnitsLabelOf(utTemperature, 0)));
  EXPECT_EQ(Form->Grid->Cells(1, 3), "150.0");
}

TEST_F(HeatExchangerFormTest, UnitsButtonPopsTheUnitsMenu) {
  ShowAndActivate();
  Form->ResetAction->trigger();
  EXPECT_TRUE(Form->PopupMenu2->isVisible());
  Form->PopupMenu2->hide();
}

TEST_F(HeatExchangerFormTest, AboutUsesTheProgramsVersion) {
  EXPECT_EQ(Form->AboutBoxDlg1->Props.Version, "1.3.1.2");
  EXPECT_FALSE(Form->AboutBoxDlg1->Props.ProductName.isEmpty());
}

TEST_F(HeatExchangerFormTest, GridContextMenuIsDiagnosticsExceptOnUnitsCells) {
  ShowAndActivate();
  QWidget* viewport = Form->Grid->viewport();
  auto rightClick = [&](int col, int row) {
    const QRect cell = Form->Grid->visualRect(Form->Grid->model()->index(row, col));
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(), viewport->mapToGlobal(cell.center()));
    QApplication::sendEvent(viewport, &event);
  };
  rightClick(2, 3);
  EXPECT_FALSE(Form->PopupMenu1->isVisible());
  EXPECT_FALSE(Form->tfPopupMenu->isVisible());
  rightClick(1, 3);
  EXPECT_TRUE(Form->PopupMenu1->isVisible());
  Form->PopupMenu1->hide();

  QContextMenuEvent onStatusBar(QContextMenuEvent::Mouse, QPoint(5, 5),
                                Form->StatusBar1->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(Form->StatusBar1, &onStatusBar);
  EXPECT_TRUE(Form->tfPopupMenu->isVisible());
  Form->tfPopupMenu->hide();
}

TEST_F(HeatExchangerFormTest, AMessageDuringTheFirstActivationDoesNotLoadAgain) {
  WriteFileBytes(Env.Dir.File("bad.sqx"), "<?xml version=\"1.0\"?><other/>");
  Form->FileName = TempFile("bad.sqx");
  QWidget box; // stands in for the message box, which takes the focus and gives it back
  Env.Messages.WhileShowing = [&] {
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.hide();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  };
  ShowAndActivate();
  Env.Messages.WhileShowing = nullptr;
  EXPECT_EQ(Env.Messages.Messages, std::vector<std::string>{"Invalid file format..."});
  const std::vector<std::string> calls = Form->TakeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "LoadFile " + TempFile("bad.sqx").toStdString()), 1);
  EXPECT_NE(Form->ReportForm, nullptr);
}

TEST_F(HeatExchangerFormTest, DestroyingTheFormWithAnOpenEditorReachesNoHandler) {
  QWidget* editor = TypeIntoValueCell(3, "9", false);
  ASSERT_NE(editor, nullptr);
  int reached = 0;
  Form->Grid->OnDoSetData = [&reached](TxCustomGrid*, int, int) { ++reached; };
  Form->ViewAction->trigger(); // the report window is open too
  Form.reset();
  QCoreApplication::processEvents();
  // The edit committed while the window goes is dropped; the sanitizer build also checks that nothing
  // touched the destroyed form.
  EXPECT_EQ(reached, 0);
}

TEST_F(HeatExchangerFormTest, F9InTheOpenEditorCommitsTheValueAndSolves) {
  QWidget* editor = TypeIntoValueCell(2, "3.2");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_F9);
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(Form->Coil().FaceVelocity, 3.2);
  EXPECT_TRUE(Form->Solved);
  EXPECT_EQ(Panels(), (QStringList{"Modified", "Solved...", ""}));
}

TEST_F(HeatExchangerFormTest, AltSInTheOpenEditorCommitsTheValueAndSavesAs) {
  QWidget* editor = TypeIntoValueCell(3, "140");
  ASSERT_NE(editor, nullptr);
  ChosenFile = TempFile("alts.sqx");
  QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_NEAR(Form->Coil().GetSteamTemp(), 140, 1e-9);
  EXPECT_EQ(Form->FileName, TempFile("alts.sqx"));
  EXPECT_EQ(Panels(), (QStringList{"Ready...", "Not Solved", "alts.sqx"}));
}

TEST_F(HeatExchangerFormTest, SpecialFilesAndRefusedValuesAreExplainedOnASecondLine) {
  SaveAs(TempFile("good.sqx"));
  const std::string good = ReadFileBytes(Env.Dir.File("good.sqx"));
  const double steamTemp = Form->Coil().GetSteamTemp();
  std::string rows = good;
  const size_t at = rows.find("<Rows>") + 6;
  rows.replace(at, rows.find("</Rows>") - at, "1e9");
  WriteFileBytes(Env.Dir.File("rows.sqx"), rows);
  ASSERT_EQ(::mkfifo(Env.Dir.File("fifo.sqx").c_str(), 0600), 0);
  struct TCase {
    const char* Name;
    const char* Message;
  };
  const TCase cases[] = {
      {"rows.sqx", "Error reading file...\nRows 1E+09 is out of range (1 to 20)"},
      {"fifo.sqx", "Error reading file...\nnot a regular file (a FIFO)"},
  };
  for (const TCase& c : cases) {
    Env.Messages.Messages.clear();
    Form->LoadFile(TempFile(c.Name));
    EXPECT_EQ(Env.Messages.Messages, std::vector<std::string>{c.Message}) << c.Name;
    EXPECT_EQ(Form->FileName, TempFile("good.sqx")) << c.Name;
    EXPECT_DOUBLE_EQ(Form->Coil().GetSteamTemp(), steamTemp) << c.Name;
  }
  // Saving onto the FIFO is refused with the reason and leaves it a FIFO.
  Env.Messages.Messages.clear();
  SaveAs(TempFile("fifo.sqx"));
  EXPECT_EQ(Env.Messages.Messages,
            std::vector<std::string>{"Cannot write file \"" + Env.Dir.File("fifo.sqx") +
                                     "\": not a regular file (a FIFO)"});
  EXPECT_TRUE(std::filesystem::is_fifo(Env.Dir.File("fifo.sqx")));
  EXPECT_EQ(Form->FileName, TempFile("good.sqx"));
}
