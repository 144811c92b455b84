#include "core/fields/NumberText.h"

#include "core/math/MathError.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <algorithm>
#include <cmath>

namespace vapra {

namespace {

bool HasAnyOf(std::string_view s, std::string_view chars) {
  return s.find_first_of(chars) != s.npos;
}

// Decimals asked for beyond this are no use to a double and would only make huge texts.
constexpr int kMaxDecimals = 100;

// Blanks as the text functions trim them: spaces and control characters.
bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 0x20;
}

// Magnitude of an exponent text made of an optional sign and digits, saturated well above any limit;
// -1 when the text is not of that form.
int ExponentMagnitude(std::string_view e) {
  if (!e.empty() && (e[0] == '-' || e[0] == '+')) e.remove_prefix(1);
  if (e.empty()) return -1;
  int m = 0;
  for (char c : e) {
    if (c < '0' || c > '9') return -1;
    m = std::min(m * 10 + (c - '0'), 1000000);
  }
  return m;
}

// Steps 3 to 9 of the clean-up, on text without blanks or "/".
std::string CleanPart(std::string_view s) {
  if (s.empty()) return "0";
  // One exponent mark, upper case.
  std::string t;
  t.reserve(s.size() + 1);
  bool seenE = false;
  for (char c : s) {
    if (c == 'e') c = 'E';
    if (c == 'E') {
      if (seenE) continue;
      seenE = true;
    }
    t += c;
  }
  // A minus only first or straight after the exponent mark.
  if (t.size() > 1) {
    std::string u(1, t[0]);
    for (size_t i = 1; i < t.size(); ++i) {
      if (t[i] == '-' && u.back() != 'E') continue;
      u += t[i];
    }
    t = std::move(u);
  }
  if (t == "-") return "0";
  // One decimal point.
  if (const size_t dot = t.find('.'); dot != t.npos) {
    const auto tail = std::remove(t.begin() + std::ptrdiff_t(dot) + 1, t.end(), '.');
    t.erase(tail, t.end());
  }
  // (Built anew: inserting at the front trips a GCC 12 -Wrestrict false alarm at -O3.)
  if (t[0] == 'E') t = std::string(1, '1') + t;
  if (const size_t e = t.find('E'); e != t.npos) {
    std::string exp = t.substr(e + 1);
    if (const size_t dot = exp.find('.'); dot != exp.npos) exp.erase(dot, 1);
    if (ExponentMagnitude(exp) > 300) exp.resize(std::min<size_t>(exp.size(), 2));
    t.resize(e + 1);
    t += exp;
  }
  return t;
}

} // namespace

bool IsStrFormat(std::string_view fmt) {
  return HasAnyOf(fmt, "sS");
}
bool IsIntFormat(std::string_view fmt) {
  return HasAnyOf(fmt, "dD");
}
bool IsGenFormat(std::string_view fmt) {
  return HasAnyOf(fmt, "gG");
}
bool IsFloatFormat(std::string_view fmt) {
  return HasAnyOf(fmt, "fFgG");
}
bool IsDelimFormat(std::string_view fmt) {
  return fmt.find('/') != fmt.npos;
}

int FormatDecimals(std::string_view fmt) {
  const size_t dot = fmt.find('.');
  if (dot == fmt.npos || dot + 1 >= fmt.size()) return 0;
  const char c = fmt[dot + 1];
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

int SigDigsDecimals(int sig, int maxDec, double x) {
  CheckFinite(x, "SigDigsDecimals");
  maxDec = std::clamp(maxDec, 0, kMaxDecimals);
  const std::string s = Format("%0.*f", maxDec, x);
  const size_t dot = s.find('.');
  const int n = int(dot == s.npos ? s.size() : dot);
  int result = 0;
  if (n == 1) {
    // One integer digit: decimals up to the first significant digit after the point.
    const size_t first = s.find_first_not_of('0', 2);
    result = first == s.npos ? 3 : int(first) + 1;
  } else if (sig > n) {
    result = sig - n;
  }
  return std::min(result, maxDec);
}

std::string SigDigsFormat(int sig, int maxDec, double x) {
  return "%0." + std::to_string(SigDigsDecimals(sig, maxDec, x)) + "f";
}

bool ParseDelimPair(std::string_view text, double& a, double& b) {
  const size_t slash = text.find('/');
  if (slash == text.npos) {
    a = StrToFloat(text);
    b = 0.0;
    return false;
  }
  const double first = StrToFloat(text.substr(0, slash));
  b = StrToFloat(text.substr(slash + 1));
  a = first;
  return true;
}

std::string CleanNumberText(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (!IsBlank(c)) s += c;
  const size_t slash = s.find('/');
  if (slash == s.npos) return CleanPart(s);
  std::string after = s.substr(slash + 1);
  after.erase(std::remove(after.begin(), after.end(), '/'), after.end());
  return CleanPart(std::string_view(s).substr(0, slash)) + "/" + CleanPart(after);
}

bool TryCleanNumber(std::string_view text, double& x) {
  return TryStrToFloat(CleanNumberText(text), x);
}

bool TryRoundHalfEven(double x, std::int64_t& i) {
  if (!std::isfinite(x)) return false;
  double r = std::floor(x);
  const double diff = x - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  // 2^63 is exactly representable; every double below it fits.
  if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return false;
  i = std::int64_t(r);
  return true;
}

namespace {

std::int64_t RoundForFormat(double x) {
  std::int64_t i = 0;
  if (!TryRoundHalfEven(x, i)) throw EConvertError("Number out of integer range");
  return i;
}

} // namespace

std::string FormatNumber(std::string_view fmt, double x) {
  CheckFinite(x, "FormatNumber");
  if (IsIntFormat(fmt)) return Format(fmt, RoundForFormat(x));
  return Format(fmt, x);
}

std::string FormatNumberPair(std::string_view fmt, double a, double b) {
  CheckFinite(a, "FormatNumberPair");
  CheckFinite(b, "FormatNumberPair");
  if (IsIntFormat(fmt)) return Format(fmt, RoundForFormat(a), RoundForFormat(b));
  return Format(fmt, a, b);
}

std::string FormatDisplayValue(std::string_view fmt, TFormatType type, int sigDigs, int decimals, double x) {
  CheckFinite(x, "FormatDisplayValue");
  if (IsIntFormat(fmt) || !IsFloatFormat(fmt)) return FormatNumber(fmt, x);
  const bool bySigDigs =
      type == ft_Auto || (type == ft_AutoOverride && std::pow(10.0, double(2 - decimals)) > x);
  if (bySigDigs) return Format(SigDigsFormat(sigDigs, kSigDigsMaxDecimals, x), x);
  return Format(fmt, x);
}

} // namespace vapra
