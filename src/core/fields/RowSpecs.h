#pragma once
// The row-spec language of the entry grid: one line per row, items split at the grid's delimiter
// (";" by default): label; format (or "enum", "check"); units; editor flag ("PE", "Spin") or, for an
// "enum" row, the choices; low limit; high limit; increment.
//   "Barometer; %0.3f; kPa; PE; 70; 120"      numeric row with a property-editor button
//   "On Coil; %0.1f/%0.1f; °C; PE; -10; 45"   a pair of numbers
//   "Calculate; enum; ; Heating Duty; Coil Size"
#include "core/fields/Field.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vapra {

inline constexpr char kDefaultRowSpecDelim = ';';
// The message shown, followed by the row's label, when a row spec cannot be built.
inline constexpr std::string_view kRowSpecErrorText = "Error initialising ";

// Items of a spec, each trimmed; a trailing delimiter adds no item, two adjacent ones give an empty item.
std::vector<std::string> SplitRowSpec(std::string_view line, char delim = kDefaultRowSpecDelim);

// "PE" -> ekPropEditor, "Spin" -> ekSpin (case ignored), anything else ekPlain.
TEditorKind EditorKindOf(std::string_view flag);

// One built row.
struct TRowSpec {
  std::vector<std::string> Items; // the row's items after padding
  std::string Cells[3];           // label, initial value text, units text
  std::unique_ptr<TField> Field;  // never null
  bool Ok = true;                 // false: the row could not be built and Field is a plain "%S" text row

  const std::string& Label() const { return Cells[0]; }
};

// Builds the field of one row spec (rows 1 onwards). Never throws; on failure Ok is false, Field is a
// plain TField with format "%S" and the editor flag of item 3, and the caller reports
// kRowSpecErrorText + Label().
TRowSpec ParseRowSpec(std::string_view line, char delim = kDefaultRowSpecDelim);

// The initial value text of a row (before any value is set).
std::string InitialValueText(std::string_view formatOrKind, const std::vector<std::string>& enumItems);

// One grid row: its cells (row 0 has one cell per item of the header line) and its field.
struct TFieldRow {
  std::vector<std::string> Cells;
  std::unique_ptr<TField> Field;
};

// All rows of a grid from its row-spec lines: line 0 is the header ("Property; Value; Units") with a
// plain "%S" field; the rest through ParseRowSpec. Each row that cannot be built shows
// kRowSpecErrorText + its label through the message sink, and building carries on. No lines, no rows.
std::vector<TFieldRow> BuildFieldRows(std::span<const std::string> lines, char delim = kDefaultRowSpecDelim);

// The label cell of a two-column grid with units: what follows the first "," replaced by the unit label
// (the comma stays); nullopt when the label has no comma (the cell is then left alone).
std::optional<std::string> LabelWithUnits(std::string_view label, std::string_view unitsLabel);

} // namespace vapra
