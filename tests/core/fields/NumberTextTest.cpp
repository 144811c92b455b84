// Number text shared by the grid fields and the formatted edit.
#include "core/fields/NumberText.h"
#include "core/math/MathError.h"
#include "core/text/TextUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vapra {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FormatKinds, PlainCharacterSearch) {
  struct TCase {
    const char* Fmt;
    bool Str, Int, Gen, Float, Delim;
  };
  const TCase cases[] = {
      {"%s", true, false, false, false, false},         {"%S", true, false, false, false, false},
      {"%d", false, true, false, false, false},         {"%D", false, true, false, false, false},
      {"%0.3f", false, false, false, true, false},      {"%0.3F", false, false, false, true, false},
      {"%0.5g", false, false, true, true, false},       {"%0.5G", false, false, true, true, false},
      {"%0.1f/%0.1f", false, false, false, true, true}, {"enum", false, false, false, false, false},
      {"check", false, false, false, false, false},     {"Model Code", false, true, false, false, false},
      {"", false, false, false, false, false},          {"%0.2e", false, false, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Fmt);
    EXPECT_EQ(IsStrFormat(c.Fmt), c.Str);
    EXPECT_EQ(IsIntFormat(c.Fmt), c.Int);
    EXPECT_EQ(IsGenFormat(c.Fmt), c.Gen);
    EXPECT_EQ(IsFloatFormat(c.Fmt), c.Float);
    EXPECT_EQ(IsDelimFormat(c.Fmt), c.Delim);
  }
}

TEST(FormatDecimals, DigitAfterFirstPoint) {
  const std::pair<const char*, int> cases[] = {
      {"%0.3f", 3}, {"%s", 0},   {"%0.f", 0},  {"%.12f", 1}, {"%0.1f/%0.3f", 1},
      {"", 0},      {"abc.", 0}, {"%0.0f", 0}, {"%8.9g", 9}, {"%0.x", 0},
  };
  for (auto [fmt, want] : cases) EXPECT_EQ(FormatDecimals(fmt), want) << fmt;
}

TEST(SigDigsDecimals, OneIntegerDigitCountsToFirstSignificantDecimal) {
  struct TCase {
    int Sig, MaxDec;
    double X;
    int Want;
  };
  const TCase cases[] = {
      {5, 12, 0.00123, 5}, // position of the "1" in "0.00123..."
      {5, 12, 0.5, 3},         {5, 12, 5.25, 3},
      {5, 12, 0.0, 3},         {5, 12, 1e-13, 3},  // all zeros
      {5, 12, 0.05, 4},        {5, 2, 0.00123, 2}, // limited to maxDec
      {5, 12, 12.5, 3},        {5, 12, 12345.6, 0},
      {5, 12, 123456789.0, 0}, {5, 12, -0.5, 3},            // the minus sign counts: n = 2
      {5, 12, -12.5, 2},       {3, 12, 9.9999999999999, 1}, // written as "10.000..." first
      {5, 0, 5.0, 0},          {5, -3, 5.0, 0},
      {0, 12, 123.0, 0},       {-4, 12, 12.0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Sig << " " << c.MaxDec << " " << c.X);
    EXPECT_EQ(SigDigsDecimals(c.Sig, c.MaxDec, c.X), c.Want);
  }
}

TEST(SigDigsFormat, BuildsFixedFormatAndRejectsNonFinite) {
  EXPECT_EQ(SigDigsFormat(5, 12, 0.00123), "%0.5f");
  EXPECT_EQ(SigDigsFormat(5, 12, 1234.5), "%0.1f");
  EXPECT_EQ(SigDigsFormat(5, 12, 98765.4), "%0.0f");
  EXPECT_THROW(SigDigsFormat(5, 12, kNaN), EMathError);
  EXPECT_THROW(SigDigsDecimals(5, 12, kInf), EMathError);
  EXPECT_THROW(SigDigsDecimals(5, 12, -kInf), EMathError);
}

TEST(ParseDelimPair, SplitsAtFirstSlash) {
  double a = -1, b = -1;
  EXPECT_TRUE(ParseDelimPair("20/15", a, b));
  EXPECT_EQ(a, 20);
  EXPECT_EQ(b, 15);
  EXPECT_TRUE(ParseDelimPair(" 1.5 / -2e1 ", a, b));
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, -20);
  EXPECT_FALSE(ParseDelimPair("20", a, b));
  EXPECT_EQ(a, 20);
  EXPECT_EQ(b, 0);
}

TEST(ParseDelimPair, TextThatIsNotANumberRaises) {
  double a = 7, b = 8;
  for (const char* bad : {"x/1", "1/", "/1", "", "1/2/3", "abc", "1e999"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseDelimPair(bad, a, b), EConvertError);
  }
  EXPECT_EQ(a, 7); // nothing written on failure
  EXPECT_EQ(b, 8);
}

TEST(CleanNumberText, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "0"},
      {"   ", "0"},
      {"12 3.4.5", "123.45"},
      {"1.2.3", "1.23"},
      {"3e-2", "3E-2"},
      {"--5", "-5"},
      {"-", "0"},
      {"5-", "5"},
      {"1-2", "12"},
      {"1e5e3", "1E53"},
      {"e5", "1E5"},
      {"-e5", "-E5"},
      {"1E--5", "1E-5"},
      {"1E2.5", "1E25"},     // the exponent loses its point
      {"1.5E2.5", "1.5E25"}, // only one point in all
      {"1E300", "1E300"},
      {"1E301", "1E30"}, // beyond 300: first two characters
      {"1E999", "1E99"},
      {"1E-999", "1E-9"},
      {"1e99999999999999999999", "1E99"},
      {"1Ex", "1Ex"}, // not an exponent: left for the reader to reject
      {"abc", "abc"},
      {"\t7\n", "7"},
      {"1/2/3", "1/23"},
      {"/", "0/0"},
      {" 20 / 15 ", "20/15"},
      {"1.2.3/--4e-1.5", "1.23/-4E-15"},
      {"-0", "-0"},
  };
  for (auto [in, want] : cases) EXPECT_EQ(CleanNumberText(in), want) << "'" << in << "'";
}

TEST(CleanNumberText, CleanedTextReadsAsTheNumberMeant) {
  double x = 0;
  ASSERT_TRUE(TryCleanNumber("12 3.4.5", x));
  EXPECT_DOUBLE_EQ(x, 123.45);
  ASSERT_TRUE(TryCleanNumber("", x));
  EXPECT_EQ(x, 0);
  ASSERT_TRUE(TryCleanNumber("2e-1e", x));
  EXPECT_DOUBLE_EQ(x, 0.2);
  ASSERT_TRUE(TryCleanNumber("1E-999", x));
  EXPECT_DOUBLE_EQ(x, 1e-9);
  x = 42;
  EXPECT_FALSE(TryCleanNumber("abc", x));
  ASSERT_TRUE(TryCleanNumber("9E300000", x)); // the exponent is cut to "30"
  EXPECT_EQ(x, 9e30);
  EXPECT_FALSE(TryCleanNumber(std::string(400, '9'), x)); // overflows a double
}

TEST(TryRoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, std::int64_t> cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999999, 2},
      {2.5000001, 3},
      {-7.2, -7},
      {9.0e18, 9000000000000000000},
  };
  for (auto [x, want] : cases) {
    std::int64_t i = 99;
    ASSERT_TRUE(TryRoundHalfEven(x, i)) << x;
    EXPECT_EQ(i, want) << x;
  }
  std::int64_t i = 99;
  EXPECT_FALSE(TryRoundHalfEven(1e19, i));
  EXPECT_FALSE(TryRoundHalfEven(-1e19, i));
  EXPECT_FALSE(TryRoundHalfEven(9223372036854775808.0, i));
  EXPECT_FALSE(TryRoundHalfEven(kNaN, i));
  EXPECT_FALSE(TryRoundHalfEven(kInf, i));
  EXPECT_EQ(i, 99);
}

TEST(FormatDisplayValue, ByFormatKindAndType) {
  struct TCase {
    const char* Fmt;
    TFormatType Type;
    double X;
    const char* Want;
  };
  const TCase cases[] = {
      {"%0.3f", ft_Fixed, 1.23456, "1.235"},
      {"%0.3f", ft_Manual, 1.23456, "1.235"},
      {"%0.3f", ft_Auto, 0.00123, "0.00123"},
      {"%0.1f", ft_Auto, 1234.5678, "1234.6"},
      {"%0.3f", ft_AutoOverride, 0.05, "0.0500"}, // below 10^(2-3): significant digits
      {"%0.3f", ft_AutoOverride, 0.5, "0.500"},
      {"%0.3f", ft_AutoOverride, -12.5, "-12.50"}, // -12.5 < 0.1: significant digits
      {"%0.1f", ft_AutoOverride, 9.5, "9.500"},    // 10^(2-1) = 10 > 9.5
      {"%0.1f", ft_AutoOverride, 10.5, "10.5"},
      {"%d", ft_Auto, 2.5, "2"},
      {"%d", ft_Fixed, 3.5, "4"},
      {"%d", ft_Fixed, -2.5, "-2"},
      {"%0.5g", ft_Fixed, 0.000123456, "0.00012346"},
      {"%0.2e", ft_Auto, 1500.0, "1.50e+03"}, // neither integer nor float kind: format as given
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Fmt << " type " << int(c.Type) << " " << c.X);
    EXPECT_EQ(FormatDisplayValue(c.Fmt, c.Type, 5, FormatDecimals(c.Fmt), c.X), c.Want);
  }
  EXPECT_THROW(FormatDisplayValue("%0.3f", ft_Fixed, 5, 3, kNaN), EMathError);
  EXPECT_THROW(FormatDisplayValue("%0.3f", ft_Auto, 5, 3, kInf), EMathError);
  EXPECT_THROW(FormatDisplayValue("%d", ft_Fixed, 5, 0, 1e30), EConvertError);
}

TEST(FormatNumber, IntegerFormatsTakeRoundedIntegers) {
  EXPECT_EQ(FormatNumber("%d", 6.5), "6");
  EXPECT_EQ(FormatNumber("%0.2f", 6.5), "6.50");
  EXPECT_EQ(FormatNumberPair("%0.1f/%0.1f", 20, -3.25), "20.0/-3.2");
  EXPECT_EQ(FormatNumberPair("%d/%d", 2.5, 3.5), "2/4");
  EXPECT_THROW(FormatNumberPair("%0.1f/%0.1f", 1, kNaN), EMathError);
}

} // namespace
} // namespace vapra
