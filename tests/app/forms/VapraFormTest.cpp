// The main window through its real widgets (offscreen): first run, row editing, solving, files, the
// context-menu commands and the hooks of the tool windows.
#include "app/forms/VapraForm.h"
#include "app/ChartFile.h"
#include "app/HelpPages.h"

#include "gui/forms/TestCoilForm.h"
#include "support/OlderDataFile.h"

#include "core/coil/SteamCoilInput.h"
#include "core/psychro/AirText.h"
#include "core/psychro/ProcessFile.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/steam/SteamProps.h"
#include "core/text/Format.h"
#include "core/units/UnitRecs.h"
#include "gui/files/PropertiesForm.h"
#include "gui/forms/ViewForm.h"
#include "gui/platform/ChartProgramPath.h"
#include "gui/reports/ReportForm.h"
#include "gui/shell/AboutBox.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace vapra;
using namespace vapra::app;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

class VapraFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetUnitRecs();
    Form = MakeForm();
  }
  void TearDown() override { ResetUnitRecs(); }

  std::unique_ptr<TVapraForm> MakeForm(const QString& commandLineFile = {}) {
    auto form = CreateForm<TVapraForm>(commandLineFile);
    form->Grid->ShowMessageBox = [this](const std::string& text) { GridMessages.push_back(text); };
    form->Dialogs.ShowModal = [this](QDialog& dialog) {
      Shown.push_back(&dialog);
      return 1;
    };
    form->RunChartProgram = [this](const QString& program, const QString& file) { Runs << program << file; };
    return form;
  }

  QString TempFile(const std::string& name) const { return QString::fromStdString(Env.Dir.File(name)); }
  QString Cell(int row, int col = 1) const { return Form->Grid->Cells(col, row); }

  void ShowAndActivate() {
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  }
  // Types text into the value cell of row and ends the edit with Return.
  void TypeRow(int row, const char* text) {
    ShowAndActivate();
    Form->Grid->setFocus();
    Form->Grid->FocusCell(1, row);
    Form->Grid->ShowEditor();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  void PressF9() {
    ShowAndActivate();
    QTest::keyClick(Form.get(), Qt::Key_F9);
  }
  QStringList Rows() const {
    QStringList rows;
    for (int r = vrModel; r <= vrCalculate; ++r) rows << Cell(r) + " | " + Cell(r, 2);
    return rows;
  }

  TFormEnvironment Env;
  std::unique_ptr<TVapraForm> Form;
  std::vector<std::string> GridMessages;
  std::vector<QDialog*> Shown;
  QStringList Runs;
};

TEST_F(VapraFormTest, FirstRunStartsFromTheDefaultCoil) {
  TSteamCoil& coil = Form->SteamCoil();
  EXPECT_EQ(Form->windowTitle(), "Vapra 1.3.1.2");
  EXPECT_EQ(Form->objectName(), "VapraForm");
  EXPECT_EQ(coil.Construction.GetModelRec().Mnf, "Typical");
  EXPECT_EQ(Cell(vrModel, 2), "Typical");
  EXPECT_EQ(Cell(vrModel), QString::fromStdString(coil.GetModelText()));
  EXPECT_EQ(coil.GetModelText(), "544 x 720  1r  6f  14c");
  EXPECT_EQ(Cell(vrBarometer), "101.200");
  EXPECT_EQ(Cell(vrOnCoil), "25.0/17.0");
  EXPECT_DOUBLE_EQ(Form->AirOffState().DB, 11.0);
  EXPECT_DOUBLE_EQ(Form->AirOffState().WB, 10.0);
  EXPECT_DOUBLE_EQ(Form->AirOnState().P, 101.2);
  EXPECT_DOUBLE_EQ(Form->AirOffState().P, 101.2);
  EXPECT_EQ(Cell(vrAirVelocity), "2.50");
  EXPECT_DOUBLE_EQ(coil.FaceVelocity, 2.5);
  EXPECT_EQ(Cell(vrHeatingFluid), "Condensing Steam");
  EXPECT_EQ(Cell(vrSteamTemp), "150.0");
  EXPECT_DOUBLE_EQ(coil.GetSteamTemp(), 150.0);
  EXPECT_EQ(Cell(vrDesignDuty), "20.000");
  EXPECT_EQ(Cell(vrCalculate), "Heating Duty");
  EXPECT_EQ(Cell(vrDesignDuty, 0), "Design Duty  ");
  EXPECT_TRUE(Form->RowEnabled(vrModel));
  EXPECT_FALSE(Form->RowEnabled(vrDesignDuty));
  EXPECT_EQ(Cell(vrBarometer, 2), "kPa");
  EXPECT_EQ(Cell(vrSteamTemp, 2), "°C");
  EXPECT_TRUE(GridMessages.empty());
  EXPECT_TRUE(Env.Messages.Messages.empty());
  EXPECT_EQ(Form->OpenDialog1.Filter, "Vapra Data File (*.sqx)|*.sqx");
  EXPECT_EQ(Form->SaveDialog1.DefaultExt, ".sqx");
  EXPECT_EQ(Form->AboutBoxDlg1->Props.Description, "Steam Heating Coil");
  EXPECT_FALSE(Form->ButtonVisible(Form->AboutAction));
  EXPECT_EQ(Form->ButtonOf(Form->HelpAction)->menu(), Form->PopupMenu3);
}

TEST_F(VapraFormTest, EachNumericRowKeepsItsOwnRange) {
  const struct {
    int Row;
    double Low, High; // in the rows' metric units, which a first run shows
  } rows[] = {{vrBarometer, 70, 120},   {vrOnCoil, -10, 45},        {vrAirVolume, 0.1, 20},
              {vrAirVelocity, 0.5, 10}, {vrSteamTemp, 99.6, 212.4}, {vrSteamPressure, 1, 40},
              {vrDesignDuty, 0.1, 500}};
  for (const auto& r : rows) {
    EXPECT_DOUBLE_EQ(Form->Grid->GetRangeLo(r.Row), r.Low) << r.Row;
    EXPECT_DOUBLE_EQ(Form->Grid->GetRangeHi(r.Row), r.High) << r.Row;
  }
}

TEST_F(VapraFormTest, TheWindowAlignsToItsGridOnTheFirstRunOnly) {
  for (const bool firstRun : {true, false}) {
    Form.reset();
    if (!firstRun) Env.App.WriteInteger("VapraForm", "Left", 10);
    Form = MakeForm();
    Form->resize(900, 700);
    ShowAndActivate();
    EXPECT_EQ(Form->size() != QSize(900, 700), firstRun) << "first run " << firstRun;
    EXPECT_LE(Form->height(), firstRun ? 400 : 700);
    EXPECT_EQ(Form->ReportForm->windowTitle(), "Vapra Report");
  }
}

TEST_F(VapraFormTest, SettingsOfTheLastRunBuildTheCoilAndAreWrittenAtClose) {
  ShowAndActivate();
  TypeRow(vrBarometer, "95");
  TypeRow(vrAirVelocity, "3.1");
  TypeRow(vrSteamTemp, "140");
  Form->SteamCoil().DutyFactor = 1.1;
  Form->DutyFactor = 1.1;
  ASSERT_TRUE(Form->close());
  EXPECT_EQ(Env.App.ReadString("VapraForm", "AirOn", ""), "25.0000/17.0000");
  EXPECT_DOUBLE_EQ(Env.App.ReadFloat("VapraForm", "Pressure", 0), 95.0);
  EXPECT_DOUBLE_EQ(Env.App.ReadFloat("Default", "SteamTemp", 0), 140.0);
  EXPECT_TRUE(Env.App.ValueExists("Default", "SteamFlow"));
  EXPECT_EQ(Env.App.ReadString("VapraForm", "CoilMaker", ""), "Typical");
  EXPECT_TRUE(Env.Common.ValueExists("Coils", "UnitsSteamTemp"));

  Form = MakeForm();
  EXPECT_EQ(Cell(vrBarometer), "95.000");
  EXPECT_EQ(Cell(vrAirVelocity), "3.10");
  EXPECT_EQ(Cell(vrSteamTemp), "140.0");
  EXPECT_DOUBLE_EQ(Form->SteamCoil().DutyFactor, 1.1);
  EXPECT_EQ(Cell(vrDesignDuty, 0), "Design Duty §");
}

TEST_F(VapraFormTest, TheStoredCalculationModeIsWhereTheNextRunStarts) {
  Form.reset();
  Env.App.WriteInteger("VapraForm", "CalcMode", 1);
  Form = MakeForm();
  EXPECT_EQ(Cell(vrCalculate), "Coil Size");
  EXPECT_FALSE(Form->RowEnabled(vrModel));
  EXPECT_TRUE(Form->RowEnabled(vrDesignDuty));
}

TEST_F(VapraFormTest, SettingsThatDescribeNoCoilGiveTheFirstRunsCoil) {
  Form.reset();
  Env.App.WriteString("VapraForm", "AirOn", "warm/humid");
  Form = MakeForm();
  EXPECT_EQ(Cell(vrOnCoil), "25.0/17.0");
  EXPECT_EQ(Cell(vrAirVelocity), "2.50");
}

// Factors that made every F9 a "Data Error..." and were saved again at exit: each falls back to its
// default with one message for all, the next F9 solves, and the bad texts are gone from the settings.
TEST_F(VapraFormTest, StoredFactorsThatAreNoPositiveNumberFallBackToTheirDefaults) {
  Form.reset();
  Env.App.WriteString("VapraForm", "DutyFactor", "0");
  Env.App.WriteString("VapraForm", "FluidDPFactor", "-0");
  Env.App.WriteString("VapraForm", "hoFactor", "1e-320"); // positive, but every solution a data error
  Env.App.WriteString("VapraForm", "AirDPFactor", "lots");
  Env.App.WriteString("VapraForm", "hiFactor", "0.8"); // a good one is kept
  Form = MakeForm();
  EXPECT_EQ(Env.Messages.Messages,
            std::vector<std::string>{"Correction factors in the settings that are no usable positive numbers "
                                     "were replaced by their defaults: duty 0, ho 1e-320, fluid DP -0"});
  EXPECT_DOUBLE_EQ(Form->DutyFactor, 1.0);
  EXPECT_DOUBLE_EQ(Form->FluidDPFactor, 1.0);
  EXPECT_DOUBLE_EQ(Form->hoFactor, 1.0);
  EXPECT_DOUBLE_EQ(Form->AirDPFactor, 1.0); // no number: the reader's own default, no message
  EXPECT_DOUBLE_EQ(Form->hiFactor, 0.8);
  EXPECT_DOUBLE_EQ(Form->SteamCoil().DutyFactor, 1.0);
  PressF9();
  EXPECT_EQ(Form->StatusPanelText(1), "Solved...");
  ASSERT_TRUE(Form->close());
  for (const char* key : {"DutyFactor", "hoFactor", "FluidDPFactor"})
    EXPECT_DOUBLE_EQ(Env.App.ReadFloat("VapraForm", key, 0), 1.0) << key;
}

// While scripts hold objects on the coil, closing the window asks; No keeps it open and the scripts' objects;
// Yes closes it and ends them. Without scripts it closes without that question.
TEST_F(VapraFormTest, ClosingWhileScriptsUseTheCoilAsksFirst) {
  ShowAndActivate();
  bool scripts = true;
  int ends = 0;
  Form->ScriptsUsingCoil = [&] { return scripts; };
  Form->EndScripts = [&] { ++ends; };
  QStringList asked;
  gui::TAnswer answer = gui::TAnswer::No;
  Form->Dialogs.Confirm = [&](QWidget*, const QString& text) {
    asked << text;
    return answer;
  };
  EXPECT_FALSE(Form->close());
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(asked, QStringList{"Scripts are using the coil.\rClose Vapra anyway?"});
  EXPECT_EQ(ends, 0);
  answer = gui::TAnswer::Cancel;
  EXPECT_FALSE(Form->close());
  answer = gui::TAnswer::Yes;
  EXPECT_TRUE(Form->close());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(asked.size(), 3);

  Form = MakeForm();
  ShowAndActivate();
  scripts = false;
  asked.clear();
  Form->ScriptsUsingCoil = [&] { return scripts; };
  Form->Dialogs.Confirm = [&](QWidget*, const QString& text) {
    asked << text;
    return gui::TAnswer::No;
  };
  EXPECT_TRUE(Form->close());
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(VapraFormTest, SteamRowsFollowEachOther) {
  TypeRow(vrSteamPressure, "3");
  EXPECT_DOUBLE_EQ(Form->SteamCoil().GetSteamTemp(), Tsat(3));
  EXPECT_EQ(Cell(vrSteamTemp), QString::fromStdString(Format("%0.1f", Tsat(3))));
  TypeRow(vrSteamTemp, "120");
  EXPECT_NEAR(Form->SteamCoil().GetSteamPressure(), Psat(120), 1e-9);
  EXPECT_NEAR(Cell(vrSteamPressure).toDouble(), Psat(120), 0.005);
  EXPECT_TRUE(Form->Modified);
  EXPECT_EQ(Form->StatusPanelText(1), "Not Solved");
}

TEST_F(VapraFormTest, ABarometerReStatesBothAirStatesAndKeepsTheVelocity) {
  const QString volume = Cell(vrAirVolume);
  const double massFlow = Form->SteamCoil().MassFlow;
  TypeRow(vrBarometer, "90");
  EXPECT_DOUBLE_EQ(Form->Pressure, 90.0);
  EXPECT_DOUBLE_EQ(Form->AirOnState().P, 90.0);
  EXPECT_DOUBLE_EQ(Form->AirOffState().P, 90.0);
  EXPECT_DOUBLE_EQ(Form->AirOnState().WB, 17.0);
  EXPECT_DOUBLE_EQ(Form->AirOffState().DB, 11.0);
  EXPECT_EQ(Cell(vrOnCoil), "25.0/17.0");
  EXPECT_EQ(Cell(vrAirVelocity), "2.50");
  // The volume is velocity times face area, so it stays too; the air's mass flow follows its density.
  EXPECT_EQ(Cell(vrAirVolume), volume);
  EXPECT_NEAR(Form->SteamCoil().MassFlow,
              massFlow * Form->AirOnState().rho / ParseDbWb("25/17", 101.2, 0.5).rho, 1e-12);
  EXPECT_LT(Form->SteamCoil().MassFlow, massFlow);
}

TEST_F(VapraFormTest, AirRowsFollowEachOther) {
  TypeRow(vrAirVolume, "2");
  EXPECT_DOUBLE_EQ(Form->SteamCoil().VolumeFlow, 2.0);
  EXPECT_EQ(Cell(vrAirVelocity), QString::fromStdString(Format("%0.2f", Form->SteamCoil().FaceVelocity)));
  TypeRow(vrOnCoil, "30/20");
  EXPECT_EQ(Cell(vrOnCoil), "30.0/20.0");
  EXPECT_NEAR(Form->SteamCoil().FaceVelocity, Cell(vrAirVelocity).toDouble(), 0.005);
}

TEST_F(VapraFormTest, ABadModelTextPutsTheLastGoodTextBack) {
  TypeRow(vrModel, "600 900 2r 8f 12c");
  const QString good = Cell(vrModel);
  const double area = Form->SteamCoil().GetFaceArea();
  EXPECT_NEAR(area, 0.6 * 0.9, 1e-9);
  TypeRow(vrModel, "a coil of my own");
  EXPECT_EQ(Cell(vrModel), good);
  EXPECT_DOUBLE_EQ(Form->SteamCoil().GetFaceArea(), area);
  EXPECT_EQ(Env.Messages.Messages, std::vector<std::string>{});
}

TEST_F(VapraFormTest, CoilSizeModeSizesTheFaceAndRewritesTheModelRow) {
  const QString before = Cell(vrModel);
  Form->SetGridValue(vrCalculate, IntValue(1));
  Form->GridDoSetData(vrCalculate);
  EXPECT_EQ(Form->CalcMode, 1);
  EXPECT_FALSE(Form->RowEnabled(vrModel));
  EXPECT_TRUE(Form->RowEnabled(vrDesignDuty));
  TypeRow(vrDesignDuty, "60");
  PressF9();
  ASSERT_TRUE(Form->Solved) << Form->StatusPanelText(1).toStdString();
  EXPECT_NE(Cell(vrModel), before);
  EXPECT_EQ(Cell(vrModel), QString::fromStdString(Form->SteamCoil().GetModelText()));
  EXPECT_DOUBLE_EQ(Form->DesignDuty, Form->SteamCoil().Qt);
  EXPECT_NEAR(Form->SteamCoil().Qt, 60.0, 60.0 * 0.1);
  EXPECT_EQ(Cell(vrDesignDuty), QString::fromStdString(Format("%0.3f", Form->SteamCoil().Qt)));
}

TEST_F(VapraFormTest, CoilSizeModeWithADutyNoCoilGivesIsNotSolvedAndKeepsTheDuty) {
  // The engine's own sizing of the same inputs decides: 0.1 kW lies below the smallest face, 100000 kW
  // above the largest (typed rows stop at 500 kW; a file or automation sets the larger duty).
  struct TCase {
    const char* Typed; // typed into row 9, or nullptr to set the duty directly
    double Duty;
  };
  const TCase cases[] = {{"0.1", 0.1}, {nullptr, 100000.0}};
  for (const TCase& k : cases) {
    Form = MakeForm();
    const TSteamCoilInput input = Form->SteamCoil().Input();
    const TSteamSizing engine = SizeSteamCoil(input, TSizeMode::szFaceArea, 0, k.Duty);
    ASSERT_NE(engine.Rating.Status, ssNone) << k.Duty;
    Form->SetGridValue(vrCalculate, IntValue(1));
    Form->GridDoSetData(vrCalculate);
    if (k.Typed)
      TypeRow(vrDesignDuty, k.Typed);
    else
      Form->DesignDuty = k.Duty;
    PressF9();
    EXPECT_FALSE(Form->Solved) << k.Duty;
    EXPECT_EQ(Form->SteamCoil().SolveStatus, engine.Rating.Status) << k.Duty;
    EXPECT_EQ(Form->DesignDuty, k.Duty) << "the duty asked for stays";
    EXPECT_DOUBLE_EQ(Cell(vrDesignDuty).toDouble(), k.Duty);
    const QString panel = Form->StatusPanelText(1);
    EXPECT_TRUE(panel.startsWith(QString("Not Solved: Not sized for %1 kW: ").arg(k.Duty, 0, 'f', 1)))
        << panel.toStdString();
    EXPECT_TRUE(panel.contains(QString("(the last trial gave %1 kW)").arg(engine.Rating.Qt, 0, 'f', 1)))
        << panel.toStdString();
    Form->ViewAction->trigger();
    const QString report = Form->ReportForm->RichEdit1->toPlainText();
    EXPECT_TRUE(report.startsWith("Not Solved")) << report.toStdString();
    EXPECT_TRUE(report.contains(panel.mid(QString("Not Solved: ").size()))) << report.toStdString();
    // The face the search ended at, with circuits it can be built with (the search keeps the circuits
    // of its first face), shown in row 1.
    const TSteamCoil& coil = Form->SteamCoil();
    EXPECT_LE(coil.GetCircuits(), coil.GetRows() * coil.Construction.TubesHigh) << k.Duty;
    EXPECT_EQ(Cell(vrModel).toStdString(), coil.GetModelText());
    // The engine's sizing makes its coil buildable the same way and says what it moved.
    const bool moved = !engine.Moved.empty();
    EXPECT_EQ(MakeSteamCoil(engine.Input).Coil->GetCircuits(), coil.GetCircuits()) << k.Duty;
    EXPECT_EQ(report.contains("cannot be built"), moved) << report.toStdString();
    if (k.Duty > 1000) {
      EXPECT_TRUE(moved) << "the largest face ends with 686 circuits on its 240 tubes";
    }
    Form->ViewAction->trigger();
  }
  // A duty the coil can be sized for still solves, and the computed duty replaces it.
  Form = MakeForm();
  Form->SetGridValue(vrCalculate, IntValue(1));
  Form->GridDoSetData(vrCalculate);
  TypeRow(vrDesignDuty, "60");
  PressF9();
  EXPECT_TRUE(Form->Solved);
  EXPECT_EQ(Form->StatusPanelText(1), "Solved...");
  EXPECT_EQ(Form->DesignDuty, Form->SteamCoil().Qt);
  EXPECT_TRUE(Form->ReportNotes.empty());
}

TEST_F(VapraFormTest, AResultThatCannotBeTakenAsItStandsIsSolvedWithItsWarning) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<int, const char*>> Typed; // rows and their texts, in this order
    const char* Warning;                            // the start of the warning line
  };
  const TCase cases[] = {
      {"a steam pressure drop above the supply pressure",
       {{vrModel, "600 900 2r 10f 4c"}, {vrSteamPressure, "1.03"}},
       "Warning: the steam pressure drop of "},
      {"the least airflow on a small face",
       {{vrModel, "76.2 100 1r 6f 2c"}, {vrAirVolume, "0.1"}},
       "Warning: Air Velocity "},
  };
  for (const TCase& k : cases) {
    Form = MakeForm();
    for (const auto& [row, text] : k.Typed) TypeRow(row, text);
    PressF9();
    EXPECT_TRUE(Form->Solved) << k.Name;
    EXPECT_EQ(Form->StatusPanelText(1), "Solved... (out of range)") << k.Name;
    const TSteamCoil& coil = Form->SteamCoil();
    if (std::string(k.Name).find("steam") != std::string::npos) {
      EXPECT_GE(coil.FluidPressureDrop(), coil.GetSteamPressure() * 100) << k.Name;
    } else {
      EXPECT_GT(coil.FaceVelocity, 10.0) << k.Name;
    }
    EXPECT_TRUE(Form->StatusPanels[1]->toolTip().startsWith(k.Warning))
        << k.Name << ": " << Form->StatusPanels[1]->toolTip().toStdString();
    Form->ViewAction->trigger();
    const QString report = Form->ReportForm->RichEdit1->toPlainText();
    EXPECT_TRUE(report.contains(k.Warning)) << k.Name << ": " << report.toStdString();
    Form->ViewAction->trigger();
  }
  // The same face with 14 circuits drops 63 kPa of the 103 kPa supply: a plain result.
  Form = MakeForm();
  TypeRow(vrModel, "600 900 2r 10f 14c");
  TypeRow(vrSteamPressure, "1.03");
  PressF9();
  EXPECT_EQ(Form->StatusPanelText(1), "Solved...");
  Form->ViewAction->trigger();
  EXPECT_FALSE(Form->ReportForm->RichEdit1->toPlainText().contains("Warning"));
}

TEST_F(VapraFormTest, LettersTypedIntoANumberRowAreRefused) {
  // The first letter took the selected value with it and the empty text was read as 0, put at the
  // row's lower limit: "abc" in the steam pressure gave 1 bar, in the air volume 0.1 m³/s.
  const std::string model = Form->SteamCoil().GetModelText();
  for (int row : {vrBarometer, vrOnCoil, vrAirVolume, vrAirVelocity, vrSteamTemp, vrSteamPressure}) {
    for (const char* typed : {"abc", " "}) {
      const QString before = Cell(row);
      const double flow = Form->SteamCoil().VolumeFlow;
      TypeRow(row, typed);
      EXPECT_EQ(Cell(row), before) << row << " '" << typed << "'";
      EXPECT_EQ(Form->SteamCoil().VolumeFlow, flow) << row << " '" << typed << "'";
    }
  }
  EXPECT_EQ(Form->SteamCoil().GetModelText(), model);
  EXPECT_TRUE(GridMessages.empty());
  // A number after letters is still a number.
  TypeRow(vrSteamPressure, "x3");
  EXPECT_NEAR(Form->SteamCoil().GetSteamPressure(), 3.0, 1e-9);
}

TEST_F(VapraFormTest, RatingWritesTheDutyIntoTheDesignDutyRow) {
  PressF9();
  ASSERT_TRUE(Form->Solved);
  EXPECT_EQ(Form->StatusPanelText(1), "Solved...");
  EXPECT_GT(Form->SteamCoil().Qt, 0);
  EXPECT_EQ(Cell(vrDesignDuty), QString::fromStdString(Format("%0.3f", Form->SteamCoil().Qt)));
  Form->ViewAction->trigger();
  EXPECT_NE(Form->ReportForm->RichEdit1->toPlainText().indexOf("Vapra 1.3.1.2"), -1);
}

TEST_F(VapraFormTest, NoAirFlowIsADataErrorAndLeavesTheCalculationUnsolved) {
  PressF9();
  ASSERT_TRUE(Form->Solved);
  Form->SteamCoil().SetFaceVelocity(0);
  EXPECT_NO_THROW(Form->SolveCoil());
  EXPECT_FALSE(Form->IsSolved());
  EXPECT_EQ(Form->StatusPanelText(1), "Data Error...");
  // The reason rests on the panel: no air flow leaves the air side without a value.
  EXPECT_NE(Form->StatusPanels[1]->toolTip().indexOf("AirSideCoefficient"), -1)
      << Form->StatusPanels[1]->toolTip().toStdString();
  Form->SteamCoil().SetFaceVelocity(2.5);
  EXPECT_NO_THROW(Form->SolveCoil());
  EXPECT_TRUE(Form->IsSolved());
  EXPECT_EQ(Form->StatusPanels[1]->toolTip(), "") << "a success clears the reason";
}

TEST_F(VapraFormTest, ACalibratedCoilMarksTheDesignDutyRow) {
  const std::pair<double, const char*> cases[] = {
      {1.1, "Design Duty §"}, {1.0, "Design Duty  "}, {0.9, "Design Duty §"}};
  for (const auto& [factor, label] : cases) {
    Form->SteamCoil().DutyFactor = factor;
    Form->RefreshGrid();
    EXPECT_EQ(Cell(vrDesignDuty, 0), label) << factor;
  }
}

TEST_F(VapraFormTest, SavedCalculationReopensWithEveryValue) {
  TypeRow(vrBarometer, "92.5");
  TypeRow(vrModel, "600 900 2r 8f 12c");
  TypeRow(vrOnCoil, "20/12");
  TypeRow(vrAirVelocity, "2.8");
  TypeRow(vrSteamPressure, "4");
  PressF9();
  const QStringList saved = Rows();
  ASSERT_TRUE(Form->SaveFile(TempFile("job.sqx")));

  Form = MakeForm();
  ASSERT_NE(Rows(), saved);
  Form->LoadFile(TempFile("job.sqx"));
  EXPECT_EQ(Form->FileName, TempFile("job.sqx"));
  EXPECT_DOUBLE_EQ(Form->Pressure, Form->SteamCoil().MeanBarometer());
  QStringList reopened = Rows();
  // The design duty is the form's, not the document's; the rest comes back as it was saved.
  reopened.removeAt(vrDesignDuty - 1);
  QStringList expected = saved;
  expected.removeAt(vrDesignDuty - 1);
  EXPECT_EQ(reopened, expected);
  EXPECT_TRUE(Env.Messages.Messages.empty());
}

TEST_F(VapraFormTest, TheCommandLineDocumentOpensOnTheFirstActivation) {
  TypeRow(vrAirVelocity, "3.3");
  ASSERT_TRUE(Form->SaveFile(TempFile("cmd.sqx")));
  WriteFileBytes(Env.Dir.Path() / "other.sqx", "<?xml version=\"1.0\"?><datafile program=\"Other\"/>");
  const std::pair<QString, bool> cases[] = {{TempFile("cmd.sqx"), true},
                                            {TempFile("missing.sqx"), false},
                                            {TempFile("other.sqx"), false},
                                            {"-Automation", false}};
  for (const auto& [document, opens] : cases) {
    Form = MakeForm(document);
    Env.Messages.Messages.clear();
    ShowAndActivate();
    EXPECT_EQ(Env.Messages.Messages.size(), document.endsWith("other.sqx") ? 1u : 0u)
        << document.toStdString();
    EXPECT_EQ(Form->StatusPanelText(2), opens ? "cmd.sqx" : "");
    EXPECT_EQ(Cell(vrAirVelocity), opens ? "3.30" : "2.50") << document.toStdString();
    EXPECT_EQ(Form->FileName, opens ? document : QString());
  }
}

// A document from the command line that File, Open refuses is refused so, with File, Open's message:
// one message, the first run's coil, no file name to save to. A folder and a FIFO once passed in silence.
TEST_F(VapraFormTest, ABadCommandLineDocumentSaysSoAsFileOpenDoes) {
  WriteFileBytes(Env.Dir.Path() / "garbage.sqx",
                 std::string("\x01\x7f binary \xff\xfe not a calculation", 30));
  ASSERT_TRUE(Form->SaveFile(TempFile("whole.sqx")));
  const std::string whole = ReadFileBytes(Env.Dir.Path() / "whole.sqx");
  WriteFileBytes(Env.Dir.Path() / "cut.sqx", whole.substr(0, whole.size() / 2));
  std::filesystem::create_directory(Env.Dir.Path() / "folder.sqx");
  ASSERT_EQ(::mkfifo(Env.Dir.File("fifo.sqx").c_str(), 0600), 0);
  const std::pair<const char*, const char*> cases[] = {{"garbage.sqx", "Error reading file..."},
                                                       {"cut.sqx", "Invalid file format..."},
                                                       {"folder.sqx", "Error reading file..."},
                                                       {"fifo.sqx", "Error reading file..."}};
  for (const auto& [name, message] : cases) {
    SCOPED_TRACE(name);
    Form = MakeForm();
    Env.Messages.Messages.clear();
    Form->LoadFile(TempFile(name));
    ASSERT_EQ(Env.Messages.Messages.size(), 1u);
    const std::string fromOpen = Env.Messages.Messages[0];
    EXPECT_TRUE(fromOpen.starts_with(message)) << fromOpen;

    Form = MakeForm(TempFile(name));
    Env.Messages.Messages.clear();
    ShowAndActivate();
    EXPECT_EQ(Env.Messages.Messages, std::vector<std::string>{fromOpen});
    EXPECT_EQ(Form->FileName, QString());
    EXPECT_EQ(Cell(vrAirVelocity), "2.50");
    EXPECT_EQ(Form->StatusPanelText(2), "");
    EXPECT_EQ(Form->StatusPanelText(0), "Ready...") << "nothing was changed";
  }
}

TEST_F(VapraFormTest, AnOlderBinaryDataFileOpens) {
  TAirStateRec on = ParseDbWb("20/14", 97.0, 0.5);
  TAirStateRec off = ParseDbWb("40/21", 97.0, 0.5);
  WriteFileBytes(Env.Dir.Path() / "old.dat", OlderSteamCoilFile(on, off));
  Form->LoadFile(TempFile("old.dat"));
  EXPECT_TRUE(Env.Messages.Messages.empty()) << Env.Messages.Messages.front();
  EXPECT_EQ(Form->FileName, TempFile("old.dat"));
  EXPECT_EQ(Cell(vrBarometer), "97.000");
  EXPECT_EQ(Cell(vrOnCoil), "20.0/14.0");
  EXPECT_EQ(Cell(vrSteamTemp), "133.5");
  EXPECT_EQ(Form->SteamCoil().GetModelText(), "544 x 720  2r  8f  14c");
  EXPECT_EQ(Form->PropertiesForm ? Form->PropertiesForm->Properties().ProjectName : std::string("Old job"),
            "Old job");
}

TEST_F(VapraFormTest, ARefusedFileChangesNothing) {
  TypeRow(vrAirVelocity, "2.9");
  const QStringList before = Rows();
  WriteFileBytes(Env.Dir.Path() / "other.sqx", "<?xml version=\"1.0\"?><datafile program=\"Other\"/>");
  WriteFileBytes(Env.Dir.Path() / "cut.dat",
                 OlderSteamCoilFile(Form->AirOnState(), Form->AirOffState(), 200));
  for (const char* name : {"other.sqx", "cut.dat"}) {
    Env.Messages.Messages.clear();
    Form->LoadFile(TempFile(name));
    EXPECT_EQ(Env.Messages.Messages.size(), 1u) << name;
    EXPECT_EQ(Rows(), before) << name;
    EXPECT_EQ(Form->FileName, QString()) << name;
    EXPECT_TRUE(Form->Modified) << name;
  }
}

// --- Context-menu commands ----------------------------------------------------------------------

TEST_F(VapraFormTest, TheGridsContextMenuHoldsTheCoilCommandsAndOnlyConnectedTools) {
  QStringList visible;
  for (QAction* a : Form->PopupMenu1->actions())
    if (a->isVisible()) visible << a->text();
  EXPECT_EQ(visible, (QStringList{"Diagnostics", "Typical Airconditioning Conditions",
                                  "Plot process on Moistra", "Manufacturing Report", "Clip screen"}));
  // Without their windows the editors of rows 1 to 3 have no button.
  for (int row : {vrModel, vrBarometer, vrOnCoil}) EXPECT_EQ(Form->Grid->Field(row)->Kind, ekPlain) << row;

  struct Case {
    std::string User;
    bool Calibrate;
  };
  for (const Case& c : {Case{"someone", false}, Case{"VANTREL engineering", true}}) {
    Form->UserName = c.User;
    TCoilFormHooks hooks;
    hooks.CalibrateCoil = [](TCustomCoilForm&) { return 2; };
    hooks.ShowSimulation = [](TCustomCoilForm&, double) {};
    hooks.EditCoilModel = [](TCustomCoilForm&) { return 2; };
    hooks.EditBarometer = [](TCustomCoilForm&, double&) { return 2; };
    hooks.EditOnCoilAir = [](TCustomCoilForm&, std::string&) { return 2; };
    Form->SetHooks(hooks);
    EXPECT_EQ(Form->CalibrateCoil1->isVisible(), c.Calibrate) << c.User;
    EXPECT_TRUE(Form->Stepbystepsimulation1->isVisible());
    for (int row : {vrModel, vrBarometer, vrOnCoil})
      EXPECT_EQ(Form->Grid->Field(row)->Kind, ekPropEditor) << row;
  }
}

TEST_F(VapraFormTest, RowEditorsTakeTheirWindowsValues) {
  TCoilFormHooks hooks;
  double givenKPa = 0;
  std::string givenAir;
  hooks.EditBarometer = [&](TCustomCoilForm&, double& kPa) {
    givenKPa = kPa;
    kPa = 85.0;
    return 1;
  };
  hooks.EditOnCoilAir = [&](TCustomCoilForm&, std::string& dbwb) {
    givenAir = dbwb;
    dbwb = "28/19";
    return 1;
  };
  hooks.EditCoilModel = [](TCustomCoilForm& form) {
    form.CoilModel().SetModelText("700 1000 3r 10f 20c");
    return 1;
  };
  Form->SetHooks(hooks);
  ShowAndActivate();
  for (int row : {vrBarometer, vrOnCoil, vrModel}) {
    Form->Grid->FocusCell(1, row);
    Form->Grid->PropEditClick();
  }
  EXPECT_DOUBLE_EQ(givenKPa, 101.2);
  EXPECT_EQ(givenAir, "25.0/17.0");
  EXPECT_DOUBLE_EQ(Form->AirOnState().P, 85.0);
  EXPECT_EQ(Cell(vrOnCoil), "28.0/19.0");
  EXPECT_EQ(Cell(vrModel), QString::fromStdString(Form->SteamCoil().GetModelText()));
  EXPECT_NEAR(Form->SteamCoil().GetFaceArea(), 0.7, 1e-9);
  EXPECT_FALSE(Form->ModelFromDialog);
  EXPECT_EQ(Form->Stored.ModelText, Form->SteamCoil().GetModelText());
}

TEST_F(VapraFormTest, AChangeInTheFinAndTubeEditorRewritesTheModelRowAndSolves) {
  // The editor changes the face and, by its airflow rule, keeps the entered 1.5 m³/s: row 5's 2.8 m/s
  // must not be put back on the new face.
  TypeRow(vrAirVelocity, "2.8");
  Form->SteamCoil().SetModelText("700 1000 3r 10f 20c");
  Form->SteamCoil().SetVolumeFlow(1.5);
  Form->OnFatChange();
  EXPECT_EQ(Cell(vrModel), QString::fromStdString(Form->SteamCoil().GetModelText()));
  EXPECT_NEAR(Form->SteamCoil().VolumeFlow, 1.5, 1e-12);
  EXPECT_NEAR(Form->SteamCoil().FaceVelocity, 1.5 / 0.7, 1e-12);
  EXPECT_EQ(Cell(vrAirVolume).toDouble(), 1.5);
  EXPECT_TRUE(Form->Solved);
  EXPECT_EQ(Form->StatusPanelText(1), "Solved...");

  // An auto size of the editor that found no coil leaves the calculation unsolved, saying why.
  const std::string problem = "Not sized for 100000.0 kW: no face within the size limits gives this duty";
  Form->OnFatChange(problem);
  EXPECT_FALSE(Form->Solved);
  EXPECT_EQ(Form->StatusPanelText(1), QString::fromStdString("Not Solved: " + problem));
  Form->ViewAction->trigger();
  EXPECT_TRUE(Form->ReportForm->RichEdit1->toPlainText().contains(QString::fromStdString(problem)));
}

TEST_F(VapraFormTest, CalibrationAndSimulationRunThroughTheirHooks) {
  Form->UserName = CalibratingUser;
  TCoilFormHooks hooks;
  int calibrateResult = 2;
  double simulated = 0;
  hooks.CalibrateCoil = [&](TCustomCoilForm& form) {
    form.CoilModel().DutyFactor = 1.2;
    form.CoilModel().hoFactor = 0.9;
    return calibrateResult;
  };
  hooks.ShowSimulation = [&](TCustomCoilForm& form, double total) {
    simulated = total;
    EXPECT_EQ(form.CoilModel().StepData.size(), 4u);
  };
  Form->SetHooks(hooks);
  Form->CalibrateCoil1->trigger();
  EXPECT_DOUBLE_EQ(Form->DutyFactor, 1.0) << "a cancelled calibration keeps the stored factors";
  calibrateResult = 1;
  Form->CalibrateCoil1->trigger();
  EXPECT_DOUBLE_EQ(Form->DutyFactor, 1.2);
  EXPECT_DOUBLE_EQ(Form->hoFactor, 0.9);
  EXPECT_TRUE(Form->Modified);
  EXPECT_EQ(Cell(vrDesignDuty, 0), "Design Duty §");
  Form->Stepbystepsimulation1->trigger();
  EXPECT_TRUE(Form->Solved);
  EXPECT_GT(simulated, 0);
}

TEST_F(VapraFormTest, TypicalAirconditioningConditionsRateTheCoil) {
  Form->SetGridValue(vrCalculate, IntValue(1));
  Form->GridDoSetData(vrCalculate);
  Form->SetIdealFlows1->trigger();
  EXPECT_EQ(Form->CalcMode, 0);
  EXPECT_TRUE(Form->RowEnabled(vrModel));
  EXPECT_DOUBLE_EQ(Form->AirOnState().DB, 0.0);
  EXPECT_EQ(Cell(vrAirVelocity), "3.00");
  EXPECT_EQ(Cell(vrSteamTemp), "150.0");
  EXPECT_EQ(Cell(vrCalculate), "Heating Duty");
  EXPECT_TRUE(Form->Solved);
}

TEST_F(VapraFormTest, ManufacturingReportShowsTheConstructionInTheViewer) {
  Form->ViewCoilDetails->trigger();
  ASSERT_EQ(Shown.size(), 1u);
  auto* viewer = qobject_cast<TViewForm*>(Shown.front());
  ASSERT_NE(viewer, nullptr);
  const QList<QTextEdit*> edits = viewer->findChildren<QTextEdit*>();
  ASSERT_FALSE(edits.isEmpty());
  EXPECT_FALSE(edits.front()->toPlainText().trimmed().isEmpty());
}

TEST(ChartFile, TheProcessFileTextByteForByte) {
  TFileProperties props;
  props.ProjectName = "Job";
  props.ProjectNumber = "42";
  props.Description = "first\r\nsecond";
  props.Author = "Ann";
  props.Company = "Co";
  props.ProjectDate = 45000.0; // 15 03 2023
  TAirStateRec on{}, off{};
  on.DB = 25;
  on.WB = 17;
  off.DB = 40.12345;
  off.WB = 21.5;
  EXPECT_EQ(ChartFileText(props, "On", "Off", 101.2, on, off, "Coil", 1.23456),
            "'Moistra 1.0 data file'\r\n"
            "'Job'\r\n'42'\r\n2\r\n'first'\r\n'second'\r\n'Ann'\r\n'Co'\r\n'15 03 2023'\r\n"
            "101.200\r\n"
            "5.00, 35.00, 0.00100, 0.02000\r\n"
            "'Node1', 'On', 25.000, 17.000, ''\r\n"
            "'Node2', 'Off', 40.123, 21.500, ''\r\n"
            "'Process1', 'Coil', 'Node1', 'Node2', 1.2346, ''\r\n");
}

TEST_F(VapraFormTest, PlotProcessWritesTheChartFileBesideTheCalculationAndStartsTheChart) {
  ASSERT_TRUE(Form->SaveFile(TempFile("plot.sqx")));
  const QString written = Form->PlotprocessonMoistra1Click();
  EXPECT_EQ(written, TempFile("plot.psy"));
  EXPECT_TRUE(Form->Solved) << "an unsolved calculation is solved first";
  const TSteamCoil& coil = Form->SteamCoil();
  EXPECT_EQ(ReadFileBytes(Env.Dir.Path() / "plot.psy"),
            ChartFileText(Form->PropertiesForm ? Form->PropertiesForm->Properties() : TFileProperties{}, "On",
                          "Off", Form->Pressure, *coil.AirOn, *coil.AirOff, "Coil", coil.MassFlow));
  EXPECT_EQ(Runs, (QStringList{
                      ChartProgramPath(QString::fromStdString(MakerDir()), QString::fromStdString(AppDir())),
                      TempFile("plot.psy")}));
  // The chart program reads what the form wrote: the two air states joined by the coil.
  const TProcessFile chart = ReadProcessFile(Env.Dir.Path() / "plot.psy");
  ASSERT_EQ(chart.Nodes.size(), 2u);
  EXPECT_NEAR(chart.Nodes[0].DB, coil.AirOn->DB, 5e-4);
  EXPECT_NEAR(chart.Nodes[1].WB, coil.AirOff->WB, 5e-4);
  ASSERT_EQ(chart.Processes.size(), 1u);
  EXPECT_EQ(chart.Processes[0].Caption, "Coil");
  EXPECT_DOUBLE_EQ(chart.Pressure, 101.2);
}

TEST_F(VapraFormTest, AnUnnamedCalculationPlotsNoNamePsyInTheProgramsFolder) {
  const QString expected = QDir(QString::fromStdString(AppDir())).filePath("NoName.psy");
  QFile::remove(expected);
  EXPECT_EQ(Form->PlotprocessonMoistra1Click(), expected);
  EXPECT_TRUE(QFileInfo::exists(expected));
  EXPECT_EQ(Runs.value(1), expected);
  QFile::remove(expected);
}

TEST_F(VapraFormTest, AProgramFolderThatCannotBeWrittenSendsTheFilesToTheUsersDataFolder) {
  WriteFileBytes(Env.Dir.Path() / "bin", "not a folder");
  Form->ProgramFolder = TempFile("bin");
  const QString expected = QDir(QString::fromStdString(UserDataDir())).filePath("NoName.psy");
  QFile::remove(expected);
  EXPECT_EQ(Form->PlotprocessonMoistra1Click(), expected);
  EXPECT_TRUE(QFileInfo::exists(expected));
  EXPECT_EQ(Form->StatusBar1->currentMessage(), "Chart file saved in " + expected);
  QFile::remove(expected);

  ShowAndActivate();
  const QString picture =
      QDir(QString::fromStdString(UserDataDir())).filePath(QString::fromStdString(AppName()) + ".jpg");
  QFile::remove(picture);
  Form->Clipscreen2->trigger();
  EXPECT_TRUE(QFileInfo::exists(picture));
  EXPECT_EQ(Form->StatusBar1->currentMessage(), "Picture saved in " + picture);
  QFile::remove(picture);
}

TEST_F(VapraFormTest, AChartFileThatCannotBeWrittenIsReportedAndStartsNothing) {
  Form->SetFileName(TempFile("no/such/folder/job.sqx"));
  EXPECT_EQ(Form->PlotprocessonMoistra1Click(), QString());
  EXPECT_EQ(Env.Messages.Messages, std::vector<std::string>{"Error writing Moistra file.."});
  EXPECT_TRUE(Runs.isEmpty());
}

TEST(WritableFolder, AFolderTheProgramCannotWriteIntoGivesTheUsersDataFolder) {
  TTempDir dir;
  WriteFileBytes(dir.Path() / "file", "x");
  const QString user = QString::fromStdString(UserDataDir());
  const std::pair<QString, QString> cases[] = {
      {QString::fromStdString(dir.Path().string()), QString::fromStdString(dir.Path().string())},
      {QString::fromStdString(dir.File("file")), user},
      {QString::fromStdString(dir.File("missing")), user}};
  for (const auto& [preferred, expected] : cases)
    EXPECT_EQ(WritableFolder(preferred), expected) << preferred.toStdString();
}

TEST_F(VapraFormTest, ClipScreenSavesThePictureInTheProgramsFolder) {
  ShowAndActivate();
  const QString expected =
      QDir(QString::fromStdString(AppDir())).filePath(QString::fromStdString(AppName()) + ".jpg");
  QFile::remove(expected);
  Form->Clipscreen2->trigger();
  EXPECT_TRUE(QFileInfo::exists(expected));
  QFile::remove(expected);
}

// --- Help -----------------------------------------------------------------------------------------

TEST(HelpPages, FoundWhateverTheCaseOfTheirFileNames) {
  TTempDir dir;
  WriteFileBytes(dir.Path() / "coils.htm", "<html/>");
  WriteFileBytes(dir.Path() / "FatDlg.htm", "<html/>");
  const QString folder = QString::fromStdString(dir.Path().string());
  const std::pair<const char*, const char*> cases[] = {
      {"Coils.htm", "coils.htm"},   {"coils.htm", "coils.htm"}, {"FATDLG.HTM", "FatDlg.htm"},
      {"FatDlg.htm", "FatDlg.htm"}, {"airstatedlg.htm", ""},    {"", ""}};
  for (const auto& [name, file] : cases)
    EXPECT_EQ(FindHelpPage(folder, name), *file ? QDir(folder).filePath(file) : QString()) << name;
  EXPECT_EQ(FindHelpPage(folder + "/missing", "coils.htm"), QString());
}

TEST_F(VapraFormTest, HelpOpensTheCoilsPageOfTheCommonDataFolder) {
  std::vector<QUrl> opened;
  Form->OpenUrl = [&](const QUrl& url) {
    opened.push_back(url);
    return true;
  };
  const QString common = QString::fromStdString(CommonDataDir());
  QDir().mkpath(common);
  const QString page = QDir(common).filePath("COILS.HTM");
  QFile::remove(page);
  Form->HelpAction->trigger();
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(Env.Messages.Messages.size(), 1u);
  EXPECT_NE(Env.Messages.Messages.front().find("Coils.htm"), std::string::npos);

  WriteFileBytes(page.toStdString(), "<html/>");
  Form->Help1->trigger();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.front(), QUrl::fromLocalFile(page));
  QFile::remove(page);
}

TEST_F(VapraFormTest, TheHelpButtonsMenuOffersHelpAndAbout) {
  QStringList items;
  for (QAction* a : Form->PopupMenu3->actions()) items << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(items, (QStringList{"Help", "-", "About"}));
  int abouts = 0;
  Form->AboutBoxDlg1->RunModal = [&](TAboutBox&) {
    ++abouts;
    return 0;
  };
  Form->AboutBoxDlg1->Execute(); // the start-up's call, which shows the splash when it is set
  Form->About1->trigger();
  EXPECT_EQ(abouts, 1);
}

// --- Units ----------------------------------------------------------------------------------------

TEST_F(VapraFormTest, ImperialUnitsReunitTheRowsAndTheirRecords) {
  QStringList seenByTheEditor;
  TCoilFormHooks hooks;
  hooks.UnitsChanged = [&] { seenByTheEditor << Cell(vrSteamTemp, 2); };
  Form->SetHooks(hooks);
  Form->Imperial1->trigger();
  EXPECT_EQ(seenByTheEditor, QStringList{"°C"}) << "the fin-and-tube editor hears of the change first";
  EXPECT_EQ(Cell(vrSteamTemp, 2), "°F");
  EXPECT_EQ(Cell(vrSteamTemp), "302.0");
  EXPECT_EQ(urSteamT.UnitsValue, Form->Grid->GetUnitsValue(vrSteamTemp));
  EXPECT_EQ(urSteamMassFlow.UnitsValue, UnitsFor(urSteamMassFlow.UnitsType));
  EXPECT_DOUBLE_EQ(Form->SteamCoil().GetSteamTemp(), 150.0);
  Form->Metric1->trigger();
  EXPECT_EQ(Cell(vrSteamTemp), "150.0");
}

TEST_F(VapraFormTest, RowsTypedInImperialUnitsReachTheCoilInItsOwnUnits) {
  Form->Imperial1->trigger();
  TypeRow(vrOnCoil, "77/62.6");
  EXPECT_NEAR(Form->AirOnState().DB, 25.0, 1e-9);
  EXPECT_NEAR(Form->AirOnState().WB, 17.0, 1e-9);
  EXPECT_EQ(Cell(vrOnCoil), "77.0/62.6");
  TypeRow(vrSteamTemp, "266");
  EXPECT_NEAR(Form->SteamCoil().GetSteamTemp(), 130.0, 1e-9);
  Form->Metric1->trigger();
}

TEST_F(VapraFormTest, AUnitPickedForOneRowGoesBackToThatRowsRecordOnly) {
  const int airT = urAirT.UnitsValue;
  Form->Grid->SetUnitsValue(vrSteamTemp, 1);
  Form->Grid->SetUnitsValue(vrOnCoil, 1);
  ASSERT_TRUE(Form->Grid->OnAfterRightClick);
  Form->Grid->OnAfterRightClick(Form->Grid, vrSteamTemp);
  EXPECT_EQ(urSteamT.UnitsValue, 1);
  EXPECT_EQ(urAirT.UnitsValue, airT);
  Form->StoreGridUnits();
  EXPECT_EQ(urAirT.UnitsValue, 1);
}

} // namespace

// What a screen reader or an accessibility-bus script reads of the main window.
TEST_F(VapraFormTest, TheGridAndToolBarReadAsWhatTheyAre) {
  ShowAndActivate();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Form->Grid);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  EXPECT_EQ(table->text(QAccessible::Name), "Properties");
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(
      QStringList({cells->columnDescription(0), cells->columnDescription(1), cells->columnDescription(2)}),
      QStringList({"Property", "Value", "Units"}));
  const struct {
    int Row;
    const char* Header;
    const char* Value;
    const char* Units;
  } rows[] = {
      {vrModel, "Coil Model", "Coil Model: 544 x 720  1r  6f  14c Typical", "Coil Model units: Typical"},
      {vrBarometer, "Barometer", "Barometer: 101.200 kPa", "Barometer units: kPa"},
      {vrSteamTemp, "Steam Temperature", "Steam Temperature: 150.0 °C", "Steam Temperature units: °C"},
      {vrDesignDuty, "Design Duty", "Design Duty: 20.000 kW", "Design Duty units: kW"},
      {vrCalculate, "Calculate", "Calculate: Heating Duty", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Header);
    EXPECT_EQ(cells->rowDescription(r.Row), r.Header);
    QAccessibleInterface* value = cells->cellAt(r.Row, 1);
    QAccessibleInterface* units = cells->cellAt(r.Row, 2);
    ASSERT_NE(value, nullptr);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(value->role(), QAccessible::Cell);
    EXPECT_EQ(value->text(QAccessible::Name), QString::fromUtf8(r.Value));
    EXPECT_EQ(units->text(QAccessible::Name), QString::fromUtf8(r.Units));
  }
  // Every tool button shown reads as a button named by its command.
  QStringList named;
  for (QToolButton* button : Form->findChildren<QToolButton*>(QRegularExpression("^Button"))) {
    if (!button->isVisibleTo(Form.get())) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(a, nullptr);
    // A button that carries a menu (Help) reads as one of the menu-button kinds.
    if (button->menu())
      EXPECT_TRUE(a->role() == QAccessible::ButtonMenu || a->role() == QAccessible::ButtonDropDown)
          << a->role();
    else
      EXPECT_EQ(a->role(), QAccessible::Button);
    named << a->text(QAccessible::Name);
  }
  named.sort();
  EXPECT_EQ(named, QStringList({"Align", "Copy", "Help", "Open", "Reset", "Save", "Solve", "View"}));
}

// A window manager gives the main window a minimise button and a task bar entry only when it is a
// normal window, not a dialog.
TEST_F(VapraFormTest, TheMainWindowIsANormalTopLevelWindow) {
  EXPECT_EQ(Form->windowType(), Qt::Window);
  EXPECT_EQ(Form->parentWidget(), nullptr);
}

// The design duty is typed: its row offers no "..." button that would do nothing. The rows with an
// editor window keep theirs.
TEST_F(VapraFormTest, OnlyRowsWithAnEditorShowTheEditorButton) {
  Env.App.WriteInteger("VapraForm", "CalcMode", 1); // sizing: the design duty row is open
  Form = MakeForm();
  TCoilFormHooks hooks;
  hooks.EditBarometer = [](TCustomCoilForm&, double&) { return 2; };
  Form->SetHooks(hooks);
  ASSERT_TRUE(Form->RowEnabled(vrDesignDuty));
  ShowAndActivate();
  Form->Grid->setFocus();
  const struct {
    int Row;
    bool Button;
  } rows[] = {{vrDesignDuty, false}, {vrBarometer, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Row);
    Form->Grid->FocusCell(1, r.Row);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->Grid->PropEditButton()->isVisible(), r.Button);
  }
}
