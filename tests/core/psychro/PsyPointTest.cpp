// The psychrometric point and the input-pair chooser: which two typed properties fix the state, and
// what solving leaves in the point when the library or the state check refuses.
#include "core/psychro/PsyPoint.h"
#include "core/psychro/AirText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

using namespace vapra;

namespace {

// Row of a property in the air-state grid minus 2.
std::uint8_t IndexOf(char letter) {
  return static_cast<std::uint8_t>(TAirCombin::Letters.find(letter));
}

TAirCombin AfterSelecting(std::string_view letters) {
  TAirCombin c;
  for (char l : letters) c.Select(IndexOf(l));
  return c;
}

bool PairIs(const TAirCombin& c, char a, char b) {
  return c.Pair().count() == 2 && c.InPair(a) && c.InPair(b);
}

bool SameBytes(const TAirStateRec& a, const TAirStateRec& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(AirCombinTest, ChoosesTheMostRecentPropertyWithTheMostRecentPartnerItCanTake) {
  struct TCase {
    const char* Selected; // letters selected in order after the start (t, b)
    const char* Recent;
    char A, B;
    TPsyPair Code;
  };
  const TCase cases[] = {
      {"b", "bt", 'b', 't', pcDbWb},    {"f", "ftb", 'f', 't', pcDbRh},    {"fd", "dftb", 'd', 'f', pcRhDp},
      {"s", "stb", 's', 'b', pcWbPs},   {"dv", "vdtb", 'v', 't', pcDbPv},  {"ff", "ftb", 'f', 't', pcDbRh},
      {"wd", "dwtb", 'd', 't', pcDbDp}, {"hr", "rhtb", 'r', 't', pcDbRho},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Selected);
    const TAirCombin combin = AfterSelecting(c.Selected);
    EXPECT_EQ(combin.Recent(), c.Recent);
    EXPECT_TRUE(PairIs(combin, c.A, c.B));
    EXPECT_EQ(combin.PairCode(), c.Code);
  }
}

TEST(AirCombinTest, ANewChooserHasDryAndWetBulbAndNoPair) {
  const TAirCombin c;
  EXPECT_EQ(c.Recent(), "tb");
  EXPECT_TRUE(c.Pair().none());
  EXPECT_EQ(PsyPairCode(c.PairCode()), 0);
}

TEST(AirCombinTest, EveryPairCodeOfTheLibraryIsReachableFromTheRows) {
  // Rows 3..11 (dry bulb to density) can be typed; typing b and then a pairs a with b when valid.
  std::set<int> reached;
  const std::string_view typed = "tbhwfdvsr";
  for (char a : typed)
    for (char b : typed) {
      if (a == b) continue;
      const TAirCombin c = AfterSelecting(std::string{b, a});
      if (PairIs(c, a, b)) reached.insert(PsyPairCode(c.PairCode()));
      EXPECT_EQ(PairIs(c, a, b), TAirCombin::PairCodeOf(a, b) >= 0) << a << b;
    }
  std::set<int> all;
  for (TPsyPair pair : kPsyPairCodes) all.insert(PsyPairCode(pair));
  EXPECT_EQ(reached, all);
}

TEST(AirCombinTest, PairsThatFixOnlyTheMoistureOrUseSpecificHeatAreRefused) {
  for (auto [a, b] : {std::pair{'w', 'd'}, {'w', 'v'}, {'d', 'v'}, {'t', 's'}, {'c', 't'}, {'p', 't'}})
    EXPECT_EQ(TAirCombin::PairCodeOf(a, b), -1) << a << b;
}

TEST(AirCombinTest, AnIndexPastTheLettersNamesNoProperty) {
  TAirCombin c;
  c.Select(100);
  EXPECT_EQ(c.Recent(), "ztb");
  EXPECT_TRUE(PairIs(c, 't', 'b'));
}

TEST(PsyPointTest, NameAndPlacement) {
  TPsyPoint named(ParseDbWb("25/17", 101.325, 0.5), "Node", 1, "Air");
  EXPECT_EQ(named.Name(), "Node1");
  EXPECT_EQ(named.ItemName, "Air");
  TPsyPoint unnamed(ParseDbWb("25/17", 101.325, 0.5), "Node", 7, "");
  EXPECT_EQ(unnamed.ItemName, "Node7");
  EXPECT_EQ(unnamed.FormLeft, -99);

  const TScreenPoint mouse{300, 400};
  struct TCase {
    int Left, Top, ExpectLeft, ExpectTop;
  };
  for (const TCase& c : {TCase{-99, -99, 300, 400}, {10, -99, 10, 400}, {-98, 5, -98, 5}}) {
    TPsyPoint p(named.State, "Node", 1, "");
    p.PlaceAt(c.Left, c.Top, mouse);
    EXPECT_EQ(p.FormLeft, c.ExpectLeft);
    EXPECT_EQ(p.FormTop, c.ExpectTop);
  }
  // A stored position is kept when none is given.
  TPsyPoint placed(named.State, "Node", 1, "");
  placed.FormLeft = 50;
  placed.FormTop = 60;
  placed.PlaceAt(-99, -99, mouse);
  EXPECT_EQ(placed.FormLeft, 50);
  EXPECT_EQ(placed.FormTop, 60);
}

TEST(PsyPointTest, SolveStateFromARelativeHumidity) {
  TPsyPoint p(ParseDbWb("25/17", 101.325, 0.5), "Node", 1, "");
  p.State.RH = 0.6;
  p.SolveState(pcDbRh);
  EXPECT_NEAR(p.State.RH, 0.6, 1e-9);
  EXPECT_DOUBLE_EQ(p.State.DB, 25.0);
  EXPECT_GT(p.State.WB, 17.0);
}

TEST(PsyPointTest, ALibraryFailureLeavesTheStateAsItWas) {
  TPsyPoint p(ParseDbWb("25/17", 101.325, 0.5), "Node", 1, "");
  p.State.RH = 1.5; // no moist air has it
  const TAirStateRec before = p.State;
  try {
    p.SolveState(pcDbRh);
    FAIL() << "no error";
  } catch (const EAirStateError& e) {
    EXPECT_STREQ(e.what(), "Invalid air state");
  }
  EXPECT_TRUE(SameBytes(p.State, before));
}

TEST(PsyPointTest, AnUnacceptableResultKeepsTheLibraryValues) {
  TPsyPoint p(ParseDbWb("25/17", 101.325, 0.5), "Node", 1, "");
  p.State.DB = 120; // computed, but above what the program accepts
  p.State.RH = 0.05;
  try {
    p.SolveState(pcDbRh);
    FAIL() << "no error";
  } catch (const EAirStateError& e) {
    EXPECT_STREQ(e.what(), "Dry bulb too high...");
  }
  EXPECT_DOUBLE_EQ(p.State.DB, 120);
  EXPECT_TRUE(std::isfinite(p.State.WB));
  EXPECT_GT(p.State.WB, 25);
}
