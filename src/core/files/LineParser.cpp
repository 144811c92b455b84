#include "core/files/LineParser.h"

#include <algorithm>
#include <cstring>

#include "core/text/TextUtils.h"

namespace vapra {

namespace {

unsigned Code(char C) {
  return static_cast<unsigned char>(C);
}
bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}
bool IsLetter(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}
bool IsControl(char C) {
  return Code(C) < 32;
}
// Blanks, control characters and code 255 separate tokens like the delimiters do.
bool IsBlank(char C) {
  return Code(C) <= 32 || Code(C) == 255;
}
bool IsPrintable(char C) {
  return Code(C) > 32 && Code(C) != 127 && Code(C) != 255;
}
bool IsQuote(char C) {
  return C == '"' || C == '\'';
}
bool IsFormatType(char C) {
  return C != 0 && std::strchr("defgmnpsuxDEFGMNPSUX", C) != nullptr;
}

} // namespace

TLineParser::TLineParser() {
  SetDelimiters(",");
}

void TLineParser::SetDelimiters(std::string_view Chars) {
  FDelimiters.reset();
  for (char c : Chars) FDelimiters.set(Code(c));
}

void TLineParser::SetLine(std::string_view Text) {
  FLine.assign(Text);
  FPos = 0;
  FKind = tkNone;
  FError = lpeNone;
}

int TLineParser::GetError() {
  int e = FError;
  FError = lpeNone;
  return e;
}

bool TLineParser::Peek(char& C) const {
  if (FPos >= FLine.size()) return false;
  C = FLine[FPos];
  return true;
}

void TLineParser::SkipToDelimiter() {
  while (FPos < FLine.size() && !IsDelimiter(FLine[FPos])) ++FPos;
}

void TLineParser::TakeDigits(std::string& Token) {
  char c;
  while (Peek(c) && IsDigit(c)) {
    Token += c;
    ++FPos;
  }
}

// A word or number directly followed by other printable text is a text token up to the next delimiter
// or control character.
void TLineParser::TakeContinuation(std::string& Token) {
  char c;
  if (!Peek(c) || !IsPrintable(c) || IsDelimiter(c)) return;
  FKind = tkText;
  while (Peek(c) && !IsDelimiter(c) && !IsControl(c)) {
    Token += c;
    ++FPos;
  }
}

void TLineParser::ReadWord(std::string& Token) {
  FKind = tkWord;
  char c;
  while (Peek(c) && (IsLetter(c) || IsDigit(c))) {
    Token += c;
    ++FPos;
  }
  TakeContinuation(Token);
}

void TLineParser::ReadNumber(std::string& Token) {
  FKind = tkNumber;
  Token += FLine[FPos++];
  TakeDigits(Token);
  char c;
  if (Peek(c) && c == '.') {
    Token += c;
    ++FPos;
    TakeDigits(Token);
  }
  if (Peek(c) && (c == 'E' || c == 'e')) {
    Token += c;
    ++FPos;
    if (Peek(c) && (c == '+' || c == '-')) {
      Token += c;
      ++FPos;
    }
    TakeDigits(Token);
  }
  TakeContinuation(Token);
}

// "%" [index ":"] ["-"] [width] ["." precision] type
void TLineParser::ReadFormat(std::string& Token) {
  FKind = tkFormat;
  Token += FLine[FPos++];
  std::size_t digitsEnd = FPos;
  while (digitsEnd < FLine.size() && IsDigit(FLine[digitsEnd])) ++digitsEnd;
  if (digitsEnd > FPos && digitsEnd < FLine.size() && FLine[digitsEnd] == ':') {
    Token.append(FLine, FPos, digitsEnd + 1 - FPos);
    FPos = digitsEnd + 1;
  }
  char c;
  if (Peek(c) && c == '-') {
    Token += c;
    ++FPos;
  }
  TakeDigits(Token);
  if (Peek(c) && c == '.') {
    Token += c;
    ++FPos;
    TakeDigits(Token);
  }
  if (Peek(c) && IsFormatType(c)) {
    Token += c;
    ++FPos;
    return;
  }
  // The rest of a bad specifier up to the next delimiter belongs to it.
  FKind = tkNone;
  FError = lpeBadFormat;
  SkipToDelimiter();
}

void TLineParser::ReadQuoted(std::string& Token) {
  FKind = tkText;
  ++FPos;
  std::size_t close = FPos;
  while (close < FLine.size() && !IsQuote(FLine[close])) ++close;
  Token.append(FLine, FPos, close - FPos);
  if (close < FLine.size()) {
    FPos = close + 1;
  } else {
    FPos = FLine.size();
    FError = lpeEndOfLine;
  }
}

std::string TLineParser::NextToken() {
  std::string token;
  FKind = tkNone;
  char c;
  while (Peek(c)) {
    if (c == ';') {
      std::size_t lf = FLine.find('\n', FPos);
      FPos = lf == std::string::npos ? FLine.size() : lf;
    } else if (IsDelimiter(c) || IsBlank(c)) {
      ++FPos;
    } else {
      break;
    }
    FKind = tkSkipped;
  }
  if (!Peek(c)) {
    FError = lpeEndOfLine;
    return token;
  }
  if (IsLetter(c))
    ReadWord(token);
  else if (IsDigit(c) || c == '+' || c == '-')
    ReadNumber(token);
  else if (c == '%')
    ReadFormat(token);
  else if (IsQuote(c))
    ReadQuoted(token);
  else {
    FKind = tkNone;
    SkipToDelimiter();
  }
  return token;
}

double TLineParser::NextFloat() {
  std::string token = NextToken();
  double value = 0;
  if (TryStrToFloat(token, value)) return value;
  // Whatever stopped the read (the end of the line included), the caller learns it had no number.
  FError = lpeBadNumber;
  return 0;
}

void TLineParser::ParseFields(std::string_view Line, int Count, std::vector<std::string>& Fields) {
  SetLine(Line);
  Fields.assign(static_cast<std::size_t>(std::max(Count, 0)), "0");
  for (auto& field : Fields) {
    std::string token = NextToken();
    if (GetError() == lpeNone) field = std::move(token);
  }
}

} // namespace vapra
