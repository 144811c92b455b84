#include "core/files/HashedStringList.h"

#include <gtest/gtest.h>

using namespace vapra;

TEST(StringHash, RotateAndXorOfEachByte) {
  // 'A' = 65; then rotl(65, 2) = 260, xor 'B' (66) = 326; then rotl(326, 2) = 1304, xor 'C' (67) = 1371.
  EXPECT_EQ(TStringHash::HashOf(""), 0u);
  EXPECT_EQ(TStringHash::HashOf("A"), 65u);
  EXPECT_EQ(TStringHash::HashOf("AB"), 326u);
  EXPECT_EQ(TStringHash::HashOf("ABC"), 1371u);
  // 'a' (0x61) rotated left 15 times by 2 bits = rotated right by 2: the low bit pair wraps to the top.
  EXPECT_EQ(TStringHash::HashOf(std::string("a") + std::string(15, '\0')), 0x40000018u);
  // Bytes count unsigned: 0xFF stays 255.
  EXPECT_EQ(TStringHash::HashOf("\xFF"), 255u);
}

TEST(StringHash, BucketsAndLookups) {
  TStringHash h;
  EXPECT_EQ(h.BucketCount(), 256u);
  // "F" (70) and "AB" (326 = 256 + 70) share a bucket and must still be told apart.
  EXPECT_EQ(h.BucketOf("F"), h.BucketOf("AB"));
  h.Add("F", 1);
  h.Add("AB", 2);
  EXPECT_EQ(h.ValueOf("F"), 1);
  EXPECT_EQ(h.ValueOf("AB"), 2);
  EXPECT_EQ(h.ValueOf("ab"), -1); // the table itself is case-sensitive
  EXPECT_EQ(h.ValueOf("missing"), -1);
  EXPECT_TRUE(h.Modify("AB", 5));
  EXPECT_FALSE(h.Modify("XY", 5));
  EXPECT_EQ(h.ValueOf("AB"), 5);
  h.Clear();
  EXPECT_EQ(h.ValueOf("F"), -1);
}

TEST(StringHash, LaterEntriesOfAnEqualKeyAreFoundFirst) {
  TStringHash h;
  h.Add("key", 1);
  h.Add("key", 2);
  h.Add("key", 3);
  EXPECT_EQ(h.ValueOf("key"), 3);
  h.Remove("key");
  EXPECT_EQ(h.ValueOf("key"), 2);
  h.Remove("key");
  EXPECT_EQ(h.ValueOf("key"), 1);
  h.Remove("key");
  EXPECT_EQ(h.ValueOf("key"), -1);
}

TEST(HashedStringList, IndexOfIgnoresCaseAndGivesFirstOfEqualLines) {
  THashedStringList l({"Alpha", "beta", "ALPHA", "Gamma"});
  EXPECT_EQ(l.IndexOf("alpha"), 0);
  EXPECT_EQ(l.IndexOf("BETA"), 1);
  EXPECT_EQ(l.IndexOf("delta"), -1);
  l.SetCaseSensitive(true);
  EXPECT_EQ(l.IndexOf("ALPHA"), 2);
  EXPECT_EQ(l.IndexOf("alpha"), -1);
}

TEST(HashedStringList, IndexOfNameUsesTextBeforeFirstEquals) {
  THashedStringList l({"noequals", "x=1", "Y=a=b", "X=2", "=empty"});
  EXPECT_EQ(l.IndexOfName("X"), 1);
  EXPECT_EQ(l.IndexOfName("y"), 2);
  EXPECT_EQ(l.IndexOfName("noequals"), -1);
  EXPECT_EQ(l.IndexOfName(""), 4);
  EXPECT_EQ(l.Names(2), "Y");
  EXPECT_EQ(l.ValueFromIndex(2), "a=b");
  EXPECT_EQ(l.Names(0), "");
  EXPECT_EQ(l.ValueFromIndex(0), "");
  EXPECT_EQ(l.Values("x"), "1");
  EXPECT_EQ(l.Values("zz"), "");
}

TEST(HashedStringList, IndexesFollowEveryChange) {
  THashedStringList l;
  l.Add("a=1");
  l.Add("b=2");
  EXPECT_EQ(l.IndexOfName("b"), 1);
  l.Insert(0, "c=3");
  EXPECT_EQ(l.IndexOfName("b"), 2);
  EXPECT_EQ(l.IndexOf("C=3"), 0);
  l.Delete(0);
  EXPECT_EQ(l.IndexOfName("b"), 1);
  EXPECT_EQ(l.IndexOfName("c"), -1);
  l.Put(1, "d=4");
  EXPECT_EQ(l.IndexOfName("b"), -1);
  EXPECT_EQ(l.IndexOfName("d"), 1);
  l.SetValue("a", "9");
  l.SetValue("e", "5");
  EXPECT_EQ(l.Lines(), (std::vector<std::string>{"a=9", "d=4", "e=5"}));
  l.SetValue("d", ""); // an empty value removes the line
  EXPECT_EQ(l.Lines(), (std::vector<std::string>{"a=9", "e=5"}));
  l.Clear();
  EXPECT_EQ(l.IndexOfName("a"), -1);
  EXPECT_TRUE(l.Empty());
}

TEST(HashedStringList, CaseFoldingCoversLatin1Letters) {
  THashedStringList l({"Größe=1", "École=2"});
  EXPECT_EQ(l.IndexOfName("GRößE"), 0);
  EXPECT_EQ(l.IndexOfName("école"), 1);
}

TEST(HashedStringList, TextSplitsEveryLineEnd) {
  THashedStringList l;
  l.SetText("a\r\nb\nc\rd\r\n\r\ne");
  EXPECT_EQ(l.Lines(), (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
  EXPECT_EQ(l.Text(), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
  l.SetText("");
  EXPECT_TRUE(l.Empty());
}
