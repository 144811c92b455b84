#pragma once
// The value of one entry row or formatted edit as the program passes it around: text, a whole number, a
// floating-point number or a boolean. Values read from a row are in the row's base unit.
//
// Conversions between the kinds never throw: the Try* helpers say whether the value could be read.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vapra {

using TFieldValue = std::variant<std::string, std::int64_t, double, bool>;

// The alternatives, in the order of the variant (TFieldValue::index()).
enum TFieldValueKind : std::uint8_t { fvText, fvInteger, fvFloat, fvBoolean };

inline TFieldValueKind ValueKind(const TFieldValue& v) {
  return TFieldValueKind(v.index());
}
inline bool IsText(const TFieldValue& v) {
  return v.index() == fvText;
}
inline bool IsInteger(const TFieldValue& v) {
  return v.index() == fvInteger;
}
inline bool IsFloat(const TFieldValue& v) {
  return v.index() == fvFloat;
}
inline bool IsBoolean(const TFieldValue& v) {
  return v.index() == fvBoolean;
}
// A whole or floating-point number.
inline bool IsNumber(const TFieldValue& v) {
  return IsInteger(v) || IsFloat(v);
}

// Constructors that never surprise with overload resolution (a string literal is text, 3 is an integer).
inline TFieldValue TextValue(std::string_view s) {
  return TFieldValue(std::in_place_index<fvText>, s);
}
inline TFieldValue IntValue(std::int64_t i) {
  return TFieldValue(std::in_place_index<fvInteger>, i);
}
inline TFieldValue FloatValue(double x) {
  return TFieldValue(std::in_place_index<fvFloat>, x);
}
inline TFieldValue BoolValue(bool b) {
  return TFieldValue(std::in_place_index<fvBoolean>, b);
}

// The value as text: text as it is, an integer in decimal, a float as the shortest text that reads back
// exactly ("0.1", "1e+22"), a boolean as "True" or "False".
std::string ValueText(const TFieldValue& v);

// The value as a finite double: numbers as they are (a non-finite float fails), text read with "."
// as the decimal separator (blanks around it allowed), a boolean as 1 or 0.
bool TryValueToFloat(const TFieldValue& v, double& x);
// The value as a whole number: a float rounded to the nearest integer, halves to the even neighbour
// (fails when not finite or outside the 64-bit range); text read as an integer, or as a number and
// rounded; a boolean as 1 or 0.
bool TryValueToInt(const TFieldValue& v, std::int64_t& i);
// The value as a boolean: a number is true when not zero; text "True"/"False" (case ignored) or a
// number.
bool TryValueToBool(const TFieldValue& v, bool& b);

// Typed number text in display units as the value of a number format: the base-unit double (display =
// base x factor + offset), or for an integer format that value rounded half to even. False for text that
// is no number, and for a result that is not finite or does not fit.
bool TryDisplayTextToValue(std::string_view text, double factor, double offset, std::string_view format,
                           TFieldValue& value);

} // namespace vapra
