#include "core/files/IniSyntax.h"

#include <gtest/gtest.h>

namespace vapra {
namespace {

using K = TIniTokenKind;

std::vector<std::pair<K, std::string>> Tokens(std::string_view line) {
  std::vector<std::pair<K, std::string>> out;
  for (const TIniToken& t : TokenizeIniLine(line))
    out.emplace_back(t.Kind, std::string(line.substr(t.Start, t.Length)));
  return out;
}

TEST(IniSyntax, TokensOfTypicalLines) {
  using V = std::vector<std::pair<K, std::string>>;
  EXPECT_EQ(Tokens("; comment = 'x'"), (V{{K::Comment, "; comment = 'x'"}}));
  EXPECT_EQ(Tokens("[Data files] x"), (V{{K::Section, "[Data files]"}, {K::Blank, " "}, {K::Word, "x"}}));
  EXPECT_EQ(Tokens("[open"), (V{{K::Section, "[open"}}));
  EXPECT_EQ(Tokens("name = 12.5e3"),
            (V{{K::Key, "name "}, {K::Symbol, "="}, {K::Blank, " "}, {K::Number, "12.5e3"}}));
  EXPECT_EQ(Tokens("  name = 1"), (V{{K::Blank, "  "},
                                     {K::Word, "name"},
                                     {K::Blank, " "},
                                     {K::Symbol, "="},
                                     {K::Blank, " "},
                                     {K::Number, "1"}}));
  EXPECT_EQ(Tokens("k=\"a b\" 'c"),
            (V{{K::Key, "k"}, {K::Symbol, "="}, {K::String, "\"a b\""}, {K::Blank, " "}, {K::String, "'c"}}));
  EXPECT_EQ(Tokens("k=12mm"), (V{{K::Key, "k"}, {K::Symbol, "="}, {K::Word, "12mm"}}));
  EXPECT_EQ(Tokens("1=x"), (V{{K::Key, "1"}, {K::Symbol, "="}, {K::Word, "x"}}));
  EXPECT_EQ(Tokens("=x"), (V{{K::Symbol, "="}, {K::Word, "x"}}));
  EXPECT_TRUE(Tokens("").empty());
}

TEST(IniSyntax, TokensCoverTheWholeLine) {
  for (std::string_view line : {"a=b c", "\t x = \"y", "[s]]=;",
                                "\xC2\xB0"
                                "C=1",
                                "k=1.2.3eE"}) {
    std::size_t at = 0;
    for (const TIniToken& t : TokenizeIniLine(line)) {
      EXPECT_EQ(t.Start, at) << line;
      EXPECT_GT(t.Length, 0u) << line;
      at += t.Length;
    }
    EXPECT_EQ(at, line.size()) << line;
  }
}

TEST(IniSyntax, LineBreaks) {
  struct TCase {
    const char* Text;
    TLineBreak Kind;
    std::vector<std::string> Lines;
  } cases[] = {{"a\r\nb\r\n", TLineBreak::CrLf, {"a", "b", ""}},
               {"a\nb", TLineBreak::Lf, {"a", "b"}},
               {"a\rb\r", TLineBreak::Cr, {"a", "b", ""}},
               {"a\r\nb\nc", TLineBreak::CrLf, {"a", "b", "c"}},
               {"", TLineBreak::CrLf, {""}}};
  for (const TCase& c : cases) {
    EXPECT_EQ(DetectLineBreak(c.Text), c.Kind) << c.Text;
    EXPECT_EQ(SplitLines(c.Text), c.Lines) << c.Text;
  }
  EXPECT_EQ(JoinLines({"a", "b", ""}, TLineBreak::CrLf), "a\r\nb\r\n");
  EXPECT_EQ(JoinLines({"a"}, TLineBreak::Lf), "a");
}

} // namespace
} // namespace vapra
