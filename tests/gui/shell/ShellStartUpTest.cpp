#include "gui/shell/ShellStartUp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>

#include "core/platform/AppFolders.h"
#include "gui/platform/DesktopFolders.h"
#include "support/TempDir.h"

using namespace vapra;
using namespace vapra::gui;

namespace {

TEST(ShellStartUp, MergesThenComputesFoldersAndReadsSettings) {
  test::TTempDir tmp;
  std::filesystem::create_directories(tmp.Path() / "user");
  std::filesystem::create_directories(tmp.Path() / "install");
  test::WriteFileBytes(tmp.Path() / "Vapra.ini",
                       "[Data files]\nunits.ini=" + tmp.File("user") + "/," + tmp.File("install") + "/\n");
  test::WriteFileBytes(tmp.Path() / "user/units.ini", "[Units]\nT=C\n");
  test::WriteFileBytes(tmp.Path() / "install/units.ini", "[Units]\nT=F\n");
  std::filesystem::last_write_time(tmp.Path() / "install/units.ini",
                                   std::filesystem::last_write_time(tmp.Path() / "user/units.ini") -
                                       std::chrono::seconds(5));
  int asked = 0;
  InstallDesktopRegKeys();
  AppRegKey().WriteBool("Settings", "SplashScreen", true);
  MakerRegKey().WriteString("", "user", "Ann Example");
  AppRegKey().Flush();
  MakerRegKey().Flush();

  const auto s = InitShellServices(tmp.File("Vapra.ini"), [&](const TMergeConflict& c) {
    ++asked;
    EXPECT_EQ(c.Section, "Units");
    return caUseInstall;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(test::ReadFileBytes(tmp.Path() / "user/units.bak"), "[Units]\nT=C\n");
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "install/units.ini"));
  EXPECT_TRUE(s.SplashScreen);
  EXPECT_EQ(s.User, "Ann Example");
  EXPECT_EQ(s.Web, std::string("http://") + MakerWebURL);
  EXPECT_EQ(AppName(), "vapra_test_gui_shell");
  EXPECT_TRUE(std::filesystem::is_directory(UserDataDir()));

  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  EXPECT_STREQ(buf, "1.5");
  EXPECT_EQ(QLocale().decimalPoint(), ".");
  RemoveDesktopRegKeys();
}

} // namespace
