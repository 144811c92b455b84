#include "core/files/IniSettingsStore.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/platform/MessageSink.h"
#include "support/TempDir.h"

using namespace vapra;
using vapra::test::ReadFileBytes;
using vapra::test::TTempDir;
using vapra::test::WriteFileBytes;

namespace {

class TRecordingSink : public TMessageSink {
public:
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  std::vector<std::string> Messages;
};

TEST(IniSettingsStore, ReadsAnExistingFile) {
  TTempDir dir;
  const std::string path = dir.File("settings.ini");
  WriteFileBytes(path, "[VapraForm]\nLeft=10\nEmpty=\nRatio=0.25\n");
  TIniSettingsStore s(path);
  EXPECT_EQ(s.ReadInteger("vapraform", "left", 0), 10);
  EXPECT_EQ(s.Read("VapraForm", "Empty"), std::optional<std::string>(""));
  EXPECT_EQ(s.Read("VapraForm", "Missing"), std::nullopt);
  EXPECT_EQ(s.Read("NoSection", "Left"), std::nullopt);
  EXPECT_DOUBLE_EQ(s.ReadFloat("VapraForm", "Ratio", 0), 0.25);
  EXPECT_TRUE(s.SectionExists("VAPRAFORM"));
  EXPECT_EQ(s.ReadSection("VapraForm"), (std::vector<std::string>{"Left", "Empty", "Ratio"}));
  EXPECT_EQ(s.ReadSections(), std::vector<std::string>{"VapraForm"});
  EXPECT_FALSE(s.Modified());
}

TEST(IniSettingsStore, FlushWritesOnlyWhenChanged) {
  TTempDir dir;
  const std::string path = dir.File("s.ini");
  {
    TIniSettingsStore s(path);
    s.Flush();
    EXPECT_FALSE(std::filesystem::exists(path)); // nothing changed, nothing written
    s.WriteFloat("Coil", "Factor", 0.1);
    s.WriteBool("Coil", "Fouling", true);
    s.WriteString("Coil", "Model", "544 720 1r 6f 14c");
    EXPECT_TRUE(s.Modified());
    s.Flush();
    EXPECT_FALSE(s.Modified());
  }
  EXPECT_EQ(ReadFileBytes(path), "[Coil]\r\nFactor=0.1\r\nFouling=true\r\nModel=544 720 1r 6f 14c\r\n\r\n");
  TIniSettingsStore again(path);
  EXPECT_EQ(again.ReadFloat("coil", "factor", 0), 0.1);
  EXPECT_TRUE(again.ReadBool("coil", "fouling", false));
}

TEST(IniSettingsStore, DestructorWritesPendingChanges) {
  TTempDir dir;
  const std::string path = dir.File("d.ini");
  WriteFileBytes(path, "[A]\nx=1\n[B]\ny=2\nz=3\n");
  {
    TIniSettingsStore s(path);
    s.EraseSection("a");
    s.DeleteKey("B", "Y");
    s.WriteInteger("B", "w", 4);
  }
  EXPECT_EQ(ReadFileBytes(path), "[B]\r\nz=3\r\nw=4\r\n\r\n");
}

TEST(IniSettingsStore, DestructorReportsAFailedWrite) {
  TTempDir dir;
  TRecordingSink sink;
  TScopedMessageSink guard(sink);
  const std::string path = dir.File("missing-folder/s.ini");
  {
    TIniSettingsStore s(path);
    s.WriteInteger("A", "x", 1);
    EXPECT_ANY_THROW(s.Flush());
  }
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_NE(sink.Messages[0].find("s.ini"), std::string::npos);
}

} // namespace
