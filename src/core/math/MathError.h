#pragma once
// Floating-point failures are explicit: a calculation that would divide by zero, take the log of a
// non-positive number, overflow or produce NaN throws EMathError instead of letting NaN or infinity
// flow into results, reports or files.
#include <cmath>
#include <stdexcept>
#include <string>

namespace vapra {

class EMathError : public std::runtime_error {
public:
  explicit EMathError(const std::string& what) : std::runtime_error(what) {}
};

// Returns x when it is finite; throws EMathError naming the calculation otherwise.
inline double CheckFinite(double x, const char* what) {
  if (!std::isfinite(x)) throw EMathError(std::string("Invalid floating point operation in ") + what);
  return x;
}

// a / b, throwing EMathError for a zero divisor or a non-finite result.
inline double SafeDiv(double a, double b, const char* what) {
  if (b == 0.0) throw EMathError(std::string("Floating point division by zero in ") + what);
  return CheckFinite(a / b, what);
}

// ln(x), throwing EMathError for x <= 0.
inline double SafeLn(double x, const char* what) {
  if (!(x > 0.0)) throw EMathError(std::string("Invalid floating point operation in ") + what);
  return CheckFinite(std::log(x), what);
}

// sqrt(x), throwing EMathError for x < 0.
inline double SafeSqrt(double x, const char* what) {
  if (!(x >= 0.0)) throw EMathError(std::string("Invalid floating point operation in ") + what);
  return std::sqrt(x);
}

// pow(a, b), throwing EMathError for a domain error or overflow.
inline double SafePow(double a, double b, const char* what) {
  return CheckFinite(std::pow(a, b), what);
}

} // namespace vapra
