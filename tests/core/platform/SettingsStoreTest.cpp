#include "core/platform/SettingsStore.h"

#include <gtest/gtest.h>

using namespace vapra;

TEST(MemSettingsStore, NamesIgnoreCaseAndKeepFirstSpelling) {
  TMemSettingsStore s;
  s.WriteInteger("VapraForm", "Left", 10);
  s.WriteInteger("vapraform", "LEFT", 20);
  EXPECT_EQ(s.ReadInteger("VAPRAFORM", "left", 0), 20);
  EXPECT_EQ(s.ReadSections(), std::vector<std::string>{"VapraForm"});
  EXPECT_EQ(s.ReadSection("vapraform"), std::vector<std::string>{"Left"});
}

TEST(MemSettingsStore, TypedReadsFallBackToDefaultOnBadText) {
  TMemSettingsStore s;
  s.WriteString("S", "i", "12x");
  s.WriteString("S", "f", "nan");
  s.WriteString("S", "b", "maybe");
  EXPECT_EQ(s.ReadInteger("S", "i", 7), 7);
  EXPECT_EQ(s.ReadFloat("S", "f", 1.5), 1.5);
  EXPECT_TRUE(s.ReadBool("S", "b", true));
  EXPECT_EQ(s.ReadInteger("S", "missing", -99), -99);
}

TEST(MemSettingsStore, FloatsRoundTripExactly) {
  TMemSettingsStore s;
  for (double x : {0.1, 101.325, -1e-300, 1.0 / 3.0}) {
    s.WriteFloat("S", "x", x);
    EXPECT_EQ(s.ReadFloat("S", "x", 0), x);
  }
}

TEST(MemSettingsStore, EraseAndDelete) {
  TMemSettingsStore s;
  s.WriteBool("A", "x", true);
  s.WriteBool("A", "y", false);
  s.DeleteKey("a", "X");
  EXPECT_FALSE(s.ValueExists("A", "x"));
  EXPECT_FALSE(s.ReadBool("A", "y", true));
  s.EraseSection("A");
  EXPECT_FALSE(s.SectionExists("A"));
}
