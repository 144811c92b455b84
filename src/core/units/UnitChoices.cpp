#include "core/units/UnitChoices.h"

#include "core/platform/SettingsStore.h"

#include <string>

namespace vapra {

namespace {
const char* const kColWidthNames[2] = {"ColWidth 0", "ColWidth 1"};
}

void TUnitChoices::SetUnitsFor(TUnitsType t, int u) {
  FUnits.at(t) = CheckUnitsValue(t, u);
}

namespace {
// The tables are indexed by type number.
std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}
} // namespace

void TUnitChoices::SetMetricUnits() {
  for (int i = kFirstUnitsType; i <= kLastUnitsType; ++i) {
    const auto t = static_cast<TUnitsType>(i);
    if (t != utProportion) FUnits[At(i)] = MetricUnitsValue(t, 0);
  }
}

void TUnitChoices::SetImperialUnits() {
  for (int i = kFirstUnitsType; i <= kLastUnitsType; ++i) {
    const auto t = static_cast<TUnitsType>(i);
    if (t != utProportion) FUnits[At(i)] = ImperialUnitsValue(t, 0);
  }
}

void TUnitChoices::Load(const TSettingsStore& settings) {
  SetMetricUnits();
  for (int i = kFirstUnitsType; i <= kLastUnitsType; ++i) {
    const auto t = static_cast<TUnitsType>(i);
    const std::string name(UnitsTypeNames[At(i)]);
    FUnits[At(i)] = CheckUnitsValue(t, settings.ReadInteger(kUnitChoicesSection, name, FUnits[At(i)]));
  }
  for (int c = 0; c < 2; ++c)
    FColWidth[At(c)] = settings.ReadInteger(kUnitChoicesSection, kColWidthNames[At(c)], FColWidth[At(c)]);
}

void TUnitChoices::Save(TSettingsStore& settings) const {
  for (int i = kFirstUnitsType; i <= kLastUnitsType; ++i)
    settings.WriteInteger(kUnitChoicesSection, std::string(UnitsTypeNames[At(i)]), FUnits[At(i)]);
  for (int c = 0; c < 2; ++c)
    settings.WriteInteger(kUnitChoicesSection, kColWidthNames[At(c)], FColWidth[At(c)]);
}

TUnitChoices& UnitChoices() {
  static TUnitChoices choices;
  return choices;
}

} // namespace vapra
