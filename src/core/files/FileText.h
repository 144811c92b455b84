#pragma once
// Small text functions shared by the file readers and writers: name=value lines, separated fields,
// line breaks stored inside one value, day-month-year dates, and the program's own INI path.
#include <string>
#include <string_view>
#include <vector>

namespace vapra {

// --- Dates ---------------------------------------------------------------------------------------
// A date and time as days since 30 December 1899 (the fraction is the time of day), the value the
// older data files store.
using TDateTime = double;

// False (Date unchanged) for an impossible date; years 1..9999.
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
// False for hours > 23, minutes > 59, seconds > 59 or milliseconds > 999 (or negative values).
bool TryEncodeTime(int Hour, int Minute, int Second, int MSec, TDateTime& Time);
void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Time, int& Hour, int& Minute, int& Second, int& MSec);
// The current local date and time.
TDateTime Now();

// The program's fixed, locale-free date and time texts: "yyyy-mm-dd", "hh:nn:ss", and both joined
// by a blank (the time left out when it is exactly midnight).
std::string DateToStr(TDateTime Date);
std::string TimeToStr(TDateTime Time);
std::string DateTimeToStr(TDateTime DateTime);
// Read the texts above back (blanks around them allowed); false when the text is no such value.
bool TryStrToDate(std::string_view Text, TDateTime& Date);
bool TryStrToTime(std::string_view Text, TDateTime& Time);
bool TryStrToDateTime(std::string_view Text, TDateTime& DateTime);

// --- Lines and fields ----------------------------------------------------------------------------
// Splits Line at the first "="; Name and Value are trimmed. False (Name and Value emptied) without "=".
bool SplitNameValue(std::string_view Line, std::string& Name, std::string& Value);

// The executable's path with the extension ".ini"; the same name in the user's configuration folder
// when the program's folder cannot be written (ProgramSidePath).
std::string AppIniPath();

// Field number Count (1-based) of the trimmed Text split at Sep, the rest left-trimmed after each
// separator; empty when there are fewer fields.
std::string NthField(int Count, char Sep, std::string_view Text);

// The fields of the trimmed Text split at Sep. Each field keeps the blanks before the following
// separator and loses those after the preceding one; a trailing separator adds no field.
std::vector<std::string> SplitToArray(std::string_view Text, char Sep);

std::string ReplaceChar(std::string_view Text, char From, char To);

// Multi-line text kept in one value: every line break (CR LF, or a lone LF or CR) becomes the six
// characters "%13%10"; decoding turns each "%13%10" back into CR LF.
std::string EncodeLineBreaks(std::string_view Text);
std::string DecodeLineBreaks(std::string_view Text);

// Day, month and year separated by Sep ("7 3 2005" with a blank): each part an integer, together a
// valid date. ParseDayMonthYear gives the current date and time when the text is no such date.
bool TryParseDayMonthYear(std::string_view Text, char Sep, TDateTime& Date);
TDateTime ParseDayMonthYear(std::string_view Text, char Sep = ' ');

} // namespace vapra
