#pragma once
// printf-style formatting for the program's texts, independent of the process locale: numbers always
// use "." as the decimal separator. Supports flags "-", "0", "+", " ", "#"; width and precision
// (also "*"); conversions d D i u o x X f F e E g G s S c and "%%". "%S" is the same as "%s" and
// "%D" as "%d" (the row specs write both). "%g"
// writes its exponent with "E" ("1.5E-05"), like "%G"; "%e" keeps C's "e".
// A bad format or an argument of the wrong kind throws EFormatError, never undefined behaviour:
// %d/%x/%u need an integer, %f/%e/%g accept floats and integers, %s needs a string or a char,
// %c needs a char or an integer. Text is UTF-8: width and the precision of %s count characters, not
// bytes, so columns line up as they did in the single-byte code page.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace vapra {

class EFormatError : public std::runtime_error {
public:
  explicit EFormatError(const std::string& what) : std::runtime_error(what) {}
};

// One argument of Format, captured by kind. Strings are referenced, not copied: a TFormatArg must not
// outlive the value it was made from (Format only uses them during the call).
struct TFormatArg {
  enum TKind { fkSigned, fkUnsigned, fkFloat, fkString, fkChar };

  TKind Kind = fkSigned;
  int64_t Signed = 0;    // fkSigned
  uint64_t Unsigned = 0; // fkUnsigned
  double Float = 0.0;    // fkFloat
  std::string_view Text; // fkString
  char Char = 0;         // fkChar
  unsigned ByteSize = 8; // width of the original integer type, for %u/%x of a negative value

  TFormatArg() = default;

  template <class T> TFormatArg(const T& value) { // NOLINT(google-explicit-constructor)
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
      static_assert(!std::is_same_v<U, bool>, "Format: pass a bool as int or as text");
    } else if constexpr (std::is_same_v<U, char>) {
      Kind = fkChar;
      Char = value;
    } else if constexpr (std::is_enum_v<U>) {
      *this = TFormatArg(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
      Kind = fkSigned;
      Signed = value;
      ByteSize = sizeof(U);
    } else if constexpr (std::is_integral_v<U>) {
      Kind = fkUnsigned;
      Unsigned = value;
      ByteSize = sizeof(U);
    } else if constexpr (std::is_floating_point_v<U>) {
      Kind = fkFloat;
      Float = static_cast<double>(value);
    } else if constexpr (std::is_pointer_v<std::decay_t<U>> &&
                         std::is_convertible_v<std::decay_t<U>, const char*>) {
      const char* p = value;
      if (p == nullptr) throw EFormatError("Format: null string argument");
      Kind = fkString;
      Text = std::string_view(p);
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
      Kind = fkString;
      Text = std::string_view(value);
    } else {
      static_assert(std::is_arithmetic_v<U>, "Format: unsupported argument type");
    }
  }
};

// The formatter behind Format: formats fmt with the given arguments.
std::string FormatV(std::string_view fmt, std::span<const TFormatArg> args);

template <class... A> std::string Format(std::string_view fmt, const A&... args) {
  const std::array<TFormatArg, sizeof...(A)> list{TFormatArg(args)...};
  return FormatV(fmt, std::span<const TFormatArg>(list.data(), list.size()));
}

} // namespace vapra
