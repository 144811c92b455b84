#pragma once
// A small tokenizer for delimited lines of words, numbers, quoted texts and printf-style format
// specifiers ("12.5, abc, 'd e', %-8.3f"). Used for model texts, catalogue lines and data lines.
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vapra {

// Kind of the token last read by NextToken.
enum TTokenKind : int {
  tkNone = 0,    // nothing read, or an unknown character skipped
  tkSkipped = 1, // only a comment or separators before the end of the line
  tkWord = 2,    // letters and digits, starting with a letter
  tkNumber = 3,  // [sign] digits [. digits] [E [sign] digits]
  tkText = 4,    // a quoted text, or a word or number continued by other printable characters
  tkFormat = 5,  // a format specifier such as "%-8.3f" or "%0:s"
};

// Error codes of GetError.
enum TLineParserError : int {
  lpeNone = 0,
  lpeEndOfLine = 1, // the line ended before a token (or before the closing quote)
  lpeBadFormat = 2, // a "%" without a valid type letter
  lpeBadNumber = 3, // NextFloat found no number
};

class TLineParser {
public:
  TLineParser();

  // Replaces the set of delimiter characters (each byte of Chars is one delimiter).
  void SetDelimiters(std::string_view Chars);
  bool IsDelimiter(char C) const { return FDelimiters.test(static_cast<unsigned char>(C)); }

  // Starts on a new line: position 0, token kind none, no error.
  void SetLine(std::string_view Text);
  const std::string& Line() const { return FLine; }
  std::size_t Position() const { return FPos; }
  bool AtEnd() const { return FPos >= FLine.size(); }

  // Reads the next token; its kind is then TokenKind().
  std::string NextToken();
  // The next token as a number; 0 with error lpeBadNumber when it is none (an end-of-line error
  // already raised by the read is kept).
  double NextFloat();
  TTokenKind TokenKind() const { return FKind; }

  // Returns the pending error code and clears it.
  int GetError();

  // Sets the line, then reads Count tokens into Fields (resized to Count, every field "0" first);
  // a token whose read ended with an error leaves "0".
  void ParseFields(std::string_view Line, int Count, std::vector<std::string>& Fields);

private:
  bool Peek(char& C) const;
  void SkipToDelimiter();
  void TakeDigits(std::string& Token);
  void TakeContinuation(std::string& Token);
  void ReadWord(std::string& Token);
  void ReadNumber(std::string& Token);
  void ReadFormat(std::string& Token);
  void ReadQuoted(std::string& Token);

  std::bitset<256> FDelimiters;
  std::string FLine;
  std::size_t FPos = 0;
  TTokenKind FKind = tkNone;
  int FError = lpeNone;
};

} // namespace vapra
