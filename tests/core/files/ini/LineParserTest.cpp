#include "core/files/LineParser.h"

#include <gtest/gtest.h>

using namespace vapra;

namespace {

struct TTok {
  std::string Text;
  int Kind;
  int Error;
};

struct TTokenCase {
  const char* Name;
  std::string Delimiters;
  std::string Line;
  std::vector<TTok> Tokens; // each NextToken in turn, with the kind and GetError after it
};

void PrintTo(const TTokenCase& c, std::ostream* os) {
  *os << c.Name;
}

class LineParserTokens : public ::testing::TestWithParam<TTokenCase> {};

TEST_P(LineParserTokens, ReadsTokensKindsAndErrors) {
  const TTokenCase& c = GetParam();
  TLineParser p;
  p.SetDelimiters(c.Delimiters);
  p.SetLine(c.Line);
  for (std::size_t i = 0; i < c.Tokens.size(); ++i) {
    SCOPED_TRACE("token " + std::to_string(i));
    EXPECT_EQ(p.NextToken(), c.Tokens[i].Text);
    EXPECT_EQ(p.TokenKind(), c.Tokens[i].Kind);
    EXPECT_EQ(p.GetError(), c.Tokens[i].Error);
  }
}

const std::string Comma = ",";
const std::string ModelDelims = " ()-/Xxcfr";

INSTANTIATE_TEST_SUITE_P(
    Table, LineParserTokens,
    ::testing::Values(
        TTokenCase{
            "NumberWordQuoted",
            Comma,
            "12.5, abc, \"d e\"",
            {{"12.5", tkNumber, 0}, {"abc", tkWord, 0}, {"d e", tkText, 0}, {"", tkNone, lpeEndOfLine}}},
        TTokenCase{"EmptyLine", Comma, "", {{"", tkNone, lpeEndOfLine}, {"", tkNone, lpeEndOfLine}}},
        TTokenCase{"OnlySeparators", Comma, " ,, \t,", {{"", tkSkipped, lpeEndOfLine}}},
        TTokenCase{"Comment", Comma, "  ; a comment, with commas", {{"", tkSkipped, lpeEndOfLine}}},
        TTokenCase{"CommentEndsAtLineFeed", Comma, "; note\nabc", {{"abc", tkWord, 0}}},
        TTokenCase{"Code255AndControlsSkipped", Comma, "\xFF\x01\t word2", {{"word2", tkWord, 0}}},
        TTokenCase{
            "FormatSpecifier",
            Comma,
            "%-8.3f, %0:s,%5d,%X",
            {{"%-8.3f", tkFormat, 0}, {"%0:s", tkFormat, 0}, {"%5d", tkFormat, 0}, {"%X", tkFormat, 0}}},
        TTokenCase{
            "BadFormatType", Comma, "%-8.3q,next", {{"%-8.3", tkNone, lpeBadFormat}, {"next", tkWord, 0}}},
        TTokenCase{"PercentAlone", Comma, "%", {{"%", tkNone, lpeBadFormat}}},
        TTokenCase{"SignedExponent", Comma, "-3.5e+2,+7", {{"-3.5e+2", tkNumber, 0}, {"+7", tkNumber, 0}}},
        TTokenCase{"NumberContinuedIsText",
                   Comma,
                   "12abc, 4i, 1.5.6",
                   {{"12abc", tkText, 0}, {"4i", tkText, 0}, {"1.5.6", tkText, 0}}},
        TTokenCase{"WordContinuedToDelimiter",
                   Comma,
                   "abc-def ghi,x",
                   {{"abc-def ghi", tkText, 0}, {"x", tkWord, 0}}},
        TTokenCase{"BlankEndsWordAndNumber",
                   Comma,
                   "abc 12 x",
                   {{"abc", tkWord, 0}, {"12", tkNumber, 0}, {"x", tkWord, 0}}},
        TTokenCase{"SingleAndMixedQuotes", Comma, "'it', \"a'", {{"it", tkText, 0}, {"a", tkText, 0}}},
        TTokenCase{"UnclosedQuote", Comma, "\"open text", {{"open text", tkText, lpeEndOfLine}}},
        TTokenCase{"UnknownCharacterSkippedToDelimiter",
                   Comma,
                   "#x y,z",
                   {{"", tkNone, 0}, {"z", tkWord, 0}, {"", tkNone, lpeEndOfLine}}},
        TTokenCase{"ModelText",
                   ModelDelims,
                   "544 720 1r 6f 14c",
                   {{"544", tkNumber, 0},
                    {"720", tkNumber, 0},
                    {"1", tkNumber, 0},
                    {"6", tkNumber, 0},
                    {"14", tkNumber, 0},
                    {"", tkSkipped, lpeEndOfLine}}},
        TTokenCase{"FormattedModelText",
                   ModelDelims,
                   "544 x 720  1r  6f  14c",
                   {{"544", tkNumber, 0}, {"720", tkNumber, 0}, {"1", tkNumber, 0}}}),
    [](const auto& tp) { return std::string(tp.param.Name); });

TEST(LineParser, NextFloatConvertsOrReportsBadNumber) {
  TLineParser p;
  p.SetLine("12.5, abc, '7', -1e3");
  EXPECT_DOUBLE_EQ(p.NextFloat(), 12.5);
  EXPECT_EQ(p.GetError(), lpeNone);
  EXPECT_EQ(p.NextFloat(), 0.0);
  EXPECT_EQ(p.GetError(), lpeBadNumber);
  EXPECT_EQ(p.GetError(), lpeNone); // reading the error clears it
  EXPECT_DOUBLE_EQ(p.NextFloat(), 7.0);
  EXPECT_EQ(p.GetError(), lpeNone);
  EXPECT_DOUBLE_EQ(p.NextFloat(), -1000.0);
  EXPECT_EQ(p.GetError(), lpeNone);
  EXPECT_EQ(p.NextFloat(), 0.0); // past the end: no number either
  EXPECT_EQ(p.GetError(), lpeBadNumber);
}

TEST(LineParser, ErrorStaysUntilRead) {
  TLineParser p;
  p.SetLine("%q, 5");
  p.NextToken();
  EXPECT_DOUBLE_EQ(p.NextFloat(), 5.0);
  EXPECT_EQ(p.GetError(), lpeBadFormat);
  p.SetLine("x");
  p.NextToken();
  p.NextToken();
  p.SetLine("x"); // a new line starts without an error
  EXPECT_EQ(p.GetError(), lpeNone);
  EXPECT_EQ(p.TokenKind(), tkNone);
}

TEST(LineParser, ParseFields) {
  TLineParser p;
  std::vector<std::string> f;
  p.ParseFields("12.5, abc, \"d e\"", 3, f);
  EXPECT_EQ(f, (std::vector<std::string>{"12.5", "abc", "d e"}));
  // Missing fields and fields read with an error stay "0"; an unknown character gives an empty field.
  p.ParseFields("1, %z, #, 'open", 6, f);
  EXPECT_EQ(f, (std::vector<std::string>{"1", "0", "", "0", "0", "0"}));
  p.ParseFields("a", 0, f);
  EXPECT_TRUE(f.empty());
  p.ParseFields("a", -2, f);
  EXPECT_TRUE(f.empty());
}

TEST(LineParser, DelimitersAreReplaced) {
  TLineParser p;
  EXPECT_TRUE(p.IsDelimiter(','));
  p.SetDelimiters(";|");
  EXPECT_FALSE(p.IsDelimiter(','));
  EXPECT_TRUE(p.IsDelimiter('|'));
  p.SetLine("a,b|c");
  EXPECT_EQ(p.NextToken(), "a,b");
  EXPECT_EQ(p.TokenKind(), tkText);
  EXPECT_EQ(p.NextToken(), "c");
}

} // namespace
