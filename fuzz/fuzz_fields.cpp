// Typed text through the entry-grid fields and the formatted edit: row specs, number clean-up, pairs,
// validation, value conversion with units, spin steps and key editing. Nothing may crash or hang, no
// value may be NaN or infinite, and no shown text may carry a non-finite number.
//
// Input: byte 0 picks a format, byte 1 a unit set-up and range, the rest is the text.
#include "core/fields/FmtEditLogic.h"
#include "core/fields/RowSpecs.h"
#include "core/platform/MessageSink.h"
#include "core/text/TextUtils.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace vapra;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

class TQuietSink : public TMessageSink {
public:
  void ShowMessage(const std::string&) override {}
};

constexpr const char* kFormats[] = {"%0.3f", "%0.1f", "%d",    "%0.5g",  "%0.1f/%0.1f", "%d/%d", "%s",
                                    "%S",    "%0.0f", "%0.2e", "%0.12f", "[%s]",        "%D",    "Standard"};

struct TUnitsSetup {
  TUnitsType Type;
  int Value, Base;
  double Lo, Hi;
};
constexpr TUnitsSetup kUnits[] = {
    {utNone, 0, 0, 0, 0},           {utTemperature, 1, 0, -10, 45},    {utTemperature, 2, 0, -273, 1e6},
    {utPressureBar, 4, 0, 70, 120}, {utPressureSteam, 0, 3, 0, 20},    {utAltitude, 1, 0, -500, 9000},
    {utProportion, 1, 0, 0, 1},     {utTemperatureChange, 1, 0, 0, 0}, {utNone, 0, 0, -1e300, 1e300},
};

bool HasNonFiniteText(std::string_view s) {
  return PosText("nan", s) != std::string_view::npos || PosText("inf", s) != std::string_view::npos;
}

void CheckValue(const TFieldValue& v) {
  if (IsFloat(v)) Check(std::isfinite(std::get<double>(v)));
}

void CheckClean(std::string_view text) {
  const std::string clean = CleanNumberText(text);
  Check(!clean.empty());
  Check(clean.find_first_of(" \te") == std::string::npos);
  Check(clean.find('/') == clean.rfind('/'));
  Check(CleanNumberText(clean) == clean); // already clean
  double x = 0.0;
  if (TryCleanNumber(text, x)) Check(std::isfinite(x));
  try {
    double a = 0.0, b = 0.0;
    ParseDelimPair(text, a, b);
    Check(std::isfinite(a) && std::isfinite(b));
  } catch (const EConvertError&) {
  }
}

void CheckField(TNumField& f, std::string_view text, const TUnitsSetup& u) {
  f.UnitsType = u.Type;
  f.UnitsValue = u.Value;
  f.UnitsBase = u.Base;
  const std::string shown = f.ApplyUnits(text);
  // A row spec's format may itself spell "inf" in its literal text; numbers never do.
  const bool literal = HasNonFiniteText(f.FormatStr());
  const auto clean = [literal](std::string_view s) { return literal || !HasNonFiniteText(s); };
  if (shown != text) Check(clean(shown));
  const TFieldValue v = f.GetValue(text);
  CheckValue(v);
  if (!(IsText(v) && std::get<std::string>(v) == text)) Check(clean(ValueText(v)));
  Check(clean(f.SetValue(TextValue(text))));
  Check(clean(f.SetValue(v)));
  std::string cell(text);
  if (f.SpinUp(cell)) Check(clean(cell));
  cell = std::string(text);
  if (f.SpinDown(cell)) Check(clean(cell));
}

void CheckEdit(const char* fmt, const TUnitsSetup& u, std::string_view text) {
  TFmtEditLogic e;
  e.SetFormatStr(fmt);
  e.SetUnitsType(u.Type);
  e.SetUnitsBase(u.Base);
  e.SetUnitsValue(u.Value);
  e.SetRange(u.Lo, u.Hi);
  e.Validate(text);
  // A string format shows the typed text itself; a numeric one never shows a non-finite number.
  if (!IsStrFormat(e.FormatStr()) && e.Text() != text) Check(!HasNonFiniteText(e.Text()));
  CheckValue(e.Value());
  // The same text typed key by key, with a Backspace for every control byte.
  e.SetText("");
  e.Enter();
  TEditSelection sel;
  for (unsigned char c : text.substr(0, 64)) {
    if (c < 0x20)
      e.Backspace(sel);
    else
      e.TypeChar(char32_t(c), sel);
  }
  e.ValidateEdit();
  CheckValue(e.Value());
  e.Reset();
  // The remark of a clamped value names finite limits.
  Check(!HasNonFiniteText(e.LimitMessage()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TQuietSink sink;
  static TScopedMessageSink guard(sink);
  if (size < 2 || size > 4096) return 0;
  const char* fmt = kFormats[data[0] % std::size(kFormats)];
  const TUnitsSetup& units = kUnits[data[1] % std::size(kUnits)];
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  // Row specs: any text builds a row without throwing.
  const TRowSpec row = ParseRowSpec(text, (data[1] & 1) ? ';' : '|');
  Check(row.Field != nullptr);
  Check(row.Items.size() >= 4);
  if (auto* num = dynamic_cast<TNumField*>(row.Field.get())) {
    Check(std::isfinite(num->RangeLo) && std::isfinite(num->RangeHi) && std::isfinite(num->Increment));
    CheckField(*num, "1.5/2", units);
  }

  CheckClean(text);

  TNumField num(fmt, ekSpin, units.Lo, units.Hi, data[0] & 2 ? 0.5 : 1.0);
  num.FormatType = TFormatType(data[0] % 4);
  CheckField(num, text, units);
  TDelimNumField pair(fmt, ekPlain, units.Lo, units.Hi);
  CheckField(pair, text, units);

  CheckEdit(fmt, units, text);
  return 0;
}
