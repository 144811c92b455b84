// The compact model text: reading the five numbers, the range tests with their status codes, and the
// generic style in which the construction writes it back.
#include "core/coil/FinAndTube.h"

#include <gtest/gtest.h>
#include <string>

namespace vapra {
namespace {

TEST(ModelText, ValidTexts) {
  struct TCase {
    const char* Text;
    TModelTextValues Values; // height and length in metres
  };
  const TCase cases[] = {
      {"544 x 720 4r 12f  (14c)", {0.544, 0.72, 4, 12, 14}},
      {"544 720 1r 6f 14c", {0.544, 0.72, 1, 6, 14}},
      {"544 x 720  4r  12f  14c", {0.544, 0.72, 4, 12, 14}},
      {"1000X2000 2.5r 10.5f 7.25c", {1.0, 2.0, 2.5, 10.5, 7.25}},
      {"544-720-4-12-14", {0.544, 0.72, 4, 12, 14}},
      {"544/720/4/12/14", {0.544, 0.72, 4, 12, 14}},
      {"(610) x (1220) 3r 0f 1c", {0.61, 1.22, 3, 0, 1}},
      {"6.25 x 100 1r 30f 1600c", {0.00625, 0.1, 1, 30, 1600}},
      {"25000 x 50000 20r 30f 1600c", {25, 50, 20, 30, 1600}},
      {"  544 x 720 4r 12f 14c   ", {0.544, 0.72, 4, 12, 14}},
      {"544 720 4 12 14", {0.544, 0.72, 4, 12, 14}},          // the last number ends the line
      {"544 x 720 4r 12f 14c 99r", {0.544, 0.72, 4, 12, 14}}, // what follows five numbers is not read
  };
  for (const TCase& c : cases) {
    TModelTextValues v;
    ASSERT_EQ(ParseModelText(c.Text, v), mtAccepted) << c.Text;
    EXPECT_DOUBLE_EQ(v.Height, c.Values.Height) << c.Text;
    EXPECT_DOUBLE_EQ(v.Length, c.Values.Length) << c.Text;
    EXPECT_DOUBLE_EQ(v.Rows, c.Values.Rows) << c.Text;
    EXPECT_DOUBLE_EQ(v.fpi, c.Values.fpi) << c.Text;
    EXPECT_DOUBLE_EQ(v.Circ, c.Values.Circ) << c.Text;
  }
}

TEST(ModelText, RejectedTextsAndTheirCodes) {
  struct TCase {
    const char* Text;
    int Status;
  };
  const TCase cases[] = {
      // unreadable
      {"", mtUnreadable},
      {"544 x 720 4r 12f", mtUnreadable}, // four numbers only
      {"abc", mtUnreadable},
      {"544 x 720 4r twelve 14c", mtUnreadable},
      {"544 x 720 4r 12f %d", mtUnreadable},
      // each range on its own
      {"6.2 x 720 4r 12f 14c", mtHeight},
      {"25001 x 720 4r 12f 14c", mtHeight},
      {"544 x 99 4r 12f 14c", mtLength},
      {"544 x 50001 4r 12f 14c", mtLength},
      {"544 x 720 0.5r 12f 14c", mtRows},
      {"544 x 720 21r 12f 14c", mtRows},
      {"544 x 720 4r 31f 14c", mtFins},
      {"544 x 720 4r 40f 14c", mtFins},
      {"544 x 720 4r 12f 0c", mtCircuits},
      {"544 x 720 4r 12f 1601c", mtCircuits},
      // several failures: the test made last decides
      {"1 x 1 4r 12f 14c", mtLength},
      {"1 x 720 99r 12f 14c", mtRows},
      {"1 x 720 99r 40f 14c", mtFins},
      {"1 x 1 99r 40f 0c", mtCircuits},
      {"544 x 720 4r 40f 0c", mtCircuits},
  };
  for (const TCase& c : cases) {
    TModelTextValues v{1, 2, 3, 4, 5};
    EXPECT_EQ(ParseModelText(c.Text, v), c.Status) << c.Text;
    EXPECT_EQ(v, (TModelTextValues{1, 2, 3, 4, 5})) << "values must stay: " << c.Text;
  }
}

TEST(ModelText, Format) {
  EXPECT_EQ(FormatModelText({0.544, 0.72, 4, 12, 14}), "544 x 720  4r  12f  14c");
  EXPECT_EQ(FormatModelText({0.5334, 0.74, 2.5, 10.5, 7.25}), "533.4 x 740  2.5r  10.5f  7.25c");
  // six significant digits for the sizes and fins, four for rows and circuits
  EXPECT_EQ(FormatModelText({1.2345678, 12.3456789, 3.33333, 9.87654321, 123.456}),
            "1234.57 x 12345.7  3.333r  9.87654f  123.5c");
}

TEST(ModelText, SetModelTextAcceptedRewritesInGenericStyle) {
  TFinAndTube fat;
  fat.SetModelText("544 x 720 4r 12f  (14c)");
  EXPECT_EQ(fat.TakeStatus(), mtAccepted);
  EXPECT_DOUBLE_EQ(fat.Rec.fHeight, 0.544);
  EXPECT_DOUBLE_EQ(fat.Rec.fLength, 0.72);
  EXPECT_DOUBLE_EQ(fat.Rec.Rows, 4);
  EXPECT_DOUBLE_EQ(fat.Rec.fpi, 12);
  EXPECT_DOUBLE_EQ(fat.Rec.Circ, 14);
  EXPECT_EQ(fat.ModelText, "544 x 720  4r  12f  14c");
  // with the default 38.1 mm tube pitch: 14 tubes high, 56 tubes, 4 per circuit, one circuit per tube high
  EXPECT_EQ(fat.TubesHigh, 14);
  EXPECT_DOUBLE_EQ(fat.TubeCount, 56);
  EXPECT_FALSE(fat.OppositeEnds);
  EXPECT_EQ(SerpText(fat.Rec.Serp), "1");
}

TEST(ModelText, SetModelTextRejectedLeavesTheCoil) {
  TFinAndTube fat;
  fat.SetModelText("544 x 720 4r 12f 14c");
  const TModelRec rec = fat.Rec;
  const double area = fat.OuterArea;
  fat.SetModelText("600 x 900 4r 40f 14c");
  EXPECT_EQ(fat.Status, mtFins);
  EXPECT_EQ(fat.ModelText, "600 x 900 4r 40f 14c"); // the text stays as typed
  EXPECT_EQ(fat.Rec, rec);
  EXPECT_DOUBLE_EQ(fat.OuterArea, area);
  EXPECT_EQ(fat.TakeStatus(), mtFins);
  EXPECT_EQ(fat.TakeStatus(), 0);
  fat.SetModelText("600 x 900 4r");
  EXPECT_EQ(fat.TakeStatus(), mtUnreadable);
  EXPECT_EQ(fat.Rec, rec);
}

// Zero fins per inch pass the range test; the geometry repairs them to 2 and the text says so.
TEST(ModelText, ZeroFinsBecomeTwoInTheRewrittenText) {
  TFinAndTube fat;
  fat.SetModelText("544 x 720 4r 0f 14c");
  EXPECT_EQ(fat.TakeStatus(), mtAccepted);
  EXPECT_DOUBLE_EQ(fat.Rec.fpi, 2);
  EXPECT_EQ(fat.ModelText, "544 x 720  4r  2f  14c");
}

// A face lower than half a tube pitch has no tubes: the text is accepted, the geometry fails.
TEST(ModelText, AcceptedTextWithoutTubesFailsInTheGeometry) {
  TFinAndTube fat;
  fat.SetModelText("10 x 720 4r 12f 14c");
  EXPECT_EQ(fat.TakeStatus(), 1);
  EXPECT_DOUBLE_EQ(fat.Rec.fHeight, 0.01);
  EXPECT_EQ(fat.TubesHigh, 0);
  EXPECT_EQ(fat.ModelText, "10 x 720 4r 12f 14c");
}

} // namespace
} // namespace vapra
