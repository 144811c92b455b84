#include "core/units/UnitRecChoices.h"

#include "core/units/UnitChoices.h"

#include <algorithm>

namespace vapra {

int TUnitRecChoices::UnitsOf(const UnitRec& rec) const {
  const auto it =
      std::find_if(FUnits.begin(), FUnits.end(), [&rec](const auto& e) { return e.first == &rec; });
  return it == FUnits.end() ? rec.UnitsValue : it->second;
}

void TUnitRecChoices::SetUnitsOf(const UnitRec& rec, int unit) {
  const auto it =
      std::find_if(FUnits.begin(), FUnits.end(), [&rec](const auto& e) { return e.first == &rec; });
  if (it == FUnits.end())
    FUnits.emplace_back(&rec, unit);
  else
    it->second = unit;
}

TUnitRecChoices CurrentUnitRecChoices() {
  TUnitRecChoices choices;
  for (const UnitRec* rec : UnitRecs()) choices.SetUnitsOf(*rec, rec->UnitsValue);
  return choices;
}

TUnitRecChoices UnitRecChoicesFor(const TUnitChoices& types) {
  TUnitRecChoices choices;
  for (const UnitRec* rec : UnitRecs()) choices.SetUnitsOf(*rec, types.UnitsFor(rec->UnitsType));
  return choices;
}

std::string FormatUnits(std::string_view fmt, const UnitRec& rec, const TUnitRecChoices& units, bool Fixed,
                        double x) {
  return FormatUnits(fmt, rec, units.UnitsOf(rec), Fixed, x);
}

std::string FormatUnitsPair(std::string_view fmt, const UnitRec& rec, const TUnitRecChoices& units,
                            bool Fixed, double a, double b) {
  return FormatUnitsPair(fmt, rec, units.UnitsOf(rec), Fixed, a, b);
}

std::string UnitsText(const UnitRec& rec, const TUnitRecChoices& units, bool WithUnits,
                      std::string_view separator, bool Fixed, double x) {
  return UnitsText(rec, units.UnitsOf(rec), WithUnits, separator, Fixed, x);
}

std::string UnitsPairText(const UnitRec& rec, const TUnitRecChoices& units, bool WithUnits,
                          std::string_view separator, bool Fixed, double a, double b) {
  return UnitsPairText(rec, units.UnitsOf(rec), WithUnits, separator, Fixed, a, b);
}

} // namespace vapra
