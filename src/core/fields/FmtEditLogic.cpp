#include "core/fields/FmtEditLogic.h"

#include "core/math/MathError.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <cmath>
#include <utility>

namespace vapra {

namespace {

// Range limits closer than this (display unit) mean "no range".
constexpr double kNoRangeWidth = 1e-5;
// Values this far beyond a non-zero limit, relative to it, are still accepted.
constexpr double kRangeTolerance = 0.005;
// How the limits are written in the message of a clamped value: short, without trailing zeros.
constexpr const char* kLimitFormat = "%0.6g";

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CodePointCount(std::string_view s) {
  int n = 0;
  for (char c : s)
    if (!IsContinuationByte(c)) ++n;
  return n;
}

// Byte offset of code point `index` of s (s.size() at or past the end).
size_t ByteOffset(std::string_view s, int index) {
  size_t i = 0;
  for (int n = 0; i < s.size(); ++i) {
    if (IsContinuationByte(s[i])) continue;
    if (n++ == index) return i;
  }
  return s.size();
}

bool IsValidCodePoint(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

std::string Utf8Of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

// A selection inside a text of n code points, with a non-negative length.
void Normalize(TEditSelection& sel, int n) {
  if (sel.SelLength < 0) {
    sel.SelStart += sel.SelLength;
    sel.SelLength = -sel.SelLength;
  }
  if (sel.SelStart < 0) sel.SelStart = 0;
  if (sel.SelStart > n) sel.SelStart = n;
  if (sel.SelLength > n - sel.SelStart) sel.SelLength = n - sel.SelStart;
}

void EraseCodePoints(std::string& s, int start, int count) {
  const size_t from = ByteOffset(s, start);
  s.erase(from, ByteOffset(s, start + count) - from);
}

// A string format applied to text; a format without any directive shows itself.
std::string FormatText(std::string_view fmt, std::string_view text) {
  try {
    return Format(fmt, text);
  } catch (const EFormatError&) {
    return Format(fmt);
  }
}

// The part of a pair format before its first "/" (the whole format without one).
std::string_view FirstOfPair(std::string_view fmt) {
  return fmt.substr(0, fmt.find('/'));
}

} // namespace

// --- Set-up -----------------------------------------------------------------------------------------

void TFmtEditLogic::SetFormatStr(std::string fmt) {
  FFormatStr = std::move(fmt);
  FDecimals = FormatDecimals(FFormatStr);
  if (IsStrFormat(FFormatStr) && FText == "0.0") FText.clear();
}

void TFmtEditLogic::SetUnitsType(TUnitsType t) {
  FUnitsType = t;
  FUnitsValue = CheckUnitsValue(t, FUnitsValue);
  FUnitsBase = CheckUnitsValue(t, FUnitsBase);
  FFactor = 1.0;
  FOffset = 0.0;
  UpdateUnits();
}

void TFmtEditLogic::SetUnitsValue(int u) {
  FUnitsValue = CheckUnitsValue(FUnitsType, u);
  UpdateUnits();
}

void TFmtEditLogic::SetUnitsBase(int u) {
  FUnitsBase = CheckUnitsValue(FUnitsType, u);
  UpdateUnits();
}

void TFmtEditLogic::SetConversion(double factor, double offset) {
  FFactor = factor;
  FOffset = offset;
}

void TFmtEditLogic::UpdateUnits() {
  if (FUnitsType == utNone && (IsStrFormat(FFormatStr) || IsIntFormat(FFormatStr))) return;
  const bool pair = IsDelimFormat(FFormatStr);
  TFieldValue value;
  double number = 0.0;
  bool readable = TryValue(value);
  if (readable && !pair) {
    readable = TryValueToFloat(value, number);
    // The text the program wrote last, unedited, stands for that value at full precision: a unit
    // change converts the value, not its rounded text (544 mm is not 21.42 inch, 544.1 mm).
    double shown = 0.0;
    if (FShownValue && FShownText == FText && TryValueToFloat(*FShownValue, shown)) number = shown;
    value = FloatValue(number);
  }
  std::string label, fmt;
  GetUnits(FUnitsType, FUnitsValue, FUnitsBase, label, FFactor, FOffset, fmt);
  if (FFormatType != ft_Manual && FUnitsType != utNone) FFormatStr = fmt;
  if (IsStrFormat(FFormatStr)) return;
  FDecimals = FormatDecimals(FFormatStr);
  FUnitsLabelText = label;
  if (pair && !IsDelimFormat(FFormatStr)) FFormatStr = FFormatStr + "/" + FFormatStr;
  // Text that could not be read stays as typed; the new unit applies from the next value.
  if (readable) SetValue(value);
}

void TFmtEditLogic::UnitsLabelAttached() {
  if (IsStrFormat(FFormatStr)) SetFormatStr("%0.1f");
  SetUnitsValue(FUnitsValue);
}

// --- State ------------------------------------------------------------------------------------------

void TFmtEditLogic::Enter() {
  FSavedText = FText;
  FModified = false;
}

bool TFmtEditLogic::Reset() {
  if (!FModified) return false;
  FText = FSavedText;
  FModified = false;
  return true;
}

bool TFmtEditLogic::HoldsNumber(std::string_view text) const {
  if (Trim(text).empty()) return false;
  const std::string clean = CleanNumberText(text);
  double a = 0.0, b = 0.0;
  try {
    return IsDelimFormat(FFormatStr) ? (ParseDelimPair(clean, a, b), true) : TryStrToFloat(clean, a);
  } catch (const std::exception&) {
    return false;
  }
}

bool TFmtEditLogic::ValidateEdit() {
  FRefused = false;
  if (!FModified) return true;
  if (IsNumberFormat() && !HoldsNumber(FText)) {
    // Letters (the first of which took the selection with it) or nothing left: no value was typed, so
    // the one shown before stays.
    FText = FSavedText;
    FModified = false;
    FRefused = true;
    return true;
  }
  return Validate(FText);
}

bool TFmtEditLogic::TakeRefused() {
  return std::exchange(FRefused, false);
}

// --- Keys -------------------------------------------------------------------------------------------

bool TFmtEditLogic::IsValidChar(char32_t c) const {
  const auto digit = [c] { return c >= U'0' && c <= U'9'; };
  if (IsDelimFormat(FFormatStr)) return c >= U'-' && c <= U'9';
  if (IsIntFormat(FFormatStr)) return digit() || c == U'-';
  if (IsFloatFormat(FFormatStr))
    return digit() || c == U'-' || c == U'.' || (IsGenFormat(FFormatStr) && (c == U'e' || c == U'E'));
  return true;
}

bool TFmtEditLogic::TypeChar(char32_t c, TEditSelection& sel) {
  FModified = true;
  Normalize(sel, CodePointCount(FText));
  if (sel.SelLength > 1) {
    EraseCodePoints(FText, sel.SelStart, sel.SelLength);
    sel.SelLength = 0;
  }
  if (!IsValidCodePoint(c) || !IsValidChar(c)) return false;
  EraseCodePoints(FText, sel.SelStart, sel.SelLength);
  FText.insert(ByteOffset(FText, sel.SelStart), Utf8Of(c));
  ++sel.SelStart;
  sel.SelLength = 0;
  return true;
}

void TFmtEditLogic::Backspace(TEditSelection& sel) {
  FModified = true;
  Normalize(sel, CodePointCount(FText));
  sel.SelLength = 0;
  if (sel.SelStart == 0) return;
  --sel.SelStart;
  EraseCodePoints(FText, sel.SelStart, 1);
}

// --- Validation -------------------------------------------------------------------------------------

bool TFmtEditLogic::RangeCheck(double& x) const {
  const double lo = UnitsToDisplay(FRangeLo, FFactor, FOffset);
  const double hi = UnitsToDisplay(FRangeHi, FFactor, FOffset);
  if (std::fabs(lo - hi) < kNoRangeWidth || (lo == 0.0 && hi == 0.0)) return true;
  bool ok = true;
  if (x < lo && !(lo != 0.0 && std::fabs((lo - x) / lo) <= kRangeTolerance)) {
    x = lo;
    ok = false;
  }
  if (x > hi && !(hi != 0.0 && std::fabs((x - hi) / hi) <= kRangeTolerance)) {
    x = hi;
    ok = false;
  }
  return ok;
}

bool TFmtEditLogic::Validate(std::string_view text) {
  const std::string input(text);
  if (IsStrFormat(FFormatStr)) {
    try {
      FText = FormatText(FFormatStr, input);
    } catch (const std::exception&) {
      FText = input;
    }
    FModified = true;
    return true;
  }
  const std::string clean = CleanNumberText(input);
  bool ok = true;
  std::string shown;
  try {
    if (IsDelimFormat(FFormatStr)) {
      double a = 0.0, b = 0.0;
      const bool pair = ParseDelimPair(clean, a, b);
      ok = RangeCheck(a);
      if (pair) ok = RangeCheck(b) && ok;
      shown = pair ? FormatNumberPair(FFormatStr, a, b) : FormatNumber(FirstOfPair(FFormatStr), a);
    } else {
      double x = 0.0;
      if (!TryStrToFloat(clean, x)) {
        // Not a number: left as typed.
        FText = input;
        return ok;
      }
      ok = RangeCheck(x);
      shown = FormatDisplayValue(FFormatStr, FFormatType, FSigDigs, FDecimals, x);
    }
  } catch (const std::exception&) {
    // A number the format cannot show: left as typed.
    FText = input;
    return ok;
  }
  if (shown != FText) FText = std::move(shown);
  FModified = true;
  return ok;
}

// --- Value ------------------------------------------------------------------------------------------

bool TFmtEditLogic::TryValue(TFieldValue& value) const {
  try {
    if (IsStrFormat(FFormatStr)) {
      value = TextValue(FormatText(FFormatStr, FText));
      return true;
    }
    if (IsDelimFormat(FFormatStr)) {
      double a = 0.0, b = 0.0;
      const bool pair = ParseDelimPair(FText, a, b);
      const double baseA = CheckFinite(UnitsFromDisplay(a, FFactor, FOffset), "edit value");
      if (!pair) {
        value = TextValue(Format("%0.4g", baseA));
        return true;
      }
      const double baseB = CheckFinite(UnitsFromDisplay(b, FFactor, FOffset), "edit value");
      value = TextValue(FormatNumberPair(FFormatStr, baseA, baseB));
      return true;
    }
    return TryDisplayTextToValue(FText, FFactor, FOffset, FFormatStr, value);
  } catch (const std::exception&) {
    return false;
  }
}

TFieldValue TFmtEditLogic::Value() const {
  TFieldValue v;
  if (!TryValue(v)) return TextValue(FText);
  return v;
}

std::string TFmtEditLogic::LimitMessage() const {
  const double lo = UnitsToDisplay(FRangeLo, FFactor, FOffset);
  const double hi = UnitsToDisplay(FRangeHi, FFactor, FOffset);
  std::string text =
      "Limited to " + FormatNumber(kLimitFormat, lo) + "\u2013" + FormatNumber(kLimitFormat, hi);
  if (!FUnitsLabelText.empty()) text += " " + FUnitsLabelText;
  return text;
}

bool TFmtEditLogic::IsNumberFormat() const {
  return IsDelimFormat(FFormatStr) || IsIntFormat(FFormatStr) || IsFloatFormat(FFormatStr);
}

bool TFmtEditLogic::IsDecimalComma(char32_t c) const {
  return c == U',' && IsNumberFormat();
}

bool TFmtEditLogic::TryFormatValue(const TFieldValue& value, std::string& text) const {
  try {
    if (IsStrFormat(FFormatStr)) {
      text = FormatText(FFormatStr, ValueText(value));
      return true;
    }
    if (IsDelimFormat(FFormatStr)) {
      double a = 0.0, b = 0.0;
      ParseDelimPair(ValueText(value), a, b);
      text = FormatNumberPair(FFormatStr, UnitsToDisplay(a, FFactor, FOffset),
                              UnitsToDisplay(b, FFactor, FOffset));
      return true;
    }
    double v = 0.0;
    if (!TryValueToFloat(value, v)) return false;
    text =
        FormatDisplayValue(FFormatStr, FFormatType, FSigDigs, FDecimals, UnitsToDisplay(v, FFactor, FOffset));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TFmtEditLogic::SetValue(const TFieldValue& value) {
  std::string text;
  if (!TryFormatValue(value, text)) text.clear();
  FText = std::move(text);
  // A value the program shows while nothing is typed is what a refused entry goes back to.
  if (!FModified) FSavedText = FText;
  FShownValue = value;
  FShownText = FText;
}

void TFmtEditLogic::Assign(const TFmtEditLogic& other) {
  FFormatStr = other.FFormatStr;
  FUnitsType = other.FUnitsType;
  FUnitsValue = other.FUnitsValue;
  FUnitsBase = other.FUnitsBase;
  FFactor = other.FFactor;
  FOffset = other.FOffset;
  FDecimals = other.FDecimals;
  FFormatType = other.FFormatType;
  FSigDigs = other.FSigDigs;
  FText = other.FText;
  FShownValue = other.FShownValue;
  FShownText = other.FShownText;
}

} // namespace vapra
