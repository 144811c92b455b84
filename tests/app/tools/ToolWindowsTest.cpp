// The tool windows as the started program connects them to its main window (offscreen, real widgets):
// the row editors of rows 1 to 3, "Calibrate Coil Performance", "Step-by-Step Simulation" and the chart
// program behind "Plot process on Moistra". The program starts once for the whole test program: start-up
// fixes process-wide names and folders.
#include "app/VapraProgram.h"
#include "app/forms/VapraForm.h"
#include "core/coil/CoilLimits.h"
#include "core/coil/FatEditing.h"
#include "core/coil/SteamCoilInput.h"
#include "core/text/Format.h"

#include "gui/grid/GridTestSupport.h"
#include "support/TempDir.h"

#include "core/platform/AppFolders.h"
#include "core/platform/MessageSink.h"
#include "core/psychro/ProcessFile.h"
#include "core/psychro/Psychro.h"
#include "core/text/Format.h"
#include "core/units/UnitChoices.h"
#include "core/units/UnitRecs.h"
#include "gui/chart/ChartPanel.h"
#include "gui/chart/DataChart.h"
#include "gui/editor/IniPadForm.h"
#include "gui/grid/EntryGrid.h"
#include "gui/platform/ChartProgramPath.h"
#include "gui/platform/DesktopFolders.h"
#include "gui/psychro/AirStateDlg.h"
#include "gui/psychro/AltBaromForm.h"
#include "gui/psychro/SelectLocationForm.h"
#include "gui/tools/CalibrateForm.h"
#include "gui/tools/CoilMakerForm.h"
#include "gui/tools/CoilSelectionForm.h"
#include "gui/tools/CoilSettingsForm.h"
#include "gui/tools/FatForm.h"
#include "gui/tools/ToolControls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace vapra;
using namespace vapra::app;
using namespace vapra::gui;
using vapra::gui::test::ShowActive;
using vapra::gui::test::WhenModal;

namespace {

constexpr int kChartProgramWaitMs = 5000; // how long the started chart program may take to record its file

class ToolWindowsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    setenv("VAPRA_DATA_DIR", (vapra::test::SourceDir() / "data").c_str(), 1);
    Dir = new vapra::test::TTempDir;
    // The maker's "user" value names the calibrating user (in another case), as an engineering
    // installation has it; start-up reads it.
    InstallDesktopRegKeys();
    MakerRegKey().WriteString("", "user", "vantrel ENGINEERING");
    Program = new TVapraProgram;
    TStartUpOptions options;
    options.DataListPath = Dir->File("Vapra.ini");
    options.CommandLineFile = QString();
    Program->StartUp(options);
    Program->CoilTools().Calibrate->CalibrationFile = Dir->Path() / "vapra.cal";
    Program->CoilTools().Maker->PlacementIni = Dir->File("placement.ini");
    Program->ShowMainForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  }
  static void TearDownTestSuite() {
    Form().SetSaved(true);
    Form().close();
    delete Program;
    delete Dir;
    unsetenv("VAPRA_DATA_DIR");
  }

  void SetUp() override {
    Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  }

  static TVapraForm& Form() { return Program->MainForm(); }
  static QString Cell(int row, int col = 1) { return Form().Grid->Cells(col, row); }

  // Selects the value cell of row and clicks the editor button that shows beside it.
  static void ClickRowEditor(int row) {
    Form().Grid->setFocus();
    Form().Grid->FocusCell(1, row);
    QToolButton* button = Form().Grid->PropEditButton();
    ASSERT_TRUE(button->isVisible()) << "row " << row << " has its editor button";
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
  }

  // Types text into an edit and leaves it with Return, as the tool windows expect.
  static void TypeInto(QWidget* edit, const char* text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // Types text into the value cell of row of a grid and ends the edit with Return.
  static void TypeIntoGrid(TEntryGrid& grid, int row, const char* text) {
    grid.setFocus();
    grid.FocusCell(1, row);
    grid.ShowEditor();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  static vapra::test::TTempDir* Dir;
  static TVapraProgram* Program;
};

vapra::test::TTempDir* ToolWindowsTest::Dir = nullptr;
TVapraProgram* ToolWindowsTest::Program = nullptr;

TEST_F(ToolWindowsTest, StartUpCreatesTheToolWindowsHiddenAndConnectsThem) {
  const TCoilToolForms& tools = Program->CoilTools();
  for (QWidget* w : std::initializer_list<QWidget*>{tools.Fat, tools.Settings, tools.Maker, tools.Calibrate,
                                                    tools.Chart, tools.IniPad, &Program->AltBaromForm(),
                                                    &Program->SelectLocationForm()}) {
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
  }
  EXPECT_EQ(tools.Fat->MakerForm, tools.Maker);
  EXPECT_EQ(tools.Fat->SettingsForm, tools.Settings);
  EXPECT_EQ(tools.Maker->IniPad, tools.IniPad);
  EXPECT_EQ(Program->AltBaromForm().Locations(), &Program->SelectLocationForm());
  ASSERT_NE(Form().OnCoilDlg, nullptr);
  EXPECT_EQ(Form().OnCoilDlg->Caption, "On Coil State");
  EXPECT_EQ(Form().OnCoilDlg->ItemName(), "OnCoil");
  for (int row : {vrModel, vrBarometer, vrOnCoil})
    EXPECT_EQ(Form().Grid->Field(row)->Kind, ekPropEditor) << row;
  EXPECT_TRUE(Form().CalibrateCoil1->isVisible()) << "the maker's user is the calibrating user";
  EXPECT_TRUE(Form().Stepbystepsimulation1->isVisible());
}

TEST_F(ToolWindowsTest, TheBarometerToolSetsRowTwoAndReStatesTheAirAtTheNewPressure) {
  const QString onCoil = Cell(vrOnCoil);
  const double velocity = Form().SteamCoil().FaceVelocity;
  struct Case {
    const char* Typed;
    bool Accept;
    QString Row;
  };
  for (const Case& c : {Case{"90", true, "90.000"}, Case{"80", false, "90.000"}}) {
    WhenModal<TAltBaromForm>([&](TAltBaromForm& tool) {
      ASSERT_EQ(&tool, &Program->AltBaromForm());
      ShowActive(tool);
      EXPECT_EQ(tool.edPa->text().toDouble(), Cell(vrBarometer).toDouble());
      TypeInto(tool.edPa, c.Typed);
      (c.Accept ? tool.ToolButton1 : tool.ToolButton2)->trigger();
    });
    ClickRowEditor(vrBarometer);
    EXPECT_EQ(Cell(vrBarometer), c.Row) << c.Typed;
    EXPECT_DOUBLE_EQ(Form().Pressure, 90.0) << c.Typed;
    EXPECT_DOUBLE_EQ(Form().AirOnState().P, 90.0);
    EXPECT_DOUBLE_EQ(Form().AirOffState().P, 90.0);
    EXPECT_EQ(Cell(vrOnCoil), onCoil) << "the air keeps its dry and wet bulb";
    EXPECT_DOUBLE_EQ(Form().SteamCoil().FaceVelocity, velocity);
  }
}

TEST_F(ToolWindowsTest, TheOnCoilDialogSetsRowThree) {
  struct Case {
    const char* WetBulb;
    bool Accept;
    QString Row;
  };
  for (const Case& c : {Case{"18", true, "25.0/18.0"}, Case{"16", false, "25.0/18.0"}}) {
    WhenModal<TAirStateBox>([&](TAirStateBox& b) {
      TAirStateBox* box = &b;
      ShowActive(b);
      EXPECT_EQ(box->windowTitle(), "On Coil Air");
      EXPECT_EQ(box->Grid->Cells(1, 1), "On Coil");
      EXPECT_EQ(box->Grid->Cells(1, 2).toDouble(), Form().Pressure);
      EXPECT_FALSE(box->RowEnabled(2)) << "the pressure is the barometer's";
      TypeIntoGrid(*box->Grid, 3, "25");
      TypeIntoGrid(*box->Grid, 4, c.WetBulb);
      if (c.Accept)
        box->AcceptActionExecute();
      else
        box->CancelActionExecute();
    });
    ClickRowEditor(vrOnCoil);
    EXPECT_EQ(Cell(vrOnCoil), c.Row) << c.WetBulb;
    EXPECT_DOUBLE_EQ(Form().AirOnState().WB, 18.0);
  }
}

// Values a tool window reaches but the row does not take are refused as typed ones would be, with the
// row's message, and change nothing: La Paz's barometer from the location picker, a saturated 99 °C from
// the air-state dialog.
TEST_F(ToolWindowsTest, AToolWindowsValueOutsideItsRowIsRefusedWithTheRowsMessage) {
  struct TRecording : TMessageSink {
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    std::vector<std::string> Messages;
  } messages;
  const TScopedMessageSink recording(messages);
  const QString barometer = Cell(vrBarometer), onCoil = Cell(vrOnCoil);
  const double pressure = Form().Pressure;
  WhenModal<TAltBaromForm>([&](TAltBaromForm& tool) {
    ShowActive(tool);
    tool.SetAltitude(4071.0); // what picking La Paz - El Alto does
    tool.ToolButton1->trigger();
  });
  ClickRowEditor(vrBarometer);
  // The tool hands on the pressure its edit shows, to three decimals.
  const double shown = std::stod(Format("%0.3f", AtmPressure(4071.0)));
  EXPECT_EQ(messages.Messages,
            std::vector<std::string>{Format("Barometer %0.6g kPa is out of range (70 to 120 kPa)", shown)});
  EXPECT_EQ(Cell(vrBarometer), barometer);
  EXPECT_DOUBLE_EQ(Form().Pressure, pressure);
  EXPECT_DOUBLE_EQ(Form().AirOnState().P, pressure);

  // States the dialog itself takes (a dry 99 °C, a warm 60/30) that lie above the row's 45 °C.
  const std::pair<const char*, const char*> states[] = {{"99", "40"}, {"60", "30"}};
  for (const auto& state : states) {
    const char* dryBulb = state.first; // a lambda may not capture a structured binding before C++20's fix
    const char* wetBulb = state.second;
    messages.Messages.clear();
    WhenModal<TAirStateBox>([&](TAirStateBox& box) {
      ShowActive(box);
      TypeIntoGrid(*box.Grid, 3, dryBulb);
      TypeIntoGrid(*box.Grid, 4, wetBulb);
      box.AcceptActionExecute();
    });
    ClickRowEditor(vrOnCoil);
    EXPECT_EQ(messages.Messages, std::vector<std::string>{"On Coil " + std::string(dryBulb) +
                                                          " °C is out of range (-10 to 45 °C)"});
    EXPECT_EQ(Cell(vrOnCoil), onCoil) << dryBulb;
  }
  Form().SolveCoil();
  EXPECT_TRUE(Form().IsSolved()) << "the coil still has its own air";
  EXPECT_EQ(Form().StatusPanelText(1), "Solved...");
  EXPECT_LT(Form().AirOnState().DB, 45.0);
}

TEST_F(ToolWindowsTest, TheFinAndTubeEditorChangesTheCoilModelRow) {
  TFatForm& fat = *Program->CoilTools().Fat;
  const int rows = Form().SteamCoil().GetRows();
  WhenModal<TFatForm>([&](TFatForm& w) {
    ASSERT_EQ(&w, &fat);
    EXPECT_EQ(fat.Coil(), &Form().SteamCoil());
    EXPECT_EQ(Program->CoilTools().Settings->Coil(), &Form().SteamCoil());
    EXPECT_FALSE(fat.CBKeepAirFlow->isChecked());
    QTest::mouseClick(fat.RowsSpin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Form().SteamCoil().GetRows(), rows + 1);
    EXPECT_TRUE(Form().Solved) << "each change of the editor solves the form";
    fat.AcceptButton->click();
  });
  ClickRowEditor(vrModel);
  EXPECT_EQ(Cell(vrModel), QString::fromStdString(Form().SteamCoil().GetModelText()));
  EXPECT_TRUE(Cell(vrModel).contains(QString("%1r").arg(rows + 1))) << Cell(vrModel).toStdString();
  EXPECT_EQ(Form().Stored.ModelText, Form().SteamCoil().GetModelText());

  // Cancel puts the construction back.
  WhenModal<TFatForm>([&](TFatForm&) {
    QTest::mouseClick(fat.RowsSpin->UpButton(), Qt::LeftButton);
    fat.CancelButton->click();
  });
  ClickRowEditor(vrModel);
  EXPECT_EQ(Form().SteamCoil().GetRows(), rows + 1);
  EXPECT_TRUE(Cell(vrModel).contains(QString("%1r").arg(rows + 1))) << Cell(vrModel).toStdString();
}

// The first-run coil in the main window (or another model): 2.50 m/s in row 5, "Heating Duty".
void StartFromTheFirstRunCoil(TVapraForm& form, const char* model = "544 720 1r 6f 14c") {
  form.SetGridValue(vrCalculate, IntValue(0));
  form.GridDoSetData(vrCalculate);
  form.SetGridValue(vrModel, TextValue(model));
  form.GridDoSetData(vrModel);
  form.SetGridValue(vrAirVelocity, FloatValue(2.5));
  form.GridDoSetData(vrAirVelocity);
  form.Solve();
}

// The text of a length in metres as the edit shows lengths (its display unit).
QString LengthText(const TToolEdit& edit, double metres) {
  const double perMetre = edit.text().toDouble() / edit.Number();
  return QString::number(metres * perMetre, 'f', 4);
}

TEST_F(ToolWindowsTest, KeepEnteredAirflowHoldsTheVolumeWhenTheEditorChangesTheFace) {
  // The finned length doubles from 0.720 m at 2.50 m/s, the entered volume kept; then the face is
  // sized for 60 kW at that volume. One row needs a face so large for it that the velocity falls below
  // row 5's range, which the main window says; two rows give a usual coil.
  struct TCase {
    const char* Model;
    bool VelocityInRowRange;
  };
  const TCase cases[] = {{"544 720 1r 6f 14c", false}, {"544 720 2r 6f 14c", true}};
  TSteamCoil& coil = Form().SteamCoil();
  TFatForm& fat = *Program->CoilTools().Fat;
  for (const TCase& k : cases) {
    StartFromTheFirstRunCoil(Form(), k.Model);
    const double volume = coil.VolumeFlow;
    const double velocity = coil.FaceVelocity;
    ASSERT_NEAR(velocity, 2.5, 1e-12);
    WhenModal<TFatForm>([&](TFatForm&) {
      ShowActive(fat);
      fat.CBKeepAirFlow->setChecked(true);
      TypeInto(fat.FinnedLengthEd, LengthText(*fat.FinnedLengthEd, 1.44).toUtf8().constData());
      EXPECT_NEAR(coil.GetLength(), 1.44, 1e-12) << k.Model;
      EXPECT_NEAR(coil.VolumeFlow, volume, 1e-12) << k.Model << ": the air volume stays";
      EXPECT_NEAR(coil.FaceVelocity, velocity / 2, 1e-12) << k.Model << ": the velocity follows the face";
      EXPECT_NEAR(Cell(vrAirVolume).toDouble(), volume, 0.001) << k.Model;
      EXPECT_NEAR(Cell(vrAirVelocity).toDouble(), velocity / 2, 0.001) << k.Model;
      TypeInto(fat.DesignDutyEd, "60");
      QTest::mouseClick(fat.AutoFaceArea, Qt::LeftButton);
      EXPECT_NEAR(coil.Qt, 60.0, 0.06) << coil.GetModelText();
      EXPECT_NEAR(coil.VolumeFlow, volume, 1e-12) << coil.GetModelText();
      EXPECT_EQ(Holds(kAirVelocityRow, coil.FaceVelocity), k.VelocityInRowRange) << coil.GetModelText();
      EXPECT_TRUE(Form().Solved) << coil.GetModelText();
      EXPECT_EQ(Form().StatusPanelText(1), k.VelocityInRowRange ? "Solved..." : "Solved... (out of range)");
      EXPECT_NEAR(Form().DesignDuty, 60.0, 0.06);
      fat.AcceptButton->click();
    });
    ClickRowEditor(vrModel);
    EXPECT_NEAR(coil.VolumeFlow, volume, 1e-12);
  }
  fat.CBKeepAirFlow->setChecked(false);
}

TEST_F(ToolWindowsTest, EveryAutoSizeOfTheEditorGivesWhatTheEngineSizesAndSaysHowCloseItCame) {
  // Row 5 at 2.50 m/s while the design settings size at their own face velocity: each sizing of the
  // editor must end as the engine's sizing of the same coil ends, whatever the row holds. The
  // continuous searches reach the target; the whole-number ones show their margin over it; a target
  // beyond every limit is said to be out of reach, and the main window is not solved.
  using TMode = TSizeMode;
  struct TCase {
    const char* Name;
    TLinkLabel* TFatForm::*Link;
    TMode Mode;
    double Target;
    bool Reached;
  };
  const TCase cases[] = {
      {"face area", &TFatForm::AutoFaceArea, TMode::szFaceArea, 60.0, true},
      {"height", &TFatForm::HeightLabel, TMode::szHeight, 60.0, true},
      {"length", &TFatForm::LengthLabel, TMode::szLength, 60.0, true},
      {"rows", &TFatForm::RowsLabel, TMode::szRows, 100.0, true},
      {"rows and fins", &TFatForm::AutoRowsFins, TMode::szRowsFins, 100.0, true},
      {"face area", &TFatForm::AutoFaceArea, TMode::szFaceArea, 100000.0, false},
      {"length", &TFatForm::LengthLabel, TMode::szLength, 100000.0, false},
  };
  TFatForm& fat = *Program->CoilTools().Fat;
  TSteamCoil& coil = Form().SteamCoil();
  for (const TCase& k : cases) {
    StartFromTheFirstRunCoil(Form());
    ASSERT_NEAR(coil.FaceVelocity, 2.5, 1e-12);
    WhenModal<TFatForm>([&](TFatForm&) {
      ShowActive(fat);
      TypeInto(fat.DesignDutyEd, QString::number(k.Target).toUtf8().constData());
      // The coil as the editor sizes it (the design settings attached to it with the editor).
      const TSteamSizing engine = SizeSteamCoil(coil.Input(), k.Mode, 0, k.Target);
      QTest::mouseClick(fat.*k.Link, Qt::LeftButton);
      const QString page = fat.HtmlLines().join('\n');
      // The editor hands on a coil that can be built: the engine's coil with any value that could not
      // (circuits beyond the tubes of a face held at its limit) moved to the nearest buildable one.
      TSteamCoilSetup sized = MakeSteamCoil(engine.Input);
      const std::vector<std::string>& moved = engine.Moved;
      EXPECT_EQ(coil.GetModelText(), sized.Coil->GetModelText()) << k.Name;
      EXPECT_EQ(page.contains("cannot be built"), !moved.empty()) << k.Name << ": " << page.toStdString();
      if (k.Reached) {
        EXPECT_TRUE(moved.empty()) << k.Name << ": a sizing that reaches its target builds";
      }
      EXPECT_EQ(Cell(vrModel).toStdString(), coil.GetModelText()) << k.Name;
      if (k.Reached) {
        ASSERT_EQ(engine.Rating.Status, ssNone) << k.Name;
        // The same search; the later solutions start from other first guesses, so the last digits differ.
        EXPECT_NEAR(coil.Qt, engine.Rating.Qt, 1e-9 * k.Target) << k.Name;
        EXPECT_TRUE(Form().Solved) << k.Name;
        EXPECT_EQ(Form().StatusPanelText(1), "Solved...") << k.Name;
        const QString margin = QString::fromStdString(
            Format("margin %+0.1f %%", 100 * (engine.Rating.Qt - k.Target) / k.Target));
        EXPECT_TRUE(page.contains(margin)) << k.Name << ": " << page.toStdString();
        if (k.Mode == TMode::szFaceArea || k.Mode == TMode::szLength) {
          EXPECT_NEAR(coil.Qt, k.Target, 0.001 * k.Target) << k.Name;
        }
      } else {
        ASSERT_NE(engine.Rating.Status, ssNone) << k.Name;
        EXPECT_TRUE(page.contains("not reached")) << k.Name << ": " << page.toStdString();
        EXPECT_FALSE(Form().Solved) << k.Name;
        EXPECT_TRUE(Form().StatusPanelText(1).startsWith("Not Solved: Not sized for 100000.0 kW: "))
            << k.Name << ": " << Form().StatusPanelText(1).toStdString();
      }
      fat.CancelButton->click();
    });
    ClickRowEditor(vrModel);
  }
}

TEST_F(ToolWindowsTest, CalibrationAcceptedKeepsTheFactorsAndResetThenCancelLeavesThem) {
  TCalibrateForm& calibrate = *Program->CoilTools().Calibrate;
  WhenModal<TCalibrateForm>([&](TCalibrateForm& w) {
    ASSERT_EQ(&w, &calibrate);
    ShowActive(w);
    EXPECT_EQ(calibrate.Coil(), &Form().SteamCoil());
    TypeInto(calibrate.DutyFactorEdit, "1.1");
    TypeInto(calibrate.hoFactorEdit, "0.9");
    calibrate.ToolButton1->trigger(); // Accept
  });
  Form().CalibrateCoil1->trigger();
  EXPECT_DOUBLE_EQ(Form().DutyFactor, 1.1);
  EXPECT_DOUBLE_EQ(Form().hoFactor, 0.9);
  EXPECT_DOUBLE_EQ(Form().hiFactor, 1.0);
  EXPECT_TRUE(Form().Modified);
  EXPECT_EQ(Cell(vrDesignDuty, 0), "Design Duty §");

  WhenModal<TCalibrateForm>([&](TCalibrateForm&) {
    calibrate.ToolButton4->trigger(); // Reset
    EXPECT_EQ(calibrate.DutyFactorEdit->text().toDouble(), 1.0);
    calibrate.ToolButton3->trigger(); // Cancel
  });
  Form().CalibrateCoil1->trigger();
  EXPECT_DOUBLE_EQ(Form().DutyFactor, 1.1);
  EXPECT_DOUBLE_EQ(Form().hoFactor, 0.9);
  // Cancel leaves the coil's own factors as they were before the window opened, too.
  EXPECT_DOUBLE_EQ(Form().SteamCoil().DutyFactor, 1.1);
  EXPECT_DOUBLE_EQ(Form().SteamCoil().hoFactor, 0.9);
}

TEST_F(ToolWindowsTest, StepByStepShowsTheFourTemperatureProfiles) {
  TDataChart& chart = *Program->CoilTools().Chart;
  Form().SetSolved(false);
  WhenModal<TDataChart>([&](TDataChart& w) {
    ASSERT_EQ(&w, &chart);
    EXPECT_EQ(chart.windowTitle(), "Step-by-Step Simulation");
    QStringList captions;
    for (QLabel* l : chart.SeriesLabels) captions << l->text();
    EXPECT_EQ(captions, (QStringList{"Fluid", "Air", "Surface", "Dew Point"}));
    EXPECT_EQ(chart.gPanel->Lines().size(), 4u);
    EXPECT_TRUE(chart.DutyLabel->text().startsWith("Duty ")) << chart.DutyLabel->text().toStdString();
    EXPECT_TRUE(chart.DutyLabel->text().endsWith(" kW"));
    // Air from the entering state towards the leaving one, the steam at its one temperature.
    const TSteamCoil& coil = Form().SteamCoil();
    double first = 0, last = 0;
    ASSERT_EQ(std::sscanf(chart.AirLabel->text().toUtf8().constData(), "%lf - %lf", &first, &last), 2)
        << chart.AirLabel->text().toStdString();
    EXPECT_GE(first, coil.AirOn->DB);
    EXPECT_LT(first, last);
    EXPECT_LE(last, coil.AirOff->DB + 1.0);
    EXPECT_EQ(chart.FluidLabel->text(), "150.0 - 150.0 °C");
    chart.done(1);
  });
  Form().Stepbystepsimulation1->trigger();
  EXPECT_TRUE(Form().Solved) << "the simulation solves an unsolved calculation first";
}

TEST_F(ToolWindowsTest, AStepByStepSimulationWithoutAirIsADataErrorAndShowsNoChart) {
  TSteamCoil& coil = Form().SteamCoil();
  const double velocity = coil.FaceVelocity;
  coil.SetFaceVelocity(0);
  Form().SetSolved(false);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown = true;
      modal->close();
    }
  });
  Form().Stepbystepsimulation1->trigger();
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  EXPECT_EQ(Form().StatusPanelText(1), "Data Error...");
  EXPECT_FALSE(Form().Solved);
  coil.SetFaceVelocity(velocity);
  Form().Solve();
  EXPECT_TRUE(Form().Solved);
}

TEST_F(ToolWindowsTest, PlotProcessStartsTheChartProgramOfTheMakersFolderWithTheFile) {
  // A stand-in chart program that records the file it was given.
  const QString makerProgram = QDir(QString::fromStdString(MakerDir())).filePath("Moistra/Moistra");
  QDir().mkpath(QFileInfo(makerProgram).absolutePath());
  const QString record = QString::fromStdString(Dir->File("argument.txt"));
  {
    QFile script(makerProgram);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + record + "'\n").toUtf8());
  }
  QFile::setPermissions(makerProgram, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(ChartProgramPath(QString::fromStdString(MakerDir()), QString::fromStdString(AppDir())),
            makerProgram);

  ASSERT_TRUE(Form().SaveFile(QString::fromStdString(Dir->File("plot job.sqx"))));
  Form().PlotprocessonMoistra1->trigger();
  const QString written = QString::fromStdString(Dir->File("plot job.psy"));
  ASSERT_TRUE(QFileInfo::exists(written));
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), kChartProgramWaitMs);
  QFile arg(record);
  QTRY_VERIFY_WITH_TIMEOUT(arg.size() > 0, kChartProgramWaitMs);
  ASSERT_TRUE(arg.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(arg.readAll()), written) << "one argument, blanks and all";

  // What the chart program reads back: the two air states joined by the coil.
  QFile psy(written);
  ASSERT_TRUE(psy.open(QIODevice::ReadOnly));
  const QByteArray text = psy.readAll();
  const TProcessFile chart =
      ParseProcessFile(std::string_view(text.constData(), text.size()), "plot job.psy");
  const TSteamCoil& coil = Form().SteamCoil();
  EXPECT_DOUBLE_EQ(chart.Pressure, Form().Pressure);
  ASSERT_EQ(chart.Nodes.size(), 2u);
  EXPECT_EQ(chart.Nodes[0].Caption, "On");
  EXPECT_NEAR(chart.Nodes[0].DB, coil.AirOn->DB, 5e-4);
  EXPECT_NEAR(chart.Nodes[0].WB, coil.AirOn->WB, 5e-4);
  EXPECT_EQ(chart.Nodes[1].Caption, "Off");
  EXPECT_NEAR(chart.Nodes[1].DB, coil.AirOff->DB, 5e-4);
  EXPECT_NEAR(chart.Nodes[1].WB, coil.AirOff->WB, 5e-4);
  ASSERT_EQ(chart.Processes.size(), 1u);
  EXPECT_EQ(chart.Processes[0].Caption, "Coil");
  EXPECT_EQ(chart.Processes[0].FromIndex, 0u);
  EXPECT_EQ(chart.Processes[0].ToIndex, 1u);
  EXPECT_NEAR(chart.Processes[0].MassFlow, coil.MassFlow, 5e-5);
  QFile::remove(makerProgram);
}

TEST_F(ToolWindowsTest, ChangedUnitsReachTheFinAndTubeEditor) {
  TFatForm& fat = *Program->CoilTools().Fat;
  const int metricDuty = fat.DesignDutyEd->UnitsValue();
  EXPECT_EQ(metricDuty, urHexDuty.UnitsValue);
  Form().Imperial1->trigger();
  EXPECT_EQ(fat.DesignDutyEd->UnitsValue(), urHexDuty.UnitsValue);
  EXPECT_NE(fat.DesignDutyEd->UnitsValue(), metricDuty);
  EXPECT_EQ(fat.FinnedLengthEd->UnitsValue(), urFatLength.UnitsValue);
  const int imperialLength = fat.FinnedLengthEd->UnitsValue();
  Form().Metric1->trigger();
  EXPECT_EQ(fat.DesignDutyEd->UnitsValue(), metricDuty);
  EXPECT_EQ(fat.FinnedLengthEd->UnitsValue(), urFatLength.UnitsValue);
  EXPECT_NE(fat.FinnedLengthEd->UnitsValue(), imperialLength);
}

// The selection starts from the main window's coil and design duty; the limits are typed into its grid,
// the table sorts by a column header, and a coil is taken by a double click or by Enter: the main
// window then shows that coil, solved, with the duty the table gave.
TEST_F(ToolWindowsTest, CoilSelectionPutsTheChosenCoilIntoTheMainWindowAndSolvesIt) {
  ASSERT_TRUE(Form().CoilSelection1->isVisible());
  struct TCase {
    const char* How;
    int Row; // of the table after sorting by duty
  } const cases[] = {{"double click", 0}, {"Enter", 1}};
  for (const TCase& c : cases) {
    TSteamCoil& coil = Form().SteamCoil();
    const double volume = coil.VolumeFlow;
    const double duty = Form().DesignDuty;
    std::string chosen;
    double chosenDuty = 0;
    WhenModal<TCoilSelectionForm>([&](TCoilSelectionForm& w) {
      w.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
      EXPECT_EQ(w.windowTitle(), "Coil Selection");
      EXPECT_DOUBLE_EQ(w.LimitsGrid->Cells(1, TCoilSelectionForm::rDuty).toDouble(),
                       std::round(duty * 10) / 10);
      TypeIntoGrid(*w.LimitsGrid, TCoilSelectionForm::rRows, "3");
      TypeIntoGrid(*w.LimitsGrid, TCoilSelectionForm::rFins, "12");
      TypeIntoGrid(*w.LimitsGrid, TCoilSelectionForm::rTop, "6");
      QTest::mouseClick(w.SelectButton, Qt::LeftButton);
      const int rows = w.Candidates->rowCount();
      ASSERT_EQ(static_cast<std::size_t>(rows), w.Result().Best.size())
          << w.StatusLabel->text().toStdString();
      ASSERT_EQ(rows, 6) << w.StatusLabel->text().toStdString();
      for (const TSelectionRow& b : w.Result().Best) {
        EXPECT_GE(b.Coil.Duty, duty) << b.Coil.ModelText;
        EXPECT_LE(b.Coil.Construction.Rows, 3);
        EXPECT_LE(b.Coil.Construction.fpi, 12);
        EXPECT_EQ(b.Coil.Volume, volume);
      }
      // Best first: the lightest at the top.
      for (int r = 1; r < rows; ++r)
        EXPECT_LE(w.Candidates->item(r - 1, TCoilSelectionForm::cWeight)->data(Qt::UserRole).toDouble(),
                  w.Candidates->item(r, TCoilSelectionForm::cWeight)->data(Qt::UserRole).toDouble());
      QHeaderView* header = w.Candidates->horizontalHeader();
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                        QPoint(header->sectionViewportPosition(TCoilSelectionForm::cDuty) +
                                   header->sectionSize(TCoilSelectionForm::cDuty) / 2,
                               header->height() / 2));
      ASSERT_EQ(header->sortIndicatorSection(), TCoilSelectionForm::cDuty);
      const auto dutyAt = [&](int r) {
        return w.Candidates->item(r, TCoilSelectionForm::cDuty)->data(Qt::UserRole).toDouble();
      };
      for (int r = 1; r < rows; ++r) EXPECT_LE(dutyAt(r - 1), dutyAt(r)) << "sorted by duty, row " << r;
      chosen = w.Candidates->item(c.Row, TCoilSelectionForm::cCoil)->text().toStdString();
      chosenDuty = dutyAt(c.Row);
      QTableWidgetItem* cell = w.Candidates->item(c.Row, TCoilSelectionForm::cCoil);
      const QPoint at = w.Candidates->visualItemRect(cell).center();
      if (c.Row == 0) {
        // A real double click begins with a click; the view needs its press to take the second one.
        QTest::mouseClick(w.Candidates->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.Candidates->viewport(), Qt::LeftButton, {}, at);
      } else {
        QTest::mouseClick(w.Candidates->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClick(w.Candidates, Qt::Key_Return);
      }
      if (w.isVisible()) {
        ADD_FAILURE() << c.How << " did not take the coil";
        w.done(0);
      }
    });
    Form().CoilSelection1->trigger();
    ASSERT_FALSE(chosen.empty()) << c.How;
    EXPECT_EQ(Cell(vrModel).toStdString(), chosen) << c.How;
    EXPECT_EQ(coil.GetModelText(), chosen) << c.How;
    EXPECT_TRUE(Form().Solved) << c.How;
    EXPECT_DOUBLE_EQ(coil.VolumeFlow, volume) << c.How;
    EXPECT_EQ(coil.Qt, chosenDuty) << c.How;
  }

  // Ordered by the air pressure drop, the lowest first; closing the window leaves the coil as it was.
  const std::string before = Form().SteamCoil().GetModelText();
  WhenModal<TCoilSelectionForm>([](TCoilSelectionForm& w) {
    w.LimitsGrid->SetValue(1, TCoilSelectionForm::rOrder, IntValue(1));
    EXPECT_EQ(w.LimitsGrid->Cells(1, TCoilSelectionForm::rOrder), "Air Pressure Drop");
    QTest::mouseClick(w.SelectButton, Qt::LeftButton);
    const auto& best = w.Result().Best;
    EXPECT_EQ(best.size(), 6u) << w.StatusLabel->text().toStdString();
    for (std::size_t i = 1; i < best.size(); ++i) EXPECT_LE(best[i - 1].Coil.AirDp, best[i].Coil.AirDp) << i;
    w.LimitsGrid->SetValue(1, TCoilSelectionForm::rOrder, IntValue(0));
    w.done(0);
  });
  Form().CoilSelection1->trigger();
  EXPECT_EQ(Form().SteamCoil().GetModelText(), before);
}

} // namespace
