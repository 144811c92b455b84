// Pictures of the coil tool windows for the documentation, written only when VAPRA_SCREENSHOTS is set:
// docs/screenshots/tools-fat.png, tools-calibrate.png, tools-maker.png, tools-settings.png,
// tools-chart.png (and the panel as tools-chart.svg and tools-chart@2x.png), tools-inipad.png.
#include "ToolsTestSupport.h"

#include "gui/chart/ChartPanel.h"
#include "gui/chart/DataChart.h"
#include "gui/editor/IniPadForm.h"
#include "gui/tools/CalibrateForm.h"
#include "gui/tools/CoilMakerForm.h"
#include "gui/tools/CoilSettingsForm.h"
#include "gui/tools/FatForm.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

QDir ShotsDir() {
  const QDir dir(QString::fromStdString((SourceDir() / "docs" / "screenshots").string()));
  dir.mkpath(".");
  return dir;
}

void Shoot(QWidget& w, const char* name) {
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::processEvents();
  const QPixmap picture = w.grab();
  ASSERT_FALSE(picture.isNull());
  ASSERT_TRUE(picture.save(ShotsDir().filePath(name), "PNG")) << name;
  w.hide();
}

class ToolScreenshots : public SteamCoilFixture {
protected:
  void SetUp() override {
    if (!std::getenv("VAPRA_SCREENSHOTS")) GTEST_SKIP() << "set VAPRA_SCREENSHOTS to write the pictures";
    SteamCoilFixture::SetUp();
  }
};

TEST_F(ToolScreenshots, EveryToolWindow) {
  {
    TFatForm fat;
    fat.SetCoil(&Coil());
    fat.DesignDutyEd->SetNumber(20.0);
    Shoot(fat, "tools-fat.png");
  }
  {
    TTempDir dir;
    TCalibrateForm cal;
    cal.CalibrationFile = dir.Path() / "vapra.cal";
    cal.SetCoil(&Coil());
    cal.EnableFluidDP(true);
    Shoot(cal, "tools-calibrate.png");
  }
  {
    TTempDir dir;
    TCoilMakerForm maker;
    maker.PlacementIni = dir.File("vapra.ini");
    maker.Rec = Coil().Construction.GetModelRec();
    maker.SetMakerEnabled(true);
    maker.SetEditable(true);
    Shoot(maker, "tools-maker.png");
  }
  {
    TCoilSettingsForm settings;
    settings.SetCoil(&Coil());
    settings.PageControl1->setCurrentIndex(1);
    Shoot(settings, "tools-settings.png");
  }
  {
    ASSERT_EQ(Coil().Solve(), ssNone);
    TDataChart chart;
    chart.PrepareStepByStep(Coil());
    chart.resize(720, 440);
    Shoot(chart, "tools-chart.png");
    chart.show();
    chart.Plot();
    ASSERT_TRUE(chart.gPanel->SaveSvg(ShotsDir().filePath("tools-chart.svg")));
    ASSERT_TRUE(chart.gPanel->SavePng(ShotsDir().filePath("tools-chart@2x.png"), 2));
    chart.hide();
  }
  {
    TIniPadForm pad;
    pad.FileName = QString::fromStdString(CataloguePath());
    pad.LoadFile();
    pad.resize(640, 420);
    Shoot(pad, "tools-inipad.png");
  }
}

} // namespace
