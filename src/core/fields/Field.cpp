#include "core/fields/Field.h"

#include "core/math/MathError.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <cmath>

namespace vapra {

namespace {

// fmt applied to one argument. A format without any directive shows itself (extra arguments are not
// an error for a text row).
template <class T> std::string FormatOne(std::string_view fmt, const T& arg) {
  try {
    return Format(fmt, arg);
  } catch (const EFormatError&) {
    return Format(fmt);
  }
}

// A plain row's format applied to a value of any kind: a string format shows the value's text, other
// formats take numbers as numbers.
std::string FormatFieldValue(std::string_view fmt, const TFieldValue& value) {
  if (IsStrFormat(fmt)) return FormatOne(fmt, ValueText(value));
  switch (ValueKind(value)) {
  case fvInteger:
    return FormatOne(fmt, std::get<fvInteger>(value));
  case fvFloat:
    return FormatOne(fmt, CheckFinite(std::get<fvFloat>(value), "field value"));
  default:
    return FormatOne(fmt, ValueText(value));
  }
}

} // namespace

// --- TField -----------------------------------------------------------------------------------------

TField::TField(std::string formatStr, TEditorKind kind) : Kind(kind), FFormatStr(std::move(formatStr)) {}

std::unique_ptr<TField> TField::Clone() const {
  return std::make_unique<TField>(*this);
}

void TField::SetFormatStr(std::string fmt) {
  FFormatStr = std::move(fmt);
  FormatChanged();
}

bool TField::TryGetValue(std::string_view cellText, TFieldValue& value) const {
  value = TextValue(cellText);
  return true;
}

TFieldValue TField::GetValue(std::string_view cellText) const {
  TFieldValue v;
  if (!TryGetValue(cellText, v)) return TextValue(cellText);
  return v;
}

bool TField::TrySetValue(const TFieldValue& value, std::string& cellText) const {
  try {
    cellText = FormatFieldValue(FormatStr(), value);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string TField::SetValue(const TFieldValue& value) const {
  std::string text;
  if (!TrySetValue(value, text)) return {};
  return text;
}

// --- TNumField --------------------------------------------------------------------------------------

TNumField::TNumField(std::string formatStr, TEditorKind kind, double rangeLo, double rangeHi,
                     double increment)
    : TField(std::move(formatStr), kind), RangeLo(rangeLo), RangeHi(rangeHi), Increment(increment),
      FDecimals(FormatDecimals(FormatStr())) {}

std::unique_ptr<TField> TNumField::Clone() const {
  return std::make_unique<TNumField>(*this);
}

void TNumField::FormatChanged() {
  FDecimals = FormatDecimals(FormatStr());
}

double TNumField::DisplayRangeLo() const {
  return UnitsToDisplay(RangeLo, Factor, Offset);
}
double TNumField::DisplayRangeHi() const {
  return UnitsToDisplay(RangeHi, Factor, Offset);
}

bool TNumField::TryGetValue(std::string_view cellText, TFieldValue& value) const {
  return TryDisplayTextToValue(cellText, Factor, Offset, FormatStr(), value);
}

bool TNumField::TrySetValue(const TFieldValue& value, std::string& cellText) const {
  double v = 0.0;
  if (!TryValueToFloat(value, v)) return false;
  try {
    const double x = CheckFinite(UnitsToDisplay(v, Factor, Offset), "field value");
    cellText = FormatDisplayValue(FormatStr(), FormatType, SigDigs, FDecimals, x);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TNumField::TryGetNumber(std::string_view cellText, double& value) const {
  TFieldValue v;
  return TryGetValue(cellText, v) && TryValueToFloat(v, value);
}

void TNumField::AttachUnits() {
  UnitsValue = CheckUnitsValue(UnitsType, UnitsValue);
  UnitsBase = CheckUnitsValue(UnitsType, UnitsBase);
  std::string fmt;
  GetUnits(UnitsType, UnitsValue, UnitsBase, UnitsLabel, Factor, Offset, fmt);
  if (FormatType != ft_Manual && UnitsType != utNone) SetFormatStr(fmt);
}

std::string TNumField::ApplyUnits(std::string_view cellText) {
  double v = 0.0;
  const bool readable = TryGetNumber(cellText, v);
  AttachUnits();
  if (!readable) return std::string(cellText);
  return SetValue(FloatValue(v));
}

std::string TNumField::SetUnits(std::string_view cellText, TUnitsType type, int base, int value,
                                TFormatType formatType, double factor, double offset) {
  UnitsType = type;
  UnitsBase = base;
  UnitsValue = value;
  FormatType = formatType;
  if (type == utNone) {
    Factor = factor;
    Offset = offset;
  }
  return ApplyUnits(cellText);
}

std::string TNumField::SetUnitsValue(std::string_view cellText, int value) {
  UnitsValue = value;
  return ApplyUnits(cellText);
}

std::optional<double> TNumField::Step(double v, bool up) const {
  if (v == (up ? RangeHi : RangeLo)) return std::nullopt;
  double next = 0.0;
  if (const TSpinHandler& handler = up ? OnSpinUp : OnSpinDown) {
    next = handler(v);
  } else {
    // Step from what the cell shows, so an off-step value lands on a step.
    double shown = 0.0;
    try {
      if (!TryStrToFloat(FormatNumber(FormatStr(), v), shown)) return std::nullopt;
    } catch (const std::exception&) {
      return std::nullopt;
    }
    if (Increment == 0.0) return std::nullopt;
    const double q = shown / Increment;
    double r = (q - std::trunc(q)) * Increment;
    // A remainder of almost a whole step is rounding in the division (0.3 / 0.1 = 2.9999...): the value
    // is on a step, else the button would not move it at all.
    if (std::fabs(r) < 1e-5 || std::fabs(std::fabs(r) - std::fabs(Increment)) < 1e-5) r = 0.0;
    next = shown - r;
    if (r == 0.0 || (up ? shown > 0.0 : shown < 0.0)) next += up ? Increment : -Increment;
  }
  if (!std::isfinite(next)) return std::nullopt;
  if (next < RangeLo) next = RangeLo;
  if (next > RangeHi) next = RangeHi;
  return next;
}

std::optional<double> TNumField::StepUp(double v) const {
  return Step(v, true);
}
std::optional<double> TNumField::StepDown(double v) const {
  return Step(v, false);
}

bool TNumField::Spin(std::string& cellText, bool up) const {
  double v = 0.0;
  if (!TryGetNumber(cellText, v)) return false;
  const std::optional<double> next = Step(v, up);
  if (!next) return false;
  cellText = SetValue(FloatValue(*next));
  return true;
}

bool TNumField::SpinUp(std::string& cellText) const {
  return Spin(cellText, true);
}
bool TNumField::SpinDown(std::string& cellText) const {
  return Spin(cellText, false);
}

// --- TDelimNumField ---------------------------------------------------------------------------------

std::unique_ptr<TField> TDelimNumField::Clone() const {
  return std::make_unique<TDelimNumField>(*this);
}

bool TDelimNumField::TryGetValue(std::string_view cellText, TFieldValue& value) const {
  try {
    double a = 0.0, b = 0.0;
    const bool pair = ParseDelimPair(cellText.empty() ? std::string_view("0.0/0.0") : cellText, a, b);
    const double baseA = CheckFinite(UnitsFromDisplay(a, Factor, Offset), "field value");
    if (!pair) {
      value = TextValue(Format("%0.04g", baseA));
      return true;
    }
    const double baseB = CheckFinite(UnitsFromDisplay(b, Factor, Offset), "field value");
    value = TextValue(FormatNumberPair(FormatStr(), baseA, baseB));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TDelimNumField::TrySetValue(const TFieldValue& value, std::string& cellText) const {
  try {
    double a = 0.0, b = 0.0;
    ParseDelimPair(ValueText(value), a, b);
    const double x = CheckFinite(UnitsToDisplay(a, Factor, Offset), "field value");
    const double y = CheckFinite(UnitsToDisplay(b, Factor, Offset), "field value");
    cellText = FormatNumberPair(FormatStr(), x, y);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string TDelimNumField::ApplyUnits(std::string_view cellText) {
  TFieldValue v;
  const bool readable = TryGetValue(cellText, v);
  AttachUnits();
  if (!IsDelimFormat(FormatStr())) SetFormatStr(FormatStr() + "/" + FormatStr());
  if (!readable) return std::string(cellText);
  return SetValue(v);
}

// --- TEnumField -------------------------------------------------------------------------------------

TEnumField::TEnumField(std::vector<std::string> items) : TField("%S", ekList), Items(std::move(items)) {}

std::unique_ptr<TField> TEnumField::Clone() const {
  return std::make_unique<TEnumField>(*this);
}

void TEnumField::SetItems(std::vector<std::string> items) {
  Items = std::move(items);
  Kind = ekList;
}

int TEnumField::IndexOf(std::string_view text) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (SameText(Items[i], text)) return int(i);
  return -1;
}

int TEnumField::NextIndex(int index) const {
  const int n = int(Items.size());
  if (n == 0) return -1;
  return (index < 0 || index >= n - 1) ? 0 : index + 1;
}

int TEnumField::PrevIndex(int index) const {
  const int n = int(Items.size());
  if (n == 0) return -1;
  return (index <= 0 || index >= n) ? n - 1 : index - 1;
}

bool TEnumField::StepNext(std::string& cellText) const {
  if (Items.empty()) return false;
  cellText = Items[size_t(NextIndex(IndexOf(cellText)))];
  return true;
}

bool TEnumField::StepPrev(std::string& cellText) const {
  if (Items.empty()) return false;
  cellText = Items[size_t(PrevIndex(IndexOf(cellText)))];
  return true;
}

bool TEnumField::TryGetValue(std::string_view cellText, TFieldValue& value) const {
  value = IntValue(IndexOf(cellText));
  return true;
}

bool TEnumField::TrySetValue(const TFieldValue& value, std::string& cellText) const {
  std::int64_t i = 0;
  if (!TryValueToInt(value, i) || i < 0 || i >= std::int64_t(Items.size())) return false;
  cellText = Items[size_t(i)];
  return true;
}

// --- TBoolField -------------------------------------------------------------------------------------

TBoolField::TBoolField() : TField("%S", ekCheck) {}

std::unique_ptr<TField> TBoolField::Clone() const {
  return std::make_unique<TBoolField>(*this);
}

bool TBoolField::IsChecked(std::string_view cellText) {
  return SameText(cellText, CheckedText);
}

std::string TBoolField::Toggle(std::string_view cellText) {
  return std::string(IsChecked(cellText) ? UncheckedText : CheckedText);
}

bool TBoolField::TryGetValue(std::string_view cellText, TFieldValue& value) const {
  value = BoolValue(IsChecked(cellText));
  return true;
}

bool TBoolField::TrySetValue(const TFieldValue& value, std::string& cellText) const {
  bool b = false;
  if (!TryValueToBool(value, b)) return false;
  cellText = std::string(b ? CheckedText : UncheckedText);
  return true;
}

} // namespace vapra
