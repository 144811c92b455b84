#include "core/text/TextUtils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace vapra {

namespace {

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The exponent part ("e-12") of a number text at t[i], advancing i; 0 without one. Large exponents are
// capped, which keeps their sign and order of magnitude.
long long ReadExponent(std::string_view t, size_t& i) {
  long long exponent = 0;
  if (i >= t.size() || (t[i] != 'e' && t[i] != 'E')) return 0;
  ++i;
  const bool negative = i < t.size() && t[i] == '-';
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  for (; i < t.size() && IsDigit(t[i]); ++i) exponent = std::min(exponent * 10 + (t[i] - '0'), 1000000000LL);
  return negative ? -exponent : exponent;
}

// Decimal order of magnitude of a well-formed number text that from_chars found out of range: below
// zero means it underflowed, otherwise it overflowed.
bool IsUnderflow(std::string_view t) {
  size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
  long long intDigits = 0, leadingFracZeros = 0;
  bool seenNonZero = false;
  for (; i < t.size() && IsDigit(t[i]); ++i) {
    seenNonZero = seenNonZero || t[i] != '0';
    if (seenNonZero) ++intDigits;
  }
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && IsDigit(t[i]); ++i) {
      if (!seenNonZero && t[i] == '0') ++leadingFracZeros;
      seenNonZero = seenNonZero || t[i] != '0';
    }
  }
  const long long exponent = ReadExponent(t, i);
  const long long magnitude = intDigits > 0 ? intDigits - 1 + exponent : -(leadingFracZeros + 1) + exponent;
  return magnitude < 0;
}

// UTF-8 decoding: returns the code point at s[i] and advances i, or -1 (one byte consumed) for a
// malformed sequence.
long DecodeUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  long cp = 0, min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF)
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF)
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4)
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  else
    return -1;
  if (i + size_t(extra) > s.size()) return -1;
  for (int k = 0; k < extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  i += size_t(extra);
  return cp;
}

void AppendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Code page 1252 bytes 0x80-0x9F; the undefined ones map to the same C1 control code.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char CodePointToCp1252(long cp) {
  if (cp < 0) return '?';
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return char(cp);
  for (size_t k = 0; k < Cp1252High.size(); ++k)
    if (Cp1252High[k] == cp) return char(0x80 + k);
  return '?';
}

// Upper-case fold of the byte at s[i]: ASCII letters, and the second byte of the two-byte UTF-8
// Latin-1 letters à-þ (C3 A0-BE without ÷ = C3 B7).
unsigned char FoldUpAt(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (i > 0 && static_cast<unsigned char>(s[i - 1]) == 0xC3 && c >= 0xA0 && c <= 0xBE && c != 0xB7)
    return static_cast<unsigned char>(c - 0x20);
  return c;
}

unsigned char FoldDownAt(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (i > 0 && static_cast<unsigned char>(s[i - 1]) == 0xC3 && c >= 0x80 && c <= 0x9E && c != 0x97)
    return static_cast<unsigned char>(c + 0x20);
  return c;
}

bool MatchAt(std::string_view needle, std::string_view haystack, size_t at) {
  for (size_t k = 0; k < needle.size(); ++k)
    if (FoldUpAt(needle, k) != FoldUpAt(haystack, at + k)) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

} // namespace

std::string Trim(std::string_view s) {
  return std::string(TrimView(s));
}

std::string TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(0, e));
}

bool TryStrToFloat(std::string_view s, double& value) {
  std::string_view t = TrimView(s);
  // from_chars takes no "+"; a sign after it ("+-1") is still rejected below.
  if (!t.empty() && t[0] == '+') {
    t.remove_prefix(1);
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) return false;
  }
  if (t.empty()) return false;
  // Only decimal digits, point, sign and exponent: from_chars would also read "inf" and "nan".
  const char first = t[0] == '-' && t.size() > 1 ? t[1] : t[0];
  if (!IsDigit(first) && first != '.') return false;
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (r.ptr != t.data() + t.size()) return false;
  if (r.ec == std::errc::result_out_of_range) {
    if (!IsUnderflow(t)) return false;
    v = t[0] == '-' ? -0.0 : 0.0;
  } else if (r.ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

double StrToFloat(std::string_view s) {
  double v = 0;
  if (!TryStrToFloat(s, v))
    throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
  return v;
}

namespace {
// "$1F" or "0x1F" (the prefix already removed) as a 32-bit pattern: "$FFFFFFFF" is -1, as the program
// read it.
bool ParseHex32(std::string_view t, int64_t& v) {
  if (t.empty()) return false;
  uint64_t u = 0;
  for (char c : t) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    u = u * 16 + static_cast<uint64_t>(d);
    if (u > 0xFFFFFFFFULL) return false;
  }
  v = static_cast<int32_t>(static_cast<uint32_t>(u));
  return true;
}

// Decimal digits whose value, with the sign, fits an int.
bool ParseDecimal(std::string_view t, bool negative, int64_t& v) {
  uint64_t u = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), u, 10);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  if (u > static_cast<uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1 : 0)) return false;
  v = static_cast<int64_t>(u);
  return true;
}

bool HasHexPrefix(std::string_view t) {
  return t[0] == '$' || (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'));
}
} // namespace

bool TryStrToInt(std::string_view s, int& value, bool allowHex) {
  std::string_view t = TrimView(s);
  bool negative = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return false;
  int64_t v = 0;
  const bool hex = allowHex && HasHexPrefix(t);
  if (hex && !ParseHex32(t.substr(t[0] == '$' ? 1 : 2), v)) return false;
  if (!hex && !ParseDecimal(t, negative, v)) return false;
  value = static_cast<int>(negative ? -v : v);
  return true;
}

int StrToInt(std::string_view s, bool allowHex) {
  int v = 0;
  if (!TryStrToInt(s, v, allowHex))
    throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
  return v;
}

std::string FloatToStrRoundTrip(double value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string Cp1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80)
      out += ch;
    else if (c < 0xA0)
      AppendUtf8(out, Cp1252High[c - 0x80]);
    else
      AppendUtf8(out, c);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) out += CodePointToCp1252(DecodeUtf8(s, i));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned long cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const long cp = DecodeUtf8(s, i);
    if (cp < 0) {
      out += char16_t(0xFFFD);
    } else if (cp >= 0x10000) {
      out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
      out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += char16_t(cp);
    }
  }
  return out;
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < s.size(); ++i) out[i] = char(FoldUpAt(s, i));
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < s.size(); ++i) out[i] = char(FoldDownAt(s, i));
  return out;
}

int CompareText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = FoldUpAt(a, i), y = FoldUpAt(b, i);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

size_t PosText(std::string_view needle, std::string_view haystack) {
  if (needle.empty() || needle.size() > haystack.size()) return std::string_view::npos;
  for (size_t at = 0; at + needle.size() <= haystack.size(); ++at)
    if (MatchAt(needle, haystack, at)) return at;
  return std::string_view::npos;
}

bool StartsText(std::string_view prefix, std::string_view s) {
  return prefix.size() <= s.size() && CompareText(prefix, s.substr(0, prefix.size())) == 0;
}

bool EndsText(std::string_view suffix, std::string_view s) {
  if (suffix.size() > s.size()) return false;
  const size_t at = s.size() - suffix.size();
  return MatchAt(suffix, s, at);
}

} // namespace vapra
