#include "core/text/Format.h"

#include "core/text/TextUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vapra {
namespace {

// C's printf in the "C" locale is the reference for every numeric conversion.
template <class T> std::string CFormat(const char* fmt, T value) {
  char buf[2048];
  const int n = std::snprintf(buf, sizeof buf, fmt, value);
  EXPECT_GE(n, 0);
  EXPECT_LT(n, int(sizeof buf));
  return std::string(buf, size_t(n));
}

// The program's own reference: C's printf, except that "%g" writes its exponent with "E" like "%G".
template <class T> std::string ProgramFormat(const char* fmt, T value) {
  std::string s = CFormat(fmt, value);
  const std::string_view f(fmt);
  const size_t conv = f.find_last_of("fFeEgG");
  if (conv != std::string_view::npos && f[conv] == 'g')
    if (const size_t e = s.find('e'); e != std::string::npos) s[e] = 'E';
  return s;
}

const std::vector<const char*> FloatFormats = {
    "%f",    "%0.3f",  "%0.6g",    "%0.4g",   "%2.0f",    "%4.2g",   "%5.1f",  "%e",    "%E",
    "%g",    "%G",     "%F",       "%.0f",    "%.0e",     "%#.0f",   "%#.0e",  "%#g",   "%#.3g",
    "%#.0g", "%+f",    "% f",      "%010.3f", "%-10.3f|", "%+08.2e", "%.10g",  "%.17g", "%.1g",
    "%.0g",  "%12.4e", "%-+9.2f|", "%.20f",   "%.3e",     "%08g",    "%-12g|", "%+.3g", "% .2e",
    "%.15g", "%5.3G",  "%.30e",    "%0.04g",  "%020.10f",
};

const std::vector<double> FloatValues = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    1.5,
    2.5,
    -2.5,
    0.125,
    0.0625,
    1.005,
    2.675,
    0.045,
    1234.5,
    123456789.0,
    1e6,
    999999.5,
    9.9999995,
    99.995,
    0.0001,
    0.00001,
    0.000099999,
    1.234567e-7,
    1e300,
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::min(),
    3.14159265358979,
    -273.15,
    100.0,
    1e15,
    1e16,
    1e21,
    0.1,
    0.7,
    -1e-300,
    4503599627370496.5,
    // Whole numbers: model texts and counts ("544 x 720  1r  6f  14c").
    544.0,
    14.0,
    999999.0,
    1000000.0,
    9999999.0,
    123456.0,
    12345678901234567.0,
    9007199254740991.0,
    9007199254740992.0,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
};

TEST(FormatTest, FloatConversionsMatchCPrintf) {
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  for (const char* fmt : FloatFormats)
    for (double v : FloatValues) {
      if (std::string_view(fmt) == "%#g" && v == 999999.5) continue; // glibc fault, see below
      EXPECT_EQ(Format(fmt, v), ProgramFormat(fmt, v)) << "format " << fmt << " value " << v;
    }
}

// With "#", %g keeps its trailing zeros also when rounding carries into the next power of ten. glibc
// prints "1.e+06" and "1.e+03" here, dropping the zeros the C standard keeps.
TEST(FormatTest, AlternateGeneralKeepsZerosAfterCarry) {
  EXPECT_EQ(Format("%#g", 999999.5), "1.00000E+06");
  EXPECT_EQ(Format("%#.3g", 999.5), "1.00E+03");
  EXPECT_EQ(Format("%#.2g", 99.5), "1.0E+02");
  EXPECT_EQ(Format("%#.3g", 99.95), CFormat("%#.3g", 99.95)); // no carry past P digits: "100."
}

// Random directives from the whole grammar (flags, width, precision, conversion) against C printf.
TEST(FormatTest, RandomDirectivesMatchCPrintf) {
  std::mt19937_64 rng(2024);
  const std::string convs = "dixXoufFeEgG";
  auto randomDouble = [&rng]() {
    switch (rng() % 4) {
    case 0: {
      const uint64_t bits = rng();
      double d = 0;
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
    case 1:
      return double(int64_t(rng() % 2000001) - 1000000) / 8; // exact halfway cases
    case 2:
      return std::ldexp(double(rng() % 1000000), int(rng() % 80) - 40);
    default:
      return double(int64_t(rng() % 20001) - 10000) / 1000;
    }
  };
  for (int k = 0; k < 30000; ++k) {
    const char conv = convs[rng() % convs.size()];
    const bool isFloat = std::string("fFeEgG").find(conv) != std::string::npos;
    std::string fmt = "%";
    for (char flag : std::string("-0+ #"))
      if (rng() % 4 == 0) fmt += flag;
    // C leaves "#" undefined for d/i/u; and glibc gets "#g" wrong after a rounding carry (see above).
    if (conv == 'd' || conv == 'i' || conv == 'u' || conv == 'g' || conv == 'G')
      fmt.erase(std::remove(fmt.begin(), fmt.end(), '#'), fmt.end());
    if (rng() % 2) fmt += std::to_string(rng() % 25);
    if (rng() % 2) fmt.append(1, '.').append(std::to_string(rng() % 20));
    if (!isFloat) fmt += "ll";
    fmt += conv;
    if (isFloat) {
      const double v = randomDouble();
      ASSERT_EQ(Format(fmt, v), ProgramFormat(fmt.c_str(), v)) << fmt << " " << v;
    } else {
      const long long v = (rng() % 3 == 0) ? (long long)rng() : (long long)(rng() % 100000) - 50000;
      ASSERT_EQ(Format(fmt, v), CFormat(fmt.c_str(), v)) << fmt << " " << v;
    }
  }
}

TEST(FormatTest, IntegerConversionsMatchCPrintf) {
  const std::vector<const char*> formats = {"%d",    "%i",   "%5d",   "%-5d|", "%05d",    "%+d",    "% d",
                                            "%3.3d", "%.0d", "%.5d",  "%8.3d", "%-8.3d|", "%08.3d", "%x",
                                            "%X",    "%#x",  "%#X",   "%#o",   "%o",      "%u",     "%10u",
                                            "%#.0o", "%.0x", "%+.0d", "%08X",  "%-+6d|"};
  const std::vector<int> values = {0, 1, -1, 7, 42, -42, 255, 123456, INT_MAX, INT_MIN};
  for (const char* fmt : formats)
    for (int v : values) EXPECT_EQ(Format(fmt, v), CFormat(fmt, v)) << "format " << fmt << " value " << v;
}

TEST(FormatTest, CapitalDIsTheIntegerConversion) {
  for (const char* fmt : {"%D", "%5D", "%-5D|", "%05D", "%+D"})
    for (int v : {0, 7, -42, INT_MAX}) {
      std::string lower = fmt;
      for (char& c : lower)
        if (c == 'D') c = 'd';
      EXPECT_EQ(Format(fmt, v), CFormat(lower.c_str(), v)) << fmt << " " << v;
    }
  EXPECT_EQ(Format("%D/%D", 3, 4), "3/4");
  EXPECT_THROW(Format("%D", 1.5), EFormatError) << "an integer conversion, as %d";
}

TEST(FormatTest, WideAndNarrowIntegersUseTheirOwnWidth) {
  EXPECT_EQ(Format("%lld", LLONG_MIN), CFormat("%lld", LLONG_MIN));
  EXPECT_EQ(Format("%lld", LLONG_MAX), CFormat("%lld", LLONG_MAX));
  EXPECT_EQ(Format("%llu", ULLONG_MAX), CFormat("%llu", ULLONG_MAX));
  EXPECT_EQ(Format("%llx", -1LL), CFormat("%llx", -1LL));
  EXPECT_EQ(Format("%u", -1), "4294967295");
  EXPECT_EQ(Format("%x", short(-1)), "ffff");
  EXPECT_EQ(Format("%x", static_cast<signed char>(-2)), "fe");
  EXPECT_EQ(Format("%d", static_cast<unsigned char>(200)), "200");
  EXPECT_EQ(Format("%d", size_t(12)), "12");
}

TEST(FormatTest, PairsAndUnitTexts) {
  EXPECT_EQ(Format("%0.1f/%0.1f", 24.0, 17.04), "24.0/17.0");
  EXPECT_EQ(Format("%0.1f", -0.04), "-0.0");
  EXPECT_EQ(Format("%0.0f %S", 2.5, "kW"), "2 kW");
  EXPECT_EQ(Format("%0.04g", 0.000123456), "0.0001235");
}

// The general format's scientific notation uses an "E" exponent: file values such as a steam
// viscosity, the scale labels of charts, very large display values.
TEST(FormatTest, GeneralFormatWritesCapitalExponent) {
  struct TCase {
    const char* Fmt;
    double Value;
    const char* Expected;
  };
  const TCase cases[] = {
      {"%0.6g", 1.2345e-5, "1.2345E-05"}, {"%0.6g", 2.5e12, "2.5E+12"},
      {"%4.2g", 12000, "1.2E+04"},        {"%0.0g", 2e9, "2E+09"},
      {"%0.4g", -1e-300, "-1E-300"},      {"%0.6g", 123.456789, "123.457"},
      {"%0.6g", 0.0001, "0.0001"},        {"%G", 1e-7, "1E-07"},
      {"%e", 1e-7, "1.000000e-07"},       {"%0.6g", HUGE_VAL, "inf"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Format(c.Fmt, c.Value), c.Expected) << c.Fmt << " " << c.Value;
}

TEST(FormatTest, FloatConversionAcceptsIntegers) {
  EXPECT_EQ(Format("%0.3f", 3), "3.000");
  EXPECT_EQ(Format("%g", 1000000), "1E+06");
  EXPECT_EQ(Format("%e", 12u), "1.200000e+01");
  EXPECT_EQ(Format("%.1f", 2.5f), "2.5");
}

TEST(FormatTest, StringsAndCharacters) {
  struct TCase {
    const char* Fmt;
    const char* Expected;
  };
  const TCase cases[] = {
      {"%s", "abc"},  {"%S", "abc"},      {"%5s", "  abc"}, {"%-5s|", "abc  |"},
      {"%.2s", "ab"}, {"%5.1s", "    a"}, {"%0s", "abc"},   {"[%s]", "[abc]"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Format(c.Fmt, "abc"), c.Expected) << c.Fmt;
  EXPECT_EQ(Format("%s/%s/%s", std::string("x"), std::string_view("y"), 'z'), "x/y/z");
  EXPECT_EQ(Format("%c%3c%-3c|", 'a', 'b', 'c'), "a  bc  |");
  EXPECT_EQ(Format("%c", 65), "A");
  EXPECT_EQ(Format("%s", ""), "");
  // UTF-8 passes through byte for byte; width and precision count characters.
  EXPECT_EQ(Format("%s m\xC2\xB3/s", "12"), "12 m\xC2\xB3/s");
  EXPECT_EQ(Format("%5s|%-5s|",
                   "\xC2\xB0"
                   "C",
                   "m\xC2\xB3/s"),
            "   \xC2\xB0"
            "C|m\xC2\xB3/s |");
  EXPECT_EQ(Format("%.2s|%.1s|%.0s|",
                   "\xC2\xB0"
                   "Cx",
                   "\xE2\x82\xAC"
                   "1",
                   "\xC2\xB0"),
            "\xC2\xB0"
            "C|\xE2\x82\xAC||");
  EXPECT_EQ(Format("%3c|", '\xB0'), "  \xB0|"); // a lone byte counts as one character
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(Format("%s", withNul), withNul);
}

TEST(FormatTest, LiteralsAndMixedArguments) {
  EXPECT_EQ(Format(""), "");
  EXPECT_EQ(Format("no directives"), "no directives");
  EXPECT_EQ(Format("100%%"), "100%");
  EXPECT_EQ(Format("%%%d%%", 5), "%5%");
  EXPECT_EQ(Format("%s = %0.3f %s (%d rows)", "Duty", 12.34567, "kW", 4), "Duty = 12.346 kW (4 rows)");
  EXPECT_EQ(Format("%*d|%-*d|%.*f", 4, 7, 3, 8, 2, 3.14159), "   7|8  |3.14");
  EXPECT_EQ(Format("%*d", -4, 7), "7   ");
  EXPECT_EQ(Format("%.*f", -1, 1.5), "1.500000");
}

enum TSample { smA, smB, smC };

TEST(FormatTest, EnumsPrintAsTheirValue) {
  EXPECT_EQ(Format("%d", smC), "2");
}

TEST(FormatTest, BadFormatsAndArgumentsThrow) {
  EXPECT_THROW(Format("%d", "abc"), EFormatError);
  EXPECT_THROW(Format("%d", 1.5), EFormatError);
  EXPECT_THROW(Format("%x", 1.5), EFormatError);
  EXPECT_THROW(Format("%f", "x"), EFormatError);
  EXPECT_THROW(Format("%g", std::string("1")), EFormatError);
  EXPECT_THROW(Format("%s", 5), EFormatError);
  EXPECT_THROW(Format("%s", 1.0), EFormatError);
  EXPECT_THROW(Format("%c", 1.0), EFormatError);
  EXPECT_THROW(Format("%c", "a"), EFormatError);
  EXPECT_THROW(Format("%d"), EFormatError);
  EXPECT_THROW(Format("%d %d", 1), EFormatError);
  EXPECT_THROW(Format("%d", 1, 2), EFormatError);
  EXPECT_THROW(Format("plain", 1), EFormatError);
  EXPECT_THROW(Format("%q", 1), EFormatError);
  EXPECT_THROW(Format("%n", 1), EFormatError);
  EXPECT_THROW(Format("%p", 1), EFormatError);
  EXPECT_THROW(Format("%"), EFormatError);
  EXPECT_THROW(Format("%5"), EFormatError);
  EXPECT_THROW(Format("%-.3"), EFormatError);
  EXPECT_THROW(Format("%*d", "4", 1), EFormatError);
  EXPECT_THROW(Format("%*d", 4), EFormatError);
  EXPECT_THROW(Format("%999999999d", 1), EFormatError);
  EXPECT_THROW(Format("%.999999999f", 1.0), EFormatError);
  const char* none = nullptr;
  EXPECT_THROW(Format("%s", none), EFormatError);
  try {
    Format("%d", "abc");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("%d"), std::string::npos) << e.what();
  }
}

TEST(FormatTest, FormatVTakesPreparedArguments) {
  const TFormatArg args[] = {TFormatArg(2), TFormatArg(0.5), TFormatArg("x")};
  EXPECT_EQ(FormatV("%d %0.2f %s", args), "2 0.50 x");
  EXPECT_THROW(FormatV("%d %d", std::span<const TFormatArg>(args, 1)), EFormatError);
}

TEST(FormatTest, LongFixedOutputIsComplete) {
  EXPECT_EQ(Format("%.0f", 1e308), CFormat("%.0f", 1e308));
  EXPECT_EQ(Format("%.300f", 1e-300), CFormat("%.300f", 1e-300));
  EXPECT_EQ(Format("%.300e", 1.0 / 3), CFormat("%.300e", 1.0 / 3));
  EXPECT_EQ(Format("%400.2f", -1.0).size(), 400u);
}

// A global C++ locale with a decimal comma (what a GUI toolkit may install) changes nothing either.
struct TCommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(FormatTest, IgnoresTheGlobalCppLocale) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new TCommaPunct));
  const std::string got = Format("%0.3f %g %e %d", 1234.5, 2.5, 3.5, 1234567);
  std::locale::global(previous);
  EXPECT_EQ(got, "1234.500 2.5 3.500000e+00 1234567");
}

// The decimal separator is "." whatever the process locale says. The machine may have no locale
// with a decimal comma installed; then one is compiled into a temporary folder.
class TDecimalCommaLocale {
public:
  TDecimalCommaLocale() {
    if (Try("de_DE.UTF-8") || Try("de_DE.utf8") || Try("fr_FR.UTF-8")) return;
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + FDir.File("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return;
    const char* old = std::getenv("LOCPATH");
    FOldLocPath = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("LOCPATH", FDir.Path().c_str(), 1);
    FSetLocPath = true;
    Try("de_DE.UTF-8");
  }
  ~TDecimalCommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    if (FSetLocPath) {
      if (FOldLocPath)
        setenv("LOCPATH", FOldLocPath->c_str(), 1);
      else
        unsetenv("LOCPATH");
    }
  }
  TDecimalCommaLocale(const TDecimalCommaLocale&) = delete;
  TDecimalCommaLocale& operator=(const TDecimalCommaLocale&) = delete;
  bool Active() const { return FActive; }

private:
  test::TTempDir FDir;
  std::optional<std::string> FOldLocPath;
  bool FSetLocPath = false;
  bool FActive = false;

  bool Try(const char* name) {
    FActive = std::setlocale(LC_NUMERIC, name) != nullptr && CFormat("%0.1f", 1.5) == "1,5";
    return FActive;
  }
};

TEST(FormatTest, IgnoresTheProcessLocale) {
  std::string formatted, roundTrip;
  bool readPoint = false, readComma = true;
  double v = 0;
  {
    TDecimalCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma available";
    formatted = Format("%0.3f %g %e %0.6g", 1.5, 2.5, 3.5, 1234.5678);
    roundTrip = FloatToStrRoundTrip(0.25);
    readPoint = TryStrToFloat("1.25", v);
    double w = 0;
    readComma = TryStrToFloat("1,25", w);
  }
  EXPECT_EQ(formatted, "1.500 2.5 3.500000e+00 1234.57");
  EXPECT_EQ(roundTrip, "0.25");
  EXPECT_TRUE(readPoint);
  EXPECT_EQ(v, 1.25);
  EXPECT_FALSE(readComma);
}

} // namespace
} // namespace vapra
