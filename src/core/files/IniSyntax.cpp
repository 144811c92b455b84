#include "core/files/IniSyntax.h"

namespace vapra {

namespace {

bool IsBlank(unsigned char c) {
  return c <= ' ';
}
bool IsQuote(char c) {
  return c == '"' || c == '\'';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// Letters include every byte of a multi-byte character, so "°C" stays one word.
bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
bool IsWordChar(unsigned char c) {
  return IsLetter(c) || IsDigit(static_cast<char>(c));
}

// The end of the word that starts at line[i].
std::size_t WordEnd(std::string_view line, std::size_t i) {
  std::size_t e = i + 1;
  while (e < line.size() && IsWordChar(static_cast<unsigned char>(line[e]))) ++e;
  return e;
}

// The kind and end of the token that starts at line[i], past the line's leading key, section or comment.
std::size_t NextToken(std::string_view line, std::size_t i, TIniTokenKind& kind) {
  const std::size_t n = line.size();
  const auto c = static_cast<unsigned char>(line[i]);
  if (IsQuote(static_cast<char>(c))) {
    kind = TIniTokenKind::String;
    const std::size_t close = line.find(static_cast<char>(c), i + 1);
    return close == std::string_view::npos ? n : close + 1;
  }
  if (c == '=') {
    kind = TIniTokenKind::Symbol;
    return i + 1;
  }
  std::size_t e = i + 1;
  if (IsBlank(c)) {
    kind = TIniTokenKind::Blank;
    while (e < n && IsBlank(static_cast<unsigned char>(line[e]))) ++e;
    return e;
  }
  if (!IsDigit(static_cast<char>(c))) {
    kind = TIniTokenKind::Word;
    return WordEnd(line, i);
  }
  while (e < n && (IsDigit(line[e]) || line[e] == '.' || line[e] == 'E' || line[e] == 'e')) ++e;
  // Digits run into letters make a word ("2nd"), not a number.
  const bool word = e < n && IsLetter(static_cast<unsigned char>(line[e]));
  kind = word ? TIniTokenKind::Word : TIniTokenKind::Number;
  return word ? WordEnd(line, e - 1) : e;
}

} // namespace

std::vector<TIniToken> TokenizeIniLine(std::string_view line) {
  std::vector<TIniToken> tokens;
  const std::size_t n = line.size();
  std::size_t i = 0;
  const auto add = [&](TIniTokenKind kind, std::size_t start, std::size_t end) {
    tokens.push_back({kind, start, end - start});
    i = end;
  };
  if (n > 0) {
    const char c = line[0];
    if (c == ';') {
      add(TIniTokenKind::Comment, 0, n);
    } else if (c == '[') {
      const std::size_t close = line.find(']', 1);
      add(TIniTokenKind::Section, 0, close == std::string_view::npos ? n : close + 1);
    } else if (!IsBlank(static_cast<unsigned char>(c)) && !IsQuote(c) && c != '=') {
      const std::size_t eq = line.find('=');
      add(TIniTokenKind::Key, 0, eq == std::string_view::npos ? n : eq);
    }
  }
  while (i < n) {
    TIniTokenKind kind = TIniTokenKind::Word;
    const std::size_t end = NextToken(line, i, kind);
    add(kind, i, end);
  }
  return tokens;
}

std::string_view LineBreakText(TLineBreak kind) {
  switch (kind) {
  case TLineBreak::Cr:
    return "\r";
  case TLineBreak::Lf:
    return "\n";
  case TLineBreak::CrLf:
    break;
  }
  return "\r\n";
}

TLineBreak DetectLineBreak(std::string_view text) {
  const bool cr = text.find('\r') != std::string_view::npos;
  const bool lf = text.find('\n') != std::string_view::npos;
  if (cr && !lf) return TLineBreak::Cr;
  if (lf && !cr) return TLineBreak::Lf;
  return TLineBreak::CrLf;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, TLineBreak kind) {
  std::string out;
  const std::string_view br = LineBreakText(kind);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += br;
    out += lines[i];
  }
  return out;
}

} // namespace vapra
