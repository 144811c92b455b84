#include "gui/platform/WindowPlacement.h"

#include "core/files/FileText.h"
#include "core/files/IniFiles.h"
#include "core/platform/SettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vapra;
using namespace vapra::gui;

namespace {

struct TClampCase {
  int StoredLeft, StoredTop;
  int ExpectedLeft, ExpectedTop;
};
void PrintTo(const TClampCase& c, std::ostream* os) {
  *os << c.StoredLeft << "," << c.StoredTop << " -> " << c.ExpectedLeft << "," << c.ExpectedTop;
}

class PlacementClamp : public ::testing::TestWithParam<TClampCase> {};

TEST_P(PlacementClamp, AgainstA1280By800Screen) {
  TMemSettingsStore store;
  store.WriteInteger("ReportForm", "Left", GetParam().StoredLeft);
  store.WriteInteger("ReportForm", "Top", GetParam().StoredTop);
  TWindowPlacement p{10, 20, 300, 200, 0, true};
  RestorePlacement(store, "ReportForm", p, true, 1280, 800);
  EXPECT_EQ(p.Left, GetParam().ExpectedLeft);
  EXPECT_EQ(p.Top, GetParam().ExpectedTop);
}

INSTANTIATE_TEST_SUITE_P(Positions, PlacementClamp,
                         ::testing::Values(TClampCase{100, 50, 100, 50},      // on screen
                                           TClampCase{-30, -1, 0, 0},         // off the left/top
                                           TClampCase{1180, 700, 1180, 700},  // exactly at width - 100
                                           TClampCase{1181, 701, 1080, 600},  // beyond: width - 200
                                           TClampCase{2500, 1400, 1080, 600}, // saved on a larger screen
                                           TClampCase{-99, -99, 0, 0}));

TEST(Placement, MissingValuesKeepTheCurrentOnes) {
  TMemSettingsStore store;
  TWindowPlacement p{10, 20, 300, 200, 2, true};
  RestorePlacement(store, "ViewForm", p, true, 1280, 800);
  EXPECT_EQ(p.Left, 10);
  EXPECT_EQ(p.Top, 20);
  EXPECT_EQ(p.Width, 300);
  EXPECT_EQ(p.Height, 200);
  EXPECT_EQ(p.WinState, 2);
}

TEST(Placement, SizeOnlyWhenAsked) {
  TMemSettingsStore store;
  SavePlacement(store, "AltBaromForm", TWindowPlacement{40, 50, 640, 480, 1, false}, true);
  TWindowPlacement p{0, 0, 300, 200, 0, true};
  RestorePlacement(store, "altbaromform", p, false, 1280, 800);
  EXPECT_EQ(p.Left, 40);
  EXPECT_EQ(p.Top, 50);
  EXPECT_EQ(p.Width, 300);
  EXPECT_EQ(p.Height, 200);
  EXPECT_EQ(p.WinState, 1);
  RestorePlacement(store, "AltBaromForm", p, true, 1280, 800);
  EXPECT_EQ(p.Width, 640);
  EXPECT_EQ(p.Height, 480);
}

TEST(Placement, SavedValues) {
  TMemSettingsStore store;
  SavePlacement(store, "VapraForm", TWindowPlacement{1, 2, 3, 4, 2, true}, true);
  EXPECT_EQ(store.ReadSection("VapraForm"),
            (std::vector<std::string>{"Left", "Top", "Width", "Height", "Visible", "WinState"}));
  EXPECT_EQ(store.ReadInteger("VapraForm", "WinState", -1), 2);
  EXPECT_TRUE(store.ReadBool("VapraForm", "Visible", false));
  SavePlacement(store, "SetUnitsForm", TWindowPlacement{1, 2, 3, 4, 0, true}, false);
  EXPECT_FALSE(store.ValueExists("SetUnitsForm", "Visible"));
  EXPECT_EQ(store.ReadInteger("SetUnitsForm", "Height", -1), 4);
}

// --- In an INI file, through either INI class ------------------------------------------------------

using TIniFactory = std::function<std::unique_ptr<TCustomIniFile>(const std::string& path)>;

struct TIniKind {
  const char* Name;
  TIniFactory Make;
};

void PrintTo(const TIniKind& k, std::ostream* os) {
  *os << k.Name;
}

class IniPlacement : public ::testing::TestWithParam<TIniKind> {
protected:
  vapra::test::TTempDir Dir;
  std::unique_ptr<TCustomIniFile> Open() { return GetParam().Make(Dir.File("test.ini")); }
};

TEST_P(IniPlacement, IsClampedToTheScreen) {
  struct {
    int Left, Top, ExpLeft, ExpTop;
  } const cases[] = {
      {-5, -1, 0, 0},
      {1820, 1100, 1820, 1100},
      {1821, 1101, 1720, 1000},
      {5000, 30, 1720, 30},
  };
  auto ini = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Left);
    SaveIniPlacement(*ini, "TCoilMakerDlg", {c.Left, c.Top, 640, 480, 0, false});
    TWindowPlacement p{1, 2, 3, 4, 0, false};
    RestoreIniPlacement(*ini, "TCoilMakerDlg", p, 1920, 1200);
    EXPECT_EQ(p.Left, c.ExpLeft);
    EXPECT_EQ(p.Top, c.ExpTop);
    EXPECT_EQ(p.Width, 640);
    EXPECT_EQ(p.Height, 480);
  }
  EXPECT_EQ(ini->ReadSection("TCoilMakerDlg"), (std::vector<std::string>{"Left", "Top", "Width", "Height"}));
  // Nothing stored: the current values stay, clamped.
  TWindowPlacement p{-10, 50, 300, 200, 2, true};
  RestoreIniPlacement(*ini, "OtherForm", p, 1920, 1200);
  EXPECT_EQ(p.Left, 0);
  EXPECT_EQ(p.Top, 50);
  EXPECT_EQ(p.Width, 300);
  EXPECT_EQ(p.WinState, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, IniPlacement,
    ::testing::Values(
        TIniKind{"TMemIniFile", [](const std::string& p) { return std::make_unique<TMemIniFile>(p); }},
        TIniKind{"TIniFile", [](const std::string& p) { return std::make_unique<TIniFile>(p); }}),
    [](const auto& tp) { return std::string(tp.param.Name); });

TEST(IniPlacementFile, InTheProgramsOwnIniFile) {
  const std::string path = AppIniPath();
  std::filesystem::remove(path);
  SaveIniPlacement("TestForm", {10, 20, 300, 400, 0, false});
  TWindowPlacement p{};
  RestoreIniPlacement("TestForm", p, 1024, 768);
  std::filesystem::remove(path);
  EXPECT_EQ(p.Left, 10);
  EXPECT_EQ(p.Top, 20);
  EXPECT_EQ(p.Width, 300);
  EXPECT_EQ(p.Height, 400);
}

} // namespace
