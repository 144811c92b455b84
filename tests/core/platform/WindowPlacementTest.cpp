#include "core/platform/WindowPlacement.h"
#include "core/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vapra;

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

} // namespace
