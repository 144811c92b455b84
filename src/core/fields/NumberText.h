#pragma once
// Number text shared by the entry grid's fields and the formatted edit: what kind of value a format
// string shows, how many decimals it has, the significant-digit format, the clean-up of typed numbers
// and the rendering of a display value by format type.
//
// Every format goes through vapra::Format, so the decimal separator is always ".".
#include <cstdint>
#include <string>
#include <string_view>

namespace vapra {

// How a float value is rendered: ft_Auto by significant digits, ft_Fixed and ft_Manual with the format
// string (ft_Manual also keeps its format when units change), ft_AutoOverride by significant digits only
// for values below 10^(2 - decimals).
enum TFormatType : std::uint8_t { ft_Auto, ft_Fixed, ft_AutoOverride, ft_Manual };

// The decimals limit with which the grid and the edit ask for a significant-digit format.
inline constexpr int kSigDigsMaxDecimals = 12;

// Plain character tests on a format string: "s"/"S"; "d"/"D"; "g"/"G"; "f"/"F"/"g"/"G"; "/".
bool IsStrFormat(std::string_view fmt);
bool IsIntFormat(std::string_view fmt);
bool IsGenFormat(std::string_view fmt);
bool IsFloatFormat(std::string_view fmt);
bool IsDelimFormat(std::string_view fmt);

// The digit after the first "." of fmt ("%0.3f" gives 3); 0 without a "." or when it is not a digit.
int FormatDecimals(std::string_view fmt);

// Decimals that show x with about `sig` significant digits, at most maxDec (maxDec below 0 counts as 0).
// Throws EMathError for a non-finite x.
int SigDigsDecimals(int sig, int maxDec, double x);
// "%0.<SigDigsDecimals>f". Throws EMathError for a non-finite x.
std::string SigDigsFormat(int sig, int maxDec, double x);

// Splits "a/b" at the first "/": true with both numbers; without a "/" a is the whole text, b is 0 and
// the result is false. Throws EConvertError (text/TextUtils.h) when a part is not a number.
bool ParseDelimPair(std::string_view text, double& a, double& b);

// Turns typed number text into text the number reader accepts: blanks removed, only the first "/" kept
// (each side cleaned on its own), empty text "0", one exponent "E", a "-" only first or after "E", one
// ".", an exponent beyond +-300 cut to two characters. "1.2.3" -> "1.23", "3e-2" -> "3E-2", "--5" -> "-5".
std::string CleanNumberText(std::string_view text);
// CleanNumberText, then read as a finite double; false when it is still not a number.
bool TryCleanNumber(std::string_view text, double& x);

// x rounded to the nearest integer, halves to the even neighbour; false when x is not finite or the
// result does not fit 64 bits.
bool TryRoundHalfEven(double x, std::int64_t& i);

// fmt applied to x: an integer format (IsIntFormat) gets x rounded half to even, any other the double.
// Throws EFormatError for a format that does not take the number, EConvertError for a value that cannot
// be rounded, EMathError for a non-finite x.
std::string FormatNumber(std::string_view fmt, double x);
// fmt applied to the pair (a, b), rounded as FormatNumber for an integer format.
std::string FormatNumberPair(std::string_view fmt, double a, double b);

// A display value as a numeric row or edit shows it: an integer format shows x rounded; a float format
// by type (ft_Auto: SigDigsFormat(sigDigs, 12, x); ft_Fixed, ft_Manual: fmt; ft_AutoOverride: as ft_Auto
// when 10^(2 - decimals) > x, else fmt); any other format gets fmt applied to x. Throws as FormatNumber.
std::string FormatDisplayValue(std::string_view fmt, TFormatType type, int sigDigs, int decimals, double x);

} // namespace vapra
