#pragma once
// Everything a formatted one-line edit does that needs no window: the format set-up, units and range,
// the keystroke filter and key editing, Escape/Enter handling, validation with the range check and the
// conversion between the shown text (display unit) and the value the program keeps (base unit).
// A widget keeps one TFmtEditLogic, forwards typed characters, Backspace, Escape, Enter and focus
// changes to it, shows Text() and beeps when a call says so.
//
// Caret and selection positions count Unicode code points of the UTF-8 Text().
#include "core/fields/FieldValue.h"
#include "core/fields/NumberText.h"
#include "core/units/Units.h"

#include <optional>
#include <string>
#include <string_view>

namespace vapra {

// The status text of a refused decimal comma.
inline constexpr const char* kDecimalSeparatorText = "\".\" is the decimal separator";
// The status text of a refused entry that holds no number.
inline constexpr const char* kNotANumberText = "Not a number: the value stays as it was";

// Selection of an edit: SelStart is also the caret.
struct TEditSelection {
  int SelStart = 0;
  int SelLength = 0;
};

class TFmtEditLogic {
public:
  TFmtEditLogic() = default;

  // --- Format set-up --------------------------------------------------------------------------
  const std::string& FormatStr() const { return FFormatStr; }
  // Also recomputes Decimals; a string format while the text is "0.0" empties the text.
  void SetFormatStr(std::string fmt);
  TFormatType FormatType() const { return FFormatType; }
  void SetFormatType(TFormatType t) { FFormatType = t; }
  int SigDigs() const { return FSigDigs; }
  void SetSigDigs(int digits) { FSigDigs = digits; }
  int Decimals() const { return FDecimals; }

  // --- Units ------------------------------------------------------------------------------------
  TUnitsType UnitsType() const { return FUnitsType; }
  int UnitsValue() const { return FUnitsValue; }
  int UnitsBase() const { return FUnitsBase; }
  // Checks both unit indices against the type, resets Factor 1 and Offset 0, then UpdateUnits.
  void SetUnitsType(TUnitsType t);
  // The index passed through CheckUnitsValue, then UpdateUnits.
  void SetUnitsValue(int u);
  void SetUnitsBase(int u);
  double Factor() const { return FFactor; }
  double Offset() const { return FOffset; }
  // A conversion of the caller's own (kept by utNone); the text is not re-shown.
  void SetConversion(double factor, double offset);
  // Label of the display unit as the last UpdateUnits found it (what a units label shows); a caller
  // that converts for the edit itself (the grid) names its unit here.
  const std::string& UnitsLabelText() const { return FUnitsLabelText; }
  void SetUnitsLabelText(std::string label) { FUnitsLabelText = std::move(label); }
  // Re-reads the unit set-up and re-shows the same base value in the display unit. Skipped for utNone
  // with a string or integer format. Never throws.
  void UpdateUnits();
  // A units label was attached: a string format becomes "%0.1f" and the unit caption is refreshed.
  void UnitsLabelAttached();

  // --- Range (base unit; equal limits mean no range) --------------------------------------------
  double RangeLo() const { return FRangeLo; }
  double RangeHi() const { return FRangeHi; }
  void SetRangeLo(double lo) { FRangeLo = lo; }
  void SetRangeHi(double hi) { FRangeHi = hi; }
  void SetRange(double lo, double hi) { FRangeLo = lo, FRangeHi = hi; }

  // --- Text and state ---------------------------------------------------------------------------
  const std::string& Text() const { return FText; }
  void SetText(std::string text) { FText = std::move(text); }
  bool Modified() const { return FModified; }
  void SetModified(bool m) { FModified = m; }

  // The edit received the focus: its text is saved for Escape and it is no longer modified.
  void Enter();
  // Escape: a modified edit returns to the text saved on entry. True when the text changed back.
  bool Reset();
  // Enter, or the edit lost the focus: true when accepted; false means keep the focus and beep (the
  // edit stays modified). A number edit whose text holds no number (letters, or nothing) refuses it:
  // the text saved on entry (or last shown by SetValue) comes back, and TakeRefused says so once.
  bool ValidateEdit();
  bool TakeRefused();
  // Whether text holds a number for this format (a pair format: at least its first).
  bool HoldsNumber(std::string_view text) const;

  // --- Keys -------------------------------------------------------------------------------------
  // Whether the format accepts the character: a pair format "-" to "9" in code order; an integer
  // format digits and "-"; a float format digits, "-" and "." (a general format also "e"/"E"); any
  // other format every character.
  bool IsValidChar(char32_t c) const;
  // A typed character: marks the edit modified, deletes a selection longer than one character, then
  // puts an accepted character in place of the selection with the caret after it. False: rejected
  // (beep).
  bool TypeChar(char32_t c, TEditSelection& sel);
  // Backspace: deletes the character before the caret (any selection is ignored), moves the caret back
  // and marks the edit modified.
  void Backspace(TEditSelection& sel);

  // --- Validation -------------------------------------------------------------------------------
  // Re-formats text into Text() and range-checks it; false when a number had to be clamped to a limit
  // (the clamped value is shown). Text that is not a number stays as it is and is accepted.
  bool Validate(std::string_view text);
  // Checks a display value against the range in the display unit, with 0.5 % tolerance at a non-zero
  // limit; a value beyond is replaced by the limit and the check fails.
  bool RangeCheck(double& x) const;
  // What the user is told when a value had to be put at a limit: "Limited to 70–120 kPa".
  std::string LimitMessage() const;
  // A number format (integer, float or pair): the text must hold a number.
  bool IsNumberFormat() const;
  // A "," typed or pasted into a number: refused, and the user told that "." is the decimal separator.
  bool IsDecimalComma(char32_t c) const;

  // --- Value ------------------------------------------------------------------------------------
  // The text as a value in the base unit: a string format gives the format applied to the text, a
  // pair format the pair (or one number, "%0.4g") as text, an integer format an integer, a float
  // format a float. Text that cannot be read comes back unchanged as text.
  TFieldValue Value() const;
  // Shows a base value: as the grid writes a field of the same kind; an error empties the text.
  void SetValue(const TFieldValue& value);

  // Copies FormatStr, the unit indices, Factor, Offset, Decimals, FormatType, SigDigs and the text.
  void Assign(const TFmtEditLogic& other);

private:
  // The value SetValue wrote last and the text it gave: while the text is unedited, a unit change
  // converts the value itself.
  std::optional<TFieldValue> FShownValue;
  std::string FShownText;
  std::string FFormatStr = "%0.1f";
  TFormatType FFormatType = ft_Fixed;
  int FSigDigs = 5;
  int FDecimals = 0; // follows FormatStr from the first time a format or unit is set
  TUnitsType FUnitsType = utNone;
  int FUnitsValue = 0;
  int FUnitsBase = 0;
  double FFactor = 1.0;
  double FOffset = 0.0;
  std::string FUnitsLabelText;
  double FRangeLo = 0.0;
  double FRangeHi = 0.0;
  std::string FText = "0.0";
  std::string FSavedText;
  bool FModified = false;
  bool FRefused = false;

  bool TryValue(TFieldValue& value) const;
  bool TryFormatValue(const TFieldValue& value, std::string& text) const;
};

} // namespace vapra
