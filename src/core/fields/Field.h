#pragma once
// The field of one entry-grid row: how the text of its value cell becomes the value the program keeps
// (in the row's base unit) and back, which in-cell editor the row offers, and the row-level stepping of
// spin, list and check rows. A grid keeps one field per row; the widget only forwards the cell text.
//
// GetValue/SetValue never throw: text that cannot be read comes back unchanged as text, and a value
// that cannot be written gives an empty cell text.
#include "core/fields/FieldValue.h"
#include "core/fields/NumberText.h"
#include "core/units/Units.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vapra {

// The in-cell editor a row offers.
enum TEditorKind : std::uint8_t { ekPlain, ekPropEditor, ekList, ekSpin, ekCheck };

// Results of a property-editor handler.
inline constexpr int kPropEditChanged = 1;
inline constexpr int kPropEditCancelled = 2;

// A form's property editor: gets the row's value (base unit) and may change it; returns kPropEditChanged,
// kPropEditCancelled or anything else for "nothing to do".
using TPropEditHandler = std::function<int(TFieldValue& value)>;
// Maps a value (base unit) to the next one up or down, replacing the built-in spin stepping.
using TSpinHandler = std::function<double(double value)>;

// A plain text row; the base of every field.
class TField {
public:
  explicit TField(std::string formatStr = "%S", TEditorKind kind = ekPlain);
  virtual ~TField() = default;
  TField(const TField&) = default;
  TField& operator=(const TField&) = default;

  virtual std::unique_ptr<TField> Clone() const;

  const std::string& FormatStr() const { return FFormatStr; }
  void SetFormatStr(std::string fmt);

  TEditorKind Kind = ekPlain;
  bool Enabled = true; // a disabled row shows grey text, offers no editor and cannot be edited
  TPropEditHandler OnPropEdit;

  // The value of the cell text; false (value untouched) when the text cannot be read.
  virtual bool TryGetValue(std::string_view cellText, TFieldValue& value) const;
  // The value of the cell text, or the text itself when it cannot be read.
  TFieldValue GetValue(std::string_view cellText) const;

  // The cell text for a value; false (text untouched) when the value cannot be written.
  virtual bool TrySetValue(const TFieldValue& value, std::string& cellText) const;
  // The cell text for a value; empty when it cannot be written.
  std::string SetValue(const TFieldValue& value) const;

protected:
  virtual void FormatChanged() {}

private:
  std::string FFormatStr;
};

// A numeric row: value kept in the base unit (UnitsBase), shown in the display unit (UnitsValue) as
// display = value x Factor + Offset.
class TNumField : public TField {
public:
  TNumField(std::string formatStr, TEditorKind kind, double rangeLo, double rangeHi, double increment = 1.0);

  std::unique_ptr<TField> Clone() const override;

  double RangeLo = 0.0; // accepted range, base unit
  double RangeHi = 0.0;
  double Increment = 1.0; // spin step, base unit
  TSpinHandler OnSpinUp;
  TSpinHandler OnSpinDown;
  TUnitsType UnitsType = utNone;
  int UnitsValue = 0; // display unit
  int UnitsBase = 0;  // base unit
  double Factor = 1.0;
  double Offset = 0.0;
  TFormatType FormatType = ft_Fixed;
  int SigDigs = 5;
  std::string UnitsLabel; // label of the display unit, as the last ApplyUnits found it

  // FormatDecimals(FormatStr()), kept up to date.
  int Decimals() const { return FDecimals; }
  // The range in the display unit (what the in-place editor checks against).
  double DisplayRangeLo() const;
  double DisplayRangeHi() const;

  // Number: cleaned text, converted back to the base unit; a float, or an integer (rounded half to
  // even) for an integer format.
  bool TryGetValue(std::string_view cellText, TFieldValue& value) const override;
  // The value converted to the display unit and rendered by FormatType (FormatDisplayValue).
  bool TrySetValue(const TFieldValue& value, std::string& cellText) const override;

  // The cell's value in the base unit as a double; false when it cannot be read.
  bool TryGetNumber(std::string_view cellText, double& value) const;

  // Attaches the current UnitsType/UnitsValue/UnitsBase: reads the cell's value with the old conversion,
  // takes the unit's label, factor, offset and (unless ft_Manual or utNone) format, and returns the cell
  // text that shows the same base value in the new unit. A cell that cannot be read is returned as it
  // is (the units are still attached).
  virtual std::string ApplyUnits(std::string_view cellText);
  // The grid's SetUnits: the three unit indices and the format type, and for utNone also the caller's
  // factor and offset; then ApplyUnits. Returns the new cell text.
  std::string SetUnits(std::string_view cellText, TUnitsType type, int base, int value,
                       TFormatType formatType, double factor = 1.0, double offset = 0.0);
  // The grid's SetUnitsValue: a new display unit, then ApplyUnits. Returns the new cell text.
  std::string SetUnitsValue(std::string_view cellText, int value);

  // The built-in or OnSpinUp/OnSpinDown step from base value v, clamped to the range; nullopt when v is
  // already at the limit in that direction or no finite step results (for example a zero increment).
  std::optional<double> StepUp(double v) const;
  std::optional<double> StepDown(double v) const;
  // A spin button on the row: steps the cell's value and rewrites cellText. Returns true when the cell
  // was changed (the grid then fires its data-changed notification); false for a cell that cannot be
  // read or a value at its limit.
  bool SpinUp(std::string& cellText) const;
  bool SpinDown(std::string& cellText) const;

protected:
  void FormatChanged() override;
  // Steps 2 and 3 of ApplyUnits: the unit's label, conversion and format.
  void AttachUnits();

private:
  int FDecimals = 0;
  std::optional<double> Step(double v, bool up) const;
  bool Spin(std::string& cellText, bool up) const;
};

// A row whose value is a pair of numbers "a/b" sharing the row's range, units and conversion. Its value
// is always text: the pair in the base unit written with FormatStr (a single number with "%0.04g").
class TDelimNumField : public TNumField {
public:
  using TNumField::TNumField;

  std::unique_ptr<TField> Clone() const override;

  bool TryGetValue(std::string_view cellText, TFieldValue& value) const override;
  bool TrySetValue(const TFieldValue& value, std::string& cellText) const override;
  // As TNumField; a FormatStr without "/" becomes FormatStr + "/" + FormatStr before the value is shown.
  std::string ApplyUnits(std::string_view cellText) override;
};

// A row with a drop-down list of choices; its value is the index of the cell text among Items (case
// ignored), -1 when none.
class TEnumField : public TField {
public:
  explicit TEnumField(std::vector<std::string> items = {});

  std::unique_ptr<TField> Clone() const override;

  std::vector<std::string> Items;

  // Replaces the choices (the grid's SetEnumStrings); Kind becomes ekList.
  void SetItems(std::vector<std::string> items);
  // Index of text among Items, case ignored; -1 when not found.
  int IndexOf(std::string_view text) const;

  // Next and previous choice, wrapping around (an index outside the list goes to the first or the last
  // choice); -1 for an empty list.
  int NextIndex(int index) const;
  int PrevIndex(int index) const;
  // The same on the cell text; false (nothing done) for an empty list.
  bool StepNext(std::string& cellText) const;
  bool StepPrev(std::string& cellText) const;

  bool TryGetValue(std::string_view cellText, TFieldValue& value) const override;
  bool TrySetValue(const TFieldValue& value, std::string& cellText) const override;
};

// A check-box row: "[x]" for true, "[ ]" for false.
class TBoolField : public TField {
public:
  static constexpr std::string_view CheckedText = "[x]";
  static constexpr std::string_view UncheckedText = "[ ]";

  TBoolField();

  std::unique_ptr<TField> Clone() const override;

  // True when the text is "[x]" (case ignored).
  static bool IsChecked(std::string_view cellText);
  // The cell text with the value toggled.
  static std::string Toggle(std::string_view cellText);

  bool TryGetValue(std::string_view cellText, TFieldValue& value) const override;
  bool TrySetValue(const TFieldValue& value, std::string& cellText) const override;
};

} // namespace vapra
