#pragma once
// Locale-free number text, case-insensitive compares and code-page conversion for UTF-8 core text.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vapra {

// A text that is not a valid number (or other value) for the conversion asked for.
class EConvertError : public std::runtime_error {
public:
  explicit EConvertError(const std::string& what) : std::runtime_error(what) {}
};

// --- Blanks --------------------------------------------------------------------------------------
// Blanks are spaces and control characters (bytes <= 0x20), as the program always trimmed them.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// --- Numbers -------------------------------------------------------------------------------------
// Decimal floating-point text with "." as separator, optional sign and exponent ("1.5", "-2e-3",
// "+.5"), blanks allowed around it. Empty text, trailing garbage ("12abc"), "inf"/"nan" and values
// that overflow a double are rejected; values too small for a double read as zero.
bool TryStrToFloat(std::string_view s, double& value);
// Throws EConvertError "'<s>' is not a valid floating point value".
double StrToFloat(std::string_view s);

// Decimal integer text in the int range, blanks allowed around it. With allowHex, "0x1F", "0X1F" and
// "$1F" are read as hexadecimal too (up to 0xFFFFFFFF, which wraps to a negative int).
bool TryStrToInt(std::string_view s, int& value, bool allowHex = false);
// Throws EConvertError "'<s>' is not a valid integer value".
int StrToInt(std::string_view s, bool allowHex = false);

// Shortest text that reads back as exactly the same double ("0.1", "1e+22"); "inf", "-inf", "nan"
// for non-finite values.
std::string FloatToStrRoundTrip(double value);

// --- Code pages ----------------------------------------------------------------------------------
// Windows code page 1252 to UTF-8. The five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the control characters U+0081.. as Windows itself does.
std::string Cp1252ToUtf8(std::string_view s);
// UTF-8 to code page 1252; characters 1252 cannot hold and malformed bytes become '?'.
std::string Utf8ToCp1252(std::string_view s);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s);
// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);

// --- Case ----------------------------------------------------------------------------------------
// Case folding covers ASCII letters and the Latin-1 letters À-Þ / à-þ (except × and ÷) in UTF-8.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Case-insensitive compare: -1, 0 or 1 (letters compared as upper case).
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// Byte position of the first case-insensitive occurrence of needle in haystack, or npos (also for an
// empty needle).
size_t PosText(std::string_view needle, std::string_view haystack);
bool StartsText(std::string_view prefix, std::string_view s);
bool EndsText(std::string_view suffix, std::string_view s);

} // namespace vapra
