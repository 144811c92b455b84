// The commands of the coil form that open the tool windows, as the form calls them.
#include "ToolsTestSupport.h"

#include "gui/chart/ChartPanel.h"
#include "gui/chart/DataChart.h"
#include "gui/editor/IniPadForm.h"
#include "gui/tools/CalibrateForm.h"
#include "gui/tools/CoilMakerForm.h"
#include "gui/tools/CoilSettingsForm.h"
#include "gui/tools/CoilTools.h"
#include "gui/tools/FatForm.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

class CoilToolsTest : public SteamCoilFixture {
protected:
  void SetUp() override {
    SteamCoilFixture::SetUp();
    Maker.PlacementIni = Dir.File("vapra.ini");
    Calibrate.CalibrationFile = Dir.Path() / "vapra.cal";
    ConnectCoilTools(Forms);
  }
  TTempDir Dir;
  TFatForm Fat;
  TCoilSettingsForm Settings;
  TCoilMakerForm Maker;
  TCalibrateForm Calibrate;
  TDataChart Chart;
  TIniPadForm IniPad;
  TCoilToolForms Forms{&Fat, &Settings, &Maker, &Calibrate, &Chart, &IniPad};
};

TEST_F(CoilToolsTest, CoilModelRowOpensTheFinAndTubeEditor) {
  Fat.CBKeepAirFlow->setChecked(true);
  int changes = 0;
  const int result = EditCoilModel(
      Forms, Coil(), 35.0, [&] { ++changes; },
      [&](QDialog& d) {
        EXPECT_EQ(&d, &Fat);
        QTimer::singleShot(0, &Fat, [&] {
          Click(Fat.RowsSpin, true);
          Fat.AcceptButton->click();
        });
        return Fat.exec();
      });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Coil().GetRows(), 2);
  EXPECT_FALSE(Fat.CBKeepAirFlow->isChecked());
  EXPECT_EQ(Fat.DesignDutyEd->text(), "35.000");
  EXPECT_EQ(Fat.MakerForm, &Maker);
  EXPECT_EQ(Settings.Coil(), &Coil());
  EXPECT_TRUE(Fat.AllowMakerChange);
  EXPECT_FALSE(Fat.AllowCatalogueEdit);
  EXPECT_EQ(Maker.IniPad, &IniPad);
}

TEST_F(CoilToolsTest, CalibrateReturnsTheFactorsOnAccept) {
  auto accepted = CalibrateCoil(Calibrate, Coil(), [&](QDialog& d) {
    EXPECT_EQ(&d, &Calibrate);
    QTimer::singleShot(0, &Calibrate, [&] {
      Click(Calibrate.UpDown4, true);
      Calibrate.ToolButton1->trigger();
    });
    return Calibrate.exec();
  });
  ASSERT_TRUE(accepted.has_value());
  EXPECT_DOUBLE_EQ(accepted->ho, 1.0001);
  EXPECT_TRUE(Calibrate.FluidDPEdit->isEnabled());
  auto cancelled = CalibrateCoil(Calibrate, Coil(), [&](QDialog&) { return 2; });
  EXPECT_FALSE(cancelled.has_value());
}

TEST_F(CoilToolsTest, StepByStepShowsTheChart) {
  bool shown = false;
  ShowStepByStep(Chart, Coil(), false, [&](QDialog& d) {
    EXPECT_EQ(&d, &Chart);
    shown = true;
    QTimer::singleShot(0, &Chart, [&] { Chart.done(1); });
    return Chart.exec();
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(Chart.gPanel->Lines().size(), 4u);
  EXPECT_EQ(Chart.SeriesLabels[3]->text(), "Dew Point");
}

} // namespace
