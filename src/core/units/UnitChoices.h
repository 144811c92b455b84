#pragma once
// The per-type unit choices: one display unit for every quantity type, set by "Metric" and "Imperial"
// and applied by the calculation forms to their rows and unit records. One choice store lives for the
// whole run; it is read from and written to section "SetUnitsForm" of the shared settings store, each
// choice named by its type's display name, together with the picker form's two column widths.
#include "core/units/Units.h"

#include <array>

namespace vapra {

class TSettingsStore;

inline constexpr const char* kUnitChoicesSection = "SetUnitsForm";

class TUnitChoices {
public:
  int UnitsFor(TUnitsType t) const { return FUnits[t]; }
  // Stores u made valid for t (CheckUnitsValue).
  void SetUnitsFor(TUnitsType t, int u);
  // Every type except utProportion to its metric, resp. imperial default; utProportion keeps its choice.
  void SetMetricUnits();
  void SetImperialUnits();

  int ColWidth(int i) const { return FColWidth.at(static_cast<std::size_t>(i)); }
  void SetColWidth(int i, int width) { FColWidth.at(static_cast<std::size_t>(i)) = width; }

  // Start-up: metric defaults, then the stored choices over them (default the current choice) and the
  // values "ColWidth 0" and "ColWidth 1" (default the current widths). Stored indices outside a type's
  // table are clamped.
  void Load(const TSettingsStore& settings);
  // Exit: all 57 choices under their display names, then the two column widths.
  void Save(TSettingsStore& settings) const;

private:
  std::array<int, kUnitsTypeCount> FUnits{};
  std::array<int, 2> FColWidth{};
};

// The program's choice store.
TUnitChoices& UnitChoices();

// Shorthands on UnitChoices().
inline int UnitsFor(TUnitsType t) {
  return UnitChoices().UnitsFor(t);
}
inline void SetMetricUnits() {
  UnitChoices().SetMetricUnits();
}
inline void SetImperialUnits() {
  UnitChoices().SetImperialUnits();
}

} // namespace vapra
