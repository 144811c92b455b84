#pragma once
// The display unit of every unit record as a value of its own: what a report is written in. Reports take
// it instead of reading the records' UnitsValue as they format, so two threads can write reports in two
// sets of units at once, and a caller picks units without writing into the program-wide records.
#include "core/units/UnitRecs.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vapra {

class TUnitChoices;

class TUnitRecChoices {
public:
  // The display unit chosen for rec; a record the choices do not name (registered after they were
  // taken) shows in its own UnitsValue.
  int UnitsOf(const UnitRec& rec) const;
  // Names rec with display unit `unit` (an index of its type's table; out-of-table indices are clamped
  // when a text is formatted, as for the records).
  void SetUnitsOf(const UnitRec& rec, int unit);

private:
  // In registration order; a few dozen entries, looked up a few dozen times per report.
  std::vector<std::pair<const UnitRec*, int>> FUnits;
};

// Every registered record with its current UnitsValue: the units the desktop program shows now.
TUnitRecChoices CurrentUnitRecChoices();
// Every registered record with the choice of its quantity type: "Metric" or "Imperial" (or any other
// per-type choice) applied to every record.
TUnitRecChoices UnitRecChoicesFor(const TUnitChoices& types);

// The record text functions with the unit the choices hold for rec; nothing is written.
std::string FormatUnits(std::string_view fmt, const UnitRec& rec, const TUnitRecChoices& units, bool Fixed,
                        double x);
std::string FormatUnitsPair(std::string_view fmt, const UnitRec& rec, const TUnitRecChoices& units,
                            bool Fixed, double a, double b);
std::string UnitsText(const UnitRec& rec, const TUnitRecChoices& units, bool WithUnits,
                      std::string_view separator, bool Fixed, double x);
std::string UnitsPairText(const UnitRec& rec, const TUnitRecChoices& units, bool WithUnits,
                          std::string_view separator, bool Fixed, double a, double b);

} // namespace vapra
