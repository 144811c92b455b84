#include "gui/platform/QtSettingsStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using vapra::gui::TQtSettingsStore;

TEST(QtSettingsStore, NamesIgnoreCaseAndValuesPersist) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/Vapra.conf";
  {
    auto s = TQtSettingsStore::OnFile(path);
    s->WriteInteger("VapraForm", "Left", 12);
    s->WriteInteger("vapraform", "LEFT", 34);
    s->WriteFloat("Default", "SteamTemp", 151.5);
    s->WriteBool("Settings", "SplashScreen", true);
  }
  auto s = TQtSettingsStore::OnFile(path);
  EXPECT_EQ(s->ReadInteger("VAPRAFORM", "left", 0), 34);
  EXPECT_EQ(s->ReadSection("VapraForm"), std::vector<std::string>{"Left"});
  EXPECT_EQ(s->ReadFloat("default", "steamtemp", 0), 151.5);
  EXPECT_TRUE(s->ReadBool("Settings", "SplashScreen", false));
  EXPECT_FALSE(s->ValueExists("Settings", "Missing"));
  s->EraseSection("settings");
  EXPECT_FALSE(s->SectionExists("Settings"));
}
