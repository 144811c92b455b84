#include "core/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vapra {

namespace {

// Widths and precisions beyond this are certainly a mistake in the format text.
constexpr int MaxWidth = 100000;

struct TSpec {
  bool Left = false;  // "-"
  bool Zero = false;  // "0"
  bool Plus = false;  // "+"
  bool Space = false; // " "
  bool Alt = false;   // "#"
  int Width = 0;
  int Precision = -1; // -1: not given
  char Conv = 0;
};

[[noreturn]] void Fail(std::string_view fmt, const std::string& why) {
  throw EFormatError("Format '" + std::string(fmt) + "' invalid or incompatible with argument: " + why);
}

class TFormatter {
public:
  TFormatter(std::string_view fmt, std::span<const TFormatArg> args) : FFmt(fmt), FArgs(args) {}

  std::string Run() {
    FOut.reserve(FFmt.size() + 16);
    while (FPos < FFmt.size()) {
      const size_t pct = FFmt.find('%', FPos);
      if (pct == std::string_view::npos) {
        FOut.append(FFmt.substr(FPos));
        break;
      }
      FOut.append(FFmt.substr(FPos, pct - FPos));
      FPos = pct + 1;
      Directive();
    }
    if (FNext != FArgs.size()) Fail(FFmt, "too many arguments");
    return std::move(FOut);
  }

private:
  std::string_view FFmt;
  std::span<const TFormatArg> FArgs;
  size_t FPos = 0;
  size_t FNext = 0;
  std::string FOut;

  char Peek() const { return FPos < FFmt.size() ? FFmt[FPos] : '\0'; }

  const TFormatArg& NextArg() {
    if (FNext >= FArgs.size()) Fail(FFmt, "missing argument");
    return FArgs[FNext++];
  }

  int StarValue() {
    const TFormatArg& a = NextArg();
    int64_t v = 0;
    if (a.Kind == TFormatArg::fkSigned)
      v = a.Signed;
    else if (a.Kind == TFormatArg::fkUnsigned && a.Unsigned <= uint64_t(MaxWidth))
      v = int64_t(a.Unsigned);
    else if (a.Kind == TFormatArg::fkUnsigned)
      v = MaxWidth + 1;
    else
      Fail(FFmt, "'*' needs an integer argument");
    if (v > MaxWidth || v < -MaxWidth) Fail(FFmt, "width or precision too large");
    return int(v);
  }

  int Number() {
    int v = 0;
    while (Peek() >= '0' && Peek() <= '9') {
      v = v * 10 + (Peek() - '0');
      if (v > MaxWidth) Fail(FFmt, "width or precision too large");
      ++FPos;
    }
    return v;
  }

  void Directive() {
    TSpec s;
    for (bool more = true; more;) {
      switch (Peek()) {
      case '-':
        s.Left = true;
        break;
      case '0':
        s.Zero = true;
        break;
      case '+':
        s.Plus = true;
        break;
      case ' ':
        s.Space = true;
        break;
      case '#':
        s.Alt = true;
        break;
      default:
        more = false;
        continue;
      }
      ++FPos;
    }
    if (Peek() == '*') {
      ++FPos;
      s.Width = StarValue();
      if (s.Width < 0) {
        s.Left = true;
        s.Width = -s.Width;
      }
    } else {
      s.Width = Number();
    }
    if (Peek() == '.') {
      ++FPos;
      if (Peek() == '*') {
        ++FPos;
        s.Precision = StarValue();
        if (s.Precision < 0) s.Precision = -1; // C: a negative precision is taken as omitted
      } else {
        s.Precision = Number();
      }
    }
    // Length modifiers carry no meaning here: the argument's own type is known.
    while (std::string_view("hlLqjzt").find(Peek()) != std::string_view::npos && Peek() != '\0') ++FPos;
    if (FPos >= FFmt.size()) Fail(FFmt, "incomplete format specifier");
    s.Conv = FFmt[FPos++];
    Convert(s);
  }

  void Convert(const TSpec& s) {
    switch (s.Conv) {
    case '%':
      FOut += '%';
      return;
    case 'd':
    case 'D': // the row-spec language's integer format
    case 'i':
      Integer(s, NextArg());
      return;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
      UnsignedInteger(s, NextArg());
      return;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
      Floating(s, NextArg());
      return;
    case 's':
    case 'S':
      String(s, NextArg());
      return;
    case 'c':
      Character(s, NextArg());
      return;
    default:
      Fail(FFmt, std::string("unknown conversion '") + s.Conv + "'");
    }
  }

  // Writes sign/prefix and digits padded to the width. Zero padding goes between prefix and digits.
  // Widths count characters, not bytes: the program's texts were laid out in a single-byte code page,
  // where "°C" is two characters wide.
  static size_t CharCount(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
  }

  // The first `count` characters of text, never splitting a UTF-8 sequence.
  static std::string_view FirstChars(std::string_view text, size_t count) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == count) return text.substr(0, i);
    return text;
  }

  void Pad(const TSpec& s, std::string_view prefix, std::string_view body, bool zeroPad,
           size_t bodyChars = std::string_view::npos) {
    const size_t len = prefix.size() + (bodyChars == std::string_view::npos ? CharCount(body) : bodyChars);
    const size_t fill = size_t(s.Width) > len ? size_t(s.Width) - len : 0;
    if (s.Left) {
      FOut.append(prefix).append(body).append(fill, ' ');
    } else if (zeroPad) {
      FOut.append(prefix).append(fill, '0').append(body);
    } else {
      FOut.append(fill, ' ').append(prefix).append(body);
    }
  }

  static std::string Digits(uint64_t v, int base, bool upper) {
    char buf[72];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, base);
    std::string d(buf, r.ptr);
    if (upper)
      std::transform(d.begin(), d.end(), d.begin(), [](char c) { return c >= 'a' ? char(c - 32) : c; });
    return d;
  }

  // Applies the C precision rule of integer conversions: at least Precision digits; 0 with precision 0
  // prints no digits.
  static std::string WithPrecision(std::string digits, int precision) {
    if (precision == 0 && digits == "0") return "";
    if (precision > int(digits.size())) digits.insert(0, size_t(precision) - digits.size(), '0');
    return digits;
  }

  void Integer(const TSpec& s, const TFormatArg& a) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (a.Kind == TFormatArg::fkSigned) {
      negative = a.Signed < 0;
      magnitude = negative ? 0 - uint64_t(a.Signed) : uint64_t(a.Signed);
    } else if (a.Kind == TFormatArg::fkUnsigned) {
      magnitude = a.Unsigned;
    } else {
      Fail(FFmt, std::string("%") + s.Conv + " needs an integer argument");
    }
    const std::string body = WithPrecision(Digits(magnitude, 10, false), s.Precision);
    const char* sign = negative ? "-" : s.Plus ? "+" : s.Space ? " " : "";
    Pad(s, sign, body, s.Zero && !s.Left && s.Precision < 0);
  }

  void UnsignedInteger(const TSpec& s, const TFormatArg& a) {
    uint64_t v = 0;
    if (a.Kind == TFormatArg::fkSigned) {
      // A negative value prints as its two's complement in the argument's own width, as C does.
      v = uint64_t(a.Signed);
      if (a.ByteSize < 8) v &= (uint64_t(1) << (8 * a.ByteSize)) - 1;
    } else if (a.Kind == TFormatArg::fkUnsigned) {
      v = a.Unsigned;
    } else {
      Fail(FFmt, std::string("%") + s.Conv + " needs an integer argument");
    }
    const int base = s.Conv == 'u' ? 10 : s.Conv == 'o' ? 8 : 16;
    std::string body = WithPrecision(Digits(v, base, s.Conv == 'X'), s.Precision);
    std::string_view prefix;
    if (s.Alt && base == 16 && v != 0) prefix = s.Conv == 'X' ? "0X" : "0x";
    if (s.Alt && base == 8 && (body.empty() || body[0] != '0')) body.insert(body.begin(), '0');
    Pad(s, prefix, body, s.Zero && !s.Left && s.Precision < 0);
  }

  static std::string ToChars(double v, std::chars_format f, int precision) {
    // Most numbers fit a small buffer; fixed notation of 1e308 needs 309 digits before the point.
    char small[64];
    const auto r = std::to_chars(small, small + sizeof small, v, f, precision);
    if (r.ec == std::errc()) return std::string(small, r.ptr);
    std::string buf(size_t(precision) + 340, '\0');
    const auto big = std::to_chars(buf.data(), buf.data() + buf.size(), v, f, precision);
    buf.resize(size_t(big.ptr - buf.data()));
    return buf;
  }

  // Decimal exponent of a number printed in scientific notation ("1.5e+06" -> 6).
  static int SciExponent(const std::string& e) {
    const size_t at = e.find('e');
    int x = 0;
    std::from_chars(e.data() + at + 1 + (e[at + 1] == '+' ? 1 : 0), e.data() + e.size(), x);
    return x;
  }

  static void StripZeros(std::string& body) {
    const size_t dot = body.find('.');
    if (dot == std::string::npos) return;
    const size_t exp = body.find('e');
    const size_t end = exp == std::string::npos ? body.size() : exp;
    size_t last = end;
    while (last > dot + 1 && body[last - 1] == '0') --last;
    if (last == dot + 1) last = dot;
    body.erase(last, end - last);
  }

  // A whole number below 10^P (and below 2^53, where every such double is exact) prints as its digits
  // under %g: the fixed form with its zeros stripped. Saves the two conversions below for the common
  // case of the model texts and counts.
  static bool WholeDigits(double v, int p, std::string& out) {
    constexpr double kExactWholeLimit = 9007199254740992.0; // 2^53
    if (!(v >= 0 && v < kExactWholeLimit) || v != std::floor(v)) return false;
    const auto n = static_cast<std::uint64_t>(v);
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, n);
    if (r.ptr - digits > p) return false; // more digits than the precision: scientific or rounded
    out.assign(digits, r.ptr);
    return true;
  }

  // %g as C does it: precision P (0 counts as 1); scientific when the exponent X < -4 or X >= P,
  // otherwise fixed with P-1-X decimals; trailing zeros removed unless "#". The exponent letter is
  // always "E" ("1.5E-05"), as the program's general format has always written it into its files and
  // displays.
  static std::string General(double v, int precision, bool alt) {
    const int p = precision == 0 ? 1 : precision;
    if (std::string whole; !alt && WholeDigits(v, p, whole)) return whole;
    std::string body = ToChars(v, std::chars_format::scientific, p - 1);
    const int x = SciExponent(body);
    if (x >= -4 && x < p) body = ToChars(v, std::chars_format::fixed, p - 1 - x);
    if (!alt)
      StripZeros(body);
    else if (body.find('.') == std::string::npos)
      body.insert(body.begin() + std::ptrdiff_t(std::min(body.find('e'), body.size())), '.');
    if (const size_t e = body.find('e'); e != std::string::npos) body[e] = 'E';
    return body;
  }

  double FloatArg(const TSpec& s, const TFormatArg& a) const {
    if (a.Kind == TFormatArg::fkFloat) return a.Float;
    if (a.Kind == TFormatArg::fkSigned) return static_cast<double>(a.Signed);
    if (a.Kind == TFormatArg::fkUnsigned) return static_cast<double>(a.Unsigned);
    Fail(FFmt, std::string("%") + s.Conv + " needs a numeric argument");
    return 0;
  }

  // The digits of the magnitude m for the conversion letter ('f', 'e', else general), lower case.
  static std::string FloatBody(const TSpec& s, char lower, double m) {
    const int precision = s.Precision < 0 ? 6 : s.Precision;
    if (!std::isfinite(m)) return std::isnan(m) ? "nan" : "inf";
    std::string body;
    if (lower == 'f') {
      body = ToChars(m, std::chars_format::fixed, precision);
      if (s.Alt && precision == 0) body += '.';
    } else if (lower == 'e') {
      body = ToChars(m, std::chars_format::scientific, precision);
      if (s.Alt && precision == 0) body.insert(body.begin() + 1, '.');
    } else {
      body = General(m, precision, s.Alt);
    }
    return body;
  }

  void Floating(const TSpec& s, const TFormatArg& a) {
    const double v = FloatArg(s, a);
    const bool negative = std::signbit(v);
    const double m = std::fabs(v);
    const char lower = static_cast<char>(s.Conv | 0x20);
    const bool upper = s.Conv != lower;
    const bool finite = std::isfinite(m);
    std::string body = FloatBody(s, lower, m);
    if (upper)
      std::transform(body.begin(), body.end(), body.begin(),
                     [](char c) { return c >= 'a' ? char(c - 32) : c; });
    const char* sign = negative ? "-" : s.Plus ? "+" : s.Space ? " " : "";
    Pad(s, sign, body, s.Zero && !s.Left && finite);
  }

  void String(const TSpec& s, const TFormatArg& a) {
    std::string_view text;
    if (a.Kind == TFormatArg::fkString)
      text = a.Text;
    else if (a.Kind == TFormatArg::fkChar)
      text = std::string_view(&a.Char, 1);
    else
      Fail(FFmt, std::string("%") + s.Conv + " needs a string argument");
    if (s.Precision >= 0) text = FirstChars(text, size_t(s.Precision));
    Pad(s, "", text, false);
  }

  void Character(const TSpec& s, const TFormatArg& a) {
    char c = 0;
    if (a.Kind == TFormatArg::fkChar)
      c = a.Char;
    else if (a.Kind == TFormatArg::fkSigned)
      c = char(static_cast<unsigned char>(a.Signed));
    else if (a.Kind == TFormatArg::fkUnsigned)
      c = char(static_cast<unsigned char>(a.Unsigned));
    else
      Fail(FFmt, "%c needs a character argument");
    Pad(s, "", std::string_view(&c, 1), false, 1);
  }
};

} // namespace

std::string FormatV(std::string_view fmt, std::span<const TFormatArg> args) {
  return TFormatter(fmt, args).Run();
}

} // namespace vapra
