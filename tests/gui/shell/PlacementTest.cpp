#include "gui/platform/FormPlacement.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/files/IniFiles.h"
#include "core/platform/AppFolders.h"
#include "gui/platform/DesktopFolders.h"
#include "gui/platform/QtSettingsStore.h"

using namespace vapra;
using namespace vapra::gui;

namespace {

struct PlacementTest : ::testing::Test {
  PlacementTest() {
    Form.setObjectName("ReportForm");
    Form.move(30, 40);
    Form.resize(320, 240);
    Screen = ScreenSizeOf(Form);
  }
  QWidget Form;
  QSize Screen;
  TMemSettingsStore Store;
};

TEST_F(PlacementTest, SavedUnderTheFormsName) {
  SaveFormPlacement(Form, Store);
  EXPECT_EQ(Store.ReadInteger("ReportForm", "Left", -1), 30);
  EXPECT_EQ(Store.ReadInteger("ReportForm", "Top", -1), 40);
  EXPECT_EQ(Store.ReadInteger("ReportForm", "Width", -1), 320);
  EXPECT_EQ(Store.ReadInteger("ReportForm", "Height", -1), 240);
  EXPECT_EQ(Store.ReadInteger("ReportForm", "WinState", -1), 0);
  EXPECT_FALSE(Store.ReadBool("ReportForm", "Visible", true));
  SaveCommonPlacement(Form, Store);
  TMemSettingsStore common;
  SaveCommonPlacement(Form, common);
  EXPECT_FALSE(common.ValueExists("ReportForm", "Visible"));
  EXPECT_EQ(common.ReadInteger("ReportForm", "Width", -1), 320);
}

TEST_F(PlacementTest, RestoredAndClampedToTheScreen) {
  Store.WriteInteger("ReportForm", "Left", Screen.width() + 300); // saved on a larger screen
  Store.WriteInteger("ReportForm", "Top", -20);
  Store.WriteInteger("ReportForm", "Width", 500);
  Store.WriteInteger("ReportForm", "Height", 300);
  RestoreFormPlacement(Form, true, Store);
  EXPECT_EQ(Form.pos(), QPoint(Screen.width() - 200, 0));
  EXPECT_EQ(Form.size(), QSize(500, 300));
}

TEST_F(PlacementTest, SizeKeptWhenNotRestored) {
  Store.WriteInteger("ReportForm", "Left", 50);
  Store.WriteInteger("ReportForm", "Top", 60);
  Store.WriteInteger("ReportForm", "Width", 500);
  RestoreFormPlacement(Form, false, Store);
  EXPECT_EQ(Form.pos(), QPoint(50, 60));
  EXPECT_EQ(Form.size(), QSize(320, 240));
}

TEST_F(PlacementTest, CommonPlacementAlwaysRestoresTheSize) {
  Store.WriteInteger("ReportForm", "Left", -7);
  Store.WriteInteger("ReportForm", "Top", Screen.height() - 99); // beyond screen height - 100
  Store.WriteInteger("ReportForm", "Width", 510);
  Store.WriteInteger("ReportForm", "Height", 310);
  RestoreCommonPlacement(Form, Store);
  EXPECT_EQ(Form.pos(), QPoint(0, Screen.height() - 200));
  EXPECT_EQ(Form.size(), QSize(510, 310));
  EXPECT_EQ(Form.windowState(), Qt::WindowNoState) << "no WinState stored: the current state";
}

TEST_F(PlacementTest, WindowStateRoundTrip) {
  Store.WriteInteger("ReportForm", "WinState", 2);
  RestoreCommonPlacement(Form, Store);
  EXPECT_TRUE(Form.windowState() & Qt::WindowMaximized);
  SaveFormPlacement(Form, Store);
  EXPECT_EQ(Store.ReadInteger("ReportForm", "WinState", -1), 2);
}

TEST_F(PlacementTest, ThroughTheDesktopStores) {
  InstallDesktopRegKeys();
  SaveFormPlacement(Form);
  SaveCommonPlacement(Form);
  auto& app = dynamic_cast<TQtSettingsStore&>(AppRegKey());
  auto& common = dynamic_cast<TQtSettingsStore&>(CommonRegKey());
  EXPECT_TRUE(app.Settings().fileName().endsWith("Vantrel/Vapra.ini"))
      << app.Settings().fileName().toStdString();
  EXPECT_TRUE(common.Settings().fileName().endsWith("Vantrel/Common.ini"));
  EXPECT_EQ(app.ReadInteger("ReportForm", "Width", -1), 320);
  EXPECT_EQ(common.ReadInteger("ReportForm", "Height", -1), 240);
  QWidget other;
  other.setObjectName("ReportForm");
  RestoreFormPlacement(other);
  EXPECT_EQ(other.pos(), QPoint(30, 40));
  EXPECT_EQ(other.size(), QSize(320, 240));
  RemoveDesktopRegKeys();
  EXPECT_EQ(dynamic_cast<TQtSettingsStore*>(&AppRegKey()), nullptr);
}

TEST_F(PlacementTest, InIniFile) {
  QTemporaryDir dir;
  TMemIniFile ini(dir.filePath("Vapra.ini").toStdString());
  SaveIniFormPlacement(Form, ini);
  EXPECT_EQ(ini.ReadInteger("ReportForm", "Left", -1), 30);
  ini.WriteInteger("ReportForm", "Left", -5);
  ini.WriteInteger("ReportForm", "Top", Screen.height());
  QWidget other;
  other.setObjectName("ReportForm");
  RestoreIniFormPlacement(other, ini);
  EXPECT_EQ(other.pos(), QPoint(0, Screen.height() - 200));
  EXPECT_EQ(other.size(), QSize(320, 240));
}

TEST(DesktopFolders, FromQt) {
  const auto env = DesktopFolderEnvironment();
  EXPECT_EQ(env.ExePath, QCoreApplication::applicationFilePath().toStdString());
  EXPECT_FALSE(env.DataHome.empty());
  ASSERT_TRUE(env.DocumentsDir.has_value());
  const auto f = ComputeAppFolders(env, false);
  EXPECT_EQ(f.AppName, "vapra_test_gui_shell");
}

} // namespace
