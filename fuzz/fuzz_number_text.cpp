// Number text typed by the user or read from files: TryStrToFloat and TryStrToInt must never crash,
// and TryStrToFloat must agree with std::from_chars on the trimmed text.
#include "core/text/TextUtils.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace vapra;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// What the reader must accept: from_chars reads the whole trimmed text (a single leading "+" aside)
// as a finite number. outOfRange: from_chars read it all but found it beyond a double; then strtod
// (the process runs in the "C" locale) says whether it overflowed or underflowed.
bool Expected(std::string_view text, double& value, bool& outOfRange, bool& underflow) {
  outOfRange = underflow = false;
  std::string t = Trim(text);
  if (!t.empty() && t[0] == '+') {
    t.erase(0, 1);
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) return false;
  }
  if (t.empty()) return false;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  if (r.ptr != t.data() + t.size()) return false;
  if (r.ec == std::errc::result_out_of_range) {
    outOfRange = true;
    underflow = std::fabs(std::strtod(t.c_str(), nullptr)) < 1.0;
    return false;
  }
  return r.ec == std::errc() && std::isfinite(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  double got = 12345.0;
  const bool ok = TryStrToFloat(text, got);
  double want = 0;
  bool outOfRange = false, underflow = false;
  if (Expected(text, want, outOfRange, underflow)) {
    Check(ok);
    Check(std::memcmp(&got, &want, sizeof got) == 0);
  } else if (outOfRange) {
    Check(ok == underflow);
    if (ok) Check(got == 0.0);
  } else {
    Check(!ok);
  }
  if (!ok) Check(got == 12345.0); // a failed read leaves the value alone
  if (ok) Check(std::isfinite(got));

  // Decimal integers agree with from_chars too ("+" aside, which it does not take).
  std::string t = Trim(text);
  if (!t.empty() && t[0] == '+' && (t.size() == 1 || t[1] != '-')) t.erase(0, 1);
  int wantInt = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), wantInt);
  const bool intExpected = !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
  int i = 777;
  Check(TryStrToInt(text, i) == intExpected);
  Check(i == (intExpected ? wantInt : 777));
  int h = 777;
  if (!TryStrToInt(text, h, true))
    Check(h == 777);
  else if (intExpected)
    Check(h == wantInt);
  return 0;
}
