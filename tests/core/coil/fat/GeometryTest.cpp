// Derived geometry of the construction, checked against hand calculations made here from the coil's
// physical description (plate fins pierced by a tube bank), not from the program's formulas.
#include "core/coil/FinAndTube.h"
#include "core/math/MathError.h"
#include "core/platform/ReportSink.h"
#include "core/text/TextUtils.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace vapra {
namespace {

constexpr double pi = std::numbers::pi;

// 544 x 720 mm, 4 rows, 12 fpi, 14 circuits; 0.525" tubes in a 33 x 38.1 mm staggered bank,
// 0.006" aluminium fins.
TModelRec ReferenceRec() {
  TModelRec r;
  r.Mnf = "Typical";
  r.fHeight = 0.544;
  r.fLength = 0.72;
  r.Rows = 4;
  r.fpi = 12;
  r.Circ = 14;
  r.Sx = 0.033;
  r.Sy = 0.0381;
  r.ID = 0.0125222;
  r.OD = 0.013335;
  r.tf = 0.0001524;
  r.Mf = 1;
  r.Mt = 0;
  r.Mc = 3;
  return r;
}

TFinAndTube Reference() {
  TFinAndTube fat;
  fat.SetModelRec(ReferenceRec());
  return fat;
}

TEST(FinAndTubeGeometry, ReferenceCoilMatchesHandCalculation) {
  const TFinAndTube fat = Reference();
  ASSERT_EQ(fat.Status, 0);
  const double H = 0.544, L = 0.72, Sx = 0.033, Sy = 0.0381, tf = 0.0001524;
  const double dc = 0.013335 + 2 * tf; // tube with the fin collar around it

  // 544/38.1 = 14.28 tubes in the face, four rows of them.
  EXPECT_EQ(fat.TubesHigh, 14);
  EXPECT_DOUBLE_EQ(fat.TubeCount, 56.0);
  EXPECT_DOUBLE_EQ(fat.FaceArea, 0.39168);
  // 14 circuits on 14 tubes high: one circuit per tube of the face, four tubes each, same-end connections.
  EXPECT_EQ(fat.Rec.Serp, SerpOneIndex);
  EXPECT_EQ(SerpText(fat.Rec.Serp), "1");
  EXPECT_FALSE(fat.OppositeEnds);

  // 12 fins per inch along 720 mm.
  EXPECT_DOUBLE_EQ(fat.FinPitch, 0.0254 / 12);
  EXPECT_NEAR(fat.FinCount, 720.0 / 25.4 * 12, 1e-9);
  EXPECT_DOUBLE_EQ(fat.Depth, 4 * Sx);
  EXPECT_DOUBLE_EQ(fat.CollarDia, 0.0136398);

  // An annular fin whose area equals the plate area Sx·Sy that one tube serves.
  const double rOuter = std::sqrt(Sx * Sy / pi);
  EXPECT_NEAR(fat.FinHeight, rOuter - dc / 2, 1e-15);
  EXPECT_NEAR(fat.FinHeight, 0.013185374801883629, 1e-12);

  // Each fin: both faces of the plate minus the collar holes, plus the edge strip around it.
  const double fins = L / (0.0254 / 12);
  const double perFin = 2 * (56 * (Sx * Sy - pi * dc * dc / 4)) + 2 * (H + 4 * Sx) * tf;
  EXPECT_NEAR(fat.FinArea, fins * perFin, 1e-9);
  EXPECT_NEAR(fat.FinArea, 42.40346926593316, 1e-9);
  // Outside: the fins plus the bare collars between them.
  const double bare = 56 * pi * dc * (L - fins * tf);
  EXPECT_NEAR(fat.OuterArea, fat.FinArea + bare, 1e-9);
  EXPECT_NEAR(fat.OuterArea, 44.006812024547074, 1e-9);
  EXPECT_NEAR(fat.AreaPerRow, 44.006812024547074 / 0.39168 / 4, 1e-9);

  // Free flow: the open fraction between fins times the open fraction between tubes.
  const double sigma = (1 - tf / (0.0254 / 12)) * (1 - dc / Sy);
  EXPECT_NEAR(fat.Sigma, sigma, 1e-15);
  EXPECT_NEAR(fat.FreeFlowArea, 0.39168 * sigma, 1e-15);
  EXPECT_NEAR(fat.HydDia, 4 * sigma * Sx / fat.AreaPerRow, 1e-15);
  EXPECT_NEAR(fat.HydDia, 0.00279980906124972, 1e-12);

  // Inside: 56 straight tubes of 720 mm, each with a half-circle return bend across the diagonal pitch.
  const double bend = pi / 2 * std::hypot(Sx, Sy);
  EXPECT_DOUBLE_EQ(fat.TubeBore, pi * 0.0125222 * 0.0125222 / 4);
  EXPECT_NEAR(fat.InnerArea, 56 * pi * 0.0125222 * (L + bend), 1e-12);
  EXPECT_NEAR(fat.AreaRatio, fat.OuterArea / fat.InnerArea, 1e-12);
  EXPECT_NEAR(fat.InnerVolume, 56 * fat.TubeBore * (L + pi * Sy / 2), 1e-15);

  // Straight fin efficiency tanh(mL)/mL with m = sqrt(2h/(k t)), h = 0.04 kW/(m²K), aluminium.
  const double mL = std::sqrt(2 * 0.04 / (0.209 * tf)) * fat.FinHeight;
  EXPECT_NEAR(fat.FinParam, mL, 1e-12);
  EXPECT_NEAR(fat.FinEff, std::tanh(mL) / mL, 1e-12);
  EXPECT_NEAR(fat.FinEff, 0.8760517268535101, 1e-9);
  // Weighted by area: fins at their efficiency, collars at 1.
  EXPECT_NEAR(fat.SurfEff, (fat.FinArea * fat.FinEff + bare) / fat.OuterArea, 1e-12);

  EXPECT_EQ(fat.ModelText, "544 x 720  4r  12f  14c");
}

// fHeight/Sy exactly on a half rounds to the even number of tubes.
TEST(FinAndTubeGeometry, TubesHighRoundsHalvesToEven) {
  struct TCase {
    double Tubes;
    int Expected;
  };
  const TCase cases[] = {{13.5, 14},    {12.5, 12},    {14.5, 14}, {15.5, 16},
                         {13.4999, 13}, {13.5001, 14}, {0.5, 0}};
  for (const TCase& c : cases) {
    TModelRec r = ReferenceRec();
    r.Sy = 0.03125; // a power of two: Tubes·Sy/Sy is exact
    r.fHeight = c.Tubes * r.Sy;
    TFinAndTube fat;
    fat.SetModelRec(r);
    EXPECT_EQ(fat.TubesHigh, c.Expected) << c.Tubes;
  }
}

TEST(FinAndTubeGeometry, FractionalRowsDeepenByWholeRowsButCountPartTubes) {
  TModelRec r = ReferenceRec();
  r.Rows = 2.5;
  TFinAndTube fat;
  fat.SetModelRec(r);
  EXPECT_DOUBLE_EQ(fat.Depth, 3 * 0.033);
  EXPECT_DOUBLE_EQ(fat.TubeCount, 2.5 * 14);
  EXPECT_EQ(fat.ModelText, "544 x 720  2.5r  12f  14c");
}

TEST(FinAndTubeGeometry, ConnectionsFollowTubesPerCircuit) {
  struct TCase {
    double Rows, Circ;
    bool Opposite;
  };
  // 14 tubes high: whole tubes per circuit = trunc(14·rows/circuits), odd → opposite ends (42/4 = 10.5 is
  // even).
  const TCase cases[] = {{1, 14, true}, {4, 14, false}, {3, 14, true}, {2, 7, false},
                         {3, 4, false}, {2, 4, true},   {1, 2, true}};
  for (const TCase& c : cases) {
    TModelRec r = ReferenceRec();
    r.Rows = c.Rows;
    r.Circ = c.Circ;
    TFinAndTube fat;
    fat.SetModelRec(r);
    EXPECT_EQ(fat.OppositeEnds, c.Opposite) << c.Rows << " rows, " << c.Circ << " circuits";
  }
}

TEST(FinAndTubeGeometry, SerpentineFollowsCircuitBasis) {
  TModelRec r = ReferenceRec();
  r.Circ = 7;
  TFinAndTube fat;
  fat.SetModelRec(r);
  EXPECT_EQ(SerpText(fat.Rec.Serp), "1/2"); // 7 of 14 tubes high
  r.cb = cbRowsDeep;
  r.Circ = 2;
  fat.SetModelRec(r);
  EXPECT_EQ(SerpText(fat.Rec.Serp), "1/2"); // 2 of 4 rows
}

TEST(FinAndTubeGeometry, RepairsFinsAndCircuitsBeforeUse) {
  TModelRec r = ReferenceRec();
  r.fpi = 0;
  r.Circ = 0.5;
  TFinAndTube fat;
  fat.SetModelRec(r);
  EXPECT_EQ(fat.Status, 0);
  EXPECT_DOUBLE_EQ(fat.Rec.fpi, 2.0);
  EXPECT_DOUBLE_EQ(fat.FinPitch, 0.0127);
  EXPECT_DOUBLE_EQ(fat.Rec.Circ, 1.0);
  // The serpentine is taken before the repair: 0.5/14 lies below the first fraction.
  EXPECT_EQ(fat.Rec.Serp, 0);
  r.fpi = -3;
  fat.SetModelRec(r);
  EXPECT_DOUBLE_EQ(fat.Rec.fpi, 2.0);
}

TEST(FinAndTubeGeometry, FloatingPointFailureSetsStatusAndKeepsLaterFields) {
  TFinAndTube fat = Reference();
  const TFinAndTube before = fat;

  // A zero tube pitch fails at the tube count: the face area is new, everything after it is not.
  TModelRec r = ReferenceRec();
  r.fHeight = 0.6;
  r.Sy = 0;
  fat.SetModelRec(r);
  EXPECT_EQ(fat.Status, 1);
  EXPECT_DOUBLE_EQ(fat.FaceArea, 0.6 * 0.72);
  EXPECT_EQ(fat.TubesHigh, before.TubesHigh);
  EXPECT_DOUBLE_EQ(fat.FinCount, before.FinCount);
  EXPECT_DOUBLE_EQ(fat.OuterArea, before.OuterArea);
  EXPECT_EQ(fat.ModelText, before.ModelText);
  EXPECT_EQ(fat.TakeStatus(), 1);
  EXPECT_EQ(fat.Status, 0);

  // A zero fin thickness fails at the fin parameter: the areas are new, the efficiencies are not.
  fat = Reference();
  r = ReferenceRec();
  r.tf = 0;
  r.fLength = 1.0;
  fat.SetModelRec(r);
  EXPECT_EQ(fat.Status, 1);
  EXPECT_NEAR(fat.FinCount, 1000 / 25.4 * 12, 1e-9);
  EXPECT_GT(fat.InnerVolume, before.InnerVolume);
  EXPECT_DOUBLE_EQ(fat.FinParam, before.FinParam);
  EXPECT_DOUBLE_EQ(fat.SurfEff, before.SurfEff);
  EXPECT_EQ(fat.ModelText, before.ModelText);
}

TEST(FinAndTubeGeometry, SettersRecompute) {
  TFinAndTube fat = Reference();
  fat.SetHeight(0.7620); // 20 tubes of 38.1 mm
  EXPECT_EQ(fat.TubesHigh, 20);
  fat.SetLength(1.0);
  EXPECT_DOUBLE_EQ(fat.FaceArea, 0.762);
  fat.SetRows(6);
  EXPECT_DOUBLE_EQ(fat.TubeCount, 120);
  fat.SetFpi(8);
  EXPECT_DOUBLE_EQ(fat.FinPitch, 0.0254 / 8);
  EXPECT_EQ(fat.ModelText, "762 x 1000  6r  8f  14c");

  const double alFinEff = fat.FinEff;
  fat.SetFinMaterial(0); // copper conducts better: more efficient fins
  EXPECT_EQ(fat.Rec.Mf, 0);
  EXPECT_GT(fat.FinEff, alFinEff);
  fat.SetFinMaterial(42); // not a material: kept
  EXPECT_EQ(fat.Rec.Mf, 0);

  fat.SetCircuits(0);
  EXPECT_DOUBLE_EQ(fat.Rec.Circ, 1);
  fat.SetCircuits(5000);
  EXPECT_DOUBLE_EQ(fat.Rec.Circ, 1600);
  fat.SetCircuits(10);
  EXPECT_DOUBLE_EQ(fat.Rec.Circ, 10);
  EXPECT_EQ(fat.GetCircuitBasis(), cbTubesHigh);
  EXPECT_DOUBLE_EQ(fat.GetTubePitch(), 0.0381);
}

TEST(FinAndTubeGeometry, SerpIndexSetsCircuitsOfItsBasis) {
  TFinAndTube fat = Reference(); // 14 tubes high, 4 rows
  fat.SetSerpIndex(SerpHalfIndex);
  EXPECT_DOUBLE_EQ(fat.Rec.Circ, 7);
  EXPECT_EQ(fat.GetSerpIndex(), SerpHalfIndex);
  fat.SetSerpIndex(SerpCount - 1); // 40 × 14 is beyond the limit
  EXPECT_DOUBLE_EQ(fat.Rec.Circ, 560);
  TModelRec r = ReferenceRec();
  r.cb = cbRowsDeep;
  fat.SetModelRec(r);
  fat.SetSerpIndex(SerpHalfIndex);
  EXPECT_DOUBLE_EQ(fat.Rec.Circ, 2);
}

TEST(FinAndTubeGeometry, TubeSideData) {
  const TFinAndTube fat = Reference();
  const TTubeSideData t = fat.GetTubeSide();
  EXPECT_DOUBLE_EQ(t.ID, 0.0125222);
  EXPECT_NEAR(t.Wall, 0.0004064, 1e-15); // 0.016" wall
  EXPECT_DOUBLE_EQ(t.kTube, 0.384);
  EXPECT_NEAR(t.AreaPerCircuit, fat.InnerArea / 14, 1e-15);
  EXPECT_DOUBLE_EQ(t.TubeBore, fat.TubeBore);
  EXPECT_NEAR(t.FlowArea, 14 * pi * 0.0125222 * 0.0125222 / 4, 1e-15);
  EXPECT_NEAR(t.Perimeter, pi * 0.0125222, 1e-15);
  // Four tubes of 720 mm per circuit; 55 bends of the coil shared by 14 circuits, 40 bores each.
  EXPECT_NEAR(t.EqLength, (56 * 0.72 + 55 * 40 * 0.0125222) / 14, 1e-12);
  EXPECT_NEAR(t.CircuitLength, 4 * (0.72 + pi / 2 * std::hypot(0.033, 0.0381)), 1e-12);
}

TEST(FinAndTubeGeometry, AirSideData) {
  TModelRec r = ReferenceRec();
  r.tp = tpInLine;
  r.Tube = 5;
  TFinAndTube fat;
  fat.SetModelRec(r);
  const TAirSideData a = fat.GetAirSide();
  EXPECT_DOUBLE_EQ(a.Rows, 4);
  EXPECT_EQ(a.Tube, 5);
  EXPECT_DOUBLE_EQ(a.Sx, 0.033);
  EXPECT_DOUBLE_EQ(a.Sy, 0.0381);
  EXPECT_EQ(a.tp, tpInLine);
  EXPECT_DOUBLE_EQ(a.OD, 0.013335);
  EXPECT_DOUBLE_EQ(a.FaceArea, fat.FaceArea);
  EXPECT_NEAR(a.FinGap, 0.0254 / 12 - 0.0001524, 1e-15);
  EXPECT_DOUBLE_EQ(a.FinHeight, fat.FinHeight);
  EXPECT_DOUBLE_EQ(a.tf, 0.0001524);
  EXPECT_DOUBLE_EQ(a.FinPitch, fat.FinPitch);
  EXPECT_DOUBLE_EQ(a.CollarDia, fat.CollarDia);
  EXPECT_DOUBLE_EQ(a.kFin, 0.209);
  EXPECT_DOUBLE_EQ(a.kTube, 0.384);
  EXPECT_DOUBLE_EQ(a.Sigma, fat.Sigma);
  EXPECT_DOUBLE_EQ(a.HydDia, fat.HydDia);
  EXPECT_DOUBLE_EQ(a.SurfEff, fat.SurfEff);
}

TEST(FinAndTubeGeometry, WeightOfThePartsFromTheirVolumes) {
  TFinAndTube fat = Reference();
  const double w = fat.CalcWeight();
  const double L = 0.72, H = 0.544, D = 4 * 0.033;
  // Copper tube wall ring, 56 straight lengths and 56 half-circle bends of radius Sx/2.
  const double ring = pi / 4 * (0.013335 * 0.013335 - 0.0125222 * 0.0125222);
  EXPECT_NEAR(fat.WtTubes, 56 * L * ring * 8900, 1e-9);
  EXPECT_NEAR(fat.WtBends, 56 * (pi * 0.033 / 2) * ring * 8900, 1e-9);
  // Aluminium plates H x D, fin thickness, 340.16 of them.
  EXPECT_NEAR(fat.WtFins, (L / (0.0254 / 12)) * H * D * 0.0001524 * 2700, 1e-9);
  // Galvanised casing sheet 1.6 mm around the face, 50 mm deeper than the coil.
  EXPECT_NEAR(fat.WtCasing, 2 * (H + L) * (D + 0.05) * 0.0016 * 7800, 1e-9);
  // Two headers of copper, diameter 0.05·H^0.75 with a wall of 8 % of it.
  const double d = 0.05 * std::pow(H, 0.75);
  EXPECT_NEAR(fat.WtHeaders, 2 * H * (pi * d) * (0.08 * d) * 8900, 1e-9);
  const double sum = fat.WtTubes + fat.WtFins + fat.WtCasing + fat.WtBends + fat.WtHeaders;
  EXPECT_NEAR(w, 1.05 * sum, 1e-9);
  EXPECT_DOUBLE_EQ(fat.Weight, w);
  // Order of magnitude of a real coil of this size: some tens of kilograms.
  EXPECT_GT(w, 20);
  EXPECT_LT(w, 60);
}

TEST(FinAndTubeGeometry, WeightOfNegativeHeightIsAMathError) {
  TFinAndTube fat = Reference();
  fat.Rec.fHeight = -1;
  EXPECT_THROW(fat.CalcWeight(), EMathError);
}

TEST(FinAndTubeMaterials, TableAndIndex) {
  ASSERT_EQ(Materials.size(), 8u);
  EXPECT_STREQ(Materials[1].Name, "Aluminium");
  EXPECT_DOUBLE_EQ(Materials[7].Density, 8522);
  EXPECT_DOUBLE_EQ(Materials[6].Conductivity, 0.0156);
  EXPECT_EQ(MaterialIndex("ss", 0), 4);
  EXPECT_EQ(MaterialIndex("ALE", 0), 5);
  EXPECT_EQ(MaterialIndex("Zn", 1), 1);
  EXPECT_EQ(MaterialIndex("", 3), 3);
  EXPECT_EQ(MaterialCode(3), "GI");
  EXPECT_EQ(MaterialCode(8), "");
  EXPECT_STREQ(Material(200).Code, "Cu");
}

// The table's values are the fractions its texts name ("a/b", "n-a/b", "n"), in ascending order.
TEST(FinAndTubeSerpentine, TableValuesAreTheirTexts) {
  ASSERT_EQ(SerpFractions.size(), 142u);
  for (size_t i = 0; i < SerpFractions.size(); ++i) {
    const std::string text = SerpFractions[i].Text;
    double whole = 0, num = 0, den = 1;
    const size_t dash = text.find('-');
    const size_t slash = text.find('/');
    if (slash == std::string::npos) {
      whole = StrToFloat(text);
    } else {
      const size_t start = dash == std::string::npos ? 0 : dash + 1;
      if (dash != std::string::npos) whole = StrToFloat(text.substr(0, dash));
      num = StrToFloat(text.substr(start, slash - start));
      den = StrToFloat(text.substr(slash + 1));
    }
    EXPECT_DOUBLE_EQ(SerpFractions[i].Value, whole + num / den) << text;
    if (i > 0) {
      EXPECT_LT(SerpFractions[i - 1].Value, SerpFractions[i].Value) << text;
    }
  }
  EXPECT_STREQ(SerpFractions[SerpHalfIndex].Text, "1/2");
  EXPECT_STREQ(SerpFractions[SerpOneIndex].Text, "1");
}

TEST(FinAndTubeSerpentine, FindFraction) {
  struct TCase {
    double x;
    const char* Text;
  };
  const TCase cases[] = {
      {0.0, "3/40"}, {-5, "3/40"},  {0.074, "3/40"}, {0.075, "3/40"},    {1.0 / 13, "1/13"}, {0.4999, "8/17"},
      {0.5, "1/2"},  {0.52, "1/2"}, {1.0, "1"},      {8.0 / 7, "1-1/7"}, {1.15, "1-1/7"},    {2.6, "2-1/2"},
      {39.9, "20"},  {40, "40"},    {1e9, "40"},     {NAN, "3/40"},
  };
  for (const TCase& c : cases) EXPECT_EQ(SerpText(FindFraction(c.x)), c.Text) << c.x;
  EXPECT_EQ(FindFraction(40), 141);
  EXPECT_EQ(SerpText(-1), "");
  EXPECT_EQ(SerpText(142), "");
}

TEST(FinAndTubeTexts, CodesAndWords) {
  EXPECT_EQ(CoilTypeText(2), "ST");
  EXPECT_EQ(CoilTypeText(5), "HR");
  EXPECT_EQ(CoilTypeText(6), "");
  EXPECT_EQ(CircuitBasisText(0), "Tubes high");
  EXPECT_EQ(CircuitBasisText(1), "Rows deep");
  EXPECT_EQ(TubePatternText(0), "Staggered");
  EXPECT_EQ(TubePatternText(1), "In-line");
}

TEST(FinAndTubeReport, ManufacturingReportLines) {
  TModelRec r = ReferenceRec();
  r.Model = "1/2 inch steam";
  r.Circ = 12; // 56 tubes: 4 per circuit, 8 left unlinked
  TFinAndTube fat;
  fat.SetModelRec(r);
  TRecordingReportSink sink;
  fat.ManufacturingReport(sink);
  const double eq = fat.GetTubeSide().EqLength;
  char eqText[32];
  std::snprintf(eqText, sizeof eqText, "Eq Length\t%0.1f\tm", eq);
  char weightText[32];
  std::snprintf(weightText, sizeof weightText, "Weight\t%0.1f\tkg", fat.Weight);
  const std::vector<std::string> expected = {
      "",
      "Coil Manufacturing Report",
      "Typical (1/2 inch steam)",
      "544 x 720  4r  12f  12c",
      "",
      "Dimensions",
      "Height\t544.0\tmm",
      "Length\t720.0\tmm",
      "Depth\t132.0\tmm",
      "Rows\t4.0\t",
      "Fins\t12.00\tfpi",
      weightText,
      "",
      "Circuiting",
      "Tubes High\t14\t",
      "Tube Count\t56.0\t",
      "Circuits\t12\t",
      "Circuit Basis\tTubes high",
      "Tubes/Circuits\t4\t",
      "Unlinked tubes\t8\t",
      "Serpentine\t6/7\t",
      eqText,
      "Connections\tSame end\t",
      "",
      "Tube (Staggered Pattern)",
      "ID\t12.522\tmm",
      "OD\t13.335\tmm",
      "Sx\t33.000\tmm",
      "Sy\t38.100\tmm",
      "",
      "Fin",
      "Thickness\t0.152\tmm",
      "Area factor\t1.000\tmm",
      "",
      "Material",
      "Fin\tAl\t",
      "Tube\tCu\t",
      "Casing\tGI\t",
  };
  ASSERT_EQ(sink.Lines().size(), expected.size()) << sink.PlainText();
  for (size_t i = 0; i < expected.size(); ++i) {
    const TReportLine& line = sink.Lines()[i];
    EXPECT_EQ(line.Text, expected[i]) << i;
    EXPECT_EQ(line.Size, 8) << i;
    EXPECT_EQ(line.Color, clWindowText) << i;
    const bool heading = line.Text == "Coil Manufacturing Report" || line.Text == "Dimensions" ||
                         line.Text == "Circuiting" || line.Text.starts_with("Tube (") || line.Text == "Fin" ||
                         line.Text == "Material";
    EXPECT_EQ(line.Style, heading ? fsBold : 0u) << line.Text;
  }
  EXPECT_GT(fat.Weight, 0);
}

TEST(FinAndTubeReport, DesignationLineAndOppositeEnds) {
  TModelRec r = ReferenceRec();
  r.Mnf = "PVL";
  r.Rows = 1; // 14 tubes on 14 circuits: one tube each, opposite ends
  TFinAndTube fat;
  fat.SetModelRec(r);
  TRecordingReportSink sink;
  fat.ManufacturingReport(sink);
  const auto& lines = sink.Lines();
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[2].Text, "PVL ()");
  EXPECT_EQ(lines[4].Text, "14T 1.0NR 720A 2P 14NC");
  const std::string text = sink.PlainText();
  EXPECT_NE(text.find("Connections\tOpposite end\t"), std::string::npos);
  EXPECT_NE(text.find("Tubes/Circuits\t1\t"), std::string::npos);
  EXPECT_NE(text.find("Unlinked tubes\t0\t"), std::string::npos);
}

} // namespace
} // namespace vapra
