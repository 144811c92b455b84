#pragma once
// The INI editor's colouring and line-break handling, without a window: one line split into tokens
// (comment, section, key, string, symbol, number, word, blank), and a file's text split into lines with
// the kind of line break it uses remembered, so that saving an unchanged file gives back its bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vapra {

enum class TIniTokenKind : std::uint8_t { Blank, Comment, Section, Key, String, Symbol, Number, Word };

struct TIniToken {
  TIniTokenKind Kind;
  std::size_t Start; // byte offset in the line
  std::size_t Length;
  bool operator==(const TIniToken&) const = default;
};

// The first column decides the first token: ";" a comment to the end, "[" a section up to and including
// the next "]", any other character but a blank, a quote or "=" a key up to (not including) the first
// "=". Then, anywhere: quotes open strings closed by the same quote (or the end of the line), "=" is a
// symbol, a digit starts a number of digits, ".", "E" and "e" (a letter right after it makes it a word),
// any other character starts a word of letters and digits, blanks and control characters form blanks.
std::vector<TIniToken> TokenizeIniLine(std::string_view line);

enum class TLineBreak : std::uint8_t { CrLf, Cr, Lf };

// The bytes of a line break.
std::string_view LineBreakText(TLineBreak kind);
// CR alone when the text holds CR but no LF, LF alone when it holds LF but no CR, else CR LF.
TLineBreak DetectLineBreak(std::string_view text);
// Lines end at CR LF, CR or LF; a text that ends with a line break has an empty last line. An empty
// text has one empty line.
std::vector<std::string> SplitLines(std::string_view text);
// The lines joined by the break, with none after the last.
std::string JoinLines(const std::vector<std::string>& lines, TLineBreak kind);

} // namespace vapra
