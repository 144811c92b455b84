#include "ToolsTestSupport.h"

#include "core/coil/FatEditing.h"
#include "core/platform/AppFolders.h"
#include "core/text/Format.h"
#include "core/units/UnitRecs.h"
#include "gui/tools/CoilMakerForm.h"
#include "gui/tools/CoilSettingsForm.h"
#include "gui/tools/FatForm.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

class FatFormTest : public SteamCoilFixture {
protected:
  void SetUp() override {
    SteamCoilFixture::SetUp();
    Form.SetCoil(&Coil());
    Form.OnChange = [this] { ++Changes; };
    Form.DesignDutyEd->SetNumber(20.0);
    Form.CBKeepAirFlow->setChecked(false);
    Form.Activate();
  }
  std::vector<double> SpinValues(TUpDown* spin, bool up, int count, double (TCoil::*get)() const) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
      Click(spin, up);
      out.push_back((Coil().*get)());
    }
    return out;
  }
  TFatForm Form;
  int Changes = 0;
};

TEST_F(FatFormTest, RowsSpinStepsByOneThenByTwo) {
  Coil().SetRows(4);
  Form.ShowValues();
  EXPECT_EQ(SpinValues(Form.RowsSpin, true, 4, &TCoil::GetRows), (std::vector<double>{5, 6, 8, 10}));
  EXPECT_EQ(Form.RowsEd->text(), "10.0");
  EXPECT_EQ(SpinValues(Form.RowsSpin, false, 3, &TCoil::GetRows), (std::vector<double>{8, 6, 5}));
  EXPECT_EQ(Changes, 7);
}

TEST_F(FatFormTest, FinDensitySpinMovesThroughEvenNumbersAndRefreshesThePitch) {
  Coil().SetFpi(11);
  Form.ShowValues();
  Click(Form.FinDensitySpin, true);
  EXPECT_EQ(Coil().GetFpi(), 12);
  EXPECT_EQ(Form.FinPitchEd->text(), "2.1167"); // 25.4 / 12
  Click(Form.FinDensitySpin, false);
  EXPECT_EQ(Coil().GetFpi(), 10);
  Coil().SetFpi(11);
  Form.ShowValues();
  Click(Form.FinDensitySpin, false);
  EXPECT_EQ(Coil().GetFpi(), 10);
}

TEST_F(FatFormTest, FinPitchEditAndSpinSetTheDensity) {
  TypeAndLeave(Form.FinPitchEd, "2.54");
  EXPECT_DOUBLE_EQ(Coil().GetFpi(), 10);
  EXPECT_EQ(Form.FinDensityEd->text(), "10.0000");
  Click(Form.FinPitchSpin, true);
  EXPECT_DOUBLE_EQ(Coil().GetFpi(), 8.4667); // 25.4 / 3 as the density edit shows it
  EXPECT_EQ(Form.FinPitchEd->text(), "3.0000");
}

TEST_F(FatFormTest, FinPitchSpinDownCutsTheFraction) {
  Coil().SetFpi(10); // 2.54 mm
  Form.ShowValues();
  Click(Form.FinPitchSpin, false);
  EXPECT_EQ(Form.FinPitchEd->text(), "2.0000");
  EXPECT_DOUBLE_EQ(Coil().GetFpi(), 12.7);
  Click(Form.FinPitchSpin, false); // a whole 2 mm loses 1
  EXPECT_EQ(Form.FinPitchEd->text(), "1.0000");
  Click(Form.FinPitchSpin, false); // 1 mm is at most 1.1: nothing
  EXPECT_EQ(Form.FinPitchEd->text(), "1.0000");
}

TEST_F(FatFormTest, MaterialsGoToTheirFields) {
  const double kTube = Coil().TubeSide.kTube;
  emit Form.TubeMaterialCombo->activated(1); // aluminium tubes
  EXPECT_EQ(Coil().Construction.GetModelRec().Mt, 1);
  EXPECT_NE(Coil().TubeSide.kTube, kTube) << "the tube side follows the material";
  emit Form.CasingMaterialCombo->activated(4);
  EXPECT_EQ(Coil().Construction.GetModelRec().Mc, 4);
  emit Form.FinMaterialCombo->activated(0);
  EXPECT_EQ(Coil().Construction.GetModelRec().Mf, 0);
  EXPECT_EQ(Changes, 3);
}

TEST_F(FatFormTest, CircuitsSpinDividesTheTubes) {
  Coil().SetRows(4);
  Coil().SetCircuits(14);
  Form.ShowValues();
  ASSERT_EQ(Coil().Construction.TubesHigh, 14);
  Click(Form.CircuitsSpin, false);
  EXPECT_EQ(Coil().GetCircuits(), 8);
  EXPECT_EQ(Form.CircuitsEd->text(), "8.0");
  Coil().SetCircuits(14);
  Form.ShowValues();
  Click(Form.CircuitsSpin, true);
  EXPECT_EQ(Coil().GetCircuits(), 28);
  EXPECT_EQ(Form.SerpLabel->text().toStdString(), SerpText(Coil().GetSerpIndex()));
}

TEST_F(FatFormTest, CircuitsSpinStopsAtTheEditorsRangeBelowTheSettersLimit) {
  Coil().SetRows(20);
  Coil().SetHeight(75 * Coil().Construction.GetTubePitch());
  Coil().SetCircuits(750); // two tubes per circuit of 1500
  Form.ShowValues();
  ASSERT_EQ(Coil().Construction.TubesHigh, 75);
  Click(Form.CircuitsSpin, true); // one tube per circuit: 1500 circuits, which the coil would take
  EXPECT_EQ(Coil().GetCircuits(), 750);
  Coil().SetCircuits(1500);
  EXPECT_EQ(Coil().GetCircuits(), 1500);
}

TEST_F(FatFormTest, EachEditKeepsItsRange) {
  constexpr double inch = 0.0254, ft = 12 * inch;
  const struct {
    TToolEdit* Edit;
    double Low, High; // in the edit's base unit
  } edits[] = {
      {Form.FinHeightEd, inch / 2, 30 * ft}, {Form.FinnedLengthEd, 0.1, 10}, {Form.RowsEd, 1, 20},
      {Form.FinDensityEd, 0.0001, 30},       {Form.FinPitchEd, 0.1, 40},     {Form.CircuitsEd, 1, 1440},
      {Form.DesignDutyEd, 0.01, 100000}};
  for (const auto& e : edits) {
    EXPECT_DOUBLE_EQ(e.Edit->RangeLo(), e.Low) << e.Edit->objectName().toStdString();
    EXPECT_DOUBLE_EQ(e.Edit->RangeHi(), e.High) << e.Edit->objectName().toStdString();
  }
}

TEST_F(FatFormTest, RowsDownCutsCircuitsToTheTubes) {
  Coil().SetRows(2);
  Coil().SetCircuits(28); // one circuit per tube
  Form.ShowValues();
  Click(Form.RowsSpin, false);
  EXPECT_EQ(Coil().GetRows(), 1);
  EXPECT_EQ(Coil().GetCircuits(), 14);
}

TEST_F(FatFormTest, FinHeightSnapsToTwoTubePitches) {
  ASSERT_DOUBLE_EQ(Coil().Construction.GetTubePitch(), 0.0381);
  Form.FinHeightEd->SetNumber(0.050);
  Form.FinHeightExit();
  EXPECT_NEAR(Coil().GetHeight(), 0.0762, 1e-9);
  const double h = Coil().GetHeight();
  Click(Form.FinHeightSpin, true);
  EXPECT_NEAR(Coil().GetHeight() - h, 0.0762, 1e-9);
  Click(Form.FinHeightSpin, true);
  Click(Form.FinHeightSpin, false);
  EXPECT_NEAR(Coil().GetHeight() - h, 0.0762, 1e-9);
}

TEST_F(FatFormTest, AirflowRuleKeepsVelocityOrFlow) {
  const double v = Coil().FaceVelocity;
  const double flow = Coil().VolumeFlow;
  Click(Form.FinnedLengthSpin, true);
  EXPECT_NEAR(Coil().FaceVelocity, v, 1e-9);
  EXPECT_GT(Coil().VolumeFlow, flow);
  Form.CBKeepAirFlow->setChecked(true);
  const double flow2 = Coil().VolumeFlow;
  Click(Form.FinHeightSpin, true);
  EXPECT_NEAR(Coil().VolumeFlow, flow2, 1e-12);
  EXPECT_LT(Coil().FaceVelocity, v);
}

// Cancel, and the window's close button alike (closing with it kept the live edits).
TEST_F(FatFormTest, CancelAndTheCloseButtonRestoreTheConstructionAndAirflow) {
  const struct {
    const char* Name;
    std::function<void(TFatForm&)> Leave;
  } ways[] = {{"Cancel", [](TFatForm& f) { f.CancelButton->click(); }},
              {"close button", [](TFatForm& f) { f.close(); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Name);
    const std::string model = Coil().GetModelText();
    const double flow = Coil().VolumeFlow;
    QTimer::singleShot(0, &Form, [&] {
      Click(Form.RowsSpin, true);
      Click(Form.FinDensitySpin, true);
      Click(Form.FinnedLengthSpin, true);
      TypeAndLeave(Form.CircuitsEd, "7");
      Form.FinMaterialCombo->setCurrentIndex(0);
      emit Form.FinMaterialCombo->activated(0);
      EXPECT_NE(Coil().GetModelText(), model);
      way.Leave(Form);
    });
    EXPECT_EQ(Form.exec(), 2);
    EXPECT_EQ(Coil().GetModelText(), model);
    EXPECT_NEAR(Coil().VolumeFlow, flow, 1e-12);
    EXPECT_EQ(Coil().Construction.GetModelRec().Mf, 1);
    EXPECT_EQ(Form.RowsEd->Number(), Coil().GetRows());
  }
}

TEST_F(FatFormTest, CancelPutsBackEvenACoilThatCouldNotBeBuilt) {
  // A calculation opened with 35 circuits on 20 tubes: an edit moves them to 20, Cancel brings back 35.
  Coil().SetModelText("762 720 1r 6f 35c");
  ASSERT_EQ(Coil().GetCircuits(), 35);
  QTimer::singleShot(0, &Form, [&] {
    Click(Form.FinDensitySpin, true);
    EXPECT_EQ(Coil().GetCircuits(), 20);
    Form.CancelButton->click();
  });
  EXPECT_EQ(Form.exec(), 2);
  EXPECT_EQ(Coil().GetCircuits(), 35);
  EXPECT_EQ(Coil().GetFpi(), 6);
}

TEST_F(FatFormTest, AcceptKeepsTheChanges) {
  QTimer::singleShot(0, &Form, [&] {
    Click(Form.RowsSpin, true);
    Form.AcceptButton->click();
  });
  EXPECT_EQ(Form.exec(), 1);
  EXPECT_EQ(Coil().GetRows(), 2);
}

TEST_F(FatFormTest, DiagnosticsFollowEveryChange) {
  const QString page = Form.HTMLViewer1->toPlainText();
  EXPECT_TRUE(page.contains("tubes high")) << page.toStdString();
  EXPECT_TRUE(page.contains("Total Duty")) << page.toStdString();
  Click(Form.RowsSpin, true);
  EXPECT_NE(Form.HTMLViewer1->toPlainText(), page);
  EXPECT_EQ(Form.windowTitle().toStdString(), FatCaption(Coil()));
}

TEST_F(FatFormTest, AutoSizeForTheTargetDuty) {
  Form.DesignDutyEd->SetNumber(40.0);
  Form.AutoFaceArea->OnClick();
  ASSERT_EQ(Coil().SolveStatus, ssNone);
  EXPECT_NEAR(Coil().Qt, 40.0, 0.5);
  EXPECT_NEAR(Form.FinHeightEd->Number(), Coil().GetHeight(), 0.0254 * 0.005); // shown to 0.01 inch
  EXPECT_GE(Changes, 1);
}

TEST_F(FatFormTest, TypedLettersAreRefusedAndTheValueStays) {
  // A letter typed over the selected text used to leave an empty edit, read as 0 and put at the
  // edit's lower limit (rows 1, a 0.1 mm fin pitch, one circuit).
  TToolEdit* const edits[] = {Form.FinHeightEd, Form.FinnedLengthEd, Form.RowsEd,      Form.FinDensityEd,
                              Form.FinPitchEd,  Form.CircuitsEd,     Form.DesignDutyEd};
  for (TToolEdit* e : edits) {
    const std::string model = Coil().GetModelText();
    const QString text = e->text();
    for (const char* typed : {"abc", "", " "}) {
      TypeAndLeave(e, typed);
      EXPECT_EQ(e->text(), text) << e->objectName().toStdString() << " '" << typed << "'";
      EXPECT_EQ(Coil().GetModelText(), model) << e->objectName().toStdString() << " '" << typed << "'";
    }
  }
  EXPECT_EQ(Form.DesignDutyEd->Number(), 20.0);
  // A number typed after the letters is still taken.
  TypeAndLeave(Form.RowsEd, "x3");
  EXPECT_EQ(Coil().GetRows(), 3.0);
}

TEST_F(FatFormTest, EveryStepHandsOnACoilThatCanBeBuilt) {
  // Each case: a face (model text), then one step of the editor; the coil must have whole circuits
  // from 1 to its tubes, and a fin pitch within 0.1 to 40 mm, at most 30 fpi and wider than the fin.
  // Where the step would give more, the nearest buildable value is taken and the diagnostics say so.
  struct TCase {
    const char* Name;
    const char* Model;
    double FinThickness; // m; 0 keeps the tube model's
    std::function<void(TFatForm&)> Step;
    double Circuits; // expected after the step
    double Fpi;      // expected after the step
    bool Moved;      // the diagnostics note a value that was moved
  };
  const auto typed = [](TToolEdit* TFatForm::*edit, const char* text) {
    return [edit, text](TFatForm& f) { TypeAndLeave(f.*edit, text); };
  };
  const TCase cases[] = {
      // 762 mm of 38.1 mm tubes: 20 tubes in one row.
      {"35 circuits typed on 20 tubes", "762 720 1r 6f 14c", 0, typed(&TFatForm::CircuitsEd, "35"), 20, 6,
       true},
      {"13.65 circuits typed", "762 720 1r 6f 14c", 0, typed(&TFatForm::CircuitsEd, "13.65"), 14, 6, true},
      {"7 circuits typed", "762 720 1r 6f 14c", 0, typed(&TFatForm::CircuitsEd, "7"), 7, 6, false},
      // A fin density of 0 is put at the edit's 0.0001 fpi, a 254 m pitch: 40 mm (0.635 fpi) is the widest.
      {"fin density 0", "762 720 1r 6f 14c", 0, typed(&TFatForm::FinDensityEd, "0"), 14, 25.4 / 40, true},
      {"fin density 12", "762 720 1r 6f 14c", 0, typed(&TFatForm::FinDensityEd, "12"), 14, 12, false},
      // 0.5 mm fins at a 0.9 mm pitch (28.2 fpi) touch: 25 fpi (1.016 mm) is the densest that leaves a gap.
      {"fin pitch below 1 mm fins", "762 720 1r 6f 14c", 0.001, typed(&TFatForm::FinPitchEd, "0.9"), 14, 25,
       true},
      // Two rows of 20 tubes hold 35 circuits; one row down holds 20.
      {"rows spin down under 35 circuits", "762 720 2r 6f 35c", 0,
       [](TFatForm& f) { Click(f.RowsSpin, false); }, 20, 6, false},
  };
  for (const TCase& k : cases) {
    Setup = DefaultSetup();
    Coil().SetModelText(k.Model);
    if (k.FinThickness > 0) {
      TModelRec rec = Coil().Construction.GetModelRec();
      rec.tf = k.FinThickness;
      Coil().SetModelRec(rec);
    }
    Coil().SetFaceVelocity(2.5);
    Form.SetCoil(&Coil());
    Form.Activate();
    k.Step(Form);
    const TFinAndTube& fat = Coil().Construction;
    EXPECT_EQ(Coil().GetCircuits(), k.Circuits) << k.Name;
    EXPECT_NEAR(Coil().GetFpi(), k.Fpi, 1e-12) << k.Name;
    EXPECT_LE(Coil().GetCircuits(), Coil().GetRows() * fat.TubesHigh) << k.Name;
    EXPECT_GT(0.0254 / Coil().GetFpi(), fat.GetModelRec().tf) << k.Name;
    EXPECT_EQ(Form.CircuitsEd->Number(), Coil().GetCircuits()) << k.Name << ": the edits show the coil";
    const QString page = Form.HtmlLines().join('\n');
    EXPECT_EQ(page.contains("cannot be built"), k.Moved) << k.Name << ": " << page.toStdString();
  }
}

TEST_F(FatFormTest, TheDiagnosticsSayHowCloseAnAutoSizeCame) {
  // Rows for 100 kW: the nearest whole number of rows misses the target; the margin says by how much.
  Form.DesignDutyEd->SetNumber(100.0);
  QTest::mouseClick(Form.RowsLabel, Qt::LeftButton);
  ASSERT_EQ(Coil().SolveStatus, ssNone);
  const QString margin = QString::fromStdString(Format("margin %+0.1f %%", Coil().Qt - 100.0));
  EXPECT_NE(Coil().Qt, 100.0);
  EXPECT_TRUE(Form.HtmlLines().join('\n').contains(margin)) << Form.HtmlLines().join('\n').toStdString();
  EXPECT_EQ(Form.SizingProblem(), "");
  // Beyond every limit: not reached, in the warning colour, and the caller is told.
  Form.DesignDutyEd->SetNumber(100000.0);
  QTest::mouseClick(Form.AutoFaceArea, Qt::LeftButton);
  const QString page = Form.HtmlLines().join('\n');
  EXPECT_TRUE(page.contains(QString("<li style=\"color:%1\">Target ").arg(WarningColour)))
      << page.toStdString();
  EXPECT_TRUE(page.contains("not reached")) << page.toStdString();
  EXPECT_EQ(Form.SizingProblem().rfind("Not sized for 100000.0 kW: ", 0), 0u) << Form.SizingProblem();
  // The next change is no longer the sizing's result.
  Click(Form.RowsSpin, true);
  EXPECT_EQ(Form.SizingProblem(), "");
  EXPECT_FALSE(Form.HtmlLines().join('\n').contains("Target "));
}

TEST_F(FatFormTest, UpdateUnitsFollowsTheUnitRecords) {
  const int keep = urFatLength.UnitsValue;
  urFatLength.UnitsValue = 0; // metres
  Form.UpdateUnits();
  EXPECT_EQ(Form.FinnedLengthEd->UnitsValue(), 0);
  urFatLength.UnitsValue = keep;
  Form.UpdateUnits();
  EXPECT_EQ(Form.FinnedLengthEd->UnitsValue(), keep);
}

TEST_F(FatFormTest, HelpPageAndCircuitPicture) {
  QUrl opened;
  Form.OpenUrl = [&](const QUrl& u) {
    opened = u;
    return true;
  };
  const QString common = QString::fromStdString(CommonDataDir());
  QDir().mkpath(common);
  WriteFileBytes((common + "FatDlg.htm").toStdString(), "<html/>");
  Form.show();
  Form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Form, Qt::Key_F1);
  QFile::remove(common + "FatDlg.htm");
  EXPECT_EQ(opened.toLocalFile(), common + "FatDlg.htm");
  // The circuit picture for rows and tubes per circuit, in ../CoilCirc/Images of the current folder: the
  // default coil has 1 row and 14 tubes in 14 circuits, "1r1t.png".
  TTempDir dir;
  std::filesystem::create_directories(dir.Path() / "CoilCirc" / "Images");
  std::filesystem::create_directories(dir.Path() / "work");
  const QString lines = Form.HtmlLines().join('\n');
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path() / "work");
  Form.SerpLabel->OnClick();
  EXPECT_EQ(Form.HtmlLines().join('\n'), lines) << "no picture: the panel stays";
  QImage(8, 8, QImage::Format_RGB32)
      .save(QString::fromStdString((dir.Path() / "CoilCirc" / "Images" / "1r1t.png").string()));
  Form.SerpLabel->OnClick();
  EXPECT_TRUE(Form.HtmlLines().join('\n').contains("1r1t.png\" height=\"220\""))
      << Form.HtmlLines().join('\n').toStdString();
  std::filesystem::current_path(cwd);
  Form.hide();
}

TEST_F(FatFormTest, MakerButtonTakesTheChosenModel) {
  TCoilMakerForm maker;
  Form.MakerForm = &maker;
  Form.AllowMakerChange = true;
  Form.ShowModal = [&](QDialog& d) {
    EXPECT_EQ(&d, &maker);
    maker.Activate();
    EXPECT_TRUE(maker.CBMnf->isEnabled());
    EXPECT_FALSE(maker.SpeedButton1->isVisibleTo(&maker));
    // The last model of the maker.
    maker.ListView1->selectRow(maker.ListView1->rowCount() - 1);
    maker.AcceptSelection();
    return 1;
  };
  Form.MnfButtonClick();
  const TModelRec& rec = Coil().Construction.GetModelRec();
  ASSERT_FALSE(CachedModels().empty());
  EXPECT_EQ(rec.Model, CachedModels().back().name);
  EXPECT_EQ(Form.TubeSizeEd->text().toStdString(), rec.Model);
  const double s = 2 * rec.Sy;
  EXPECT_NEAR(std::fmod(rec.fHeight + 1e-12, s), 0.0, 1e-9) << "the height is whole tube pairs";
}

TEST_F(FatFormTest, SettingsButtonAppliesTheDesignSettingsAndKeepsCircuits) {
  TCoilSettingsForm settings;
  Form.SettingsForm = &settings;
  TypeAndLeave(Form.CircuitsEd, "7");
  Form.ShowModal = [&](QDialog&) {
    settings.AspectEdit->SetNumber(2.0);
    settings.done(0);
    return 0;
  };
  Form.SettingsBtnClick();
  EXPECT_DOUBLE_EQ(Coil().DesignAspect, 2.0);
  EXPECT_EQ(Coil().GetCircuits(), 7);
}

} // namespace
