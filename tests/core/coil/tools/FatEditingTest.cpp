#include "core/coil/FatEditing.h"

#include "core/coil/CoilTestSupport.h"
#include "core/steam/Fluid.h"

#include <gtest/gtest.h>

namespace vapra {
namespace {

std::vector<double> Walk(double (*step)(double, bool), double from, bool up, int count) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) out.push_back(from = step(from, up));
  return out;
}

TEST(FatSteps, RowsStepByOneThenByTwo) {
  EXPECT_EQ(Walk(RowsStep, 4, true, 4), (std::vector<double>{5, 6, 8, 10}));
  EXPECT_EQ(Walk(RowsStep, 10, false, 3), (std::vector<double>{8, 6, 5}));
  EXPECT_EQ(RowsStep(7, true), 8);  // odd rows step by one
  EXPECT_EQ(RowsStep(9, false), 8); // odd rows step by one
  EXPECT_EQ(RowsStep(3.6, true), 5);
}

TEST(FatSteps, FinDensityMovesThroughEvenNumbers) {
  struct TCase {
    double From;
    bool Up;
    double To;
  } cases[] = {{10, true, 12}, {11, true, 12}, {11, false, 10}, {10, false, 8}, {9.6, true, 12}};
  for (const TCase& c : cases)
    EXPECT_EQ(FinDensityStep(c.From, c.Up), c.To) << c.From << (c.Up ? " up" : " down");
}

TEST(FatSteps, FinPitch) {
  EXPECT_EQ(FinPitchStep(2.54, 0.1, 40, false), 2.0);
  EXPECT_EQ(FinPitchStep(3.0, 0.1, 40, false), 2.0);
  EXPECT_EQ(FinPitchStep(1.1, 0.1, 40, false), std::nullopt); // at the lower limit + 1
  EXPECT_EQ(FinPitchStep(2.54, 0.1, 40, true), 3.0);
  EXPECT_EQ(FinPitchStep(40, 0.1, 40, true), std::nullopt);
}

TEST(FatSteps, HeightAndLengthGrids) {
  const double sy = 0.0381;
  EXPECT_NEAR(FinHeightStep(0.5334, sy, true), 0.6096, 1e-12);
  EXPECT_NEAR(FinHeightStep(0.5334, sy, false), 0.4572, 1e-12);
  EXPECT_NEAR(SnapFinHeight(0.050, sy), 0.0762, 1e-12);
  EXPECT_NEAR(SnapFinHeight(0.0, sy), 0.0762, 1e-12);
  EXPECT_NEAR(FinnedLengthStep(0.72, true), 0.75, 1e-12);
  EXPECT_NEAR(FinnedLengthStep(0.72, false), 0.65, 1e-12);
}

TEST(FatSteps, CircuitsDivideTheTubes) {
  // 4 rows x 14 tubes high, 14 circuits.
  EXPECT_EQ(CircuitsStep(56, 14, 56, false), 8.0);
  EXPECT_EQ(CircuitsStep(56, 14, 56, true), 28.0);
  EXPECT_EQ(CircuitsStep(56, 28, 56, true), 56.0);
  EXPECT_EQ(CircuitsStep(56, 56, 56, true), 56.0);         // n reaches 1: every tube a circuit
  EXPECT_EQ(CircuitsStep(56, 1, 56, false), std::nullopt); // fewer than one circuit does not exist
  EXPECT_EQ(CircuitsStep(7, 7, 7, false), 1.0);
  EXPECT_EQ(CircuitsStep(56, 0, 56, true), std::nullopt);
}

TEST(FatGrading, ColoursRunFromBlackToOrangeRed) {
  EXPECT_EQ(GradeColour(2.0, 2.4, 3.1), "#000000");
  EXPECT_EQ(GradeColour(2.4, 2.4, 3.1), "#000000");
  EXPECT_EQ(GradeColour(3.1, 2.4, 3.1), "#ff4500");
  EXPECT_EQ(GradeColour(9.0, 2.4, 3.1), "#ff4500");
  // Half-way: hue, saturation and lightness all half of the warning colour's.
  EXPECT_EQ(GradeColour(0.5, 0, 1), "#602920");
  // Falling grade: 1 is black, 0 the warning.
  EXPECT_EQ(GradeColour(1, 1, 0), "#000000");
  EXPECT_EQ(GradeColour(0, 1, 0), "#ff4500");
}

// On a dark page the grades start from the viewer's text colour (RGB 0x00BBGGRR) instead of black.
TEST(FatGrading, ColoursRunFromTheInkToOrangeRed) {
  constexpr TColor ink = 0xF0E0D0; // #d0e0f0: three different channels, so their order shows
  EXPECT_EQ(GradeColour(2.0, 2.4, 3.1, ink), "#d0e0f0");
  EXPECT_EQ(GradeColour(3.1, 2.4, 3.1, ink), "#ff4500");
  // White (hue 0, saturation 0, lightness 1) half-way to #ff4500 (hue 16.2°, saturation 1, lightness
  // 0.5): hue 8.1°, saturation 0.5, lightness 0.75, which is RGB 223.1, 168.0, 159.4.
  EXPECT_EQ(GradeColour(0.5, 0, 1, 0xFFFFFF), "#dfa89f");
  EXPECT_EQ(GradeColour(0, 1, 0, 0xFFFFFF), "#ff4500");
}

class FatDiagnosticsTest : public test::SteamCoilFixture {};

TEST_F(FatDiagnosticsTest, DefaultCoilListsEveryItem) {
  const auto lines = FatDiagnostics(Coil());
  std::string page;
  for (const auto& l : lines) page += l + "\n";
  for (const char* part :
       {"font-family:arial", "<li>Face Area = ", "<li>L/H = 1.324</li>",
        "<li>Ao = ", "<li>Dry Weight = ", " tubes high</li>", " tubes per circuit</li>", "unlinked tubes",
        " side conns.</li>", "Air Vf = ", "Air dP = ", " dP = ", "Total Duty = ", "</html>"})
    EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;
  EXPECT_EQ(page.find("coil not solved..."), std::string::npos);
}

TEST_F(FatDiagnosticsTest, UnlinkedTubesTurnOrangeFromTwo) {
  // 14 tubes high, one row: 14 tubes. 13 circuits leave 1 unlinked tube, 12 leave 2.
  Coil().SetCircuits(13);
  auto has = [&](const std::string& part) {
    for (const auto& l : FatDiagnostics(Coil()))
      if (l.find(part) != std::string::npos) return true;
    return false;
  };
  ASSERT_EQ(Coil().Construction.TubesHigh, 14);
  EXPECT_TRUE(has("<li style=\"color:black\">1 unlinked tubes</li>"));
  Coil().SetCircuits(12);
  EXPECT_TRUE(has("<li style=\"color:#ff4500\">2 unlinked tubes</li>"));
}

TEST_F(FatDiagnosticsTest, ItemsWithoutWarningTakeTheInk) {
  // 14 tubes in 7 circuits: two tubes each (both connections on one side), none unlinked.
  Coil().SetCircuits(7);
  std::string page;
  for (const auto& l : FatDiagnostics(Coil(), 0xF0E0D0)) page += l + "\n";
  EXPECT_NE(page.find("<li style=\"color:#d0e0f0\">0 unlinked tubes</li>"), std::string::npos) << page;
  EXPECT_NE(page.find("<li style=\"color:#d0e0f0\">Same side conns.</li>"), std::string::npos) << page;
  EXPECT_EQ(page.find("black"), std::string::npos) << page;
  // The default ink keeps the page as it always was.
  std::string black, usual;
  for (const auto& l : FatDiagnostics(Coil(), clBlack)) black += l + "\n";
  for (const auto& l : FatDiagnostics(Coil())) usual += l + "\n";
  EXPECT_EQ(black, usual);
  EXPECT_NE(usual.find("<li style=\"color:black\">Same side conns.</li>"), std::string::npos) << usual;
}

TEST_F(FatDiagnosticsTest, UnsolvableCoilSaysSo) {
  Coil().SetVolumeFlow(0);
  const auto lines = FatDiagnostics(Coil());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "coil not solved...");
}

} // namespace
} // namespace vapra
