#include "core/fields/FieldValue.h"

#include "core/fields/NumberText.h"
#include "core/math/MathError.h"
#include "core/text/TextUtils.h"
#include "core/units/Units.h"

#include <cmath>

namespace vapra {

std::string ValueText(const TFieldValue& v) {
  switch (ValueKind(v)) {
  case fvText:
    return std::get<fvText>(v);
  case fvInteger:
    return std::to_string(std::get<fvInteger>(v));
  case fvFloat:
    return FloatToStrRoundTrip(std::get<fvFloat>(v));
  case fvBoolean:
    return std::get<fvBoolean>(v) ? "True" : "False";
  }
  return {};
}

bool TryValueToFloat(const TFieldValue& v, double& x) {
  double r = 0.0;
  switch (ValueKind(v)) {
  case fvText:
    if (!TryStrToFloat(std::get<fvText>(v), r)) return false;
    break;
  case fvInteger:
    r = double(std::get<fvInteger>(v));
    break;
  case fvFloat:
    r = std::get<fvFloat>(v);
    if (!std::isfinite(r)) return false;
    break;
  case fvBoolean:
    r = std::get<fvBoolean>(v) ? 1.0 : 0.0;
    break;
  }
  x = r;
  return true;
}

bool TryValueToInt(const TFieldValue& v, std::int64_t& i) {
  switch (ValueKind(v)) {
  case fvInteger:
    i = std::get<fvInteger>(v);
    return true;
  case fvBoolean:
    i = std::get<fvBoolean>(v) ? 1 : 0;
    return true;
  case fvText: {
    int n = 0;
    if (TryStrToInt(std::get<fvText>(v), n)) {
      i = n;
      return true;
    }
    double x = 0.0;
    return TryStrToFloat(std::get<fvText>(v), x) && TryRoundHalfEven(x, i);
  }
  case fvFloat:
    return TryRoundHalfEven(std::get<fvFloat>(v), i);
  }
  return false;
}

bool TryValueToBool(const TFieldValue& v, bool& b) {
  if (IsBoolean(v)) {
    b = std::get<fvBoolean>(v);
    return true;
  }
  if (IsText(v)) {
    const std::string t = Trim(std::get<fvText>(v));
    if (SameText(t, "True") || SameText(t, "False")) {
      b = SameText(t, "True");
      return true;
    }
  }
  double x = 0.0;
  if (!TryValueToFloat(v, x)) return false;
  b = x != 0.0;
  return true;
}

bool TryDisplayTextToValue(std::string_view text, double factor, double offset, std::string_view format,
                           TFieldValue& value) {
  double x = 0.0;
  if (!TryCleanNumber(text, x)) return false;
  try {
    const double base = CheckFinite(UnitsFromDisplay(x, factor, offset), "field value");
    if (!IsIntFormat(format)) {
      value = FloatValue(base);
      return true;
    }
    std::int64_t i = 0;
    if (!TryRoundHalfEven(base, i)) return false;
    value = IntValue(i);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

} // namespace vapra
