#include "files/IniSyntax.h"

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
    const std::size_t start = i;
    const auto c = static_cast<unsigned char>(line[i]);
    if (IsQuote(static_cast<char>(c))) {
      const std::size_t close = line.find(static_cast<char>(c), i + 1);
      add(TIniTokenKind::String, start, close == std::string_view::npos ? n : close + 1);
    } else if (c == '=') {
      add(TIniTokenKind::Symbol, start, i + 1);
    } else if (IsBlank(c)) {
      std::size_t e = i + 1;
      while (e < n && IsBlank(static_cast<unsigned char>(line[e]))) ++e;
      add(TIniTokenKind::Blank, start, e);
    } else if (IsDigit(static_cast<char>(c))) {
      std::size_t e = i + 1;
      while (e < n && (IsDigit(line[e]) || line[e] == '.' || line[e] == 'E' || line[e] == 'e')) ++e;
      if (e < n && IsLetter(static_cast<unsigned char>(line[e]))) {
        while (e < n && IsWordChar(static_cast<unsigned char>(line[e]))) ++e;
        add(TIniTokenKind::Word, start, e);
      } else {
        add(TIniTokenKind::Number, start, e);
      }
    } else {
      std::size_t e = i + 1;
      while (e < n && IsWordChar(static_cast<unsigned char>(line[e]))) ++e;
      add(TIniTokenKind::Word, start, e);
    }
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
