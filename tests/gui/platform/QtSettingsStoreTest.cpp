#include "gui/platform/QtSettingsStore.h"

#include "core/files/IniFiles.h"
#include "core/platform/MessageSink.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

namespace {

class TRecordedMessages : public vapra::TMessageSink {
public:
  void ShowMessage(const std::string& text) override { Texts.push_back(text); }
  std::vector<std::string> Texts;
};

} // namespace

// A settings file that is a FIFO, a folder or too large does not stop the program (a FIFO would block its
// open): one message names the file and the cause, the store works in memory, and the file is left alone.
TEST(QtSettingsStore, AFileThatIsNoRegularSettingsFileIsReportedAndLeftAlone) {
  QTemporaryDir dir;
  const std::string fifo = dir.filePath("fifo.ini").toStdString(),
                    folder = dir.filePath("folder.ini").toStdString(),
                    large = dir.filePath("large.ini").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  { std::ofstream(large) << "[Settings]\nSplashScreen=1\n"; }
  std::filesystem::resize_file(large, vapra::kIniFileKind.MaxBytes + 1);
  struct TCase {
    std::string Path;
    const char* Cause;
  } const cases[] = {{fifo, "not a regular file (a FIFO)"},
                     {folder, "not a regular file (a folder)"},
                     {large, "above the 4 MiB limit"}};
  for (const TCase& c : cases) {
    TRecordedMessages messages;
    const vapra::TScopedMessageSink scoped(messages);
    {
      auto s = TQtSettingsStore::OnFile(QString::fromStdString(c.Path));
      ASSERT_EQ(messages.Texts.size(), 1u) << c.Path;
      EXPECT_NE(messages.Texts[0].find(c.Path), std::string::npos) << messages.Texts[0];
      EXPECT_NE(messages.Texts[0].find(c.Cause), std::string::npos) << messages.Texts[0];
      EXPECT_FALSE(s->ReadBool("Settings", "SplashScreen", false)) << "nothing read from " << c.Path;
      s->WriteInteger("VapraForm", "Left", 12);
      EXPECT_EQ(s->ReadInteger("VapraForm", "Left", 0), 12) << "the run keeps its values in memory";
      s->Flush();
    }
    EXPECT_EQ(messages.Texts.size(), 1u) << "one message";
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::filesystem::file_size(large), vapra::kIniFileKind.MaxBytes + 1);
}

// The program's own stores find their files under the user's configuration folder by the same rule.
TEST(QtSettingsStore, TheProgramsKeyOnAFifoDoesNotBlock) {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  std::filesystem::create_directories((config + "/Vantrel").toStdString());
  const std::string fifo = (config + "/Vantrel/Common.ini").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TRecordedMessages messages;
  {
    const vapra::TScopedMessageSink scoped(messages);
    TQtSettingsStore common("Common");
    common.WriteString("ReportForm", "Left", "5");
  }
  std::filesystem::remove(fifo);
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_NE(messages.Texts[0].find("Common.ini\": not a regular file (a FIFO)"), std::string::npos)
      << messages.Texts[0];
  TQtSettingsStore vapra("Vapra");
  vapra.WriteString("ReportForm", "Left", "7");
  vapra.Flush();
  EXPECT_TRUE(vapra.Settings().fileName().endsWith("/Vantrel/Vapra.ini"))
      << vapra.Settings().fileName().toStdString();
  EXPECT_TRUE(std::filesystem::is_regular_file(vapra.Settings().fileName().toStdString()));
}

// A line "=value" gives QSettings an empty key it lists but cannot read: the section lists only the names
// it can read (found by fuzz_settings_store).
TEST(QtSettingsStore, ASectionListsOnlyNamesThatRead) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/Vapra.ini";
  { std::ofstream(path.toStdString()) << "[A]\n=w\nv=1\n"; }
  auto s = TQtSettingsStore::OnFile(path);
  EXPECT_EQ(s->ReadSection("A"), std::vector<std::string>{"v"});
  for (const std::string& name : s->ReadSection("A")) EXPECT_TRUE(s->Read("A", name).has_value()) << name;
}
