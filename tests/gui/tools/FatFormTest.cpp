#include "ToolsTestSupport.h"

#include "core/coil/FatEditing.h"
#include "core/platform/AppFolders.h"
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

TEST_F(FatFormTest, CancelRestoresTheConstructionAndAirflow) {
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
    Form.CancelButton->click();
  });
  EXPECT_EQ(Form.exec(), 2);
  EXPECT_EQ(Coil().GetModelText(), model);
  EXPECT_NEAR(Coil().VolumeFlow, flow, 1e-12);
  EXPECT_EQ(Coil().Construction.GetModelRec().Mf, 1);
  EXPECT_EQ(Form.RowsEd->Number(), Coil().GetRows());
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
