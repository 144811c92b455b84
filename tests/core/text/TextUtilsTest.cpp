#include "core/text/TextUtils.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace vapra {
namespace {

TEST(TextUtilsTest, TrimRemovesBlanksAndControlCharacters) {
  EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a b  "), "a b  ");
  EXPECT_EQ(TrimRight("  a b  "), "  a b");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim(" \x01 "), "");
  EXPECT_EQ(Trim("\xC2\xB0"
                 "C "),
            "\xC2\xB0"
            "C"); // non-ASCII bytes are not blanks
}

TEST(TextUtilsTest, FloatTextThatReads) {
  struct TCase {
    const char* Text;
    double Value;
  };
  const TCase cases[] = {
      {"1.5", 1.5},
      {"  -2.25 ", -2.25},
      {"+3", 3.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1E-3", 0.001},
      {"-0", -0.0},
      {"\t42\r\n", 42.0},
      {"0.1", 0.1},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"4.9e-324", 4.9e-324},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"00012.50", 12.5},
      {"0.000000000000000000000000000000000000000000001e-300", 0.0},
  };
  for (const TCase& c : cases) {
    double v = 99;
    EXPECT_TRUE(TryStrToFloat(c.Text, v)) << c.Text;
    EXPECT_EQ(v, c.Value) << c.Text;
    EXPECT_EQ(std::signbit(v), std::signbit(c.Value)) << c.Text;
    EXPECT_EQ(StrToFloat(c.Text), c.Value) << c.Text;
  }
}

TEST(TextUtilsTest, FloatTextThatIsRefused) {
  const char* bad[] = {"",         "   ",   "abc",    "12abc", "1,5", "1.5.",  "--1",  "+-1",     "+",
                       "-",        ".",     "e5",     "1e",    "1e+", "inf",   "-inf", "nan",     "NaN",
                       "infinity", "1e400", "-1e400", "0x10",  "1 2", "1_000", "$10",  "\xC2\xB0"};
  for (const char* text : bad) {
    double v = 99;
    EXPECT_FALSE(TryStrToFloat(text, v)) << text;
    EXPECT_EQ(v, 99) << "value changed by failed read of " << text;
    EXPECT_THROW(StrToFloat(text), EConvertError) << text;
  }
  try {
    StrToFloat("abc");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
  }
}

TEST(TextUtilsTest, IntegerText) {
  struct TCase {
    const char* Text;
    bool Hex;
    bool Ok;
    int Value;
  };
  const TCase cases[] = {
      {"42", false, true, 42},
      {"  -17 ", false, true, -17},
      {"+5", false, true, 5},
      {"2147483647", false, true, 2147483647},
      {"-2147483648", false, true, std::numeric_limits<int>::min()},
      {"2147483648", false, false, 0},
      {"-2147483649", false, false, 0},
      {"99999999999999999999999", false, false, 0},
      {"", false, false, 0},
      {"-", false, false, 0},
      {"12abc", false, false, 0},
      {"1.0", false, false, 0},
      {"1 2", false, false, 0},
      {"0x1F", false, false, 0},
      {"$1F", false, false, 0},
      {"0x1F", true, true, 31},
      {"0X1f", true, true, 31},
      {"$1F", true, true, 31},
      {" -$10 ", true, true, -16},
      {"$FFFFFFFF", true, true, -1},
      {"0x80000000", true, true, std::numeric_limits<int>::min()},
      {"$100000000", true, false, 0},
      {"0x", true, false, 0},
      {"$", true, false, 0},
      {"0xG", true, false, 0},
      {"10", true, true, 10},
      {"010", true, true, 10},
  };
  for (const TCase& c : cases) {
    int v = 99;
    EXPECT_EQ(TryStrToInt(c.Text, v, c.Hex), c.Ok) << c.Text;
    EXPECT_EQ(v, c.Ok ? c.Value : 99) << c.Text;
    if (c.Ok)
      EXPECT_EQ(StrToInt(c.Text, c.Hex), c.Value) << c.Text;
    else
      EXPECT_THROW(StrToInt(c.Text, c.Hex), EConvertError) << c.Text;
  }
  try {
    StrToInt("x1");
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
  }
}

TEST(TextUtilsTest, RoundTripTextReadsBackExactly) {
  EXPECT_EQ(FloatToStrRoundTrip(0.1), "0.1");
  EXPECT_EQ(FloatToStrRoundTrip(-2.5), "-2.5");
  EXPECT_EQ(FloatToStrRoundTrip(100.0), "100");
  EXPECT_EQ(FloatToStrRoundTrip(1e22), "1e+22");
  EXPECT_EQ(FloatToStrRoundTrip(-0.0), "-0");
  EXPECT_EQ(FloatToStrRoundTrip(std::numeric_limits<double>::infinity()), "inf");
  std::mt19937_64 rng(7);
  for (int k = 0; k < 20000; ++k) {
    const uint64_t bits = rng();
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    double back = 0;
    ASSERT_TRUE(TryStrToFloat(FloatToStrRoundTrip(d), back)) << FloatToStrRoundTrip(d);
    ASSERT_EQ(std::memcmp(&back, &d, sizeof d), 0) << FloatToStrRoundTrip(d);
  }
}

TEST(TextUtilsTest, Cp1252ToUtf8MapsEveryByte) {
  EXPECT_EQ(Cp1252ToUtf8("abc"), "abc");
  EXPECT_EQ(Cp1252ToUtf8("\xB0"
                         "C"),
            "\xC2\xB0"
            "C");                                                  // degree sign
  EXPECT_EQ(Cp1252ToUtf8("m\xB3/s"), "m\xC2\xB3/s");               // superscript three
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");                 // euro
  EXPECT_EQ(Cp1252ToUtf8("\x9F"), "\xC5\xB8");                     // Y with diaeresis
  EXPECT_EQ(Cp1252ToUtf8("\x96\x97"), "\xE2\x80\x93\xE2\x80\x94"); // en and em dash
  EXPECT_EQ(Cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
  EXPECT_EQ(Cp1252ToUtf8("\xFF\xE9"), "\xC3\xBF\xC3\xA9");
  EXPECT_EQ(Cp1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
  // Every byte survives the way back.
  std::string all;
  for (int c = 0; c < 256; ++c) all += char(c);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  const std::u16string wide = Utf8ToUtf16(Cp1252ToUtf8(all));
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(wide[0x80], 0x20AC);
  EXPECT_EQ(wide[0x8C], 0x0152);
  EXPECT_EQ(wide[0x99], 0x2122);
  EXPECT_EQ(wide[0xA0], 0x00A0);
}

TEST(TextUtilsTest, Utf8ToCp1252ReplacesWhatItCannotHold) {
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"
                         "5"),
            "\x80"
            "5");
  EXPECT_EQ(Utf8ToCp1252("\xCE\xA9"), "?");         // Greek omega
  EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?"); // emoji
  EXPECT_EQ(Utf8ToCp1252("a\xFF"
                         "b"),
            "a?b");                               // malformed byte
  EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");           // truncated sequence
  EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");      // overlong
  EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "???"); // encoded surrogate
  EXPECT_EQ(Utf8ToCp1252("\xC2\x80"), "?");       // U+0080 has no 1252 byte
}

TEST(TextUtilsTest, Utf16Conversions) {
  EXPECT_EQ(Utf16ToUtf8(u"abc"), "abc");
  EXPECT_EQ(Utf16ToUtf8(u"\u00B0C"), "\xC2\xB0"
                                     "C");
  EXPECT_EQ(Utf16ToUtf8(u"\u20AC"), "\xE2\x82\xAC");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00), u'a'}), "\xEF\xBF\xBD"
                                                                 "a");
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(Utf8ToUtf16("a\xFF"), (std::u16string{u'a', char16_t(0xFFFD)}));
}

TEST(TextUtilsTest, CaseFoldingCoversAsciiAndLatin1) {
  EXPECT_EQ(UpperCase("abc xyz 123_"), "ABC XYZ 123_");
  EXPECT_EQ(LowerCase("ABC XYZ 123_"), "abc xyz 123_");
  // à é þ ÷ ÿ  <->  À É Þ ÷ ÿ (÷ and ÿ have no Latin-1 partner)
  EXPECT_EQ(UpperCase("\xC3\xA0\xC3\xA9\xC3\xBE\xC3\xB7\xC3\xBF"),
            "\xC3\x80\xC3\x89\xC3\x9E\xC3\xB7\xC3\xBF");
  // À É Þ × ß -> à é þ × ß
  EXPECT_EQ(LowerCase("\xC3\x80\xC3\x89\xC3\x9E\xC3\x97\xC3\x9F"),
            "\xC3\xA0\xC3\xA9\xC3\xBE\xC3\x97\xC3\x9F");
  // Other two-byte letters and continuation bytes elsewhere are untouched.
  EXPECT_EQ(UpperCase("\xC4\x81\xE2\x82\xAC"), "\xC4\x81\xE2\x82\xAC");
  EXPECT_EQ(LowerCase("\xC2\xB0"
                      "C"),
            "\xC2\xB0"
            "c");
}

TEST(TextUtilsTest, CaseInsensitiveCompares) {
  struct TCase {
    const char* A;
    const char* B;
    int Expected;
  };
  const TCase cases[] = {
      {"abc", "ABC", 0},
      {"abc", "abd", -1},
      {"abd", "ABC", 1},
      {"ab", "abc", -1},
      {"abc", "ab", 1},
      {"", "", 0},
      {"", "a", -1},
      {"a_", "AZ", 1},                               // folded to upper: '_' sorts after 'Z'
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 0}, // été / ÉTÉ
      {"\xC3\xA0", "\xC3\xA1", -1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(CompareText(c.A, c.B), c.Expected) << c.A << " vs " << c.B;
    EXPECT_EQ(CompareText(c.B, c.A), -c.Expected) << c.B << " vs " << c.A;
    EXPECT_EQ(SameText(c.A, c.B), c.Expected == 0) << c.A << " vs " << c.B;
  }
  EXPECT_TRUE(StartsText("fat", "FAT 1.0.0.3"));
  EXPECT_FALSE(StartsText("FAT 1.0.0.3x", "FAT 1.0.0.3"));
  EXPECT_TRUE(EndsText(".SQX", "coil.sqx"));
  EXPECT_FALSE(EndsText(".sqx", "sqx"));
}

TEST(TextUtilsTest, PosTextFindsFirstOccurrence) {
  EXPECT_EQ(PosText("KW", "Duty kw kW"), 5u);
  EXPECT_EQ(PosText("duty", "Duty"), 0u);
  EXPECT_EQ(PosText("x", "Duty"), std::string_view::npos);
  EXPECT_EQ(PosText("", "Duty"), std::string_view::npos);
  EXPECT_EQ(PosText("Duty!", "Duty"), std::string_view::npos);
  EXPECT_EQ(PosText("\xC3\x89T\xC3\x89", "un \xC3\xA9t\xC3\xA9"), 3u);
}

} // namespace
} // namespace vapra
