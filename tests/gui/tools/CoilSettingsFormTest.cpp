#include "ToolsTestSupport.h"

#include "core/platform/AppFolders.h"
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"
#include "gui/tools/CoilSettingsForm.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vapra;
using namespace vapra::gui;
using namespace vapra::test;

namespace {

class CoilSettingsFormTest : public SteamCoilFixture {
protected:
  void SetUp() override {
    SteamCoilFixture::SetUp();
    AppRegKey().EraseSection("CoilSettingsForm");
  }
  void TearDown() override { AppRegKey().EraseSection("CoilSettingsForm"); }
  TCoilSettingsForm Form;
};

TEST_F(CoilSettingsFormTest, FirstRunLoadsAndAppliesTheCoilsDefaults) {
  Form.SetCoil(&Coil());
  EXPECT_EQ(Form.AspectEdit->text(), "1.0");
  EXPECT_EQ(Form.VfEdit->text(), "3.00");
  EXPECT_EQ(Form.RowsEdit->text(), "1.0");
  EXPECT_EQ(Form.FinsEdit->text(), "6.0000") << "the 8 to 12 limit waits until the edit is left";
  EXPECT_EQ(Form.AirOnEdit->text(), "0.0/-1.0");
  EXPECT_EQ(Form.FluidInEdit->text(), "150.0");
  EXPECT_DOUBLE_EQ(Coil().DesignAspect, 1.0);
  EXPECT_DOUBLE_EQ(Coil().DesignVf, 3.0);
  EXPECT_DOUBLE_EQ(Coil().DesignRows, 1.0);
  EXPECT_EQ(Coil().DesignFins, 6);
}

TEST_F(CoilSettingsFormTest, CorrectionsOnLeaving) {
  Form.SetCoil(&Coil());
  struct TCase {
    TToolEdit* Edit;
    const char* Typed;
    const char* Shown;
  } cases[] = {{Form.AspectEdit, "0.3", "0.5"},  {Form.RowsEdit, "7", "6.0"},
               {Form.FinsEdit, "14", "12.0000"}, {Form.RowsEdit, "4.6", "5.0"},
               {Form.VfEdit, "0.5", "1.00"},     {Form.FluidInEdit, "300", "250.0"},
               {Form.FinsEdit, "9.4", "9.0000"}, {Form.FluidInEdit, "70.6", "71.0"}};
  for (const TCase& c : cases) {
    TypeAndLeave(c.Edit, c.Typed);
    EXPECT_EQ(c.Edit->text().toStdString(), c.Shown) << c.Edit->objectName().toStdString() << " " << c.Typed;
  }
}

TEST_F(CoilSettingsFormTest, EachEditKeepsItsRangeAndTheCorrectionsTheirs) {
  const struct {
    TToolEdit* Edit;
    double Low, High; // 0 and 0: no range
  } edits[] = {{Form.AspectEdit, 0.2, 5}, {Form.VfEdit, 0.2, 5},  {Form.RowsEdit, 1, 6},
               {Form.FinsEdit, 8, 12},    {Form.AirOnEdit, 0, 0}, {Form.FluidInEdit, 0, 0}};
  for (const auto& e : edits) {
    EXPECT_DOUBLE_EQ(e.Edit->RangeLo(), e.Low) << e.Edit->objectName().toStdString();
    EXPECT_DOUBLE_EQ(e.Edit->RangeHi(), e.High) << e.Edit->objectName().toStdString();
  }
  Form.SetCoil(&Coil());
  TypeAndLeave(Form.RowsEdit, "1");
  EXPECT_EQ(Form.RowsEdit->text(), "1.0") << "a one-row typical selection";
  TypeAndLeave(Form.FluidInEdit, "-70");
  EXPECT_EQ(Form.FluidInEdit->text(), "-60.0");
}

TEST_F(CoilSettingsFormTest, DryBulbAloneGetsTheWetBulbAtFortyFivePercent) {
  Form.SetCoil(&Coil());
  TypeAndLeave(Form.AirOnEdit, "30");
  std::string expected;
  AirStateFromValue("30", expected, Coil().MeanBarometer(), 0.45);
  EXPECT_EQ(Form.AirOnEdit->text().toStdString(), expected);
  EXPECT_EQ(Form.AirOnEdit->text().left(5), "30.0/");
  TypeAndLeave(Form.AirOnEdit, "25/30"); // wet bulb above the dry bulb is limited
  EXPECT_EQ(Form.AirOnEdit->text(), "25.0/25.0");
}

TEST_F(CoilSettingsFormTest, RestoreDefaultsThenCloseStoresAndApplies) {
  AppRegKey().WriteFloat("CoilSettingsForm", "DesignAspect", 2.5);
  AppRegKey().WriteFloat("CoilSettingsForm", "DesignFins", 11);
  Form.SetCoil(&Coil());
  EXPECT_EQ(Form.AspectEdit->text(), "2.5");
  EXPECT_EQ(Coil().DesignFins, 11);
  Form.RestoreDefaults();
  EXPECT_EQ(Coil().DesignFins, 11) << "nothing is applied before closing";
  Form.show();
  Form.close();
  EXPECT_DOUBLE_EQ(Coil().DesignAspect, 1.0);
  EXPECT_EQ(Coil().DesignFins, 6);
  EXPECT_DOUBLE_EQ(AppRegKey().ReadFloat("CoilSettingsForm", "DesignAspect", 0), 1.0);
  EXPECT_EQ(AppRegKey().ReadString("CoilSettingsForm", "DesignAirOn", ""), "0.0/-1.0");
  EXPECT_TRUE(AppRegKey().ValueExists("CoilSettingsForm", "UseFouling"));
}

TEST_F(CoilSettingsFormTest, FoulingSwitchAndHelpLink) {
  Form.SetCoil(&Coil());
  Form.cbUseFouling->setChecked(false);
  Form.ApplySettings();
  EXPECT_FALSE(Coil().UseFouling);
  QUrl opened;
  Form.OpenUrl = [&](const QUrl& u) {
    opened = u;
    return true;
  };
  // The link names "coils.htm"; the installed page is "Coils.htm", found whatever the case.
  const QString common = QString::fromStdString(CommonDataDir());
  QDir().mkpath(common);
  WriteFileBytes((common + "Coils.htm").toStdString(), "<html/>");
  Form.Label5->OnClick();
  QFile::remove(common + "Coils.htm");
  EXPECT_EQ(opened.toLocalFile(), common + "Coils.htm");
}

} // namespace
