#include "core/files/FileText.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

using namespace vapra;

namespace {

using TStrings = std::vector<std::string>;

TEST(FileText, SplitNameValue) {
  struct {
    const char* Line;
    bool Found;
    const char* Name;
    const char* Value;
  } const cases[] = {
      {"  x = 1 ", true, "x", "1"}, {"a=b=c", true, "a", "b=c"},  {"=v", true, "", "v"},
      {"k=", true, "k", ""},        {"no equals", false, "", ""}, {"", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    std::string name = "old", value = "old";
    EXPECT_EQ(SplitNameValue(c.Line, name, value), c.Found);
    EXPECT_EQ(name, c.Name);
    EXPECT_EQ(value, c.Value);
  }
}

TEST(FileText, SplitToArray) {
  struct {
    const char* Text;
    char Sep;
    TStrings Fields;
  } const cases[] = {
      {"a,,b", ',', {"a", "", "b"}},
      {" a , b ,c ", ',', {"a ", "b ", "c"}},
      {"a,b,", ',', {"a", "b"}},
      {"a, ,b", ',', {"a", "", "b"}},
      {"", ',', {}},
      {"   ", ',', {}},
      {",", ',', {""}},
      {"one", ',', {"one"}},
      {"C:\\Users\\me\\, D:\\Install\\, x", ',', {"C:\\Users\\me\\", "D:\\Install\\", "x"}},
      {"1 2  3", ' ', {"1", "2", "3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(SplitToArray(c.Text, c.Sep), c.Fields);
  }
}

TEST(FileText, NthField) {
  EXPECT_EQ(NthField(1, ',', " a , b ,c "), "a ");
  EXPECT_EQ(NthField(2, ',', " a , b ,c "), "b ");
  EXPECT_EQ(NthField(3, ',', " a , b ,c "), "c");
  EXPECT_EQ(NthField(4, ',', " a , b ,c "), "");
  EXPECT_EQ(NthField(2, ',', "a,,b"), "");
  EXPECT_EQ(NthField(3, ',', "a,,b"), "b");
  EXPECT_EQ(NthField(0, ',', "a"), "");
  EXPECT_EQ(NthField(-1, ',', "a"), "");
}

TEST(FileText, ReplaceChar) {
  EXPECT_EQ(ReplaceChar("a\\b\\c", '\\', '/'), "a/b/c");
  EXPECT_EQ(ReplaceChar("abc", 'x', 'y'), "abc");
  EXPECT_EQ(ReplaceChar("", 'x', 'y'), "");
}

TEST(FileText, LineBreaksRoundTrip) {
  const std::string three = "first line\r\nsecond\r\nthird";
  const std::string encoded = EncodeLineBreaks(three);
  EXPECT_EQ(encoded, "first line%13%10second%13%10third");
  EXPECT_EQ(DecodeLineBreaks(encoded), three);
  // Lone line feeds and carriage returns never reach a one-line value either.
  EXPECT_EQ(EncodeLineBreaks("a\nb\rc\r\n"), "a%13%10b%13%10c%13%10");
  EXPECT_EQ(DecodeLineBreaks("%13%10%13%10x%13"), "\r\n\r\nx%13");
  EXPECT_EQ(DecodeLineBreaks("100%"), "100%");
}

TEST(FileText, EncodeDateKnownValues) {
  TDateTime d = -1;
  ASSERT_TRUE(TryEncodeDate(1899, 12, 30, d));
  EXPECT_EQ(d, 0.0);
  ASSERT_TRUE(TryEncodeDate(2005, 3, 7, d));
  EXPECT_EQ(d, 38418.0);
  ASSERT_TRUE(TryEncodeDate(2000, 2, 29, d));
  EXPECT_EQ(d, 36585.0);
  ASSERT_TRUE(TryEncodeDate(1899, 12, 29, d));
  EXPECT_EQ(d, -1.0);
  d = 5;
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, d));
  EXPECT_FALSE(TryEncodeDate(2005, 13, 1, d));
  EXPECT_FALSE(TryEncodeDate(2005, 4, 31, d));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, d));
  EXPECT_EQ(d, 5.0);
  int y, m, day;
  DecodeDate(38418.75, y, m, day);
  EXPECT_EQ(y * 10000 + m * 100 + day, 20050307);
  int h, n, s, ms;
  DecodeTime(38418.75, h, n, s, ms);
  EXPECT_EQ(h * 10000 + n * 100 + s, 180000);
  EXPECT_EQ(ms, 0);
}

TEST(FileText, DateTextsRoundTrip) {
  TDateTime date, time, dt;
  ASSERT_TRUE(TryEncodeDate(2005, 3, 7, date));
  ASSERT_TRUE(TryEncodeTime(13, 5, 9, 0, time));
  EXPECT_EQ(DateToStr(date), "2005-03-07");
  EXPECT_EQ(TimeToStr(time), "13:05:09");
  EXPECT_EQ(DateTimeToStr(date + time), "2005-03-07 13:05:09");
  EXPECT_EQ(DateTimeToStr(date), "2005-03-07");
  ASSERT_TRUE(TryStrToDateTime(" 2005-03-07 13:05:09 ", dt));
  EXPECT_NEAR(dt, date + time, 1e-9);
  ASSERT_TRUE(TryStrToDate("2005-3-7", dt));
  EXPECT_EQ(dt, date);
  ASSERT_TRUE(TryStrToTime("13:05", dt));
  EXPECT_NEAR(dt, time - 9 / 86400.0, 1e-9);
  for (const char* bad : {"", "2005-02-30", "07/03/2005", "2005-03-07x", "25:00:00", "12:60"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(TryStrToDateTime(bad, dt));
  }
}

TEST(FileText, ParseDayMonthYear) {
  TDateTime expected;
  ASSERT_TRUE(TryEncodeDate(2005, 3, 7, expected));
  EXPECT_EQ(ParseDayMonthYear("7 3 2005"), expected);
  EXPECT_EQ(ParseDayMonthYear(" 07  03 2005 "), expected);
  EXPECT_EQ(ParseDayMonthYear("7/3/2005", '/'), expected);
  // Anything that is no date gives the current date and time.
  for (const char* bad : {"7/3/2005", "", "7 3", "31 2 2005", "x 3 2005", "7 3 2005 1"}) {
    SCOPED_TRACE(bad);
    const TDateTime before = Now();
    const TDateTime got = ParseDayMonthYear(bad);
    const TDateTime after = Now();
    EXPECT_GE(got, before - 1e-6);
    EXPECT_LE(got, after + 1e-6);
    TDateTime dummy;
    EXPECT_FALSE(TryParseDayMonthYear(bad, ' ', dummy));
  }
}

TEST(FileText, AppIniPathIsTheExecutableWithIniExtension) {
  const std::filesystem::path p = AppIniPath();
  EXPECT_EQ(p.extension(), ".ini");
  EXPECT_EQ(p.stem(), "vapra_test_core_files_ini");
  EXPECT_TRUE(std::filesystem::is_directory(p.parent_path()));
}

} // namespace
